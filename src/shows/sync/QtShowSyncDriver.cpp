/*
 * Carries the sync's events from the dispatch thread to the GUI thread. The overridden hooks run
 * inside the base driver's state machine and emit signals; queued connections bring direction and
 * state to this object's thread, where they become property flags. The flags can therefore trail
 * the real state.
 */
#include "shows/sync/QtShowSyncDriver.h"

cQtShowSyncDriver::cQtShowSyncDriver(cFileSyncDriver* nvPush, cFileSyncDriver* nvPull, cFileSyncDriver* scenePush,
    cFileSyncDriver* scenePull, cFileSyncDriver* libraryPush, cFileSyncDriver* libraryPull)
    : cShowSyncDriver(nvPush, nvPull, scenePush, scenePull, libraryPush, libraryPull)
{
    RefreshPropertiesForState(int(GetSyncState()));
    // Both travel queued in the order they were emitted, so a done state finds the
    // direction of its own sync, whatever the dispatch thread did since.
    connect(this, &cQtShowSyncDriver::completedDirectionSignal, this, &cQtShowSyncDriver::CompletedDirectionSlot,
        Qt::QueuedConnection);
    connect(this, &cQtShowSyncDriver::stateChanged, this, &cQtShowSyncDriver::RefreshPropertiesForState,
        Qt::QueuedConnection);
}

void cQtShowSyncDriver::SetSyncState(eSyncState state)
{
    // The state is stored first; the signal carries its own copy, so each state is handled even
    // when the driver has moved on.
    cShowSyncDriver::SetSyncState(state);
    Q_EMIT stateChanged(int(state));
}

void cQtShowSyncDriver::ReportSyncFailure(const char* text)
{
    Q_EMIT syncFailSignal(QString::fromLatin1(text ? text : ""));
}

void cQtShowSyncDriver::ReportCompletion(bool push)
{
    Q_EMIT completedDirectionSignal(push);
}

void cQtShowSyncDriver::SetFlag(bool& flag, bool value, void (cQtShowSyncDriver::*changed)())
{
    if (flag == value)
        return;
    // Stored before the signal, so a slot that reads the property gets the new value.
    flag = value;
    Q_EMIT(this->*changed)();
}

void cQtShowSyncDriver::RefreshPropertiesForState(int StateAsInt)
{
    const bool done = StateAsInt == STATE_DONE;
    SetFlag(mIsReady, StateAsInt == STATE_SYNC_START, &cQtShowSyncDriver::isReadyChanged);
    // Relies on the order of the enum: values above STATE_ABORT count as syncing, save
    // STATE_SYNC_START, which counts as ready.
    SetFlag(mIsSyncing, StateAsInt > STATE_ABORT && StateAsInt != STATE_SYNC_START,
        &cQtShowSyncDriver::isSyncingChanged);
    // A finished push sets this flag and not the next one; the state after done clears it.
    SetFlag(mIsPushComplete, done && mCompletedPush, &cQtShowSyncDriver::isPushCompleteChanged);
    SetFlag(mIsPullComplete, done && !mCompletedPush, &cQtShowSyncDriver::isPullCompleteChanged);
    if (StateAsInt == STATE_TIME_OUT)
        Q_EMIT syncTimeOutSignal();
    else if (StateAsInt == STATE_ABORT)
        Q_EMIT syncAbortedSignal();
}
