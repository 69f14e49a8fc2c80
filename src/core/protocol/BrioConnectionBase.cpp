#include "core/protocol/BrioConnectionBase.h"

#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr UBYTE kCrashPattern[8] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
// Shared by every deframer of a thread: the program runs all of its deframers on the
// connection thread, so they share one position there. A deframer on another thread (a
// test's console simulator) keeps its own instead of racing with them.
thread_local ULONG gPatternPosition = 0;

void LogCrashPattern()
{
    char text[8 * 3 + 1] = {};
    int used = 0;
    for (UBYTE b : kCrashPattern)
        used += std::snprintf(text + used, sizeof text - used, "%X,", b);
    BRIO_LOG_ERROR("%s Crash Pattern Found: %s", "CheckPattern", text);
}

// One byte through the detector. A byte that breaks a partial match is not tried
// as the start of a new one.
inline void PatternStep(UBYTE byte)
{
    if (byte != kCrashPattern[gPatternPosition]) {
        gPatternPosition = 0;
        return;
    }
    if (++gPatternPosition < sizeof kCrashPattern)
        return;
    gPatternPosition = 0;
    LogCrashPattern();
}

// A run of bytes through the detector, the same as PatternStep on each in turn:
// with no partial match pending only the pattern's first byte matters, so the run
// is searched for it instead of stepped through.
void PatternScan(const UBYTE* data, ULONG count)
{
    const UBYTE* p = data;
    const UBYTE* const end = data + count;
    while (p < end) {
        if (gPatternPosition == 0) {
            p = static_cast<const UBYTE*>(std::memchr(p, kCrashPattern[0], std::size_t(end - p)));
            if (!p)
                return;
            gPatternPosition = 1;
            ++p;
            continue;
        }
        PatternStep(*p++);
    }
}

} // namespace

cBrioConnectionBase::cBrioConnectionBase()
{
    mRxMessage.SetLength(kMaxFrameLength);
    mRxMessage.SetLength(0);
}

cBrioConnectionBase::~cBrioConnectionBase() = default;

void cBrioConnectionBase::CheckPattern(UBYTE byte)
{
    PatternStep(byte);
}

// Every byte goes through the crash-pattern detector before the state machine acts
// on it. Frame starts and headers are taken a byte at a time; payloads and bytes
// skipped quietly are taken as runs (detector, then copy), which leaves every
// delivery and log line where the byte-at-a-time walk puts it: nothing in a run
// but its last byte can end the frame.
void cBrioConnectionBase::DataReceived(const UBYTE* data, ULONG count)
{
    const UBYTE* p = data;
    const UBYTE* const end = data + count;
    while (p < end) {
        switch (mState) {
        case Body: {
            const ULONG run = std::min(ULONG(end - p), mExpectedLength - mPosition);
            PatternScan(p, run);
            std::memcpy(mRxMessage.GetData() + mPosition, p, run);
            p += run;
            mPosition += run;
            if (mPosition == mExpectedLength)
                Deliver();
            break;
        }
        case Idle: {
            const UBYTE b = *p++;
            PatternStep(b);
            IdleByte(b);
            break;
        }
        case Header: {
            const UBYTE b = *p++;
            PatternStep(b);
            HeaderByte(b);
            break;
        }
        default:
            if (mQuietSkip) {
                const ULONG run = std::min(ULONG(end - p), mExpectedLength - mSkipped);
                PatternScan(p, run);
                p += run;
                mSkipped += run;
                if (mSkipped == mExpectedLength)
                    mState = Idle;
            } else {
                PatternStep(*p++);
                SkipByte();
            }
            break;
        }
    }
}

void cBrioConnectionBase::IdleByte(UBYTE b)
{
    if (b == kLongFrameStart) {
        mState = Header;
        mPosition = 0;
        mRxMessage.mLongForm = 1;
    } else if (b == kShortFrameStart) {
        mState = Body;
        mExpectedLength = kParamMessageLength;
        mRxMessage.mType = Ov_MT_PARAM;
        mRxMessage.SetLength(kParamMessageLength);
        mPosition = 0;
        mRxMessage.mLongForm = 0;
    } else {
        BRIO_LOG_ERROR("BRIO_NO_MESSAGE_BEING_RXED - Unexpected byte:0x%02X", b);
    }
}

void cBrioConnectionBase::HeaderByte(UBYTE b)
{
    if (mPosition == 0) {
        mRxMessage.mType = b;
        mExpectedLength = 0;
        ++mPosition;
        return;
    }
    mExpectedLength |= ULONG(b) << (8 * (mPosition - 1));
    if (++mPosition <= 4)
        return;

    mPosition = 0;
    mSkipped = 0;
    if (mExpectedLength > kMaxFrameLength) {
        // Never grow the buffer to what the peer announces: skip by length, one line.
        BRIO_LOG_ERROR("Message too long Type:%d Length:%u, skipped", mRxMessage.mType, mExpectedLength);
        mQuietSkip = true;
        mState = Skip;
        return;
    }
    if (mRxMessage.mType > kHighestMessageType) {
        BRIO_LOG_ERROR("Unknown MsgType:%d", mRxMessage.mType);
        mQuietSkip = false;
        mState = Skip;
        if (mExpectedLength == 0) {
            BRIO_LOG_ERROR("Unknown message %u bytes received", mExpectedLength);
            mState = Idle;
        }
        return;
    }
    mRxMessage.SetLength(mExpectedLength);
    if (mExpectedLength == 0)
        Deliver();
    else
        mState = Body;
}

void cBrioConnectionBase::SkipByte()
{
    ++mSkipped;
    if (!mQuietSkip)
        BRIO_LOG_ERROR("BRIO_UNKNOWN_MESSAGE_BEING_RXED Type:%d", mRxMessage.mType);
    if (mSkipped < mExpectedLength)
        return;
    if (!mQuietSkip)
        BRIO_LOG_ERROR("Unknown message %u bytes received", mExpectedLength);
    mState = Idle;
}

void cBrioConnectionBase::Deliver()
{
    mState = Idle;
    mPosition = 0;
    DeliverMessage(mRxMessage);
}
