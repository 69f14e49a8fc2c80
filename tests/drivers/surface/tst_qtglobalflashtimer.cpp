/*
 * Steps the flash timer through its cycle and checks the two flash flags, their change signals and
 * the wait set for each phase. The first two tests call the expiry slot by hand and need no real
 * time; the last lets the timer run in the event loop.
 */
#include "LogCapture.h"

#include "drivers/surface/QtGlobalFlashTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_QtGlobalFlashTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phasesStepAndWrap()
    {
        cQtGlobalFlashTimer flash;
        QVERIFY(flash.shortFlashOn());
        QVERIFY(flash.longFlashOn());
        QVERIFY(flash.Timer()->isSingleShot());
        QCOMPARE(flash.Timer()->interval(), 150);
        QSignalSpy shortChanged(&flash, &cQtGlobalFlashTimer::shortFlashOnChanged);
        QSignalSpy longChanged(&flash, &cQtGlobalFlashTimer::longFlashOnChanged);

        struct sStep
        {
            bool shortOn;
            bool longOn;
            int wait;
            int shortSignals;
            int longSignals;
        };
        // One row per expiry, from the starting phase with both on: short goes off after 150 ms,
        // long after 600 more, and both return after 250, a cycle of 1000 ms. The fourth row
        // repeats the first phase and proves the wrap. Signal counts are running totals.
        const sStep steps[]
            = {{false, true, 600, 1, 0}, {false, false, 250, 1, 1}, {true, true, 150, 2, 2}, {false, true, 600, 3, 2}};
        for (const sStep& step : steps) {
            flash.FlashTimerExpired();
            QCOMPARE(flash.shortFlashOn(), step.shortOn);
            QCOMPARE(flash.longFlashOn(), step.longOn);
            QCOMPARE(flash.Timer()->interval(), step.wait);
            // A single-shot timer stops when it fires, so each phase has to start it again.
            QVERIFY(flash.Timer()->isActive());
            QCOMPARE(shortChanged.size(), step.shortSignals);
            QCOMPARE(longChanged.size(), step.longSignals);
        }
    }

    void unknownStateIsLoggedAndWaitedOut()
    {
        cQtGlobalFlashTimer flash;
        flash.FlashTimerExpired(); // short off, long on
        QSignalSpy shortChanged(&flash, &cQtGlobalFlashTimer::shortFlashOnChanged);
        LogCapture cap;
        flash.SetFlashState(5);
        QCOMPARE(cap.lines(), QStringList {"INVALID FLASH STATE (5)"});
        QCOMPARE(flash.Timer()->interval(), 1000);
        QVERIFY(!flash.shortFlashOn());
        QVERIFY(flash.longFlashOn());
        QCOMPARE(shortChanged.size(), 0);
        // The rhythm goes on from the phase it was in.
        flash.FlashTimerExpired();
        // Long going off is the phase after short going off, so the bad state did not move the
        // cycle.
        QVERIFY(!flash.longFlashOn());
    }

    void realTimerBlinksShortThenLong()
    {
        cQtGlobalFlashTimer flash;
        QStringList events;
        connect(&flash, &cQtGlobalFlashTimer::shortFlashOnChanged, this,
            [&] { events << (flash.shortFlashOn() ? "short on" : "short off"); });
        connect(&flash, &cQtGlobalFlashTimer::longFlashOnChanged, this,
            [&] { events << (flash.longFlashOn() ? "long on" : "long off"); });
        // Four events take one cycle, about 1000 ms; the limit leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(events.size() >= 4, 3000);
        QCOMPARE(events.mid(0, 4), (QStringList {"short off", "long off", "short on", "long on"}));
    }
};

QTEST_GUILESS_MAIN(tst_QtGlobalFlashTimer)
#include "tst_qtglobalflashtimer.moc"
