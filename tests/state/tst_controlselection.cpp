/*
 * Tests the bit masks that select groups of fields in channel, send and preamp records, and the
 * copy and compare functions driven by them. Mask tests check the stored masks and the selections
 * built for a type number or a channel. The main copy test fills two records with differing bytes,
 * copies under one bit and checks the whole target, so a stray write shows up as well as a missing
 * one. Compare tests change a duplicate record and expect equal or unequal under one bit. Only
 * selectionForChannel depends on shared state, a channel table it builds before use.
 */
#include "state/records/ControlSelection.h"

#include "NVPatternFill.h"
#include "RecallFixture.h"

#include <QTest>

#include <cstring>
#include <initializer_list>

namespace {

// Turns bit numbers into a mask by OR, so a repeated number does no harm: {1, 2} gives 0x6.
// Numbers must stay below 64.
std::uint64_t Bits(std::initializer_list<unsigned> bits)
{
    // The shifted 1 has to be 64 bits wide, since selections reach bit 33 and shifting a plain int
    // that far is undefined.
    std::uint64_t v = 0;
    for (unsigned b : bits)
        v |= std::uint64_t(1) << b;
    return v;
}

// Both ends are included: Range(16, 20) sets five bits and gives 0x1F0000. If first is greater
// than last the result is 0.
std::uint64_t Range(unsigned first, unsigned last)
{
    std::uint64_t v = 0;
    for (unsigned b = first; b <= last; ++b)
        v |= std::uint64_t(1) << b;
    return v;
}

uControlSelection Sel(std::uint64_t bits)
{
    return uControlSelection::Of(bits);
}

// Two channel records that differ in every byte, with valid bools.
void DifferentChannels(sNVChannel& a, sNVChannel& b)
{
    // The two seeds give the records different patterns. The fields set afterwards are those where
    // a raw pattern byte would not do.
    FillPattern(a, 0x21);
    FillPattern(b, 0x64);
    // A bool may only hold 0 or 1, so the pattern byte is replaced before anything reads it.
    a.insert.in = true;
    b.insert.in = false;
    for (std::size_t i = 0; i < kNVNameLength; ++i) { // no NUL inside the names
        // Upper and lower case letters differ by 0x20 at each position, so the names still differ
        // in each byte, and with no NUL a name compare or copy has to run to the last character.
        a.name[i] = UBYTE('A' + i);
        b.name[i] = UBYTE('a' + i);
    }
}

// Gives the byte offset of a field inside a record. The pointer must lie within c; the offset then
// holds for any sNVChannel, because the layout is the same.
int Off(const sNVChannel& c, const void* field)
{
    return int(static_cast<const UBYTE*>(field) - reinterpret_cast<const UBYTE*>(&c));
}

using Ranges = QList<int>;

// Ways of making record b differ from an identical record a, for the compare rules.
using Mutation = void (*)(sNVChannel& a, sNVChannel& b);

// One compare rule: the group bit to select, the change to make and the result expected. The name
// doubles as the test row name, so it should be unique for a failure to be traceable.
struct sCompareCase
{
    const char* name;
    unsigned bit;
    Mutation mutate;
    bool equal;
};

// Each mutate function gets two identical records. It may write the same value to both to set up a
// condition, such as a model number, before changing one field in b. Where it leaves the records
// identical but the case expects false, the value it set is one for which the compare reports a
// difference regardless of content. The lambdas capture nothing, which is what lets them convert
// to the plain function pointer in Mutation.
const sCompareCase kCompareCases[] = {
    {"name differs in character 13", CS_NAME, [](sNVChannel&, sNVChannel& b) { b.name[12] ^= 1; }, false},
    {"name differs after its end", CS_NAME,
        [](sNVChannel& a, sNVChannel& b) {
            // Both names now end at index 3, so the differing byte at index 5 lies behind the
            // terminator and must not count.
            a.name[3] = b.name[3] = 0;
            b.name[5] ^= 1;
        },
        true},
    {"colour value", CS_COLOUR,
        [](sNVChannel& a, sNVChannel& b) {
            // With the same non-zero index on both sides, the colour value decides.
            a.colour.index = b.colour.index = 1;
            b.colour.value ^= 1;
        },
        false},
    {"colour value, one index 0", CS_COLOUR,
        [](sNVChannel& a, sNVChannel& b) {
            // An index of 0 on one side is enough to make the colours equal, although both index
            // and value differ. The test also swaps the arguments, so the rule must work whichever
            // side holds the 0.
            a.colour.index = 0;
            b.colour.index = 3;
            b.colour.value ^= 1;
        },
        true},
    {"DCA assignment", CS_DCA_ASSIGN, [](sNVChannel&, sNVChannel& b) { b.dcaAssign ^= 1u << 31; }, false},
    {"routing flags ignored", CS_INPUT_SOURCE, [](sNVChannel&, sNVChannel& b) { b.routing[0].flags ^= 1; }, true},
    {"routing index", CS_INSERT_RETURN, [](sNVChannel&, sNVChannel& b) { b.routing[1].index ^= 1; }, false},
    {"comp side-chain routing type", CS_COMP_SIDECHAIN_SOURCE,
        [](sNVChannel&, sNVChannel& b) { b.routing[3].type ^= 1; }, false},
    {"stereo mode", CS_STEREO_WIDTH, [](sNVChannel&, sNVChannel& b) { b.stereoMode ^= 1; }, false},
    {"preamp model 0, other fields differ", CS_PREAMP_MODEL,
        [](sNVChannel& a, sNVChannel& b) {
            // param13 picks the rule for the rest of the block: 0 ignores the other parameters, 2
            // compares them but skips carried bytes, and 1 never counts as equal, even for
            // identical records.
            a.preampModel.param13 = b.preampModel.param13 = 0;
            b.preampModel.param16 ^= 1;
        },
        true},
    {"preamp model 2, param 22 differs", CS_PREAMP_MODEL,
        [](sNVChannel& a, sNVChannel& b) {
            a.preampModel.param13 = b.preampModel.param13 = 2;
            b.preampModel.param22 ^= 1;
        },
        false},
    {"preamp model 2, carried byte differs", CS_PREAMP_MODEL,
        [](sNVChannel& a, sNVChannel& b) {
            a.preampModel.param13 = b.preampModel.param13 = 2;
            b.preampModel.carried6 ^= 1;
        },
        true},
    {"preamp model 1, identical", CS_PREAMP_MODEL,
        [](sNVChannel& a, sNVChannel& b) { a.preampModel.param13 = b.preampModel.param13 = 1; }, false},
    {"HPF in", CS_HPF, [](sNVChannel&, sNVChannel& b) { b.hpf.in ^= 1; }, false},
    {"gate side-chain type", CS_GATE_SIDECHAIN_FILTER, [](sNVChannel&, sNVChannel& b) { b.gate.sideChain.type ^= 1; },
        false},
    {"gate, side-chain differs", CS_GATE,
        [](sNVChannel& a, sNVChannel& b) {
            // carried28 must be 0 for the gate fields to be compared at all; with 1 on both sides,
            // identical gates count as different. The side-chain filter is left out here because
            // it has its own bit, CS_GATE_SIDECHAIN_FILTER.
            a.gate.carried28 = b.gate.carried28 = 0;
            b.gate.sideChain.frequency ^= 1;
        },
        true},
    {"gate, hold differs", CS_GATE,
        [](sNVChannel& a, sNVChannel& b) {
            a.gate.carried28 = b.gate.carried28 = 0;
            b.gate.hold ^= 1;
        },
        false},
    {"gate, carried byte set", CS_GATE, [](sNVChannel& a, sNVChannel& b) { a.gate.carried28 = b.gate.carried28 = 1; },
        false},
    {"PEQ, band 3 width", CS_PEQ,
        [](sNVChannel& a, sNVChannel& b) {
            // Works like the gate: carried48 is cleared so that the bands decide, while a value of
            // 2 on both sides makes identical records unequal. Without the clearing, the fill
            // pattern would settle the result.
            a.peq.carried48 = b.peq.carried48 = 0;
            b.peq.bands[2].width ^= 1;
        },
        false},
    {"PEQ, carried byte set", CS_PEQ, [](sNVChannel& a, sNVChannel& b) { a.peq.carried48 = b.peq.carried48 = 2; },
        false},
    {"PEQ band 1, band 3 differs", CS_PEQ_BAND1, [](sNVChannel&, sNVChannel& b) { b.peq.bands[2].width ^= 1; }, true},
    {"PEQ band 3", CS_PEQ_BAND3, [](sNVChannel&, sNVChannel& b) { b.peq.bands[2].type ^= 1; }, false},
    {"GEQ, gain 29 differs", CS_GEQ,
        [](sNVChannel& a, sNVChannel& b) {
            // With type 3 the compare stops after 28 gains: a change at index 28 is ignored and
            // one at index 27 counts. Type 4 is unequal even for identical records.
            a.geqType = b.geqType = 3;
            b.geqGains[28] ^= 1;
        },
        true},
    {"GEQ, gain 28 differs", CS_GEQ,
        [](sNVChannel& a, sNVChannel& b) {
            a.geqType = b.geqType = 3;
            b.geqGains[27] ^= 1;
        },
        false},
    {"GEQ type 4, identical", CS_GEQ, [](sNVChannel& a, sNVChannel& b) { a.geqType = b.geqType = 4; }, false},
    {"compressor model 5, byte 23 differs", CS_COMP,
        [](sNVChannel& a, sNVChannel& b) {
            // The model number decides which bytes of modelBlock take part. Model 5 ignores byte
            // 23 but compares byte 13, the second byte of the word at 12; model 2 still compares
            // byte 27; model 6 ignores byte 0; and model 8 never counts as equal.
            a.comp.model = b.comp.model = 5;
            b.comp.modelBlock[23] ^= 1;
        },
        true},
    {"compressor model 5, word 12 differs", CS_COMP,
        [](sNVChannel& a, sNVChannel& b) {
            a.comp.model = b.comp.model = 5;
            b.comp.modelBlock[13] ^= 1;
        },
        false},
    {"compressor model 2, byte 27 differs", CS_COMP,
        [](sNVChannel& a, sNVChannel& b) {
            a.comp.model = b.comp.model = 2;
            b.comp.modelBlock[27] ^= 1;
        },
        false},
    {"compressor model 6, word 0 differs", CS_COMP,
        [](sNVChannel& a, sNVChannel& b) {
            a.comp.model = b.comp.model = 6;
            b.comp.modelBlock[0] ^= 1;
        },
        true},
    {"compressor in", CS_COMP,
        [](sNVChannel& a, sNVChannel& b) {
            // Model 1 is set so that the changed byte decides the result, not a model the compare
            // rejects outright.
            a.comp.model = b.comp.model = 1;
            b.comp.carried58 ^= 1;
        },
        false},
    {"compressor model 8, identical", CS_COMP, [](sNVChannel& a, sNVChannel& b) { a.comp.model = b.comp.model = 8; },
        false},
    {"delay in", CS_DELAY, [](sNVChannel&, sNVChannel& b) { b.delayIn ^= 1; }, false},
    {"mix option", CS_MIX_OPTION, [](sNVChannel&, sNVChannel& b) { b.mixOption ^= 1; }, false},
    {"mute", CS_MUTE, [](sNVChannel&, sNVChannel& b) { b.flags ^= kNVChannelMute; }, false},
    {"mute, polarity differs", CS_MUTE, [](sNVChannel&, sNVChannel& b) { b.flags ^= kNVChannelPolarity; }, true},
    {"safe", CS_SAFE, [](sNVChannel&, sNVChannel& b) { b.flags ^= kNVChannelSafe; }, false},
    {"preamp bit compares nothing", CS_PREAMP, [](sNVChannel&, sNVChannel& b) { b.trim ^= 1; }, true},
};

} // namespace

class tst_ControlSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once after the last test. It clears the channel type table that
    // selectionForChannel leaves behind.
    void cleanupTestCase() { ResetChannelTypeTable(); }

    void storedMasks()
    {
        const cControlSelectionMasks& masks = cControlSelectionMasks::Instance();
        // Comparing addresses shows that both calls return the same object, not merely equal
        // masks.
        QCOMPARE(&masks, &cControlSelectionMasks::Instance());
        QCOMPARE(masks.Base().bits, std::uint64_t(0));
        // 0x23FFFC00 is bits 10 to 25 plus bit 29. The stereo partner mask, 0x227FFFC00, has the
        // same bits and adds 26 and 33, which is why the masks need more than 32 bits.
        QCOMPARE(masks.Channel().bits, std::uint64_t(0x23FFFC00));
        QCOMPARE(masks.StereoPartner().bits, std::uint64_t(0x227FFFC00));
    }

    void selectionForType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<quint64>("expected");
        const quint64 channel = 0x23FFFC00;
        // The row name starts with the type number. Types 7 and 16 are unions of the two before
        // them: bits 15 and 14 for the gate pair, 23 and 22 for the compressor pair.
        QTest::newRow("1 preamp") << 1 << false << quint64(Bits({0}));
        QTest::newRow("2 channel") << 2 << false << channel;
        // The flags add bits 0, 1 and 2 on top of the channel mask; for type 8 they add only bit
        // 12, the HPF.
        QTest::newRow("2 channel, with preamp, name, colour") << 2 << true << (channel | 0x7);
        QTest::newRow("3 preamp model") << 3 << false << quint64(Bits({11}));
        QTest::newRow("4 HPF") << 4 << false << quint64(Bits({12}));
        QTest::newRow("5 gate") << 5 << false << quint64(Bits({15}));
        QTest::newRow("6 gate side-chain") << 6 << false << quint64(Bits({14}));
        QTest::newRow("7 gate and side-chain") << 7 << false << quint64(Bits({14, 15}));
        QTest::newRow("8 PEQ") << 8 << false << quint64(Bits({16}));
        QTest::newRow("8 PEQ with HPF") << 8 << true << quint64(Bits({12, 16}));
        QTest::newRow("9 band 1") << 9 << false << quint64(Bits({17}));
        QTest::newRow("12 band 4") << 12 << true << quint64(Bits({20}));
        QTest::newRow("13 GEQ") << 13 << false << quint64(Bits({21}));
        QTest::newRow("14 compressor") << 14 << false << quint64(Bits({23}));
        QTest::newRow("15 compressor side-chain") << 15 << false << quint64(Bits({22}));
        QTest::newRow("16 compressor and side-chain") << 16 << false << quint64(Bits({22, 23}));
        QTest::newRow("17 stereo partner") << 17 << true << quint64(0x227FFFC00);
        // 0 and 18 lie just outside the valid types 1 to 17 and must select nothing, even with the
        // flags set.
        QTest::newRow("0") << 0 << true << quint64(0);
        QTest::newRow("18") << 18 << true << quint64(0);
    }

    void selectionForType()
    {
        QFETCH(int, type);
        QFETCH(bool, flag);
        QFETCH(quint64, expected);
        // One value goes to all four flags, so a row shows their combined effect and not which
        // argument caused which bit.
        const auto s = cControlSelectionMasks::Instance().SelectionForType(unsigned(type), flag, flag, flag, flag);
        QCOMPARE(quint64(s.bits), expected);
    }

    void selectionForChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<quint64>("expected");
        // Inputs and mixes share name, colour and the PEQ bits 16 to 20. Bits 10, 11, 12, 14 and
        // 15 are expected for inputs alone, and bit 21, the GEQ, for mixes alone.
        const quint64 input = Bits({0, 1, 2, 10, 11, 12, 14, 15, 22, 23, 24, 25, 29}) | Range(16, 20);
        const quint64 mix = Bits({0, 1, 2, 21, 22, 23, 24, 25, 29}) | Range(16, 20);
        const quint64 nameColour = Bits({1, 2});
        QTest::newRow("input") << 0 << input;
        // An FX return has a PEQ but none of the other processing, so just bits 16 to 20 join name
        // and colour.
        QTest::newRow("FX return") << 64 << (nameColour | Range(16, 20));
        QTest::newRow("group") << 72 << mix;
        QTest::newRow("aux") << 88 << mix;
        QTest::newRow("main") << 104 << mix;
        QTest::newRow("matrix") << 115 << mix;
        QTest::newRow("FX send") << 107 << nameColour;
        QTest::newRow("PAFL") << 106 << nameColour;
        // Channel numbers with no type behind them, whether unused like 76 or out of range like
        // 200, fall back to name and colour instead of an empty selection.
        QTest::newRow("no channel") << 76 << nameColour;
        QTest::newRow("beyond the state") << 200 << nameColour;
    }

    void selectionForChannel()
    {
        QFETCH(int, channel);
        QFETCH(quint64, expected);
        // The type of a channel comes from the channel table, so the table has to exist before the
        // lookup. Building it for each row keeps the rows independent.
        RecallFixture::BuildTemplateChannelTable();
        QCOMPARE(quint64(cControlSelectionMasks::Instance().SelectionForChannel(UBYTE(channel)).bits), expected);
    }

    // Each selected group copies exactly its bytes of the channel record.
    void copySelectedChannel_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<int>("mask");
        // Only used to work out offsets; its contents do not matter.
        sNVChannel c {};
        // Ranges are flat pairs of offset and length, in bytes. The mask narrows the check to
        // single bits for groups that share the flags byte.
        auto row = [](const char* name, int bit, const Ranges& ranges, int mask = 0xFF) {
            QTest::newRow(name) << bit << ranges << mask;
        };
        row("name", CS_NAME, {Off(c, c.name), 13});
        row("colour", CS_COLOUR, {Off(c, &c.colour), 8});
        row("DCA assignment", CS_DCA_ASSIGN, {Off(c, &c.dcaAssign), 4});
        row("mute group assignment", CS_MUTEGROUP_ASSIGN, {Off(c, &c.muteGroupAssign), 4});
        row("input source", CS_INPUT_SOURCE, {Off(c, &c.routing[0]), 4});
        row("insert return", CS_INSERT_RETURN, {Off(c, &c.routing[1]), 4});
        row("gate side-chain source", CS_GATE_SIDECHAIN_SOURCE, {Off(c, &c.routing[2]), 4});
        row("compressor side-chain source", CS_COMP_SIDECHAIN_SOURCE, {Off(c, &c.routing[3]), 4});
        row("stereo width and mode", CS_STEREO_WIDTH, {Off(c, &c.stereoWidth), 3});
        row("preamp model", CS_PREAMP_MODEL, {Off(c, &c.preampModel), 26});
        row("HPF", CS_HPF, {Off(c, &c.hpf), 4});
        row("LPF", CS_LPF, {Off(c, &c.lpf), 4});
        row("gate side-chain filter", CS_GATE_SIDECHAIN_FILTER, {Off(c, &c.gate.sideChain), 4});
        row("gate", CS_GATE, {Off(c, &c.gate), 32});
        row("PEQ", CS_PEQ, {Off(c, &c.peq), 52});
        row("PEQ band 1", CS_PEQ_BAND1, {Off(c, &c.peq.bands[0]), 6});
        row("PEQ band 4", CS_PEQ_BAND4, {Off(c, &c.peq.bands[3]), 6});
        // The one row with two pairs: 63 bytes from geqGains on and 2 from geqType on. All the
        // gains are copied, although the compare looks at no more than the first 28 for type 3.
        row("GEQ", CS_GEQ, {Off(c, c.geqGains), 63, Off(c, &c.geqType), 2});
        row("compressor side-chain filter", CS_COMP_SIDECHAIN_FILTER, {Off(c, &c.comp.sideChain), 4});
        row("compressor", CS_COMP, {Off(c, &c.comp), 60});
        row("delay", CS_DELAY, {Off(c, &c.delayTime), 3});
        row("trim", CS_TRIM, {Off(c, &c.trim), 2});
        row("level", CS_LEVEL, {Off(c, &c.level), 2});
        row("routing setting", CS_ROUTING_SETTING, {Off(c, &c.routingSetting), 1});
        row("mix option", CS_MIX_OPTION, {Off(c, &c.mixOption), 1});
        // Polarity, mute and safe live in one byte, so each row expects its own bit to change and
        // the other seven to stay.
        row("polarity", CS_POLARITY, {Off(c, &c.flags), 1}, kNVChannelPolarity);
        row("mute", CS_MUTE, {Off(c, &c.flags), 1}, kNVChannelMute);
        row("send source", CS_SEND_SOURCE, {Off(c, &c.sendSource), 1});
        row("mix setting", CS_MIX_SETTING, {Off(c, &c.mixSetting), 1});
        row("safe", CS_SAFE, {Off(c, &c.flags), 1}, kNVChannelSafe);
        // An empty range list means the record must come out unchanged: these bits belong to other
        // record kinds or to no group.
        row("preamp: not a channel group", CS_PREAMP, {});
        row("bit 7: nothing", 7, {});
        row("send level: not a channel group", CS_SEND_LEVEL, {});
    }

    void copySelectedChannel()
    {
        QFETCH(int, bit);
        QFETCH(Ranges, ranges);
        QFETCH(int, mask);
        sNVChannel from, to;
        DifferentChannels(from, to);
        // Sets the low three flag bits on one side and clears them on the other, so a flag copied
        // under the wrong group cannot go unnoticed.
        from.flags = 0x07;
        to.flags = 0x00;
        const sNVChannel before = to;
        cControlSelectionMasks::CopySelectedChannel(from, to, Sel(std::uint64_t(1) << bit));
        // Builds one mask per byte: bits set here must come from the source and the rest must keep
        // the old target value. An empty list skips the loop and leaves all masks 0.
        std::vector<UBYTE> copied(sizeof(sNVChannel), 0);
        for (qsizetype i = 0; i + 1 < ranges.size(); i += 2)
            std::fill_n(copied.begin() + ranges[i], ranges[i + 1], UBYTE(mask));
        const auto* f = reinterpret_cast<const UBYTE*>(&from);
        const auto* b = reinterpret_cast<const UBYTE*>(&before);
        const auto* t = reinterpret_cast<const UBYTE*>(&to);
        for (std::size_t i = 0; i < sizeof(sNVChannel); ++i) {
            const UBYTE m = copied[i];
            // With mask 0x00 only the second half has effect, with 0xFF only the first; a
            // single-bit mask uses both. The message names the first wrong byte.
            QVERIFY2((t[i] & m) == (f[i] & m) && (t[i] & ~m) == (b[i] & ~m), qPrintable(QString("byte %1").arg(i)));
        }
    }

    void copiedNameIsBoundedToTheRecord()
    {
        sNVChannel from, to;
        DifferentChannels(from, to);
        // The escape ends after \0 because E is not an octal digit; a digit in its place would
        // become part of the escape and shift the letters.
        std::memcpy(from.name, "ABC\0EFGHIJKLM", kNVNameLength);
        const sNVChannel before = to;
        cControlSelectionMasks::CopySelectedChannel(from, to, Sel(Bits({CS_NAME})));
        // The copy stops at the NUL and pads with zeros: 3 letters plus 10 zeros fill the 13
        // bytes, and E to M must not come across.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(to.name), 13), QByteArray("ABC") + QByteArray(10, '\0'));
        // A terminator written beyond the name field would show up in reserved1.
        QCOMPARE(std::memcmp(to.reserved1, before.reserved1, sizeof to.reserved1), 0);
    }

    void copySelectedMixSendAndPreamp_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("flags");
        // From: level 0x8000, pan 10, both flags, setting 9; to: 0, 37, none, 4.
        QTest::newRow("level") << int(CS_SEND_LEVEL) << 0x8000 << 37 << 0x00;
        QTest::newRow("pan") << int(CS_SEND_PAN) << 0 << 10 << 0x00;
        QTest::newRow("pre-fader") << int(CS_SEND_PRE_FADER) << 0 << 37 << 0x01;
        QTest::newRow("assign") << int(CS_SEND_ASSIGN) << 0 << 37 << 0x02;
        QTest::newRow("mute: a channel group") << int(CS_MUTE) << 0 << 37 << 0x00;
    }

    void copySelectedMixSendAndPreamp()
    {
        QFETCH(int, bit);
        QFETCH(int, level);
        QFETCH(int, pan);
        QFETCH(int, flags);
        const sNVMixSend from {0x8000, 10, 0xFF, 9};
        sNVMixSend to {0, 37, 0xFC, 4};
        cControlSelectionMasks::CopySelectedMixSend(from, to, Sel(std::uint64_t(1) << bit));
        QCOMPARE(int(to.level), level);
        QCOMPARE(int(to.pan), pan);
        // The target starts with its two low flag bits clear and the upper six set. Copying
        // pre-fader alone gives 0xFC | 0x01 = 0xFD; copying the whole byte would give 0xFF.
        QCOMPARE(int(to.flags), 0xFC | flags);
        // No row's bit copies the setting, so the target keeps its 4.
        QCOMPARE(int(to.setting), 4);

        const sNVPreamp source {0x9C00, 1, 1};
        sNVPreamp preamp {0, 0, 0};
        // Selects every bit except CS_PREAMP first, to show that nothing else triggers the preamp
        // copy, and then that bit alone.
        cControlSelectionMasks::CopySelectedPreamp(source, preamp, Sel(~Bits({CS_PREAMP})));
        QCOMPARE(preamp.gain, UWORD(0));
        cControlSelectionMasks::CopySelectedPreamp(source, preamp, Sel(Bits({CS_PREAMP})));
        QCOMPARE(preamp.gain, UWORD(0x9C00));
        QCOMPARE(preamp.pad, UBYTE(1));
    }

    void channelCompareRules_data()
    {
        QTest::addColumn<int>("index");
        // The row carries an index into kCompareCases, because a function pointer type would have
        // to be registered as a meta type to be a column.
        for (int i = 0; i < int(std::size(kCompareCases)); ++i)
            QTest::newRow(kCompareCases[i].name) << i;
    }

    // Each case makes one change to a copy of a record and compares under one group.
    void channelCompareRules()
    {
        QFETCH(int, index);
        const sCompareCase& k = kCompareCases[index];
        sNVChannel a, other;
        DifferentChannels(a, other);
        // b starts as a copy of a, so whatever differs later was put there by mutate. The second
        // record from DifferentChannels is not needed here.
        sNVChannel b = a;
        k.mutate(a, b);
        const uControlSelection selected = Sel(std::uint64_t(1) << k.bit);
        QCOMPARE(ChannelsEqualUnderSelection(a, b, selected), k.equal);
        // The compare must give the same answer with its arguments swapped, which matters most for
        // rules that look at one side, such as colour index 0.
        QCOMPARE(ChannelsEqualUnderSelection(b, a, selected), k.equal);
        if (!k.equal) // the first differing group decides, whatever else is selected
            QVERIFY(!ChannelsEqualUnderSelection(a, b, Sel(selected.bits | Bits({CS_TRIM, CS_LEVEL}))));
    }

    void mixSendCompareRules_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("equal");
        // Fields: 0 level, 1 pan, 2 pre-fader flag, 3 assign flag, 4 the other flag bits.
        QTest::newRow("level") << int(CS_SEND_LEVEL) << 0 << false;
        QTest::newRow("level, pan differs") << int(CS_SEND_LEVEL) << 1 << true;
        QTest::newRow("pan") << int(CS_SEND_PAN) << 1 << false;
        QTest::newRow("pre-fader") << int(CS_SEND_PRE_FADER) << 2 << false;
        QTest::newRow("pre-fader, assign differs") << int(CS_SEND_PRE_FADER) << 3 << true;
        QTest::newRow("assign") << int(CS_SEND_ASSIGN) << 3 << false;
        QTest::newRow("assign, other flag bits differ") << int(CS_SEND_ASSIGN) << 4 << true;
        QTest::newRow("channel group selected") << int(CS_LEVEL) << 0 << true;
    }

    void mixSendCompareRules()
    {
        QFETCH(int, bit);
        QFETCH(int, field);
        QFETCH(bool, equal);
        // The flags start at 0, so each OR in the switch is certain to change the byte.
        const sNVMixSend a {0x8000, 37, 0x00, 0};
        sNVMixSend b = a;
        switch (field) {
        case 0: b.level = 0x7F00; break;
        case 1: b.pan = 36; break;
        case 2: b.flags |= kNVSendPreFader; break;
        case 3: b.flags |= kNVSendAssigned; break;
        // Sets the four upper bits, which belong to neither flag; a compare of the whole byte
        // would wrongly see a difference.
        default: b.flags |= 0xF0; break;
        }
        QCOMPARE(MixSendsEqualUnderSelection(a, b, Sel(std::uint64_t(1) << bit)), equal);
    }
};

QTEST_GUILESS_MAIN(tst_ControlSelection)
#include "tst_controlselection.moc"
