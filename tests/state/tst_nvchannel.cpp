/*
 * Checks the conversion between sNVChannel in memory and its 336-byte packed record. Buffers and
 * receiving channels are filled with known patterns first, so a byte that was wrongly written,
 * skipped or overwritten shows up. ReservedPackedBytes and PackedBlockBytes describe independently
 * which bytes may change, and the tests hold NVPack and NVUnpack to that map. Other tests pin
 * single fields to fixed offsets and check that short or null buffers change nothing.
 */
#include "state/records/NVChannel.h"

#include "LogCapture.h"
#include "NVPatternFill.h"

#include <QTest>

#include <cstring>
#include <set>

namespace {

constexpr std::size_t kPacked = sNVChannel::kPackedSize;

// Reserved bytes of the packed channel, sub-records included.
std::set<std::size_t> ReservedPackedBytes()
{
    // Single bytes are listed by absolute offset. The ranges added below are written as a
    // sub-record's start plus an offset within it, with 56 for the preamp model, 92 for the gate,
    // 124 for the PEQ and 244 for the compressor.
    std::set<std::size_t> r = {13, 14, 15, 21, 22, 23, 51, 55, 82, 83, 239, 242, 243, 307, 333, 334, 335};
    for (std::size_t i = 13; i <= 23; ++i)
        r.insert(56 + i); // preamp model
    for (std::size_t i = 10; i <= 23; ++i)
        r.insert(92 + i); // gate
    r.insert({92 + 30, 92 + 31});
    // This covers 148 to 171, directly after the type of the fourth PEQ band at 147.
    for (std::size_t i = 24; i <= 47; ++i)
        r.insert(124 + i); // PEQ
    r.insert({124 + 50, 124 + 51});
    r.insert(244 + 59); // compressor
    return r;
}

// The pattern goes in first because it writes raw bytes. The bool is then set to a proper value,
// since reading a bool that holds any other byte is undefined, and the model is set because it
// decides how much of the compressor block is packed.
sNVChannel FilledChannel(UBYTE seed, UBYTE compModel)
{
    sNVChannel c;
    FillPattern(c, seed);
    c.insert.in = true;
    c.comp.model = compModel;
    return c;
}

// The compressor block bytes a model packs.
std::set<std::size_t> PackedBlockBytes(int model)
{
    std::set<std::size_t> bytes;
    // Models 0 to 7 pack the full 48 bytes and model 9 the first 6. Model 10 packs none, and model
    // 8 gets its own list below.
    const std::size_t count = model <= 7 ? 48 : model == 9 ? 6 : 0;
    for (std::size_t i = 0; i < count; ++i)
        bytes.insert(i);
    // Model 8 leaves gaps at bytes 1 and 3, so a simple count cannot describe it.
    if (model == 8)
        bytes = {0, 2, 4, 5, 6};
    return bytes;
}

} // namespace

class tst_NVChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs one past model 9 to cover a model that stores no block bytes at all.
    void packsTheModelBlockByModel_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 0; model <= 10; ++model)
            QTest::addRow("model %d", model) << model;
    }

    // Pack writes every byte except the reserved ones and the block bytes the model
    // leaves out; unpack reads those back and leaves the rest of the record alone.
    void packsTheModelBlockByModel()
    {
        QFETCH(int, model);
        const sNVChannel original = FilledChannel(0x21, UBYTE(model));
        // Four spare bytes follow the record, so a write past its end is caught by the same loop.
        auto packed = FilledBuffer(kPacked + 4);
        QVERIFY(NVPack(original, packed.data(), kPacked));

        const std::set<std::size_t> reserved = ReservedPackedBytes();
        const std::set<std::size_t> block = PackedBlockBytes(model);
        for (std::size_t i = 0; i < packed.size(); ++i) {
            const bool blockByte = i >= 244 && i < 244 + 48;
            // The block spans 244 to 291. For model 9 only 244 to 249 count as written, and 250 to
            // 291 must still hold the fill value.
            const bool written = i < kPacked && !reserved.count(i) && (!blockByte || block.count(i - 244));
            // A byte counts as written when it differs from the fill, so the pattern must not put
            // the fill value into a stored byte. Check this before changing the seed.
            QVERIFY2(written == (packed[i] != kNVTestFill), qPrintable(QString("byte %1").arg(i)));
        }
        // Of the flag byte only bits 0 to 2 are stored.
        QCOMPARE(packed[332] & ~kNVChannelFlagsMask, kNVTestFill & ~kNVChannelFlagsMask);

        // A different seed makes bytes that were restored distinguishable from bytes that were
        // left alone, and model 0 shows that the model itself is read back.
        sNVChannel back = FilledChannel(0x90, 0);
        const sNVChannel previous = back;
        QVERIFY(NVUnpack(back, packed.data(), kPacked));
        QCOMPARE(back.comp.model, UBYTE(model));
        for (std::size_t i = 0; i < kNVCompModelBlock; ++i)
            QCOMPARE(
                back.comp.modelBlock[i], block.count(i) ? original.comp.modelBlock[i] : previous.comp.modelBlock[i]);
    }

    // Unpacking restores every stored field; reserved in-memory bytes keep their
    // previous values, the insert value comes back as its low byte, and only flag
    // bits 0 to 2 are taken.
    void roundTripKeepsReservedMemory()
    {
        // The whole block is expected back below, so this test needs a model that packs all 48
        // bytes.
        const sNVChannel original = FilledChannel(0x35, COMP_TYPE_OPTO);
        // Reserved bytes are zero in the packed buffer, so an unpack that wrongly read one would
        // replace the receiver's pattern with 0 and fail.
        std::vector<UBYTE> packed(kPacked, 0);
        QVERIFY(NVPack(original, packed.data(), packed.size()));

        sNVChannel back = FilledChannel(0x77, 0);
        // Starts as the original, then takes back from the receiver each part that the record does
        // not carry. A new reserved field has to be added to this list or the final comparison
        // fails.
        sNVChannel expected = original;
        const sNVChannel previous = back;
        // Copies by size so that it works for arrays as well, which cannot be assigned.
        auto keep = [&](auto& field, const auto& from) { std::memcpy(&field, &from, sizeof field); };
        keep(expected.reserved1, previous.reserved1);
        keep(expected.colour.reserved, previous.colour.reserved);
        keep(expected.insert.reserved, previous.insert.reserved);
        keep(expected.reserved2, previous.reserved2);
        keep(expected.preampModel.reserved, previous.preampModel.reserved);
        keep(expected.reserved3, previous.reserved3);
        keep(expected.gate.reserved1, previous.gate.reserved1);
        keep(expected.gate.reserved2, previous.gate.reserved2);
        keep(expected.peq.reserved1, previous.peq.reserved1);
        keep(expected.peq.reserved2, previous.peq.reserved2);
        keep(expected.reserved4, previous.reserved4);
        keep(expected.reserved5, previous.reserved5);
        keep(expected.comp.reserved, previous.comp.reserved);
        keep(expected.reserved6, previous.reserved6);
        keep(expected.reserved7, previous.reserved7);
        expected.insert.value = original.insert.value & 0xFF;
        // The upper five bits come from the receiver and the lower three from the packed record.
        expected.flags = UBYTE((previous.flags & ~kNVChannelFlagsMask) | (original.flags & kNVChannelFlagsMask));

        QVERIFY(NVUnpack(back, packed.data(), packed.size()));
        QCOMPARE(std::memcmp(&back, &expected, sizeof back), 0);
    }

    // The offsets are written as plain numbers, so a field that moves in the packing code fails
    // here even if packing and unpacking still agree with each other.
    void fieldsSitAtTheirPackedOffsets_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<uint>("value");
        QTest::newRow("name") << 0 << 1 << uint('K');
        QTest::newRow("colour value") << 16 << 4 << 0x00FF8040u;
        QTest::newRow("colour index") << 20 << 1 << 3u;
        // A routing packs as one 32-bit value with the socket index in the low word and the type
        // above it, so this is type 1, index 7.
        QTest::newRow("input source") << 24 << 4 << 0x00010007u;
        QTest::newRow("insert send right") << 44 << 4 << 0x0006002Au;
        QTest::newRow("insert in") << 49 << 1 << 1u;
        // Only the low byte of 0x12345678 is stored.
        QTest::newRow("insert value") << 50 << 1 << 0x78u;
        QTest::newRow("stereo width") << 52 << 2 << 100u;
        QTest::newRow("preamp model param 12") << 81 << 1 << 0x5Cu;
        QTest::newRow("HPF frequency") << 84 << 2 << 0x1234u;
        QTest::newRow("LPF in") << 91 << 1 << 1u;
        QTest::newRow("gate in") << 121 << 1 << 1u;
        QTest::newRow("PEQ band 4 type") << 147 << 1 << 2u;
        QTest::newRow("PEQ in") << 173 << 1 << 1u;
        // Gains take two bytes each from 176, so band 31 sits at 176 + 30 * 2 = 236.
        QTest::newRow("GEQ band 31") << 236 << 2 << 0x8100u;
        QTest::newRow("GEQ type") << 240 << 1 << 2u;
        QTest::newRow("comp side-chain in") << 295 << 1 << 1u;
        QTest::newRow("comp model") << 301 << 1 << 1u;
        QTest::newRow("delay in") << 306 << 1 << 1u;
        QTest::newRow("gang index") << 308 << 1 << 255u;
        QTest::newRow("DCA assignment") << 316 << 4 << 0x80000001u;
        QTest::newRow("trim") << 324 << 2 << 0x7F00u;
        QTest::newRow("send source") << 328 << 1 << 3u;
        QTest::newRow("mix option") << 331 << 1 << 1u;
        QTest::newRow("flags") << 332 << 1 << 0x06u;
    }

    void fieldsSitAtTheirPackedOffsets()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(uint, value);
        // Every row fills in the same channel and checks one field, so neighbouring fields are set
        // too and an overlap can show up.
        sNVChannel c = {};
        c.name[0] = 'K';
        c.colour = {0x00FF8040u, 3, {}};
        c.routing[NV_ROUTING_INPUT_SOURCE] = sNVRouting::FromULONG(0x00010007u);
        c.routing[NV_ROUTING_INSERT_SEND_R] = sNVRouting::FromULONG(0x0006002Au);
        c.insert.in = true;
        c.insert.value = 0x12345678;
        c.stereoWidth = 100;
        c.preampModel.param12 = 0x5C;
        c.hpf.frequency = 0x1234;
        c.lpf.in = 1;
        c.gate.in = 1;
        c.peq.bands[3].type = 2;
        c.peq.in = 1;
        c.geqGains[30] = 0x8100;
        c.geqType = 2;
        c.comp.sideChain.in = 1;
        c.comp.model = COMP_TYPE_MANUAL_RMS;
        c.delayIn = 1;
        c.gangIndex = kNVNoGang;
        c.dcaAssign = 0x80000001u;
        c.trim = 0x7F00;
        c.sendSource = 3;
        c.mixOption = 1;
        c.flags = kNVChannelMute | kNVChannelSafe;

        std::vector<UBYTE> packed(kPacked, 0);
        QVERIFY(NVPack(c, packed.data(), packed.size()));
        uint found = 0;
        // Reads from the highest byte down because values are stored low byte first. For the HPF
        // frequency, byte 85 gives 0x12, then byte 84 gives 0x1234.
        for (int i = width - 1; i >= 0; --i)
            found = (found << 8) | packed[offset + i];
        QCOMPARE(found, value);
    }

    // A stored 5 has to become true, not be copied into the bool as it is, and packing it again
    // gives 1. A record can therefore change at byte 49 after one round trip.
    void unpackNormalisesTheInsertIn()
    {
        std::vector<UBYTE> packed(kPacked, 0);
        packed[49] = 5;
        sNVChannel c = {};
        QVERIFY(NVUnpack(c, packed.data(), packed.size()));
        QCOMPARE(c.insert.in, true);
        std::vector<UBYTE> again(kPacked, 0);
        QVERIFY(NVPack(c, again.data(), again.size()));
        QCOMPARE(again[49], UBYTE(1));
    }

    void shortOrMissingBufferIsRefused()
    {
        LogCapture cap;
        const sNVChannel original = FilledChannel(0x35, 0);
        auto buffer = FilledBuffer(kPacked);
        QVERIFY(!NVPack(original, buffer.data(), kPacked - 1));
        QVERIFY(!NVPack(original, nullptr, kPacked));
        // A refused pack must not leave a partly written record behind.
        QCOMPARE(buffer, FilledBuffer(kPacked));

        sNVChannel back = FilledChannel(0x77, 0);
        const sNVChannel previous = back;
        QVERIFY(!NVUnpack(back, buffer.data(), kPacked - 1));
        QVERIFY(!NVUnpack(back, nullptr, kPacked));
        QCOMPARE(std::memcmp(&back, &previous, sizeof back), 0);
        // Each refused call logs one line. Two of them report the length, while the null buffers
        // are reported in other words.
        QCOMPARE(cap.count(), 4);
        QCOMPARE(cap.count("buffer of 335 bytes is shorter than the record's 336"), 2);
    }
};

QTEST_GUILESS_MAIN(tst_NVChannel)
#include "tst_nvchannel.moc"
