/*
 * Checks how a layer recipient stores which channel or DCA sits on each strip of a bank, and which
 * messages it only passes on. Assignments go in as parameter 33, and the read hands out a pointer
 * into the state, not a copy. An assignment it refuses still informs subscribers, so being
 * informed does not mean that something was stored.
 */
#include "mirror/mixing/LayerRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>

class tst_LayerRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cLayerRecipient* mLayers = nullptr;

    void Assign(UBYTE strip, UBYTE bank, UBYTE type, UBYTE index)
    {
        // The type travels in the low byte and the index in the high byte, so type 1 with index 9
        // is sent as 0x0901.
        ProcessingTest::Receive(*mSystem, DEST_LAYER, 33, strip, bank, UWORD(type | index << 8));
    }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mLayers = mSystem->Install<cLayerRecipient>(DEST_LAYER);
    }
    void cleanup() { mSystem.reset(); }

    // Strips run from 0 to 31, banks from 0 to 5 and types from 0 to 3. The index is limited for
    // DCAs, where 8 is refused; the other types store 9, 121 and 200 as they come.
    void assign_data()
    {
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("stored");
        QTest::newRow("last strip of bank 5") << 31 << 5 << 1 << 121 << true;
        QTest::newRow("empty") << 0 << 0 << 0 << 9 << true;
        QTest::newRow("DCA 7") << 3 << 1 << 2 << 7 << true;
        QTest::newRow("type 3") << 4 << 2 << 3 << 200 << true;
        QTest::newRow("DCA 8") << 3 << 1 << 2 << 8 << false;
        QTest::newRow("type 4") << 3 << 1 << 4 << 0 << false;
        QTest::newRow("bank 6") << 0 << 6 << 1 << 3 << false;
        QTest::newRow("strip 32") << 32 << 0 << 1 << 3 << false;
    }
    void assign()
    {
        QFETCH(int, strip);
        QFETCH(int, bank);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, stored);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LAYER, 33, 0);
        Assign(UBYTE(strip), UBYTE(bank), UBYTE(type), UBYTE(index));
        QCOMPARE(probe.received, 1);
        if (!stored) {
            QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
            return;
        }
        const void* data = nullptr;
        // The return value is 0 even on success, because the result comes through the data
        // pointer.
        QCOMPARE(mLayers->GetNVValueForParam(UWORD(strip), UBYTE(bank), 33, &data), ULONG(0));
        const auto* record = static_cast<const sNVLayerStrip*>(data);
        QVERIFY(record == &mSystem->State().layerBanks[bank].strips[strip]);
        QCOMPARE(record->type, ULONG(type));
        QCOMPARE(int(record->index), index);
    }

    // Parameter 15 informs without storing, while 16 does neither.
    void notesAndOthers()
    {
        cProbe note;
        cProbe other;
        mSystem->AddToInformListAt(&note, DEST_LAYER, 15, 0);
        mSystem->AddToInformListAt(&other, DEST_LAYER, 16, 0);
        const sNVData before = mSystem->State();
        ProcessingTest::Receive(*mSystem, DEST_LAYER, 15, 1, 2, 3);
        ProcessingTest::Receive(*mSystem, DEST_LAYER, 16, 1, 2, 3);
        QCOMPARE(note.received, 1);
        QCOMPARE(other.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
    }

    void badReads()
    {
        LogCapture cap;
        // Points at an unrelated object as a marker, so the last check can tell that failed reads
        // leave the pointer alone.
        const void* data = &cap;
        QCOMPARE(mLayers->GetNVValueForParam(0, 6, 33, &data), ULONG(0));
        QCOMPARE(
            cap.count("cLayerRecipient::GetNVValueForParam - PARAM_LAYER_STRIP_ASSIGN Invalid (Strip:0, Bank:6)"), 1);
        QCOMPARE(mLayers->GetNVValueForParam(0, 0, 20, &data), ULONG(0));
        QCOMPARE(cap.count("cLayerRecipient::GetNVValueForParam - Unhandled Param:20"), 1);
        QVERIFY(data == &cap);
    }

    void defaultsEmptySixBanks()
    {
        Assign(1, 5, 1, 9);
        // Written directly because an assignment to bank 6 is refused. The state has this bank,
        // but the defaults stop at bank 5 and must not touch it.
        mSystem->State().layerBanks[6].strips[0].type = 1;
        mLayers->InitDefaults();
        QCOMPARE(mSystem->State().layerBanks[5].strips[1].type, ULONG(0));
        QCOMPARE(int(mSystem->State().layerBanks[5].strips[1].index), 0);
        QCOMPARE(mSystem->State().layerBanks[6].strips[0].type, ULONG(1));
    }
};

QTEST_GUILESS_MAIN(tst_LayerRecipient)
#include "tst_layerrecipient.moc"
