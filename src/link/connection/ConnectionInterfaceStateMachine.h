#pragma once

#include "core/BrioTypes.h"

#include <QStateMachine>

#include <memory>

class QState;
class QTimer;
class cConnectionStatusBase;
class cNetworkConnection;
class iConnectionHandshake;

// The state machine of one connection: it turns the user's requests and the link's
// events into one of six states that the connection pages follow, starts the TCP
// connection, runs the handshake (or the offline session) and tears everything
// down through Cleanup. Lives on the GUI thread, a child of its connection.
class cConnectionInterfaceStateMachine : public QStateMachine
{
    Q_OBJECT
    Q_PROPERTY(eCurrentState currentState READ currentState NOTIFY currentStateChanged)

public:
    enum eCurrentState {
        DisconnectedState = 0,
        ConnectingState = 1,
        ConnectedState = 2,
        CleanupState = 3,
        IgnoreDisconnectState = 4,
        QuickConnectingState = 5,
    };
    Q_ENUM(eCurrentState)

    cConnectionInterfaceStateMachine(cConnectionStatusBase* parent, cNetworkConnection* network);
    ~cConnectionInterfaceStateMachine() override;

    eCurrentState currentState() const { return mCurrentState; }
    bool HasHandshake() const { return mHandshake != nullptr; }
    // Quick-connect retries: one every interval until the budget is spent. Tests
    // shorten the interval; the number of retries stays budget / interval.
    void SetRetryTiming(int intervalMs, int budgetMs);
    int RetriesLeft() const { return mRetriesLeft; }

    void ConnectToUnit();
    void StartDiscovery();

Q_SIGNALS:
    void currentStateChanged();
    void StartConnectToUnitSignal();
    void ConnectionAttemptFailedSignal();
    void UserCancelledConnectionAttemptSignal();
    void UnitLostCommsSignal();
    void UnitDisconnected();
    void UserDisconnectedSignal();
    void CleanupCompleteSignal();
    void UnitConnectedSignal();
    void DataSyncCompleteSignal();
    void DiscoveryCompleteSignal(
        UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion, ULONG SvnVersion);
    void StartSyncFromStagio();
    void StartQuickConnect();
    void EndSyncAndGoToEditor();
    void ConnectionInUse();
    void RetryConnection();

public Q_SLOTS:
    void DisconnectedStateEntered();
    void ConnectingStateEntered();
    void ConnectedStateEntered();
    void CleanupStateEntered();
    void IgnoreDisconnectStateEntered();
    void QuickConnectingStateEntered();
    void Connecting_ConnectingToUnitStateEntered();
    void Connecting_SyncingDataStateEntered();
    void QuickConnecting_ConnectingToUnitStateEntered();
    void QuickConnecting_SyncingDataStateEntered();
    void QuickConnecting_RetryStartStateEntered();
    void SocketConnected(bool Connected);
    void DiscoveryFailedSlot();

private:
    void BuildStates();
    void SetCurrentState(eCurrentState state);
    void FailAttempt(const QString& reason);
    void DeleteHandshake();
    bool IsAttempting() const;

    eCurrentState mCurrentState = DisconnectedState;
    cConnectionStatusBase* mStatus;
    cNetworkConnection* mNetwork;
    std::unique_ptr<iConnectionHandshake> mHandshake;
    // Counts handshake objects, so a signal that a deleted one left queued is dropped.
    quint64 mHandshakeGeneration = 0;
    QTimer* mRetryTimer;
    int mRetriesLeft = 0;
    int mRetryIntervalMs = 100;
    int mRetryBudgetMs = 1000;
};
