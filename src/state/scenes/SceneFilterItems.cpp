/*
 * Translates between a compact set of numbered filter items, 0 to 78, and the detailed filter bits
 * of a scene. The compile-time table kItems gives each item its channel ranges with their bit
 * masks and the other filter records it touches. ApplyItem walks one entry to set, clear or test
 * its bits, and the public conversions are loops around it. Separately, BitOf fixes where each
 * item sits in the three 64-bit words of sSceneFilterItems; table and BitOf must agree on the
 * numbering.
 */
#include "state/scenes/SceneFilterItems.h"

#include <array>

namespace {

using tBits = std::uint64_t;

// Each number must be below 64. A larger shift is not a constant expression, so the constexpr
// tables built from it would fail to compile.
constexpr tBits FilterBits(std::initializer_list<unsigned> bits)
{
    tBits b = 0;
    for (unsigned n : bits)
        b |= tBits(1) << n;
    return b;
}

// Both ends are included. The result depends on the order of the SF_ values: one inserted between
// first and last joins the range without any change here.
constexpr tBits Range(unsigned first, unsigned last)
{
    tBits b = 0;
    for (unsigned n = first; n <= last; ++n)
        b |= tBits(1) << n;
    return b;
}

// Channel groups, as a range of channel numbers; a second range for items that cover two.
struct sChannels
{
    UBYTE first;
    UBYTE last;
};
// First lies above last, so a loop over this range runs zero times.
constexpr sChannels kNone {1, 0};
constexpr sChannels kInputs {0, 63};
constexpr sChannels kFxReturns {64, 71};
constexpr sChannels kGroups {72, 87};
constexpr sChannels kAuxes {88, 103};
constexpr sChannels kMains {104, 105};
// Channel 106, between the mains and these, belongs to no group; only kAllChannels reaches it.
constexpr sChannels kFxSends {107, 114};
constexpr sChannels kMatrices {115, 121};
constexpr sChannels kAllChannels {0, 121};

// The filter records besides the channel words.
enum eOther : UBYTE {
    OTHER_NONE,
    OTHER_GLOBAL_SETTINGS,
    OTHER_GLOBAL,
    OTHER_FX_RECORDS,
    OTHER_DCAS,
    OTHER_MUTE_GROUPS,
    OTHER_OUTPUT_SOCKETS,
    OTHER_SOFT_KEYS,
    OTHER_SOFT_ROTARIES,
    OTHER_KEY_ASSIGNMENTS,
};

struct sChannelPart
{
    sChannels channels;
    tBits bits;
};

struct sItem
{
    // Unused parts carry zero bits, which is what makes ApplyItem skip them whatever their channel
    // range says.
    sChannelPart parts[3];
    eOther other;
    ULONG otherBits;
    eOther other2 = OTHER_NONE;
    ULONG otherBits2 = 0;
};

// The categories every channel group has, by their channel bits.
constexpr tBits kPatch = FilterBits({SF_PATCH, SF_DIRECT_OUT_SINKS});
constexpr tBits kPreamps = FilterBits({SF_PREAMP});
constexpr tBits kProcInsert = Range(SF_INSERT_SEND_SINKS, SF_INSERT);
constexpr tBits kProcEQ = Range(SF_HPF, SF_LPF_IN) | Range(SF_PEQ, SF_GEQ_IN);
constexpr tBits kProcDynamics
    = Range(SF_GATE_SIDECHAIN_SOURCE, SF_GATE_IN) | Range(SF_COMP_SIDECHAIN_SOURCE, SF_COMP_IN);
constexpr tBits kProcOther = Range(SF_TRIM, SF_PREAMP_MODEL_PARAM12) | FilterBits({SF_DELAY_TIME, SF_DELAY_IN});
constexpr tBits kNamesColours = FilterBits({SF_NAME, SF_COLOUR});
constexpr tBits kInputFaders = FilterBits({SF_LEVEL, SF_MAIN_SEND_LEVEL, SF_MAIN_SEND_ASSIGN});
constexpr tBits kMixFaders = kInputFaders | FilterBits({SF_MIX_SETTING});
constexpr tBits kPan = FilterBits({SF_MAIN_SEND_PAN});
constexpr tBits kMutes = FilterBits({SF_MUTE});
constexpr tBits kSends = Range(SF_MIX_SEND_LEVEL, SF_SEND_SOURCE);

constexpr sItem Ch(sChannels c, tBits bits, eOther other = OTHER_NONE, ULONG otherBits = 0)
{
    return {{{c, bits}, {kNone, 0}, {kNone, 0}}, other, otherBits};
}

constexpr sItem Other(eOther other, ULONG bits)
{
    return {{{kNone, 0}, {kNone, 0}, {kNone, 0}}, other, bits};
}

constexpr std::array<sItem, kSceneFilterItemCount> BuildItems()
{
    // The index is the item number, so moving an entry changes what the matching bit in
    // sSceneFilterItems means.
    std::array<sItem, kSceneFilterItemCount> t {};
    t[0] = Ch(kInputs, kPatch, OTHER_GLOBAL_SETTINGS, 0x3F);
    t[1] = Ch(kInputs, kPreamps);
    t[2] = Ch(kInputs, kProcInsert);
    t[3] = Ch(kInputs, kProcEQ);
    t[4] = Ch(kInputs, kProcDynamics);
    t[5] = Ch(kInputs, kProcOther);
    t[6] = Ch(kInputs, kNamesColours);
    t[7] = Ch(kInputs, kInputFaders);
    t[8] = Ch(kInputs, kPan);
    t[9] = Ch(kInputs, kMutes);
    t[10] = Other(OTHER_GLOBAL, kSceneFilterAmm);
    t[11] = Ch(kFxSends, FilterBits({SF_DIRECT_OUT_SINKS}), OTHER_FX_RECORDS, kSceneFilterFxPatch);
    t[12] = Ch(kFxReturns, Range(SF_INSERT_SEND_SINKS, SF_DELAY_IN), OTHER_FX_RECORDS,
        kSceneFilterFxRecord | kSceneFilterFxParam13 | kSceneFilterFxParam14);
    // Ch fills in a single other record, so the second is added by hand; this is the one item that
    // touches two.
    t[12].other2 = OTHER_GLOBAL;
    t[12].otherBits2 = kSceneFilterMonitor;
    t[13] = {{{kFxReturns, kNamesColours}, {kFxSends, kNamesColours}, {kNone, 0}}, OTHER_NONE, 0};
    t[14] = {
        {{kFxReturns, FilterBits({SF_MAIN_SEND_LEVEL, SF_MAIN_SEND_ASSIGN})}, {kFxSends, kInputFaders}, {kNone, 0}}, OTHER_NONE, 0};
    t[15] = {{{kFxReturns, kPan}, {kFxSends, kPan}, {kNone, 0}}, OTHER_NONE, 0};
    t[16] = {{{kFxReturns, kMutes}, {kFxSends, kMutes}, {kNone, 0}}, OTHER_NONE, 0};
    t[17] = Ch(kFxSends, kSends);

    // Groups, auxes, mains and matrices: the same categories, less Pan and Sends for some.
    constexpr tBits kGroupItems[] = {kPatch, kPreamps, kProcInsert, kProcEQ, kProcDynamics, kProcOther, kNamesColours,
        kMixFaders, kPan, kMutes, kSends};
    // The group list without kPan. kSends must stay last, because the mains leave it out by
    // stopping one entry early.
    constexpr tBits kAuxItems[] = {
        kPatch, kPreamps, kProcInsert, kProcEQ, kProcDynamics, kProcOther, kNamesColours, kMixFaders, kMutes, kSends};
    // The four loops fill items 18 to 28, 29 to 38, 39 to 47 and 48 to 57 without a gap. Item 47,
    // for example, is kAuxItems[8], the mutes of the mains. A category added to either list moves
    // every later item, and BitOf with it.
    for (unsigned i = 0; i < 11; ++i)
        t[18 + i] = Ch(kGroups, kGroupItems[i]);
    for (unsigned i = 0; i < 10; ++i)
        t[29 + i] = Ch(kAuxes, kAuxItems[i]);
    for (unsigned i = 0; i < 9; ++i)
        t[39 + i] = Ch(kMains, kAuxItems[i]);
    for (unsigned i = 0; i < 10; ++i)
        t[48 + i] = Ch(kMatrices, kAuxItems[i]);

    t[58] = Other(OTHER_DCAS, kSceneFilterDcaName | kSceneFilterDcaColour);
    t[59] = Other(OTHER_DCAS, kSceneFilterDcaLevel);
    t[60] = Other(OTHER_DCAS, kSceneFilterDcaMute);
    t[61] = Ch(kInputs, FilterBits({SF_DCA_ASSIGN}), OTHER_DCAS, kSceneFilterDcaAssign);
    t[62] = Other(OTHER_MUTE_GROUPS, kSceneFilterMuteGroupName | kSceneFilterMuteGroupColour);
    t[63] = Other(OTHER_MUTE_GROUPS, kSceneFilterMuteGroupMute);
    t[64] = Ch(kInputs, FilterBits({SF_MUTEGROUP_ASSIGN}), OTHER_MUTE_GROUPS, kSceneFilterMuteGroupAssign);
    t[65] = Other(OTHER_GLOBAL, kSceneFilterTieLinePreamps);
    t[66] = Other(OTHER_OUTPUT_SOCKETS, kSceneFilterLocalSinks);
    t[67] = Other(OTHER_OUTPUT_SOCKETS, kSceneFilterTrunxSinks);
    t[68] = Other(OTHER_OUTPUT_SOCKETS, kSceneFilterVkSinks);
    t[69] = Other(OTHER_OUTPUT_SOCKETS, kSceneFilterUsbSinks);
    t[70] = Other(OTHER_OUTPUT_SOCKETS, kSceneFilterIoPortSinks);
    t[71] = Other(OTHER_SOFT_KEYS, kSceneFilterSoftKey);
    t[72] = Other(OTHER_GLOBAL, kSceneFilterLayerBanks);
    t[73] = Other(OTHER_SOFT_ROTARIES, kSceneFilterSoftRotaryMask);
    t[74] = Ch(kAllChannels, FilterBits({SF_GANG}), OTHER_GLOBAL, kSceneFilterGanging);
    t[75] = Other(OTHER_KEY_ASSIGNMENTS, kSceneFilterKeyAssignment);
    t[76] = Other(OTHER_GLOBAL, kSceneFilterControlTabs);
    t[77] = Ch(kInputs, FilterBits({SF_STEREO_LINK}), OTHER_GLOBAL, kSceneFilterInputStereo);
    t[78] = {{{kGroups, FilterBits({SF_STEREO_LINK})}, {kAuxes, FilterBits({SF_STEREO_LINK})}, {kMatrices, FilterBits({SF_STEREO_LINK})}},
        OTHER_GLOBAL, kSceneFilterMixStereo};
    return t;
}

constexpr std::array<sItem, kSceneFilterItemCount> kItems = BuildItems();

enum eApply { APPLY_SET, APPLY_CLEAR, APPLY_TEST };

template <typename T> bool ApplyWord(T& word, ULONG bits, eApply how)
{
    // Set and clear return false, so the result means something only for a test. The casts narrow
    // the ULONG result back to the word's own type.
    switch (how) {
    case APPLY_SET: word = T(word | bits); return false;
    case APPLY_CLEAR: word = T(word & ~bits); return false;
    default: return (word & bits) != 0;
    }
}

// Gives the same bits to every element; a test succeeds when any element has any of them.
template <typename T, std::size_t N> bool ApplyWords(T (&words)[N], ULONG bits, eApply how)
{
    bool any = false;
    for (T& w : words)
        any = ApplyWord(w, bits, how) || any;
    return any;
}

// A new eOther value needs its own case here, or its items silently do nothing. OTHER_NONE relies
// on that default.
bool ApplyOther(sSceneFilter& f, eOther other, ULONG bits, eApply how)
{
    switch (other) {
    case OTHER_GLOBAL_SETTINGS: return ApplyWord(f.globalSettings, bits, how);
    case OTHER_GLOBAL: return ApplyWord(f.global, bits, how);
    case OTHER_FX_RECORDS: return ApplyWords(f.fxRecords, bits, how);
    case OTHER_DCAS: return ApplyWords(f.dcas, bits, how);
    case OTHER_MUTE_GROUPS: return ApplyWords(f.muteGroups, bits, how);
    case OTHER_OUTPUT_SOCKETS: return ApplyWord(f.outputSockets, bits, how);
    case OTHER_SOFT_KEYS: return ApplyWords(f.softKeys, bits, how);
    case OTHER_SOFT_ROTARIES: return ApplyWords(f.softRotaries, bits, how);
    case OTHER_KEY_ASSIGNMENTS: return ApplyWords(f.keyAssignments, bits, how);
    default: return false;
    }
}

// Sets, clears or tests (any bit set) the bits of one item.
bool ApplyItem(sSceneFilter& f, const sItem& item, eApply how)
{
    bool any = false;
    for (const sChannelPart& part : item.parts) {
        // The part.bits condition ends the loop at once for an unused part, including a
        // value-initialised one whose range is 0 to 0.
        for (unsigned c = part.channels.first; c <= part.channels.last && part.bits; ++c) {
            sChannelSceneFilter& w = f.channels[c];
            switch (how) {
            case APPLY_SET: w.SetBits(w.Bits() | part.bits); break;
            case APPLY_CLEAR: w.SetBits(w.Bits() & ~part.bits); break;
            default: any = any || (w.Bits() & part.bits) != 0; break;
            }
        }
    }
    any = ApplyOther(f, item.other, item.otherBits, how) || any;
    any = ApplyOther(f, item.other2, item.otherBits2, how) || any;
    return any;
}

void ApplyItems(sSceneFilter& filter, const sSceneFilterItems& items, eApply how)
{
    for (unsigned n = 0; n < kSceneFilterItemCount; ++n) {
        if (items.Has(n))
            ApplyItem(filter, kItems[n], how);
    }
}

} // namespace

// Items 0 to 17 go to word 0, 18 to 57 to word 1 and the rest to word 2, so item 30 is bit 12 of
// word 1. An unknown item returns false and leaves word and bit untouched, so callers must look at
// the result first.
bool sSceneFilterItems::BitOf(unsigned item, unsigned& word, unsigned& bit)
{
    if (item <= 17) {
        word = 0;
        bit = item;
    } else if (item <= 57) {
        word = 1;
        bit = item - 18;
    } else if (item <= 73) {
        word = 2;
        bit = item - 58;
    } else if (item < kSceneFilterItemCount) {
        // The order is not ascending: item 76 takes bit 20, while 77 and 78 take 18 and 19.
        // Sorting it would change the bytes that Byte() gives out.
        constexpr unsigned kTail[] = {16, 17, 20, 18, 19}; // items 74 to 78
        word = 2;
        bit = kTail[item - 74];
    } else {
        return false;
    }
    return true;
}

bool sSceneFilterItems::Has(unsigned item) const
{
    unsigned w = 0, b = 0;
    return BitOf(item, w, b) && ((words[w] >> b) & 1) != 0;
}

void sSceneFilterItems::Set(unsigned item, bool on)
{
    unsigned w = 0, b = 0;
    // A number past the last item is ignored, just as Has() answers false for it.
    if (!BitOf(item, w, b))
        return;
    const std::uint64_t mask = std::uint64_t(1) << b;
    words[w] = on ? (words[w] | mask) : (words[w] & ~mask);
}

UBYTE sSceneFilterItems::Byte(unsigned n) const
{
    // Byte 0 is the lowest byte of word 0 and byte 23 the highest of word 2. Byte 10 is word 1
    // shifted down by 16, which holds items 34 to 41. The shifts make this independent of the
    // host's byte order.
    return n < 24 ? UBYTE(words[n / 8] >> (8 * (n % 8))) : 0;
}

// Only adds bits, so loading a whole set has to start from an empty one. Bits that belong to no
// item, such as bit 18 of word 0, are kept and come back from Byte(), but Has() never sees them.
void sSceneFilterItems::SetByteBits(unsigned n, UBYTE bits)
{
    if (n < 24)
        words[n / 8] |= std::uint64_t(bits) << (8 * (n % 8));
}

sSceneFilterItems sSceneFilterItems::All()
{
    sSceneFilterItems items {};
    // Goes through Set() and does not fill the words with ones, so bits without an item stay zero.
    for (unsigned n = 0; n < kSceneFilterItemCount; ++n)
        items.Set(n);
    return items;
}

// Adds to what the filter already has; the bits of items not chosen stay as they are.
void SetFilterItems(sSceneFilter& filter, const sSceneFilterItems& items)
{
    ApplyItems(filter, items, APPLY_SET);
}

void ClearFilterItems(sSceneFilter& filter, const sSceneFilterItems& items)
{
    ApplyItems(filter, items, APPLY_CLEAR);
}

// One set bit is enough to turn an item on: SF_MUTE on channel 5 alone gives item 9, which stands
// for channels 0 to 63. The step to items therefore loses detail.
sSceneFilterItems ChannelFiltersToItems(const sSceneFilter& filter)
{
    sSceneFilterItems items {};
    // The copy is needed because ApplyItem takes a non-const reference for all three modes.
    sSceneFilter probe = filter; // the test form does not write
    for (unsigned n = 0; n < kSceneFilterItemCount; ++n)
        items.Set(n, ApplyItem(probe, kItems[n], APPLY_TEST));
    return items;
}

bool FilterHasAnyItem(const sSceneFilter& filter, const sSceneFilterItems& items)
{
    sSceneFilter probe = filter; // the test form does not write
    for (unsigned n = 0; n < kSceneFilterItemCount; ++n) {
        // Stops at the first chosen item with a bit set; an empty choice gives false.
        if (items.Has(n) && ApplyItem(probe, kItems[n], APPLY_TEST))
            return true;
    }
    return false;
}

// Rounds the filter to whole items: SF_MUTE on channel 5 alone ends up on all of channels 0 to 63,
// unless the callback turns item 9 off. A null callback just rounds.
void NormaliseFilterToItems(sSceneFilter& filter, void (*change)(sSceneFilterItems&))
{
    sSceneFilterItems items = ChannelFiltersToItems(filter);
    if (change)
        change(items);
    // The items must be read before this, as it wipes the bits they are derived from. Bits that no
    // item covers survive, because only bits named in the table are cleared.
    ClearFilterItems(filter, sSceneFilterItems::All());
    SetFilterItems(filter, items);
}
