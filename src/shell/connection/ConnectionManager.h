/*
 * Holds the session state that QML binds to and the hub reacts to. Getters hand out stored
 * members, and changes are announced through signals. The hub hangs its library, show, selection
 * and menu resets on cleanupSignal and its archive handling on the offline signals, so when these
 * are emitted matters well beyond this class.
 */
#pragma once

#include "core/BrioTypes.h"
#include "core/SessionInfo.h"
#include "shell/connection/ConnectionStatus.h"

#include <QObject>

class cBoxInfo;

// Owns the two connections, the normal one (a console or the offline session) and
// the editor-sync one, derives the offline mode from the normal one, relays the low
// time-to-live warning and keeps the remembered login.
class cConnectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool primaryConnectionComplete READ primaryConnectionComplete WRITE setPrimaryConnectionComplete NOTIFY
            primaryConnectionCompleteChanged)
    Q_PROPERTY(bool offlineMode READ offlineMode NOTIFY offlineModeChanged)
    Q_PROPERTY(cConnectionStatus* normalConnection READ normalConnection CONSTANT)
    Q_PROPERTY(cConnectionStatus* syncConnection READ syncConnection CONSTANT)
    Q_PROPERTY(bool editorConnection READ editorConnection WRITE setEditorConnection NOTIFY editorConnectionChanged)
    Q_PROPERTY(cSessionInfo* remembered READ remembered CONSTANT)

public:
    // The box info is kept as a bare pointer and never owned, so it must outlive each use of
    // BoxInfo().
    cConnectionManager(QObject* networkConnection, cBoxInfo* boxInfo, QObject* parent);
    ~cConnectionManager() override;

    bool offlineMode() const { return mOfflineMode; }
    cConnectionStatus* normalConnection() const { return mNormalConnection; }
    cConnectionStatus* syncConnection() const { return mSyncConnection; }
    bool editorConnection() const { return mEditorConnection; }
    void setEditorConnection(bool editorConnection);
    bool primaryConnectionComplete() const { return mPrimaryConnectionComplete; }
    void setPrimaryConnectionComplete(bool complete);
    // Points at a member, so it is never null; callers must not delete it or keep it longer than
    // the manager.
    cSessionInfo* remembered() { return &mRemembered; }
    const cSessionInfo* remembered() const { return &mRemembered; }
    cBoxInfo* BoxInfo() const { return mBoxInfo; }

    Q_INVOKABLE void requestLogoutDueToSyncConnectionFailure();

Q_SIGNALS:
    void primaryConnectionCompleteChanged();
    // Carries no value: receivers call offlineMode() themselves, so mOfflineMode has to be updated
    // before this is emitted.
    void offlineModeChanged();
    void lowTTLWarningSignal(bool low);
    void editorConnectionChanged();
    void quickConnectFailedSignal();
    void cleanupSignal();
    void offlineModeConnectedSignal();
    void offlineModeDisconnectSignal();

public Q_SLOTS:
    void DiscoveryCompleteSlot(
        UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion, ULONG SvnVersion);
    void RefreshEditorMode();
    void QuickConnectFailedSlot();

private:
    cSessionInfo mRemembered;
    cBoxInfo* mBoxInfo; // not owned
    bool mOfflineMode = false;
    bool mEditorConnection = false;
    bool mPrimaryConnectionComplete = false;
    // Both statuses are CONSTANT properties, which QML does not read again, so neither object may
    // be swapped after the first read.
    cConnectionStatus* mNormalConnection = nullptr;
    cConnectionStatus* mSyncConnection = nullptr;
};
