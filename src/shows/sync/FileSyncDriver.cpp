/*
 * Moves files one at a time, driven from two sides: the tick sends requests and watches the
 * time-out, and incoming messages decide what follows. Start rewinds to the first index and leaves
 * the sending to the next tick, where SendCurrent offers indices to Request until one is accepted.
 * EntrypointMessage filters the replies, Reply judges them, and ApplyReplyResult turns the verdict
 * into the next state. PrepareRequest has to come before Start, which builds the message from its
 * values.
 */
#include "shows/sync/FileSyncDriver.h"

#include "core/Logger.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/ShowManagerResult.h"

namespace {

// A reply must reach its result byte to be read at all.
constexpr ULONG kFileSyncReplyMinLength = cShowManagerRecipient::kReplyResultByte + 1;

} // namespace

cFileSyncDriver::cFileSyncDriver(UBYTE replyParam)
    : cVoDriverBase(BRIO_OBJ_SCAN_ON_TICK, "cFileSyncDriver")
    , mReplyParam(replyParam)
{
    mReplyTimeout.Init(0, kTickPeriodMs);
    AddToInformList(mDestination, mReplyParam, 0);
}

cFileSyncDriver::~cFileSyncDriver() = default;

const char* cFileSyncDriver::GetName() const
{
    return "cFileSyncDriver";
}

void cFileSyncDriver::PrepareRequest(UBYTE requestParam, ULONG length)
{
    mRequestParam = requestParam;
    mRequestLength = length;
    // The next Start builds the message anew from these values; with a length of 0 MakeRequest
    // leaves it unbuilt.
    mRequestMade = false;
}

void cFileSyncDriver::MakeRequest()
{
    // Later starts keep the buffer as it is. It is not cleared between files either, so bytes a
    // Request override wrote for one index are still there for the next.
    if (mRequestMade || mRequestLength == 0)
        return;
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = mRequestLength != kParamMessageLength ? 1 : 0;
    mMessage.SetLength(mRequestLength);
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = mDestination;
    mMessage[PARAM_BYTE_DEST] = mDestination;
    mMessage[PARAM_BYTE_PARAM] = mRequestParam;
    mRequestMade = true;
}

void cFileSyncDriver::Start()
{
    if (SyncState() != STATE_IDLE)
        BRIO_LOG_ERROR("%s mSyncState != STATE_IDLE, mSyncState == %d", "Start", int(SyncState()));
    mAbortRequested.store(false);
    mFailed.store(false);
    mTimedOut.store(false);
    mRetryCount.store(0);
    mCurrentIndex.store(StartIndex());
    mStatusText.store("");
    MakeRequest(); // before the state that lets the tick send it
    SetSyncState(STATE_SEND);
}

// The current index follows a new range only at Start, but the end is reread at each send and each
// finished file, so a change during a transfer moves its end.
void cFileSyncDriver::SetRange(ULONG start, ULONG length)
{
    std::lock_guard lock(mRangeMutex);
    mStartIndex = start;
    mLength = length;
}

ULONG cFileSyncDriver::StartIndex() const
{
    std::lock_guard lock(mRangeMutex);
    return mStartIndex;
}

ULONG cFileSyncDriver::Length() const
{
    std::lock_guard lock(mRangeMutex);
    return mLength;
}

int cFileSyncDriver::Reply(bool, ULONG, cBrioMessage&)
{
    return MSG_RESULT_OK;
}

int cFileSyncDriver::Request(ULONG, cBrioMessage&)
{
    return MSG_RESULT_OK;
}

UWORD cFileSyncDriver::GetRetryLimit() const
{
    return kRetryLimit;
}

// Reads the result byte without a length test of its own; EntrypointMessage has already dropped
// replies too short to hold it.
int cFileSyncDriver::PushReplyResult(const cBrioMessage& reply) const
{
    const int code = reply[cShowManagerRecipient::kReplyResultByte];
    if (code == SM_RESULT_SM_BUSY) {
        BRIO_LOG_ERROR("%s::%s SM_RESULT_SM_BUSY -> MSG_RESULT_RETRY eShowManagerResult:%d", GetName(), "Reply", code);
        return MSG_RESULT_RETRY;
    }
    if (IsShowManagerPushFailure(code))
        return MSG_RESULT_REMOTE_ERROR;
    return MSG_RESULT_OK;
}

void cFileSyncDriver::ActionTick()
{
    // Only send (5) and wait (6) lie above done (4), so an abort neither replaces a finishing
    // state nor wakes an idle driver. The state machine below completes it in the same tick.
    if (mAbortRequested.load() && SyncState() > STATE_DONE)
        SetSyncState(STATE_ABORT);
    SyncStateMachine();
}

void cFileSyncDriver::SyncStateMachine()
{
    switch (SyncState()) {
    case STATE_TIME_OUT:
        BRIO_LOG_ERROR("%s::%s STATE_TIME_OUT", GetName(), "SyncStateMachine");
        // The flag is set before StateFinished so that an override can read it, and idle comes
        // last. A Start made inside StateFinished would be undone by that idle.
        mTimedOut.store(true);
        StateFinished(STATE_TIME_OUT);
        SetSyncState(STATE_IDLE);
        break;
    case STATE_FAIL:
        BRIO_LOG_ERROR("%s::%s STATE_FAIL", GetName(), "SyncStateMachine");
        mFailed.store(true);
        StateFinished(STATE_FAIL);
        SetSyncState(STATE_IDLE);
        break;
    case STATE_ABORT:
        BRIO_LOG_ERROR("%s::%s STATE_ABORT", GetName(), "SyncStateMachine");
        StateFinished(STATE_ABORT);
        SetSyncState(STATE_IDLE);
        break;
    case STATE_DONE:
        StateFinished(STATE_DONE);
        SetSyncState(STATE_IDLE);
        break;
    case STATE_SEND: SendCurrent(); break;
    case STATE_WAIT_REPLY:
        if (mReplyTimeout.Tick())
            SetSyncState(STATE_TIME_OUT);
        break;
    case STATE_IDLE:
    default: break;
    }
}

// Skips any number of unwanted indices, sends at most one request.
void cFileSyncDriver::SendCurrent()
{
    // Start 10 and length 3 give end 13, so indices 10 to 12 are offered. An empty range goes
    // straight to done.
    const unsigned long long end = (unsigned long long)StartIndex() + Length();
    for (ULONG index = mCurrentIndex.load(); index < end; mCurrentIndex.store(++index)) {
        if (Request(index, mMessage) != MSG_RESULT_OK)
            continue;
        // The countdown and the state are set before sending, because EntrypointMessage drops a
        // reply that finds the driver in any state but waiting.
        mReplyTimeout.Restart(kReplyTimeoutTicks);
        SetSyncState(STATE_WAIT_REPLY);
        SendMessageToUnit(mMessage);
        return;
    }
    SetSyncState(STATE_DONE);
}

void cFileSyncDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() <= PARAM_BYTE_PARAM
        || message[PARAM_BYTE_DEST] != mDestination || message[PARAM_BYTE_PARAM] != mReplyParam)
        return;
    // Catches a reply that comes after the time-out, or a second one after the first has already
    // moved the state on.
    if (SyncState() != STATE_WAIT_REPLY) {
        BRIO_LOG_ERROR("%s this:%p Unexpected param:%d in state:", "EntrypointMessage", static_cast<void*>(this),
            int(message[PARAM_BYTE_PARAM]));
        return;
    }
    if (message.GetLength() < kFileSyncReplyMinLength) {
        // Too short to carry a result: dropped, the request still waits for its answer.
        BRIO_LOG_ERROR("%s::%s Unexpected Message size %d at index:%d", GetName(), "EntrypointMessage",
            int(message.GetLength()), int(mCurrentIndex.load()));
        return;
    }
    HandleReply(message);
}

// The CRC and version codes end the transfer without asking Reply. Any other code reaches it, with
// ok false unless the code is SM_RESULT_OK, so an override decides whether a file that could not
// be opened is skipped or fatal.
void cFileSyncDriver::HandleReply(cBrioMessage& reply)
{
    const int code = reply[cShowManagerRecipient::kReplyResultByte];
    const int index = int(mCurrentIndex.load());
    switch (code) {
    case SM_RESULT_NVDATA_CRC_FAIL:
        BRIO_LOG_ERROR("%s SM_RESULT_NVDATA_CRC_FAIL Index:%d", "EntrypointMessage", index);
        Fail(ShowManagerResultText(code));
        return;
    case SM_RESULT_VER_FAIL:
        BRIO_LOG_ERROR("%s SM_RESULT_VER_FAIL Index:%d", "EntrypointMessage", index);
        Fail(ShowManagerResultText(code));
        return;
    case SM_RESULT_SCENE_CRC_FAIL:
        BRIO_LOG_ERROR("%s SM_RESULT_SCENE_CRC_FAIL Index:%d", "EntrypointMessage", index);
        Fail(ShowManagerResultText(code));
        return;
    case SM_RESULT_LIB_CRC_FAIL:
        BRIO_LOG_ERROR("%s SM_RESULT_LIB_CRC_FAIL Index:%d", "EntrypointMessage", index);
        Fail(ShowManagerResultText(code));
        return;
    case SM_RESULT_OK:
    case SM_RESULT_FILE_OPEN_ERROR: break;
    default: BRIO_LOG_ERROR("%s Unhandled error:%d Index:%d", "EntrypointMessage", code, index); break;
    }
    ApplyReplyResult(Reply(code == SM_RESULT_OK, mCurrentIndex.load(), reply), reply);
}

void cFileSyncDriver::ApplyReplyResult(int result, const cBrioMessage& reply)
{
    switch (result) {
    case MSG_RESULT_OK:
    case MSG_RESULT_NEXT: {
        // Retries are counted per file, so each new index starts with the full allowance.
        mRetryCount.store(0);
        const ULONG next = mCurrentIndex.load() + 1;
        mCurrentIndex.store(next);
        const unsigned long long end = (unsigned long long)StartIndex() + Length();
        SetSyncState(next < end ? STATE_SEND : STATE_DONE);
        break;
    }
    case MSG_RESULT_RETRY: {
        const UWORD retries = UWORD(mRetryCount.load() + 1);
        mRetryCount.store(retries);
        // With a limit of 10, the tenth retry is still sent and the eleventh fails the transfer,
        // so one file is requested at most 11 times by this path.
        if (retries > GetRetryLimit()) {
            BRIO_LOG_ERROR("%s::%s MSG_RESULT_RETRY Retry limit %d exceeded at index %d", GetName(),
                "EntrypointMessage", int(retries), int(mCurrentIndex.load()));
            Fail("Error: Retry count exceeded");
        } else {
            SetSyncState(STATE_SEND);
        }
        break;
    }
    case MSG_RESULT_OUT_OF_RANGE:
        BRIO_LOG_ERROR("%s::%s MSG_RESULT_OUT_OF_RANGE", GetName(), "EntrypointMessage");
        Fail("Error: Out of range");
        break;
    case MSG_RESULT_CRC_ERROR:
        BRIO_LOG_ERROR("%s::%s MSG_RESULT_CRC_ERROR", GetName(), "EntrypointMessage");
        Fail("Error: File CRC");
        break;
    case MSG_RESULT_UNKNOWN_ERROR:
        BRIO_LOG_ERROR("%s::%s MSG_RESULT_UNKNOWN_ERROR", GetName(), "EntrypointMessage");
        SetSyncState(STATE_SEND);
        break;
    case MSG_RESULT_REMOTE_ERROR: {
        // The text comes from the reply itself, so an override returning this result must leave
        // the result byte unchanged.
        const int code = reply[cShowManagerRecipient::kReplyResultByte];
        BRIO_LOG_ERROR("%s::%s MSG_RESULT_REMOTE_ERROR %s Index:%d", GetName(), "EntrypointMessage",
            ShowManagerResultText(code), int(mCurrentIndex.load()));
        Fail(ShowManagerResultText(code));
        break;
    }
    default: SetSyncState(STATE_SEND); break;
    }
}

// Only the pointer is kept, so the text must outlive the driver's use of it, as a literal does. It
// is stored before the state, so a thread that sees the failure also finds its text; StateFinished
// follows at the next tick.
void cFileSyncDriver::Fail(const char* text)
{
    mStatusText.store(text);
    SetSyncState(STATE_FAIL);
}
