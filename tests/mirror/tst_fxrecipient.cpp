/*
 * Tests the effects recipient in two ways. Messages sent through a fresh mirror system must store
 * a word in the addressed effects unit, inform the subscriber for that unit and read back the
 * same, or be refused without any change. Static lookups for categories, parameter slots and
 * defaults are called directly and don't depend on the installed recipient.
 */
#include "mirror/processing/FXRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Fixes the destination and names the message's channel position record, since effects messages
// use it to select a unit.
cBrioMessage Param(UBYTE param, UBYTE record, UBYTE slot, UWORD value)
{
    return ProcessingTest::ParamMessage(DEST_FX, param, record, slot, value);
}

} // namespace

class tst_FXRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Belongs to the setup made in init; it isn't deleted here and is stale once cleanup has run.
    cFXRecipient* mFX = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mFX = mSystem->Install<cFXRecipient>(DEST_FX);
    }
    void cleanup() { mSystem.reset(); }

    // Rows use the last slot, 63, and the last record, 15. The slot matters for parameter 12
    // alone: the parameter 14 row sends slot 9, and its single value is stored all the same.
    void wordsAreStoredAndInformedByRecord_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("slot");
        QTest::newRow("record 2, last slot") << 12 << 2 << 63;
        QTest::newRow("dry of record 15") << 13 << 15 << 0;
        QTest::newRow("wet of record 0") << 14 << 0 << 9;
    }
    void wordsAreStoredAndInformedByRecord()
    {
        QFETCH(int, param);
        QFETCH(int, record);
        QFETCH(int, slot);
        cProbe probe;
        // Subscribes at the record number, so one received message proves that the record also
        // selects who is informed.
        mSystem->AddToInformListAt(&probe, DEST_FX, UBYTE(param), UWORD(record));
        mSystem->Receive(Param(UBYTE(param), UBYTE(record), UBYTE(slot), 0x4321));
        QCOMPARE(probe.received, 1);
        const sNVFXUnit& unit = mSystem->State().fxUnits[record];
        const UWORD stored = param == 12 ? unit.params[slot] : param == 13 ? unit.fxParam13 : unit.fxParam14;
        QCOMPARE(stored, UWORD(0x4321));
        QCOMPARE(mFX->GetNVValueForParam(UWORD(record), UBYTE(slot), UBYTE(param), nullptr), 0x4321u);
    }

    // Record 16 and slot 64 are each one past the end and log once. Parameter 15 is ignored
    // without a log line.
    void refusedWrites_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("logs");
        QTest::newRow("parameter 15: silent") << 15 << 0 << 0 << 0;
        QTest::newRow("record 16") << 12 << 16 << 0 << 1;
        QTest::newRow("slot 64") << 12 << 0 << 64 << 1;
        QTest::newRow("dry of record 200") << 13 << 200 << 0 << 1;
    }
    void refusedWrites()
    {
        QFETCH(int, param);
        QFETCH(int, record);
        QFETCH(int, slot);
        QFETCH(int, logs);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_FX, UBYTE(param));
        LogCapture cap;
        mSystem->Receive(Param(UBYTE(param), UBYTE(record), UBYTE(slot), 0x1234));
        QCOMPARE(probe.received, 0);
        // Counted before the read below, so that anything the read logs can't alter the result.
        QCOMPARE(cap.count(), logs);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        // Reading the same refused address gives 0 rather than an error value.
        QCOMPARE(mFX->GetNVValueForParam(UWORD(record), UBYTE(slot), UBYTE(param), nullptr), 0u);
    }

    void levelRanges()
    {
        // Packs two limits into one number, 0x2600 in the low 32 bits and 0x8000 in the high 32.
        // The cast must come before the shift, as shifting a 32-bit int by 32 is undefined.
        const std::uint64_t range = std::uint64_t(0x2600) | (std::uint64_t(0x8000) << 32);
        QCOMPARE(mFX->GetParamRange(13, 0, 0), range);
        QCOMPARE(mFX->GetParamRange(14, 0, 0), range);
        QCOMPARE(mFX->GetParamRange(12, 0, 0), std::uint64_t(0));
    }

    // Program types outside the known range fall into the last category: both 41 and -1 give 9,
    // the same as 40.
    void categories_data()
    {
        QTest::addColumn<int>("progType");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("EMT") << 4 << 0 << "Reverbs";
        QTest::newRow("stereo tap delay") << 35 << 1 << "Delays";
        QTest::newRow("sub harmonic") << 13 << 4 << "Sub Harmonics";
        QTest::newRow("multiband four") << 29 << 7 << "Empty Rack";
        QTest::newRow("last") << 40 << 9 << "Multi Band Comp 3";
        QTest::newRow("above 40") << 41 << 9 << "Multi Band Comp 3";
        QTest::newRow("negative") << -1 << 9 << "Multi Band Comp 3";
    }
    void categories()
    {
        QFETCH(int, progType);
        QFETCH(int, category);
        QFETCH(QString, name);
        QCOMPARE(cFXRecipient::FXCategoryFromProgType(progType), category);
        QCOMPARE(QString::fromLatin1(cFXRecipient::FXCategoryNameFromProgType(progType)), name);
    }

    void parameterIndexFromProgramTables()
    {
        LogCapture cap;
        // The slot isn't compared with a fixed number. It is fed back into the delay program's
        // table, which must hold the requested parameter type there.
        const UBYTE slot = cFXRecipient::GetParameterIndexFromProgType(35, FX_PARAM_LOCK_GLOBAL);
        QCOMPARE(cFXParamTable::GetParameterDescriptor(FX_PROG_DELAY, slot).paramType, ULONG(FX_PARAM_LOCK_GLOBAL));
        QCOMPARE(cap.count(), 0);
        // Slot 0 is also a real slot, so the log line is what tells a missing parameter from one
        // found in slot 0.
        QCOMPARE(cFXRecipient::GetParameterIndexFromProgType(35, FX_PARAM_TEST_LG), UBYTE(0));
        QCOMPARE(cap.count("Param 90 doesn't exist for ProgType 35"), 1);
        const auto range = cFXRecipient::GetParameterTypeRange(FX_PARAM_LOCK_GLOBAL);
        QCOMPARE(int(range.size()), 1);
        QCOMPARE(range[0].second, cFXParamTable::GetDescriptor(FX_PARAM_LOCK_GLOBAL).max);
    }

    // InitDefaults and DefaultNVFX give different results: the first leaves fxParam13 of unit 0 at
    // 0, while the second sets it to 0x7C00.
    void defaults()
    {
        mFX->InitDefaults();
        const sNVData& state = mSystem->State();
        QCOMPARE(state.fxUnits[1].fxType, UBYTE(35));
        // This name is exactly 16 characters long. The byte array is built up to the terminator,
        // so the stored name needs a zero after the sixteenth.
        QCOMPARE(
            QByteArray(reinterpret_cast<const char*>(state.fxUnits[1].presetName)), QByteArray("Stereo Tap Kraft"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(state.fxUnits[7].presetName)), QByteArray("SymphonicVox"));
        QCOMPARE(state.fxUnits[8].fxType, UBYTE(0));
        QCOMPARE(state.fxUnits[0].fxParam13, UWORD(0));

        sNVFXUnit unit;
        // A non-zero fill makes a field that DefaultNVFX fails to write visible, up to the last
        // slot.
        std::memset(&unit, 0xAB, sizeof(unit));
        cFXRecipient::DefaultNVFX(unit);
        QCOMPARE(unit.libraryKind, UBYTE(2));
        QCOMPARE(unit.fxType, UBYTE(0));
        QCOMPARE(unit.params[63], UWORD(0));
        QCOMPARE(unit.fxParam13, UWORD(0x7C00));
        QCOMPARE(unit.fxParam14, UWORD(0x7C00));
    }

    void presetNameIsCutAt16Characters()
    {
        QVERIFY(mFX->SetPresetName(3, "A name much longer than sixteen"));
        const sNVFXUnit& unit = mSystem->State().fxUnits[3];
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(unit.presetName)), QByteArray("A name much long"));
        // Units run from 0 to 15, so 16 is refused.
        QVERIFY(!mFX->SetPresetName(16, "x"));
    }
};

QTEST_GUILESS_MAIN(tst_FXRecipient)
#include "tst_fxrecipient.moc"
