/*
 * Keeps the two delay times of tap-delay units equal to the global tempo while offline. There are
 * two triggers: a unit being locked, which takes the tempo from the live state, and a new tempo,
 * which takes it from the message and visits each FX unit. Both check the unit through the shared
 * base and send through its single reusable message.
 */
#include "mirror/responders/TapDelayResponders.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "mirror/processing/FXRecipient.h"
#include "mirror/mixing/MonitorRecipient.h"
#include "state/library/FXParamTable.h"
#include "state/records/NVData.h"

namespace {

constexpr UBYTE kFxParameter = 12;
constexpr UBYTE kFirstDelayTimeSlot = 0;
constexpr UBYTE kSecondDelayTimeSlot = 1;

} // namespace

cTapDelayResponder::cTapDelayResponder(int destination)
    : cDestinationResponder(destination)
{
    PrepareParamMessage(mDelayMessage, {DEST_FX, DEST_FX, kFxParameter, 0, 0, 0, 0});
}

bool cTapDelayResponder::RunsTapDelay(const sNVData& state, UBYTE unit, UBYTE& lockSlot)
{
    // The bounds test comes first because the unit number indexes the FX records.
    if (unit >= kNVFxRecords || state.fxUnits[unit].fxType != FX_PROG_DELAY)
        return false;
    lockSlot = cFXRecipient::GetParameterIndexFromProgType(FX_PROG_DELAY, FX_PARAM_LOCK_GLOBAL);
    // The delay times themselves are never the lock: their echo must not lock again.
    return lockSlot != kFirstDelayTimeSlot && lockSlot != kSecondDelayTimeSlot;
}

UWORD cTapDelayResponder::LockedValue()
{
    // The lock slot counts as locked only at its descriptor's maximum; another value leaves the
    // unit alone.
    return cFXParamTable::GetDescriptor(FX_PARAM_LOCK_GLOBAL).max;
}

void cTapDelayResponder::SendDelayTimes(UBYTE unit, UWORD tempo)
{
    // One message per slot: unit 2 with tempo 500 sends slot 0 = 500, then slot 1 = 500. The bytes
    // that vary are all rewritten each time, so nothing remains from an earlier unit.
    for (UBYTE slot : {kFirstDelayTimeSlot, kSecondDelayTimeSlot}) {
        mDelayMessage[PARAM_BYTE_CHANNEL] = unit;
        mDelayMessage[PARAM_BYTE_MIX] = slot;
        mDelayMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, tempo);
        SendLocalMessage(mDelayMessage, this);
    }
}

cFXResponder::cFXResponder()
    : cTapDelayResponder(DEST_FX)
{}

void cFXResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message[PARAM_BYTE_PARAM] != kFxParameter)
        return;
    const UBYTE unit = message[PARAM_BYTE_CHANNEL];
    // RunsTapDelay would refuse this unit as well; testing here gets the bad index logged.
    if (unit >= kNVFxRecords) {
        BRIO_LOG_ERROR("cFXResponder::%s - FX Index(Channel:%d)  out of bounds", "EntrypointMessage", int(unit));
        return;
    }
    const sNVData* state = LiveState();
    UBYTE lockSlot = 0;
    if (!state || !RunsTapDelay(*state, unit, lockSlot))
        return;
    if (message[PARAM_BYTE_MIX] == lockSlot && message.ReadUWORD(PARAM_BYTE_VALUE_LO) == LockedValue())
        SendDelayTimes(unit, state->monitorSetting);
}

cMonitorResponder::cMonitorResponder()
    : cTapDelayResponder(DEST_MONITOR)
{}

void cMonitorResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message[PARAM_BYTE_PARAM] != cMonitorRecipient::PARAM_MONITOR_TAP_TEMPO)
        return;
    const sNVData* state = LiveState();
    if (!state)
        return;
    // The tempo is the low half of the low-data value.
    const UWORD tempo = message.ReadUWORD(PARAM_BYTE_CHANNEL);
    for (UBYTE unit = 0; unit < kNVFxRecords; ++unit) {
        UBYTE lockSlot = 0;
        // The lock is read from the stored parameters, since a tempo message says nothing about
        // individual units.
        if (RunsTapDelay(*state, unit, lockSlot) && state->fxUnits[unit].params[lockSlot] == LockedValue())
            SendDelayTimes(unit, tempo);
    }
}
