/*
 * Turns an operation type or a channel's capabilities into a 64-bit set of field groups, and
 * copies just those groups between records. SelectionForChannel reads the channel table, so its
 * answer changes when that table is rebuilt, while SelectionForType depends on its arguments
 * alone. The copy functions are static, and whatever lies outside the selection keeps its value in
 * the target. Channel, send and preamp bits share one number space, so the same selection can go
 * to all three copy functions and each ignores the bits of the others.
 */
#include "state/records/ControlSelection.h"

#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"

#include <cstring>
#include <initializer_list>

namespace {

// The 1 is widened before the shift because selections run past bit 31, up to CS_SEND_ASSIGN at
// 37. Unlike uControlSelection::Set there is no range check, so n must stay below 64.
constexpr std::uint64_t Bit(unsigned n)
{
    return std::uint64_t(1) << n;
}

constexpr std::uint64_t Bits(std::initializer_list<unsigned> bits)
{
    std::uint64_t value = 0;
    for (unsigned b : bits)
        value |= Bit(b);
    return value;
}

// The band bits stand beside CS_PEQ so that intersecting with a band-only selection still leaves
// that band; CS_PEQ alone would leave nothing.
constexpr std::uint64_t kPeqAll = Bits({CS_PEQ, CS_PEQ_BAND1, CS_PEQ_BAND2, CS_PEQ_BAND3, CS_PEQ_BAND4});

// Subtracting two powers of two fills the range between them: Bit(26) - Bit(10) is 0x03FFFC00,
// bits 10 to 25, and polarity at bit 29 adds 0x20000000, giving 0x23FFFC00.
static_assert(cControlSelectionMasks::kChannelMask == ((Bit(26) - Bit(10)) | Bit(CS_POLARITY)));
static_assert(cControlSelectionMasks::kStereoPartnerMask
    == (cControlSelectionMasks::kChannelMask | Bit(CS_LEVEL) | Bit(CS_SAFE)));

// Which selection bits a channel-type capability brings.
struct sCapability
{
    eChannelTypeFlag flag;
    std::uint64_t selection;
};

constexpr sCapability kCapabilities[] = {
    {CH_FLAG_PREAMP_SOURCE, Bit(CS_PREAMP)},
    {CH_FLAG_GEQ, Bit(CS_GEQ)},
    {CH_FLAG_PEQ, kPeqAll},
    {CH_FLAG_STEREO_WIDTH, Bit(CS_STEREO_WIDTH)},
    {CH_FLAG_TRIM_POLARITY, Bits({CS_TRIM, CS_POLARITY})},
    {CH_FLAG_PREAMP_MODEL, Bit(CS_PREAMP_MODEL)},
    {CH_FLAG_HPF, Bit(CS_HPF)},
    {CH_FLAG_GATE, Bits({CS_GATE_SIDECHAIN_FILTER, CS_GATE})},
    {CH_FLAG_COMP, Bits({CS_COMP_SIDECHAIN_FILTER, CS_COMP})},
    {CH_FLAG_DELAY, Bit(CS_DELAY)},
};

// Replaces only the masked bits of the target, since one flags byte holds several independent
// switches. With to 0x06, from 0x09 and mask 0x01 the result is 0x06 | 0x01 = 0x07.
void CopyFlag(UBYTE from, UBYTE& to, UBYTE mask)
{
    to = UBYTE((to & ~mask) | (from & mask));
}

} // namespace

cControlSelectionMasks::cControlSelectionMasks()
    : mBase(uControlSelection::Of(0))
    , mChannel(uControlSelection::Of(kChannelMask))
    , mStereoPartner(uControlSelection::Of(kStereoPartnerMask))
{}

cControlSelectionMasks& cControlSelectionMasks::Instance()
{
    static cControlSelectionMasks instance;
    return instance;
}

uControlSelection cControlSelectionMasks::SelectionForType(
    unsigned type, bool preamp, bool name, bool colour, bool withHpf) const
{
    uControlSelection s = mBase;
    switch (type) {
    case CS_TYPE_PREAMP: s.Set(CS_PREAMP); break;
    case CS_TYPE_CHANNEL:
        s = mChannel;
        // The channel mask holds none of bits 0 to 2, so a false argument leaves preamp, name or
        // colour out.
        s.Set(CS_PREAMP, preamp);
        s.Set(CS_NAME, name);
        s.Set(CS_COLOUR, colour);
        break;
    case CS_TYPE_PREAMP_MODEL: s.Set(CS_PREAMP_MODEL); break;
    case CS_TYPE_HPF: s.Set(CS_HPF); break;
    case CS_TYPE_GATE: s.Set(CS_GATE); break;
    case CS_TYPE_GATE_SIDECHAIN_FILTER: s.Set(CS_GATE_SIDECHAIN_FILTER); break;
    // For a copy CS_GATE alone would do, as it brings the filter along; a comparison looks at the
    // filter only under its own bit, so both are set.
    case CS_TYPE_GATE_AND_SIDECHAIN: s.bits |= Bits({CS_GATE_SIDECHAIN_FILTER, CS_GATE}); break;
    case CS_TYPE_PEQ:
        s.Set(CS_PEQ);
        s.Set(CS_HPF, withHpf);
        break;
    case CS_TYPE_PEQ_BAND1:
    case CS_TYPE_PEQ_BAND2:
    case CS_TYPE_PEQ_BAND3:
    // Relies on types and bits numbering the bands in the same order: type 11 gives 17 + (11 - 9)
    // = 19, CS_PEQ_BAND3.
    case CS_TYPE_PEQ_BAND4: s.Set(CS_PEQ_BAND1 + (type - CS_TYPE_PEQ_BAND1)); break;
    case CS_TYPE_GEQ: s.Set(CS_GEQ); break;
    case CS_TYPE_COMP: s.Set(CS_COMP); break;
    case CS_TYPE_COMP_SIDECHAIN_FILTER: s.Set(CS_COMP_SIDECHAIN_FILTER); break;
    case CS_TYPE_COMP_AND_SIDECHAIN: s.bits |= Bits({CS_COMP_SIDECHAIN_FILTER, CS_COMP}); break;
    case CS_TYPE_STEREO_PARTNER: s = mStereoPartner; break;
    default: break;
    }
    return s;
}

uControlSelection cControlSelectionMasks::SelectionForChannel(UBYTE channel) const
{
    const eChannelType type = GetChannelType(channel);
    uControlSelection s = uControlSelection::Of(Bits({CS_NAME, CS_COLOUR}));
    for (const sCapability& c : kCapabilities) {
        if (ChannelTypeHasFlag(type, c.flag))
            s.bits |= c.selection;
    }
    return s;
}

void cControlSelectionMasks::CopySelectedChannel(const sNVChannel& from, sNVChannel& to, uControlSelection s)
{
    if (s.Has(CS_NAME)) {
        // Bounded to the record: copies up to the first NUL and zero-fills the rest.
        std::size_t n = 0;
        for (; n < kNVNameLength && from.name[n] != 0; ++n)
            to.name[n] = from.name[n];
        // A name that fills all kNVNameLength bytes is stored without a NUL, and the length here
        // is then 0.
        std::memset(to.name + n, 0, kNVNameLength - n);
    }
    if (s.Has(CS_COLOUR))
        to.colour = from.colour;
    if (s.Has(CS_DCA_ASSIGN))
        to.dcaAssign = from.dcaAssign;
    if (s.Has(CS_MUTEGROUP_ASSIGN))
        to.muteGroupAssign = from.muteGroupAssign;
    if (s.Has(CS_INPUT_SOURCE))
        to.routing[NV_ROUTING_INPUT_SOURCE] = from.routing[NV_ROUTING_INPUT_SOURCE];
    if (s.Has(CS_INSERT_RETURN))
        to.routing[NV_ROUTING_INSERT_RETURN] = from.routing[NV_ROUTING_INSERT_RETURN];
    if (s.Has(CS_GATE_SIDECHAIN_SOURCE))
        to.routing[NV_ROUTING_GATE_SIDECHAIN] = from.routing[NV_ROUTING_GATE_SIDECHAIN];
    if (s.Has(CS_COMP_SIDECHAIN_SOURCE))
        to.routing[NV_ROUTING_COMP_SIDECHAIN] = from.routing[NV_ROUTING_COMP_SIDECHAIN];
    if (s.Has(CS_STEREO_WIDTH)) {
        to.stereoWidth = from.stereoWidth;
        to.stereoMode = from.stereoMode;
    }
    if (s.Has(CS_PREAMP_MODEL))
        to.preampModel = from.preampModel;
    if (s.Has(CS_HPF))
        to.hpf = from.hpf;
    if (s.Has(CS_LPF))
        to.lpf = from.lpf;
    // Assigning the gate overwrites its side-chain filter too, so the filter bit matters only
    // while CS_GATE is clear. The compressor below follows the same rule.
    if (s.Has(CS_GATE))
        to.gate = from.gate;
    else if (s.Has(CS_GATE_SIDECHAIN_FILTER))
        to.gate.sideChain = from.gate.sideChain;
    if (s.Has(CS_PEQ)) {
        to.peq = from.peq;
    } else {
        // Bands picked singly leave the target's PEQ in switch and carried48 alone. Band b is bit
        // 17 + b, so four bands end at bit 20; a fifth would read bit 21, which is CS_GEQ.
        for (unsigned b = 0; b < kNVPEQBands; ++b) {
            if (s.Has(CS_PEQ_BAND1 + b))
                to.peq.bands[b] = from.peq.bands[b];
        }
    }
    if (s.Has(CS_GEQ)) {
        std::memcpy(to.geqGains, from.geqGains, sizeof to.geqGains);
        to.geqSpare = from.geqSpare;
        to.geqType = from.geqType;
        to.geqIn = from.geqIn;
    }
    if (s.Has(CS_COMP))
        to.comp = from.comp;
    else if (s.Has(CS_COMP_SIDECHAIN_FILTER))
        to.comp.sideChain = from.comp.sideChain;
    if (s.Has(CS_DELAY)) {
        to.delayTime = from.delayTime;
        to.delayIn = from.delayIn;
    }
    if (s.Has(CS_TRIM))
        to.trim = from.trim;
    if (s.Has(CS_LEVEL))
        to.level = from.level;
    if (s.Has(CS_ROUTING_SETTING))
        to.routingSetting = from.routingSetting;
    if (s.Has(CS_MIX_OPTION))
        to.mixOption = from.mixOption;
    // Polarity, mute and safe share the flags byte, so each goes through its own mask; assigning
    // the byte would carry the others across as well.
    if (s.Has(CS_POLARITY))
        CopyFlag(from.flags, to.flags, kNVChannelPolarity);
    if (s.Has(CS_MUTE))
        CopyFlag(from.flags, to.flags, kNVChannelMute);
    if (s.Has(CS_SEND_SOURCE))
        to.sendSource = from.sendSource;
    if (s.Has(CS_MIX_SETTING))
        to.mixSetting = from.mixSetting;
    if (s.Has(CS_SAFE))
        CopyFlag(from.flags, to.flags, kNVChannelSafe);
}

void cControlSelectionMasks::CopySelectedMixSend(const sNVMixSend& from, sNVMixSend& to, uControlSelection s)
{
    if (s.Has(CS_SEND_LEVEL))
        to.level = from.level;
    if (s.Has(CS_SEND_PAN))
        to.pan = from.pan;
    if (s.Has(CS_SEND_PRE_FADER))
        CopyFlag(from.flags, to.flags, kNVSendPreFader);
    if (s.Has(CS_SEND_ASSIGN))
        CopyFlag(from.flags, to.flags, kNVSendAssigned);
}

void cControlSelectionMasks::CopySelectedPreamp(const sNVPreamp& from, sNVPreamp& to, uControlSelection s)
{
    if (s.Has(CS_PREAMP))
        to = from;
}
