/*
 * Checks two drivers that send commands rather than mirror the console: cQtScanOnlyParamDriver,
 * which has a full address, and cQtParamOnlyDriver, which has just a parameter and a destination.
 * Each test writes with setValue, ticks the hub and compares the bytes on the link. Here
 * valueChanged reports a write, or for the second driver also a console message, and doesn't mean
 * that value() has moved.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/values/QtCommandParamDrivers.h"
#include "mirror/mixing/MonitorRecipient.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kPaflChannel = cMonitorRecipient::PARAM_MONITOR_PAFL_CHANNEL;
constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;
} // namespace

class tst_QtCommandParamDrivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cMonitorRecipient>(DEST_MONITOR);
    }
    void cleanup() { mHub.reset(); }

    // The monitor's PAFL command never equals a stored value, so every write is sent.
    void scanOnlyFixedValueSendsAfterEveryWrite()
    {
        // The fifth and sixth arguments fix the value at 0. Whatever is written, 7, 0 or 300,
        // value() stays 0 and the command goes out with zero value bytes.
        cQtScanOnlyParamDriver driver(kPaflChannel, DEST_MONITOR, 9, 0, true, 0, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        const QByteArray command = Bytes({DEST_MONITOR, DEST_MONITOR, kPaflChannel, 9, 0, 0, 0});
        for (UWORD written : {UWORD(7), UWORD(0), UWORD(300)}) {
            driver.setValue(written);
            QCOMPARE(driver.value(), UWORD(0));
            // Ticking after each write serves each request by itself, hence three equal commands.
            mHub->Tick();
        }
        QCOMPARE(mHub->link.Sent(), QList<QByteArray>({command, command, command}));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(driver.GetName(), "cQtScanOnlyParamDriver");
        QCOMPARE(driver.parent(), nullptr);
    }

    void scanOnlyIgnoresTheConsole()
    {
        mHub->FromConsole(DEST_MIXER, kLevel, 4, 1, 0x6000);
        // With the fifth argument false the written value is sent as it is. The console's 0x6000
        // still isn't read at construction, nor is 0x6100 taken later.
        cQtScanOnlyParamDriver driver(kLevel, DEST_MIXER, 4, 1, false, 0, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(driver.value(), UWORD(0));
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        mHub->FromConsole(DEST_MIXER, kLevel, 4, 1, 0x6100);
        QCOMPARE(driver.value(), UWORD(0));
        QCOMPARE(changed.count(), 0);

        driver.setValue(0x1234);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 4, 1, 0x34, 0x12})});

        // Re-pointed without new keys: the message follows, the subscription stays.
        driver.Retarget(6, 2, 0, true);
        // Key and address can differ for this driver: it stays subscribed to channel 4 while its
        // next message goes to channel 6, mix 2.
        QVERIFY(driver.HoldsKey({false, DEST_MIXER, kLevel, 4}));
        driver.setValue(0x2222);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().last(), Bytes({DEST_MIXER, DEST_MIXER, kLevel, 6, 2, 0x22, 0x22}));
    }

    void paramOnlyOnTickSpams()
    {
        LogCapture log;
        cQtParamOnlyDriver driver(30, DEST_MONITOR, BRIO_OBJ_SCAN_ON_TICK_2);
        // The log prints the address of the cBrioObject base, which can differ from &driver, so
        // the pointer is cast before it is formatted as hexadecimal.
        const QString warning = QStringLiteral("cQtParamOnlyDriver cQtParamOnlyDriver 0x%1: Driver will spam Brio using "
                                               "BRIO_OBJ_SCAN_ON_TICK!")
                                    .arg(quintptr(static_cast<cBrioObject*>(&driver)), 0, 16);
        QCOMPARE(log.lines(), QStringList {warning});
        // Nothing is written here: the tick style alone sends one message per tick, which is what
        // the warning is about.
        for (int i = 0; i < 3; ++i)
            mHub->Tick(); // tick 2 comes every 40 ms
        QCOMPARE(mHub->link.Sent(), QList<QByteArray>(3, Bytes({DEST_MONITOR, DEST_MONITOR, 30, 0, 0, 0, 0})));
    }

    void paramOnlyOnRequest()
    {
        LogCapture log;
        cQtParamOnlyDriver driver(kLevel, DEST_MIXER, BRIO_OBJ_SCAN_ON_REQUEST);
        QVERIFY(log.lines().isEmpty());
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        // Two writes before a tick ask for one scan. Both are signalled, but one message goes out,
        // and its value bytes are 0 rather than 55 or 56.
        driver.setValue(55);
        driver.setValue(56);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(driver.value(), UWORD(0));
        mHub->Tick();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 0, 0, 0, 0})});

        // A console message for the parameter is signalled as well, also with mix 3, which takes
        // the count from 2 to 3.
        mHub->FromConsole(DEST_MIXER, kLevel, 0, 3, 0x1000);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(driver.GetName(), "cQtParamOnlyDriver");
    }

    void paramOnlyNeverScannedSendsNothing()
    {
        cQtParamOnlyDriver driver(kLevel, DEST_MIXER, BRIO_OBJ_SCAN_NEVER);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        // BRIO_OBJ_SCAN_NEVER stops the sending but not the signal.
        driver.setValue(1);
        mHub->Tick();
        QCOMPARE(changed.count(), 1);
        QVERIFY(mHub->link.Sent().isEmpty());
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_QtCommandParamDrivers)
#include "tst_qtcommandparamdrivers.moc"
