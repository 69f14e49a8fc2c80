/*
 * Stores and returns the switch, frequency and slope or type of each channel's high-pass and
 * low-pass filter. Both filters share one record layout, so the setter and getter first pick the
 * filter from the parameter number and then the field. Values are stored as they come, narrowed to
 * the field; NVUpdate later looks for slopes and types outside the valid set and replaces those
 * filters.
 */
#include "mirror/processing/FilterRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"

namespace {

constexpr UBYTE kHpfLastSlope = 3;
constexpr UBYTE kLpfType = 1;

} // namespace

cHighLowPassFilterRecipient::cHighLowPassFilterRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

const char* cHighLowPassFilterRecipient::GetName() const
{
    return "cHighLowPassFilterRecipient";
}

void cHighLowPassFilterRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

bool cHighLowPassFilterRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_HPF_IN || param > PARAM_LPF_TYPE) {
        BRIO_LOG_ERROR("cHighLowPassFilterRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    // A missing state is refused here too, with the same log line as a bad channel.
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVChannel& c = State()->channels[channel];
    // Relies on the numbering of eParam: 12 to 14 are high-pass and 15 to 17 low-pass. Parameter
    // 16 therefore picks lpf, and the switch then picks its frequency. A parameter added between
    // them would break this choice.
    sNVFilter& filter = param <= PARAM_HPF_SLOPE ? c.hpf : c.lpf;
    switch (param) {
    case PARAM_HPF_IN:
    case PARAM_LPF_IN: filter.in = UBYTE(value); break;
    case PARAM_HPF_FREQUENCY:
    case PARAM_LPF_FREQUENCY: filter.frequency = UWORD(value); break;
    // The high-pass slope and the low-pass type share this field. A slope of 5 is accepted here
    // and stays until the check stage of NVUpdate.
    default: filter.type = UBYTE(value); break;
    }
    return true;
}

ULONG cHighLowPassFilterRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param < PARAM_HPF_IN || param > PARAM_LPF_TYPE) {
        BRIO_LOG_ERROR("cHighLowPassFilterRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVChannel& c = State()->channels[channel];
    const sNVFilter& filter = param <= PARAM_HPF_SLOPE ? c.hpf : c.lpf;
    switch (param) {
    case PARAM_HPF_IN:
    case PARAM_LPF_IN: return filter.in;
    case PARAM_HPF_FREQUENCY:
    case PARAM_LPF_FREQUENCY: return filter.frequency;
    default: return filter.type;
    }
}

void cHighLowPassFilterRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    // Other stages, and messages that do not decode, leave the filters untouched.
    if (!DecodeNVUpdate(message, update) || update.stage != NV_UPDATE_STAGE_CHECK || !State())
        return;
    for (sNVChannel& c : State()->channels) {
        // The whole filter is replaced, not just the bad field: a slope of 4 also loses its stored
        // frequency. The two filters are judged separately, so a good low-pass survives a bad
        // high-pass.
        if (c.hpf.type == 0 || c.hpf.type > kHpfLastSlope)
            c.hpf = {ProcessingDefaults::kHpfRepairFrequency, 1, 0};
        if (c.lpf.type != kLpfType)
            c.lpf = {ProcessingDefaults::kLpfRepairFrequency, kLpfType, 0};
    }
}
