#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/values/ParamDriver.h"
#include "drivers/surface/QtTapTempoTimer.h"
#include "mirror/processing/FXRecipient.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kUnit = 1;
constexpr UBYTE kDelaySlot = 0; // "Delay" left of the stereo delay
constexpr UWORD kHeld = 0x0123;
} // namespace

// The tap timer on the real single-shot timer under the test's event loop, writing into
// a parameter driver of an FX slot that the real FX recipient holds.
class tst_QtTapTempoTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cFXRecipient>(DEST_FX);
        mHub->FromConsole(DEST_FX, cFXRecipient::PARAM_FX_PARAMETER, kUnit, kDelaySlot, kHeld);
        cBrioSystemLocker lock;
        mDriver.reset(new cParamDriver(
            cFXRecipient::PARAM_FX_PARAMETER, DEST_FX, kUnit, kDelaySlot, kUnit, true, true, BRIO_OBJ_SCAN_ON_REQUEST));
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void secondTapWritesTheInterval()
    {
        cQtTapTempoTimer timer(mDriver.get(), 5, 2700);
        QElapsedTimer clock;
        timer.Tap();
        clock.start();
        QVERIFY(timer.IsMeasuring());
        QTest::qWait(300);
        timer.Tap();
        const qint64 measured = clock.elapsed();
        const int written = mDriver->value();
        QVERIFY2(written >= 299 && written <= measured + 1,
            qPrintable(QString("%1 ms written, %2 ms passed").arg(written).arg(measured)));
        QVERIFY(timer.IsMeasuring()); // the second tap starts the next measurement

        // The next tick sends it to the console.
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(),
            QList<QByteArray>({Bytes({DEST_FX, DEST_FX, cFXRecipient::PARAM_FX_PARAMETER, kUnit, kDelaySlot,
                written & 0xFF, written >> 8})}));
        QCOMPARE(mHub->Held(DEST_FX, cFXRecipient::PARAM_FX_PARAMETER, kUnit, kDelaySlot), ULONG(written));
    }

    void tapBelowTheMinimumWritesNothing()
    {
        cQtTapTempoTimer timer(mDriver.get(), 5, 2700);
        timer.Tap();
        timer.Tap(); // well under 5 ms later
        QCOMPARE(mDriver->value(), kHeld);
        QVERIFY(timer.IsMeasuring()); // measuring again from this tap
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void tapAfterTheMaximumStartsAfresh()
    {
        cQtTapTempoTimer timer(mDriver.get(), 5, 40);
        timer.Tap();
        QTRY_VERIFY_WITH_TIMEOUT(!timer.IsMeasuring(), 5000);
        timer.Tap();
        QVERIFY(timer.IsMeasuring());
        QCOMPARE(mDriver->value(), kHeld);
    }

    // Without a driver, or once its owner deleted it, a tap is logged and written nowhere.
    void tapWithoutDriver()
    {
        LogCapture logs;
        cQtTapTempoTimer timer(nullptr, 0, 2700);
        timer.Tap();
        timer.Tap();
        QCOMPARE(logs.lines(), QStringList({"mQtParamDriver == NULL"}));

        logs.clear();
        cQtTapTempoTimer orphan(mDriver.get(), 0, 2700);
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        QCOMPARE(orphan.driver(), nullptr);
        orphan.Tap();
        orphan.Tap();
        QCOMPARE(logs.lines(), QStringList({"mQtParamDriver == NULL"}));
    }

    void setDriverStopsTheMeasurement()
    {
        cQtTapTempoTimer timer(nullptr, 0, 0);
        QSignalSpy changed(&timer, &cQtTapTempoTimer::driverChanged);
        timer.SetDriver(mDriver.get(), 5, 2700);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(timer.driver(), mDriver.get());
        QCOMPARE(timer.MinIntervalMs(), UWORD(5));
        QCOMPARE(timer.MaxIntervalMs(), UWORD(2700));
        timer.Tap();
        timer.SetDriver(mDriver.get(), 5, 2000);
        QCOMPARE(changed.count(), 1); // the same driver
        QVERIFY(!timer.IsMeasuring());
        QCOMPARE(timer.MaxIntervalMs(), UWORD(2000));
        // The next tap only starts a measurement.
        timer.Tap();
        QCOMPARE(mDriver->value(), kHeld);
    }

    // QML taps by writing any value, true or false alike, and always reads 0.
    void qmlTapsByWriting()
    {
        cQtTapTempoTimer timer(mDriver.get(), 0, 2700);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("tapTimer"), &timer);
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "QtObject {\n"
                          "  property int shown: tapTimer.value\n"
                          "  function tap(v) { tapTimer.value = v }\n"
                          "}\n",
            QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QMetaObject::invokeMethod(item.get(), "tap", Q_ARG(QVariant, true));
        QVERIFY(timer.IsMeasuring());
        QCOMPARE(item->property("shown").toInt(), 0);
        QMetaObject::invokeMethod(item.get(), "tap", Q_ARG(QVariant, false));
        QVERIFY(mDriver->value() != kHeld); // an interval of a few milliseconds at most
        QVERIFY(mDriver->value() < 100);
        QCOMPARE(timer.value(), UWORD(0));
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cParamDriver> mDriver;
};

QTEST_MAIN(tst_QtTapTempoTimer)
#include "tst_qttaptempotimer.moc"
