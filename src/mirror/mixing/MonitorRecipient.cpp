/*
 * Maps monitor parameters to the live state, mostly to its global settings. Seven on/off
 * parameters share one byte, and SwitchBit gives their bit to the setter, the getter and the range
 * query alike; the other parameters have a case of their own in each switch. A new parameter
 * therefore has to be added to setter and getter together. Channel and mix are ignored throughout,
 * because each setting exists once.
 */
#include "mirror/mixing/MonitorRecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"
#include "mirror/ParamRange.h"

namespace {

// Byte 0x05 with bit 1 on becomes 0x07. The cast brings the widened result back to eight bits.
UBYTE WithBit(UBYTE byte, int bit, bool on)
{
    return on ? UBYTE(byte | (1u << bit)) : UBYTE(byte & ~(1u << bit));
}

} // namespace

cMonitorRecipient::cMonitorRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cMonitorRecipient::~cMonitorRecipient() = default;

const char* cMonitorRecipient::GetName() const
{
    return "cMonitorRecipient";
}

void cMonitorRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDecoded(message, sender);
}

// Leaves the live state as it is.
void cMonitorRecipient::InitDefaults() {}

// The range test relies on the signal generator parameters being numbered in one run from type to
// mute.
bool cMonitorRecipient::IsLowDataParam(UBYTE param) const
{
    return param != PARAM_MONITOR_PAFL_CHANNEL && param != PARAM_MONITOR_PAFL_DCA
        && !(param >= PARAM_MONITOR_SIGGEN_TYPE && param <= PARAM_MONITOR_SIGGEN_MUTE);
}

// Gives bits 1 to 7 and never bit 0. The -1 means that the parameter is no switch of this byte, so
// callers must test the sign before they shift.
int cMonitorRecipient::SwitchBit(UBYTE param)
{
    switch (param) {
    case PARAM_MONITOR_PAFL_ADDITIVE: return 1;
    case PARAM_MONITOR_SELECT_FOLLOWS_PAFL: return 2;
    case PARAM_MONITOR_MAIN_TO_PAFL: return 3;
    case PARAM_MONITOR_INPUT_AFL: return 4;
    case PARAM_MONITOR_OUTPUT_AFL: return 5;
    case PARAM_MONITOR_PAFL_FOLLOWS_MIX: return 6;
    case PARAM_MONITOR_INPUT_OVERRIDES_MIX: return 7;
    default: return -1;
    }
}

bool cMonitorRecipient::SetNVValueForParam(ULONG value, UWORD, UBYTE, UBYTE param, const void*)
{
    sNVData* state = State();
    if (!state)
        return false;
    sNVGlobalSettings& settings = state->globalSettings;
    const int bit = SwitchBit(param);
    if (bit >= 0) {
        // Only the lowest bit of the value counts: 1 and 3 turn the switch on, 0 and 2 turn it
        // off.
        settings.monitorSwitches = WithBit(settings.monitorSwitches, bit, value & 1);
        return true;
    }
    switch (param) {
    // Accepted but not stored, which is why the getter has no real value for them.
    case PARAM_MONITOR_PAFL_CHANNEL:
    case PARAM_MONITOR_PAFL_DCA: return true;
    case PARAM_MONITOR_EXT_IN_TRIM: settings.monitorParam22 = UWORD(value); return true;
    case PARAM_MONITOR_EXT_IN_MUTE:
        // This mute is bit 0 of a second switch byte, so SwitchBit does not know it.
        settings.monitorSwitches2 = WithBit(settings.monitorSwitches2, 0, value & 1);
        return true;
    case PARAM_MONITOR_PAFL_OUTPUT_TRIM: settings.monitorParam24 = UWORD(value); return true;
    case PARAM_MONITOR_PAFL_TRIM: settings.monitorParam25 = UWORD(value); return true;
    case PARAM_MONITOR_SIGGEN_TYPE: settings.monitorParam27 = UBYTE(value); return true;
    case PARAM_MONITOR_SIGGEN_FREQUENCY: settings.monitorParam28 = UWORD(value); return true;
    case PARAM_MONITOR_SIGGEN_LEVEL: settings.monitorParam29 = UWORD(value); return true;
    case PARAM_MONITOR_SIGGEN_MUTE: settings.monitorParam30 = UBYTE(value); return true;
    // Kept in the state itself, not in the global settings.
    case PARAM_MONITOR_TAP_TEMPO: state->monitorSetting = UWORD(value); return true;
    default: BRIO_LOG_ERROR("%s Unhandled Param:%d", "SetNVValueForParam", int(param)); return false;
    }
}

// Switches come back as 0 or 1, whatever their bit position.
ULONG cMonitorRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    const sNVData* state = State();
    if (!state)
        return 0;
    const sNVGlobalSettings& settings = state->globalSettings;
    const int bit = SwitchBit(param);
    if (bit >= 0)
        return (settings.monitorSwitches >> bit) & 1u;
    switch (param) {
    // With nothing stored, all bits set is the fixed answer for both.
    case PARAM_MONITOR_PAFL_CHANNEL:
    case PARAM_MONITOR_PAFL_DCA: return 0xFFFFFFFF;
    case PARAM_MONITOR_EXT_IN_TRIM: return settings.monitorParam22;
    case PARAM_MONITOR_EXT_IN_MUTE: return settings.monitorSwitches2 & 1u;
    case PARAM_MONITOR_PAFL_OUTPUT_TRIM: return settings.monitorParam24;
    case PARAM_MONITOR_PAFL_TRIM: return settings.monitorParam25;
    case PARAM_MONITOR_SIGGEN_TYPE: return settings.monitorParam27;
    case PARAM_MONITOR_SIGGEN_FREQUENCY: return settings.monitorParam28;
    case PARAM_MONITOR_SIGGEN_LEVEL: return settings.monitorParam29;
    case PARAM_MONITOR_SIGGEN_MUTE: return settings.monitorParam30;
    case PARAM_MONITOR_TAP_TEMPO: return state->monitorSetting;
    default: BRIO_LOG_ERROR("%s Unhandled Param:%d", "GetNVValueForParam", int(param)); return 0;
    }
}

// Switches run from 0 to 1 and three trims have limits of their own. The external input trim
// reaches 0x1800 steps to either side of 0x8000, whereas the PAFL trim stops at 0x8000. Every
// other parameter gives 0, without asking the base class.
std::uint64_t cMonitorRecipient::GetParamRange(UBYTE param, UWORD, UWORD)
{
    if (SwitchBit(param) >= 0)
        return PackRange(0, 1);
    switch (param) {
    case PARAM_MONITOR_EXT_IN_TRIM: return PackRange(0x6800, 0x9800);
    case PARAM_MONITOR_PAFL_OUTPUT_TRIM: return PackRange(0, 0x8A00);
    case PARAM_MONITOR_PAFL_TRIM: return PackRange(0x6800, 0x8000);
    default: return 0;
    }
}
