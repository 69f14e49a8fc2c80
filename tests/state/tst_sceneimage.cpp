/*
 * Packs pattern-filled states into scene images and checks the resulting bytes: where fields land,
 * what fills the gaps and which bytes the checksum spans. PatternState supplies the state and
 * sImage the buffer, and each test goes through PackSceneImage before it compares anything.
 * Offsets are written out as numbers, so a changed layout fails here even when packing and
 * unpacking still agree with each other.
 */
#include "state/scenes/SceneImage.h"

#include "NVPatternFill.h"
#include "state/records/NVPacking.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The pattern goes in first and the single fields after it, because FillPattern would otherwise
// overwrite them. The flags get a definite true: in C++ a bool whose byte is neither 0 nor 1 has
// no defined value.
std::unique_ptr<sNVData> PatternState(ULONG marker)
{
    auto state = std::make_unique<sNVData>();
    FillPattern(*state, 0x29);
    for (sNVChannel& c : state->channels)
        c.insert.in = true;
    for (sNVKeyAssignment& k : state->keyAssignments)
        k.enabled = true;
    state->amm.enabled[0] = state->amm.enabled[1] = state->amm.param20 = true;
    state->stateMarker = marker;
    return state;
}

struct sImage
{
    // Starts out full of a known fill value rather than zeros. span() and at() point into this
    // vector, so they are valid only while the sImage lives, and at() does no bounds check.
    std::vector<UBYTE> bytes = std::vector<UBYTE>(kSceneImageSize, kNVTestFill);
    tSceneImage span() { return tSceneImage(bytes.data(), bytes.size()); }
    UBYTE* at(std::size_t offset) { return bytes.data() + offset; }
};

// Checks the half-open range from first up to, but not including, last; an empty range counts as
// true.
bool AllBytesAre(const std::vector<UBYTE>& bytes, std::size_t first, std::size_t last, UBYTE value)
{
    return std::all_of(bytes.begin() + first, bytes.begin() + last, [&](UBYTE b) { return b == value; });
}

} // namespace

class tst_SceneImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Packing what an image unpacks to gives the image back: every block is read from
    // and written to the same place, and nothing outside the blocks is carried.
    void roundTrip_data()
    {
        QTest::addColumn<uint>("marker");
        QTest::newRow("console data") << uint(kNVStateMarker);
        QTest::newRow("other marker") << 0x42u;
    }

    void roundTrip()
    {
        QFETCH(uint, marker);
        auto state = PatternState(marker);
        sImage first;
        PackSceneImage(*state, first.span());

        // A fresh state without the pattern, so a field that unpacking misses can show up as a
        // difference in the second image.
        auto back = std::make_unique<sNVData>();
        UnpackSceneImage(*back, first.span());
        sImage second;
        PackSceneImage(*back, second.span());
        QVERIFY(first.bytes == second.bytes);

        // The image has one byte for the marker, so a wider value comes back reduced to its low
        // eight bits.
        QCOMPARE(back->stateMarker, ULONG(marker & 0xFF));
        QCOMPARE(back->stateType, state->stateType);
        QCOMPARE(back->sentinel14, state->sentinel14);
        QVERIFY(std::equal(std::begin(back->name), std::end(back->name), std::begin(state->name)));
        QCOMPARE(back->controlTabs[5].trailer[2], state->controlTabs[5].trailer[2]);
        // Holds only if computing the CRC over an image that already contains it gives the value
        // that was stored.
        QCOMPARE(NVPacking::GetULONG(first.at(kSceneCrcOffset)), ComputeSceneImageCRC(first.span()));
    }

    // Bytes no record owns hold the fill; from 93,704 on it follows the marker.
    void fill_data()
    {
        QTest::addColumn<uint>("marker");
        QTest::addColumn<int>("upperFill");
        QTest::newRow("marker 181") << uint(kNVStateMarker) << 0xFF;
        QTest::newRow("marker 0") << 0u << 0x00;
        // 0x1B5 is 256 + 181. Byte 0 of the image therefore reads 181, yet the upper fill must be
        // 0x00: the choice of fill looks at the whole marker, not at its stored byte.
        QTest::newRow("low byte 181 only") << 0x1B5u << 0x00;
    }

    void fill()
    {
        QFETCH(uint, marker);
        QFETCH(int, upperFill);
        auto state = PatternState(marker);
        sImage image;
        PackSceneImage(*state, image.span());
        for (std::size_t reserved : {53u, 54u, 55u, 70u, 71u, 87397u, 87399u, 90076u, 90079u, 90082u, 90698u})
            QCOMPARE(image.bytes[reserved], UBYTE(0xFF));
        // The range stops before the CRC, whose bytes depend on the content.
        QVERIFY(AllBytesAre(image.bytes, kSceneTrailingFill, kSceneCrcOffset, UBYTE(upperFill)));
        QCOMPARE(image.bytes[0], UBYTE(marker));
    }

    // Single fields at their offsets, so two blocks that trade places are caught.
    void offsets()
    {
        auto state = PatternState(kNVStateMarker);
        // The values differ from one another, and several go into late array entries such as
        // crossfadeTimes[299], where a wrong element size would have added up to a visible shift.
        state->headerTail = 0xA1;
        state->monitorSetting = 0xB2C3;
        state->ammSettings[1] = 0xD4;
        state->filterTail = 0xE5;
        state->analyserSetting = 0x1234;
        state->crossfadeTimes[299] = 0x5678;
        state->controlTabs[5].trailer[2] = 0x9ABCDEF0;
        state->sends[121][49].setting = 0x66;
        state->channels[1].name[0] = 0x77;
        state->localSinks[0].index = 0x0102;
        state->librarySettings.flags = 0x05; // only bits 0-3 are stored
        sImage image;
        PackSceneImage(*state, image.span());

        using namespace NVPacking;
        QCOMPARE(image.bytes[52], UBYTE(0xA1));
        QCOMPARE(GetUWORD(image.at(89868)), UWORD(0xB2C3));
        QCOMPARE(image.bytes[90081], UBYTE(0xD4));
        QCOMPARE(image.bytes[87396], UBYTE(0xE5));
        QCOMPARE(GetUWORD(image.at(90696)), UWORD(0x1234));
        QCOMPARE(GetUWORD(image.at(93698)), UWORD(0x5678));
        QCOMPARE(GetULONG(image.at(97368)), ULONG(0x9ABCDEF0));
        QCOMPARE(image.bytes[80023], UBYTE(0x66));
        QCOMPARE(image.bytes[884 + 336], UBYTE(0x77));
        QCOMPARE(GetUWORD(image.at(81292)), UWORD(0x0102));
        // The low four bits hold the 5 and the unused upper four read as ones: 0xF0 | 0x05 = 0xF5.
        QCOMPARE(image.bytes[84580], UBYTE(0xF5));
        // Sentinel() counts from 1 while the offset table counts from 0, hence n + 1.
        for (std::size_t n = 0; n < kNVSentinels; ++n)
            QCOMPARE(GetULONG(image.at(kNVSentinelOffsets[n])), *state->Sentinel(unsigned(n + 1)));
    }

    void crcCoverage_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("covered");
        QTest::newRow("marker") << 0 << false;
        // Offsets 19 and 20 straddle the start of the covered bytes.
        QTest::newRow("state type") << 19 << false;
        QTest::newRow("name") << 20 << true;
        QTest::newRow("channel") << 1000 << true;
        QTest::newRow("trailing fill") << 131067 << true;
    }

    void crcCoverage()
    {
        QFETCH(int, offset);
        QFETCH(bool, covered);
        auto state = PatternState(kNVStateMarker);
        sImage image;
        PackSceneImage(*state, image.span());
        // A CRC detects any single flipped bit, so stored and computed values differ exactly when
        // the byte is covered.
        image.bytes[std::size_t(offset)] ^= 0x01;
        QCOMPARE(ComputeSceneImageCRC(image.span()) != StoredSceneImageCRC(image.span()), covered);
    }
};

QTEST_GUILESS_MAIN(tst_SceneImage)
#include "tst_sceneimage.moc"
