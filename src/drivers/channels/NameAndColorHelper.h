#pragma once

#include "core/BrioTypes.h"

// The channel colours: index, the console's 32-bit colour word (low byte red, then
// green, then blue) and the bright and dark RGB the interface paints.
class cNameAndColorHelper
{
public:
    enum eChannelColorIndex {
        CHANNEL_COLOR_BLACK = 0,
        CHANNEL_COLOR_RED = 1,
        CHANNEL_COLOR_GREEN = 2,
        CHANNEL_COLOR_BLUE = 3,
        CHANNEL_COLOR_CYAN = 4,
        CHANNEL_COLOR_YELLOW = 5,
        CHANNEL_COLOR_MAGENTA = 6,
        CHANNEL_COLOR_WHITE = 7,
        CHANNEL_COLOR_NONE = 8,
    };
    static constexpr int kChannelColorCount = 9;
    static constexpr ULONG kNoColorWord = 0x42424242;

    // False (logged, r, g, b untouched) for an index outside 0 to 8.
    static bool GetChannelRGB(eChannelColorIndex index, UBYTE& r, UBYTE& g, UBYTE& b, bool bDark);
    // The first index with that word; a word of no index is logged and gives 8.
    static eChannelColorIndex ChannelColorIndexFromTZColor(ULONG colourWord);
    // The word of an index; 0x00FF00 for an index outside 0 to 8.
    static ULONG GetTZColor(int index);
    static int GetChannelColorCount() { return kChannelColorCount; }
    static bool IsValidIndex(int index) { return index >= 0 && index < kChannelColorCount; }
};
