/*
 * Checks the channel type capability lookup and the table of which channel type may send to which
 * mix type. Two data-driven tests feed rows of expected values to ChannelTypeHasFlag and
 * ChannelSendFlags, including indexes outside the tables, which must read as no capability and no
 * send. A third test walks ChannelSendMatrix itself and checks rules that hold over the whole
 * table, so an entry the sampled rows leave out is still constrained. The tests share no state and
 * can run in any order.
 */
#include "state/records/ChannelTypeTables.h"

#include <QTest>

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus _data,
// so both halves of a pair have to be renamed together.
class tst_ChannelTypeTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which channel types have each capability.
    void channelTypeFlags_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QList<int>>("types");
        // Keep these lists in ascending enum order: the test collects types by counting up, and
        // comparing lists is sensitive to order.
        const QList<int> processedMixes {CH_TYPE_GROUP, CH_TYPE_AUX, CH_TYPE_MAIN, CH_TYPE_MATRIX};
        const QList<int> inputAndMixes = QList<int> {CH_TYPE_INPUT} + processedMixes;
        QTest::newRow("preamp source") << int(CH_FLAG_PREAMP_SOURCE) << inputAndMixes;
        QTest::newRow("graphic EQ") << int(CH_FLAG_GEQ) << processedMixes;
        QTest::newRow("parametric EQ") << int(CH_FLAG_PEQ)
                                       << (QList<int> {CH_TYPE_INPUT, CH_TYPE_FX_RET} + processedMixes);
        QTest::newRow("insert") << int(CH_FLAG_INSERT) << inputAndMixes;
        QTest::newRow("stereo width") << int(CH_FLAG_STEREO_WIDTH) << QList<int> {CH_TYPE_INPUT};
        QTest::newRow("trim and polarity") << int(CH_FLAG_TRIM_POLARITY) << inputAndMixes;
        QTest::newRow("preamp model") << int(CH_FLAG_PREAMP_MODEL) << QList<int> {CH_TYPE_INPUT};
        QTest::newRow("high-pass filter") << int(CH_FLAG_HPF) << QList<int> {CH_TYPE_INPUT};
        QTest::newRow("gate") << int(CH_FLAG_GATE) << QList<int> {CH_TYPE_INPUT};
        QTest::newRow("compressor") << int(CH_FLAG_COMP) << inputAndMixes;
        QTest::newRow("delay") << int(CH_FLAG_DELAY) << inputAndMixes;
        QTest::newRow("send source") << int(CH_FLAG_SEND_SOURCE)
                                     << QList<int> {CH_TYPE_AUX, CH_TYPE_FX_SEND, CH_TYPE_PAFL};
        QTest::newRow("mix-wide assign") << int(CH_FLAG_MIX_ASSIGN_ALL)
                                         << QList<int> {CH_TYPE_GROUP, CH_TYPE_AUX, CH_TYPE_FX_SEND};
        QTest::newRow("mix-wide pre-fader")
            << int(CH_FLAG_MIX_PRE_FADER_ALL) << QList<int> {CH_TYPE_AUX, CH_TYPE_FX_SEND};
        // Four bytes hold 32 bits, so flag number 40 has no bit to test; the empty list means that
        // each type must answer false.
        QTest::newRow("beyond the four bytes") << 40 << QList<int> {};
    }
    void channelTypeFlags()
    {
        QFETCH(int, flag);
        QFETCH(QList<int>, types);
        QList<int> having;
        for (int type = 0; type <= int(kChannelTypeCount); ++type) { // one past the table reads false
            if (ChannelTypeHasFlag(ULONG(type), eChannelTypeFlag(flag)))
                having << type;
        }
        // Comparing the whole list catches an extra type as well as a missing one.
        QCOMPARE(having, types);
    }

    void channelSendMatrix_data()
    {
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("mix");
        QTest::addColumn<int>("flags");
        // The expected values are whole flag bytes: 0x0F has all four low bits, 0x07 lacks bit 3,
        // the pre-fader one, and 0x03 keeps just bits 0 and 1.
        QTest::newRow("input to group: assign only") << int(CH_TYPE_INPUT) << int(CH_TYPE_GROUP) << 0x03;
        QTest::newRow("input to aux") << int(CH_TYPE_INPUT) << int(CH_TYPE_AUX) << 0x0F;
        QTest::newRow("input to main: no pre-fader") << int(CH_TYPE_INPUT) << int(CH_TYPE_MAIN) << 0x07;
        QTest::newRow("input to matrix: none") << int(CH_TYPE_INPUT) << int(CH_TYPE_MATRIX) << 0;
        QTest::newRow("input to PAFL") << int(CH_TYPE_INPUT) << int(CH_TYPE_PAFL) << 0x0F;
        QTest::newRow("FX return to FX send") << int(CH_TYPE_FX_RET) << int(CH_TYPE_FX_SEND) << 0x0F;
        QTest::newRow("FX return to group") << int(CH_TYPE_FX_RET) << int(CH_TYPE_GROUP) << 0x03;
        QTest::newRow("group to group: none") << int(CH_TYPE_GROUP) << int(CH_TYPE_GROUP) << 0;
        QTest::newRow("group to main") << int(CH_TYPE_GROUP) << int(CH_TYPE_MAIN) << 0x07;
        QTest::newRow("group to matrix") << int(CH_TYPE_GROUP) << int(CH_TYPE_MATRIX) << 0x0F;
        QTest::newRow("aux to aux: none") << int(CH_TYPE_AUX) << int(CH_TYPE_AUX) << 0;
        QTest::newRow("aux to matrix") << int(CH_TYPE_AUX) << int(CH_TYPE_MATRIX) << 0x0F;
        QTest::newRow("main to matrix") << int(CH_TYPE_MAIN) << int(CH_TYPE_MATRIX) << 0x0F;
        QTest::newRow("main to FX send: none") << int(CH_TYPE_MAIN) << int(CH_TYPE_FX_SEND) << 0;
        QTest::newRow("matrix to matrix: none") << int(CH_TYPE_MATRIX) << int(CH_TYPE_MATRIX) << 0;
        QTest::newRow("matrix to PAFL") << int(CH_TYPE_MATRIX) << int(CH_TYPE_PAFL) << 0x0F;
        QTest::newRow("FX send to PAFL") << int(CH_TYPE_FX_SEND) << int(CH_TYPE_PAFL) << 0x0F;
        QTest::newRow("PAFL to PAFL: none") << int(CH_TYPE_PAFL) << int(CH_TYPE_PAFL) << 0;
        // kChannelTypeCount is the first index after the last valid sender, and 200 is far past
        // the last mix; both must give 0.
        QTest::newRow("sender past the table") << int(kChannelTypeCount) << int(CH_TYPE_PAFL) << 0;
        QTest::newRow("mix past the table") << int(CH_TYPE_INPUT) << 200 << 0;
    }
    void channelSendMatrix()
    {
        QFETCH(int, sender);
        QFETCH(int, mix);
        QFETCH(int, flags);
        QCOMPARE(int(ChannelSendFlags(ULONG(sender), ULONG(mix))), flags);
    }

    // Indexes the table directly rather than through ChannelSendFlags, so both loops have to stop
    // below kChannelTypeCount.
    void everySendCapabilityImpliesASend()
    {
        int sends = 0;
        for (std::size_t sender = 0; sender < kChannelTypeCount; ++sender) {
            for (std::size_t mix = 0; mix < kChannelTypeCount; ++mix) {
                const UBYTE flags = ChannelSendMatrix[sender][mix];
                // An entry of 0x13 would fail here, because 0x10 survives the mask.
                QVERIFY((flags & ~0x0F) == 0);
                if (flags) {
                    ++sends;
                    QVERIFY(flags & CH_SEND_EXISTS);
                    // Nothing sends to a channel that is not a mix, and neither an
                    // invalid channel nor the PAFL bus sends at all.
                    QVERIFY(mix >= CH_TYPE_GROUP);
                    QVERIFY(sender != CH_TYPE_INVALID && sender != CH_TYPE_PAFL);
                }
            }
        }
        // The rows of channelSendMatrix_data name 12 of the non-zero pairs; the total of 21
        // catches a pair added or dropped among the rest, so it changes together with the table.
        QCOMPARE(sends, 21);
    }
};

// Supplies main() with a QCoreApplication and no GUI. The .moc include has to follow because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ChannelTypeTables)
#include "tst_channeltypetables.moc"
