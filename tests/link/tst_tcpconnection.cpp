/*
 * Connects the network code to a console simulator on this machine and checks the bytes on both
 * channels. A test builds the link fixture, connects, and then either reads what the simulator
 * received or makes it send ports, frames or garbage. The port exchange over TCP comes first,
 * because UDP traffic depends on knowing the console's port; tests that need it finished wait
 * briefly after connecting. Received messages are judged by a call counter, and the end of a link
 * by its disconnect signal and the log.
 */
#include "LinkTestFixture.h"
#include "LogCapture.h"

#include "core/protocol/BrioProtocol.h"

#include <QSignalSpy>
#include <QTest>

// The transport over real loopback sockets: framing, the port exchange, the UDP
// channel and what the link does with bad input from the console.
class tst_TCPConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstBytesAreThePortMessage();
    void keepAlivesGoOverUdpAfterThePortReply();
    void sentMessagesAreFramedOnTheWire();
    void udpSendsWaitForTheConsolePort();
    void datagramsFromOtherPortsAreIgnored();
    void tcpPortMessageIsNotAReceivedMessage();
    void badStreamFromTheConsole_data();
    void badStreamFromTheConsole();
    void secondPortMessageChangesNothing();
};

void tst_TCPConnection::firstBytesAreThePortMessage()
{
    sLinkFixture link;
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));
    const QByteArray bytes = link.simulator->TcpBytes();
    QVERIFY(bytes.size() >= 8);
    // A long frame is 7F, a type byte and a 32-bit length, low byte first: here type 0 with 2
    // payload bytes, 8 bytes in all.
    QCOMPARE(bytes.left(6), QByteArray::fromHex("7F0002000000"));
    // The port comes low byte first: 39 30 is 0x3039, or 12345. The UBYTE casts stop a byte above
    // 0x7F from being sign-extended and filling the high bits.
    const quint16 port = quint16(UBYTE(bytes[6]) | (UBYTE(bytes[7]) << 8));
    QVERIFY(port != 0);
    QCOMPARE(port, link.simulator->ClientUdpPort());
}

void tst_TCPConnection::keepAlivesGoOverUdpAfterThePortReply()
{
    sLinkFixture link;
    // Must be set before connecting, or the answer could arrive before the silence is checked.
    link.simulator->SetAnswerPortMessage(false);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));
    QTest::qWait(200); // four ticks without the console's port: nothing goes out
    QCOMPARE(link.simulator->UdpMessages().size(), 0);

    link.simulator->SendPortMessage(link.simulator->UdpPort());
    QTRY_VERIFY_WITH_TIMEOUT(link.simulator->UdpCount(Ov_MT_KEEP_ALIVE) >= 3, 5000);
    for (const auto& message : link.simulator->UdpMessages()) {
        QCOMPARE(message.type, UBYTE(Ov_MT_KEEP_ALIVE));
        QVERIFY(message.longForm);
        QCOMPARE(message.payload.size(), 0);
    }
    QCOMPARE(link.simulator->TcpCount(Ov_MT_KEEP_ALIVE), 0);
}

void tst_TCPConnection::sentMessagesAreFramedOnTheWire()
{
    sLinkFixture link;
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));

    cBrioMessage param(kParamMessageLength, Ov_MT_PARAM);
    for (ULONG i = 0; i < kParamMessageLength; ++i)
        param[i] = UBYTE(0x10 + i);
    cBrioMessage longMessage(std::string_view("\x01\x02\x03", 3), Ov_MT_SYNC);
    longMessage.mLongForm = 1;
    SendMessageToUnit(param); // the system's own send path
    link.network->SendMessageTCP(longMessage);

    // The parameter message goes out in the short form, F7 and its 7 bytes; the other has the 6
    // byte long header and 3 bytes of payload. That makes 17, after the 8 of the port message, so
    // the wait below ends at 25.
    const QByteArray expected = QByteArray::fromHex("F710111213141516"
                                                    "7F0303000000010203");
    QTRY_VERIFY_WITH_TIMEOUT(link.simulator->TcpBytes().size() >= 8 + expected.size(), 5000);
    QCOMPARE(link.simulator->TcpBytes().mid(8), expected);
}

void tst_TCPConnection::udpSendsWaitForTheConsolePort()
{
    sLinkFixture link;
    link.simulator->SetAnswerPortMessage(false);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));

    cBrioMessage early(std::string_view("\x0A", 1), Ov_MT_LED_STATE);
    early.mLongForm = 1;
    link.network->SendMessageUDP(early);
    // Gives the early datagram time to arrive if it was sent after all; the next wait lets the
    // port message be handled before the late send.
    QTest::qWait(100);
    link.simulator->SendPortMessage(link.simulator->UdpPort());
    QTest::qWait(100);
    cBrioMessage late(std::string_view("\x0B", 1), Ov_MT_LED_STATE);
    late.mLongForm = 1;
    link.network->SendMessageUDP(late);
    QTRY_VERIFY_WITH_TIMEOUT(link.simulator->UdpCount(Ov_MT_LED_STATE) == 1, 5000);
    // A message that had been queued instead of dropped would turn up in this time and raise the
    // count to 2.
    QTest::qWait(100);
    QCOMPARE(link.simulator->UdpCount(Ov_MT_LED_STATE), 1);
    // Keep-alives share the UDP channel once the port is known, so other types are passed over.
    for (const auto& message : link.simulator->UdpMessages())
        if (message.type == Ov_MT_LED_STATE)
            QCOMPARE(message.payload, QByteArray("\x0B"));
}

void tst_TCPConnection::datagramsFromOtherPortsAreIgnored()
{
    sLinkFixture link(1000); // long ticks: the count is all that changes here
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));
    // The console's port has to be known before its datagrams can be told from foreign ones.
    QTest::qWait(100);
    const quint64 before = link.network->LostCommsReceivedCalls();

    // A frame split over two foreign datagrams must not leave the deframer mid-frame either.
    const QByteArray frame = cConsoleSimulator::ParamFrame(DEST_MIXER, 12, 0x1234);
    link.simulator->SendUdpFromForeignPort(frame.left(3));
    link.simulator->SendUdpFromForeignPort(frame.mid(3));
    QTest::qWait(150);
    QCOMPARE(link.network->LostCommsReceivedCalls(), before);

    // From the console's port: two frames in one datagram, then one split over two.
    link.simulator->SendUdp(frame + frame);
    link.simulator->SendUdp(frame.left(4));
    link.simulator->SendUdp(frame.mid(4));
    // Two frames from the first datagram and one joined from two pieces make 3. Leftover foreign
    // bytes would spoil the count.
    QTRY_COMPARE_WITH_TIMEOUT(link.network->LostCommsReceivedCalls(), before + 3, 5000);
}

void tst_TCPConnection::tcpPortMessageIsNotAReceivedMessage()
{
    sLinkFixture link(1000);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));
    QTest::qWait(100);
    QCOMPARE(link.network->LostCommsReceivedCalls(), quint64(0)); // the port answer did not count

    link.simulator->SendTcp(cConsoleSimulator::ParamFrame(DEST_MIXER, 12, 1));
    link.simulator->SendTcp(cConsoleSimulator::LongFrame(Ov_MT_LED_STATE, QByteArray(4, '\x01')));
    QTRY_COMPARE_WITH_TIMEOUT(link.network->LostCommsReceivedCalls(), quint64(2), 5000);
}

void tst_TCPConnection::badStreamFromTheConsole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");
    // 16 bytes are announced and 2 arrive. The empty text means that no extra log line is looked
    // for.
    QTest::newRow("closed mid-frame") << QByteArray::fromHex("7F0810000000AABB") << QString();
    QTest::newRow("garbage") << QByteArray::fromHex("0102035566778899") << QStringLiteral("Unexpected byte:0x01");
    QTest::newRow("huge length") << QByteArray::fromHex("7F08FFFFFFFF0102") << QStringLiteral("Message too long");
    // Type 0x1B with 2 bytes, followed by an empty frame of type 5; the logged size is that of the
    // unknown one.
    QTest::newRow("unknown type") << QByteArray::fromHex("7F1B0200000001027F0500000000")
                                  << QStringLiteral("Unknown message 2 bytes received");
}

// Whatever the console sends before it closes, the link ends once, cleanly, and
// reports the remote close as a failure with its socket error.
void tst_TCPConnection::badStreamFromTheConsole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    // Created before the link, so it also outlives it and catches lines from its end.
    LogCapture log;
    sLinkFixture link(1000);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy disconnected(link.network, &cNetworkConnection::ConnectionDisconnected);
    QVERIFY(link.Connect(connected));

    link.simulator->SendTcpAndClose(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
    QCOMPARE(disconnected.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(disconnected.at(0).at(1).toBool(), true);
    QCOMPARE(disconnected.at(0).at(2).toInt(), int(QAbstractSocket::RemoteHostClosedError));
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged), qPrintable(log.lines().join('\n')));
    QCOMPARE(log.count(QStringLiteral("TCPSocketError emiting CallDisconnectedSignal()")), 1);
    // Time for a second disconnect signal, which must not come.
    QTest::qWait(100);
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(link.network->StartConnection("127.0.0.1") != nullptr); // the slot is free again
}

void tst_TCPConnection::secondPortMessageChangesNothing()
{
    LogCapture log;
    sLinkFixture link(1000);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QVERIFY(link.Connect(connected));
    // Lets the first exchange finish, so that the message sent next is really the second one.
    QTest::qWait(100);
    link.simulator->SendPortMessage(link.simulator->UdpPort());
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Lost Comms Receiver Unit Already in Use")), 5000);
    // The receiving and the sending half refuse the new port separately, so both lines are
    // awaited.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Lost Comms Sender already active")), 5000);
    QCOMPARE(link.network->LostCommsReceivedCalls(), quint64(0));
    QVERIFY(link.network->StartConnection("127.0.0.1") == nullptr); // still connected
}

QTEST_GUILESS_MAIN(tst_TCPConnection)
#include "tst_tcpconnection.moc"
