/*
 * Keeps the delay switch and delay time of each channel, plus one PAFL delay time held in the
 * global settings, and reads them back. Messages go to the base class's ReceiveDecoded; the setter
 * and getter below do the storing and reading. Both check the parameter first, then the state,
 * then the channel, and the PAFL time is served before the channel is looked at.
 */
#include "mirror/processing/DelayRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"

cDelayRecipient::cDelayRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

const char* cDelayRecipient::GetName() const
{
    return "cDelayRecipient";
}

void cDelayRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDecoded(message, sender);
}

bool cDelayRecipient::IsLowDataParam(UBYTE param) const
{
    return param == PARAM_DELAY_PAFL_TIME;
}

void cDelayRecipient::InitDefaults()
{
    if (!State())
        return;
    // Only the per-channel fields are reset; the PAFL time in the global settings keeps its value.
    for (sNVChannel& c : State()->channels) {
        c.delayIn = 0;
        c.delayTime = 0;
    }
}

bool cDelayRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_DELAY_IN || param > PARAM_DELAY_PAFL_TIME) {
        BRIO_LOG_ERROR("cDelayRecipient::EntrypointMessage Unknown Param:%d", int(param));
        return false;
    }
    if (!State())
        return false;
    // Must stay ahead of the channel check, because this value belongs to no channel. The cast
    // keeps the low 16 bits, so 0x12345 is stored as 0x2345.
    if (param == PARAM_DELAY_PAFL_TIME) {
        State()->globalSettings.delayParam14 = UWORD(value);
        return true;
    }
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVChannel& c = State()->channels[channel];
    if (param == PARAM_DELAY_IN)
        c.delayIn = UBYTE(value);
    else
        c.delayTime = UWORD(value);
    return true;
}

ULONG cDelayRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param < PARAM_DELAY_IN || param > PARAM_DELAY_PAFL_TIME) {
        BRIO_LOG_ERROR("cDelayRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        // No stored 16-bit value can equal this, so an unknown parameter stands out, while a bad
        // channel reads as 0 like a real zero.
        return 0xFFFFFFFF;
    }
    if (!State())
        return 0;
    if (param == PARAM_DELAY_PAFL_TIME)
        return State()->globalSettings.delayParam14;
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVChannel& c = State()->channels[channel];
    return param == PARAM_DELAY_IN ? c.delayIn : c.delayTime;
}
