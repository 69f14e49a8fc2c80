/*
 * Checks that a reset asked of the driver leaves as one seven-byte message at the next hub tick,
 * and that a box id outside the accepted set is logged and sends nothing. A test calls Reset,
 * advances the hub with Tick, then compares the link's bytes with what a watch in the responder
 * chain was handed. The box id has no place in the bytes, so only the watch's spare word shows
 * that it travels with the message.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/system/EntryPointInterface.h"
#include "drivers/scenes/QtResetMixSettingsDriver.h"

#include <QTest>

#include <memory>

namespace {

// What the offline responders are shown, with the spare word.
class cResponderWatch : public iEntryPointInterface
{
public:
    void EntrypointMessage(cBrioMessage& message, cBrioObject*) override
    {
        spares.append(message.mSpare);
        // This constructor makes a deep copy, so the list stays valid once the message is gone.
        bytes.append(QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength())));
    }
    QList<ULONG> spares;
    QList<QByteArray> bytes;
};

} // namespace

class tst_QtResetMixSettingsDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mWatch = new cResponderWatch;
        mHub->SetResponderChain(mWatch);
        mDriver = std::make_unique<cQtResetMixSettingsDriver>();
    }
    void cleanup()
    {
        // The driver goes before the hub it was built on, the reverse of init.
        mDriver.reset();
        mHub.reset();
    }

    void resetIsSentAtTheNextTick_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("boxId");
        QTest::newRow("monitor TZ-M") << 1 << 2;
        QTest::newRow("standard TZ-S") << 0 << 1;
        QTest::newRow("monitor TZ-L") << 1 << 3;
        QTest::newRow("standard TZ-X") << 0 << 7;
    }
    void resetIsSentAtTheNextTick()
    {
        QFETCH(int, type);
        QFETCH(int, boxId);
        mDriver->Reset(UBYTE(type), UBYTE(boxId));
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        const QByteArray request = Bytes({2, 2, 0x1D, type, 0, 0, 0});
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {request});
        QCOMPARE(mWatch->bytes, QList<QByteArray> {request});
        QCOMPARE(mWatch->spares, QList<ULONG> {ULONG(boxId)});
        // One request, one message.
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().count(), 1);
    }

    void otherBoxIdsAreRefused_data()
    {
        QTest::addColumn<int>("boxId");
        // These are the gaps and edges around the accepted ids 1, 2, 3 and 7, with both ends of
        // the byte range.
        for (int boxId : {0, 4, 5, 6, 8, 255})
            QTest::newRow(qPrintable(QString::number(boxId))) << boxId;
    }
    void otherBoxIdsAreRefused()
    {
        QFETCH(int, boxId);
        LogCapture log;
        mDriver->Reset(1, UBYTE(boxId));
        mHub->Tick();
        // One arg call fills both %1 marks: id 4 gives "Reset(1,4) invalid box id:4".
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Reset(1,%1) invalid box id:%1").arg(boxId)});
        QVERIFY(mHub->link.Sent().isEmpty());
        QVERIFY(mWatch->bytes.isEmpty());
    }

    // The last request before a tick is the one sent.
    void laterRequestWins()
    {
        mDriver->Reset(0, 1);
        mDriver->Reset(1, 7);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 0x1D, 1, 0, 0, 0})});
        // Spare word 7 and type 1 both come from the second call, so nothing of the first is mixed
        // in.
        QCOMPARE(mWatch->spares, QList<ULONG> {7});
        QCOMPARE(mDriver->GetName(), "cQtResetMixSettingsDriver");
        QVERIFY(mDriver->qt_metacast("cVoDriverBase"));
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    cResponderWatch* mWatch = nullptr; // the hub's
    std::unique_ptr<cQtResetMixSettingsDriver> mDriver;
};

QTEST_GUILESS_MAIN(tst_QtResetMixSettingsDriver)
#include "tst_qtresetmixsettingsdriver.moc"
