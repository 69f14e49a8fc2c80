/*
 * Checks the small field packers and bit accessors against literal bytes. Output buffers are
 * pre-filled with 0xEE, so a byte left alone differs from one written as zero. The flag and mode
 * tests run a setter and getter pair and compare the raw word or byte in between.
 */
#include "state/records/NVData.h"
#include "state/records/NVDriverFields.h"

#include <QTest>

#include <array>
#include <memory>

class tst_NVDriverFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routingPacksIndexTypeAndFlags()
    {
        std::array<UBYTE, 6> out;
        out.fill(0xEE);
        // The index goes out low byte first, so 0x1234 becomes 0x34, 0x12. The two trailing 0xEE
        // show that a routing takes four bytes.
        PackNVRouting(sNVRouting {0x1234, ROUTING_TYPE_SINK_FX_INPUT_L, 0x81}, out.data());
        QCOMPARE(out, (std::array<UBYTE, 6> {0x34, 0x12, 43, 0x81, 0xEE, 0xEE}));
    }

    void insertPacksFirstByteBypassAndLevel()
    {
        std::array<UBYTE, 4> out;
        out.fill(0xEE);
        sNVInsert insert {};
        insert.setting = 0;
        insert.in = true;
        insert.value = 0x102; // only the low byte is the level
        PackNVInsert(insert, out.data());
        QCOMPARE(out, (std::array<UBYTE, 4> {0, 1, 2, 0xEE}));
    }

    void gangFlagsMapEveryBit_data()
    {
        QTest::addColumn<ULONG>("word");
        QTest::newRow("none") << ULONG(0);
        QTest::newRow("link flags") << ULONG(0x0FFF);
        QTest::newRow("top bit") << ULONG(0x80000000u);
        QTest::newRow("all") << ULONG(0xFFFFFFFFu);
        QTest::newRow("pattern") << ULONG(0xA5C30F01u);
    }
    void gangFlagsMapEveryBit()
    {
        QFETCH(ULONG, word);
        const uGangFlags flags = UnpackGangFlags(word);
        QCOMPARE(flags.value, word);
        // Link n is bit n of the word: 0xA5C30F01 has links 0 and 8 to 11 set.
        for (unsigned n = 0; n < 12; ++n)
            QCOMPARE(flags.Link(n), ((word >> n) & 1) != 0);
        QCOMPARE(PackGangFlags(flags), word);
    }

    void masterFaderModeKeepsTheOtherBits()
    {
        auto state = std::make_unique<sNVData>();
        UBYTE& byte = state->keyAssignments[15].type;
        // 0xCF has bits 4 and 5 clear; listen level sets bit 4, which gives 0xDF.
        byte = 0xCF; // every bit but the field
        QCOMPARE(MasterFaderMode(*state), kMasterFaderMixMaster);
        SetMasterFaderMode(*state, kMasterFaderListenLevel);
        QCOMPARE(byte, UBYTE(0xDF));
        QCOMPARE(MasterFaderMode(*state), kMasterFaderListenLevel);
        SetMasterFaderMode(*state, kMasterFaderMixMaster);
        QCOMPARE(byte, UBYTE(0xCF));
        // Only the sixteenth record holds the field.
        QCOMPARE(state->keyAssignments[14].type, UBYTE(0));
    }
};

QTEST_GUILESS_MAIN(tst_NVDriverFields)
#include "tst_nvdriverfields.moc"
