/*
 * Checks the static lookups that describe effect parameters. A program and slot lead to a
 * parameter type and sub type, the parameter type leads to a descriptor with range, kind and name,
 * and a reverse search goes from the pair back to the slot. Many rows use positions outside the
 * tables, because lookups there must give a null entry or zeros. Small helpers for value tables,
 * clamping and gain are tested at the end. Nothing is shared between the tests.
 */
#include "state/library/FXParamTable.h"

#include <QTest>

class tst_FXParamTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptors();
    void slotLookup_data();
    void slotLookup();
    void findSlot_data();
    void findSlot();
    void slotNames();
    void rangeAndKindPastTheTable();
    void findValueIndex_data();
    void findValueIndex();
    void clampAndGain();
};

void tst_FXParamTable::descriptors()
{
    // This range is that of a switch, and the tap helper tests use its two ends as off and on.
    // Descriptor 215 below is a plain number instead, 5 to 2700.
    QCOMPARE(cFXParamTable::GetDescriptor(180).min, UWORD(0x8000));
    QCOMPARE(cFXParamTable::GetDescriptor(180).max, UWORD(0x8010));
    QCOMPARE(cFXParamTable::GetDescriptorName(180), std::string_view("LockGlobal"));
    QCOMPARE(cFXParamTable::GetDescriptor(215).min, UWORD(0x0005));
    QCOMPARE(cFXParamTable::GetDescriptor(215).max, UWORD(0x0A8C));
    // A full twelve-character name has no terminator in its field; trailing blanks stay.
    QCOMPARE(cFXParamTable::GetDescriptorName(238), std::string_view("DeEsser Type"));
    QCOMPARE(cFXParamTable::GetDescriptor(238).name.back(), 'e');
    QCOMPARE(cFXParamTable::GetDescriptorName(91), std::string_view("Delay Left "));
    // The id must equal the position, since lookups index the table directly. A missing or swapped
    // entry would shift the descriptors after it.
    for (UWORD i = 0; i < kFXParamTypeCount; ++i)
        QCOMPARE(cFXParamTable::GetDescriptor(i).id, ULONG(i));
    // A parameter type past the table reads as the "Null" entry.
    for (UWORD i : {UWORD(239), UWORD(0xFFFF)}) {
        QCOMPARE(cFXParamTable::GetDescriptor(i).id, ULONG(0));
        QCOMPARE(cFXParamTable::GetDescriptorName(i), std::string_view("Null"));
        QCOMPARE(cFXParamTable::GetDescriptor(i).kind, ULONG(0));
    }
}

// A slot that a program does not use reads as type 0, sub type 0. The three-band program keeps the
// slot layout of the four-band one and leaves gaps: slot 34 is its last band, slot 35 is empty,
// and the link state stays at 36.
void tst_FXParamTable::slotLookup_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("paramType");
    QTest::addColumn<int>("subType");
    QTest::newRow("MultiBC Four link state") << 29 << 36 << 237 << 0;
    QTest::newRow("MultiBC Four attack band 3") << 29 << 31 << 122 << 66;
    QTest::newRow("MultiBCThree link state") << 30 << 36 << 237 << 0;
    QTest::newRow("MultiBCThree no third band") << 30 << 3 << 0 << 0;
    QTest::newRow("MultiBCThree no Freq 2") << 30 << 22 << 0 << 0;
    QTest::newRow("MultiBCThree last band") << 30 << 34 << 123 << 66;
    QTest::newRow("MultiBCThree no fourth release") << 30 << 35 << 0 << 0;
    QTest::newRow("test program last slot") << 18 << 47 << 90 << 0;
    QTest::newRow("delay right") << 35 << 1 << 215 << 90;
    QTest::newRow("delay lock") << 35 << 10 << 180 << 0;
    QTest::newRow("Hall predelay") << 3 << 2 << 1 << 11;
    QTest::newRow("EMT decay delay") << 4 << 8 << 20 << 0;
    QTest::newRow("no extension of its own") << 35 << 24 << 0 << 0;
    // Slot 47 is the last one, so 48 is the first past the end and 255 the largest a UBYTE can
    // hold.
    QTest::newRow("slot 48") << 29 << 48 << 0 << 0;
    QTest::newRow("slot 255") << 29 << 255 << 0 << 0;
    QTest::newRow("unknown program") << 41 << 0 << 0 << 0;
}

void tst_FXParamTable::slotLookup()
{
    QFETCH(int, program);
    QFETCH(int, slot);
    const sFXSlotEntry& e = cFXParamTable::GetParameterDescriptor(eIFXDSPProgType(program), UBYTE(slot));
    QTEST(int(e.paramType), "paramType");
    QTEST(int(e.subType), "subType");
}

void tst_FXParamTable::findSlot_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("paramType");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("slot");
    // The sub type is part of the key: program 35 has parameter type 215 in slot 0 with sub type
    // 89 and in slot 1 with 90.
    QTest::newRow("delay right note") << 35 << 224 << 90 << true << 12;
    QTest::newRow("dynamic EQ band in, extension") << 28 << 116 << 62 << true << 27;
    QTest::newRow("MultiBC Four link") << 29 << 237 << 0 << true << 36;
    QTest::newRow("MultiBCThree link") << 30 << 237 << 0 << true << 36;
    QTest::newRow("delay in slot 0") << 35 << 215 << 89 << true << 0;
    QTest::newRow("no such pair") << 35 << 237 << 0 << false << 0;
}

void tst_FXParamTable::findSlot()
{
    QFETCH(int, program);
    QFETCH(int, paramType);
    QFETCH(int, subType);
    // Starts at a value that no row expects, so the "no such pair" row also proves that a failed
    // search writes 0.
    UBYTE slot = 99;
    QTEST(cFXParamTable::FindParameterSlot(eIFXDSPProgType(program), UWORD(paramType), UWORD(subType), slot), "found");
    QTEST(int(slot), "slot");
    // This overload returns 0 both for slot 0 and for no match. Callers that must tell them apart
    // need the overload with the bool result.
    QTEST(int(cFXParamTable::FindParameterSlot(eIFXDSPProgType(program), UWORD(paramType), UWORD(subType))), "slot");
}

void tst_FXParamTable::slotNames()
{
    QCOMPARE(cFXParamTable::GetSlotName(cFXParamTable::GetParameterDescriptor(FX_PROG_DELAY, 0)), "Left");
    QCOMPARE(cFXParamTable::GetSlotName(cFXParamTable::GetParameterDescriptor(FX_PROG_ECHO, 0)), "Input Gain");
    QCOMPARE(cFXParamTable::GetSlotName(cFXParamTable::GetParameterDescriptor(FX_PROG_CLASSIC, 2)), "Predelay");
    // Two different fallback texts exist: 91 and 500 are "Unhandled", but 92 is "Invalid".
    QCOMPARE(cFXParamTable::GetSubParamName(91), "Unhandled SubParam");
    QCOMPARE(cFXParamTable::GetSubParamName(46), "SpkrMtrx Ch8 Dly");
    QCOMPARE(cFXParamTable::GetSubParamName(92), "Invalid SubParam");
    QCOMPARE(cFXParamTable::GetSubParamName(500), "Unhandled SubParam");
    // Building the view from data() reads up to a zero byte, so program names must be terminated
    // within their field, unlike the descriptor names.
    QCOMPARE(std::string_view(cFXParamTable::GetProgramRecord(FX_PROG_MULTIBC_THREE).name.data()), "MultiBCThree");
    QCOMPARE(cFXParamTable::GetProgramRecord(FX_PROG_MUTE).progType, ULONG(0));
}

void tst_FXParamTable::rangeAndKindPastTheTable()
{
    UWORD min = 1, max = 1;
    cFXParamTable::GetParameterRange(FX_PROG_DELAY, 0, min, max);
    QCOMPARE(min, UWORD(0x0005));
    QCOMPARE(max, UWORD(0x0A8C));
    QCOMPARE(cFXParamTable::GetParameterKind(FX_PROG_DELAY, 0), ULONG(2));
    // min and max still hold 5 and 2700 from the first call, so the zeros below show that an
    // invalid slot overwrites both outputs.
    cFXParamTable::GetParameterRange(FX_PROG_DELAY, 48, min, max);
    QCOMPARE(min, UWORD(0));
    QCOMPARE(max, UWORD(0));
    QCOMPARE(cFXParamTable::GetParameterKind(FX_PROG_DELAY, 255), ULONG(0));
}

void tst_FXParamTable::findValueIndex_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << 4 << 30 << 2;
    // 25 lies halfway between 20 and 30 and gives index 2, the upper neighbour. Values outside the
    // table give its first or last index.
    QTest::newRow("between") << 4 << 25 << 2;
    QTest::newRow("below") << 4 << 5 << 0;
    QTest::newRow("last") << 4 << 40 << 3;
    QTest::newRow("above") << 4 << 1000 << 3;
    // Only the first count entries are considered, although the array behind them is longer.
    QTest::newRow("one entry") << 1 << 5 << 0;
}

void tst_FXParamTable::findValueIndex()
{
    const UWORD table[] = {10, 20, 30, 40};
    QFETCH(int, count);
    QFETCH(int, value);
    QTEST(int(cFXParamTable::FindValueIndex(table, UWORD(count), UWORD(value))), "index");
}

void tst_FXParamTable::clampAndGain()
{
    // The arguments are value, minimum, maximum.
    QCOMPARE(cFXParamTable::ClampValue(50, 23, 12000), UWORD(50));
    QCOMPARE(cFXParamTable::ClampValue(20000, 23, 12000), UWORD(12000));
    QCOMPARE(cFXParamTable::ClampValue(10, 23, 12000), UWORD(23));
    QCOMPARE(cFXParamTable::GainToDb(0x8000), 0.0f);
    // One dB is 32 steps from 0x8000, and the result moves in half dB, cut towards zero. 0x801F is
    // 31 steps up and gives 0.5, not 1. 0x7FF1 is 15 steps down and gives 0, and one step more
    // gives -0.5. 0x7E80 is 384 steps down: 384 / 32 = 12.
    QCOMPARE(cFXParamTable::GainToDb(0x801F), 0.5f);
    QCOMPARE(cFXParamTable::GainToDb(0x7FF1), 0.0f);
    QCOMPARE(cFXParamTable::GainToDb(0x7FF0), -0.5f);
    QCOMPARE(cFXParamTable::GainToDb(0x7E80), -12.0f);
}

QTEST_APPLESS_MAIN(tst_FXParamTable)
#include "tst_fxparamtable.moc"
