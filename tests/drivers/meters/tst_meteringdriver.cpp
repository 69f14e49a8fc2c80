/*
 * Exercises the metering drivers as the GUI sees them: a level arrives by meter message or
 * SetGain, is held in the driver, and becomes a gainChanged signal when UpdateTimer runs, called
 * directly by a test or by the shared refresh timer once an event loop turns. A history driver
 * also records the levels as reduction fractions, and a proxy combines two sides into one highest
 * level. The tests share one hub, created before the first and released after the last; the
 * drivers are locals, so they are gone before the hub.
 */
#include "DriverTestHub.h"

#include "core/threads/SyscallThread.h"
#include "drivers/DummyParent.h"
#include "drivers/GlobalUpdate.h"
#include "drivers/meters/MeteringDriver.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using tBase = cMeteringDriverBase;

namespace {

// An input meter message with the channel word of input 0 (offset 10) set.
cBrioMessage inputMeters(UWORD channelWord)
{
    // The 1056 bytes are 48 records of 22 bytes, and offset 10 lies in the first. Clear() comes
    // before the write so that it cannot wipe the channel word; the words left at 0 read as no
    // signal.
    cBrioMessage message(1056, Ov_MT_INPUT_METERS);
    message.mLongForm = 1;
    message.Clear();
    message.WriteUWORD(10, channelWord);
    return message;
}

// The word in a message is the level plus 0x8000, so 100 becomes 0x8064 and -512 becomes 0x7E00.
// The sum is formed as an int and then cut to 16 bits.
UWORD word(GAIN gain)
{
    return UWORD(gain + 0x8000);
}

} // namespace

class tst_MeteringDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanupTestCase() { mHub.reset(); }

    void refreshTickIsSharedAndRuns()
    {
        cGlobalUpdate* update = cGlobalUpdate::Instance();
        QCOMPARE(cGlobalUpdate::Instance(), update);
        QVERIFY(!update->parent());
        QVERIFY(update->Timer()->isActive());
        QCOMPARE(update->Timer()->interval(), 40);
        QSignalSpy ticks(update, &cGlobalUpdate::Update);
        // At 40 ms about 25 ticks are due within this wait, which leaves ample room on a slow
        // machine.
        QVERIFY(ticks.wait(1000));
    }

    void newDriverShowsNoSignalAndStaysSilent()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        QCOMPARE(driver.parent(), MeteringDriverDummyParent());
        QCOMPARE(driver.gain(), -32767);
        QCOMPARE(qobject_cast<cMeteringDriverBase*>(&driver), static_cast<cMeteringDriverBase*>(&driver));
        QSignalSpy changed(&driver, &cMeteringDriver::gainChanged);
        // This is the level the driver already has, so no change is marked and the UpdateTimer
        // that follows has nothing to signal.
        driver.SetGain(-32767);
        driver.UpdateTimer();
        QCOMPARE(changed.size(), 0);
    }

    void onePerTickAndOnlyOnChange()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        QSignalSpy changed(&driver, &cMeteringDriver::gainChanged);
        // No event loop runs in this test, so the refresh timer cannot fire in between and the
        // UpdateTimer calls are the only ticks. Three levels arrive before the first tick, which
        // gives one signal with the last level readable from gain().
        for (GAIN level : {100, 200, 100}) {
            cBrioMessage message = inputMeters(word(level));
            mHub->SendLocalMessage(message, nullptr);
        }
        driver.UpdateTimer();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(driver.gain(), 100);

        // The same level again and again: no further signal.
        for (int tick = 0; tick < 50; ++tick) {
            cBrioMessage message = inputMeters(word(100));
            mHub->SendLocalMessage(message, nullptr);
            driver.UpdateTimer();
        }
        QCOMPARE(changed.size(), 1);

        // A level that changes and comes back within one tick still signals once.
        driver.SetGain(300);
        // A change is noted when SetGain sees a different level, not by comparing with the level
        // last signalled. Going from 100 to 300 and back therefore signals on the first tick below
        // and not on the second.
        driver.SetGain(100);
        driver.UpdateTimer();
        driver.UpdateTimer();
        QCOMPARE(changed.size(), 2);
    }

    void realDispatchThreadAndRefreshTick()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        QThread* gui = QThread::currentThread();
        QList<QThread*> signalThreads;
        // A direct connection runs the lambda in the emitting thread, which is what the test has
        // to learn. An automatic one would move it to the thread of this object and hide the
        // difference.
        connect(
            &driver, &cMeteringDriver::gainChanged, this, [&] { signalThreads.append(QThread::currentThread()); },
            Qt::DirectConnection);
        cSyscallThread dispatch;
        dispatch.Start();
        PostBrioMessage(inputMeters(word(-512)));
        QTRY_COMPARE(driver.gain(), -512);
        QTRY_COMPARE(signalThreads.size(), 1);
        // The second level is posted after the first was signalled. Posted together, both could
        // fall into one 40 ms tick and give a single signal.
        PostBrioMessage(inputMeters(word(-256)));
        QTRY_COMPARE(signalThreads.size(), 2);
        dispatch.Stop();
        for (QThread* thread : signalThreads)
            QCOMPARE(thread, gui);
        QCOMPARE(driver.gain(), -256);
    }

    void gainReadsFromQml()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("meter", &driver);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject { property int level: meter.gain }", QUrl());
        // The object is declared after the engine and so is destroyed before it.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("level").toInt(), -32767);
        driver.SetGain(-1000);
        // The QML binding is evaluated again on gainChanged, so SetGain alone does not reach
        // level; the tick has to emit first.
        driver.UpdateTimer();
        QCOMPARE(object->property("level").toInt(), -1000);
    }

    void historyKeepsTheLastThousandOldestFirst_data()
    {
        // The columns are the number of SetGain calls, the samples that remain and the number of
        // the oldest one left. For example, 2500 calls leave 1000 samples, levels 1500 to 2499.
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("first");
        QTest::newRow("999") << 999 << 999 << 0;
        QTest::newRow("1000") << 1000 << 1000 << 0;
        QTest::newRow("1001") << 1001 << 1000 << 1;
        QTest::newRow("2500") << 2500 << 1000 << 1500;
    }
    void historyKeepsTheLastThousandOldestFirst()
    {
        QFETCH(int, levels);
        QFETCH(int, size);
        QFETCH(int, first);
        cHistoryMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_GATE_REDUCTION, 0);
        // Level n reads as reduction n / 7680 of the 30 dB range: every level is told apart.
        auto levelOf = [](int n) { return GAIN(-(n % 7680)); };
        for (int n = 0; n < levels; ++n)
            driver.SetGain(levelOf(n));
        const QList<double> history = driver.GetHistory();
        QCOMPARE(history.size(), size);
        for (int i = 0; i < size; ++i)
            QCOMPARE(history.at(i), cHistoryMeteringDriver::GetReductionFraction(levelOf(first + i)));
    }

    void reductionFractions_data()
    {
        // The fraction is -gain / 7680, because 30 dB at 256 steps per dB are 7680: -3840 gives
        // 0.5. The history holds it limited to 0..1, while GetReductionFraction returns it
        // unlimited, so +256 reads 0.0 against -1/30, and no signal reads 1.0 against about 4.27.
        QTest::addColumn<int>("gain");
        QTest::addColumn<double>("history");
        QTest::addColumn<double>("current");
        QTest::newRow("0 dB") << 0 << 0.0 << 0.0;
        QTest::newRow("-15 dB") << -3840 << 0.5 << 0.5;
        QTest::newRow("-30 dB") << -7680 << 1.0 << 1.0;
        QTest::newRow("+1 dB") << 256 << 0.0 << -1.0 / 30.0;
        QTest::newRow("no signal") << -32767 << 1.0 << 1.0 - (-32767 / 256.0 + 30.0) / 30.0;
    }
    void reductionFractions()
    {
        QFETCH(int, gain);
        QFETCH(double, history);
        QFETCH(double, current);
        cHistoryMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_COMP_REDUCTION, 0);
        driver.SetGain(GAIN(gain));
        QCOMPARE(driver.GetHistory(), QList<double> {history});
        QCOMPARE(driver.GetReductionFraction(), current);
        QCOMPARE(cHistoryMeteringDriver::GetReductionFraction(GAIN(gain)), current);
    }

    void newDataForEveryLevelAndClearKeepsThePosition()
    {
        cHistoryMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_COMP_REDUCTION, 0);
        QSignalSpy data(&driver, &cHistoryMeteringDriver::newData);
        QSignalSpy changed(&driver, &cMeteringDriver::gainChanged);
        // These messages leave the level at -32767, where it began, so gainChanged has nothing to
        // report. newData still comes once per message, so the history advances while the level
        // stands still.
        for (int i = 0; i < 3; ++i) {
            cBrioMessage message = inputMeters(0); // record word 9 (offset 18) stays 0
            mHub->SendLocalMessage(message, nullptr);
        }
        QCOMPARE(data.size(), 3);
        driver.UpdateTimer();
        QCOMPARE(changed.size(), 0);

        // Clearing overwrites the three samples with 0.0 instead of dropping them, so the list
        // keeps its length.
        driver.ClearHistory();
        QCOMPARE(driver.GetHistory(), QList<double>(3, 0.0));
        // A retarget keeps the samples.
        driver.SetMeterSource(tBase::METER_SOURCE_INPUT, 1, tBase::METER_POINT_COMP_REDUCTION, 0);
        QCOMPARE(driver.GetHistory().size(), 3);
    }

    void proxyFollowsItsSides()
    {
        cMeterPropertyProxy stereo(true);
        QSignalSpy left(&stereo, &cMeterPropertyProxy::gainLeftChanged);
        QSignalSpy right(&stereo, &cMeterPropertyProxy::gainRightChanged);
        QSignalSpy highest(&stereo, &cMeterPropertyProxy::gainHighestChanged);
        stereo.SetGains(-1000, -200);
        QCOMPARE(stereo.gainHighest(), -200);
        // Left, right and highest all leave their starting values, which makes three signals.
        // Setting the same pair again adds none.
        QCOMPARE(left.size() + right.size() + highest.size(), 3);
        stereo.SetGains(-1000, -200);
        QCOMPARE(left.size() + right.size() + highest.size(), 3);
        // The left side alone moves and lifts the highest from -200 to -100; the right side keeps
        // its single signal.
        stereo.SetGains(-100, -200);
        QCOMPARE(stereo.gainHighest(), -100);
        QCOMPARE(right.size(), 1);

        // Leaving stereo puts the highest level at -32767 without a signal: its count stays at the
        // 2 reached before.
        stereo.SetStereo(false);
        QCOMPARE(stereo.gainHighest(), -32767);
        QCOMPARE(highest.size(), 2);

        cMeterPropertyProxy mono(false);
        QSignalSpy monoHighest(&mono, &cMeterPropertyProxy::gainHighestChanged);
        // A proxy built as mono stores both sides but leaves the highest level at its starting 0
        // and emits no signal for it.
        mono.SetGains(-50, -60);
        QCOMPARE(mono.gainLeft(), -50);
        QCOMPARE(mono.gainRight(), -60);
        QCOMPARE(mono.gainHighest(), 0);
        QCOMPARE(monoHighest.size(), 0);
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_MAIN(tst_MeteringDriver)
#include "tst_meteringdriver.moc"
