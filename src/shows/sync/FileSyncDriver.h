#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"
#include "drivers/TickCountdown.h"

#include <atomic>
#include <mutex>

// What Reply tells the transfer to do with the file just answered.
enum eMsgResult : int {
    MSG_RESULT_OK = 0, // done: next index
    MSG_RESULT_NEXT = 1, // done as well
    MSG_RESULT_RETRY = 2, // the same index again, counted against the retry limit
    MSG_RESULT_OUT_OF_RANGE = -1, // fails with "Error: Out of range"
    MSG_RESULT_CRC_ERROR = -2, // fails with "Error: File CRC"
    MSG_RESULT_UNKNOWN_ERROR = -3, // the same index again, not counted
    MSG_RESULT_REMOTE_ERROR = -4, // fails with the text of the console's result code
};

// Moves one kind of file between the editor and a console over the editor-sync
// parameters of the show-manager destination: walks the index range [start, start +
// length), sends one request per wanted index with the prepared message, waits for
// the console's reply on the reply parameter, resends when asked (at most the retry
// limit of times), and gives up when no reply comes within 250 ticks. The finishing
// states (time-out, fail, abort, done) last one tick, are told to StateFinished and
// return to idle; the failed and timed-out flags and the status text stay until the
// next Start.
//
// Ticks and replies arrive on the dispatch thread, where Start and SetRange are called
// as well; the state, the flags and the status text may be read from any thread.
class cFileSyncDriver : public cVoDriverBase
{
public:
    enum eSyncState : UBYTE {
        STATE_IDLE = 0,
        STATE_TIME_OUT = 1,
        STATE_FAIL = 2,
        STATE_ABORT = 3,
        STATE_DONE = 4,
        STATE_SEND = 5,
        STATE_WAIT_REPLY = 6,
    };

    static constexpr UWORD kRetryLimit = 10;
    static constexpr ULONG kTickPeriodMs = 20;
    static constexpr ULONG kReplyTimeoutMs = 5000;
    static constexpr ULONG kReplyTimeoutTicks = kReplyTimeoutMs / kTickPeriodMs; // 250

    // Subscribes to the reply parameter of the show-manager destination.
    explicit cFileSyncDriver(UBYTE replyParam);
    ~cFileSyncDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // From the start index with the flags, the retry count and the status text cleared.
    virtual void Start();
    virtual void SetRange(ULONG start, ULONG length);
    // The console's reply to the request for index; ok when its result code is 0.
    virtual int Reply(bool ok, ULONG index, cBrioMessage& reply);
    // Fills the request for index: 0 sends it, anything else skips the index.
    virtual int Request(ULONG index, cBrioMessage& request);
    virtual void StateFinished(eSyncState state) = 0;
    virtual UWORD GetRetryLimit() const;

    bool IsBusy() const { return SyncState() != STATE_IDLE; }
    // The transfer aborts at the next tick when it is still sending or waiting.
    void Abort() { mAbortRequested.store(true); }

    eSyncState SyncState() const { return eSyncState(mSyncState.load()); }
    bool HasFailed() const { return mFailed.load(); }
    bool HasTimedOut() const { return mTimedOut.load(); }
    const char* StatusText() const { return mStatusText.load(); }
    ULONG CurrentIndex() const { return mCurrentIndex.load(); }
    ULONG StartIndex() const;
    ULONG Length() const;
    UWORD RetryCount() const { return mRetryCount.load(); }
    UBYTE ReplyParam() const { return mReplyParam; }
    eRegistryDest Destination() const { return mDestination; }
    // The request message: empty until the first Start makes it, the same buffer from
    // then on for the driver's whole life.
    const cBrioMessage& RequestMessage() const { return mMessage; }

protected:
    // Names the request message, made once at the first Start (a driver that never
    // syncs holds no buffer of up to 131,079 bytes): type 8, all zero, the destination
    // in bytes 0 and 1, the request parameter in byte 2; long form for anything but 7 bytes.
    void PrepareRequest(UBYTE requestParam, ULONG length);
    // What a push makes of the console's answer: busy asks again (counted), a code
    // for a file the console could not store fails the transfer with its text, any
    // other code is done.
    int PushReplyResult(const cBrioMessage& reply) const;

private:
    void MakeRequest();
    void SyncStateMachine();
    void SendCurrent();
    void HandleReply(cBrioMessage& reply);
    void ApplyReplyResult(int result, const cBrioMessage& reply);
    void Fail(const char* text);
    void SetSyncState(eSyncState state) { mSyncState.store(state); }

    std::atomic<ULONG> mCurrentIndex {0};
    ULONG mStartIndex = 0;
    ULONG mLength = 0;
    std::atomic<UWORD> mRetryCount {0};
    std::atomic<UBYTE> mSyncState {STATE_IDLE};
    std::atomic<const char*> mStatusText {""};
    eRegistryDest mDestination = DEST_SHOWMANAGER;
    mutable std::mutex mRangeMutex;
    UBYTE mReplyParam = 0;
    UBYTE mRequestParam = 0;
    ULONG mRequestLength = 0;
    bool mRequestMade = false;
    cTickCountdown mReplyTimeout;
    std::atomic<bool> mFailed {false};
    std::atomic<bool> mTimedOut {false};
    std::atomic<bool> mAbortRequested {false};
};
