/*
 * Drives an overlay item through its setters and checks the height it derives from a level, the
 * signals it sends and the strip of vertices it hands to the scene graph. Levels count 256 to the
 * dB, and the default range runs from -7680 to 4608. The plain tests read getters; the painting
 * ones go through a subclass that keeps the node between paints. A change of level, size or shape
 * marks the geometry dirty and a paint clears the mark, so a test that looks at the mark paints
 * first.
 */
#include "drivers/GlobalUpdate.h"
#include "processing/render/MeterClipGeometry.h"
#include "processing/render/MeterClipItem.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

class cPaintableMeterClipItem : public cMeterClipItem
{
public:
    using cMeterClipItem::updatePaintNode;

    // Paints into the node kept from the paint before (the first paint makes it).
    QSGGeometry* paint()
    {
        QSGNode* next = updatePaintNode(mNode.get(), nullptr);
        // By the scene graph's contract updatePaintNode() disposes of an old node it replaces, so
        // the stale pointer is released here and not deleted a second time.
        if (next != mNode.get()) {
            (void)mNode.release();
            mNode.reset(next);
        }
        // The cast is unchecked: it relies on the item returning a geometry node and not null.
        return static_cast<QSGGeometryNode*>(mNode.get())->geometry();
    }
    QSGGeometryNode* node() const { return static_cast<QSGGeometryNode*>(mNode.get()); }

    std::vector<float> ys()
    {
        // Paints before reading, so the result reflects changes made since the last paint; this
        // also clears the dirty mark.
        QSGGeometry* geometry = paint();
        std::vector<float> result;
        for (int i = 0; i < geometry->vertexCount(); ++i)
            result.push_back(geometry->vertexDataAsPoint2D()[i].y);
        return result;
    }

private:
    std::unique_ptr<QSGNode> mNode;
};

} // namespace

// The plain meter's overlay: its level rules and what it hands the scene graph.
class tst_MeterClipItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With the shared timer stopped, no tick falls between a change and its check.
    void initTestCase() { cGlobalUpdate::Instance()->Timer()->stop(); }

    void defaults()
    {
        cMeterClipItem item;
        QCOMPARE(item.minDb(), -7680);
        QCOMPARE(item.maxDb(), 4608);
        QCOMPARE(item.currentDb(), 0);
        QCOMPARE(item.clipHeight(), 0.0f);
        QCOMPARE(item.radius(), 0.0f);
        QCOMPARE(item.invertY(), false);
        QCOMPARE(item.color(), QColor("white"));
    }

    void clipHeightFollowsLevelAndHeight_data()
    {
        QTest::addColumn<int>("currentDb");
        QTest::addColumn<float>("clip");
        QTest::newRow("at the minimum: covered") << -7680 << 200.0f;
        QTest::newRow("below the minimum: covered") << -32767 << 200.0f;
        QTest::newRow("at the maximum: open") << 4608 << 0.0f;
        QTest::newRow("above the maximum: open") << 6000 << 0.0f;
        // The range is 4608 + 7680 = 12288 wide and the level lies 4608 + 1536 = 6144 below the
        // maximum, so half of the 200 is covered.
        QTest::newRow("-6 dB") << -1536 << 100.0f;
    }
    void clipHeightFollowsLevelAndHeight()
    {
        QFETCH(int, currentDb);
        QFETCH(float, clip);
        cMeterClipItem item;
        item.setHeight(200);
        item.setCurrentDb(currentDb);
        QCOMPARE(item.clipHeight(), clip);
        // A new height recomputes it.
        item.setHeight(400);
        QCOMPARE(item.clipHeight(), 2 * clip);
    }

    void sameLevelTwiceDoesNothing()
    {
        cMeterClipItem item;
        item.setHeight(200);
        QSignalSpy level(&item, &cMeterClipItem::currentDbChanged);
        QSignalSpy clip(&item, &cMeterClipItem::clipHeightChanged);
        // Height 200 at the default level 0 already gives a clip of 4608 / 12288 * 200 = 75; the
        // first call moves it to 100, the second finds nothing to change.
        item.setCurrentDb(-1536);
        item.setCurrentDb(-1536);
        QCOMPARE(level.count(), 1);
        QCOMPARE(clip.count(), 1);
    }

    void rangeAloneKeepsTheClip()
    {
        cMeterClipItem item;
        item.setHeight(200);
        item.setCurrentDb(-1536);
        QSignalSpy clip(&item, &cMeterClipItem::clipHeightChanged);
        item.setMinDb(-15360);
        item.setMaxDb(0);
        QCOMPARE(item.clipHeight(), 100.0f);
        QCOMPARE(clip.count(), 0);
        // Now the new range counts: 7680 of 15360 is half. By the old range the meter would be
        // covered to 200.
        item.setCurrentDb(-7680);
        QCOMPARE(item.clipHeight(), 100.0f);
        item.setCurrentDb(-3840);
        QCOMPARE(item.clipHeight(), 50.0f);
    }

    void emptyRangeCoversTheMeter()
    {
        cMeterClipItem item;
        item.setMinDb(0);
        item.setMaxDb(0);
        item.setHeight(200);
        QCOMPARE(item.clipHeight(), 200.0f);
        // 256 lies above the maximum, yet the empty range decides first: the clip stays full
        // instead of dropping to 0.
        item.setCurrentDb(256);
        QCOMPARE(item.clipHeight(), 200.0f);
    }

    void radiusIsNeverNegative()
    {
        cMeterClipItem item;
        QSignalSpy changed(&item, &cMeterClipItem::radiusChanged);
        item.setRadius(-4);
        QCOMPARE(item.radius(), 0.0f);
        // -4 becomes 0, the value already held, so no signal goes out.
        QCOMPARE(changed.count(), 0);
        item.setRadius(4);
        QCOMPARE(changed.count(), 1);
    }

    void changesMarkTheGeometryDirty_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("level") << 0;
        QTest::newRow("radius") << 1;
        QTest::newRow("invertY") << 2;
        QTest::newRow("clipHeight") << 3;
        QTest::newRow("width") << 4;
    }
    void changesMarkTheGeometryDirty()
    {
        QFETCH(int, change);
        cPaintableMeterClipItem item;
        item.setSize(QSizeF(20, 200));
        // The paint clears the mark left by setSize(), so a mark seen later comes from the change.
        item.paint();
        QVERIFY(!item.IsGeometryDirty());
        switch (change) {
        case 0: item.setCurrentDb(-1536); break;
        case 1: item.setRadius(3); break;
        case 2: item.setInvertY(true); break;
        case 3: item.setClipHeight(12); break;
        case 4: item.setWidth(30); break;
        }
        QVERIFY(item.IsGeometryDirty());
        QVERIFY(item.IsUpdatePending());
    }

    void levelRewritesTheVerticesColourKeepsThem()
    {
        cPaintableMeterClipItem item;
        item.setSize(QSizeF(20, 200));
        item.setCurrentDb(-1536);
        QCOMPARE(item.ys(), (std::vector<float> {0, 0, 100, 100}));
        item.setColor(QColor(0, 0, 0, 178));
        QVERIFY(!item.IsGeometryDirty());
        QCOMPARE(item.ys(), (std::vector<float> {0, 0, 100, 100}));
        QCOMPARE(static_cast<QSGFlatColorMaterial*>(item.node()->material())->color(), QColor(0, 0, 0, 178));
        item.setCurrentDb(4608);
        QCOMPARE(item.ys(), (std::vector<float> {0, 0, 0, 0}));
    }

    void invertedBandLiesAtTheBottom()
    {
        cPaintableMeterClipItem item;
        item.setSize(QSizeF(20, 100));
        item.setInvertY(true);
        item.setClipHeight(10);
        QCOMPARE(item.ys(), (std::vector<float> {90, 90, 100, 100}));
    }

    void roundedStripUsesTheClampedRadius()
    {
        cPaintableMeterClipItem item;
        item.setSize(QSizeF(20, 200));
        item.setRadius(50);
        // Half the width of 20 limits the radius to 10.
        QCOMPARE(item.paint()->vertexCount(), 4 * ClipStripSegments(10) + 4);
        item.setSize(QSizeF(0, 200));
        QCOMPARE(item.paint()->vertexCount(), 0);
    }
};

QTEST_MAIN(tst_MeterClipItem)
#include "tst_meterclipitem.moc"
