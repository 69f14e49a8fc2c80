/*
 * Checks the scene filter as a set of bits: setting and testing single ones, merging and
 * subtracting whole filters, and asking whether a filter touches given items. The item test
 * compares two routes to one answer, FilterHasAnyItem on the filter itself and the overlap of the
 * fully folded items with the same mask. Filters start from Empty, so whole records can be
 * compared with memcmp.
 */
#include "state/scenes/SceneFilterItems.h"
#include "state/scenes/SceneFilterRecord.h"

#include <QTest>

#include <cstring>
#include <random>
#include <vector>

namespace {

sSceneFilter Empty()
{
    sSceneFilter f;
    // Dirty memory first: anything Clear misses would show up as set bits.
    std::memset(static_cast<void*>(&f), 0xA5, sizeof f);
    f.Clear();
    return f;
}

sSceneFilterItems ItemsOf(std::initializer_list<unsigned> list)
{
    sSceneFilterItems items {};
    for (unsigned n : list)
        items.Set(n);
    return items;
}

// The plain reference answer: two item sets overlap when any of their three words share a bit.
bool Shares(const sSceneFilterItems& a, const sSceneFilterItems& b)
{
    for (unsigned w = 0; w < 3; ++w) {
        if (a.words[w] & b.words[w])
            return true;
    }
    return false;
}

} // namespace

class tst_SceneFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelBits()
    {
        sSceneFilter f = Empty();
        QVERIFY(!f.HasAnyBit());
        f.SetChannelBit(121, SF_STEREO_LINK);
        f.SetChannelBit(0, 63);
        QVERIFY(f.ChannelHas(121, SF_STEREO_LINK));
        // Bits from 32 up live in the high word, shifted down by 32, so bit 63 becomes its top
        // bit, 0x80000000.
        QCOMPARE(f.channels[121].high, 1u << (SF_STEREO_LINK - 32));
        QCOMPARE(f.channels[0].high, 0x80000000u);
        f.SetChannelBit(0, 63, false);
        QCOMPARE(f.channels[0].Bits(), std::uint64_t(0));
        // Outside the record: nothing set, nothing read.
        const sSceneFilter before = f;
        // Channel 121 and bit 63 are the last valid ones; 122 and 64 are the first outside and
        // must be ignored.
        f.SetChannelBit(122, 0);
        f.SetChannelBit(3, 64);
        QVERIFY(!f.ChannelHas(122, 0));
        QVERIFY(!f.ChannelHas(3, 64));
        QCOMPARE(std::memcmp(&f, &before, sizeof f), 0);
    }

    void combining()
    {
        sSceneFilter a = Empty();
        sSceneFilter b = Empty();
        a.SetChannelBit(5, SF_PEQ);
        a.global = kSceneFilterGanging;
        b.SetChannelBit(5, SF_GEQ);
        b.dcas[31] = kSceneFilterDcaColour;
        QVERIFY(!a.SharesBitWith(b));

        sSceneFilter u = a;
        u.OrWith(b);
        QVERIFY(u.ChannelHas(5, SF_PEQ) && u.ChannelHas(5, SF_GEQ));
        QCOMPARE(u.global, kSceneFilterGanging);
        QCOMPARE(u.dcas[31], kSceneFilterDcaColour);
        QVERIFY(u.SharesBitWith(a) && u.SharesBitWith(b));

        u.RemoveBitsOf(a);
        // The two filters have no bit in common, so taking away the bits of one leaves exactly the
        // other.
        QCOMPARE(std::memcmp(&u, &b, sizeof u), 0);
        u.RemoveBitsOf(b);
        QVERIFY(!u.HasAnyBit());
        // A bit far from the channel words must count too.
        u.keyAssignments[15] = 1;
        QVERIFY(u.HasAnyBit());
    }

    // Testing only the asked items gives what folding the whole filter gives.
    void anyItemAgreesWithTheFoldedItems()
    {
        std::vector<sSceneFilter> filters;
        for (unsigned n = 0; n < kSceneFilterItemCount; ++n) {
            sSceneFilter f = Empty();
            SetFilterItems(f, ItemsOf({n}));
            filters.push_back(f);
        }
        // The fixed seed makes a failing filter come up again on the next run.
        std::mt19937 random(25);
        for (int i = 0; i < 20; ++i) {
            sSceneFilter f = Empty();
            for (int b = 0; b < 3; ++b)
                f.SetChannelBit(unsigned(random() % kNVChannelCount), unsigned(random() % 64));
            filters.push_back(f);
        }
        filters.push_back(Empty());
        for (const sSceneFilter& f : filters) {
            const sSceneFilterItems folded = ChannelFiltersToItems(f);
            for (unsigned m = 0; m < kSceneFilterItemCount; ++m) {
                // Each item is asked alone and paired with the one seven further on, wrapping
                // round at the end, so masks with two bits are covered too.
                for (const sSceneFilterItems& mask : {ItemsOf({m}), ItemsOf({m, (m + 7) % kSceneFilterItemCount})})
                    QCOMPARE(FilterHasAnyItem(f, mask), Shares(folded, mask));
            }
            QCOMPARE(FilterHasAnyItem(f, sSceneFilterItems::All()), Shares(folded, sSceneFilterItems::All()));
            // An empty mask asks for nothing and must never match, however full the filter is.
            QVERIFY(!FilterHasAnyItem(f, sSceneFilterItems {}));
        }
    }
};

QTEST_GUILESS_MAIN(tst_SceneFilter)
#include "tst_scenefilter.moc"
