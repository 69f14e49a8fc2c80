/*
 * Runs the connection state machine against a fake handshake factory and the real network
 * singleton, with signals emitted by hand in place of a socket. A test starts an attempt on the
 * machine, reports the socket through the network object, then lets the fake handshake finish or
 * fail. Reports only count in the right state, so each step waits for the state before it. The
 * fixture records the state numbers in the order they are entered, and the tests compare that list
 * along with failure reasons and signal counts.
 */
#include "FakeHandshake.h"
#include "LogCapture.h"

#include "link/connection/ConnectionInterfaceStateMachine.h"
#include "link/connection/ConnectionStatusBase.h"
#include "link/connection/NetworkConnection.h"

#include <QSignalSpy>
#include <QState>
#include <QTest>

#include <memory>

using M = cConnectionInterfaceStateMachine;
// Lets the enum be stored in a QVariant, the form in which signal spies keep arguments and QObject
// properties are read.
Q_DECLARE_METATYPE(M::eCurrentState)

namespace {

// Stands in for the application's status object and makes the box id a plain field. A test changes
// boxId before starting, and the same number must then turn up in the handshake's startedWith
// list.
class cTestStatus : public cConnectionStatusBase
{
public:
    using cConnectionStatusBase::cConnectionStatusBase;
    int OfflineBoxId() const override { return boxId; }
    int boxId = 3;
};

// One connection with its machine on the network singleton, the connection slot held
// so that no real attempt starts: every StartConnection reports the slot in use.
struct sMachineFixture
{
    explicit sMachineFixture(bool editor = false, bool offline = false)
        : network(cNetworkConnection::Instance())
        , status(std::make_unique<cTestStatus>(nullptr, editor))
    {
        // Takes the slot before the machine exists, so its first start already finds the slot in
        // use. The destructor gives it back.
        network->AcquireConnection();
        status->setIsOffline(offline);
        status->SetHostIPAddress(QStringLiteral("10.1.2.3"));
        // The pointer is not owned here: the machine goes away together with the status object, so
        // it must not be used once status has been reset.
        machine = new M(status.get(), network);
        states = std::make_unique<QSignalSpy>(machine, &M::currentStateChanged);
        // A QStateMachine starts through the event loop. Handling events here lets it reach its
        // initial state before the recorder below is connected, so seen begins with the first
        // change a test causes and not with a leading 0.
        QCoreApplication::processEvents();
        machine->connect(machine, &M::currentStateChanged, [this] { seen.append(machine->currentState()); });
    }
    // The status goes first because it takes the machine with it, and the machine was given the
    // network pointer. Only then is the slot released and the singleton deleted, which gives the
    // next fixture a new network object. Resetting a status that a test has already reset does
    // nothing.
    ~sMachineFixture()
    {
        status.reset();
        network->ReleaseConnection();
        cNetworkConnection::DeleteInstance();
    }

    // Keeps the event loop running until the state matches and returns false on timeout. It looks
    // at the state only between rounds of events, so a state that is left again quickly can be
    // missed; such passages are checked through seen instead.
    bool WaitFor(M::eCurrentState state) { return QTest::qWaitFor([&] { return machine->currentState() == state; }); }
    // Connect, socket up, handshake done.
    bool Connect()
    {
        // An offline session has no socket step and goes straight to the handshake. Online, the
        // socket report must wait for ConnectingState, because the machine ignores reports that
        // come outside an attempt.
        Q_EMIT machine->StartConnectToUnitSignal();
        if (!status->isOffline()) {
            if (!QTest::qWaitFor([&] { return machine->currentState() == M::ConnectingState; }))
                return false;
            Q_EMIT network->SocketConnected(true);
        }
        if (!QTest::qWaitFor([&] { return !factory.last.isNull(); }))
            return false;
        Q_EMIT factory.last->SceneSyncCompleteSignal();
        return WaitFor(M::ConnectedState);
    }

    cFakeHandshakeFactory factory;
    cNetworkConnection* network;
    std::unique_ptr<cTestStatus> status;
    M* machine = nullptr;
    std::unique_ptr<QSignalSpy> states;
    // State numbers in order of entry. 0 is disconnected, 1 connecting, 2 connected and 5 quick
    // connecting; a 3 appears on the way back to 0, when the machine cleans up.
    QList<int> seen;
};

} // namespace

class tst_ConnectionInterfaceStateMachine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsDisconnectedWithNamedStates();
    void connectsThroughHandshake_data();
    void connectsThroughHandshake();
    void failuresEndInCleanup_data();
    void failuresEndInCleanup();
    void offlineSessionAndGuards();
    void onlineGuardsLetLossThrough();
    void quickConnectGivesUpAfterElevenStarts_data();
    void quickConnectGivesUpAfterElevenStarts();
    void syncAndBackToEditor();
    void socketReportsOutsideAnAttemptAreIgnored();
    void secondDiscoveryIsRefused();
    void missingHandshakeFailsTheAttempt();
};

void tst_ConnectionInterfaceStateMachine::startsDisconnectedWithNamedStates()
{
    sMachineFixture f;
    QCOMPARE(f.machine->objectName(), QStringLiteral("ConnectionInterfaceStateMachine"));
    QVERIFY(f.machine->isRunning());
    QCOMPARE(f.machine->currentState(), M::DisconnectedState);
    QCOMPARE(f.machine->RetriesLeft(), 10);
    QStringList names;
    // The search covers nested states too, which is why ConnectingToUnit and SyncingData each
    // appear twice: two separate states share the name. Sorting makes the comparison independent
    // of the order in which the children were created.
    for (QState* state : f.machine->findChildren<QState*>())
        names.append(state->objectName());
    names.sort();
    QCOMPARE(names,
        QStringList({ "Cleanup", "Connected", "Connecting", "ConnectingToUnit", "ConnectingToUnit", "Disconnected",
            "IgnoreDisconnect", "QuickConnecting", "RetryStartConnect", "SyncingData", "SyncingData" }));
    QCOMPARE(f.machine->property("currentState").toInt(), 0);
}

void tst_ConnectionInterfaceStateMachine::connectsThroughHandshake_data()
{
    // The editor flag goes into the status object, and the session type is what the factory must
    // then be asked for: 2 without the flag, 3 with it.
    QTest::addColumn<bool>("editor");
    QTest::addColumn<int>("sessionType");
    QTest::newRow("normal") << false << 2;
    QTest::newRow("editor sync") << true << 3;
}

void tst_ConnectionInterfaceStateMachine::connectsThroughHandshake()
{
    QFETCH(bool, editor);
    QFETCH(int, sessionType);
    sMachineFixture f(editor);
    f.status->boxId = 7;
    // A reason left by an earlier attempt has to be gone as soon as a new one starts, so it is
    // planted here and checked right after ConnectingState is reached.
    f.status->setConnectionFailureReason(QStringLiteral("left over"));
    QSignalSpy inUse(f.machine, &M::ConnectionInUse);
    QSignalSpy discovered(f.machine, &M::DiscoveryCompleteSignal);
    QSignalSpy disconnectRequests(f.network, &cNetworkConnection::CallDisconnect);

    Q_EMIT f.machine->StartConnectToUnitSignal();
    QVERIFY(f.WaitFor(M::ConnectingState));
    QCOMPARE(f.status->connectionFailureReason(), QString());
    // The slot is in use: the machine waits in ConnectingToUnit.
    QCOMPARE(inUse.count(), 1);
    // Gives the machine time to do something wrong: without a socket report it must neither leave
    // the state nor ask for a handshake.
    QTest::qWait(20);
    QCOMPARE(f.machine->currentState(), M::ConnectingState);
    QVERIFY(f.factory.requests.isEmpty());

    Q_EMIT f.network->SocketConnected(true);
    QTRY_VERIFY(!f.factory.last.isNull());
    QCOMPARE(f.factory.requests.size(), 1);
    QCOMPARE(f.factory.requests[0].offline, false);
    QCOMPARE(f.factory.requests[0].sessionType, sessionType);
    QCOMPARE(f.factory.last->startedWith, QList<int>({ 7 }));

    // The machine passes the discovery result on with its arguments, of which the first and the
    // last are checked. Discovery alone does not complete the connection; the state stays at
    // connecting until the scene sync is done.
    Q_EMIT f.factory.last->DiscoveryCompleteSignal(3, 1, 6, 1, 92418);
    QCOMPARE(discovered.count(), 1);
    QCOMPARE(discovered[0][0].value<UBYTE>(), UBYTE(3));
    QCOMPARE(discovered[0][4].value<ULONG>(), ULONG(92418));
    QCOMPARE(f.machine->currentState(), M::ConnectingState);

    Q_EMIT f.factory.last->SceneSyncCompleteSignal();
    QVERIFY(f.WaitFor(M::ConnectedState));
    // The handshake object lives only as long as the attempt. The factory's pointer turns null by
    // itself when the object is deleted, so this shows that the machine really destroyed it.
    QVERIFY(f.factory.last.isNull());
    QVERIFY(!f.machine->HasHandshake());
    QCOMPARE(f.seen, QList<int>({ 1, 2 }));

    Q_EMIT f.machine->UserDisconnectedSignal();
    QVERIFY(f.WaitFor(M::DisconnectedState));
    QCOMPARE(f.seen, QList<int>({ 1, 2, 3, 0 }));
    QCOMPARE(disconnectRequests.count(), 1);
    // The fixture set the status to online, so cleaning up after the disconnect is what turned it
    // offline.
    QVERIFY(f.status->isOffline());
}

void tst_ConnectionInterfaceStateMachine::failuresEndInCleanup_data()
{
    // The rows cover both halves of an attempt, before and after the socket is up. Only a failed
    // socket and a handshake error leave a reason; cancelling, lost communication and a torn-down
    // link end with an empty one.
    QTest::addColumn<bool>("inSync"); // the failure comes during the handshake
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("reason");
    QTest::newRow("socket failed") << false << "socket" << "Could not open a connection to the unit";
    QTest::newRow("lost comms while connecting") << false << "lost" << "";
    QTest::newRow("cancel while connecting") << false << "cancel" << "";
    QTest::newRow("torn down while connecting") << false << "disconnected" << "";
    QTest::newRow("handshake error") << true << "error" << "Unit discovery timed out";
    QTest::newRow("cancel during handshake") << true << "cancel" << "";
    QTest::newRow("lost comms during handshake") << true << "lost" << "";
}

void tst_ConnectionInterfaceStateMachine::failuresEndInCleanup()
{
    QFETCH(bool, inSync);
    QFETCH(QString, trigger);
    QFETCH(QString, reason);
    sMachineFixture f;
    f.status->setConnectionFailureReason(QStringLiteral("from an earlier attempt"));
    QSignalSpy failed(f.machine, &M::ConnectionAttemptFailedSignal);
    QSignalSpy cleanup(f.machine, &M::CleanupCompleteSignal);

    Q_EMIT f.machine->StartConnectToUnitSignal();
    QVERIFY(f.WaitFor(M::ConnectingState));
    if (inSync) {
        Q_EMIT f.network->SocketConnected(true);
        QTRY_VERIFY(!f.factory.last.isNull());
        // The text sits on the handshake object, so it can be set only after the factory has made
        // one. In the error row it has to come back as the connection failure reason.
        f.factory.last->errorText = QStringLiteral("Unit discovery timed out");
    }
    if (trigger == "socket")
        Q_EMIT f.network->SocketConnected(false);
    else if (trigger == "lost")
        Q_EMIT f.network->LostCommsSignal();
    else if (trigger == "cancel")
        Q_EMIT f.machine->UserCancelledConnectionAttemptSignal();
    else if (trigger == "disconnected")
        Q_EMIT f.network->ConnectionDisconnected(QStringLiteral("10.1.2.3"), true, 1);
    else
        Q_EMIT f.factory.last->DiscoveryErrorSignal();

    QVERIFY(f.WaitFor(M::DisconnectedState));
    // All rows take the same way out, 1 then 3 then 0, and never touch 2. What differs is whether
    // the attempt is reported as failed.
    QCOMPARE(f.seen, QList<int>({ 1, 3, 0 }));
    QCOMPARE(f.status->connectionFailureReason(), reason);
    QCOMPARE(failed.count(), (trigger == "socket" || trigger == "error") ? 1 : 0);
    QCOMPARE(cleanup.count(), 1);
    QVERIFY(f.factory.last.isNull());
    QVERIFY(f.status->isOffline());
}

void tst_ConnectionInterfaceStateMachine::offlineSessionAndGuards()
{
    // Here the status starts offline. The slot is held as in the other tests, but an inUse count
    // of 0 shows that an offline start does not even try to take it.
    sMachineFixture f(false, true);
    f.status->boxId = 2;
    QSignalSpy disconnectRequests(f.network, &cNetworkConnection::CallDisconnect);
    QSignalSpy inUse(f.machine, &M::ConnectionInUse);

    Q_EMIT f.machine->StartConnectToUnitSignal();
    QTRY_VERIFY(!f.factory.last.isNull());
    QCOMPARE(inUse.count(), 0); // no TCP attempt offline
    QCOMPARE(f.factory.requests[0].offline, true);
    QCOMPARE(f.factory.last->startedWith, QList<int>({ 2 }));
    // A torn-down link means nothing to an offline attempt.
    Q_EMIT f.network->ConnectionDisconnected(QString(), false, 0);
    QTest::qWait(10);
    QCOMPARE(f.machine->currentState(), M::ConnectingState);

    Q_EMIT f.factory.last->SceneSyncCompleteSignal();
    QVERIFY(f.WaitFor(M::ConnectedState));
    // Once connected, an offline session ignores both kinds of loss. The short wait lets a wrongly
    // queued transition run before the state is checked.
    Q_EMIT f.network->LostCommsSignal();
    Q_EMIT f.network->ConnectionDisconnected(QString(), true, 2);
    QTest::qWait(10);
    QCOMPARE(f.machine->currentState(), M::ConnectedState);

    Q_EMIT f.machine->UserDisconnectedSignal();
    QVERIFY(f.WaitFor(M::DisconnectedState));
    // Ending an offline session must not ask the network to disconnect, in contrast to the online
    // case, where exactly one request is made.
    QCOMPARE(disconnectRequests.count(), 0);

    // Lost communication while connecting ends even an offline attempt.
    Q_EMIT f.machine->StartConnectToUnitSignal();
    QVERIFY(f.WaitFor(M::ConnectingState));
    Q_EMIT f.network->LostCommsSignal();
    QVERIFY(f.WaitFor(M::DisconnectedState));
}

void tst_ConnectionInterfaceStateMachine::onlineGuardsLetLossThrough()
{
    // Pass 0 tears the link down and pass 1 loses communication. Each pass builds its own fixture,
    // so the second one runs on a new machine and a new network singleton.
    for (int lost = 0; lost < 2; ++lost) {
        sMachineFixture f;
        QVERIFY(f.Connect());
        if (lost)
            Q_EMIT f.network->LostCommsSignal();
        else
            Q_EMIT f.network->ConnectionDisconnected(QStringLiteral("10.1.2.3"), true, 1);
        QVERIFY(f.WaitFor(M::DisconnectedState));
        // Only the last two entries are compared, since the connecting part of the list is covered
        // elsewhere.
        QCOMPARE(f.seen.mid(f.seen.size() - 2), QList<int>({ 3, 0 }));
    }
}

void tst_ConnectionInterfaceStateMachine::quickConnectGivesUpAfterElevenStarts_data()
{
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("reason");
    QTest::newRow("normal") << false << "Failed to start Stagio session";
    QTest::newRow("editor sync") << true << "Failed to start Offline session";
}

void tst_ConnectionInterfaceStateMachine::quickConnectGivesUpAfterElevenStarts()
{
    QFETCH(bool, editor);
    QFETCH(QString, reason);
    sMachineFixture f(editor);
    f.machine->SetRetryTiming(2, 20);
    QCOMPARE(f.machine->RetriesLeft(), 10);
    QSignalSpy inUse(f.machine, &M::ConnectionInUse);
    QSignalSpy quickFailed(f.status.get(), &cConnectionStatusBase::quickConnectFailedSignal);
    QSignalSpy failed(f.machine, &M::ConnectionAttemptFailedSignal);

    Q_EMIT f.machine->StartQuickConnect();
    QVERIFY(f.WaitFor(M::QuickConnectingState));
    QVERIFY(f.WaitFor(M::DisconnectedState));
    // The first start plus ten retries make 11, and the held slot makes each of them report that
    // it is in use. The counter is back at 10 afterwards, ready for another quick connect.
    QCOMPARE(inUse.count(), 11);
    QCOMPARE(quickFailed.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(f.status->connectionFailureReason(), reason);
    // The retries all happen inside state 5: it is recorded once, however many starts are made.
    QCOMPARE(f.seen, QList<int>({ 5, 3, 0 }));
    QCOMPARE(f.machine->RetriesLeft(), 10);
}

void tst_ConnectionInterfaceStateMachine::syncAndBackToEditor()
{
    sMachineFixture f;
    QVERIFY(f.Connect());
    QSignalSpy disconnectRequests(f.network, &cNetworkConnection::CallDisconnect);

    // Starting a sync from a connected online session asks for one disconnect and then waits in a
    // state where the loss of the link is expected.
    Q_EMIT f.machine->StartSyncFromStagio();
    QVERIFY(f.WaitFor(M::IgnoreDisconnectState));
    QCOMPARE(disconnectRequests.count(), 1);
    // The link going away is what the sync wanted: nothing happens.
    Q_EMIT f.network->ConnectionDisconnected(QStringLiteral("10.1.2.3"), false, 0);
    Q_EMIT f.network->LostCommsSignal();
    QTest::qWait(10);
    QCOMPARE(f.machine->currentState(), M::IgnoreDisconnectState);

    // Back to the editor: offline, so the offline session starts at once.
    f.status->setIsOffline(true);
    Q_EMIT f.machine->EndSyncAndGoToEditor();
    // The first request came from Connect() above, so the offline session is the second. No socket
    // report is sent in between.
    QTRY_COMPARE(f.factory.requests.size(), 2);
    QCOMPARE(f.factory.requests[1].offline, true);
    Q_EMIT f.factory.last->SceneSyncCompleteSignal();
    QVERIFY(f.WaitFor(M::ConnectedState));

    Q_EMIT f.machine->StartSyncFromStagio();
    QVERIFY(f.WaitFor(M::IgnoreDisconnectState));
    QCOMPARE(disconnectRequests.count(), 1); // offline: no request
    // Quick connect must also be reachable from the state that ignores disconnects, not just from
    // the disconnected one.
    Q_EMIT f.machine->StartQuickConnect();
    QVERIFY(f.WaitFor(M::QuickConnectingState));
}

void tst_ConnectionInterfaceStateMachine::socketReportsOutsideAnAttemptAreIgnored()
{
    sMachineFixture f;
    QSignalSpy unitConnected(f.machine, &M::UnitConnectedSignal);
    QSignalSpy failed(f.machine, &M::ConnectionAttemptFailedSignal);
    // Both reports arrive while disconnected, before any attempt. The later pair arrives while
    // connected. Neither may signal a failure or set a reason.
    Q_EMIT f.network->SocketConnected(true);
    Q_EMIT f.network->SocketConnected(false);
    QVERIFY(f.Connect());
    // Connect() may raise this signal itself, so the count is taken after it and only compared for
    // change.
    const int connectedBefore = unitConnected.count();
    Q_EMIT f.network->SocketConnected(true);
    Q_EMIT f.network->SocketConnected(false);
    QTest::qWait(10);
    QCOMPARE(unitConnected.count(), connectedBefore);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(f.machine->currentState(), M::ConnectedState);
    QCOMPARE(f.status->connectionFailureReason(), QString());
}

void tst_ConnectionInterfaceStateMachine::secondDiscoveryIsRefused()
{
    sMachineFixture f;
    Q_EMIT f.machine->StartConnectToUnitSignal();
    QVERIFY(f.WaitFor(M::ConnectingState));
    Q_EMIT f.network->SocketConnected(true);
    QTRY_VERIFY(!f.factory.last.isNull());
    QPointer<cFakeHandshake> first = f.factory.last;
    // Capturing starts only now, so the log holds just what the refused call writes and can be
    // compared as a whole list.
    LogCapture cap;
    f.machine->StartDiscovery();
    QCOMPARE(cap.lines(), QStringList({ "Discovery object already exists mCurrentState:1" }));
    QCOMPARE(f.factory.requests.size(), 1);
    QCOMPARE(f.factory.last, first);
    // The machine dies with its handshake object.
    f.status.reset();
    QVERIFY(first.isNull());
}

void tst_ConnectionInterfaceStateMachine::missingHandshakeFailsTheAttempt()
{
    sMachineFixture f(false, true);
    // The factory now hands out no handshake. The session is offline, so the machine gets to that
    // point without a socket report and has to end the attempt with a reason of its own.
    f.factory.refuse = true;
    QSignalSpy failed(f.machine, &M::ConnectionAttemptFailedSignal);
    Q_EMIT f.machine->StartConnectToUnitSignal();
    QVERIFY(f.WaitFor(M::DisconnectedState));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(f.status->connectionFailureReason(), QStringLiteral("Could not start the session"));
}

QTEST_GUILESS_MAIN(tst_ConnectionInterfaceStateMachine)
#include "tst_connectioninterfacestatemachine.moc"
