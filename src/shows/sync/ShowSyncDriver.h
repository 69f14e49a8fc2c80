#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/TickCountdown.h"

#include <atomic>
#include <mutex>
#include <vector>

class cFileSyncDriver;

// Runs one whole editor sync over the editor-sync connection: asks the console to get
// ready until it says so, announces a push or a pull, starts the file-sync drivers for
// scenes, the current state and libraries in that order, waits for each, ends the sync
// and waits for the console's acknowledgement. Ticked on every action tick; the state
// machine runs on the dispatch thread, the operation is set from the GUI thread.
class cShowSyncDriver : public cVoDriverBase
{
public:
    enum eSyncState : UBYTE {
        STATE_IDLE = 0,
        STATE_WAIT_REMOTE_READY = 1,
        STATE_TIME_OUT = 2,
        STATE_FAIL = 3,
        STATE_ABORT = 4,
        STATE_DONE = 5,
        STATE_SYNC_START = 6,
        STATE_SCENES_START = 7,
        STATE_NVDATA = 8,
        STATE_SCENES = 9,
        STATE_LIBRARIES_START = 10,
        STATE_LIBRARIES = 11,
        STATE_WAIT_FILE_SYNC = 12,
        STATE_SYNC_END = 13,
        STATE_WAIT_SYNC_NEXT = 14,
    };

    struct sSyncOperation
    {
        bool active = false; // a sync is wanted
        bool bNV = false;
        bool bScenes = false;
        bool bLibs = false;
        bool bPush = false; // true: editor to console
        UWORD startIndex = 0; // first scene and library index
        UWORD length = 0; // number of scene indices
    };

    static constexpr UWORD kLibraryRangeLength = 512;
    // The sync request goes out every 12 ticks (240 ms) until the console is ready.
    static constexpr ULONG kRequestIntervalMs = 250;
    // The console acknowledges the end of a sync within 250 ticks (5000 ms).
    static constexpr ULONG kAcknowledgeTimeOutMs = 5000;
    static constexpr ULONG kTickPeriodMs = 20;

    // Takes over the six file-sync drivers.
    cShowSyncDriver(cFileSyncDriver* nvPush, cFileSyncDriver* nvPull, cFileSyncDriver* scenePush,
        cFileSyncDriver* scenePull, cFileSyncDriver* libraryPush, cFileSyncDriver* libraryPull);
    // Deletes the file-sync drivers; callers hold the dispatch lock.
    ~cShowSyncDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // GUI thread. Stores the operation and rebuilds the list of states to visit; a
    // sync in progress keeps its place in the list.
    void SetSyncOperation(bool bNV, bool bScenes, bool bLibs, bool bPush, UWORD startIndex, UWORD length, bool active);
    // Clears the operation, the remote-ready flag and the list; a sync in progress aborts.
    void ClearSyncOperation();
    void SetRemoteReady(bool ready);
    sSyncOperation GetSyncOperation() const;
    // Moves on to the next state of the list (dispatch thread); without an operation it
    // aborts, while idle only once after each ended sync. A sync whose replaced operation
    // no longer reaches its place fails.
    void NextTransition();

    // The state as the dispatch thread last set it.
    eSyncState GetSyncState() const { return mSyncState.load(); }
    std::vector<eSyncState> Transitions() const;
    UWORD TransitionIndex() const;
    cFileSyncDriver* CurrentFileDriver() const { return mCurrentFileDriver; }
    cFileSyncDriver* NvPushDriver() const { return mNvPush; }
    cFileSyncDriver* NvPullDriver() const { return mNvPull; }
    cFileSyncDriver* ScenePushDriver() const { return mScenePush; }
    cFileSyncDriver* ScenePullDriver() const { return mScenePull; }
    cFileSyncDriver* LibraryPushDriver() const { return mLibraryPush; }
    cFileSyncDriver* LibraryPullDriver() const { return mLibraryPull; }

    static bool IsFinishingState(eSyncState state) { return state >= STATE_TIME_OUT && state <= STATE_DONE; }

protected:
    // Stores the new state.
    virtual void SetSyncState(eSyncState state);
    // A file transfer failed with this text, or the list of states was empty.
    virtual void ReportSyncFailure(const char* text);
    // Told, just before the state becomes STATE_DONE, which way the finished sync went.
    virtual void ReportCompletion(bool push);

private:
    void SyncCommonStateMachine(const sSyncOperation& operation);
    void WaitForFileSync(const sSyncOperation& operation);
    void StartFileDriver(cFileSyncDriver* driver);
    void FinishSync(eSyncState finishing);
    void SendSyncParam(UBYTE param);
    bool IsRemoteReady() const;
    void SetTransitionIndex(UWORD index);

    mutable std::mutex mMutex;
    std::atomic<eSyncState> mSyncState {STATE_IDLE};
    sSyncOperation mOperation;
    UWORD mSyncStateIndex = 0;
    bool mRemoteReady = false;
    // A 32 while idle aborts once (one 31) after each sync that ended, and once before the
    // first; the abort it makes is not a sync that ended.
    bool mIdleAbortAllowed = true;
    bool mIdleAborting = false;
    cFileSyncDriver* mNvPush;
    cFileSyncDriver* mScenePush;
    cFileSyncDriver* mLibraryPush;
    cFileSyncDriver* mNvPull;
    cFileSyncDriver* mScenePull;
    cFileSyncDriver* mLibraryPull;
    cFileSyncDriver* mCurrentFileDriver = nullptr;
    cTickCountdown mCountdown;
    std::vector<eSyncState> mTransitions;
};
