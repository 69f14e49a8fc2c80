#pragma once

#include "core/system/VoDriverBase.h"

class iClock;

#include <QtGlobal>

// Answers the console's time request (type 25, informed through destination 0)
// with the computer's clock: a type-26 reply of ULONG seconds since 1970 UTC and
// the local time zone's offset from UTC in seconds, both little-endian. The reply goes
// straight to the connected console; without a connection nothing is sent.
class cQtUTCDriver : public cVoDriverBase
{
public:
    // Without a clock, the computer's (not owned; it outlives the driver).
    explicit cQtUTCDriver(const iClock* clock = nullptr);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;

    static cBrioMessage BuildTimeReply(qint64 secondsSinceEpoch, qint32 offsetFromUtc);

private:
    const iClock* mClock;
};
