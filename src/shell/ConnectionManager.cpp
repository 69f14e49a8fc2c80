/*
 * Owns the normal and the sync connection and combines their events into signals for the whole
 * program. The normal connection's offline flag is mirrored here and switches the offline meter
 * source. A failed quick connect on one connection is passed to the other's state machine, so both
 * attempts end together.
 */
#include "shell/ConnectionManager.h"

#include "link/connection/NetworkConnection.h"
#include "shell/Application.h"
#include "shell/ConnectionStatus.h"

cConnectionManager::cConnectionManager(QObject* networkConnection, cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent)
    , mBoxInfo(boxInfo)
{
    mNormalConnection = new cConnectionStatus(this, networkConnection, false);
    mNormalConnection->setObjectName(QStringLiteral("ConnectionStatusNormal"));
    mSyncConnection = new cConnectionStatus(this, networkConnection, true);
    mSyncConnection->setObjectName(QStringLiteral("ConnectionStatusSync"));

    // A connection object of another type gives null here, and low TTL warnings are then not
    // relayed.
    if (auto* network = qobject_cast<cNetworkConnection*>(networkConnection))
        connect(network, &cNetworkConnection::UnitLowTTLWarning, this, &cConnectionManager::lowTTLWarningSignal);
    connect(mNormalConnection, &cConnectionStatus::isOfflineChanged, this, &cConnectionManager::RefreshEditorMode);
    connect(mSyncConnection, &cConnectionStatus::quickConnectFailedSignal, this,
        &cConnectionManager::QuickConnectFailedSlot);
    connect(mNormalConnection, &cConnectionStatus::quickConnectFailedSignal, this,
        &cConnectionManager::QuickConnectFailedSlot);
    connect(mNormalConnection, &cConnectionStatus::offlineModeDisconnectSignal, this,
        &cConnectionManager::offlineModeDisconnectSignal);
    // Picks up the offline state the normal connection already has, since a change made before the
    // connect above would have gone unheard.
    RefreshEditorMode();
}

cConnectionManager::~cConnectionManager() = default;

void cConnectionManager::setEditorConnection(bool editorConnection)
{
    if (editorConnection == mEditorConnection)
        return;
    mEditorConnection = editorConnection;
    Q_EMIT editorConnectionChanged();
}

void cConnectionManager::setPrimaryConnectionComplete(bool complete)
{
    if (complete == mPrimaryConnectionComplete)
        return;
    mPrimaryConnectionComplete = complete;
    Q_EMIT primaryConnectionCompleteChanged();
}

void cConnectionManager::RefreshEditorMode()
{
    const bool offline = mNormalConnection->isOffline();
    if (offline == mOfflineMode)
        return;
    // Stored before the metering call and the signal, so that listeners reading the mode see the
    // new value.
    mOfflineMode = offline;
    cApplication::Instance()->SetDummyMetering(offline);
    Q_EMIT offlineModeChanged();
}

void cConnectionManager::DiscoveryCompleteSlot(UBYTE, ULONG, UBYTE, UBYTE, ULONG)
{
    // Both connections' state machines report here, but the test is on the normal connection in
    // either case.
    if (mNormalConnection->isOffline())
        Q_EMIT offlineModeConnectedSignal();
}

void cConnectionManager::QuickConnectFailedSlot()
{
    // If the sync connection failed, the normal one is told, and the other way round. A direct
    // call has no sender and so also picks the normal one.
    cConnectionStatus* other = sender() == mNormalConnection ? mSyncConnection : mNormalConnection;
    Q_EMIT other->StateMachine()->ConnectionAttemptFailedSignal();
    Q_EMIT quickConnectFailedSignal();
}

void cConnectionManager::requestLogoutDueToSyncConnectionFailure()
{
    // Unlike QuickConnectFailedSlot, this always ends the normal connection's attempt and leaves
    // the sync connection's state machine alone.
    Q_EMIT mNormalConnection->StateMachine()->ConnectionAttemptFailedSignal();
    Q_EMIT quickConnectFailedSignal();
}
