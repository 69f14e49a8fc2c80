/*
 * Stores the settings and status of the analysers in the live state and reads them back.
 * EntrypointMessage leaves the decoding to the base class's ReceiveDirect; SetNVValueForParam and
 * GetNVValueForParam then map parameter numbers to fields of the addressed analyser's record.
 * Three settings share its flags field, so each write must keep the others' bits. The status bytes
 * are read through GetRTAStatus, not GetNVValueForParam, which answers 0 for them.
 */
#include "mirror/meters/RTARecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"

namespace {

constexpr UBYTE kWeightingBit = 0x04;
constexpr UBYTE kBarOrLineBit = 0x10;
constexpr UBYTE kPeakModeShift = 5;
// The mask is 0x60, bits 5 and 6, clear of the weighting bit and the bar-or-line bit.
constexpr UBYTE kPeakModeMask = 0x03 << kPeakModeShift;

} // namespace

cRTARecipient::cRTARecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cRTARecipient::~cRTARecipient() = default;

const char* cRTARecipient::GetName() const
{
    return "cRTARecipient";
}

void cRTARecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

void cRTARecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    // Only a parameter message of full length is sure to hold the bytes read below; anything else
    // takes the base class's way.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength) {
        cBrioRecipient::Inform(message, sender);
        return;
    }
    InformList(message[PARAM_BYTE_PARAM], message[PARAM_BYTE_CHANNEL], message, sender);
}

bool cRTARecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    sNVData* state = State();
    if (!state)
        return false;
    if (channel >= kNVAnalysers) {
        BRIO_LOG_ERROR("cRTARecipient::%s() - Out of range: RTAIndex:%d ", "SetNVValueForParam", int(channel));
        return false;
    }
    sNVRta& rta = state->analysers[channel];
    switch (param) {
    // These two parameters set both status bytes, the first from the value and the second from
    // mix; PARAM_RTA_STATUS_MIX replaces the second alone.
    case PARAM_RTA_STATUS:
    case PARAM_RTA_STATUS_18:
        rta.extra[0] = UBYTE(value);
        rta.extra[1] = mix;
        break;
    case PARAM_RTA_STATUS_MIX: rta.extra[1] = mix; break;
    case PARAM_RTA_STEREO_MODE: rta.param13 = UBYTE(value); break;
    case PARAM_RTA_AVERAGE: rta.param19 = UWORD(value); break;
    case PARAM_RTA_MAX: rta.param20 = UWORD(value); break;
    case PARAM_RTA_BIAS: rta.param22 = UWORD(value); break;
    case PARAM_RTA_OPACITY: rta.param21 = UBYTE(value); break;
    case PARAM_RTA_WEIGHTING:
        rta.flags = (value & 1) ? (rta.flags | kWeightingBit) : (rta.flags & ~kWeightingBit);
        break;
    case PARAM_RTA_BAR_OR_LINE:
        rta.flags = (value & 1) ? (rta.flags | kBarOrLineBit) : (rta.flags & ~kBarOrLineBit);
        break;
    // Only the low two bits of value count. With flags 0x14, value 2 gives 0x14 | 0x40 = 0x54, and
    // reading back gives (0x54 & 0x60) >> 5 = 2.
    case PARAM_RTA_PEAK_MODE: rta.flags = UBYTE((rta.flags & ~kPeakModeMask) | ((value & 3u) << kPeakModeShift)); break;
    // An unknown parameter changes nothing yet still answers true; false is kept for a missing
    // state or a bad analyser index.
    default: break;
    }
    return true;
}

ULONG cRTARecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVData* state = State();
    if (!state || channel >= kNVAnalysers)
        return 0;
    const sNVRta& rta = state->analysers[channel];
    switch (param) {
    case PARAM_RTA_STEREO_MODE: return rta.param13;
    case PARAM_RTA_AVERAGE: return rta.param19;
    case PARAM_RTA_MAX: return rta.param20;
    case PARAM_RTA_OPACITY: return rta.param21;
    case PARAM_RTA_BIAS: return rta.param22;
    case PARAM_RTA_WEIGHTING: return (rta.flags & kWeightingBit) ? 1 : 0;
    case PARAM_RTA_BAR_OR_LINE: return (rta.flags & kBarOrLineBit) ? 1 : 0;
    case PARAM_RTA_PEAK_MODE: return (rta.flags & kPeakModeMask) >> kPeakModeShift;
    default: return 0;
    }
}

bool cRTARecipient::GetRTAStatus(UBYTE index, UBYTE& first, UBYTE& second) const
{
    // A missing state ends here too, under the same log line, so the reads below need no test;
    // first and second are then left unchanged.
    if (index >= kNVAnalysers || !State()) {
        BRIO_LOG_ERROR("cRTARecipient::%s() - Out of range: RTAIndex:%d ", "GetRTAStatus", int(index));
        return false;
    }
    first = State()->analysers[index].extra[0];
    second = State()->analysers[index].extra[1];
    return true;
}
