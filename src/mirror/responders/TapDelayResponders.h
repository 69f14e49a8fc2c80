#pragma once

#include "mirror/responders/DestinationResponder.h"

struct sNVData;

// Offline, an FX unit running the stereo tap delay that is locked to the global tap
// tempo takes the tempo as its two delay times, as the console would set them. The
// delay times go out with the responder as sender, so they reach the console and the
// chain like a driver's change.
class cTapDelayResponder : public cDestinationResponder
{
protected:
    explicit cTapDelayResponder(int destination);

    // Whether the unit runs the tap delay; lockSlot is its "LockGlobal" slot.
    static bool RunsTapDelay(const sNVData& state, UBYTE unit, UBYTE& lockSlot);
    // The value of the "LockGlobal" slot that locks the unit to the global tempo.
    static UWORD LockedValue();
    // Sends the tempo as delay times 0 and 1 of the unit.
    void SendDelayTimes(UBYTE unit, UWORD tempo);

private:
    cBrioMessage mDelayMessage;
};

// DEST_FX 12: locking a tap delay to the global tempo sets its delay times.
class cFXResponder : public cTapDelayResponder
{
public:
    cFXResponder();
    const char* GetName() const override { return "cFXResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};

// DEST_MONITOR 34: a new global tap tempo sets the delay times of every locked unit.
class cMonitorResponder : public cTapDelayResponder
{
public:
    cMonitorResponder();
    const char* GetName() const override { return "cMonitorResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};
