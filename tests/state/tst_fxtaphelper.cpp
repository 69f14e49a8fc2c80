/*
 * Checks the arithmetic and slot lookups behind tap delays. Tempo, note length, milliseconds and
 * ticks are converted into each other, with tempo held to 23 to 12000 BPM and 96 ticks to the
 * millisecond. Other tests ask which slot of a program holds the delay, note, link, lock or mode,
 * and what range it has. LogCapture collects the messages, because several getters answer 0 for a
 * failure as well as for slot 0, and the log is what tells the two apart.
 */
#include "LogCapture.h"
#include "state/library/FXTapHelper.h"

#include <QTest>

using H = cFXTapHelper;

class tst_FXTapHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bpmToMs_data();
    void bpmToMs();
    void unhandledNoteLastsOneBeat();
    void ticks();
    void msToBpm_data();
    void msToBpm();
    void maximumNote_data();
    void maximumNote();
    void maximumNoteIsTheLongestThatFits();
    void slots_data();
    void slots();
    void switchesAndRanges();
    void onlyTheTempoProgramsHaveNotes();
};

// The expected time is 60000 / bpm for a quarter note, times the note's length in quarters. A
// dotted whole note at 120 BPM is 500 * 4 * 1.5 = 3000 ms.
void tst_FXTapHelper::bpmToMs_data()
{
    QTest::addColumn<int>("bpm");
    QTest::addColumn<int>("note");
    QTest::addColumn<double>("ms");
    QTest::newRow("quarter at 120") << 120 << int(H::NOTE_QUARTER) << 500.0;
    QTest::newRow("dotted whole at 120") << 120 << int(H::NOTE_DOTTED_WHOLE) << 3000.0;
    // The triplet factor is 0.6666666666, not two thirds.
    QTest::newRow("sixteenth triplet at 120") << 120 << int(H::NOTE_SIXTEENTH_TRIPLET) << 500.0 * 0.25 * 0.6666666666;
    QTest::newRow("dotted eighth at 90") << 90 << int(H::NOTE_DOTTED_EIGHTH) << 60000.0 / 90 * 0.5 * 1.5;
    QTest::newRow("tempo 0 is the slowest tempo") << 0 << int(H::NOTE_QUARTER) << 60000.0 / 23;
    // 20000 is held to 12000 BPM, and 60000 / 12000 = 5 ms.
    QTest::newRow("tempo above the range") << 20000 << int(H::NOTE_QUARTER) << 5.0;
}

void tst_FXTapHelper::bpmToMs()
{
    QFETCH(int, bpm);
    QFETCH(int, note);
    QFETCH(double, ms);
    LogCapture logs;
    QCOMPARE(H::BPMToMs(UWORD(bpm), H::eFXTapNote(note)), ms);
    // Ticks are the exact milliseconds times 96, cut only at the end. At tempo 0, which counts as
    // 23 BPM, 60000 / 23 * 96 = 250434.78 becomes 250434. Rounding the milliseconds first would
    // give another result.
    QCOMPARE(H::BPMToTicks(UWORD(bpm), H::eFXTapNote(note)), std::int64_t(ms * 96));
    QCOMPARE(logs.count(), 0);
}

// Value 15 is past the last note. It falls back to a quarter note, 500 ms at 120 BPM, and each of
// the two calls logs one line.
void tst_FXTapHelper::unhandledNoteLastsOneBeat()
{
    LogCapture logs;
    QCOMPARE(H::BPMToMs(120, H::eFXTapNote(15)), 500.0);
    QCOMPARE(H::BPMToTicks(120, H::eFXTapNote(15)), std::int64_t(48000));
    QCOMPARE(logs.lines(), QStringList({"Unhandled Note: 15", "Unhandled Note: 15"}));
}

void tst_FXTapHelper::ticks()
{
    QCOMPARE(H::BPMToTicks(120, H::NOTE_QUARTER), std::int64_t(500 * 96));
    QCOMPARE(H::MsToTicks(2.5), std::int64_t(240));
    // NaN needs its own handling, since converting it to an integer is undefined in C++.
    QCOMPARE(H::MsToTicks(std::nan("")), std::int64_t(0));
    QCOMPARE(H::TicksToMs(480), 5.0);
    QCOMPARE(H::TicksToBPM(48000), UWORD(120));
    // Zero ticks would mean dividing by zero, so the result is the fastest tempo.
    QCOMPARE(H::TicksToBPM(0), UWORD(12000));
}

void tst_FXTapHelper::msToBpm_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<int>("bpm");
    QTest::newRow("500 ms") << 500.0 << 120;
    // 60000 / 5000 is 12 BPM, below the slowest tempo of 23.
    QTest::newRow("5000 ms, clamped up") << 5000.0 << 23;
    QTest::newRow("2 ms, clamped down") << 2.0 << 12000;
    // 60000 / 700 = 85.7, which is cut to 85, not rounded to 86.
    QTest::newRow("truncated") << 700.0 << 85;
    // 66,666 BPM: its low 16 bits would read 1,130 BPM.
    QTest::newRow("0.9 ms is still the fastest") << 0.9 << 12000;
    QTest::newRow("0 ms") << 0.0 << 12000;
    QTest::newRow("below 0") << -3.0 << 12000;
}

void tst_FXTapHelper::msToBpm()
{
    QFETCH(double, ms);
    QTEST(int(H::MsToBPM(ms)), "bpm");
}

void tst_FXTapHelper::maximumNote_data()
{
    QTest::addColumn<int>("bpm");
    QTest::addColumn<int>("note");
    // Apart from the two extremes, the rows come in pairs around each tempo where a longer note
    // starts to fit. A dotted whole note lasts 6 beats: 2707 ms at 133 BPM, too long, but 2687 ms
    // at 134, which gives note 14.
    const int rows[][2] = {{0, 7}, {29, 7}, {30, 8}, {33, 8}, {34, 9}, {44, 9}, {45, 10}, {59, 10}, {60, 11}, {66, 11},
        {67, 12}, {88, 12}, {89, 13}, {133, 13}, {134, 14}, {65535, 14}};
    for (const auto& r : rows)
        QTest::addRow("%d BPM", r[0]) << r[0] << r[1];
}

void tst_FXTapHelper::maximumNote()
{
    QFETCH(int, bpm);
    QTEST(int(H::GetMaximumNoteForBPM(UWORD(bpm))), "note");
}

// From the slowest tap tempo on, the note fits into the longest delay and the next
// longer one does not.
void tst_FXTapHelper::maximumNoteIsTheLongestThatFits()
{
    // Tries every tap tempo, where the rows above only sample the switching points. An int counter
    // avoids wrapping at the end of a 16-bit range.
    for (int bpm = H::MIN_TAP_BPM; bpm <= H::MAX_TAP_BPM; ++bpm) {
        const H::eFXTapNote note = H::GetMaximumNoteForBPM(UWORD(bpm));
        QVERIFY2(H::BPMToMs(UWORD(bpm), note) <= H::MAX_TAP_DELAY_MS, qPrintable(QString::number(bpm)));
        // The next note is found by adding 1, which relies on the notes being numbered by rising
        // length. The dotted whole note is the last, so it has no successor to test.
        if (note < H::NOTE_DOTTED_WHOLE)
            QVERIFY2(H::BPMToMs(UWORD(bpm), H::eFXTapNote(note + 1)) > H::MAX_TAP_DELAY_MS,
                qPrintable(QString::number(bpm)));
    }
}

// The getter column names the function to call, and arguments that this function does not take are
// ignored. An empty log column means that nothing may be logged.
void tst_FXTapHelper::slots_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("log");
    const QString none;
    QTest::newRow("delay left") << "tap" << 35 << 0 << true << 0 << none;
    QTest::newRow("delay right") << "tap" << 35 << 7 << false << 1 << none;
    QTest::newRow("bucket brigade right") << "tap" << 34 << 0 << false << 1 << none;
    // Units run from 0 to 7. A higher one gives slot 0 and a message, even though the program does
    // have the slot.
    QTest::newRow("unit 8") << "tap" << 34 << 8 << true << 0 << "FXUnit 8 is not valid";
    // This program counts as a delay, so its slot is searched for and the failed search is logged.
    // Echo, two rows down, is not searched at all and returns 0 silently.
    QTest::newRow("older delay without slots")
        << "tap" << 6 << 0 << true << 0 << "GetParameterIndex ProgramType:6 ParameterType:23 ParameterSubType:0";
    QTest::newRow("echo has no tap") << "tap" << 36 << 0 << true << 0 << none;
    QTest::newRow("delay notes") << "note" << 35 << 1 << false << 12 << none;
    QTest::newRow("bucket brigade notes") << "note" << 34 << 1 << true << 14 << none;
    QTest::newRow("notes of unit 9") << "note" << 35 << 9 << true << 0 << "FXUnit 9 is not valid";
    QTest::newRow("older delay has no notes") << "note" << 10 << 0 << true << 0 << none;
    QTest::newRow("delay link") << "link" << 35 << 0 << true << 9 << none;
    QTest::newRow("bucket brigade link") << "link" << 34 << 0 << true << 4 << none;
    QTest::newRow("older delay link") << "link" << 20 << 0 << true << 0
                                      << "GetParameterIndex ProgramType:20 ParameterType:32 ParameterSubType:0";
    QTest::newRow("delay lock") << "lock" << 35 << 0 << true << 10 << none;
    QTest::newRow("bucket brigade lock") << "lock" << 34 << 0 << true << 16 << none;
    QTest::newRow("lock of unit 200") << "lock" << 34 << 200 << true << 0 << "FXUnit 200 is not valid";
    QTest::newRow("delay mode") << "mode" << 35 << 0 << true << 13 << none;
    QTest::newRow("bucket brigade mode") << "mode" << 34 << 0 << true << 13 << none;
    QTest::newRow("left slot") << "left" << 35 << 0 << true << 0 << none;
    QTest::newRow("right slot") << "right" << 34 << 0 << false << 1 << none;
    // Unlike the "tap" getter for the same program, this one logs nothing when the slot is
    // missing.
    QTest::newRow("older delay right slot") << "right" << 6 << 0 << false << 0 << none;
}

void tst_FXTapHelper::slots()
{
    QFETCH(QString, getter);
    QFETCH(int, program);
    QFETCH(int, unit);
    QFETCH(bool, left);
    QFETCH(QString, log);
    const auto type = eIFXDSPProgType(program);
    const auto u = UBYTE(unit);
    LogCapture logs;
    // No row expects -1, so a getter name that matches no branch fails the comparison.
    int slot = -1;
    if (getter == "tap")
        slot = H::GetTapDelayParameter(type, u, left);
    else if (getter == "note")
        slot = H::GetBpmDelayParameter(type, u, left);
    else if (getter == "link")
        slot = H::GetTapDelayLinkedParameter(type, u);
    else if (getter == "lock")
        slot = H::GetTapDelayLockedToGlobalParameter(type, u);
    else if (getter == "mode")
        slot = H::GetTapDelayBPMModeParameter(type, u);
    else if (getter == "left")
        slot = H::GetLeftTapDelaySlot(type);
    else if (getter == "right")
        slot = H::GetRightTapDelaySlot(type);
    QTEST(slot, "slot");
    // Compares the complete log, so an extra message fails as surely as a missing one.
    QCOMPARE(logs.lines(), log.isEmpty() ? QStringList() : QStringList(log));
}

// A switch counts as on only if the program has that switch: 0x8010 means on for the bucket
// brigade mode but is ignored for echo.
void tst_FXTapHelper::switchesAndRanges()
{
    QVERIFY(!H::IsTapDelayBPMMode(FX_PROG_BUCKET_BRIGADE, 0x8000));
    QVERIFY(H::IsTapDelayBPMMode(FX_PROG_BUCKET_BRIGADE, 0x8010));
    QVERIFY(!H::IsTapDelayBPMMode(FX_PROG_ECHO, 0x8010));
    QVERIFY(H::IsTapDelayLockedToGlobal(FX_PROG_DELAY, 0x8010));
    QVERIFY(!H::IsTapDelayLockedToGlobal(FX_PROG_LEGACY_DELAY_6, 0x8010));
    // The older delays keep their link switch, read from its descriptor.
    QVERIFY(H::IsTapDelayLinked(FX_PROG_LEGACY_DELAY_10, 0x8010));
    QVERIFY(!H::IsTapDelayLinked(FX_PROG_LEGACY_DELAY_10, 0x8000));
    QVERIFY(!H::IsTapDelayLinked(FX_PROG_ECHO, 0x8010));

    QCOMPARE(H::GetTapDelayMin(FX_PROG_DELAY, true), UWORD(5));
    QCOMPARE(H::GetTapDelayMax(FX_PROG_DELAY, false), UWORD(2700));
    QCOMPARE(H::GetTapDelayKind(FX_PROG_DELAY, true), ULONG(2));
    QCOMPARE(H::GetTapDelayKind(FX_PROG_BUCKET_BRIGADE, false), ULONG(3));
    // The older delays take their range from a descriptor although they have no slot for it, and
    // the range differs by program: 20 ends at 0x95AD, 6 at 0xAA80.
    QCOMPARE(H::GetTapDelayMin(FX_PROG_LEGACY_DELAY_20, false), UWORD(0x5616));
    QCOMPARE(H::GetTapDelayMax(FX_PROG_LEGACY_DELAY_20, false), UWORD(0x95AD));
    QCOMPARE(H::GetTapDelayMax(FX_PROG_LEGACY_DELAY_6, true), UWORD(0xAA80));
    // A program without a tap delay has an empty range, 0 to 0, but its kind is 1, not 0.
    QCOMPARE(H::GetTapDelayMax(FX_PROG_ECHO, true), UWORD(0));
    QCOMPARE(H::GetTapDelayKind(FX_PROG_ECHO, true), ULONG(1));
    QCOMPARE(H::GetTapDelayLinkedMax(FX_PROG_BUCKET_BRIGADE), UWORD(0x8010));
    QCOMPARE(H::GetTapDelayLinkedMin(FX_PROG_ECHO), UWORD(0));
    QCOMPARE(H::GetBpmDelayMin(FX_PROG_BUCKET_BRIGADE), UWORD(5));
    QCOMPARE(H::GetBpmDelayMax(FX_PROG_DELAY), UWORD(2700));
    QCOMPARE(H::GetBpmDelayMax(FX_PROG_LEGACY_DELAY_6), UWORD(0));
}

void tst_FXTapHelper::onlyTheTempoProgramsHaveNotes()
{
    // Goes through the program numbers 0 to 41. The three properties must agree everywhere:
    // programs 34 and 35 have all of them, the others none.
    for (ULONG t = 0; t <= 41; ++t) {
        const bool tempo = t == FX_PROG_BUCKET_BRIGADE || t == FX_PROG_DELAY;
        QCOMPARE(H::HasNoteValues(eIFXDSPProgType(t)), tempo);
        QCOMPARE(H::HasBPMMode(eIFXDSPProgType(t)), tempo);
        QCOMPARE(H::HasLockToGlobal(eIFXDSPProgType(t)), tempo);
    }
}

// No application object is created, since these tests need neither an event loop nor a GUI.
QTEST_APPLESS_MAIN(tst_FXTapHelper)
#include "tst_fxtaphelper.moc"
