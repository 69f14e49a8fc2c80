/*
 * Runs a whole sync with the console as a state machine. SetSyncOperation turns the choice of
 * scenes, current state and libraries into a list of states. ActionTick carries out the state in
 * force, which sends a parameter, starts a file driver or waits, and NextTransition steps along
 * the list. The console's messages enter through EntrypointMessage and can step the same list. The
 * endings meet in FinishSync, which returns to idle and clears the operation. The operation, the
 * list and the place in it are guarded by mMutex, while the state is atomic.
 */
#include "shows/sync/ShowSyncDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/FileSyncDriver.h"

using tShowSyncParam = cShowManagerRecipient::eShowManagerParam;

cShowSyncDriver::cShowSyncDriver(cFileSyncDriver* nvPush, cFileSyncDriver* nvPull, cFileSyncDriver* scenePush,
    cFileSyncDriver* scenePull, cFileSyncDriver* libraryPush, cFileSyncDriver* libraryPull)
    : cVoDriverBase(BRIO_OBJ_SCAN_ON_TICK, "cShowSyncDriver")
    , mNvPush(nvPush)
    , mScenePush(scenePush)
    , mLibraryPush(libraryPush)
    , mNvPull(nvPull)
    , mScenePull(scenePull)
    , mLibraryPull(libraryPull)
{
    mCountdown.Init(0, kTickPeriodMs);
    // One message serves all sync parameters: SendSyncParam changes only the parameter byte, so
    // the destination is set once, here.
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = 0;
    mMessage.SetLength(kParamMessageLength);
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_SHOWMANAGER;
    mMessage[PARAM_BYTE_DEST] = DEST_SHOWMANAGER;
    AddToInformList(DEST_SHOWMANAGER, tShowSyncParam::PARAM_SHOWMANAGER_REMOTE_SYNC_READY, 0);
    AddToInformList(DEST_SHOWMANAGER, tShowSyncParam::PARAM_SHOWMANAGER_SYNC_NEXT, 0);
}

cShowSyncDriver::~cShowSyncDriver()
{
    // The six drivers belong to this object from construction on, so each must be a separate heap
    // object that nobody else deletes.
    for (cFileSyncDriver* driver : {mNvPush, mScenePush, mLibraryPush, mNvPull, mScenePull, mLibraryPull})
        delete driver;
}

const char* cShowSyncDriver::GetName() const
{
    return "cShowSyncDriver";
}

void cShowSyncDriver::SetSyncState(eSyncState state)
{
    mSyncState.store(state);
}

// Empty hooks for a subclass. NextTransition calls them, and SetSyncState, with mMutex held, so an
// override must not call back into a method that locks it.
void cShowSyncDriver::ReportSyncFailure(const char*) {}

void cShowSyncDriver::ReportCompletion(bool) {}

void cShowSyncDriver::SetSyncOperation(
    bool bNV, bool bScenes, bool bLibs, bool bPush, UWORD startIndex, UWORD length, bool active)
{
    std::lock_guard lock(mMutex);
    mOperation = {active, bNV, bScenes, bLibs, bPush, startIndex, length};
    // Scenes alone give 7 entries: start, scenes start, scenes, wait for the files, end, wait for
    // the console, done. All three kinds give 12, in the fixed order scenes, current state,
    // libraries.
    mTransitions.clear();
    mTransitions.push_back(STATE_SYNC_START);
    if (bScenes)
        mTransitions.insert(mTransitions.end(), {STATE_SCENES_START, STATE_SCENES, STATE_WAIT_FILE_SYNC});
    if (bNV)
        mTransitions.insert(mTransitions.end(), {STATE_NVDATA, STATE_WAIT_FILE_SYNC});
    if (bLibs)
        mTransitions.insert(mTransitions.end(), {STATE_LIBRARIES_START, STATE_LIBRARIES, STATE_WAIT_FILE_SYNC});
    mTransitions.insert(mTransitions.end(), {STATE_SYNC_END, STATE_WAIT_SYNC_NEXT, STATE_DONE});
}

void cShowSyncDriver::ClearSyncOperation()
{
    std::lock_guard lock(mMutex);
    mOperation = {};
    // The ready flag falls with the operation, so the next sync has to hear from the console
    // again. Clearing during a running sync makes the next ActionTick abort it.
    mRemoteReady = false;
    mTransitions.clear();
}

void cShowSyncDriver::SetRemoteReady(bool ready)
{
    std::lock_guard lock(mMutex);
    mRemoteReady = ready;
}

cShowSyncDriver::sSyncOperation cShowSyncDriver::GetSyncOperation() const
{
    std::lock_guard lock(mMutex);
    return mOperation;
}

std::vector<cShowSyncDriver::eSyncState> cShowSyncDriver::Transitions() const
{
    std::lock_guard lock(mMutex);
    return mTransitions;
}

UWORD cShowSyncDriver::TransitionIndex() const
{
    std::lock_guard lock(mMutex);
    return mSyncStateIndex;
}

bool cShowSyncDriver::IsRemoteReady() const
{
    std::lock_guard lock(mMutex);
    return mRemoteReady;
}

void cShowSyncDriver::SetTransitionIndex(UWORD index)
{
    std::lock_guard lock(mMutex);
    mSyncStateIndex = index;
}

void cShowSyncDriver::NextTransition()
{
    std::lock_guard lock(mMutex);
    if (!mOperation.active) {
        if (mSyncState.load() == STATE_IDLE) {
            // A console that answers every 31 with a 32 would otherwise trade the two with
            // us on every tick: one abort while idle after each sync that ended.
            if (!mIdleAbortAllowed) {
                BRIO_LOG_ERROR("%s PARAM_SHOWMANAGER_SYNC_NEXT while idle, already answered", "NextTransition");
                return;
            }
            mIdleAbortAllowed = false;
            // Tells FinishSync that this abort began in idle, so that it withholds the permission
            // for another one; the end of a real sync grants it again.
            mIdleAborting = true;
        }
        SetSyncState(STATE_ABORT);
    } else if (std::size_t(mSyncStateIndex) + 1 < mTransitions.size()) {
        // With 7 entries, index 5 (waiting for the console) moves to 6, which is done. At 6 the
        // test 6 + 1 < 7 fails, so a further call cannot run off the list.
        ++mSyncStateIndex;
        const eSyncState next = mTransitions[mSyncStateIndex];
        // Reported before the state changes, an order on which the queued direction signal of
        // cQtShowSyncDriver relies.
        if (next == STATE_DONE)
            ReportCompletion(mOperation.bPush);
        SetSyncState(next);
    } else if (mTransitions.empty()) {
        BRIO_LOG_ERROR("%s mTransitions.size() == ZERO! mSyncStateIndex:%d mSyncState:%d", "NextTransition",
            int(mSyncStateIndex), int(mSyncState.load()));
        ReportSyncFailure("State machine error");
        SetSyncState(STATE_FAIL);
    } else if (!IsFinishingState(mSyncState.load())) {
        // The operation was set again while the sync ran, with a shorter list than the
        // place the sync had reached: nothing leads on from here, and waiting would wait
        // for ever.
        BRIO_LOG_ERROR("%s mSyncStateIndex:%d past the %d states of the operation in state:%d", "NextTransition",
            int(mSyncStateIndex), int(mTransitions.size()), int(mSyncState.load()));
        ReportSyncFailure("State machine error");
        SetSyncState(STATE_FAIL);
    }
    // At the last entry already (done): nothing changes.

    // A file transfer runs only while the sync waits for it: one that the sync moved
    // past (an early 32 from the console) stops before it sends again.
    if (mCurrentFileDriver && mCurrentFileDriver->IsBusy() && mSyncState.load() != STATE_WAIT_FILE_SYNC) {
        BRIO_LOG_ERROR("%s %s still busy in state:%d, aborted", "NextTransition", mCurrentFileDriver->GetName(),
            int(mSyncState.load()));
        mCurrentFileDriver->Abort();
    }
}

void cShowSyncDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length is tested before the message is indexed, so one too short to hold a parameter is
    // dropped.
    if (message.mType != Ov_MT_PARAM || message.GetLength() <= PARAM_BYTE_PARAM
        || message[PARAM_BYTE_DEST] != DEST_SHOWMANAGER)
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case tShowSyncParam::PARAM_SHOWMANAGER_REMOTE_SYNC_READY:
        // Ready counts only while the sync waits for it, so a stray one later cannot rewind the
        // list. Index 0 is the list's STATE_SYNC_START, which the next tick enters because of the
        // flag.
        if (mSyncState.load() == STATE_WAIT_REMOTE_READY) {
            mCurrentFileDriver = nullptr;
            std::lock_guard lock(mMutex);
            mSyncStateIndex = 0;
            mRemoteReady = true;
        } else {
            BRIO_LOG_ERROR("%s Invalid state:%d for PARAM_SHOWMANAGER_REMOTE_SYNC_READY", "EntrypointMessage",
                int(mSyncState.load()));
        }
        break;
    case tShowSyncParam::PARAM_SHOWMANAGER_SYNC_NEXT:
        NextTransition();
        break;
    default:
        break;
    }
}

void cShowSyncDriver::ActionTick()
{
    // A snapshot, so the whole tick works on one operation even if it is set again or cleared
    // meanwhile.
    const sSyncOperation operation = GetSyncOperation();
    const eSyncState state = mSyncState.load();
    if (!operation.active && state != STATE_IDLE && !IsFinishingState(state)) {
        if (state == STATE_WAIT_FILE_SYNC) {
            // Tells a busy file driver to abort; the sync ends on the next tick.
            SyncCommonStateMachine(operation);
            SetSyncState(STATE_ABORT);
        } else {
            // Outside a file transfer the abort state is set first, so this same tick already runs
            // FinishSync.
            SetSyncState(STATE_ABORT);
            SyncCommonStateMachine(operation);
        }
        return;
    }
    SyncCommonStateMachine(operation);
}

void cShowSyncDriver::SyncCommonStateMachine(const sSyncOperation& operation)
{
    switch (mSyncState.load()) {
    case STATE_IDLE:
        if (operation.active) {
            SetSyncState(STATE_WAIT_REMOTE_READY);
            mCountdown.Restart(0); // the first tick there sends at once
        }
        break;
    case STATE_WAIT_REMOTE_READY:
        if (IsRemoteReady()) {
            SetSyncState(STATE_SYNC_START);
        } else if (mCountdown.Tick()) {
            SendSyncParam(tShowSyncParam::PARAM_SHOWMANAGER_SYNC_REQUEST);
            // The countdown runs in ticks, so the milliseconds are divided by the tick period. The
            // request is repeated at this interval until the console reports ready.
            mCountdown.Restart(kRequestIntervalMs / kTickPeriodMs);
        }
        break;
    case STATE_SYNC_START:
        if (operation.active) {
            SendSyncParam(operation.bPush ? tShowSyncParam::PARAM_SHOWMANAGER_PUSH_START : tShowSyncParam::PARAM_SHOWMANAGER_PULL_START);
            NextTransition();
        }
        break;
    case STATE_SCENES_START:
        if (operation.bPush)
            SendSyncParam(tShowSyncParam::PARAM_SHOWMANAGER_PUSH_SCENES_START);
        NextTransition();
        break;
    case STATE_NVDATA:
        StartFileDriver(operation.bPush ? mNvPush : mNvPull);
        NextTransition();
        break;
    case STATE_SCENES:
        mCurrentFileDriver = operation.bPush ? mScenePush : mScenePull;
        // The order is range, start, transition. NextTransition comes last because it leads to
        // STATE_WAIT_FILE_SYNC, the one state in which it leaves a busy file driver running.
        mCurrentFileDriver->SetRange(operation.startIndex, operation.length);
        StartFileDriver(mCurrentFileDriver);
        NextTransition();
        break;
    case STATE_LIBRARIES_START:
        if (operation.bPush)
            SendSyncParam(tShowSyncParam::PARAM_SHOWMANAGER_PUSH_LIBRARIES_START);
        NextTransition();
        break;
    case STATE_LIBRARIES:
        mCurrentFileDriver = operation.bPush ? mLibraryPush : mLibraryPull;
        // The operation's length applies to scenes only; libraries take its start index with a
        // fixed length.
        mCurrentFileDriver->SetRange(operation.startIndex, kLibraryRangeLength);
        StartFileDriver(mCurrentFileDriver);
        NextTransition();
        break;
    case STATE_WAIT_FILE_SYNC:
        WaitForFileSync(operation);
        break;
    case STATE_SYNC_END:
        SendSyncParam(tShowSyncParam::PARAM_SHOWMANAGER_SYNC_END);
        // Armed before the wait begins. The console's next message ends that wait with done; if
        // the countdown runs out first, the sync times out.
        mCountdown.Restart(kAcknowledgeTimeOutMs / kTickPeriodMs);
        NextTransition();
        break;
    case STATE_WAIT_SYNC_NEXT:
        if (mCountdown.Tick())
            SetSyncState(STATE_TIME_OUT);
        break;
    case STATE_TIME_OUT:
        BRIO_LOG_ERROR("%s STATE_TIME_OUT", "SyncCommonStateMachine");
        FinishSync(STATE_TIME_OUT);
        break;
    case STATE_FAIL:
        BRIO_LOG_ERROR("%s STATE_FAIL", "SyncCommonStateMachine");
        FinishSync(STATE_FAIL);
        break;
    case STATE_ABORT:
        BRIO_LOG_ERROR("%s STATE_ABORT", "SyncCommonStateMachine");
        FinishSync(STATE_ABORT);
        break;
    case STATE_DONE:
        FinishSync(STATE_DONE);
        break;
    }
}

void cShowSyncDriver::StartFileDriver(cFileSyncDriver* driver)
{
    mCurrentFileDriver = driver;
    driver->Start();
}

void cShowSyncDriver::WaitForFileSync(const sSyncOperation& operation)
{
    cFileSyncDriver* driver = mCurrentFileDriver;
    // With no driver to wait for, the step counts as finished.
    if (!driver) {
        NextTransition();
        return;
    }
    if (driver->IsBusy()) {
        // The operation was cleared while files were moving: the driver is told to stop, and
        // ActionTick sets STATE_ABORT after this call returns.
        if (!operation.active)
            driver->Abort();
        return;
    }
    if (driver->HasFailed()) {
        // The driver's own status text becomes the reason shown for the whole sync; a time-out
        // below passes on no text.
        ReportSyncFailure(driver->StatusText());
        SetSyncState(STATE_FAIL);
    } else if (driver->HasTimedOut()) {
        SetSyncState(STATE_TIME_OUT);
    } else {
        NextTransition();
    }
}

void cShowSyncDriver::FinishSync(eSyncState finishing)
{
    // A finished sync has already sent its end; the others send it now.
    if (finishing != STATE_DONE)
        SendSyncParam(tShowSyncParam::PARAM_SHOWMANAGER_SYNC_END);
    SetTransitionIndex(0);
    {
        // The inner block releases the mutex before ClearSyncOperation locks it again.
        std::lock_guard lock(mMutex);
        mIdleAbortAllowed = !mIdleAborting;
        mIdleAborting = false;
    }
    SetSyncState(STATE_IDLE);
    // The pointer is only dropped: the driver lives on for the next sync and is deleted in the
    // destructor.
    mCurrentFileDriver = nullptr;
    ClearSyncOperation();
}

void cShowSyncDriver::SendSyncParam(UBYTE param)
{
    mMessage[PARAM_BYTE_PARAM] = param;
    SendMessageToUnit(mMessage);
}
