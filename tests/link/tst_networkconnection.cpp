/*
 * Checks how a connection attempt takes the single connection slot and gives it back, whichever
 * way the attempt ends: refused, unresolvable, timed out, cancelled or connected and then closed.
 * The tests start from a fixture holding the network object and a console simulator, redirect the
 * shared link settings where a failing target is needed, then call StartConnection and wait for
 * SocketConnected, whose first argument tells success from failure. Whether the slot is free again
 * is shown by acquiring it once more or by the connection count returning to 0. Further tests
 * cover turning host text into an address and the rules for making the instance.
 */
#include "LinkTestFixture.h"
#include "LogCapture.h"

#include "link/connection/ClientConnectionThread.h"
#include "link/discovery/HostAddressLookup.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A loopback listener whose accept queue is full, so a further connect hangs
// unanswered: its SYNs are dropped until the attempt gives up.
class cFullListener
{
public:
    // Opens a listener with no backlog and throws more clients at it than it can queue. Nothing
    // here calls accept, so the queue stays full for as long as the object lives.
    cFullListener()
    {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing leaves the port at 0, which makes bind pick a free one. getsockname then writes
        // the chosen port back into the same struct, and the clients below connect with it.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mListener, 0);
        socklen_t length = sizeof address;
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        // More than one client is needed because Linux still queues a connection with a backlog of
        // 0.
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, or connect would hang the constructor on the first client that finds
            // the queue full.
            const int client = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(client, F_SETFL, O_NONBLOCK);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            mClients.push_back(client);
        }
        // The connects return before their handshakes are done; the pause lets the kernel fill the
        // queue before a test uses the port.
        QThread::msleep(50);
    }
    ~cFullListener()
    {
        for (int client : mClients)
            ::close(client);
        ::close(mListener);
    }
    quint16 Port() const { return mPort; }

private:
    int mListener = -1;
    quint16 mPort = 0;
    std::vector<int> mClients;
};

// Gets a port that refuses connections: the system assigns a free one to a listener, which is
// closed again before the number is returned.
quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Changes two fields of the shared link settings and keeps the others. The tests call it after the
// fixture is built and before StartConnection.
void PointAt(quint16 port, int connectTimeoutMs)
{
    sLinkSettings settings = GetLinkSettings();
    settings.consoleTcpPort = port;
    settings.connectTimeoutMs = connectTimeoutMs;
    SetLinkSettings(settings);
}

} // namespace

class tst_NetworkConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row. The provider is global, so without this the "no unit
    // finder" row would still see the list set by an earlier row.
    void cleanup() { SetUnitListProvider({}); }
    void hostTexts_data();
    void hostTexts();
    void refusedConnectionFails();
    void unresolvableHostFails();
    void secondStartIsRefused();
    void requestedDisconnectReportsTheConnection();
    void attemptTimesOut();
    void disconnectDuringAttemptEndsIt();
    void instanceIsMadeOnTheMainThreadOnly();
    void lostCommsInitialisedOnce();
};

void tst_NetworkConnection::hostTexts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("withFinder");
    QTest::addColumn<QString>("expected"); // empty: not resolved
    QTest::newRow("address") << "127.0.0.1" << false << "127.0.0.1";
    // Text that is a valid dotted address is taken as such, even though the unit list is there and
    // has no such name.
    QTest::newRow("address not a name") << "10.0.0.9" << true << "10.0.0.9";
    // The number of dots does not decide the matter: two, four, or three between words all fall
    // through to the name list.
    QTest::newRow("two dots by name") << "Desk.A.B" << true << "127.0.0.3";
    QTest::newRow("four dots by name") << "1.2.3.4.5" << true << "127.0.0.4";
    QTest::newRow("three dots not an address") << "Stage.Left.Desk.2" << true << "127.0.0.5";
    QTest::newRow("plain name, first match") << "Desk" << true << "127.0.0.2";
    QTest::newRow("letter case differs") << "desk" << true << "";
    QTest::newRow("unknown name") << "Nobody" << true << "";
    QTest::newRow("no unit finder") << "Desk" << false << "";
    QTest::newRow("empty") << "" << true << "";
}

void tst_NetworkConnection::hostTexts()
{
    QFETCH(QString, host);
    QFETCH(bool, withFinder);
    QFETCH(QString, expected);
    if (withFinder) {
        SetUnitListProvider([] {
            // Addresses are numbers with the first part in the highest byte, so 0x7F000002 reads
            // 127.0.0.2.
            return std::vector<sNamedUnitAddress> {{QStringLiteral("Desk"), 0x7F000002},
                {QStringLiteral("Desk.A.B"), 0x7F000003}, {QStringLiteral("1.2.3.4.5"), 0x7F000004},
                {QStringLiteral("Stage.Left.Desk.2"), 0x7F000005}, {QStringLiteral("Desk"), 0x7F000009}};
        });
    }
    QHostAddress address;
    const bool resolved = ResolveHostAddress(host.toStdString(), address);
    // An empty expectation asserts failure; the address is looked at only after success.
    QCOMPARE(resolved, !expected.isEmpty());
    if (resolved)
        QCOMPARE(address.toString(), expected);
}

void tst_NetworkConnection::refusedConnectionFails()
{
    // Declared before the fixture so that it captures the fixture's whole life, teardown included.
    LogCapture log;
    sLinkFixture link;
    PointAt(ClosedPort(), 2000);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy count(link.network, &cNetworkConnection::NumberOfConnectionsChanged);
    QVERIFY(link.network->StartConnection("127.0.0.1"));
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
    QCOMPARE(connected.at(0).at(0).toBool(), false);
    // The count rises to 1 when the attempt takes the slot and falls to 0 when it fails; both
    // signals are in by the time the failure is seen.
    QCOMPARE(count.count(), 2);
    QCOMPARE(count.at(0).at(0).value<UBYTE>(), UBYTE(1));
    QCOMPARE(count.at(1).at(0).value<UBYTE>(), UBYTE(0));
    QCOMPARE(log.count(QStringLiteral("TCPSocketError 127.0.0.1")), 1);
    QCOMPARE(log.count(QStringLiteral("TCPSocketError TCP Socket could not connect with error: ")), 1);
    QVERIFY(link.network->StartConnection("127.0.0.1")); // the slot is free again
}

void tst_NetworkConnection::unresolvableHostFails()
{
    LogCapture log;
    sLinkFixture link;
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.network->StartConnection("No Such Desk"));
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
    QCOMPARE(connected.at(0).at(0).toBool(), false);
    // The name fails before a socket is tried, so there is no socket error and the simulator sees
    // no client.
    QCOMPARE(log.count(QStringLiteral("TCPSocketError")), 0);
    QCOMPARE(link.simulator->HasClient(), false);
}

void tst_NetworkConnection::secondStartIsRefused()
{
    LogCapture log;
    sLinkFixture link;
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy count(link.network, &cNetworkConnection::NumberOfConnectionsChanged);
    QVERIFY(link.network->StartConnection("127.0.0.1"));
    // A refused start returns null and logs a line, but it leaves the count and the running
    // attempt alone.
    QVERIFY(link.network->StartConnection("127.0.0.1") == nullptr); // while attempting
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
    QVERIFY(connected.at(0).at(0).toBool());
    QVERIFY(link.network->StartConnection("127.0.0.1") == nullptr); // while connected
    QCOMPARE(log.count(QStringLiteral("Connection is in use")), 2);
    QCOMPARE(count.count(), 1);
    QCOMPARE(link.network->HostName(), std::string("127.0.0.1"));
}

void tst_NetworkConnection::requestedDisconnectReportsTheConnection()
{
    sLinkFixture link;
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy disconnected(link.network, &cNetworkConnection::ConnectionDisconnected);
    QVERIFY(link.Connect(connected));
    link.network->RequestDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
    QCOMPARE(disconnected.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(disconnected.at(0).at(1).toBool(), false);
    QCOMPARE(disconnected.at(0).at(2).toInt(), -1);
    QCOMPARE(link.network->HostName(), std::string());
    QTRY_VERIFY_WITH_TIMEOUT(link.simulator->ClientClosed(), 5000);

    // With nothing connected a disconnect reports nothing.
    link.network->RequestDisconnect();
    // That something does not happen can only be checked by giving it time to happen.
    QTest::qWait(50);
    QCOMPARE(disconnected.count(), 1);
}

void tst_NetworkConnection::attemptTimesOut()
{
    LogCapture log;
    sLinkFixture link;
    cFullListener listener;
    PointAt(listener.Port(), 300);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.network->StartConnection("127.0.0.1"));
    // The wait is far longer than the 300 ms limit, so the attempt's own timeout has to end it.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
    QCOMPARE(connected.at(0).at(0).toBool(), false);
    QVERIFY2(
        log.contains(QStringLiteral("connection attempt timed out after 300 ms")), qPrintable(log.lines().join('\n')));
    QVERIFY(link.network->AcquireConnection()); // the slot is free again
}

void tst_NetworkConnection::disconnectDuringAttemptEndsIt()
{
    sLinkFixture link;
    cFullListener listener;
    // With a limit of 60 seconds, an end within the 5 seconds waited below must come from the
    // disconnect.
    PointAt(listener.Port(), 60000);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy disconnected(link.network, &cNetworkConnection::ConnectionDisconnected);
    QVERIFY(link.network->StartConnection("127.0.0.1"));
    QTest::qWait(50);
    link.network->RequestDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
    QCOMPARE(connected.at(0).at(0).toBool(), false);
    // The attempt is reported as a failed connect; there was no connection whose end could be
    // reported.
    QCOMPARE(disconnected.count(), 0);

    // Against a console that answers at once, whichever comes first, the slot ends free.
    PointAt(link.simulator->TcpPort(), 2000);
    connected.clear();
    QVERIFY(link.network->StartConnection("127.0.0.1"));
    QSignalSpy counts(link.network, &cNetworkConnection::NumberOfConnectionsChanged);
    link.network->RequestDisconnect();
    // Either the connect or the disconnect may win, so the number of signals varies and only the
    // latest count is tested.
    QTRY_VERIFY_WITH_TIMEOUT(!counts.isEmpty() && counts.last().at(0).value<UBYTE>() == 0, 5000);
    QTest::qWait(100);
    QVERIFY(link.network->AcquireConnection()); // no orphan holds the slot
    link.network->ReleaseConnection();
}

void tst_NetworkConnection::instanceIsMadeOnTheMainThreadOnly()
{
    LogCapture log;
    // A non-null marker, so that null afterwards can only have come from Instance().
    cNetworkConnection* fromThread = reinterpret_cast<cNetworkConnection*>(1);
    // Joined before its result is read (a QThread's wait is a join the thread
    // sanitizer cannot see).
    std::thread thread([&] { fromThread = cNetworkConnection::Instance(); });
    thread.join();
    QVERIFY(fromThread == nullptr);
    QCOMPARE(log.count(QStringLiteral("Attempting to create instance on non-main thread")), 1);
    QVERIFY(cNetworkConnection::Existing() == nullptr);
}

void tst_NetworkConnection::lostCommsInitialisedOnce()
{
    LogCapture log;
    sLinkFixture link;
    // The fixture has already initialised it, so this second call is the one that logs; the
    // capture covers both.
    link.network->InitialiseLostComms();
    QCOMPARE(log.count(QStringLiteral("Inconsistent state")), 1);
}

QTEST_GUILESS_MAIN(tst_NetworkConnection)
#include "tst_networkconnection.moc"
