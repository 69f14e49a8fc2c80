/*
 * Tests the fader meter's overlay item without a window: a subclass makes the paint call that the
 * scene graph would otherwise make. Property changes mark the geometry dirty, a paint rebuilds it
 * and clears the mark, and the tests read the flag, the signals and the resulting vertices. The
 * level rules for the clip height are checked on their own, without painting.
 */
#include "LogCapture.h"
#include "processing/render/FaderMeterClipItem.h"
#include "processing/render/MeterClipGeometry.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Opens the protected paint function to the tests and keeps the node between paints, as the scene
// graph does, so a second paint gets the first one's node back.
class cPaintableFaderMeterClipItem : public cFaderMeterClipItem
{
public:
    using cFaderMeterClipItem::updatePaintNode;

    QSGGeometry* paint()
    {
        // When the item returns another node, the old one is released and not deleted here,
        // because in Qt an item that replaces its node deletes the old one itself. Resetting
        // directly would free it twice.
        QSGNode* next = updatePaintNode(mNode.get(), nullptr);
        if (next != mNode.get()) {
            (void)mNode.release();
            mNode.reset(next);
        }
        // The cast is unchecked, so it relies on the item returning a geometry node and not null.
        return static_cast<QSGGeometryNode*>(mNode.get())->geometry();
    }
    QSGGeometryNode* node() const { return static_cast<QSGGeometryNode*>(mNode.get()); }

private:
    std::unique_ptr<QSGNode> mNode;
};

} // namespace

// The fader meter's overlay: level rules, knob properties and its one strip.
class tst_FaderMeterClipItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        cFaderMeterClipItem item;
        QCOMPARE(item.minDb(), -7680);
        QCOMPARE(item.maxDb(), 4608);
        QCOMPARE(item.currentDb(), 0);
        QCOMPARE(item.color(), QColor("white"));
        QCOMPARE(item.knobColor(), QColor("white"));
        QCOMPARE(item.knobYPos(), 0.0f);
        // A new item starts dirty so that its first paint builds the strip. The flag below is
        // needed too: without ItemHasContents, Qt does not call updatePaintNode.
        QVERIFY(item.IsGeometryDirty());
        QVERIFY(item.flags() & QQuickItem::ItemHasContents);
    }

    void clipHeightFollowsLevelAndHeight()
    {
        cFaderMeterClipItem item;
        item.setHeight(200);
        item.setCurrentDb(-1536);
        // The clip covers the part above the level: -1536 lies 6144 above the minimum in a span of
        // 12288, so half of the height of 200 is covered.
        QCOMPARE(item.clipHeight(), 100.0f);
        item.setMinDb(-15360);
        // Changing the minimum does not recompute the clip by itself. The new range takes effect
        // with the next height or level, as the following lines show.
        QCOMPARE(item.clipHeight(), 100.0f);
        item.setHeight(300);
        QCOMPARE(item.clipHeight(), (1 - 13824.0f / 19968.0f) * 300.0f);
        item.setCurrentDb(-20000);
        // Levels below the minimum cover the whole height and levels above the maximum cover
        // nothing; the clip never leaves that range.
        QCOMPARE(item.clipHeight(), 300.0f);
        item.setCurrentDb(9000);
        QCOMPARE(item.clipHeight(), 0.0f);
    }

    void everyDrawnPropertyRebuilds_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("knobStripeYPos") << QByteArray("knobStripeYPos") << QVariant(12.0f);
        QTest::newRow("knobStripeHeight") << QByteArray("knobStripeHeight") << QVariant(3.0f);
        QTest::newRow("knobYPos") << QByteArray("knobYPos") << QVariant(40.0f);
        QTest::newRow("knobHeight") << QByteArray("knobHeight") << QVariant(30.0f);
        QTest::newRow("knobColor") << QByteArray("knobColor") << QVariant(QColor(Qt::red));
        QTest::newRow("color") << QByteArray("color") << QVariant(QColor(Qt::black));
        QTest::newRow("radius") << QByteArray("radius") << QVariant(4.0f);
        QTest::newRow("invertY") << QByteArray("invertY") << QVariant(true);
        QTest::newRow("clipHeight") << QByteArray("clipHeight") << QVariant(20.0f);
    }
    // Sets each property by name, as QML does, and finds its signal through the meta-object, so
    // one body serves all rows. The first paint clears the initial dirty mark, which would
    // otherwise hide a setter that forgets to set it.
    void everyDrawnPropertyRebuilds()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        cPaintableFaderMeterClipItem item;
        item.setSize(QSizeF(20, 200));
        item.paint();
        QVERIFY(!item.IsGeometryDirty());
        const QMetaProperty meta = item.metaObject()->property(item.metaObject()->indexOfProperty(property));
        QSignalSpy changed(&item, meta.notifySignal());
        QVERIFY(item.setProperty(property, value));
        QCOMPARE(changed.count(), 1);
        QVERIFY(item.IsGeometryDirty());
        item.paint();
        QVERIFY(!item.IsGeometryDirty());
        // The same value again changes nothing.
        QVERIFY(item.setProperty(property, value));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!item.IsGeometryDirty());
    }

    void paintWritesTheWholeStrip_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<int>("count");
        // Each row is a corner part plus 20 further vertices: 2 * 4 + 20 = 28 for square corners,
        // 2 * 20 + 20 = 60 for a radius of 10.
        QTest::newRow("square corners") << 0.0f << 2 * 4 + 20;
        QTest::newRow("radius 10") << 10.0f << 2 * 20 + 20;
    }
    void paintWritesTheWholeStrip()
    {
        QFETCH(float, radius);
        QFETCH(int, count);
        cPaintableFaderMeterClipItem item;
        item.setSize(QSizeF(20, 200));
        item.setRadius(radius);
        item.setKnobYPos(50);
        item.setKnobHeight(30);
        item.setKnobColor(QColor(Qt::red));
        QSGGeometry* geometry = item.paint();
        QCOMPARE(geometry->vertexCount(), count);
        QCOMPARE(geometry->sizeOfVertex(), int(sizeof(QSGGeometry::ColoredPoint2D)));
        QCOMPARE(geometry->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
        QVERIFY(dynamic_cast<QSGVertexColorMaterial*>(item.node()->material()));
        const QSGGeometry::ColoredPoint2D& last = geometry->vertexDataAsColoredPoint2D()[count - 1];
        // The strip ends with the knob: its position 50 plus its height 30 gives 80, in the knob's
        // red. A wrong order or a short write would show up at this last vertex.
        QCOMPARE(last.y, 80.0f);
        QCOMPARE(int(last.r), 255);
        // Nothing changed: the next paint keeps the geometry as it is.
        QVERIFY(!item.IsGeometryDirty());
        item.setSize(QSizeF(20, 0));
        // Without height nothing is drawn, yet the node stays and just its geometry is emptied.
        QCOMPARE(item.paint()->vertexCount(), 0);
    }

    void otherNodeIsLoggedAndKept()
    {
        LogCapture log;
        cPaintableFaderMeterClipItem item;
        QSGNode other;
        // Calls the function directly and not through paint(), which would take ownership of a
        // node that lives on the stack. A node of the wrong kind must come back untouched, with
        // one line logged.
        QCOMPARE(item.updatePaintNode(&other, nullptr), &other);
        QCOMPARE(log.count("Could not get geometry node"), 1);
    }
};

QTEST_MAIN(tst_FaderMeterClipItem)
#include "tst_fadermeterclipitem.moc"
