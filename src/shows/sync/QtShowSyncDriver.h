#pragma once

#include "shows/sync/ShowSyncDriver.h"

#include <QObject>
#include <QString>

// The show-sync driver for the GUI thread: every state change travels queued to
// RefreshPropertiesForState, which turns it into the ready, syncing and complete
// flags and the time-out and abort signals.
class cQtShowSyncDriver : public QObject, public cShowSyncDriver
{
    Q_OBJECT
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(bool isPullComplete READ isPullComplete NOTIFY isPullCompleteChanged)
    Q_PROPERTY(bool isPushComplete READ isPushComplete NOTIFY isPushCompleteChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    // Takes over the six file-sync drivers; create it under the dispatch lock.
    cQtShowSyncDriver(cFileSyncDriver* nvPush, cFileSyncDriver* nvPull, cFileSyncDriver* scenePush,
        cFileSyncDriver* scenePull, cFileSyncDriver* libraryPush, cFileSyncDriver* libraryPull);

    bool isReady() const { return mIsReady; }
    bool isPullComplete() const { return mIsPullComplete; }
    bool isPushComplete() const { return mIsPushComplete; }
    bool isSyncing() const { return mIsSyncing; }

Q_SIGNALS:
    // Emitted on the dispatch thread.
    void stateChanged(int StateAsInt);
    void syncFailSignal(QString Reason);
    // Emitted on the GUI thread.
    void isReadyChanged();
    void isPullCompleteChanged();
    void isPushCompleteChanged();
    void isSyncingChanged();
    void syncTimeOutSignal();
    void syncAbortedSignal();
    // Dispatch thread, just before the state change to done: the direction of the
    // sync that finished.
    void completedDirectionSignal(bool Push);

public Q_SLOTS:
    void RefreshPropertiesForState(int StateAsInt);

protected:
    void SetSyncState(eSyncState state) override;
    void ReportSyncFailure(const char* text) override;
    void ReportCompletion(bool push) override;

private:
    void CompletedDirectionSlot(bool Push) { mCompletedPush = Push; }
    void SetFlag(bool& flag, bool value, void (cQtShowSyncDriver::*changed)());

    bool mIsReady = false;
    bool mIsPullComplete = false;
    bool mIsPushComplete = false;
    bool mIsSyncing = false;
    // The direction of the last sync that reached done, delivered before its state.
    bool mCompletedPush = false;
};
