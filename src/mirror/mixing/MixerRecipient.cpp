/*
 * Maps mixer parameters to fields of the live state, for writing and for reading, with bounds
 * checks on channel, mix, mute group and DCA numbers. Global parameters are the exception in how
 * they arrive: their value comes in the channel argument. NV updates drive a second path, in which
 * the check stage compares the input link words with a private copy, repairs the sends of each
 * pair that changed and adjusts mix send sources. The refresh stages then renew that copy, so a
 * link change is visible only between one refresh and the next.
 */
#include "mirror/mixing/MixerRecipient.h"

#include "core/Logger.h"
#include "mirror/RecipientTable.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/ControlSelection.h"
#include "state/live/LiveState.h"

namespace {

// Half of kPanMax, since 0x4A is 74.
constexpr UWORD kPanCentre = 37;
// The two level limits lie 0x6400 = 25600 steps apart for 100 dB, so one dB is 256 steps and 0 dB
// is 0x8000.
constexpr std::uint64_t kLevelMin = 0x2600; // -90 dB
constexpr std::uint64_t kLevelMax = 0x8A00; // +10 dB
constexpr std::uint64_t kPanMax = 0x4A;
constexpr UBYTE kSendSourceCount = 5;
// The number of bits used in an assignment word; a higher mix number would shift past its end.
constexpr UBYTE kMembershipBits = 32;
constexpr ULONG kLastFixedPair = 60; // the right channel of pair 60 is 121
constexpr std::size_t kLinkWords = kNVStereoWords;

// The fallback's 33 parameters reach just up to PARAM_MIXER_PRE_ALL, which is 32. It is static
// because a reference to it is returned.
const sRecipientTableEntry& Dimensions()
{
    static const sRecipientTableEntry fallback {DEST_MIXER, "cMixerRecipient", 33, 256};
    const sRecipientTableEntry* entry = FindRecipientTableEntry(DEST_MIXER);
    return entry ? *entry : fallback;
}

// The minimum sits in the low 32 bits and the maximum in the high 32 bits: the pan range 0 to 0x4A
// becomes 0x0000004A00000000.
std::uint64_t Range(std::uint64_t min, std::uint64_t max)
{
    return min | (max << 32);
}

// This overload takes a ready mask, the ULONG one below takes a bit number. The type of the first
// argument picks between them, so changing a field from UBYTE to ULONG would silently change what
// the second argument means.
void SetBit(UBYTE& byte, UBYTE mask, bool on)
{
    byte = UBYTE(on ? (byte | mask) : (byte & ~mask));
}

// Bit 3 gives mask 8. The caller keeps bit below 32.
void SetBit(ULONG& word, unsigned bit, bool on)
{
    const ULONG mask = ULONG(1) << bit;
    word = on ? (word | mask) : (word & ~mask);
}

// The bit of global settings byte 1 that a switch parameter owns.
UBYTE SwitchMask(UBYTE param)
{
    // The parameters do not follow bit order: 20 owns bit 1 and 21 bit 0, 22 owns bit 3 and 23 bit
    // 2. A mask of 0 for other parameters makes a write change nothing and a read give 0.
    switch (param) {
    case PARAM_MIXER_GLOBAL_SWITCH_1: return 0x02;
    case PARAM_MIXER_GLOBAL_SWITCH_0: return 0x01;
    case PARAM_MIXER_GLOBAL_SWITCH_3: return 0x08;
    case PARAM_MIXER_GLOBAL_SWITCH_2: return 0x04;
    case PARAM_MIXER_GLOBAL_SWITCH_4: return 0x10;
    default: return 0;
    }
}

bool UsesSend(UBYTE param)
{
    // Relies on the four send parameters having consecutive numbers, 13 to 16.
    return param >= PARAM_MIXER_SEND_ASSIGN && param <= PARAM_MIXER_SEND_PAN;
}

} // namespace

cMixerRecipient::cMixerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, Dimensions().params, Dimensions().indices)
{}

cMixerRecipient::~cMixerRecipient() = default;

void cMixerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

// Covers 19 to 24, the parameters for which SetNVValueForParam reads the channel argument instead
// of value.
bool cMixerRecipient::IsLowDataParam(UBYTE param) const
{
    return param >= PARAM_MIXER_GLOBAL_SETTING && param <= PARAM_MIXER_GLOBAL_SWITCH_4;
}

// Levels and pans have limits of their own; the base class answers for the rest.
std::uint64_t cMixerRecipient::GetParamRange(UBYTE param, UWORD mix, UWORD channel)
{
    switch (param) {
    case PARAM_MIXER_SEND_LEVEL:
    case PARAM_MIXER_CHANNEL_LEVEL:
    case PARAM_MIXER_DCA_FADER: return Range(kLevelMin, kLevelMax);
    case PARAM_MIXER_SEND_PAN:
    case PARAM_MIXER_OUTPUT_BALANCE: return Range(0, kPanMax);
    default: return cBrioRecipient::GetParamRange(param, mix, channel);
    }
}

// Tests the state once for its helpers: SetSendSource and SetGlobalSwitch use State() without a
// check, so they must be called from here or after a similar test.
bool cMixerRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    sNVData* state = State();
    if (!state) {
        BRIO_LOG_ERROR("%s %s - no state", GetName(), "SetNVValueForParam");
        return false;
    }
    switch (param) {
    case PARAM_MIXER_MUTE:
    case PARAM_MIXER_SEND_ASSIGN:
    case PARAM_MIXER_SEND_LEVEL:
    case PARAM_MIXER_SEND_PRE:
    case PARAM_MIXER_SEND_PAN:
    case PARAM_MIXER_OUTPUT_BALANCE:
    case PARAM_MIXER_CHANNEL_LEVEL:
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
    case PARAM_MIXER_DCA_ASSIGN: {
        const bool membership = param == PARAM_MIXER_MUTEGROUP_ASSIGN || param == PARAM_MIXER_DCA_ASSIGN;
        // Mix is checked only where it is used, as a column of the send matrix or as a bit number.
        // For a mute or a channel level it may hold any value.
        if (channel >= kNVChannelCount || (UsesSend(param) && mix >= kNVMixCount)
            || (membership && mix >= kMembershipBits)) {
            BRIO_LOG_ERROR("%s %s Param:%d Channel:%d Mix:%d out of range", GetName(), "SetNVValueForParam", int(param),
                int(channel), int(mix));
            return false;
        }
        sNVChannel& ch = state->channels[channel];
        switch (param) {
        case PARAM_MIXER_MUTE: SetBit(ch.flags, kNVChannelMute, value != 0); break;
        // Flags share a byte, so one bit is changed and the others stay; levels and pans replace
        // their whole field.
        case PARAM_MIXER_SEND_ASSIGN: SetBit(state->sends[channel][mix].flags, kNVSendAssigned, value != 0); break;
        case PARAM_MIXER_SEND_LEVEL: state->sends[channel][mix].level = UWORD(value); break;
        case PARAM_MIXER_SEND_PRE: SetBit(state->sends[channel][mix].flags, kNVSendPreFader, value != 0); break;
        case PARAM_MIXER_SEND_PAN: state->sends[channel][mix].pan = UWORD(value); break;
        case PARAM_MIXER_OUTPUT_BALANCE: ch.mixSetting = UBYTE(value); break;
        case PARAM_MIXER_CHANNEL_LEVEL: ch.level = UWORD(value); break;
        // Here mix is the number of the mute group, and in the next case of the DCA: mix 5 sets or
        // clears bit 5 of the channel's word.
        case PARAM_MIXER_MUTEGROUP_ASSIGN: SetBit(ch.muteGroupAssign, mix, value != 0); break;
        case PARAM_MIXER_DCA_ASSIGN: SetBit(ch.dcaAssign, mix, value != 0); break;
        default: break;
        }
        return true;
    }
    case PARAM_MIXER_SEND_SOURCE: return SetSendSource(value, channel);
    case PARAM_MIXER_GLOBAL_SETTING:
        // Low-data on the direct road: the value's lowest byte arrives as the channel.
        state->globalSettings.mixerParam19 = UBYTE(channel);
        return true;
    case PARAM_MIXER_GLOBAL_SWITCH_1:
    case PARAM_MIXER_GLOBAL_SWITCH_0:
    case PARAM_MIXER_GLOBAL_SWITCH_3:
    case PARAM_MIXER_GLOBAL_SWITCH_2:
    case PARAM_MIXER_GLOBAL_SWITCH_4: return SetGlobalSwitch(param, channel);
    case PARAM_MIXER_MUTEGROUP_MUTE:
        // The channel argument is the mute group number, not a mixer channel.
        if (channel >= kNVMuteGroupCount)
            BRIO_LOG_ERROR("PARAM_MIXER_MUTEGROUP_MUTE Channel too big (%d)", int(channel));
        else
            state->muteGroups[channel].mute = UBYTE(value);
        return true;
    case PARAM_MIXER_DCA_MUTE:
    case PARAM_MIXER_DCA_FADER:
        // One check serves both DCA parameters, since either indexes the same table.
        if (channel >= kNVDcaCount) {
            BRIO_LOG_ERROR(
                "%s %s Param:%d DCA:%d out of range", GetName(), "SetNVValueForParam", int(param), int(channel));
            return false;
        }
        if (param == PARAM_MIXER_DCA_MUTE)
            state->dcas[channel].mute = UBYTE(value);
        else
            state->dcas[channel].level = UWORD(value);
        return true;
    // Nothing is stored for these two; the result only tells whether the request is acceptable.
    case PARAM_MIXER_ASSIGN_ALL:
    case PARAM_MIXER_PRE_ALL: return CheckMixWide(value, mix, param);
    default: BRIO_LOG_ERROR("cMixerRecipient %s Unhandled Param:%d", "SetNVValueForParam", int(param)); return false;
    }
}

// Needs a channel whose type allows a send source and a source from 0 to 4. A refusal is only
// logged, and the result is true either way.
bool cMixerRecipient::SetSendSource(ULONG value, UWORD channel)
{
    // Channels past the table read as invalid, which has no send source.
    const UBYTE source = UBYTE(value);
    if (ChannelTypeHasFlag(GetChannelType(channel), CH_FLAG_SEND_SOURCE) && source < kSendSourceCount
        && channel < kNVChannelCount)
        State()->channels[channel].sendSource = source;
    else
        BRIO_LOG_ERROR("Channel:%d cannot set PARAM_MIXER_SEND_SOURCE", int(channel));
    return true;
}

// Any nonzero channel argument turns the switch on. Parameter 22 with channel 1 sets bit 0x08 and
// leaves the other switches alone.
bool cMixerRecipient::SetGlobalSwitch(UBYTE param, UWORD channel)
{
    SetBit(State()->globalSettings.mixerSwitches, SwitchMask(param), channel != 0);
    return true;
}

// The flag to look for depends on the parameter. A mix whose type has that flag accepts just 0 and
// 1; for a mix without it the value is not restricted.
bool cMixerRecipient::CheckMixWide(ULONG value, UBYTE mix, UBYTE param) const
{
    if (mix >= kNVMixCount) {
        BRIO_LOG_ERROR("%s %s Param:%d Mix:%d out of range", GetName(), "SetNVValueForParam", int(param), int(mix));
        return false;
    }
    const eChannelTypeFlag flag = param == PARAM_MIXER_ASSIGN_ALL ? CH_FLAG_MIX_ASSIGN_ALL : CH_FLAG_MIX_PRE_FADER_ALL;
    return !ChannelTypeHasFlag(GetChannelType(kNVFirstMixChannel + mix), flag) || value <= 1;
}

// Reads what SetNVValueForParam stores. The two mix-wide parameters have no stored value, so they
// end in the default case, which logs and gives 0.
ULONG cMixerRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    const sNVData* state = State();
    if (!state) {
        BRIO_LOG_ERROR("%s %s - no state", GetName(), "GetNVValueForParam");
        return 0;
    }
    switch (param) {
    case PARAM_MIXER_MUTE:
    case PARAM_MIXER_SEND_ASSIGN:
    case PARAM_MIXER_SEND_LEVEL:
    case PARAM_MIXER_SEND_PRE:
    case PARAM_MIXER_SEND_PAN:
    case PARAM_MIXER_OUTPUT_BALANCE:
    case PARAM_MIXER_SEND_SOURCE:
    case PARAM_MIXER_CHANNEL_LEVEL:
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
    case PARAM_MIXER_DCA_ASSIGN: {
        // Out-of-range numbers give 0 without a log entry, and data is left unwritten.
        if (channel >= kNVChannelCount || (UsesSend(param) && mix >= kNVMixCount))
            return 0;
        const sNVChannel& ch = state->channels[channel];
        switch (param) {
        case PARAM_MIXER_MUTE: return (ch.flags & kNVChannelMute) ? 1 : 0;
        case PARAM_MIXER_SEND_ASSIGN: return (state->sends[channel][mix].flags & kNVSendAssigned) ? 1 : 0;
        case PARAM_MIXER_SEND_LEVEL: return state->sends[channel][mix].level;
        case PARAM_MIXER_SEND_PRE: return (state->sends[channel][mix].flags & kNVSendPreFader) ? 1 : 0;
        case PARAM_MIXER_SEND_PAN: return state->sends[channel][mix].pan;
        case PARAM_MIXER_OUTPUT_BALANCE: return ch.mixSetting;
        case PARAM_MIXER_SEND_SOURCE: return ch.sendSource;
        case PARAM_MIXER_CHANNEL_LEVEL: return ch.level;
        case PARAM_MIXER_MUTEGROUP_ASSIGN:
        case PARAM_MIXER_DCA_ASSIGN: {
            // A reference, not a copy, because its address goes out through data and has to point
            // into the live state. The address is given even when mix is 32 or more, where the
            // result itself is 0.
            const ULONG& word = param == PARAM_MIXER_DCA_ASSIGN ? ch.dcaAssign : ch.muteGroupAssign;
            if (data)
                *data = &word;
            return mix < kMembershipBits ? (word >> mix) & 1 : 0;
        }
        default: return 0;
        }
    }
    // Comes back as the result, although the setter took it from the channel argument.
    case PARAM_MIXER_GLOBAL_SETTING: return state->globalSettings.mixerParam19;
    case PARAM_MIXER_GLOBAL_SWITCH_1:
    case PARAM_MIXER_GLOBAL_SWITCH_0:
    case PARAM_MIXER_GLOBAL_SWITCH_3:
    case PARAM_MIXER_GLOBAL_SWITCH_2:
    case PARAM_MIXER_GLOBAL_SWITCH_4: return (state->globalSettings.mixerSwitches & SwitchMask(param)) ? 1 : 0;
    case PARAM_MIXER_MUTEGROUP_MUTE: return channel < kNVMuteGroupCount ? state->muteGroups[channel].mute : 0;
    case PARAM_MIXER_DCA_MUTE: return channel < kNVDcaCount ? state->dcas[channel].mute : 0;
    case PARAM_MIXER_DCA_FADER: return channel < kNVDcaCount ? state->dcas[channel].level : 0;
    default: BRIO_LOG_ERROR("cMixerRecipient %s Unhandled Param:%d", "GetNVValueForParam", int(param)); return 0;
    }
}

// The check stage must find the old link words in mLinkCopy, so they are renewed at the refresh
// stages alone. Send sources are adjusted for every kind of update, links only for a configuration
// update.
void cMixerRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update) || !State())
        return;
    switch (update.stage) {
    case NV_UPDATE_STAGE_CHECK:
        if (update.kind == NV_UPDATE_MIXERCONFIG)
            ApplyLinkChanges();
        PromoteSendSources();
        break;
    case NV_UPDATE_STAGE_REFRESH:
    case NV_UPDATE_STAGE_REFRESH_AFTER:
        for (std::size_t w = 0; w < kLinkWords; ++w)
            mLinkCopy[w] = State()->inputStereoLinks[w];
        break;
    default: break;
    }
}

// XOR leaves a 1 for each pair whose link differs from the copy. Bit 3 of word 1 is pair 35, that
// is channels 70 and 71, and the current bit then tells whether it was linked or unlinked.
void cMixerRecipient::ApplyLinkChanges()
{
    const sNVData& state = *State();
    for (std::size_t w = 0; w < kLinkWords; ++w) {
        const ULONG changed = state.inputStereoLinks[w] ^ mLinkCopy[w];
        for (unsigned k = 0; k < 32; ++k) {
            const ULONG pair = ULONG(32 * w + k);
            // Pairs rise steadily across the words, so the first one past the limit ends the whole
            // walk: pair 61 is bit 29 of word 1.
            if (pair > kLastFixedPair)
                return;
            if ((changed >> k) & 1)
                FixInputStereo(pair, (state.inputStereoLinks[w] >> k) & 1);
        }
    }
}

// Turns send source 1 into 2 on every valid mix channel. A 1 stored through SetSendSource
// therefore lasts only until the next check stage.
void cMixerRecipient::PromoteSendSources()
{
    sNVData& state = *State();
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        const unsigned c = kNVFirstMixChannel + m;
        if (GetChannelType(c) != CH_TYPE_INVALID && state.channels[c].sendSource == 1)
            state.channels[c].sendSource = 2;
    }
}

// Callable from outside, so it tests state and pair itself. Linking clears the right channel's
// sends, while unlinking gives the right channel the sends of the left.
void cMixerRecipient::FixInputStereo(ULONG pair, bool linked)
{
    sNVData* state = State();
    if (!state)
        return;
    const ULONG left = 2 * pair;
    const ULONG right = left + 1;
    // Both rows are indexed below, so the right channel, the higher of the two, has to fit as
    // well.
    if (pair > kLastFixedPair || right >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s Channel %d too high!", "FixInputStereo", int(left));
        return;
    }
    sNVMixSend* l = state->sends[left];
    sNVMixSend* r = state->sends[right];
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        // Centred in both cases and before the copy below, so that after unlinking the right
        // channel receives the centred pan too.
        l[m].pan = kPanCentre;
        if (linked) {
            r[m].level = 0;
            r[m].pan = kPanCentre;
            // Removes assignment and pre-fader only; other flag bits of the send survive.
            r[m].flags = UBYTE(r[m].flags & ~(kNVSendPreFader | kNVSendAssigned));
        } else {
            r[m] = l[m];
        }
    }
    // The sends were handled above; this step deals with the channel records, limited to the
    // fields in the stereo partner selection.
    if (!linked) {
        const cControlSelectionMasks& masks = cControlSelectionMasks::Instance();
        const uControlSelection selection = masks.SelectionForType(CS_TYPE_STEREO_PARTNER, false, false, false, false);
        cControlSelectionMasks::CopySelectedChannel(state->channels[left], state->channels[right], selection);
    }
}
