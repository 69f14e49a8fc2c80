/*
 * Gives access to the console state block: preamp and socket setting lookups, stereo bits, record
 * copies in packed or plain form, and routing tests. An index outside its table yields false or
 * null before anything is touched. Lookups return pointers into the state itself, so writing
 * through one changes the state and the pointer is valid only as long as the state is. Packed
 * copies hand the record to the NVPacking helpers, while DCA and mute group copies are plain
 * struct assignments.
 */
#include "state/records/NVData.h"

#include "core/Logger.h"
#include "state/sockets/RoutingTypes.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace NVPacking;

namespace {

// Four words of 32 bits with one bit for two channels cover 256 channels.
constexpr unsigned kInputPairBits = 4 * 32 * 2; // channels covered by the input stereo words
constexpr unsigned kMixStereoBits = 4 * 32;
constexpr std::size_t kNVULONGCopy = 8;

// The sentinels lie scattered between the tables, so this list makes them reachable by index.
// Entry n - 1 is sentinel n, in the same order as kNVSentinelOffsets; CopySentinelsFrom pairs the
// two by index.
ULONG sNVData::*const kSentinels[kNVSentinels]
    = {&sNVData::sentinel1, &sNVData::sentinel2, &sNVData::sentinel3, &sNVData::sentinel4, &sNVData::sentinel5,
        &sNVData::sentinel6, &sNVData::sentinel7, &sNVData::sentinel8, &sNVData::sentinel9, &sNVData::sentinel10,
        &sNVData::sentinel11, &sNVData::sentinel12, &sNVData::sentinel13, &sNVData::sentinel14};

// N comes from the array type, so the room needed follows the member's size: 16 bytes for four
// words.
template <std::size_t N> bool CopyWordsOut(const ULONG (&words)[N], UBYTE* out, std::size_t length)
{
    if (!HasRoom(out, length, 4 * N, "CopyStereoOut"))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        PutULONG(out + 4 * i, words[i]);
    return true;
}

template <std::size_t N> bool CopyWordsIn(ULONG (&words)[N], const ULONG* in, std::size_t count)
{
    // Too few words are refused as a whole, so a partial set never mixes with the old bits. Words
    // past N are ignored.
    if (!in || count < N) {
        BRIO_LOG_ERROR("%s: %zu of %zu stereo words", "CopyStereoIn", in ? count : 0, N);
        return false;
    }
    std::copy(in, in + N, words);
    return true;
}

void SetBit(ULONG& word, unsigned bit, bool on)
{
    word = on ? (word | (1u << bit)) : (word & ~(1u << bit));
}

} // namespace

sNVPreamp* sNVData::Preamp(eRoutingType type, UWORD socket)
{
    // The lookup is written once, in the const overload. The cast only takes off the const that
    // as_const put on, as this object is not const here.
    return const_cast<sNVPreamp*>(std::as_const(*this).Preamp(type, socket));
}

const sNVPreamp* sNVData::Preamp(eRoutingType type, UWORD socket) const
{
    // Only the low byte counts: index 0x0103 finds socket 3. The limit is then tested on that
    // byte, not on the full index.
    const UBYTE s = UBYTE(socket);
    switch (type) {
    case ROUTING_TYPE_SOURCE_LOCAL: return s < kNVLocalSources ? &localPreamps[s] : nullptr;
    case ROUTING_TYPE_SOURCE_TRUNX: return s < kNVTrunxSources ? &trunxPreamps[s] : nullptr;
    case ROUTING_TYPE_SOURCE_IOPORT: return s < kNVIoPortSources ? &ioPortPreamps[s] : nullptr;
    default: return nullptr;
    }
}

sNVPreamp* sNVData::Preamp(ULONG socketId)
{
    return const_cast<sNVPreamp*>(std::as_const(*this).Preamp(socketId));
}

const sNVPreamp* sNVData::Preamp(ULONG socketId) const
{
    // Splits the id into type and index, then applies the limits of the other overload.
    const sNVRouting id = sNVRouting::FromULONG(socketId);
    return Preamp(eRoutingType(id.type), id.index);
}

UBYTE* sNVData::SourceSocketSetting(eRoutingType type, UWORD socket)
{
    const UBYTE s = UBYTE(socket);
    // The byte can reach 255 but each table has 128 entries, so this test guards both cases below.
    if (s >= kNVSocketSettings)
        return nullptr;
    switch (type) {
    case ROUTING_TYPE_SOURCE_TRUNX: return &trunxSourceSettings[s];
    case ROUTING_TYPE_SOURCE_IOPORT: return &ioSourceSettings[s];
    default: return nullptr;
    }
}

UBYTE* sNVData::SinkSocketSetting(eRoutingType type, UWORD socket)
{
    const UBYTE s = UBYTE(socket);
    if (s >= kNVSocketSettings)
        return nullptr;
    switch (type) {
    case ROUTING_TYPE_SINK_TRUNX: return &trunxSinkSettings[s];
    case ROUTING_TYPE_SINK_IOPORT: return &ioSinkSettings[s];
    default: return nullptr;
    }
}

bool sNVData::SetInputStereoLink(unsigned channel, bool linked)
{
    if (channel >= kInputPairBits)
        return false;
    // Both channels of a pair reach the same bit: 70 and 71 give word 1, bit 3.
    SetBit(inputStereoLinks[channel / 64], (channel / 2) % 32, linked);
    return true;
}

bool sNVData::InputIsStereoLeft(unsigned channel) const
{
    // Odd channels are refused because they share the bit of their left neighbour: with 70 and 71
    // linked, only 70 answers true.
    if (channel >= kInputPairBits || channel % 2 != 0)
        return false;
    return (inputStereoLinks[channel / 64] >> ((channel / 2) % 32)) & 1;
}

bool sNVData::SetMixStereo(unsigned mix, bool stereo)
{
    // Takes the mix number, whereas MixIsStereo takes the channel number. Mix 40 sets word 1, bit
    // 8, and is asked for as channel 112.
    if (mix >= kMixStereoBits)
        return false;
    SetBit(mixStereo[mix / 32], mix % 32, stereo);
    return true;
}

bool sNVData::MixIsStereo(unsigned channel) const
{
    // The lower bound comes first because the unsigned subtraction would wrap for channels below
    // 72.
    if (channel < kNVFirstMixChannel || channel - kNVFirstMixChannel >= kMixStereoBits)
        return false;
    const unsigned mix = channel - kNVFirstMixChannel;
    return (mixStereo[mix / 32] >> (mix % 32)) & 1;
}

bool sNVData::PackChannel(unsigned channel, UBYTE* out, std::size_t length) const
{
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s: channel %u out of range", "PackChannel", channel);
        return false;
    }
    // The range is checked above because NVPack receives a reference to the channel, which must
    // exist by then.
    return NVPack(channels[channel], out, length);
}

bool sNVData::UnpackChannel(unsigned channel, const UBYTE* in, std::size_t length)
{
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s: channel %u out of range", "UnpackChannel", channel);
        return false;
    }
    return NVUnpack(channels[channel], in, length);
}

bool sNVData::PackLayerBanks(UBYTE* out, std::size_t length) const
{
    return NVPackArray(layerBanks, out, length);
}

bool sNVData::UnpackLayerBanks(const UBYTE* in, std::size_t length)
{
    return NVUnpackArray(layerBanks, in, length);
}

bool sNVData::CopyMixerConfigOut(UBYTE* out, std::size_t length) const
{
    return NVPack(mixerConfig, out, length);
}

bool sNVData::CopyMixerConfigIn(const UBYTE* in, std::size_t length)
{
    return NVUnpack(mixerConfig, in, length);
}

bool sNVData::CopyInputStereoOut(UBYTE* out, std::size_t length) const
{
    return CopyWordsOut(inputStereoLinks, out, length);
}

bool sNVData::CopyInputStereoIn(const ULONG* words, std::size_t count)
{
    return CopyWordsIn(inputStereoLinks, words, count);
}

bool sNVData::CopyMixStereoOut(UBYTE* out, std::size_t length) const
{
    return CopyWordsOut(mixStereo, out, length);
}

bool sNVData::CopyMixStereoIn(const ULONG* words, std::size_t count)
{
    return CopyWordsIn(mixStereo, words, count);
}

bool sNVData::CopyDcaOut(unsigned dca, sNVDca& out) const
{
    if (dca >= kNVDcaCount)
        return false;
    // The whole record is copied first and the cut is made in the copy, so the stored name keeps
    // its full length.
    out = dcas[dca];
    out.name[kNVShortNameLength] = 0;
    return true;
}

bool sNVData::CopyDcaIn(unsigned dca, const sNVDca& in)
{
    if (dca >= kNVDcaCount)
        return false;
    dcas[dca] = in;
    // On the way in the stored name itself is cut. The bytes after the zero stay as they came.
    dcas[dca].name[kNVShortNameLength] = 0;
    return true;
}

bool sNVData::CopyMuteGroupOut(unsigned group, sNVMuteGroup& out) const
{
    if (group >= kNVMuteGroupCount)
        return false;
    out = muteGroups[group];
    out.name[kNVShortNameLength] = 0;
    return true;
}

bool sNVData::CopyMuteGroupIn(unsigned group, const sNVMuteGroup& in)
{
    if (group >= kNVMuteGroupCount)
        return false;
    // Replaces the entire stored group, not just its name.
    muteGroups[group] = in;
    muteGroups[group].name[kNVShortNameLength] = 0;
    return true;
}

bool sNVData::CopyName(UBYTE* to, const UBYTE* from)
{
    if (!to || !from)
        return false;
    // memmove allows the two names to overlap or be the same. All 13 bytes are copied before the
    // zero is set, so the destination must have room for 13.
    std::memmove(to, from, kNVNameLength);
    to[kNVShortNameLength] = 0;
    return true;
}

bool sNVData::RoutingsDiffer(const sNVRouting& a, const sNVRouting& b)
{
    return !SameSource(a, b);
}

bool sNVData::SourceUsedByChannel(const sNVRouting& source) const
{
    // Looks at the input source and insert return only; a source used just as a side chain gives
    // false. The search ends at the first match.
    return std::any_of(std::begin(channels), std::end(channels), [&](const sNVChannel& c) {
        return SameSource(c.routing[NV_ROUTING_INPUT_SOURCE], source)
            || SameSource(c.routing[NV_ROUTING_INSERT_RETURN], source);
    });
}

bool sNVData::SourceUsedGlobally(const sNVRouting& source) const
{
    // Starts at index 2, so a source held only by entry 0 or 1 is not found.
    return std::any_of(std::begin(globalSources) + 2, std::end(globalSources),
        [&](const sNVRouting& g) { return SameSource(g, source); });
}

bool sNVData::CopySentinelsFrom(const UBYTE* image, std::size_t length)
{
    // The last offset is the highest, so room for its 4 bytes covers the others: 89900 + 4 = 89904
    // bytes.
    if (!HasRoom(image, length, kNVSentinelOffsets[kNVSentinels - 1] + 4, "CopySentinelsFrom"))
        return false;
    // The words are stored as read, without comparing them to kNVSentinelBase + n.
    for (std::size_t n = 0; n < kNVSentinels; ++n)
        this->*kSentinels[n] = GetULONG(image + kNVSentinelOffsets[n]);
    return true;
}

ULONG* sNVData::Sentinel(unsigned n)
{
    return const_cast<ULONG*>(std::as_const(*this).Sentinel(n));
}

const ULONG* sNVData::Sentinel(unsigned n) const
{
    // Numbering starts at 1, so 0 is refused before n - 1 could wrap.
    if (n < 1 || n > kNVSentinels)
        return nullptr;
    return &(this->*kSentinels[n - 1]);
}

bool sNVData::CopyULONGs(ULONG* to, const ULONG* from)
{
    if (!to || !from)
        return false;
    // Copies 8 words, 32 bytes, in memory order; both pointers must cover that much. CopyULONGsOut
    // writes a set byte order instead.
    std::memmove(to, from, kNVULONGCopy * sizeof(ULONG));
    return true;
}

bool sNVData::CopyULONGsOut(UBYTE* to, std::size_t length, const ULONG* from)
{
    if (!from || !HasRoom(to, length, kNVULONGCopy * 4, "CopyULONGsOut"))
        return false;
    for (std::size_t i = 0; i < kNVULONGCopy; ++i)
        PutULONG(to + 4 * i, from[i]);
    return true;
}

bool sNVData::VersionIsCompatible() const
{
    // Patch and build are not looked at: any 1.6 passes, 1.7 and 2.0 fail. A state of another type
    // fails whatever its version.
    return stateType == kNVWholeState && (version[0] == 0 || (version[0] == 1 && version[1] <= 6));
}
