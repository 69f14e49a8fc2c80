/*
 * Converts a recall filter to and from its packed bytes and does set arithmetic on whole filters.
 * PackRecord and UnpackRecord walk the same offsets with the same masks, so a field changed in one
 * must change in the other. Union, removal and overlap ignore the fields and run over the raw
 * memory through BytesOf, which works only while the record has no padding. The channel accessors
 * check the channel here and leave the bit range to sChannelSceneFilter.
 */
#include "state/scenes/SceneFilterRecord.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace NVPacking;

namespace {

// Applied on packing only: a filter whose sole set bit is bit 63 of a channel answers true to
// HasAnyBit, but comes back empty from a round trip.
constexpr std::uint64_t kChannelWordStored = ~(std::uint64_t(1) << 63);

template <std::size_t N> void PutWords(UBYTE* out, const ULONG (&words)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        PutULONG(out + 4 * i, words[i]);
}

template <std::size_t N> void GetWords(ULONG (&words)[N], const UBYTE* in)
{
    for (std::size_t i = 0; i < N; ++i)
        words[i] = GetULONG(in + 4 * i);
}

using tFilterBytes = std::array<UBYTE, sizeof(sSceneFilter)>;

tFilterBytes BytesOf(const sSceneFilter& f)
{
    tFilterBytes bytes;
    std::memcpy(bytes.data(), static_cast<const void*>(&f), bytes.size());
    return bytes;
}

// Both operands are copied out before anything is written, so f and other may be the same object.
template <typename Op> void Combine(sSceneFilter& f, const sSceneFilter& other, Op op)
{
    tFilterBytes mine = BytesOf(f);
    const tFilterBytes theirs = BytesOf(other);
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i] = op(mine[i], theirs[i]);
    std::memcpy(static_cast<void*>(&f), mine.data(), mine.size());
}

} // namespace

// Masked fields write only their own bits, so the caller has to fill the buffer first. Over a fill
// of 0xFF a clear soft key packs as 0xFE and a set one as 0xFF.
void PackRecord(const sSceneFilter& r, UBYTE* out)
{
    for (std::size_t c = 0; c < kNVChannelCount; ++c)
        PutUINT64(out + 8 * c, r.channels[c].Bits() & kChannelWordStored);
    // 122 channel words of 8 bytes end at 976, where the single words and the smaller arrays
    // begin.
    PutULONG(out + 976, r.outputSockets);
    for (std::size_t i = 0; i < kSceneFilterFxRecords; ++i)
        PutBits(out + 980 + 4 * i, kSceneFilterFxRecordMask, r.fxRecords[i]);
    PutWords(out + 1044, r.muteGroups);
    PutWords(out + 1172, r.dcas);
    for (std::size_t i = 0; i < kSceneFilterGroups; ++i) {
        PutBits(out + 1300 + i, kSceneFilterSoftKeyMask, r.softKeys[i]);
        PutBits(out + 1332 + i, kSceneFilterSoftRotaryMask, r.softRotaries[i]);
    }
    for (std::size_t i = 0; i < kSceneFilterKeyAssignments; ++i)
        PutBits(out + 1364 + i, kSceneFilterKeyAssignmentMask, r.keyAssignments[i]);
    PutBits(out + 1380, kSceneFilterGlobalSettingsMask, r.globalSettings);
    PutBits(out + 1384, kSceneFilterReservedFlags1Mask, r.reservedFlags1);
    PutBits(out + 1388, kSceneFilterReservedFlags2Mask, r.reservedFlags2);
    PutULONG(out + 1392, r.global);
}

void UnpackRecord(sSceneFilter& r, const UBYTE* in)
{
    for (std::size_t c = 0; c < kNVChannelCount; ++c)
        r.channels[c].SetBits(GetUINT64(in + 8 * c));
    r.outputSockets = GetULONG(in + 976);
    for (std::size_t i = 0; i < kSceneFilterFxRecords; ++i)
        GetBits(r.fxRecords[i], kSceneFilterFxRecordMask, in + 980 + 4 * i);
    GetWords(r.muteGroups, in + 1044);
    GetWords(r.dcas, in + 1172);
    for (std::size_t i = 0; i < kSceneFilterGroups; ++i) {
        GetBits(r.softKeys[i], kSceneFilterSoftKeyMask, in + 1300 + i);
        GetBits(r.softRotaries[i], kSceneFilterSoftRotaryMask, in + 1332 + i);
    }
    for (std::size_t i = 0; i < kSceneFilterKeyAssignments; ++i)
        GetBits(r.keyAssignments[i], kSceneFilterKeyAssignmentMask, in + 1364 + i);
    GetBits(r.globalSettings, kSceneFilterGlobalSettingsMask, in + 1380);
    GetBits(r.reservedFlags1, kSceneFilterReservedFlags1Mask, in + 1384);
    GetBits(r.reservedFlags2, kSceneFilterReservedFlags2Mask, in + 1388);
    r.global = GetULONG(in + 1392);
}

bool sSceneFilter::ChannelHas(unsigned channel, unsigned bit) const
{
    return channel < kNVChannelCount && channels[channel].Has(bit);
}

// A channel out of range is ignored without any sign to the caller.
void sSceneFilter::SetChannelBit(unsigned channel, unsigned bit, bool on)
{
    if (channel < kNVChannelCount)
        channels[channel].Set(bit, on);
}

void sSceneFilter::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void sSceneFilter::OrWith(const sSceneFilter& other)
{
    Combine(*this, other, [](UBYTE a, UBYTE b) { return UBYTE(a | b); });
}

void sSceneFilter::RemoveBitsOf(const sSceneFilter& other)
{
    // With a = 0x0F and b = 0x05 this leaves 0x0A; bits set only in b have no effect.
    Combine(*this, other, [](UBYTE a, UBYTE b) { return UBYTE(a & ~b); });
}

// Stops at the first common bit. An empty filter shares nothing, not even with itself.
bool sSceneFilter::SharesBitWith(const sSceneFilter& other) const
{
    const tFilterBytes mine = BytesOf(*this);
    const tFilterBytes theirs = BytesOf(other);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] & theirs[i])
            return true;
    }
    return false;
}

bool sSceneFilter::HasAnyBit() const
{
    // One block compare: the scene lists ask this of every slot on each refresh.
    static const sSceneFilter kNoBits {};
    // Bits outside the packed masks count too: a soft key byte of 0x80 makes this true although
    // that bit is never stored.
    return std::memcmp(this, &kNoBits, sizeof kNoBits) != 0;
}
