/*
 * Checks that a time request from the console is answered with the current UTC seconds and the
 * local zone's offset. A request goes through cBrioSystem to the driver, which takes the time from
 * a fixed clock, and the framed answer is read from a connected test link. The time zone is
 * process-wide state, so init() saves TZ and cleanup() restores it.
 */
#include "ConnectedUnitLink.h"

#include "core/protocol/BrioFraming.h"
#include "core/system/BrioSystem.h"
#include "core/threads/SystemClock.h"
#include "drivers/system/UTCDriver.h"

#include <QTest>

#include <ctime>
#include <memory>

namespace {

// A fixed "now" in the computer's own time zone (TZ).
class cFixedClock : public cSystemClock
{
public:
    explicit cFixedClock(qint64 seconds)
        : mSeconds(seconds)
    {}
    // Only the UTC time is fixed. The offset still depends on the process's TZ, which the tests
    // set through SetTimeZone.
    qint64 UtcSeconds() const override { return mSeconds; }

private:
    qint64 mSeconds;
};

// A null array removes TZ, while any other value sets it. tzset() is needed in both cases, because
// the C library may otherwise go on using the rules it read earlier.
void SetTimeZone(const QByteArray& zone)
{
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

QByteArray payloadOf(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
}

} // namespace

class tst_UTCDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        // The system is its own recipient for DEST_REGISTRY, which is how messages without a
        // payload reach the drivers listening there.
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        mLink = std::make_unique<cConnectedUnitLink>();
        mZone = qgetenv("TZ");
        mHadZone = qEnvironmentVariableIsSet("TZ");
    }
    // The global system pointer is cleared before the system is destroyed, so it never points at a
    // deleted object.
    void cleanup()
    {
        SetTimeZone(mHadZone ? mZone : QByteArray());
        mLink.reset();
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void replyLayout_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("payload");
        // Both fields are 32 bits, low byte first: 1704067200 is 0x65920080, sent as 80 00 92 65,
        // and 7200 is 0x1C20, sent as 20 1C 00 00. fromHex() skips the space.
        QTest::newRow("2024-01-01 two hours east")
            << qint64(1704067200) << 7200 << QByteArray::fromHex("8000926520 1c0000");
        QTest::newRow("epoch, UTC") << qint64(0) << 0 << QByteArray::fromHex("0000000000000000");
        // West of UTC the offset is negative and sent in two's complement: -18000 is 0xFFFFB9B0.
        QTest::newRow("five hours west") << qint64(1704067200) << -18000 << QByteArray::fromHex("80009265b0b9ffff");
    }
    void replyLayout()
    {
        QFETCH(qint64, seconds);
        QFETCH(int, offset);
        QFETCH(QByteArray, payload);
        const cBrioMessage reply = cQtUTCDriver::BuildTimeReply(seconds, offset);
        QCOMPARE(int(reply.mType), int(Ov_MT_TIME_REPLY));
        QCOMPARE(int(reply.mLongForm), 1);
        QCOMPARE(payloadOf(reply), payload);
        // The first six bytes of the frame are the same in all rows, as neither time nor offset
        // changes the payload's size.
        QCOMPARE(FrameMessage(reply).left(6), QByteArray::fromHex("7f1a08000000"));
    }

    // The request is answered with "now" and the zone's offset at that moment, daylight
    // saving included, framed as it goes to the console.
    void timeRequestIsAnsweredToTheConsole_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QByteArray>("payload");
        // POSIX zone strings count hours west of UTC, so "XXX-1" is one hour east: 3600, or
        // 0x0E10.
        QTest::newRow("100 s, UTC+01:00")
            << QByteArray("XXX-1") << qint64(100) << QByteArray::fromHex("64000000100e0000");
        const QByteArray europe("CET-1CEST,M3.5.0,M10.5.0/3");
        QTest::newRow("Central Europe, winter")
            << europe << qint64(1704067200) << QByteArray::fromHex("80009265100e0000");
        QTest::newRow("Central Europe, summer")
            << europe << qint64(1719792000) << QByteArray::fromHex("80f18166201c0000");
        // Daylight saving makes this four hours west instead of five: -14400 is 0xFFFFC7C0.
        QTest::newRow("New York, summer")
            << QByteArray("EST5EDT,M3.2.0,M11.1.0") << qint64(1719792000) << QByteArray::fromHex("80f18166c0c7ffff");
    }
    void timeRequestIsAnsweredToTheConsole()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, now);
        QFETCH(QByteArray, payload);
        SetTimeZone(zone);
        // Declared before the driver, so the clock is destroyed after the driver that was given
        // its address.
        const cFixedClock clock(now);
        cQtUTCDriver driver(&clock);
        cBrioMessage request(0, Ov_MT_TIME_REQUEST);
        request.mLongForm = 1;
        mSystem->SendLocalMessage(request, nullptr);

        QCOMPARE(mLink->Frames(), QList<QByteArray> {QByteArray::fromHex("7f1a08000000") + payload});
    }

    void withoutAConsoleNothingIsSent()
    {
        const cFixedClock clock(100);
        cQtUTCDriver driver(&clock);
        mLink->SetConnected(false);
        cBrioMessage request(0, Ov_MT_TIME_REQUEST);
        request.mLongForm = 1;
        mSystem->SendLocalMessage(request, nullptr);
        // Reconnecting before the check would also reveal an answer that had been kept for later.
        mLink->SetConnected(true);
        QVERIFY(mLink->Frames().isEmpty());
    }

    void otherDestinationZeroMessagesAreIgnored()
    {
        cQtUTCDriver driver;
        cBrioMessage reply(0, Ov_MT_FEATURE_SET_REPLY);
        reply.mLongForm = 1;
        mSystem->SendLocalMessage(reply, nullptr);
        QVERIFY(mLink->Frames().isEmpty());
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    std::unique_ptr<cConnectedUnitLink> mLink;
    QByteArray mZone;
    bool mHadZone = false;
};

QTEST_GUILESS_MAIN(tst_UTCDriver)
#include "tst_utcdriver.moc"
