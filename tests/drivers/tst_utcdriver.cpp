/*
 * Checks how a time request from the console is answered. A request sent into the local system
 * reaches the driver, which builds a reply with BuildTimeReply() and sends it through the unit
 * link, where cCapturingLink keeps it for inspection. The system and link must be installed
 * globally before a driver is constructed, which is why init() does it and each test creates its
 * own driver.
 */
#include "core/BrioFraming.h"
#include "core/BrioSystem.h"
#include "drivers/UTCDriver.h"

#include <QDateTime>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Stores a copy of each message, so replies can be read after the call that sent them has
// returned.
class cCapturingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override { sent.push_back(message); }
    std::vector<cBrioMessage> sent;
};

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
        // The system itself is the recipient for the registry destination, so the driver's
        // registrations and the local messages meet in the same object.
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        SetUnitLink(&mLink);
    }
    void cleanup()
    {
        // The global pointers are cleared before the system is destroyed. mLink is shared by all
        // tests, so its messages are emptied here.
        SetUnitLink(nullptr);
        SetBrioSystem(nullptr);
        mSystem.reset();
        mLink.sent.clear();
    }

    void replyLayout_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("payload");
        // Both fields are 32-bit, low byte first: 1704067200 is 0x65920080, giving 80 00 92 65,
        // and 7200 is 0x1C20, giving 20 1c 00 00. fromHex() skips the space.
        QTest::newRow("2024-01-01 two hours east")
            << qint64(1704067200) << 7200 << QByteArray::fromHex("8000926520 1c0000");
        QTest::newRow("epoch, UTC") << qint64(0) << 0 << QByteArray::fromHex("0000000000000000");
        // A negative offset is sent as two's complement: -18000 is 0xFFFFB9B0, giving b0 b9 ff ff.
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
        QCOMPARE(FrameMessage(reply).left(6), QByteArray::fromHex("7f1a08000000"));
    }

    void timeRequestIsAnsweredToTheConsole()
    {
        cQtUTCDriver driver;
        cBrioMessage request(0, Ov_MT_TIME_REQUEST);
        request.mLongForm = 1;
        // Taken on both sides of the request, so the reply may fall on either side of a second's
        // change without failing.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        mSystem->SendLocalMessage(request, nullptr);
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        QCOMPARE(mLink.sent.size(), std::size_t(1));
        const cBrioMessage& reply = mLink.sent.front();
        QCOMPARE(int(reply.mType), int(Ov_MT_TIME_REPLY));
        QCOMPARE(reply.GetLength(), ULONG(8));
        QVERIFY(reply.ReadULONG(0) >= ULONG(before) && reply.ReadULONG(0) <= ULONG(after));
        // Read as unsigned and cast back to signed, or a zone west of UTC would compare as a huge
        // number.
        QCOMPARE(qint32(reply.ReadULONG(4)), QDateTime::currentDateTime().offsetFromUtc());
    }

    // The same destination as a time request but another type: the driver is alive and must send
    // nothing.
    void otherDestinationZeroMessagesAreIgnored()
    {
        cQtUTCDriver driver;
        cBrioMessage reply(0, Ov_MT_FEATURE_SET_REPLY);
        reply.mLongForm = 1;
        mSystem->SendLocalMessage(reply, nullptr);
        QVERIFY(mLink.sent.empty());
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    cCapturingLink mLink;
};

QTEST_GUILESS_MAIN(tst_UTCDriver)
#include "tst_utcdriver.moc"
