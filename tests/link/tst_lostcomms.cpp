/*
 * Checks how the link notices a console that has gone quiet. The table-driven test calls a bare
 * worker's slots by hand, one letter per event, so it pins exact log lines and warnings without
 * waiting on a clock. The two tests after it run the same countdown through the full link against
 * a simulated console with 100 ms ticks, where timing can only be bounded. Signal spies are
 * attached before the events or the connect, because a spy records nothing emitted earlier.
 */
#include "LinkTestFixture.h"
#include "LogCapture.h"

#include "core/protocol/BrioProtocol.h"
#include "link/transport/LostCommsReceiver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// The time-to-live watch: the worker's count tick by tick, then the whole
// timeline against a silent console with short ticks.
class tst_LostComms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row.
    void receiverTimeline_data();
    void receiverTimeline();
    void silentConsoleIsWarnedThenDropped();
    void lateMessageRecovers();
};

void tst_LostComms::receiverTimeline_data()
{
    // Events: N new UDP connection, M message, T tick, C closed.
    QTest::addColumn<QString>("events");
    // Both expectations are compared whole, so an empty one means nothing may be emitted, not that
    // the check is skipped.
    QTest::addColumn<QStringList>("logs");
    QTest::addColumn<QString>("warnings");
    // The first tick after N is silent; the second logs 5 and then the warning at 4. Four more
    // ticks run the count down to 0 with no further warning.
    QTest::newRow("silence") << QStringLiteral("NTTTTTT")
                             << QStringList {QStringLiteral("TTL Log - mTimeToLive:5"),
                                    QStringLiteral("TTL Log - Warning mTimeToLive:4"),
                                    QStringLiteral("TTL Log - mTimeToLive:4"),
                                    QStringLiteral("TTL Log - mTimeToLive:3"),
                                    QStringLiteral("TTL Log - mTimeToLive:2"),
                                    QStringLiteral("TTL Log - mTimeToLive:1"),
                                    QStringLiteral("TTL Log - Lost Comms mTimeToLive:0")}
                             << QStringLiteral("1");
    QTest::newRow("message before the warning") << QStringLiteral("NTMT") << QStringList {} << QString();
    // The message after the third tick lifts the warning and two silent ticks bring it back:
    // raised, cleared, raised reads as 101.
    QTest::newRow("late message recovers")
        << QStringLiteral("NTTTMTT")
        << QStringList {QStringLiteral("TTL Log - mTimeToLive:5"), QStringLiteral("TTL Log - Warning mTimeToLive:4"),
               QStringLiteral("TTL Log - mTimeToLive:4"), QStringLiteral("TTL Log - Recovered mTimeToLive:5"),
               QStringLiteral("TTL Log - mTimeToLive:5"), QStringLiteral("TTL Log - Warning mTimeToLive:4")}
        << QStringLiteral("101");
    QTest::newRow("inactive ignores messages") << QStringLiteral("MTTTTTTT") << QStringList {} << QString();
    // Closing emits no 0 for the raised warning, and the six ticks after it add nothing.
    QTest::newRow("closed stops the count")
        << QStringLiteral("NTTCTTTTTT")
        << QStringList {QStringLiteral("TTL Log - mTimeToLive:5"), QStringLiteral("TTL Log - Warning mTimeToLive:4")}
        << QStringLiteral("1");
    // The second N, not the close, takes the warning back, hence 10. The tick that follows is a
    // silent first tick again.
    QTest::newRow("warning clears on the next connection")
        << QStringLiteral("NTTCNT")
        << QStringList {QStringLiteral("TTL Log - mTimeToLive:5"), QStringLiteral("TTL Log - Warning mTimeToLive:4"),
               QStringLiteral("TTL Log - Recovered mTimeToLive:5")}
        << QStringLiteral("10");
}

void tst_LostComms::receiverTimeline()
{
    QFETCH(QString, events);
    QFETCH(QStringList, logs);
    QFETCH(QString, warnings);
    cLostCommsReceiverWorker worker(1000); // driven by hand: its timer is never made
    QSignalSpy logSpy(&worker, &cLostCommsReceiverWorker::LostCommsLog);
    QSignalSpy warningSpy(&worker, &cLostCommsReceiverWorker::UnitLowTTLWarning);
    for (QChar event : events) {
        // C has no case of its own: a letter other than N, M or T closes the connection.
        switch (event.toLatin1()) {
        case 'N': worker.NewUDPConnectionSlot(); break;
        case 'M': worker.ReceivedMessageSlot(); break;
        case 'T': worker.TimerFired(); break;
        default: worker.ConnectionClosedSlot(); break;
        }
    }
    QStringList logged;
    for (const auto& args : logSpy)
        logged << args.at(0).toString();
    QCOMPARE(logged, logs);
    QString warned;
    for (const auto& args : warningSpy)
        warned += args.at(0).toBool() ? u'1' : u'0';
    QCOMPARE(warned, warnings);
}

void tst_LostComms::silentConsoleIsWarnedThenDropped()
{
    constexpr int kTick = 100;
    sLinkFixture link(kTick);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy warning(link.network, &cNetworkConnection::UnitLowTTLWarning);
    QSignalSpy lost(link.network, &cNetworkConnection::LostCommsSignal);
    QSignalSpy disconnected(link.network, &cNetworkConnection::ConnectionDisconnected);
    QVERIFY(link.Connect(connected));
    // Started once Connect has returned, so part of the first tick may already have passed.
    QElapsedTimer sincePortReply;
    sincePortReply.start();

    QTRY_COMPARE_WITH_TIMEOUT(warning.count(), 1, 5000);
    const qint64 warnedAt = sincePortReply.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
    const qint64 droppedAt = sincePortReply.elapsed();
    QVERIFY(warning.at(0).at(0).toBool());
    QCOMPARE(lost.count(), 1);
    // Timers may fire a little early: a tenth of a tick of slack below.
    QVERIFY2(warnedAt >= kTick * 9 / 10, qPrintable(QString::number(warnedAt)));
    // The clock may start just before a tick, which puts the sixth tick as little as five ticks
    // away: 5 * 100 - 10 = 490 ms.
    QVERIFY2(droppedAt >= 5 * kTick - kTick / 10, qPrintable(QString::number(droppedAt)));
    // The second and sixth ticks lie four apart. Asking for 300 ms leaves one tick for the delay
    // with which the waits above notice each signal.
    QVERIFY2(droppedAt - warnedAt >= 3 * kTick, qPrintable(QString::number(droppedAt - warnedAt)));
    // A drop reports the same address, false and -1 as a requested disconnect does.
    QCOMPARE(disconnected.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(disconnected.at(0).at(1).toBool(), false);
    QCOMPARE(disconnected.at(0).at(2).toInt(), -1);
    QVERIFY(link.simulator->UdpCount(Ov_MT_KEEP_ALIVE) >= 4); // one per tick meanwhile
    // After a loss the link closes its socket: the console sees the close.
    QTRY_VERIFY_WITH_TIMEOUT(!link.simulator->HasClient() || link.simulator->ClientClosed(), 5000);
}

void tst_LostComms::lateMessageRecovers()
{
    constexpr int kTick = 100;
    sLinkFixture link(kTick);
    QSignalSpy connected(link.network, &cNetworkConnection::SocketConnected);
    QSignalSpy warning(link.network, &cNetworkConnection::UnitLowTTLWarning);
    QSignalSpy logs(link.network, &cNetworkConnection::LostCommsLog);
    QSignalSpy disconnected(link.network, &cNetworkConnection::ConnectionDisconnected);
    QVERIFY(link.Connect(connected));

    QTRY_COMPARE_WITH_TIMEOUT(warning.count(), 1, 5000);
    // This has to arrive within the roughly four ticks left between the warning and the drop.
    link.simulator->SendUdp(cConsoleSimulator::ParamFrame(DEST_MIXER, 12, 7));
    QTRY_COMPARE_WITH_TIMEOUT(warning.count(), 2, 5000);
    QCOMPARE(warning.at(1).at(0).toBool(), false);
    // The lambda is called again on each poll, since the log line is not assumed to be there as
    // soon as the warning clears.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto& args : logs)
                if (args.at(0).toString() == QStringLiteral("TTL Log - Recovered mTimeToLive:5"))
                    return true;
            return false;
        }(),
        5000);
    // Silent again: warned again, then dropped.
    QTRY_COMPARE_WITH_TIMEOUT(warning.count(), 3, 5000);
    QVERIFY(warning.at(2).at(0).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
}

QTEST_GUILESS_MAIN(tst_LostComms)
#include "tst_lostcomms.moc"
