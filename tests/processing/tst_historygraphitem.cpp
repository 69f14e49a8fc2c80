/*
 * Tests the gain-reduction history graph at two levels. The free geometry functions are fed shapes
 * and samples directly, and the item is driven by a real metering driver whose gains become
 * fractions from 0 to 1, oldest first. The item reads the driver's history when it is attached or
 * refreshed, and after that takes in each new gain as it arrives. Painting turns the held samples
 * into bars, so the tests check either the samples or the resulting vertices.
 */
#include "LogCapture.h"
#include "PaintableItem.h"
#include "SystemTestHub.h"

#include "drivers/meters/MeteringDriver.h"
#include "processing/render/HistoryGraphGeometry.h"
#include "processing/render/HistoryGraphItem.h"

#include <QSGFlatColorMaterial>
#include <QSGOpacityNode>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using tPoints = QList<QPointF>;

// Keeps the vertex order, so comparisons check the sequence of the points as well as their
// positions. The geometry must use the plain two-float point layout.
tPoints PointsOf(const QSGGeometry* geometry)
{
    tPoints points;
    const auto* v = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < geometry->vertexCount(); ++i)
        points.append(QPointF(v[i].x, v[i].y));
    return points;
}

// Follows the calling order the geometry functions need: ask for the vertex count, allocate
// exactly that many, then write. With a count of zero the buffer is empty and the writer must not
// touch it.
tPoints Bars(const sHistoryGraphShape& shape, const QList<double>& samples)
{
    std::vector<QSGGeometry::Point2D> v(std::size_t(HistoryGraphVertexCount(shape, int(samples.size()))));
    WriteHistoryGraph(shape, samples, v.data());
    tPoints points;
    for (const auto& p : v)
        points.append(QPointF(p.x, p.y));
    return points;
}

// A gain-reduction meter as the strips hold one.
std::unique_ptr<cHistoryMeteringDriver> GateMeter()
{
    return std::make_unique<cHistoryMeteringDriver>(cMeteringDriverBase::METER_SOURCE_INPUT, 0,
        cMeteringDriverBase::METER_POINT_GATE_REDUCTION, cMeteringDriverBase::SIDE_LEFT);
}

// The samples held, to 1e-9.
bool SamplesAre(const cHistoryGraphItem& item, const QList<double>& expected)
{
    const QList<double>& held = item.Samples();
    bool same = held.size() == expected.size();
    // Differing sizes skip the loop, so the index never runs past the end of the shorter list.
    for (qsizetype i = 0; same && i < held.size(); ++i)
        same = qAbs(held[i] - expected[i]) < 1e-9;
    // QVERIFY reports only that the result was false, so both lists are logged here.
    if (!same)
        qWarning() << "held" << held << "expected" << expected;
    return same;
}

} // namespace

// Lets QtTest carry the shape in a data column, which stores its values as QVariant. The macro has
// to stand outside the namespaces.
Q_DECLARE_METATYPE(sHistoryGraphShape)

// The gain-reduction history graph: its bars without a window, and how it follows its
// driver.
class tst_HistoryGraphItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so no test sees a hub that
    // another one has used.
    void init() { mHub = std::make_unique<cSystemTestHub>(); }
    void cleanup() { mHub.reset(); }

    void reductionFraction_data();
    void reductionFraction();
    void bars_data();
    void bars();

    void defaults();
    void followsItsDriver();
    void fewSamplesAreRightAligned();
    void numberShownDropsTheOldest();
    void noDriverDrawsNothing();
    void destroyedDriverIsForgotten();
    void barColourReachesTheMaterial();
    void wrongNodeKindIsLogged();

private:
    std::unique_ptr<cSystemTestHub> mHub;
};

// Gains are in 1/256 dB and 30 dB of reduction fills the graph: -15 * 256 = -3840 is half of
// -7680, giving 0.5. Gains above 0 dB are held to 0 and those below -30 dB to 1.
void tst_HistoryGraphItem::reductionFraction_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<double>("fraction");
    QTest::newRow("0 dB: none") << 0 << 0.0;
    QTest::newRow("above 0 dB") << 6 * 256 << 0.0;
    QTest::newRow("-15 dB: half") << -15 * 256 << 0.5;
    QTest::newRow("-30 dB: full") << -30 * 256 << 1.0;
    QTest::newRow("no signal") << -32767 << 1.0;
}

void tst_HistoryGraphItem::reductionFraction()
{
    QFETCH(int, gain);
    QFETCH(double, fraction);
    QCOMPARE(HistoryReductionFraction(gain), fraction);
}

// The shape holds width, height, number of bars shown and whether bars hang from the top. Each
// sample gives four vertices, left edge before right and base before tip. With width 100 and four
// bars a bar is 25 wide, so two samples start at 50, and 0.5 of height 40 ends at 20.
void tst_HistoryGraphItem::bars_data()
{
    QTest::addColumn<sHistoryGraphShape>("shape");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<tPoints>("points");
    const QList<double> two {0.5, 1.0};
    QTest::newRow("hanging from the top, right-aligned")
        << sHistoryGraphShape {100, 40, 4, true} << two
        << tPoints {{50, 0}, {50, 20}, {75, 0}, {75, 20}, {75, 0}, {75, 40}, {100, 0}, {100, 40}};
    QTest::newRow("rising from the bottom")
        << sHistoryGraphShape {100, 40, 4, false} << two
        << tPoints {{50, 40}, {50, 20}, {75, 40}, {75, 20}, {75, 40}, {75, 0}, {100, 40}, {100, 0}};
    QTest::newRow("more samples than shown: the newest")
        << sHistoryGraphShape {100, 40, 1, true} << two << tPoints {{0, 0}, {0, 40}, {100, 0}, {100, 40}};
    QTest::newRow("values outside 0..1 held to it")
        << sHistoryGraphShape {10, 40, 1, true} << QList<double> {2.0} << tPoints {{0, 0}, {0, 40}, {10, 0}, {10, 40}};
    // A count of zero would leave the bar width undefined, so this row and the ones after it must
    // give no vertices at all.
    QTest::newRow("none shown") << sHistoryGraphShape {100, 40, 0, true} << two << tPoints {};
    QTest::newRow("no width") << sHistoryGraphShape {0, 40, 4, true} << two << tPoints {};
    QTest::newRow("no height") << sHistoryGraphShape {100, 0, 4, true} << two << tPoints {};
    QTest::newRow("no samples") << sHistoryGraphShape {100, 40, 4, true} << QList<double> {} << tPoints {};
}

void tst_HistoryGraphItem::bars()
{
    QFETCH(sHistoryGraphShape, shape);
    QFETCH(QList<double>, samples);
    QFETCH(tPoints, points);
    QCOMPARE(Bars(shape, samples), points);
}

void tst_HistoryGraphItem::defaults()
{
    cHistoryGraphItem item;
    QCOMPARE(item.historyMeteringDriver(), nullptr);
    QCOMPARE(item.numDataPointsToDisplay(), 10);
    QCOMPARE(item.barColor(), QColor(Qt::white));
    QCOMPARE(item.invertY(), true);
    QVERIFY(item.flags() & QQuickItem::ItemHasContents);
}

void tst_HistoryGraphItem::followsItsDriver()
{
    // These gains come before the item exists, so it can only learn of them by reading the
    // driver's history: 3, 6 and 15 dB of reduction out of 30 give 0.1, 0.2 and 0.5.
    auto meter = GateMeter();
    for (int db : {0, -3, -6, -15})
        meter->SetGain(GAIN(db * 256));
    cHistoryGraphItem item;
    item.setNumDataPointsToDisplay(3);
    QSignalSpy changed(&item, &cHistoryGraphItem::historyMeteringDriverChanged);
    item.setHistoryMeteringDriver(meter.get());
    QCOMPARE(changed.count(), 1);
    // The newest three of the driver's history.
    QVERIFY(SamplesAre(item, QList<double>({0.1, 0.2, 0.5})));
    // Setting the driver it already has must not signal again.
    item.setHistoryMeteringDriver(meter.get());
    QCOMPARE(changed.count(), 1);

    // From here samples arrive one at a time: each new one goes in at the end and pushes out the
    // oldest, keeping three. The +3 dB gain counts as no reduction.
    meter->SetGain(GAIN(-30 * 256));
    QVERIFY(SamplesAre(item, QList<double>({0.2, 0.5, 1.0})));
    meter->SetGain(GAIN(3 * 256));
    QVERIFY(SamplesAre(item, QList<double>({0.5, 1.0, 0.0})));

    // The old driver's samples no longer arrive.
    auto other = GateMeter();
    // The new driver has no history, so switching must also empty what the old one left.
    item.setHistoryMeteringDriver(other.get());
    QVERIFY(SamplesAre(item, QList<double>()));
    meter->SetGain(GAIN(-15 * 256));
    QVERIFY(SamplesAre(item, QList<double>()));
}

void tst_HistoryGraphItem::fewSamplesAreRightAligned()
{
    auto meter = GateMeter();
    tPaintableItem<cHistoryGraphItem> item;
    item.setSize(QSizeF(100, 40));
    item.setNumDataPointsToDisplay(4);
    item.setHistoryMeteringDriver(meter.get());
    meter->SetGain(GAIN(-15 * 256));
    // One sample out of four takes the last quarter, x from 75 to 100, and hangs down half of 40.
    // With invertY off it rises from 40 to 20 instead.
    QCOMPARE(PointsOf(item.paint()), tPoints({{75, 0}, {75, 20}, {100, 0}, {100, 20}}));
    item.setInvertY(false);
    QCOMPARE(PointsOf(item.paint()), tPoints({{75, 40}, {75, 20}, {100, 40}, {100, 20}}));
}

void tst_HistoryGraphItem::numberShownDropsTheOldest()
{
    auto meter = GateMeter();
    cHistoryGraphItem item;
    item.setHistoryMeteringDriver(meter.get());
    for (int db : {-3, -6, -15, -30})
        meter->SetGain(GAIN(db * 256));
    QVERIFY(SamplesAre(item, QList<double>({0.1, 0.2, 0.5, 1.0})));

    QSignalSpy changed(&item, &cHistoryGraphItem::numDataPointsToDisplayChanged);
    // Lowering the number trims the held list at once and keeps its newest end, without waiting
    // for a sample.
    item.setNumDataPointsToDisplay(2);
    QCOMPARE(changed.count(), 1);
    QVERIFY(SamplesAre(item, QList<double>({0.5, 1.0})));
    // Raising it keeps what is held until new samples come.
    item.setNumDataPointsToDisplay(3);
    QVERIFY(SamplesAre(item, QList<double>({0.5, 1.0})));
    // The driver still remembers all four gains, so a refresh can bring back the 0.2 that the item
    // had dropped.
    item.refreshData();
    QVERIFY(SamplesAre(item, QList<double>({0.2, 0.5, 1.0})));
    // A negative number or the same one is ignored.
    item.setNumDataPointsToDisplay(-1);
    item.setNumDataPointsToDisplay(3);
    QCOMPARE(item.numDataPointsToDisplay(), 3);
    // Only the changes to 2 and 3 have signalled; the ignored values add nothing.
    QCOMPARE(changed.count(), 2);
    item.setNumDataPointsToDisplay(0);
    QVERIFY(SamplesAre(item, QList<double>()));
    // With zero points shown, an arriving sample must not be kept either.
    meter->SetGain(GAIN(-3 * 256));
    QVERIFY(SamplesAre(item, QList<double>()));
}

void tst_HistoryGraphItem::noDriverDrawsNothing()
{
    auto meter = GateMeter();
    meter->SetGain(GAIN(-15 * 256));
    tPaintableItem<cHistoryGraphItem> item;
    item.setSize(QSizeF(100, 40));
    item.setHistoryMeteringDriver(meter.get());
    // One sample makes one bar of four vertices, which proves there was something to clear before
    // the driver is removed.
    QCOMPARE(item.paint()->vertexCount(), 4);
    item.setHistoryMeteringDriver(nullptr);
    item.refreshData();
    QVERIFY(SamplesAre(item, QList<double>()));
    QCOMPARE(item.paint()->vertexCount(), 0);
    // Calling this with no driver set must leave the graph empty.
    item.NewData();
    QCOMPARE(item.paint()->vertexCount(), 0);
}

void tst_HistoryGraphItem::destroyedDriverIsForgotten()
{
    auto meter = GateMeter();
    cHistoryGraphItem item;
    item.setHistoryMeteringDriver(meter.get());
    meter->SetGain(GAIN(-15 * 256));
    // The spy starts after the driver is attached, so the single signal it counts comes from the
    // driver's destruction.
    QSignalSpy changed(&item, &cHistoryGraphItem::historyMeteringDriverChanged);
    meter.reset();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.historyMeteringDriver(), nullptr);
    // What it held stays until the next refresh.
    QVERIFY(SamplesAre(item, QList<double>({0.5})));
    // Neither call may reach the driver that is gone; the refresh finds none and empties the list.
    item.NewData();
    item.refreshData();
    QVERIFY(SamplesAre(item, QList<double>()));
}

void tst_HistoryGraphItem::barColourReachesTheMaterial()
{
    tPaintableItem<cHistoryGraphItem> item;
    item.setSize(QSizeF(100, 40));
    item.setBarColor(QColor(Qt::red));
    item.paint();
    // The pointer is taken once and read again after the second paint, so the last comparison also
    // relies on the item keeping its node and material between paints.
    auto* material = static_cast<QSGFlatColorMaterial*>(item.node()->material());
    QCOMPARE(material->color(), QColor(Qt::red));
    QSignalSpy changed(&item, &cHistoryGraphItem::barColorChanged);
    item.setBarColor(QColor(Qt::gray));
    // The repeated colour must not signal, so the count below stays at one.
    item.setBarColor(QColor(Qt::gray));
    QCOMPARE(changed.count(), 1);
    item.paint();
    QCOMPARE(material->color(), QColor(Qt::gray));
}

void tst_HistoryGraphItem::wrongNodeKindIsLogged()
{
    tPaintableItem<cHistoryGraphItem> item;
    LogCapture log;
    QSGOpacityNode wrong;
    // An opacity node has no geometry to fill. The item must hand it back untouched and must not
    // delete it, as it lives on the stack.
    QCOMPARE(item.updatePaintNode(&wrong, nullptr), static_cast<QSGNode*>(&wrong));
    QCOMPARE(log.count("Could not get geometry node"), 1);
}

QTEST_MAIN(tst_HistoryGraphItem)
#include "tst_historygraphitem.moc"
