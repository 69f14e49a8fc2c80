/*
 * Translates between a channel colour's index, its 32-bit console word and its painted RGB through
 * one constant table. A colour's row number is its index, so lookups by index subscript the table
 * after a range check, while the lookup by word scans it from the first row.
 */
#include "drivers/channels/NameAndColorHelper.h"

#include "core/Logger.h"

namespace {

struct sColourEntry
{
    ULONG word;
    UBYTE bright[3];
    UBYTE dark[3];
};

// The rows must stay in eChannelColorIndex order, because nothing in a row names its index. The
// word 0xFFFF00, for example, has red 0x00, green 0xFF and blue 0xFF, so it belongs in row 4,
// cyan.
constexpr sColourEntry kColours[cNameAndColorHelper::kChannelColorCount] = {
    {0x000000, {10, 10, 10}, {0, 0, 0}},
    {0x0000FF, {255, 0, 0}, {101, 12, 40}},
    {0x00FF00, {0, 255, 0}, {12, 101, 40}},
    {0xFF0000, {10, 0, 255}, {0, 0, 255}},
    {0xFFFF00, {12, 235, 255}, {0, 130, 180}},
    {0x00FFFF, {255, 255, 0}, {101, 101, 12}},
    {0xFF00FF, {255, 0, 255}, {101, 40, 101}},
    {0xFFFFFF, {240, 240, 240}, {90, 110, 110}},
    {cNameAndColorHelper::kNoColorWord, {42, 42, 42}, {42, 42, 42}},
};

constexpr ULONG kOutOfRangeWord = 0x00FF00;

} // namespace

bool cNameAndColorHelper::GetChannelRGB(eChannelColorIndex index, UBYTE& r, UBYTE& g, UBYTE& b, bool bDark)
{
    if (!IsValidIndex(index)) {
        BRIO_LOG_ERROR("%s ChannelColor:%d too large", "GetChannelRGB", int(index));
        return false;
    }
    const UBYTE* rgb = bDark ? kColours[index].dark : kColours[index].bright;
    r = rgb[0];
    g = rgb[1];
    b = rgb[2];
    return true;
}

cNameAndColorHelper::eChannelColorIndex cNameAndColorHelper::ChannelColorIndexFromTZColor(ULONG colourWord)
{
    for (int i = 0; i < kChannelColorCount; ++i) {
        if (kColours[i].word == colourWord)
            return eChannelColorIndex(i);
    }
    BRIO_LOG_ERROR("%s TZColor:%lu not found", "ChannelColorIndexFromTZColor", static_cast<unsigned long>(colourWord));
    return CHANNEL_COLOR_NONE;
}

ULONG cNameAndColorHelper::GetTZColor(int index)
{
    return IsValidIndex(index) ? kColours[index].word : kOutOfRangeWord;
}
