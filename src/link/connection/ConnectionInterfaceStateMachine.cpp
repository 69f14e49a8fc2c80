/*
 * Drives a session with a console, or an offline one, from disconnected through connecting and
 * data sync to connected and back through cleanup. BuildStates defines the allowed moves; the
 * entry handlers do the work and emit the signals that trigger the next move. A normal and a quick
 * connection share ConnectToUnit and StartDiscovery, but the quick one retries while the network
 * connection is in use. The handshake exists from the start of syncing until the connected,
 * cleanup or ignore-disconnect state deletes it, and it is created and deleted under the system
 * lock.
 */
#include "link/connection/ConnectionInterfaceStateMachine.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "link/handshake/ConnectionHandshake.h"
#include "link/connection/ConnectionStatusBase.h"
#include "link/connection/GuardedSignalTransition.h"
#include "link/connection/NetworkConnection.h"

#include <QState>
#include <QTimer>

namespace {
// The parent owns the state and also sets its nesting: a state as parent makes this a child state,
// the machine makes it a top-level one.
QState* NewState(const char* name, QState* parent)
{
    auto* state = new QState(parent);
    state->setObjectName(QString::fromLatin1(name));
    return state;
}
} // namespace

cConnectionInterfaceStateMachine::cConnectionInterfaceStateMachine(
    cConnectionStatusBase* parent, cNetworkConnection* network)
    : QStateMachine(parent)
    , mStatus(parent)
    , mNetwork(network)
    , mRetryTimer(new QTimer)
{
    mRetriesLeft = mRetryBudgetMs / mRetryIntervalMs;
    mRetryTimer->setSingleShot(true);
    connect(mRetryTimer, &QTimer::timeout, this, &cConnectionInterfaceStateMachine::RetryConnection);

    setObjectName(QStringLiteral("ConnectionInterfaceStateMachine"));
    BuildStates();
    // Starting only schedules the machine, which enters its first state from the event loop, so
    // the network signals below are connected before a handler runs.
    start();

    if (mNetwork) {
        connect(mNetwork, &cNetworkConnection::SocketConnected, this,
            &cConnectionInterfaceStateMachine::SocketConnected);
        connect(mNetwork, &cNetworkConnection::LostCommsSignal, this,
            &cConnectionInterfaceStateMachine::UnitLostCommsSignal);
        // Queued so that a disconnection raised from inside a handler, for instance during
        // RequestDisconnect, is dealt with after that handler returns.
        connect(mNetwork, &cNetworkConnection::ConnectionDisconnected, this,
            &cConnectionInterfaceStateMachine::UnitDisconnected, Qt::QueuedConnection);
    }
}

cConnectionInterfaceStateMachine::~cConnectionInterfaceStateMachine()
{
    DeleteHandshake();
    delete mRetryTimer;
}

// Builds the whole transition table. A signal without a transition from the active state or its
// parents is ignored, so adding a state means deciding here which signals it answers.
void cConnectionInterfaceStateMachine::BuildStates()
{
    using M = cConnectionInterfaceStateMachine;
    QState* disconnected = NewState("Disconnected", this);
    QState* connecting = NewState("Connecting", this);
    QState* connectingToUnit = NewState("ConnectingToUnit", connecting);
    QState* syncingData = NewState("SyncingData", connecting);
    QState* connected = NewState("Connected", this);
    QState* cleanup = NewState("Cleanup", this);
    QState* ignoreDisconnect = NewState("IgnoreDisconnect", this);
    QState* quickConnecting = NewState("QuickConnecting", this);
    QState* quickToUnit = NewState("ConnectingToUnit", quickConnecting);
    QState* quickRetry = NewState("RetryStartConnect", quickConnecting);
    QState* quickSyncing = NewState("SyncingData", quickConnecting);
    // A state with children needs an initial one, or the machine stops with an error on entering
    // it.
    connecting->setInitialState(connectingToUnit);
    quickConnecting->setInitialState(quickToUnit);

    connect(disconnected, &QState::entered, this, &M::DisconnectedStateEntered);
    connect(connecting, &QState::entered, this, &M::ConnectingStateEntered);
    connect(connectingToUnit, &QState::entered, this, &M::Connecting_ConnectingToUnitStateEntered);
    connect(syncingData, &QState::entered, this, &M::Connecting_SyncingDataStateEntered);
    connect(connected, &QState::entered, this, &M::ConnectedStateEntered);
    connect(cleanup, &QState::entered, this, &M::CleanupStateEntered);
    connect(ignoreDisconnect, &QState::entered, this, &M::IgnoreDisconnectStateEntered);
    connect(quickConnecting, &QState::entered, this, &M::QuickConnectingStateEntered);
    connect(quickToUnit, &QState::entered, this, &M::QuickConnecting_ConnectingToUnitStateEntered);
    connect(quickRetry, &QState::entered, this, &M::QuickConnecting_RetryStartStateEntered);
    connect(quickSyncing, &QState::entered, this, &M::QuickConnecting_SyncingDataStateEntered);

    // Guarded transitions fire only while the connection is not offline.
    auto guarded = [this](QState* from, auto signal, const char* name, QState* to) {
        auto* transition = new cGuardedSignalTransition(this, signal, from);
        // The offline flag is read when the signal arrives, not when the table is built, so one
        // table serves online and offline sessions.
        transition->SetGuard([this] { return !mStatus->isOffline(); });
        transition->SetName(QString::fromLatin1(name));
        transition->setTargetState(to);
    };

    disconnected->addTransition(this, &M::StartConnectToUnitSignal, connecting);
    disconnected->addTransition(this, &M::StartQuickConnect, quickConnecting);

    // Transitions on the parent apply in both child states, so a failure or cancellation leads to
    // cleanup while connecting and while syncing.
    connecting->addTransition(this, &M::ConnectionAttemptFailedSignal, cleanup);
    connecting->addTransition(this, &M::UserCancelledConnectionAttemptSignal, cleanup);
    connecting->addTransition(this, &M::UnitLostCommsSignal, cleanup);
    guarded(connecting, &M::UnitDisconnected, "UnitDisconnected", cleanup);
    connectingToUnit->addTransition(this, &M::UnitConnectedSignal, syncingData);
    syncingData->addTransition(this, &M::DataSyncCompleteSignal, connected);

    connected->addTransition(this, &M::UserDisconnectedSignal, cleanup);
    connected->addTransition(this, &M::StartQuickConnect, quickConnecting);
    connected->addTransition(this, &M::StartSyncFromStagio, ignoreDisconnect);
    connected->addTransition(this, &M::EndSyncAndGoToEditor, connecting);
    // An offline session has no unit to lose, so once connected it ignores lost communication as
    // well as disconnection.
    guarded(connected, &M::UnitLostCommsSignal, "UnitLostCommsSignal", cleanup);
    guarded(connected, &M::UnitDisconnected, "UnitDisconnected", cleanup);

    // Lost communication and disconnection have no transition in this group. A quick attempt
    // leaves it through a failure or a completed sync.
    quickConnecting->addTransition(this, &M::ConnectionAttemptFailedSignal, cleanup);
    quickToUnit->addTransition(this, &M::UnitConnectedSignal, quickSyncing);
    quickToUnit->addTransition(this, &M::ConnectionInUse, quickRetry);
    // The retry timer fires RetryConnection, which closes the loop: try, find the connection in
    // use, wait, try again.
    quickRetry->addTransition(this, &M::RetryConnection, quickToUnit);
    quickSyncing->addTransition(this, &M::DataSyncCompleteSignal, connected);

    // UnitDisconnected is left out on purpose of this state's list: the disconnection that its
    // entry handler requests must not lead to cleanup.
    ignoreDisconnect->addTransition(this, &M::UserDisconnectedSignal, cleanup);
    ignoreDisconnect->addTransition(this, &M::ConnectionAttemptFailedSignal, cleanup);
    ignoreDisconnect->addTransition(this, &M::StartQuickConnect, quickConnecting);
    ignoreDisconnect->addTransition(this, &M::EndSyncAndGoToEditor, connecting);

    cleanup->addTransition(this, &M::CleanupCompleteSignal, disconnected);

    setInitialState(disconnected);
}

// The retry count is the budget divided by the interval, rounded down: 1000 ms at 400 ms gives 2
// retries. An interval of zero is refused because it is the divisor, while a budget of zero is
// valid and means no retries. A wait already running keeps its old interval.
void cConnectionInterfaceStateMachine::SetRetryTiming(int intervalMs, int budgetMs)
{
    if (intervalMs <= 0 || budgetMs < 0) {
        BRIO_LOG_ERROR("%s bad retry timing %d / %d", __func__, intervalMs, budgetMs);
        return;
    }
    mRetryIntervalMs = intervalMs;
    mRetryBudgetMs = budgetMs;
    mRetriesLeft = mRetryBudgetMs / mRetryIntervalMs;
}

// Emits only on a real change, so a child state that sets its parent's value again causes no extra
// notification.
void cConnectionInterfaceStateMachine::SetCurrentState(eCurrentState state)
{
    if (state == mCurrentState)
        return;
    mCurrentState = state;
    Q_EMIT currentStateChanged();
}

bool cConnectionInterfaceStateMachine::IsAttempting() const
{
    return mCurrentState == ConnectingState || mCurrentState == QuickConnectingState;
}

// The reason is stored before the signal, so it is in place when the failure is handled.
void cConnectionInterfaceStateMachine::FailAttempt(const QString& reason)
{
    mStatus->setConnectionFailureReason(reason);
    Q_EMIT ConnectionAttemptFailedSignal();
}

void cConnectionInterfaceStateMachine::DeleteHandshake()
{
    if (!mHandshake)
        return;
    // The lock is taken only when there is a handshake to delete, and is held while its destructor
    // runs.
    LockBrioSystem();
    mHandshake.reset();
    UnlockBrioSystem();
}

void cConnectionInterfaceStateMachine::DisconnectedStateEntered()
{
    SetCurrentState(DisconnectedState);
    // Refills the retry count, which a failed quick attempt leaves below zero.
    mRetriesLeft = mRetryBudgetMs / mRetryIntervalMs;
}

void cConnectionInterfaceStateMachine::ConnectingStateEntered()
{
    SetCurrentState(ConnectingState);
    // Clears the reason left by an earlier attempt, so that it is not shown for this one.
    mStatus->setConnectionFailureReason(QString());
}

void cConnectionInterfaceStateMachine::ConnectedStateEntered()
{
    SetCurrentState(ConnectedState);
    DeleteHandshake();
    mRetriesLeft = mRetryBudgetMs / mRetryIntervalMs;
}

// The order matters: the timer stops first so no retry fires during cleanup, and the disconnect
// request comes before the offline flag is set, since that flag would suppress it. The completion
// signal goes last because it leads to the disconnected state.
void cConnectionInterfaceStateMachine::CleanupStateEntered()
{
    SetCurrentState(CleanupState);
    mRetryTimer->stop();
    if (!mStatus->isOffline() && mNetwork)
        mNetwork->RequestDisconnect();
    DeleteHandshake();
    mStatus->setIsOffline(true);
    Q_EMIT CleanupCompleteSignal();
}

// Drops the unit and the handshake but, unlike cleanup, leaves the offline flag alone and stays
// here until another signal arrives.
void cConnectionInterfaceStateMachine::IgnoreDisconnectStateEntered()
{
    SetCurrentState(IgnoreDisconnectState);
    if (!mStatus->isOffline() && mNetwork)
        mNetwork->RequestDisconnect();
    DeleteHandshake();
}

void cConnectionInterfaceStateMachine::QuickConnectingStateEntered()
{
    SetCurrentState(QuickConnectingState);
}

void cConnectionInterfaceStateMachine::Connecting_ConnectingToUnitStateEntered()
{
    SetCurrentState(ConnectingState);
    ConnectToUnit();
}

void cConnectionInterfaceStateMachine::Connecting_SyncingDataStateEntered()
{
    SetCurrentState(ConnectingState);
    StartDiscovery();
}

void cConnectionInterfaceStateMachine::QuickConnecting_ConnectingToUnitStateEntered()
{
    SetCurrentState(QuickConnectingState);
    ConnectToUnit();
}

void cConnectionInterfaceStateMachine::QuickConnecting_SyncingDataStateEntered()
{
    SetCurrentState(QuickConnectingState);
    StartDiscovery();
}

void cConnectionInterfaceStateMachine::QuickConnecting_RetryStartStateEntered()
{
    SetCurrentState(QuickConnectingState);
    // The count is tested before it is lowered. With 2 retries left, the first two entries start
    // the timer and the third finds 0 and fails, which makes three connection attempts in all.
    const int retries = mRetriesLeft--;
    if (retries > 0) {
        mRetryTimer->start(mRetryIntervalMs);
        return;
    }
    mStatus->setConnectionFailureReason(mStatus->isEditorConnection()
            ? QStringLiteral("Failed to start Offline session")
            : QStringLiteral("Failed to start Stagio session"));
    // Sent before the failure signal, with the reason already set, so listeners hear of it before
    // cleanup is requested.
    Q_EMIT mStatus->quickConnectFailedSignal();
    Q_EMIT ConnectionAttemptFailedSignal();
}

void cConnectionInterfaceStateMachine::SocketConnected(bool Connected)
{
    // The network object may report a socket result outside an attempt; acting on it then would
    // emit signals for an attempt that is over.
    if (!IsAttempting())
        return;
    if (Connected) {
        Q_EMIT UnitConnectedSignal();
        return;
    }
    FailAttempt(QStringLiteral("Could not open a connection to the unit"));
}

void cConnectionInterfaceStateMachine::DiscoveryFailedSlot()
{
    // The text is read now because cleanup deletes the handshake. Without one, the reason is
    // empty.
    FailAttempt(mHandshake ? mHandshake->ErrorText() : QString());
}

void cConnectionInterfaceStateMachine::ConnectToUnit()
{
    // An offline session needs no socket, so it reports success at once and moves on to the sync
    // step.
    if (mStatus->isOffline()) {
        Q_EMIT UnitConnectedSignal();
        return;
    }
    if (!mNetwork) {
        BRIO_LOG_ERROR("%s no network connection", __func__);
        FailAttempt(QStringLiteral("Could not open a connection to the unit"));
        return;
    }
    // A refused start is reported as a connection in use, which sends a quick connection to its
    // retry state. The result of a start that is accepted arrives later in SocketConnected.
    if (!mNetwork->StartConnection(mStatus->hostIPAddress().toUtf8().toStdString()))
        Q_EMIT ConnectionInUse();
}

// Creates the handshake for the current session, connects its callbacks and starts it. It runs on
// entry to either syncing state, and success comes back as DataSyncCompleteSignal.
void cConnectionInterfaceStateMachine::StartDiscovery()
{
    // A second handshake must not replace a running one, so the request is logged and the existing
    // handshake carries on.
    if (mHandshake) {
        BRIO_LOG_ERROR("Discovery object already exists mCurrentState:%d", static_cast<int>(mCurrentState));
        return;
    }
    sConnectionHandshakeRequest request;
    request.offline = mStatus->isOffline();
    // An editor connection asks for session type 3, any other for 2.
    request.sessionType = 2 + (mStatus->isEditorConnection() ? 1 : 0);
    LockBrioSystem();
    mHandshake = CreateConnectionHandshake(request);
    UnlockBrioSystem();
    if (!mHandshake) {
        FailAttempt(QStringLiteral("Could not start the session"));
        return;
    }

    // Each handshake gets its own number and its callbacks remember it. If handshake 4 was deleted
    // and 5 is running, a late callback from 4 compares 4 with 5 and does nothing; the null test
    // covers the time when no handshake exists.
    const quint64 generation = ++mHandshakeGeneration;
    auto current = [this, generation] { return mHandshake && mHandshakeGeneration == generation; };
    iConnectionHandshake::sCallbacks callbacks;
    callbacks.discoveryComplete = [this, current](UBYTE boxId, ULONG hwVersion, UBYTE featureVersion,
                                      UBYTE maintenanceVersion, ULONG svnVersion) {
        if (current())
            Q_EMIT DiscoveryCompleteSignal(boxId, hwVersion, featureVersion, maintenanceVersion, svnVersion);
    };
    callbacks.sceneSyncComplete = [this, current] {
        if (current())
            Q_EMIT DataSyncCompleteSignal();
    };
    callbacks.discoveryError = [this, current] {
        if (current())
            DiscoveryFailedSlot();
    };
    // Connected before the start, so a result reported during Start is not missed.
    mHandshake->ConnectSignals(this, callbacks);
    mHandshake->Start(static_cast<UBYTE>(mStatus->OfflineBoxId()));
}
