/*
 * Spreads one mix-wide switch over the channels it applies to. EntrypointMessage checks the
 * parameter and the mix, looks up the mix's channel type and hands over to AssignAll or
 * PreFaderAll. Each of these walks the channels, changes one flag bit in the live state and sends
 * a matching local message. Both reuse mMessage, whose destination is set in the constructor, so
 * each must fill in the parameter, mix, channel and value before sending.
 */
#include "mirror/responders/MixerResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "mirror/mixing/MixerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/NVData.h"

namespace {

// Mix m has its channel type at channel 72 + m, so mix 3 is looked up as channel 75.
constexpr unsigned kFirstMixChannel = 72;
// The FX return of FX send mix m is channel m + 29.
constexpr unsigned kFxReturnOfSendMix = 29;

} // namespace

cMixerResponder::cMixerResponder()
    : cDestinationResponder(DEST_MIXER)
{
    PrepareParamMessage(mMessage, {DEST_MIXER, DEST_MIXER, 0, 0, 0, 0, 0});
}

void cMixerResponder::EntrypointMessage(cBrioMessage& message)
{
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param != PARAM_MIXER_ASSIGN_ALL && param != PARAM_MIXER_PRE_ALL)
        return;
    const UBYTE mix = message[PARAM_BYTE_MIX];
    // The mix later indexes sends[channel][mix], so a larger number must stop here.
    if (mix >= kNVMixCount) {
        BRIO_LOG_ERROR("cMixerResponder::%s - mix %d out of range", "EntrypointMessage", int(mix));
        return;
    }
    const ULONG mixType = GetChannelType(kFirstMixChannel + mix);
    const UWORD value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    if (param == PARAM_MIXER_ASSIGN_ALL)
        AssignAll(mix, mixType, value);
    else
        PreFaderAll(mix, mixType, value);
}

void cMixerResponder::AssignAll(UBYTE mix, ULONG mixType, UWORD value)
{
    sNVData* state = LiveState();
    if (!state || !ChannelTypeHasFlag(mixType, CH_FLAG_MIX_ASSIGN_ALL))
        return;
    mMessage[PARAM_BYTE_PARAM] = PARAM_MIXER_SEND_ASSIGN;
    mMessage[PARAM_BYTE_MIX] = mix;
    for (unsigned channel = 0; channel < kNVChannelCount; ++channel) {
        if (!(ChannelSendFlags(GetChannelType(channel), mixType) & CH_SEND_ASSIGN))
            continue;
        // An FX send never feeds the return of its own FX.
        const bool ownReturn = mixType == CH_TYPE_FX_SEND && channel == mix + kFxReturnOfSendMix;
        // Value 0 assigns and any other value unassigns. With FX send mix 2 and value 0, channel
        // 31 (2 + 29) still gets 0.
        const UBYTE assigned = (value == 0 && !ownReturn) ? 1 : 0;
        UBYTE& flags = state->sends[channel][mix].flags;
        // Only this bit changes, because the pre-fader flag shares the byte.
        flags = UBYTE(assigned ? (flags | kNVSendAssigned) : (flags & ~kNVSendAssigned));
        mMessage[PARAM_BYTE_CHANNEL] = UBYTE(channel);
        mMessage[PARAM_BYTE_VALUE_LO] = assigned;
        mMessage[PARAM_BYTE_VALUE_HI] = 0;
        SendLocalMessage(mMessage, nullptr);
    }
}

void cMixerResponder::PreFaderAll(UBYTE mix, ULONG mixType, UWORD value)
{
    sNVData* state = LiveState();
    if (!state || !ChannelTypeHasFlag(mixType, CH_FLAG_MIX_PRE_FADER_ALL))
        return;
    // Here 1 switches on and any other value switches off, unlike the assign switch, where 0 means
    // on.
    const UBYTE preFader = value == 1 ? 1 : 0;
    mMessage[PARAM_BYTE_PARAM] = PARAM_MIXER_SEND_PRE;
    mMessage[PARAM_BYTE_MIX] = mix;
    mMessage[PARAM_BYTE_VALUE_LO] = preFader;
    mMessage[PARAM_BYTE_VALUE_HI] = 0;
    for (unsigned channel = 0; channel < kNVChannelCount; ++channel) {
        if (!(ChannelSendFlags(GetChannelType(channel), mixType) & CH_SEND_PRE_FADER))
            continue;
        UBYTE& flags = state->sends[channel][mix].flags;
        flags = UBYTE(preFader ? (flags | kNVSendPreFader) : (flags & ~kNVSendPreFader));
        mMessage[PARAM_BYTE_CHANNEL] = UBYTE(channel);
        SendLocalMessage(mMessage, nullptr);
    }
}
