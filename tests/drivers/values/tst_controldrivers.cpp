/*
 * Checks how control positions between 0 and 1 become 16-bit console values and back, linearly for
 * cCCDriver and through a table for cNonLinearCCDriver. The table search, its limits and its
 * self-check are tested first, then the drivers on top of them. A driver starts from the value the
 * hub holds, keeps a position exactly as it was written, and sends the resulting value on the next
 * tick. A different value from the console replaces that position with one computed from the
 * value.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/values/ControlDrivers.h"
#include "drivers/DummyParent.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;
constexpr UBYTE kPan = PARAM_MIXER_SEND_PAN;
} // namespace

class tst_ControlDrivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        // These are the values the drivers built later pick up as their start: 0x6000 for level,
        // and 50 for pan, which reads as 0.5 on a 0 to 100 range.
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x6000);
        mHub->FromConsole(DEST_MIXER, kPan, 5, 0, 50);
    }
    void cleanup() { mHub.reset(); }

    void findOnTheFaderLaw_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("to0dB");
        // Find() gives the first index whose entry is not below the value: 7424 is still index 1,
        // 7425 already 2, and 30000 gives 122, whose entry is 30042. Values beyond the last entry
        // stay on the last index, 255 or 196.
        QTest::newRow("off") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("-99 dB") << 7424 << 1 << 1;
        QTest::newRow("just above -99 dB") << 7425 << 2 << 2;
        QTest::newRow("between 121 and 122") << 30000 << 122 << 122;
        QTest::newRow("0 dB") << 32768 << 196 << 196;
        QTest::newRow("just above 0 dB") << 32769 << 197 << 196;
        QTest::newRow("+10 dB") << 35328 << 255 << 196;
        QTest::newRow("top") << 65535 << 255 << 196;
    }
    void findOnTheFaderLaw()
    {
        QFETCH(int, value);
        QFETCH(int, full);
        QFETCH(int, to0dB);
        unsigned probes = 0;
        QCOMPARE(int(gFaderLawLookup.Find(UWORD(value), probes)), full);
        // Bounds the search effort: stepping through the table one entry at a time would need far
        // more than 9 probes for the upper rows.
        QVERIFY(probes <= 9);
        QCOMPARE(int(gFaderLawTo0dBLookup.Find(UWORD(value))), to0dB);
    }

    void lookupBounds()
    {
        // Count() is the highest valid index, not the number of entries: 255 here means 256
        // entries, index 0 included.
        QCOMPARE(int(gFaderLawLookup.Count()), 255);
        QCOMPARE(int(gFaderLawTo0dBLookup.Count()), 196);
        const int counts[COMP_LOOKUP_COUNT] = {126, 126, 126, 126, 120, 126};
        const int top[COMP_LOOKUP_COUNT] = {50305, 38116, 37376, 37376, 37376, 36618};
        for (int i = 0; i < COMP_LOOKUP_COUNT; ++i) {
            QCOMPARE(int(gCompParamLookups[i].Count()), counts[i]);
            // Entry(Count()) is therefore a valid read and gives the top of the table.
            QCOMPARE(int(gCompParamLookups[i].Entry(counts[i])), top[i]);
        }
        QCOMPARE(int(gCompParamLookups[COMP_LOOKUP_IN_GAIN].Entry(63)), 32768);
        QCOMPARE(int(gCompParamLookups[COMP_LOOKUP_DYNA_THRESHOLD].Entry(85)), 32768);
    }

    void diagnose()
    {
        LogCapture log;
        gFaderLawLookup.Diagnose();
        gFaderLawTo0dBLookup.Diagnose();
        for (const cNonLinearLookup& lookup : gCompParamLookups)
            lookup.Diagnose();
        QVERIFY(log.lines().isEmpty());

        // Four entries with a count of 3. Entries must rise strictly: 1 to 5 passes, 5 to 5 is
        // reported at index 1, and 5 to 3 at index 2.
        static constexpr UWORD broken[] = {1, 5, 5, 3};
        cNonLinearLookup lookup(broken, 3);
        lookup.Diagnose();
        QCOMPARE(log.lines(),
            QStringList({QStringLiteral("Index: 1 >= 2  --  Value: 5 >= 5"), QStringLiteral("Index: 2 >= 3  --  Value: 5 >= 3")}));
    }

    void linearConversions_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("value");
        // 0.125 * 100 = 12.5 goes up to 13. Positions outside 0 to 1 are clamped to the ends, and
        // NaN gives the minimum instead of an undefined conversion.
        QTest::newRow("0.125 rounds up") << 0.125f << 13;
        QTest::newRow("above 1") << 1.7f << 100;
        QTest::newRow("below 0") << -0.2f << 0;
        QTest::newRow("0.1") << 0.1f << 10;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
    }
    void linearConversions()
    {
        QFETCH(float, x);
        QFETCH(int, value);
        cCCDriver driver(0, 100, kPan, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(int(driver.ValueForFloat(x)), value);
        // 150 lies above the maximum of 100 and is clamped, so the position does not exceed 1.
        QCOMPARE(driver.FloatForValue(150), 1.0f);
        QCOMPARE(driver.FloatForValue(0), 0.0f);
    }

    void linearRounding()
    {
        // With a range of 4, 0.125 gives 0.5 and rounds to 1, so 11; 0.375 gives 1.5 and rounds to
        // 2, so 12. Rounding halves to even would turn the first into 10.
        cCCDriverBase four(10, 14, kPan, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_NEVER);
        QCOMPARE(int(four.ValueForFloat(0.125f)), 11);
        QCOMPARE(int(four.ValueForFloat(0.375f)), 12);
        QCOMPARE(int(four.ValueForFloat(0.1f)), 10);
        // A maximum below the minimum counts as a range of 0: every position gives the minimum,
        // and the way back returns 0 without dividing by the range.
        cCCDriverBase empty(20, 10, kPan, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_NEVER);
        QCOMPARE(int(empty.Range()), 0);
        QCOMPARE(int(empty.ValueForFloat(0.7f)), 20);
        QCOMPARE(empty.FloatForValue(15), 0.0f);
    }

    void linearFloatKeptAsWritten()
    {
        cCCDriver driver(0, 100, kPan, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(driver.floatValue(), 0.5f);
        QCOMPARE(driver.parent(), QtCCDummyParent());
        QSignalSpy changed(&driver, &cCCDriver::floatValueChanged);
        // The position stays at 1.5 although the value sent is clamped to 100, and sending it on
        // the tick does not pull the position back to 1.0.
        driver.setFloatValue(1.5f);
        QCOMPARE(driver.floatValue(), 1.5f);
        QCOMPARE(changed.count(), 1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kPan, 5, 0, 100, 0})});
        QCOMPARE(driver.floatValue(), 1.5f);
        driver.setFloatValue(1.0f); // the same step: nothing sent, nothing emitted
        QCOMPARE(changed.count(), 1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);
        // 25 differs from the held 100, so the written position is dropped and recomputed as 25 /
        // 100.
        mHub->FromConsole(DEST_MIXER, kPan, 5, 0, 25);
        QCOMPARE(driver.floatValue(), 0.25f);
        QCOMPARE(changed.count(), 2);
    }

    void faderLawDriver()
    {
        cNonLinearCCDriver fader(&gFaderLawLookup, kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(fader.parent(), QtNonLinearCCDummyParent());
        // 0.5 * 255 = 127.5 rounds to index 128, whose entry is 30363.
        QCOMPARE(int(fader.IndexForFloat(0.5f)), 128);
        QCOMPARE(int(fader.getUWORDValueForFloatValue(0.5f)), 30363);
        QCOMPARE(int(fader.getUWORDValueForFloatValue(122.0f / 255)), 30042);
        // The argument is in steps of 1/256 dB, with 0 dB at 32768 in the table: -2560 is -10 dB
        // and looks up 30208, index 124. The extremes end at 0 and 1.
        QCOMPARE(fader.getFloatValueForDBValue(-2560), 124.0f / 255);
        QCOMPARE(fader.getFloatValueForDBValue(0), 196.0f / 255);
        QCOMPARE(fader.getFloatValueForDBValue(-32768), 0.0f);
        QCOMPARE(fader.getFloatValueForDBValue(2560), 1.0f);

        QSignalSpy changed(&fader, &cNonLinearCCDriver::floatValueChanged);
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 30000);
        // The raw value is kept as received; only the position is rounded to a table index, here
        // 122.
        QCOMPARE(fader.Get(), UWORD(30000));
        QCOMPARE(fader.floatValue(), 122.0f / 255);
        QCOMPARE(changed.count(), 1);

        fader.setFloatValue(0.5f);
        // Read back as written, not as the 128/255 that the table index would give.
        QCOMPARE(fader.floatValue(), 0.5f);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0, 30363 & 0xFF, 30363 >> 8})});
        // Writing the same position again emits nothing: the count of 2 is one console change and
        // one write.
        fader.setFloatValue(0.5f);
        QCOMPARE(changed.count(), 2);
    }

    void zeroDbLawStopsAtZeroDb()
    {
        cNonLinearCCDriver wet(&gFaderLawTo0dBLookup, kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        // On this shorter table, full travel means its last entry, 32768, so the control cannot
        // send more than 0 dB.
        wet.setFloatValue(1.0f);
        mHub->Tick();
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 5, 0), ULONG(32768));
        QCOMPARE(wet.getFloatValueForDBValue(2560), 1.0f);
        // The console may still send a value above the table's end; the position then stays at 1.
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 35000);
        QCOMPARE(wet.floatValue(), 1.0f);
    }

    void names()
    {
        cCCDriver cc(0, 100, kPan, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_NEVER);
        cNonLinearCCDriver nl(&gFaderLawLookup, kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_NEVER);
        QCOMPARE(cc.GetName(), "cCCDriver");
        // Qualified calls reach the base versions, which the overrides would otherwise hide.
        QCOMPARE(cc.cCCDriverBase::GetName(), "cCCDriverBase");
        QCOMPARE(nl.GetName(), "cNonLinearCCDriver");
        QCOMPARE(nl.cNonLinearCCDriverBase::GetName(), "cNonLinearCCDriverBase");
        QCOMPARE(cc.min(), 0);
        QCOMPARE(cc.max(), 100);
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_ControlDrivers)
#include "tst_controldrivers.moc"
