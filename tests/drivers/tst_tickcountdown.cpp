/*
 * Checks a countdown that is advanced by calling Tick(), which returns true from the tick that
 * uses up the count and on every later one until Restart() or Reload() sets it going again. No
 * clock is involved; the period is merely stored and handed back for converting milliseconds to
 * ticks.
 */
#include "drivers/TickCountdown.h"

#include <QTest>

class tst_TickCountdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsDownAndStaysExpired_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<bool>>("results");
        // A count of 3 expires on the third call, not the one after it.
        QTest::newRow("3") << 3 << QList<bool> {false, false, true, true, true};
        QTest::newRow("1") << 1 << QList<bool> {true, true};
        QTest::newRow("0 expired at once") << 0 << QList<bool> {true, true};
    }
    void countsDownAndStaysExpired()
    {
        QFETCH(int, ticks);
        QFETCH(QList<bool>, results);
        cTickCountdown countdown;
        countdown.Init(0, 20);
        QVERIFY(countdown.Tick()); // starts expired
        countdown.Restart(ULONG(ticks));
        QList<bool> got;
        for (qsizetype i = 0; i < results.size(); ++i)
            got.append(countdown.Tick());
        QCOMPARE(got, results);
        QCOMPARE(countdown.PeriodMs(), ULONG(20));
    }

    void reloadStartsTheLastCountAgain()
    {
        cTickCountdown countdown;
        countdown.Init(2, 20);
        QVERIFY(!countdown.Tick());
        QVERIFY(countdown.Tick());
        countdown.Reload();
        QCOMPARE(countdown.Remaining(), ULONG(2));
        QVERIFY(!countdown.Tick());
        QVERIFY(countdown.Tick());
        // 5000 / 20 = 250 ticks, so 249 calls report false and the 250th reports true.
        countdown.Restart(5000 / countdown.PeriodMs());
        for (int i = 0; i < 249; ++i)
            QVERIFY(!countdown.Tick());
        QVERIFY(countdown.Tick());
    }
};

QTEST_GUILESS_MAIN(tst_TickCountdown)
#include "tst_tickcountdown.moc"
