/*
 * Pins the packed byte layout of the driver records. CheckLayout does the broad work: it packs a
 * patterned record over a known fill, sees which bytes changed, then unpacks and packs again to
 * prove that no stored field is lost. The later tests add what a round trip can't show: the
 * absolute offset and byte order of chosen fields, how bools are normalised, and which bits of a
 * shared byte are left alone.
 */
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "NVPatternFill.h"

#include <QTest>

#include <set>

namespace {

// Bools must hold valid values after a pattern fill.
template <typename T> T Fix(T r)
{
    // Types without a specialisation below come back unchanged, so a patterned record that gains a
    // bool needs its own one here.
    return r;
}
template <> sNVKeyAssignment Fix(sNVKeyAssignment r)
{
    r.enabled = true;
    return r;
}
template <> sNVAmm Fix(sNVAmm r)
{
    r.enabled[0] = r.enabled[1] = r.param20 = true;
    return r;
}

// Packs a patterned record over the fill and checks that exactly the non-reserved
// bytes were written (partial bytes are skipped: their value may equal the fill),
// that nothing beyond the record was touched, and that unpacking into another record
// and packing again reproduces every byte.
template <typename T>
bool CheckLayout(const T& record, std::set<std::size_t> reserved, std::set<std::size_t> partial = {})
{
    constexpr std::size_t size = kNVPackedSize<T>;
    // The four spare bytes behind the record keep the fill unless packing runs past the end.
    auto packed = FilledBuffer(size + 4);
    if (!NVPack(record, packed.data(), size))
        return false;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        if (partial.count(i))
            continue;
        const bool written = i < size && !reserved.count(i);
        // Fails in both directions: a stored byte that still equals the fill, and a reserved or
        // trailing byte that no longer does. The patterns must therefore not produce the fill
        // value in a stored byte.
        if (written != (packed[i] != kNVTestFill)) {
            qWarning("byte %zu of %zu: %s", i, size, written ? "not written" : "written");
            return false;
        }
    }
    T back = record;
    // The target starts with a different pattern from the source, so a field that unpacking skips
    // keeps the wrong value and shows up in the second packing.
    FillPattern(back, 0x5B);
    back = Fix(back);
    auto again = FilledBuffer(size + 4);
    if (!NVUnpack(back, packed.data(), size) || !NVPack(back, again.data(), size))
        return false;
    if (again != packed) {
        qWarning("record of %zu bytes does not round-trip", size);
        return false;
    }
    // The packed size is the exact minimum: one byte less must be refused by both directions. The
    // contents of both targets were compared above and no longer matter.
    return !NVPack(record, again.data(), size - 1) && !NVUnpack(back, packed.data(), size - 1);
}

// The default seed must differ from the 0x5B that CheckLayout gives its unpack target, or skipped
// fields would match by accident.
template <typename T> T Patterned(UBYTE seed = 0x21)
{
    T r;
    FillPattern(r, seed);
    return Fix(r);
}

// Both ends are included when the step lands on them: Range(981, 1043, 4) gives 981, 985 and so on
// up to 1041.
std::set<std::size_t> Range(std::size_t first, std::size_t last, std::size_t step = 1)
{
    std::set<std::size_t> s;
    for (std::size_t i = first; i <= last; i += step)
        s.insert(i);
    return s;
}

std::set<std::size_t> operator+(std::set<std::size_t> a, const std::set<std::size_t>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace

class tst_NVRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packedLayouts()
    {
        LogCapture cap; // the short-buffer refusals
        QVERIFY(CheckLayout(Patterned<sNVRouting>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVMixerConfig>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVLayerBank>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVDca>(), {5, 6, 7}));
        QVERIFY(CheckLayout(Patterned<sNVMuteGroup>(), {5, 6, 7, 22, 23}));
        QVERIFY(CheckLayout(Patterned<sNVMixSend>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVPreamp>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVFxInput>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVGlobalSettings>(), {30, 31}));
        QVERIFY(CheckLayout(Patterned<sNVSoftKey>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVSoftRotary>(), {13, 14, 15, 21, 22, 23}));
        QVERIFY(CheckLayout(Patterned<sNVKeyAssignment>(), {10, 11}));
        QVERIFY(CheckLayout(Patterned<sNVDriveSettings>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVLibrarySettings>(), {1, 2, 3}, {0}));
        QVERIFY(CheckLayout(Patterned<sNVSystemSettings>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVSystemFlags>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVControlTab>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVFXUnit>(), {21}));
        QVERIFY(CheckLayout(Patterned<sNVMeterPoint>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVAmm>(), {}));
        QVERIFY(CheckLayout(Patterned<uGangFlags>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVAnalyserShared>(), {3, 5, 6, 7, 9, 10, 11}, {2, 4, 8}));
        QVERIFY(CheckLayout(Patterned<sNVRta>(), {}));
        QVERIFY(CheckLayout(Patterned<sNVCue>(), {6, 7}));
        // Each four-byte word from 980 to 1043 stores bits in its first byte alone, so the three
        // ranges with step 4 name its other three bytes. The bytes in the last argument hold a few
        // stored bits next to kept ones, so they may or may not equal the fill.
        QVERIFY(CheckLayout(Patterned<sSceneFilter>(),
            Range(981, 1043, 4) + Range(982, 1043, 4) + Range(983, 1043, 4) + Range(1381, 1383) + Range(1385, 1387)
                + Range(1389, 1391),
            Range(980, 1040, 4) + Range(1300, 1380) + std::set<std::size_t> {1384, 1388}));
    }

    void fieldOffsets()
    {
        // One buffer, sized for the FX unit, serves all four records. Each packing starts again at
        // byte 0, so the checks have to follow their own NVPack call directly.
        std::vector<UBYTE> out(sNVFXUnit::kPackedSize, 0);
        sNVDca dca = {{0x11223344, 5, {}}, 0x8000, 1, {'D', 'C', 'A'}};
        QVERIFY(NVPack(dca, out.data(), sNVDca::kPackedSize));
        QCOMPARE(out[0], UBYTE(0x44));
        QCOMPARE(out[4], UBYTE(5));
        QCOMPARE(out[9], UBYTE(0x80));
        QCOMPARE(out[10], UBYTE(1));
        QCOMPARE(out[11], UBYTE('D'));

        sNVMuteGroup group = {{0, 0, {}}, 1, {'M'}, {}};
        QVERIFY(NVPack(group, out.data(), sNVMuteGroup::kPackedSize));
        QCOMPARE(out[8], UBYTE(1));
        QCOMPARE(out[9], UBYTE('M'));

        sNVFXUnit fx = {};
        fx.fxType = 29;
        fx.presetName[18] = 'Z';
        // The parameters are two-byte words from offset 22, so number 63 starts at 22 + 2 * 63 =
        // 148, low byte 0xCD first. The high byte of fxParam13 lands at 153 in the same way.
        fx.params[63] = 0xABCD;
        fx.fxParam13 = 0x0102;
        QVERIFY(NVPack(fx, out.data(), out.size()));
        QCOMPARE(out[1], UBYTE(29));
        QCOMPARE(out[20], UBYTE('Z'));
        QCOMPARE(out[148], UBYTE(0xCD));
        QCOMPARE(out[153], UBYTE(0x01));

        sNVCue cue = {7, 1, kNVCueNoScene, {}};
        QVERIFY(NVPack(cue, out.data(), sNVCue::kPackedSize));
        QCOMPARE(out[0], UBYTE(7));
        QCOMPARE(out[2], UBYTE(1));
        QCOMPARE(out[4], UBYTE(0xFF));
    }

    // Booleans are stored as they are and read back as 0 or 1.
    void boolsReadBackAsOne()
    {
        // A 2 in a bool's place is not a valid bool value, so unpacking has to convert it instead
        // of copying the byte.
        std::vector<UBYTE> in(sNVAmm::kPackedSize, 2);
        sNVAmm amm = {};
        QVERIFY(NVUnpack(amm, in.data(), in.size()));
        QVERIFY(amm.enabled[0] && amm.enabled[1] && amm.param20);
        QCOMPARE(amm.channelList[47], UBYTE(2));
        std::vector<UBYTE> out(sNVAmm::kPackedSize, 0);
        QVERIFY(NVPack(amm, out.data(), out.size()));
        // Byte 164 belongs to a plain byte field and keeps its 2, while 165 and 167 come from
        // bools and are written as 1.
        QCOMPARE(out[164], UBYTE(2));
        QCOMPARE(out[165], UBYTE(1));
        QCOMPARE(out[167], UBYTE(1));

        sNVKeyAssignment key = {};
        QVERIFY(NVUnpack(key, in.data(), sNVKeyAssignment::kPackedSize));
        QVERIFY(key.enabled);
        QCOMPARE(key.setting, UBYTE(2));
    }

    // Records that store only some bits of a byte leave the others as they were,
    // both in the buffer and in memory.
    void partialBitsKeepTheRest()
    {
        UBYTE buffer[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        sNVLibrarySettings library = {0x05, {}};
        QVERIFY(NVPack(library, buffer, sizeof buffer));
        // Four low bits are stored: 0x05 over 0xFF gives 0xF5. Reading that into 0xA0 takes the 5
        // and keeps the upper half, which gives 0xA5.
        QCOMPARE(buffer[0], UBYTE(0xF5));
        QCOMPARE(buffer[1], UBYTE(0xFF));
        library.flags = 0xA0;
        QVERIFY(NVUnpack(library, buffer, sizeof buffer));
        QCOMPARE(library.flags, UBYTE(0xA5));

        std::vector<UBYTE> packed(sNVAnalyserShared::kPackedSize, 0xFF);
        sNVAnalyserShared analyser = {1, 2, {}, 0x100, 0x10, 0x06};
        QVERIFY(NVPack(analyser, packed.data(), packed.size()));
        // Two low bits are stored in byte 2, and four each in bytes 4 and 8. The ones above them
        // come from the 0xFF already in the buffer.
        QCOMPARE(packed[2], UBYTE(0xFC));
        QCOMPARE(packed[4], UBYTE(0xF0));
        QCOMPARE(packed[8], UBYTE(0xF6));
        sNVAnalyserShared back = {0, 0, {}, 0xF0, 0xF0, 0xF0};
        QVERIFY(NVUnpack(back, packed.data(), packed.size()));
        // The set upper bits in the packed bytes must not leak into memory: word1 keeps its 0xF0
        // because its stored bits are zero, and word3 gains the 6.
        QCOMPARE(back.word1, ULONG(0xF0));
        QCOMPARE(back.word3, ULONG(0xF6));

        std::vector<UBYTE> filter(sSceneFilter::kPackedSize, 0xFF);
        sSceneFilter scene = {};
        scene.channels[121].SetBits(~std::uint64_t(0));
        scene.softRotaries[0] = 0x02;
        QVERIFY(NVPack(scene, filter.data(), filter.size()));
        QCOMPARE(filter[121 * 8 + 7], UBYTE(0x7F)); // bit 63 is written as 0
        // Three low bits are stored: 0xFF with them replaced by 0x02 is 0xF8 + 0x02 = 0xFA.
        QCOMPARE(filter[1332], UBYTE(0xFA));
    }
};

QTEST_GUILESS_MAIN(tst_NVRecords)
#include "tst_nvrecords.moc"
