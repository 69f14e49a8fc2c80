/*
 * Copies the channel part of a scene into the live state field by field, keeping the live value
 * wherever the recall filter has a bit set. RecallChannels visits the channels and hands each to
 * the processing, mixing and send helpers, which read the scene and write only to the live side.
 * It also empties the insert-send routings, so the step that rebuilds them from the sinks has to
 * run afterwards.
 */
#include "state/scenes/SceneRecallSteps.h"

#include <cstring>

namespace SceneRecall {

namespace {

constexpr unsigned kPaflChannel = 106; // never recalled but for its routings
// Indices among the mixes, not channel numbers; the mix's channel is kNVFirstMixChannel plus the
// index.
constexpr unsigned kMainMixes[] = {32, 33};

// Takes the masked bits from the scene and the others from the live value: live 0xF0, scene 0x0F
// and mask 0x3C give 0xC0 | 0x0C = 0xCC.
UBYTE Merged(UBYTE live, UBYTE scene, UBYTE mask)
{
    return UBYTE((live & ~mask) | (scene & mask));
}

ULONG Merged(ULONG live, ULONG scene, ULONG mask)
{
    return (live & ~mask) | (scene & mask);
}

// "The rest of" a record: everything but the parts the caller puts back afterwards.
template <typename T, typename Keep> void CopyRest(T& to, const T& from, Keep keep)
{
    // Has to be a copy, since the next line overwrites `to`. A field added to such a record is
    // recalled with the rest unless `keep` puts it back.
    const T before = to;
    to = from;
    keep(to, before);
}

void RecallProcessing(sNVChannel& to, const sNVChannel& from, const sRecallFilter& f, unsigned c)
{
    // Turns the filter's sense round: a set bit means keep, so a field is copied when its bit is
    // clear.
    auto recalled = [&](unsigned bit) { return !f.Channel(c, bit); };
    if (recalled(SF_INSERT))
        to.insert = from.insert;
    if (recalled(SF_STEREO_WIDTH)) {
        to.stereoWidth = from.stereoWidth;
        to.stereoMode = from.stereoMode;
    }
    if (recalled(SF_PREAMP_MODEL_PARAM12))
        to.preampModel.param12 = from.preampModel.param12;
    // If param12 was recalled just above, CopyRest saves and puts back the scene's value; if it
    // was guarded, the live one. The two bits thus stay independent.
    if (recalled(SF_PREAMP_MODEL))
        CopyRest(to.preampModel, from.preampModel, [](auto& t, const auto& b) { t.param12 = b.param12; });
    if (recalled(SF_HPF_IN))
        to.hpf.in = from.hpf.in;
    if (recalled(SF_HPF)) {
        to.hpf.frequency = from.hpf.frequency;
        to.hpf.type = from.hpf.type;
    }
    if (recalled(SF_LPF)) {
        to.lpf.frequency = from.lpf.frequency;
        to.lpf.type = from.lpf.type;
    }
    if (recalled(SF_LPF_IN))
        to.lpf.in = from.lpf.in;
    if (recalled(SF_GATE_SIDECHAIN_FILTER))
        to.gate.sideChain = from.gate.sideChain;
    if (recalled(SF_GATE_IN))
        to.gate.in = from.gate.in;
    // With SF_GATE clear and SF_GATE_IN set, the rest of the gate follows the scene while the live
    // gate-in state survives the whole-record copy.
    if (recalled(SF_GATE)) {
        CopyRest(to.gate, from.gate, [](auto& t, const auto& b) {
            t.sideChain = b.sideChain;
            t.in = b.in;
        });
    }
    if (recalled(SF_PEQ_IN))
        to.peq.in = from.peq.in;
    if (recalled(SF_PEQ))
        CopyRest(to.peq, from.peq, [](auto& t, const auto& b) { t.in = b.in; });
    if (recalled(SF_GEQ_IN))
        to.geqIn = from.geqIn;
    // The equaliser's fields lie directly in the channel, with no record of their own, so they are
    // named one by one and geqIn stays under its own bit.
    if (recalled(SF_GEQ)) {
        std::memcpy(to.geqGains, from.geqGains, sizeof to.geqGains);
        to.geqSpare = from.geqSpare;
        to.geqType = from.geqType;
    }
    if (recalled(SF_COMP_SIDECHAIN_FILTER))
        to.comp.sideChain = from.comp.sideChain;
    if (recalled(SF_COMP_IN))
        to.comp.carried58 = from.comp.carried58; // compressor in
    if (recalled(SF_COMP)) {
        CopyRest(to.comp, from.comp, [](auto& t, const auto& b) {
            t.sideChain = b.sideChain;
            t.carried58 = b.carried58;
        });
    }
    if (recalled(SF_DELAY_IN))
        to.delayIn = from.delayIn;
    if (recalled(SF_DELAY_TIME))
        to.delayTime = from.delayTime;
}

void RecallMixing(sNVChannel& to, const sNVChannel& from, const sRecallFilter& f, unsigned c)
{
    auto recalled = [&](unsigned bit) { return !f.Channel(c, bit); };
    // Two guards apply: the channel's bit stops the whole word, and dcaMask then limits the change
    // to the groups whose bits are set in it. Mute groups below work the same way.
    if (recalled(SF_DCA_ASSIGN))
        to.dcaAssign = Merged(to.dcaAssign, from.dcaAssign, f.dcaMask);
    if (recalled(SF_MUTEGROUP_ASSIGN))
        to.muteGroupAssign = Merged(to.muteGroupAssign, from.muteGroupAssign, f.muteGroupMask);
    if (recalled(SF_TRIM))
        to.trim = from.trim;
    if (recalled(SF_LEVEL))
        to.level = from.level;
    if (recalled(SF_SEND_SOURCE))
        to.sendSource = from.sendSource;
    if (recalled(SF_MIX_SETTING))
        to.mixSetting = from.mixSetting;
    // Polarity and mute share one flags word, so each is merged through its own mask; a plain
    // assignment would carry the other across its guard.
    if (recalled(SF_POLARITY))
        to.flags = Merged(to.flags, from.flags, kNVChannelPolarity);
    if (recalled(SF_MUTE))
        to.flags = Merged(to.flags, from.flags, kNVChannelMute);
}

bool IsMainMix(unsigned m)
{
    return m == kMainMixes[0] || m == kMainMixes[1];
}

// A send is guarded by the sending channel's bits and, except for the main mixes, by
// the bits of the mix channel it arrives at.
void RecallSends(sNVData& live, const sNVData& scene, const sRecallFilter& f, unsigned c)
{
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        sNVMixSend& to = live.sends[c][m];
        const sNVMixSend& from = scene.sends[c][m];
        // The filter knows a mix by its channel number, while the send table is indexed by m.
        const unsigned mix = kNVFirstMixChannel + m;
        bool keepLevel, keepPan, keepAssign, keepPreFader;
        if (IsMainMix(m)) {
            keepLevel = f.Channel(c, SF_MAIN_SEND_LEVEL);
            keepPan = f.Channel(c, SF_MAIN_SEND_PAN);
            keepAssign = f.Channel(c, SF_MAIN_SEND_ASSIGN);
            // No filter bit covers the pre-fader flag of a main send, so the live flag stays.
            keepPreFader = true;
        } else {
            // Either end can hold the level: with SF_MIX_SEND_LEVEL set on one mix channel, every
            // send into that mix keeps its level, even from channels whose own bit is clear.
            keepLevel = f.Channel(c, SF_SEND_LEVEL) || f.Channel(mix, SF_MIX_SEND_LEVEL);
            keepPan = f.Channel(c, SF_SEND_PAN) || f.Channel(mix, SF_MIX_SEND_PAN);
            keepAssign = f.Channel(c, SF_SEND_ASSIGN) || f.Channel(mix, SF_MIX_SEND_ASSIGN);
            keepPreFader = f.Channel(c, SF_SEND_PRE_FADER) || f.Channel(mix, SF_MIX_SEND_PRE_FADER);
        }
        if (!keepLevel)
            to.level = from.level;
        if (!keepPan)
            to.pan = from.pan;
        if (!keepAssign)
            to.flags = Merged(to.flags, from.flags, kNVSendAssigned);
        if (!keepPreFader)
            to.flags = Merged(to.flags, from.flags, kNVSendPreFader);
    }
}

} // namespace

// `to` and `from` must not overlap, because the target is cleared before the source is read.
// Copying ends at the first zero or at kNVShortNameLength, so the source needs no terminator and
// bytes behind one are dropped.
void CopyShortName(UBYTE* to, const UBYTE* from)
{
    std::memset(to, 0, kNVNameLength);
    for (std::size_t i = 0; i < kNVShortNameLength && from[i] != 0; ++i)
        to[i] = from[i];
}

// The insert-send routings are cleared whatever the filter says, so a guard on them has to be
// honoured where the sinks are recalled.
void RecallChannels(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        // The skip also leaves this channel's outgoing sends and its insert-send routings as they
        // are.
        if (c == kPaflChannel)
            continue;
        sNVChannel& to = live.channels[c];
        const sNVChannel& from = scene.channels[c];
        if (!f.Channel(c, SF_NAME))
            CopyShortName(to.name, from.name);
        if (!f.Channel(c, SF_COLOUR))
            to.colour = from.colour;
        RecallProcessing(to, from, f, c);
        RecallMixing(to, from, f, c);
        // Rebuilt from the sinks that name them once the routings are recalled.
        to.routing[NV_ROUTING_INSERT_SEND_L].Clear();
        to.routing[NV_ROUTING_INSERT_SEND_R].Clear();
        RecallSends(live, scene, f, c);
        if (!f.Channel(c, SF_GANG))
            to.gangIndex = from.gangIndex;
    }
}

} // namespace SceneRecall
