/*
 * Checks the scale items of a fader and a meter through their getters and the scene-graph nodes
 * they produce. Setters only mark the layout stale; reading a getter or calling updatePolish lays
 * it out again, and a paint then writes the nodes and clears their dirty flag. The paint tests
 * rely on that order and run without a window by calling the steps themselves. The atlas test
 * instead needs a shown window and a running event loop, because its nodes come from real frames.
 */
#include "processing/render/FaderScaleItem.h"
#include "processing/render/MeterScaleLabelsItem.h"
#include "processing/render/ScaleLabelAtlas.h"
#include "processing/render/ScaleLabelNode.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A fader driver with a C++ dB law: 0 dB at a chosen position, everything else at the bottom.
class cTestDbLawDriver : public QObject
{
    Q_OBJECT

public:
    // Fraction of the fader's travel, 1 at the top and 0 at the bottom, so 0.75 puts 0 dB a
    // quarter of the way down.
    float zeroDbAt = 0.75f;
    // Mutable so that the const law can count its own calls; the count shows how often the item
    // really asks.
    mutable int calls = 0;

    Q_INVOKABLE float getFloatValueForDBValue(int dbValue) const
    {
        ++calls;
        return dbValue == 0 ? zeroDbAt : 0.0f;
    }
};

// The fader scale item whose paint a test can call: the ticks' node and the labels' node
// below it (empty without a window).
class cPaintableFaderScaleItem : public cFaderScaleItem
{
public:
    using cFaderScaleItem::updatePaintNode;
    using cFaderScaleItem::updatePolish;

    // Plays the scene graph's part: hands the previous node back and keeps whatever the item
    // returns. If the item returns another node, the old one is released rather than deleted,
    // since under Qt's contract updatePaintNode has already disposed of the node it replaced, and
    // a second delete would crash.
    QSGGeometryNode* paint()
    {
        QSGNode* next = updatePaintNode(mNode.get(), nullptr);
        if (next != mNode.get()) {
            (void)mNode.release();
            mNode.reset(next);
        }
        return static_cast<QSGGeometryNode*>(mNode.get());
    }

private:
    std::unique_ptr<QSGNode> mNode;
};

// Gives all tests the same arithmetic: a level's centre is half the knob height plus its distance
// down the travel, so positions run from 30 at the top to 30 + 240 = 270 at the bottom. Expected
// values below depend on these numbers.
void setUpFader(cFaderScaleItem& item)
{
    item.setWidth(80);
    item.setHeight(300);
    item.setKnobX(18);
    item.setKnobWidth(44);
    item.setKnobHeight(60);
    item.setMaxFaderYPosition(240);
    item.setFontPixelSize(10);
}

// Compares centres because a box's edges also depend on its height, while its centre marks the
// level itself.
double centreOf(const QVariant& box)
{
    return box.toRectF().center().y();
}

} // namespace

// The items that draw the fader's scales: what they lay out from their properties and
// the fader driver, and that they lay out and write their nodes only after a change.
class tst_FaderScaleItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dbLevelsFollowTheCppDriver()
    {
        cFaderScaleItem item;
        setUpFader(item);
        cTestDbLawDriver driver;
        item.setDriver(&driver);
        QCOMPARE(item.labels(), (QStringList {"10", "5", "0", "5", "10", "20", "30", "40", "\u221E"}));
        // The law returns 0.75 for 0 dB, so the label sits at 30 + (1 - 0.75) * 240 = 90.
        QCOMPARE(centreOf(item.labelBoxes()[2]), 30 + 0.25 * 240);
        QCOMPARE(centreOf(item.labelBoxes()[0]), 270.0);
        QCOMPARE(item.zeroDbTick(), 2);
        QCOMPARE(item.tickRects()[2].toRectF(), QRectF(16.5, 90, 44, 1));
        // One call for each of the nine levels, although five getter reads came before: the layout
        // is computed once and then reused.
        QCOMPARE(driver.calls, 9);
    }

    void dbLevelsFollowAQmlDriver()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // An untyped QML function takes and returns QVariant, unlike the float and int of the C++
        // driver, so the item has to cope with both signatures. The argument is in 1/256 dB: 10 dB
        // arrives as 2560 and gives 110 / 110 = 1, the top.
        component.setData("import QtQml\nQtObject { function getFloatValueForDBValue(v) { return (v / 256 + 100) / 110 } }",
            QUrl("qrc:/driver.qml"));
        std::unique_ptr<QObject> driver(component.create());
        QVERIFY2(driver, qPrintable(component.errorString()));
        cFaderScaleItem item;
        setUpFader(item);
        item.setDriver(driver.get());
        const QVariantList boxes = item.labelBoxes();
        QCOMPARE(centreOf(boxes[0]), 30.0);
        // 0 dB gives 100 / 110, which leaves 10 / 110 of the travel above it, about 51.8 in all.
        // The division is inexact, hence the tolerance.
        QVERIFY(qAbs(centreOf(boxes[2]) - (30 + 240 * 10 / 110.0)) < 1e-9);
        QCOMPARE(centreOf(boxes[8]), 270.0);
    }

    void withoutADriverEveryDbLevelSitsAtTheBottom()
    {
        cFaderScaleItem item;
        setUpFader(item);
        for (const QVariant& box : item.labelBoxes())
            QCOMPARE(centreOf(box), 270.0);
        auto driver = std::make_unique<cTestDbLawDriver>();
        item.setDriver(driver.get());
        QCOMPARE(centreOf(item.labelBoxes()[2]), 90.0);
        // The driver goes: the scale falls back to the bottom, with no dangling call.
        driver.reset();
        // Destroying the driver must itself mark the layout stale, or the getter below would still
        // return the old 90.
        QVERIFY(item.IsLayoutDirty());
        QCOMPARE(centreOf(item.labelBoxes()[2]), 270.0);
    }

    void midiScale()
    {
        cFaderScaleItem item;
        setUpFader(item);
        cTestDbLawDriver driver;
        item.setDriver(&driver);
        item.setUseMidiScale(true);
        QCOMPARE(item.labels(), (QStringList {"127", "111", "95", "79", "63", "47", "31", "15", "0"}));
        QCOMPARE(item.zeroDbTick(), -1);
        // The fifth label is 63, which lies 127 - 63 = 64 steps below the top of a 127-step
        // travel.
        QCOMPARE(centreOf(item.labelBoxes()[4]), 30 + 240 * 64 / 127.0);
        // The MIDI scale needs no law.
        QCOMPARE(driver.calls, 0);
    }

    void everyInputLaysOutAgain_data()
    {
        // Each row names a property and a value that differs from both its default and what
        // setUpFader gives, so that setting it is a real change.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("knobX") << QByteArray("knobX") << QVariant(20.0);
        QTest::newRow("knobWidth") << QByteArray("knobWidth") << QVariant(50.0);
        QTest::newRow("knobHeight") << QByteArray("knobHeight") << QVariant(40.0);
        QTest::newRow("minFaderYPosition") << QByteArray("minFaderYPosition") << QVariant(5.0);
        QTest::newRow("maxFaderYPosition") << QByteArray("maxFaderYPosition") << QVariant(200.0);
        QTest::newRow("fontPixelSize") << QByteArray("fontPixelSize") << QVariant(12);
        QTest::newRow("fontFamily") << QByteArray("fontFamily") << QVariant(QString("Serif"));
        QTest::newRow("useMidiScale") << QByteArray("useMidiScale") << QVariant(true);
        QTest::newRow("height") << QByteArray("height") << QVariant(250.0);
    }
    void everyInputLaysOutAgain()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        cPaintableFaderScaleItem item;
        setUpFader(item);
        cTestDbLawDriver driver;
        item.setDriver(&driver);
        item.updatePolish();
        QSGGeometryNode* ticks = item.paint();
        // Nine ticks of six vertices each, two triangles per tick.
        QCOMPARE(ticks->geometry()->vertexCount(), 54);
        QVERIFY(!item.AreNodesDirty());
        const int laidOut = item.LayoutCount();
        const QVariantList before = item.tickRects();
        QSignalSpy changed(&item, &cScaleLabelItem::layoutChanged);

        // The same value again changes nothing.
        QVERIFY(item.setProperty(property, item.property(property)));
        QCOMPARE(changed.count(), 0);
        item.updatePolish();
        QCOMPARE(item.LayoutCount(), laidOut);

        // A real change signals at once but lays out only at the next polish, which in turn marks
        // the nodes for the next paint. Each stage is checked before the following one clears its
        // flag.
        QVERIFY(item.setProperty(property, value));
        QCOMPARE(changed.count(), 1);
        QVERIFY(item.IsLayoutDirty());
        item.updatePolish();
        QCOMPARE(item.LayoutCount(), laidOut + 1);
        QVERIFY(item.AreNodesDirty());
        QCOMPARE(item.paint(), ticks);
        QVERIFY(!item.AreNodesDirty());
        // Font family and item height count as inputs yet do not move the ticks, so only the other
        // properties must give new rectangles.
        if (property != "fontFamily" && property != "height")
            QVERIFY(item.tickRects() != before);
    }

    void nodesLeftAloneWithoutAChange()
    {
        cPaintableFaderScaleItem item;
        setUpFader(item);
        item.updatePolish();
        QSGGeometryNode* ticks = item.paint();
        QSGGeometry* geometry = ticks->geometry();
        QCOMPARE(ticks->childCount(), 1);
        auto* labels = static_cast<cScaleLabelNode*>(ticks->firstChild());
        // No window, no atlas: the labels' node stays empty.
        QCOMPARE(labels->geometry()->vertexCount(), 0);
        QVERIFY(!labels->Atlas());
        const float firstY = geometry->vertexDataAsColoredPoint2D()[0].y;
        // A frame without a change: same node, same vertices, nothing marked.
        geometry->vertexDataAsColoredPoint2D()[0].y = -1;
        QCOMPARE(item.paint(), ticks);
        QCOMPARE(geometry->vertexDataAsColoredPoint2D()[0].y, -1.0f);
        // Moving the knob sideways leaves the vertical positions alone, so a rewritten vertex must
        // return to its first y and overwrite the -1 planted above.
        item.setKnobX(10);
        item.updatePolish();
        item.paint();
        QVERIFY(geometry->vertexDataAsColoredPoint2D()[0].y == firstY);
    }

    // The fader scales of a window in one font share one atlas; another font size makes
    // another; each goes with its last item, and all of them with the window.
    void oneAtlasPerWindowAndFont()
    {
        // The count is shared by the whole process, so an atlas left over from an earlier test
        // would upset the numbers below.
        QCOMPARE(cScaleLabelAtlas::LiveCount(), 0);
        auto window = std::make_unique<QQuickWindow>();
        window->resize(300, 300);
        // The content item becomes the parent and owns these items, so they are never deleted here
        // and go with the window.
        for (int i = 0; i < 3; ++i)
            setUpFader(*new cFaderScaleItem(window->contentItem()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(cScaleLabelAtlas::LiveCount(), 1);
        auto* larger = new cFaderScaleItem(window->contentItem());
        setUpFader(*larger);
        larger->setFontPixelSize(14);
        QTRY_COMPARE(cScaleLabelAtlas::LiveCount(), 2);
        delete larger;
        // The deleted item's node is only dropped when the scene graph syncs, so a new frame is
        // requested and the count is polled.
        window->update();
        QTRY_COMPARE(cScaleLabelAtlas::LiveCount(), 1);
        window.reset();
        QCOMPARE(cScaleLabelAtlas::LiveCount(), 0);
    }

    void meterLabelsInsideTheRange_data()
    {
        QTest::addColumn<double>("minDb");
        QTest::addColumn<double>("maxDb");
        QTest::addColumn<QStringList>("texts");
        // Levels equal to either end are left out: -40 is missing here, and 10 is missing in the
        // next row. The labels carry no sign.
        QTest::newRow("default") << -40.0 << 18.0 << QStringList {"10", "5", "0", "5", "10", "20", "30"};
        QTest::newRow("-100 .. 10") << -100.0 << 10.0 << QStringList {"5", "0", "5", "10", "20", "30", "40"};
        QTest::newRow("empty") << 0.0 << 0.0 << QStringList {};
    }
    void meterLabelsInsideTheRange()
    {
        QFETCH(double, minDb);
        QFETCH(double, maxDb);
        QFETCH(QStringList, texts);
        cMeterScaleLabelsItem item;
        item.setSize(QSizeF(20, 290));
        item.setMeterMinDb(minDb);
        item.setMeterMaxDb(maxDb);
        item.setFontPixelSize(10);
        QCOMPARE(item.labels(), texts);
        // The text is four fifths of the set size, 10 to 8 and 15 to 12, while the box height
        // keeps the full size.
        QCOMPARE(item.LabelFont().pixelSize, 8);
        QCOMPARE(item.LabelFont().color, qRgba(0, 0, 0, 255));
        if (!texts.isEmpty())
            QCOMPARE(item.labelBoxes()[0].toRectF().size(), QSizeF(20, 10));
        item.setFontPixelSize(15);
        QCOMPARE(item.LabelFont().pixelSize, 12);
        if (!texts.isEmpty())
            QCOMPARE(item.labelBoxes()[0].toRectF().height(), 15.0);
    }
};

QTEST_MAIN(tst_FaderScaleItem)
#include "tst_faderscaleitem.moc"
