/*
 * Turns a received byte stream into messages, one byte at a time, with a state machine that keeps
 * its place between calls, so a frame may be split across reads at any point. Idle waits for a
 * start byte; a long frame then passes through Header to Body, a short one goes straight to Body.
 * Frames with an unknown type or an excessive length are counted off in Skip so that the next
 * start byte is found in the right place. Complete messages leave through Deliver.
 */
#include "core/BrioConnectionBase.h"

#include "core/BrioFraming.h"
#include "core/BrioProtocol.h"
#include "core/Logger.h"

#include <cstdio>

namespace {

constexpr UBYTE kCrashPattern[8] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
ULONG gPatternPosition = 0; // process-wide; every deframer runs on the connection thread

} // namespace

cBrioConnectionBase::cBrioConnectionBase()
{
    // HeaderByte refuses longer frames, so no long frame later asks for more than this first call.
    mRxMessage.SetLength(kMaxFrameLength);
    mRxMessage.SetLength(0);
}

cBrioConnectionBase::~cBrioConnectionBase() = default;

// Diagnostic only: a match is logged, and the byte still goes through the state machine. Progress
// carries over between calls.
void cBrioConnectionBase::CheckPattern(UBYTE byte)
{
    if (byte != kCrashPattern[gPatternPosition]) {
        gPatternPosition = 0;
        return;
    }
    if (++gPatternPosition < sizeof kCrashPattern)
        return;
    gPatternPosition = 0;

    char text[8 * 3 + 1] = {};
    int used = 0;
    for (UBYTE b : kCrashPattern)
        used += std::snprintf(text + used, sizeof text - used, "%X,", b);
    BRIO_LOG_ERROR("%s Crash Pattern Found: %s", "CheckPattern", text);
}

void cBrioConnectionBase::DataReceived(const UBYTE* data, ULONG count)
{
    for (ULONG i = 0; i < count; ++i) {
        const UBYTE b = data[i];
        CheckPattern(b);
        switch (mState) {
        case Idle:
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
                // The stray byte is dropped and the state stays Idle, so reception resumes at the
                // next start byte.
                BRIO_LOG_ERROR("BRIO_NO_MESSAGE_BEING_RXED - Unexpected byte:0x%02X", b);
            }
            break;
        case Header: HeaderByte(b); break;
        case Body:
            mRxMessage[mPosition++] = b;
            if (mPosition == mExpectedLength)
                Deliver();
            break;
        default: SkipByte(); break;
        }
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
    // The length arrives low byte first at positions 1 to 4: 2C 01 00 00 gives 0x2C + 0x100 = 300.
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
        // With nothing to skip, SkipByte would swallow the start byte of the next frame.
        if (mExpectedLength == 0) {
            BRIO_LOG_ERROR("Unknown message %u bytes received", mExpectedLength);
            mState = Idle;
        }
        return;
    }
    mRxMessage.SetLength(mExpectedLength);
    // Body compares the position only after storing a byte, so an empty message has to be
    // delivered here.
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
    // The machine is ready for the next frame before the handler runs. That frame reuses
    // mRxMessage, so anything needed later must be copied during the call.
    mState = Idle;
    mPosition = 0;
    DeliverMessage(mRxMessage);
}
