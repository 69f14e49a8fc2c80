/*
 * Tests the file caches, which hold names in numbered items, each with a validity flag that
 * decides whether it counts as used. Tests fill a cache by item, by appending or by loading packed
 * records, then look at the first valid and first free index and at the names. Fill writes names
 * beginning with f and the append test uses a, which tells old items from new ones.
 */
#include "mirror/tzdrive/FileCache.h"

#include "LogCapture.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// count packed records of the item's record size, named prefix0, prefix1, ...
template <class tItem> std::vector<char> Records(std::size_t count, const std::string& prefix = "n")
{
    // Zero filling leaves a terminator after each name, provided the name is shorter than the
    // record; the longest used here is n998.
    std::vector<char> out(count * tItem::kRecordSize, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        std::copy(name.begin(), name.end(), out.begin() + std::ptrdiff_t(i * tItem::kRecordSize));
    }
    return out;
}

// Names items first to first + count - 1 after their own index, so item 5 becomes f5.
template <class tCache> void Fill(tCache& cache, std::size_t first, std::size_t count)
{
    for (std::size_t i = first; i < first + count; ++i)
        QVERIFY(cache.SetItem(("f" + std::to_string(i)).c_str(), i));
}

} // namespace

class tst_FileCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<tTZDriveLongFileCache> mCache;

private Q_SLOTS:
    // No cleanup is needed: assigning the new cache destroys the one from the previous test.
    void init() { mCache = std::make_unique<tTZDriveLongFileCache>(); }

    void aNewCacheIsEmpty()
    {
        QCOMPARE(mCache->Capacity(), std::size_t(999));
        QCOMPARE(mCache->FirstValidIndex(), cFileCacheInterface::kNoIndex);
        QCOMPARE(mCache->FirstFreeIndex(), ULONG(0));
    }

    // With 995 items in use and 10 records offered, only items 995 to 998 are free, so four are
    // stored and the rest dropped. A full cache takes none and keeps its old names.
    void appendStartsAtTheFirstFreeItem_data()
    {
        QTest::addColumn<int>("validBefore");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstNamed");
        QTest::addColumn<int>("lastNamed"); // -1: nothing named
        QTest::newRow("after three") << 3 << 5 << 3 << 7;
        QTest::newRow("near the end") << 995 << 10 << 995 << 998;
        QTest::newRow("full") << 999 << 5 << -1 << -1;
    }
    void appendStartsAtTheFirstFreeItem()
    {
        QFETCH(int, validBefore);
        QFETCH(int, count);
        QFETCH(int, firstNamed);
        QFETCH(int, lastNamed);
        Fill(*mCache, 0, std::size_t(validBefore));
        const auto records = Records<cTZDriveLongFile>(std::size_t(count), "a");
        mCache->Append(records.data(), std::size_t(count));
        int named = 0;
        mCache->Visit([&](std::size_t i, const cTZDriveLongFile& item) {
            if (std::string(item.Name()).rfind('a', 0) == 0) {
                // Record k must land in item firstNamed + k: after three items, a2 belongs in item
                // 5.
                QCOMPARE(std::string(item.Name()), "a" + std::to_string(i - std::size_t(firstNamed)));
                QVERIFY(item.IsValid());
                ++named;
            }
        });
        QCOMPARE(named, lastNamed < 0 ? 0 : lastNamed - firstNamed + 1);
    }

    void fullAndEmptyCachesHaveNoIndex()
    {
        Fill(*mCache, 0, 999);
        QCOMPARE(mCache->FirstFreeIndex(), cFileCacheInterface::kNoIndex);
        QCOMPARE(mCache->FirstValidIndex(), ULONG(0));
        // Clears the flags alone, which is enough for the cache to report no valid index.
        mCache->SetAllValid(false);
        QCOMPARE(mCache->FirstValidIndex(), cFileCacheInterface::kNoIndex);
        // The names stay behind, not counted.
        QCOMPARE(std::string(mCache->Items()[5].Name()), std::string("f5"));
    }

    // Long items keep up to 255 characters and short ones up to 11. The row with exactly 11 shows
    // that a name at the limit isn't cut.
    void setNameKeepsTheItemsLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("shortItem");
        QTest::addColumn<int>("kept");
        QTest::newRow("long empty") << 0 << false << 0;
        QTest::newRow("long 300") << 300 << false << 255;
        QTest::newRow("short empty") << 0 << true << 0;
        QTest::newRow("short 300") << 300 << true << 11;
        QTest::newRow("short 11") << 11 << true << 11;
    }
    void setNameKeepsTheItemsLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, shortItem);
        QFETCH(int, kept);
        const std::string text(std::size_t(length), 'x');
        std::string name;
        bool valid = false;
        if (shortItem) {
            cTZDriveShortFile item;
            item.SetName(text.c_str());
            name = item.Name();
            valid = item.IsValid();
        } else {
            cTZDriveLongFile item;
            item.SetName(text.c_str());
            name = item.Name();
            valid = item.IsValid();
        }
        QCOMPARE(int(name.size()), kept);
        // Setting an empty name leaves the item invalid.
        QCOMPARE(valid, kept > 0);
    }

    void setItemOutsideTheCapacityChangesNothing()
    {
        // 999 is one past the last item, and the refused call must leave the cache empty; 998 is
        // still accepted.
        QVERIFY(!mCache->SetItem("x", 999));
        QCOMPARE(mCache->FirstValidIndex(), cFileCacheInterface::kNoIndex);
        QVERIFY(mCache->SetItem("x", 998));
        QCOMPARE(mCache->FirstValidIndex(), ULONG(998));
    }

    void indexedLoadTakesTheItemFromTheFirstByte()
    {
        Fill(*mCache, 0, 3);
        std::vector<char> record(cTZDriveLongFile::kRecordSize, 0);
        record[0] = 7;
        record[1] = 'a';
        record[2] = 'b';
        mCache->Load(record.data(), 1, true);
        // Items 0 to 2 were valid before the load, so 7 as the first valid index shows that
        // loading dropped them; item 0 is free again for the same reason.
        QCOMPARE(mCache->FirstValidIndex(), ULONG(7));
        // The index byte also stays as the first character of the name. The literal is split
        // because \x07ab would be read as one hex escape.
        QCOMPARE(std::string(mCache->Items()[7].Name()),
            std::string("\x07"
                        "ab"));
        QCOMPARE(mCache->FirstFreeIndex(), ULONG(0));
    }

    void loadReadsAtMost255Records()
    {
        const auto records = Records<cTZDriveShortFile>(300);
        tTZDriveShortFileCache cache;
        LogCapture cap;
        // Without indexing, record i goes to item i. Of the 300 offered, records 0 to 254 are read
        // and the cut is logged once.
        cache.Load(records.data(), 300, false);
        QCOMPARE(cap.count("Load"), 1);
        QVERIFY(cache.Items()[254].IsValid());
        QVERIFY(!cache.Items()[255].IsValid());
    }

    void setAllNamesEveryItem()
    {
        const auto records = Records<cTZDriveShortFile>(999);
        tTZDriveShortFileCache cache;
        // SetAll is given no count, so the buffer must hold a record for every item, 999 here.
        cache.SetAll(records.data());
        QCOMPARE(cache.FirstFreeIndex(), cFileCacheInterface::kNoIndex);
        QCOMPARE(std::string(cache.Items()[998].Name()), std::string("n998"));
    }
};

QTEST_GUILESS_MAIN(tst_FileCache)
#include "tst_filecache.moc"
