/*
 * Reads and writes preamp settings in the shared NV state and keeps linked input pairs alike. A
 * parameter number decides the record: gain, phantom power and pad belong to a source socket,
 * found by routing type and socket number, while trim, polarity and stereo settings belong to a
 * channel. NVUpdate compares the live input links with the copy this object holds and hands
 * changed pairs to PairPreamps. That copy is renewed only in the refresh stages, so a check has to
 * come before the refresh for a link change to be noticed.
 */
#include "mirror/processing/PreampRecipient.h"

#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/live/ProcessingDefaults.h"
#include "state/sockets/SocketMapper.h"

#include <algorithm>
#include <cstring>

namespace {

// The highest left input whose link is followed on a mixer configuration change.
constexpr unsigned kLastPairedLeftInput = 60;

} // namespace

cPreampRecipient::cPreampRecipient(cNVData* nvData, const cSocketMapperObject* socketMapper)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mSocketMapper(socketMapper)
{
    // A missing mapper is only logged: channel parameters keep working, while socket writes are
    // refused and linking leaves the socket preamps alone.
    if (!mSocketMapper)
        BRIO_LOG_ERROR("%s::%s - no socket mapper", "cPreampRecipient", "cPreampRecipient");
}

const char* cPreampRecipient::GetName() const
{
    return "cPreampRecipient";
}

void cPreampRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

void cPreampRecipient::DefaultNVPreamp(sNVPreamp& preamp)
{
    ProcessingDefaults::DefaultNVPreamp(preamp);
}

void cPreampRecipient::DefaultNVPreampModel(sNVPreampModel& model)
{
    ProcessingDefaults::DefaultNVPreampModel(model);
}

// Takes only the three socket parameters, which its caller has already picked out; that is why the
// default branches below can stand for the pad.
bool cPreampRecipient::SetSocketControl(ULONG value, UWORD socket, UBYTE type, UBYTE param)
{
    if (!mSocketMapper || !State())
        return false;
    const auto routingType = eRoutingType(type);
    if (!mSocketMapper->SourceIsValid(routingType, socket))
        return false;
    bool hasControl = false;
    switch (param) {
    case PARAM_PREAMP_GAIN: hasControl = mSocketMapper->SourceHasGain(routingType, socket); break;
    case PARAM_PREAMP_PP_IN: hasControl = mSocketMapper->SourceHasPhantom(routingType, socket); break;
    default: hasControl = mSocketMapper->SourceHasPad(routingType, socket); break;
    }
    if (!hasControl)
        return false;
    // The map can grant a control for a socket that has no record in the state. That mismatch is
    // logged, whereas an invalid source or an absent control is refused silently.
    sNVPreamp* preamp = State()->Preamp(routingType, socket);
    if (!preamp) {
        switch (param) {
        case PARAM_PREAMP_GAIN:
            BRIO_LOG_ERROR("PARAM_PREAMP_GAIN - No preamp found for Type:%d Channel%d", int(type), int(socket));
            break;
        case PARAM_PREAMP_PP_IN:
            BRIO_LOG_ERROR("PARAM_PREAMP_PP_IN - No preamp found for Type:%d Channel%d", int(type), int(socket));
            break;
        default:
            BRIO_LOG_ERROR("PARAM_PREAMP_PAD - No preamp found for Type:%d Channel%d", int(type), int(socket));
            break;
        }
        return false;
    }
    switch (param) {
    case PARAM_PREAMP_GAIN: preamp->gain = UWORD(value); break;
    case PARAM_PREAMP_PP_IN: preamp->phantom = value != 0 ? 1 : 0; break;
    default: preamp->pad = value != 0 ? 1 : 0; break;
    }
    return true;
}

bool cPreampRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    switch (param) {
    case PARAM_PREAMP_GAIN:
    case PARAM_PREAMP_PP_IN:
    case PARAM_PREAMP_PAD: return SetSocketControl(value, channel, mix, param);
    case PARAM_PREAMP_TRIM:
    case PARAM_PREAMP_POLARITY:
    case PARAM_PREAMP_STEREO_MODE:
    case PARAM_PREAMP_STEREO_WIDTH: break;
    default: BRIO_LOG_ERROR("cPreampRecipient::SetNVValueForParam - Unhandled Param:%d", int(param)); return false;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVChannel& c = State()->channels[channel];
    switch (param) {
    case PARAM_PREAMP_TRIM: c.trim = UWORD(value); break;
    case PARAM_PREAMP_POLARITY:
        // Clears the polarity bit and sets it again only for a non-zero value, leaving the other
        // flag bits of the channel untouched.
        c.flags = UBYTE((c.flags & ~kNVChannelPolarity) | (value != 0 ? kNVChannelPolarity : 0));
        break;
    case PARAM_PREAMP_STEREO_MODE: c.stereoMode = UBYTE(value); break;
    // Capped before the value is narrowed, so 65536 becomes 100 instead of wrapping to 0.
    default: c.stereoWidth = SWORD(std::min<ULONG>(value, ULONG(kMaxStereoWidth))); break;
    }
    return true;
}

ULONG cPreampRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const sNVData* state = State();
    switch (param) {
    case PARAM_PREAMP_GAIN:
    case PARAM_PREAMP_PP_IN:
    case PARAM_PREAMP_PAD: {
        const sNVPreamp* preamp = state ? state->Preamp(eRoutingType(mix), channel) : nullptr;
        // A missing state or record reads as 1 for all three socket controls.
        if (!preamp)
            return 1;
        if (param == PARAM_PREAMP_GAIN)
            return preamp->gain;
        return param == PARAM_PREAMP_PP_IN ? preamp->phantom : preamp->pad;
    }
    case PARAM_PREAMP_TRIM:
    case PARAM_PREAMP_POLARITY:
    case PARAM_PREAMP_STEREO_MODE:
    case PARAM_PREAMP_STEREO_WIDTH: break;
    case PARAM_PREAMP_READ_ONLY: return 0;
    default: BRIO_LOG_ERROR("cPreampRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param)); return 0;
    }
    if (channel >= kNVChannelCount || !state) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVChannel& c = state->channels[channel];
    switch (param) {
    case PARAM_PREAMP_TRIM: return c.trim;
    case PARAM_PREAMP_POLARITY: return c.flags & kNVChannelPolarity;
    case PARAM_PREAMP_STEREO_MODE: return c.stereoMode;
    // Passing through UWORD keeps a negative width within 16 bits: -1 reads as 0xFFFF, not
    // 0xFFFFFFFF.
    default: return UWORD(c.stereoWidth);
    }
}

// Does two independent things: on linking, it aligns the preamps of two neighbouring sockets; on
// linking and unlinking alike, it resets the stereo settings of a left channel whose type has a
// width.
void cPreampRecipient::PairPreamps(sNVData& state, unsigned left, bool linked)
{
    const eChannelType type = GetChannelType(left);
    if (linked && ChannelTypeHasFlag(type, CH_FLAG_PREAMP_SOURCE) && mSocketMapper) {
        const sNVRouting& source = state.channels[left].routing[NV_ROUTING_INPUT_SOURCE];
        const auto routingType = eRoutingType(source.type);
        const UWORD socket = source.index;
        // The left channel's socket must be even, its partner being the next one: socket 4 pairs
        // with 5, but a left input fed from socket 5 changes no preamp.
        if (mSocketMapper->SourceIsValid(routingType, socket) && !mSocketMapper->SourceIsUnpaired(routingType, socket)
            && cSocketMapperObject::HasPreamps(routingType) && socket % 2 == 0) {
            sNVPreamp* first = state.Preamp(routingType, socket);
            sNVPreamp* second = state.Preamp(routingType, UWORD(socket + 1));
            if (first && second) {
                second->gain = first->gain;
                second->pad = first->pad;
                // Phantom power stays on only if both sockets had it: 1 and 0 give 0 for both.
                // Linking thus never switches it on for a socket that was off.
                const UBYTE phantom = first->phantom && second->phantom ? 1 : 0;
                first->phantom = phantom;
                second->phantom = phantom;
            }
        }
    }
    if (ChannelTypeHasFlag(type, CH_FLAG_STEREO_WIDTH)) {
        state.channels[left].stereoWidth = kMaxStereoWidth;
        state.channels[left].stereoMode = 0;
    }
}

void cPreampRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update) || !State())
        return;
    sNVData& state = *State();
    switch (update.stage) {
    case NV_UPDATE_STAGE_CHECK: {
        if (update.kind != NV_UPDATE_MIXERCONFIG)
            return;
        // XOR leaves a bit set for each pair whose link differs from the copy: live 0101 against
        // 0100 gives 0001, so only inputs 0 and 1 are handled, as newly linked.
        const ULONG changed = state.inputStereoLinks[0] ^ mInputStereoLinks[0];
        for (unsigned bit = 0; bit < 32; ++bit) {
            const unsigned left = 2 * bit;
            // Bit 31 would give left input 62, so the loop ends after bit 30, input 60.
            if (left > kLastPairedLeftInput)
                break;
            if (changed & (ULONG(1) << bit))
                PairPreamps(state, left, (state.inputStereoLinks[0] >> bit) & 1);
        }
        break;
    }
    case NV_UPDATE_STAGE_REFRESH:
    case NV_UPDATE_STAGE_REFRESH_AFTER:
        std::memcpy(mInputStereoLinks, state.inputStereoLinks, sizeof mInputStereoLinks);
        std::memcpy(mMixStereo, state.mixStereo, sizeof mMixStereo);
        break;
    default: break;
    }
}
