/*
 * Checks the discovery handshake object in two ways: by handing it error codes directly, and by
 * letting it talk to a simulated console over a loopback socket while dispatch and tick threads
 * run. For the live cases a fixture starts the threads, creates the handshake and, once the socket
 * is up, publishes the connection as the unit link. Start then sends requests, which the simulator
 * records, and results come back as signals watched by spies. Handshake objects are created and
 * deleted with the system lock held, and console behaviour is set before the connection is opened.
 */
#include "DispatchLocked.h"
#include "HandshakeTestHub.h"
#include "LinkTestFixture.h"
#include "LogCapture.h"

#include "core/threads/ActionTick.h"
#include "core/protocol/BrioProtocol.h"
#include "core/threads/SyscallThread.h"
#include "link/LinkApplicationName.h"
#include "link/handshake/QtBrio2DiscoveryObject.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

namespace {

// The handshake against the loopback console with the real dispatch and tick
// threads; the test thread plays the GUI thread.
struct sLiveHandshake
{
    // Dispatch is started before the ticks, and the handshake comes last, under the lock, because
    // both threads may already be running by then. No session begins here; a test has to call
    // Start on the handshake itself.
    explicit sLiveHandshake(int sessionType)
    {
        link.simulator->SetPlayConsole(true);
        dispatch.Start();
        SetEventLoopRunning(true);
        tick.Start();
        cBrioSystemLocker lock;
        handshake = new cQtBrio2DiscoveryObject(sessionType);
    }
    ~sLiveHandshake()
    {
        {
            // The inner scope ends the lock before the dispatch thread is stopped, so Stop is not
            // called with the lock still held by this thread.
            cBrioSystemLocker lock;
            delete handshake;
        }
        SetEventLoopRunning(false);
        dispatch.Stop();
        SetUnitLink(nullptr);
    }
    bool Connect()
    {
        // The unit link is set only after the connection succeeds, so a false return leaves it as
        // it was. Tests wrap the call in QVERIFY and call Start afterwards.
        QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
        if (!link.Connect(connected))
            return false;
        SetUnitLink(link.network);
        return true;
    }
    QList<int> RequestKeys() const
    {
        // Keys come out in the order the console recorded the requests. Each payload is wrapped
        // with its explicit size, so zero bytes inside it do not cut it short, and the resulting
        // keys can be compared with those from RequestKey and PullKey.
        QList<int> keys;
        for (const cConsoleSimulator::sReceived& request : link.simulator->Requests()) {
            cBrioMessage message(
                std::string_view(request.payload.constData(), size_t(request.payload.size())), request.type);
            keys.append(cConsoleSimulator::RequestKeyOf(message));
        }
        return keys;
    }

    // Members are destroyed in reverse order, so the hub outlives the link and both thread
    // objects.
    sHandshakeHub hub;
    sLinkFixture link;
    cSyscallThread dispatch;
    cActionTickController tick {nullptr};
    // A raw pointer, because deletion has to happen under the lock and a test may replace the
    // object between connections. The destructor deletes whichever object is current.
    cQtBrio2DiscoveryObject* handshake = nullptr;
};

// Holds the dispatch thread for a while on every tick, as a busy session does.
class cBusyTicker : public cBrioObject
{
public:
    explicit cBusyTicker(int busyMs)
        : cBrioObject(BRIO_OBJ_SCAN_ON_TICK)
        , mBusy(std::chrono::milliseconds(busyMs))
    {}
    void ActionTick() override
    {
        // Spins instead of sleeping, so the thread stays occupied. With busyMs at 15, every tick
        // takes at least 15 ms; the steady clock keeps that true if the system time changes.
        const auto until = std::chrono::steady_clock::now() + mBusy;
        while (std::chrono::steady_clock::now() < until) {
        }
    }

private:
    std::chrono::milliseconds mBusy;
};

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first, to
// supply the rows for the test of the same name.
class tst_QtBrio2DiscoveryObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorTexts_data();
    void errorTexts();
    void portMessageComesFirstOnEveryConnection_data();
    void portMessageComesFirstOnEveryConnection();
    void fullHandshakeAgainstTheConsole();
    void consoleFailuresReachTheGuiThread_data();
    void consoleFailuresReachTheGuiThread();
};

void tst_QtBrio2DiscoveryObject::errorTexts_data()
{
    // Code 0 has an error text of its own, so zero does not mean success here. Codes 8, 20 and -1
    // share the fallback text, and code 3 appears twice because its text depends on the session
    // type.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sessionType");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << 2 << "Unknown unit ID";
    QTest::newRow("1") << 1 << 2 << "This app version does not match the TZ firmware you are running";
    QTest::newRow("2") << 2 << 2 << "The unit is currently busy and cannot accept connections";
    QTest::newRow("3 normal") << 3 << 2
                              << "A maximum of 3 TZ-Stagio connections, or a single editor sync session are allowed.";
    QTest::newRow("3 editor sync") << 3 << 3 << "Cannot sync while other apps are connected to TZ";
    QTest::newRow("4") << 4 << 2 << "Unit discovery timed out";
    QTest::newRow("5") << 5 << 2 << "Connection timed out";
    QTest::newRow("6") << 6 << 2 << "Feature request timed out";
    QTest::newRow("7") << 7 << 2 << "Socket sync timed out";
    QTest::newRow("8") << 8 << 2 << "Unknown Error";
    QTest::newRow("9") << 9 << 2 << "MIDI sync timed out";
    QTest::newRow("10") << 10 << 2 << "Scene cache pull timed out";
    QTest::newRow("11") << 11 << 2 << "Library cache pull timed out";
    QTest::newRow("12") << 12 << 2 << "Processing library cache pull timed out";
    QTest::newRow("13") << 13 << 3 << "Fx library cache pull timed out";
    QTest::newRow("14") << 14 << 2 << "Stereo Record list pull timed out";
    QTest::newRow("15") << 15 << 2 << "Multi Record list pull timed out";
    QTest::newRow("16") << 16 << 2 << "TZDriveInfo pull timed out";
    QTest::newRow("17") << 17 << 2 << "USB Host Sync timed out";
    QTest::newRow("18") << 18 << 2 << "Scene Manager status pull timed out";
    QTest::newRow("19") << 19 << 2 << "Scene sync timed out";
    QTest::newRow("20") << 20 << 2 << "Unknown Error";
    QTest::newRow("-1") << -1 << 2 << "Unknown Error";
}

void tst_QtBrio2DiscoveryObject::errorTexts()
{
    QFETCH(int, code);
    QFETCH(int, sessionType);
    QFETCH(QString, text);
    sHandshakeHub hub;
    LogCapture capture;
    std::unique_ptr<cQtBrio2DiscoveryObject> handshake;
    {
        // The lock covers construction only; DiscoveryError is called below without it.
        cBrioSystemLocker lock;
        handshake = std::make_unique<cQtBrio2DiscoveryObject>(sessionType);
    }
    QVERIFY(handshake->ErrorText().isEmpty());
    QSignalSpy failed(handshake.get(), &cQtBrio2DiscoveryInterface::DiscoveryErrorSignal);
    handshake->DiscoveryError(code);
    // There is no wait before this check, so the signal has to be emitted before DiscoveryError
    // returns.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(handshake->ErrorText(), text);
    QCOMPARE(capture.lines().filter(text).size(), 1);
    // The explicit reset is needed. This lock is the last local and is released first at the end
    // of the function, so leaving deletion to the unique_ptr would run it unlocked.
    cBrioSystemLocker lock;
    handshake.reset();
}

void tst_QtBrio2DiscoveryObject::portMessageComesFirstOnEveryConnection_data()
{
    QTest::addColumn<int>("busyMs");
    QTest::newRow("quiet") << 0;
    QTest::newRow("loaded dispatch thread") << 15;
}

// The session starts the moment the socket is reported connected, as the
// connection state machine starts it; the strict console refuses a connection
// whose first frame is anything else than the port message.
void tst_QtBrio2DiscoveryObject::portMessageComesFirstOnEveryConnection()
{
    QFETCH(int, busyMs);
    // Which frame goes out first can depend on thread timing, so one good connection proves
    // little; the check is repeated over twenty.
    constexpr int kConnections = 20;
    sLiveHandshake live(BRIO_SESSION_NORMAL);
    cConsoleSimulator& console = *live.link.simulator;
    cNetworkConnection* network = live.link.network;
    // Set before connecting, unlike in Connect, because Start is called from the connected signal
    // and the link has to be in place by then.
    SetUnitLink(network);
    std::unique_ptr<cBusyTicker> busy;
    if (busyMs) {
        cBrioSystemLocker lock;
        busy = std::make_unique<cBusyTicker>(busyMs);
    }
    QSignalSpy connected(network, &cNetworkConnection::SocketConnected);
    QSignalSpy disconnected(network, &cNetworkConnection::ConnectionDisconnected);
    console.SetPlayConsole(false); // the first request is all this needs
    // The lambda reads live.handshake when it runs, so each round starts the object created at the
    // end of the round before. Its context is the test object, which outlives live, hence the
    // explicit disconnect after the loop.
    connect(network, &cNetworkConnection::SocketConnected, this, [&live](bool up) {
        if (up)
            live.handshake->Start(0);
    });
    for (int i = 0; i < kConnections; ++i) {
        // The console keeps requests from earlier rounds, so the old size is the index of this
        // round's first request.
        const qsizetype requestsBefore = console.Requests().size();
        QVERIFY(network->StartConnection("127.0.0.1"));
        // The spies are not cleared either, so round i expects i + 1 signals in total; a second
        // connected signal in one round would break the count.
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), i + 1, 5000);
        QVERIFY(connected.at(i).at(0).toBool());
        // The discovery request follows the port message on the same connection.
        QTRY_VERIFY_WITH_TIMEOUT(console.Requests().size() > requestsBefore || console.RefusedConnections() > 0, 5000);
        // A refusal also ends the wait above, so it is reported here at once and not as a five
        // second timeout.
        QCOMPARE(console.RefusedConnections(), 0);
        QCOMPARE(console.ConnectionOpenings().size(), i + 1);
        const QByteArray opening = console.ConnectionOpenings().at(i);
        QCOMPARE(opening.left(6).toHex(), QByteArray("7f0002000000"));
        // The size is checked before bytes 6 and 7 are read. They hold the UDP port, low byte
        // first: 0x34 followed by 0x12 gives 0x1234, or 4660.
        QCOMPARE(opening.size(), 8);
        QCOMPARE(quint16(UBYTE(opening[6]) | (UBYTE(opening[7]) << 8)), console.ClientUdpPort());
        QCOMPARE(console.Requests().at(requestsBefore).type, UBYTE(Ov_MT_DISCOVERY));

        network->RequestDisconnect();
        // The old connection has to be reported closed before its handshake is replaced. The lock
        // taken next lasts until the end of this round, so it is free again before the next
        // connection starts.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), i + 1, 5000);
        cBrioSystemLocker lock;
        delete live.handshake;
        live.handshake = new cQtBrio2DiscoveryObject(BRIO_SESSION_NORMAL);
    }
    disconnect(network, &cNetworkConnection::SocketConnected, this, nullptr);
    cBrioSystemLocker lock;
    // The ticker is removed under the lock while the threads still run. The lock is then released
    // before the destructor of live takes it again.
    busy.reset();
}

void tst_QtBrio2DiscoveryObject::fullHandshakeAgainstTheConsole()
{
    SetLinkApplicationName(QStringLiteral("TZ-Stagio"));
    sLiveHandshake live(BRIO_SESSION_NORMAL);
    live.link.simulator->Behaviour().boxId = 7;
    QVERIFY(live.Connect());
    // The spies are attached before Start, so no early signal is missed.
    QSignalSpy discovered(live.handshake, &cQtBrio2DiscoveryInterface::DiscoveryCompleteSignal);
    QSignalSpy synced(live.handshake, &cQtBrio2DiscoveryInterface::SceneSyncCompleteSignal);
    QSignalSpy failed(live.handshake, &cQtBrio2DiscoveryInterface::DiscoveryErrorSignal);
    live.handshake->Start(0);
    QTRY_COMPARE_WITH_TIMEOUT(DispatchLocked([&] { return synced.count(); }), 1, 15000);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(discovered.count(), 1);
    QCOMPARE(discovered.at(0).at(0).value<UBYTE>(), UBYTE(7));
    QCOMPARE(live.hub.system->BoxInfo()->GetBoxId(), UBYTE(7));
    using K = sConsoleBehaviour;
    // The whole list is compared, so a missing, repeated or reordered request fails the test: six
    // setup requests, nine pulls, then the final sync.
    const QList<int> expected = {K::RequestKey(Ov_MT_DISCOVERY), K::RequestKey(Ov_MT_USERS_SYNC),
        K::RequestKey(Ov_MT_FEATURE_SET), K::RequestKey(Ov_MT_SYNC_PARAM_MASK), K::RequestKey(Ov_MT_SOCKET_MAPPER_SYNC),
        K::RequestKey(Ov_MT_MIDI_STRIP_SYNC), K::PullKey(2, 32), K::PullKey(4, 37), K::PullKey(4, 39),
        K::PullKey(4, 41), K::PullKey(26, 38), K::PullKey(26, 32), K::PullKey(29, 32), K::PullKey(30, 32),
        K::PullKey(2, 36), K::RequestKey(Ov_MT_SYNC)};
    QCOMPARE(live.RequestKeys(), expected);
    const QList<cConsoleSimulator::sReceived> requests = live.link.simulator->Requests();
    // The indexes follow the expected list: 2 is the feature set, 3 the parameter mask and 6 the
    // first pull. The list comparison above already guarantees that they exist.
    QCOMPARE(requests[2].payload.toHex(), QByteArray("0200"));
    QCOMPARE(requests[3].payload.size(), 8192);
    QVERIFY(!requests[6].longForm);
}

void tst_QtBrio2DiscoveryObject::consoleFailuresReachTheGuiThread_data()
{
    QTest::addColumn<int>("sessionType");
    QTest::addColumn<int>("boxId");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("featureAnswer");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong box id") << 2 << 5 << false << int(sConsoleBehaviour::FEATURE_ACCEPT) << "Unknown unit ID";
    QTest::newRow("busy") << 2 << 3 << true << int(sConsoleBehaviour::FEATURE_ACCEPT)
                          << "The unit is currently busy and cannot accept connections";
    QTest::newRow("refused") << 2 << 3 << false << int(sConsoleBehaviour::FEATURE_REFUSE)
                             << "A maximum of 3 TZ-Stagio connections, or a single editor sync session are allowed.";
    // The -1 is a marker for the test, not a feature answer. Busy is true as well, yet the unit ID
    // text is expected, because the shortened reply never carries the busy byte.
    QTest::newRow("short discovery reply") << 2 << 3 << true << -1 << "Unknown unit ID";
    QTest::newRow("editor sync refused") << 3 << 3 << false << int(sConsoleBehaviour::FEATURE_EMPTY)
                                         << "Cannot sync while other apps are connected to TZ";
}

void tst_QtBrio2DiscoveryObject::consoleFailuresReachTheGuiThread()
{
    QFETCH(int, sessionType);
    QFETCH(int, boxId);
    QFETCH(bool, busy);
    QFETCH(int, featureAnswer);
    QFETCH(QString, text);
    sLiveHandshake live(sessionType);
    // This is a reference into the simulator, so the changes take effect directly; they are made
    // before the connection opens.
    sConsoleBehaviour& console = live.link.simulator->Behaviour();
    console.boxId = UBYTE(boxId);
    console.busy = busy;
    if (featureAnswer < 0) // the reply stops before the busy byte
        console.shortReplies[Ov_MT_DISCOVERY] = 8;
    else
        console.featureAnswer = sConsoleBehaviour::eFeatureAnswer(featureAnswer);
    QVERIFY(live.Connect());
    QSignalSpy failed(live.handshake, &cQtBrio2DiscoveryInterface::DiscoveryErrorSignal);
    QSignalSpy synced(live.handshake, &cQtBrio2DiscoveryInterface::SceneSyncCompleteSignal);
    live.handshake->Start(0);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(live.handshake->ErrorText(), text);
    QCOMPARE(live.handshake->DiscoveryState(), int(cBrio2VoDiscoveryObjectBase::STATE_FAILED));
    // Keeps the event loop running for another 100 ms, so a completion signal arriving after the
    // failure would still be counted.
    QTest::qWait(100);
    QCOMPARE(synced.count(), 0);
}

// Gives the test an event loop without needing a display. The moc include is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_QtBrio2DiscoveryObject)
#include "tst_qtbrio2discoveryobject.moc"
