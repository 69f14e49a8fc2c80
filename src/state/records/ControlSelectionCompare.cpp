/*
 * Decides whether two channel records or two sends agree on the selected groups, stopping at the
 * first one that differs. ChannelsEqualUnderSelection walks the channel bits and hands each
 * selected one to GroupAgrees, which applies a rule per group instead of comparing raw bytes.
 * These rules are not the mirror of a copy: some copied fields are ignored, and some values make a
 * group unequal even to itself. Code that copies a group and then compares it can therefore still
 * get false.
 */
#include "state/records/ControlSelection.h"
#include "state/sockets/RoutingTypes.h"

#include <cstring>

namespace {

// A filter that is switched off is still compared in full, so two filters that are both out but
// differ in frequency are unequal.
bool SameFilter(const sNVFilter& a, const sNVFilter& b)
{
    return a.frequency == b.frequency && a.type == b.type && a.in == b.in;
}

bool SameBand(const sNVPEQBand& a, const sNVPEQBand& b)
{
    return a.gain == b.gain && a.frequency == b.frequency && a.width == b.width && a.type == b.type;
}

// Bytes after the first NUL are ignored. Names that fill all kNVNameLength bytes have no NUL and
// match once the loop runs out.
bool SameNames(const UBYTE* a, const UBYTE* b)
{
    for (std::size_t i = 0; i < kNVNameLength; ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}

// Index 0 on either side matches any colour, so agreement is not transitive: two colours with
// different values and nonzero indexes differ, yet both agree with one of index 0.
bool SameColours(const sNVColour& a, const sNVColour& b)
{
    return a.value == b.value || a.index == 0 || b.index == 0;
}

// param13 decides how much is compared: 0 needs only param12 to match as well, 2 compares nine
// further parameters, and any other value counts as different even when both records are
// identical.
bool SamePreampModels(const sNVPreampModel& a, const sNVPreampModel& b)
{
    if (a.param13 != b.param13 || a.param12 != b.param12)
        return false;
    if (a.param13 == 0)
        return true;
    if (a.param13 != 2)
        return false;
    return a.param16 == b.param16 && a.param19 == b.param19 && a.param20 == b.param20 && a.param14 == b.param14
        && a.param15 == b.param15 && a.param18 == b.param18 && a.param17 == b.param17 && a.param21 == b.param21
        && a.param22 == b.param22;
}

// A nonzero carried28 makes the gates unequal even if everything matches. The side-chain filter is
// not looked at here, so CS_GATE_SIDECHAIN_FILTER must be selected too when it should count.
bool SameGates(const sNVGate& a, const sNVGate& b)
{
    return a.carried28 == b.carried28 && a.carried28 == 0 && a.in == b.in && a.attack == b.attack
        && a.release == b.release && a.hold == b.hold && a.threshold == b.threshold && a.depth == b.depth;
}

bool SamePeqs(const sNVPEQ& a, const sNVPEQ& b)
{
    // As with gates, a nonzero carried48 on either side gives false.
    if (a.carried48 != b.carried48 || a.carried48 != 0 || a.in != b.in)
        return false;
    for (std::size_t i = 0; i < kNVPEQBands; ++i) {
        if (!SameBand(a.bands[i], b.bands[i]))
            return false;
    }
    return true;
}

constexpr std::size_t kGeqComparedBands = 28;
constexpr UBYTE kGeqHighestComparedType = 3;

bool SameGeqs(const sNVChannel& a, const sNVChannel& b)
{
    // Only the first 28 gains count, and geqSpare is ignored although a copy transfers it. Types
    // above 3 give false even for identical records.
    return a.geqType == b.geqType && a.geqIn == b.geqIn && a.geqType <= kGeqHighestComparedType
        && std::memcmp(a.geqGains, b.geqGains, kGeqComparedBands * sizeof(UWORD)) == 0;
}

// The fields each compressor model uses: 16-bit words and single bytes, by offset in
// the record.
struct sCompFields
{
    UBYTE words[5];
    // Unused slots are zero-filled and 0 is also a real offset, so the counts have to say where
    // each list ends.
    UBYTE wordCount;
    UBYTE bytes[5];
    UBYTE byteCount;
};

// The row number is the compressor model, so rows must keep their order.
constexpr sCompFields kCompFields[] = {
    {{0, 2, 4, 6}, 4, {23, 28}, 2}, // manual peak
    {{0, 2, 4, 6}, 4, {23, 28}, 2}, // manual RMS
    {{4, 6}, 2, {23, 24, 25, 26, 27}, 5}, // opto
    {{4, 6}, 2, {23, 28}, 2}, // 16T
    {{4, 6}, 2, {23}, 1}, // 16 VU
    {{0, 2, 4, 12, 14}, 5, {}, 0}, // ducker
    {{8, 10, 16, 18, 20}, 5, {22}, 1}, // amplifier 76
    {{2, 4, 6}, 3, {22}, 1}, // dyna comp
};

bool SameComps(const sNVComp& a, const sNVComp& b)
{
    // Checking a's model against the table is enough because b's is already known to be equal. A
    // model of 8 or above has no row and gives false.
    if (a.model != b.model || a.carried58 != b.carried58 || a.model >= std::size(kCompFields))
        return false;
    const sCompFields& f = kCompFields[a.model];
    // Each word is compared as two bytes. For model 3 the offsets 4 and 6 cover bytes 4 to 7, then
    // single bytes 23 and 28 follow; differences elsewhere in the block are ignored.
    for (UBYTE i = 0; i < f.wordCount; ++i) {
        const UBYTE o = f.words[i];
        if (a.modelBlock[o] != b.modelBlock[o] || a.modelBlock[o + 1] != b.modelBlock[o + 1])
            return false;
    }
    for (UBYTE i = 0; i < f.byteCount; ++i) {
        if (a.modelBlock[f.bytes[i]] != b.modelBlock[f.bytes[i]])
            return false;
    }
    return true;
}

bool SameFlag(UBYTE a, UBYTE b, UBYTE mask)
{
    return (a & mask) == (b & mask);
}

// One selected group of bit 1 to 33; false when it differs.
bool GroupAgrees(unsigned bit, const sNVChannel& a, const sNVChannel& b, uControlSelection s)
{
    switch (bit) {
    case CS_NAME: return SameNames(a.name, b.name);
    case CS_COLOUR: return SameColours(a.colour, b.colour);
    case CS_DCA_ASSIGN: return a.dcaAssign == b.dcaAssign;
    case CS_MUTEGROUP_ASSIGN: return a.muteGroupAssign == b.muteGroupAssign;
    case CS_INPUT_SOURCE: return SameSource(a.routing[NV_ROUTING_INPUT_SOURCE], b.routing[NV_ROUTING_INPUT_SOURCE]);
    case CS_INSERT_RETURN: return SameSource(a.routing[NV_ROUTING_INSERT_RETURN], b.routing[NV_ROUTING_INSERT_RETURN]);
    case CS_GATE_SIDECHAIN_SOURCE:
        return SameSource(a.routing[NV_ROUTING_GATE_SIDECHAIN], b.routing[NV_ROUTING_GATE_SIDECHAIN]);
    case CS_COMP_SIDECHAIN_SOURCE:
        return SameSource(a.routing[NV_ROUTING_COMP_SIDECHAIN], b.routing[NV_ROUTING_COMP_SIDECHAIN]);
    case CS_STEREO_WIDTH: return a.stereoWidth == b.stereoWidth && a.stereoMode == b.stereoMode;
    case CS_PREAMP_MODEL: return SamePreampModels(a.preampModel, b.preampModel);
    case CS_HPF: return SameFilter(a.hpf, b.hpf);
    case CS_LPF: return SameFilter(a.lpf, b.lpf);
    case CS_GATE_SIDECHAIN_FILTER: return SameFilter(a.gate.sideChain, b.gate.sideChain);
    case CS_GATE: return SameGates(a.gate, b.gate);
    case CS_PEQ: return SamePeqs(a.peq, b.peq);
    case CS_PEQ_BAND1:
    case CS_PEQ_BAND2:
    case CS_PEQ_BAND3:
    case CS_PEQ_BAND4:
        // With CS_PEQ selected, SamePeqs already checks the bands, so the single bits just pass.
        // Without it each band stands alone: bit 19 compares bands[2], and the PEQ in switch is
        // ignored.
        return s.Has(CS_PEQ) || SameBand(a.peq.bands[bit - CS_PEQ_BAND1], b.peq.bands[bit - CS_PEQ_BAND1]);
    case CS_GEQ: return SameGeqs(a, b);
    case CS_COMP_SIDECHAIN_FILTER: return SameFilter(a.comp.sideChain, b.comp.sideChain);
    case CS_COMP: return SameComps(a.comp, b.comp);
    case CS_DELAY: return a.delayTime == b.delayTime && a.delayIn == b.delayIn;
    case CS_TRIM: return a.trim == b.trim;
    case CS_LEVEL: return a.level == b.level;
    case CS_ROUTING_SETTING: return a.routingSetting == b.routingSetting;
    case CS_MIX_OPTION: return a.mixOption == b.mixOption;
    case CS_POLARITY: return SameFlag(a.flags, b.flags, kNVChannelPolarity);
    case CS_MUTE: return SameFlag(a.flags, b.flags, kNVChannelMute);
    case CS_SEND_SOURCE: return a.sendSource == b.sendSource;
    case CS_MIX_SETTING: return a.mixSetting == b.mixSetting;
    case CS_SAFE: return SameFlag(a.flags, b.flags, kNVChannelSafe);
    default: return true; // bits without a channel group
    }
}

} // namespace

bool ChannelsEqualUnderSelection(const sNVChannel& a, const sNVChannel& b, uControlSelection selection)
{
    // Bit 0 and bits 34 to 37 lie outside the loop, so a selection holding only those, or nothing,
    // reports equal.
    for (unsigned bit = CS_NAME; bit <= CS_SAFE; ++bit) {
        if (selection.Has(bit) && !GroupAgrees(bit, a, b, selection))
            return false;
    }
    return true;
}

bool MixSendsEqualUnderSelection(const sNVMixSend& a, const sNVMixSend& b, uControlSelection selection)
{
    if (selection.Has(CS_SEND_LEVEL) && a.level != b.level)
        return false;
    if (selection.Has(CS_SEND_PAN) && a.pan != b.pan)
        return false;
    if (selection.Has(CS_SEND_PRE_FADER) && !SameFlag(a.flags, b.flags, kNVSendPreFader))
        return false;
    if (selection.Has(CS_SEND_ASSIGN) && !SameFlag(a.flags, b.flags, kNVSendAssigned))
        return false;
    return true;
}
