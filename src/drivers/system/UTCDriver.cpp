/*
 * Answers a time request by reading the clock once and sending its seconds and zone offset back in
 * one eight-byte message.
 */
#include "drivers/system/UTCDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/RegistryRecipient.h"
#include "core/threads/SystemClock.h"

cQtUTCDriver::cQtUTCDriver(const iClock* clock)
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
    , mClock(clock ? clock : &cSystemClock::Instance())
{
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_TIME_REQUEST, 0);
}

const char* cQtUTCDriver::GetName() const
{
    return "cQtUTCDriver";
}

cBrioMessage cQtUTCDriver::BuildTimeReply(qint64 secondsSinceEpoch, qint32 offsetFromUtc)
{
    cBrioMessage reply(8, Ov_MT_TIME_REPLY);
    reply.mLongForm = 1;
    reply.WriteULONG(0, ULONG(secondsSinceEpoch));
    // A negative offset wraps to its two's complement: -18000 is written as 0xFFFFB9B0.
    reply.WriteULONG(4, ULONG(offsetFromUtc));
    return reply;
}

void cQtUTCDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_TIME_REQUEST)
        return;
    // One reading serves both fields, so the offset belongs to exactly the second sent.
    const qint64 now = mClock->UtcSeconds();
    cBrioMessage reply = BuildTimeReply(now, mClock->OffsetFromUtc(now));
    ::SendMessageToUnit(reply);
}
