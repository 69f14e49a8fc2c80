/*
 * Checks the vertices that make up the EQ graph, first the free functions that append lines, fills
 * and handles to one triangle strip, then the back end's paint pass that chains them. All pieces
 * share a strip, so later ones are joined to earlier ones with repeated vertices, and the finished
 * strip is clipped at the edges. Expected values are worked out by hand for small shapes; the
 * paint tests compare vertex counts, combined points and node state. Responses are turned into
 * points at paint time, so those tests paint before they look.
 */
#include "LogCapture.h"
#include "PaintableItem.h"

#include "processing/graphs/PEQGraphGeometry.h"
#include "processing/graphs/PEQQmlBackEnd.h"
#include "processing/graphs/PEQQmlBands.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Compares colour as well as position, and exactly: joins are copies of existing vertices, so no
// tolerance is needed.
bool SamePlace(const tGraphVertex& a, const tGraphVertex& b)
{
    return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An opaque grey vertex. The shade matters only where a test looks at how colours are mixed at a
// cut.
tGraphVertex At(float x, float y, uchar shade = 200)
{
    tGraphVertex v;
    v.set(x, y, shade, shade, shade, 255);
    return v;
}

QList<QPointF> PlacesOf(const tGraphVertices& vertices)
{
    QList<QPointF> places;
    for (const tGraphVertex& v : vertices)
        places << QPointF(v.x, v.y);
    return places;
}

using tPaintableBackEnd = tPaintableItem<cPEQQmlBackEnd>;

// Gives the graph its bands and a width x 325 size, and starts it.
void StartGraph(tPaintableBackEnd& backEnd, std::initializer_list<cPEQQmlBandBase*> bands, int width)
{
    // A QML list property carries its append function as a pointer, which takes the list itself as
    // its first argument. Bands and size are in place before the graph is started.
    QQmlListProperty<cPEQQmlBandBase> list = backEnd.bandList();
    for (cPEQQmlBandBase* band : bands)
        list.append(&list, band);
    backEnd.setSize(QSizeF(width, 325));
    backEnd.setAllowSizeChanges(true);
    backEnd.setQMLPEQObjectAndStart(&backEnd);
}

} // namespace

// The EQ graph's triangle strip, without a window: lines, fills, handles, the
// combined curve and clipping, and the paint pass that puts them together.
class tst_PEQGraphGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A line is drawn as two strips, one for each side, and each runs from the centre to an edge
    // half the thickness away: 4 / 2 = 2, so y goes from 10 to 12.
    void twoPointLine()
    {
        tGraphVertices vertices;
        const QColor colour(200, 100, 50, 255);
        AddLineStrip(vertices, {{0, 10}, {100, 10}}, colour, 4, 1);
        QCOMPARE(vertices.size(), std::size_t(4));
        // Centre, edge, centre, edge; side 1 moves along (-dy, dx) = (0, +1).
        QCOMPARE(PlacesOf(vertices), QList<QPointF>({{0, 10}, {0, 12}, {100, 10}, {100, 12}}));
        QCOMPARE(int(vertices[0].r), 200);
        // The edge has a fifth of the colour and alpha, 200 to 40 and 255 to 51, which gives the
        // line a soft border.
        QCOMPARE(int(vertices[1].r), 40);
        QCOMPARE(int(vertices[1].g), 20);
        QCOMPARE(int(vertices[1].a), 51);
        AddLineStrip(vertices, {{0, 10}, {100, 10}}, colour, 4, 0);
        // The join (the last vertex again, the first new one), then four more.
        QCOMPARE(vertices.size(), std::size_t(10));
        // The two repeated vertices make triangles without area, so the separate pieces are not
        // visibly connected.
        QVERIFY(SamePlace(vertices[4], vertices[3]));
        QVERIFY(SamePlace(vertices[5], vertices[6]));
        QCOMPARE(vertices[7].y, 8.0f);
        // A single point has no direction and therefore no normal, so nothing is added, not even a
        // join.
        AddLineStrip(vertices, {{5, 5}}, colour, 4, 0);
        QCOMPARE(vertices.size(), std::size_t(10));
    }

    // The scene graph blends premultiplied colours. Integer division cuts the fraction off: 200 *
    // 128 / 255 gives 100, not 100.39.
    void coloursArePremultiplied()
    {
        const tGraphVertex v = GraphVertex(1, 2, QColor(200, 100, 50, 128));
        QCOMPARE(int(v.r), 200 * 128 / 255);
        QCOMPARE(int(v.g), 100 * 128 / 255);
        QCOMPARE(int(v.b), 50 * 128 / 255);
        QCOMPARE(int(v.a), 128);
    }

    // The segments have normals (0, 1) and (-1, 0). Their mean is scaled back to length 1, about
    // (-0.707, 0.707), so the edge at the corner lies at (9.293, 0.707).
    void cornersTakeTheMeanNormal()
    {
        tGraphVertices vertices;
        AddLineStrip(vertices, {{0, 0}, {10, 0}, {10, 10}}, QColor(Qt::white), 2, 1);
        QCOMPARE(vertices.size(), std::size_t(6));
        const float half = float(std::sqrt(0.5));
        QVERIFY(std::abs(vertices[3].x - (10 - half)) < 1e-5f);
        QVERIFY(std::abs(vertices[3].y - half) < 1e-5f);
        // The last point takes its own segment's normal (-1, 0).
        QCOMPARE(vertices[5].x, 9.0f);
        QCOMPARE(vertices[5].y, 10.0f);
    }

    // The line crosses the base y = 10 at x = 5, so an extra pair is put there. Without it, the
    // triangles between a point above and a point below the base would cover area outside the
    // fill.
    void fillCrossingTheBase()
    {
        tGraphVertices vertices;
        AddFillStrip(vertices, {{0, 0}, {10, 20}}, QColor(255, 255, 255, 255), 10, 0.5f);
        QCOMPARE(PlacesOf(vertices), QList<QPointF>({{0, 0}, {0, 10}, {5, 10}, {5, 10}, {10, 20}, {10, 10}}));
        // The last argument scales the alpha at the base: 255 * 0.5 is cut to 127. Curve vertices
        // keep the full value.
        QCOMPARE(int(vertices[1].a), 127);
        QCOMPARE(int(vertices[2].a), 255);
        vertices.clear();
        // Ending exactly on the base is not a crossing, so only the two normal pairs come out.
        AddFillStrip(vertices, {{0, 0}, {10, 10}}, QColor(Qt::white), 10, 0);
        QCOMPARE(vertices.size(), std::size_t(4));
    }

    void dragHandle()
    {
        // 36 steps of 10 degrees plus the closing point make 37. Point 9 is at 90 degrees, and y
        // grows downwards, so it lies below the centre at 55.
        const tPolyline circle = DragHandleCircle(QPointF(50, 50), 5);
        QCOMPARE(circle.size(), std::size_t(37));
        QCOMPARE(circle.front(), circle.back());
        QVERIFY(std::abs(circle[9].y() - 55) < 1e-4);
        tGraphVertices outline;
        AddDragHandle(outline, QPointF(50, 50), 5, Qt::green, Qt::red, 2, false);
        // Each side of the outline has 37 * 2 = 74 vertices, with a join of two between them.
        QCOMPARE(outline.size(), std::size_t(74 + 2 + 74));
        tGraphVertices selected;
        AddDragHandle(selected, QPointF(50, 50), 5, Qt::green, Qt::red, 2, true);
        // The join, then centre, p0, p1, p1 for each pair and centre, p36 at the end.
        QCOMPARE(selected.size(), outline.size() + 2 + 18 * 4 + 2);
        // The second join vertex is a copy of the first one in the fill, so it already has the
        // centre's place and the fill colour.
        const tGraphVertex& centre = selected[outline.size() + 1];
        QCOMPARE(QPointF(centre.x, centre.y), QPointF(50, 50));
        QCOMPARE(int(centre.r), 255);
        QCOMPARE(int(centre.g), 0);
    }

    // Responses are added sample by sample, and points on a straight run are dropped. With 8.125
    // pixels per unit and a half-pixel shift, 0 lies at 20 * 8.125 + 0.5 = 163 and 12 at 8 * 8.125
    // + 0.5 = 65.5. The samples of 6 lie on the line between them and vanish.
    void combinedCurveSumsTheResponses()
    {
        sCurveAxis axis;
        axis.width = 4;
        const std::vector<double> a = {0, 6, 12, 6, 0};
        const std::vector<double> b = {0, -6, -12, -6, 0};
        const tPolyline flat = CombinedCurve({&a, &b}, axis);
        QCOMPARE(flat, tPolyline({{0, 163}, {4, 163}}));
        QCOMPARE(CombinedCurve({&a}, axis), tPolyline({{0, 163}, {2, 65.5}, {4, 163}}));
        axis.width = 0;
        QVERIFY(CombinedCurve({&a}, axis).empty());
    }

    // Which vertices a three-vertex strip keeps against the top edge (y < 0 outside),
    // in the order of the clipping table.
    void clipTable_data()
    {
        QTest::addColumn<QList<QPointF>>("strip");
        QTest::addColumn<QList<QPointF>>("clipped");
        // Equal distances of 10 either side of the edge put each cut exactly halfway: from (0,
        // -10) to (10, 10) it is (5, 0).
        const QPointF in1(0, 10);
        const QPointF in2(10, 10);
        const QPointF in3(20, 10);
        const QPointF out1(0, -10);
        const QPointF out2(10, -10);
        const QPointF out3(20, -10);
        QTest::newRow("in in in") << QList<QPointF> {in1, in2, in3} << QList<QPointF> {in1, in2, in3};
        // One outside corner leaves a four-sided shape, which takes two triangles; vertex 2 is
        // repeated so that the strip can cover both.
        QTest::newRow("out in in") << QList<QPointF> {out1, in2, in3}
                                   << QList<QPointF> {{5, 0}, in2, {10, 0}, in2, in3};
        QTest::newRow("in out in") << QList<QPointF> {in1, out2, in3}
                                   << QList<QPointF> {in1, {5, 0}, in3, {15, 0}, in3};
        QTest::newRow("out out in") << QList<QPointF> {out1, out2, in3}
                                    << QList<QPointF> {{10, 0}, {10, 0}, {15, 0}, in3};
        QTest::newRow("in in out") << QList<QPointF> {in1, in2, out3}
                                   << QList<QPointF> {in1, in2, {10, 0}, in2, {15, 0}};
        QTest::newRow("out in out") << QList<QPointF> {out1, in2, out3} << QList<QPointF> {{5, 0}, in2, {15, 0}};
        QTest::newRow("in out out") << QList<QPointF> {in1, out2, out3}
                                    << QList<QPointF> {in1, {5, 0}, {10, 0}, {10, 0}};
        QTest::newRow("out out out") << QList<QPointF> {out1, out2, out3} << QList<QPointF> {};
    }
    void clipTable()
    {
        QFETCH(QList<QPointF>, strip);
        QFETCH(QList<QPointF>, clipped);
        tGraphVertices vertices;
        for (const QPointF& p : strip)
            vertices.push_back(At(float(p.x()), float(p.y())));
        QCOMPARE(PlacesOf(ClipTriangleStrip(vertices, QPointF(0, 0), QPointF(1, 0))), clipped);
    }

    // Every three neighbouring vertices are clipped as one triangle. A window that isn't the last
    // leaves out its final two vertices, here (10, 10) and (15, 0), because the next window begins
    // with them.
    void clipWindowsSlideOverTheStrip()
    {
        tGraphVertices vertices = {At(0, 10), At(10, 10), At(20, -10, 0), At(30, 10)};
        const tGraphVertices clipped = ClipTriangleStrip(vertices, QPointF(0, 0), QPointF(1, 0));
        // Window 1 (in in out): T1, T2, I(T1,T3); window 2, the last (in out in): T1,
        // I(T1,T2), T3 and I(T2,T3), T3.
        QCOMPARE(PlacesOf(clipped),
            QList<QPointF>({{0, 10}, {10, 10}, {10, 0}, {10, 10}, {15, 0}, {30, 10}, {25, 0}, {30, 10}}));
        // Colours are mixed along the edge.
        QCOMPARE(int(clipped[2].r), 100);
        // Two vertices form no triangle, so the strip comes back unchanged although both lie
        // outside.
        QCOMPARE(ClipTriangleStrip({At(0, -5), At(1, -5)}, QPointF(0, 0), QPointF(1, 0)).size(), std::size_t(2));
    }

    // A vertex at minus infinity has no usable cut with the edge. Both cuts become (0, 10), the
    // last vertex put out before that window, so the result holds only finite places.
    void missingIntersectionRepeatsTheLastVertex()
    {
        LogCapture log;
        const float far = std::numeric_limits<float>::infinity();
        tGraphVertices vertices = {At(0, 10), At(10, 10), At(20, 10), At(30, -far)};
        const tGraphVertices clipped = ClipTriangleStrip(vertices, QPointF(0, 0), QPointF(1, 0));
        // Both cuts of the last window: each stands in for the vertex emitted before it.
        QCOMPARE(log.count("Problem getting intersection"), 2);
        QCOMPARE(PlacesOf(clipped), QList<QPointF>({{0, 10}, {10, 10}, {20, 10}, {0, 10}, {20, 10}, {0, 10}}));
    }

    // The paint pass without a window: one node, frozen without size changes.
    void paintPass()
    {
        tPaintableBackEnd backEnd;
        cPEQQmlBand band;
        StartGraph(backEnd, {&band}, 600);
        band.SetFrequency(backEnd.PixelXToFreq(300));
        // The signed gain travels in an unsigned word, in steps of 1/256, so 12 is stored as 3072.
        band.SetGain(UWORD(GAIN(12 * 256)));
        QSGGeometry* geometry = backEnd.paint();
        QCOMPARE(geometry->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
        QCOMPARE(geometry->sizeOfVertex(), int(sizeof(tGraphVertex)));
        QVERIFY(!band.IsDirty());
        const int drawn = geometry->vertexCount();
        QVERIFY(drawn > 0);
        QSGNode* node = backEnd.node();
        // One geometry node holds it all.
        QCOMPARE(node->childCount(), 0);
        QVERIFY(node->flags() & QSGNode::OwnsMaterial);
        // Drawn again unchanged: the same strip.
        QCOMPARE(backEnd.paint()->vertexCount(), drawn);
        QCOMPARE(backEnd.node(), node);
        // Nothing reaches above the top.
        band.SetGain(UWORD(GAIN(30 * 256)));
        // A peak of 30 on a scale that ends at 20 would lie near (20 - 30) * 8.125, about 81
        // pixels above the graph, so a minimum of exactly 0 shows that clipping worked.
        band.setGainRangeMax(40);
        geometry = backEnd.paint();
        float top = 1000;
        for (int i = 0; i < geometry->vertexCount(); ++i)
            top = std::min(top, geometry->vertexDataAsColoredPoint2D()[i].y);
        QCOMPARE(top, 0.0f);
        // Frozen: another change leaves the node as it was.
        backEnd.setAllowSizeChanges(false);
        const int frozen = geometry->vertexCount();
        band.SetGain(0);
        QCOMPARE(backEnd.paint()->vertexCount(), frozen);
        // The band stays dirty because the frozen paint did not take up its change.
        QVERIFY(band.IsDirty());
    }

    // Rebuilds the expected strip with the same functions the paint pass uses. An equal vertex
    // count, joins included, means that no band curve, grid or handle slipped in.
    void overviewDrawsOnlyTheFilledCombinedCurve()
    {
        tPaintableBackEnd backEnd;
        cPEQQmlBand band;
        backEnd.setFillCurves(false);
        backEnd.setShowDragHandles(false);
        backEnd.setCombinedFillColor(QColor(0, 0, 255, 128));
        backEnd.setCombinedColor(Qt::blue);
        StartGraph(backEnd, {&band}, 600);
        backEnd.setOverviewMode(true);
        band.SetFrequency(backEnd.PixelXToFreq(300));
        band.SetGain(UWORD(GAIN(6 * 256)));
        const QSGGeometry* geometry = backEnd.paint();
        tGraphVertices expected;
        // 20 * 8.125 = 162.5 is rounded to 163 and moved to the pixel centre, so the fill's base
        // is 163.5.
        const float base = float(std::floor(20 * 8.125 + 0.5) + 0.5);
        AddFillStrip(expected, backEnd.CombinedPoints(), QColor(0, 0, 255, 128), base, 0);
        AddLineStrip(expected, backEnd.CombinedPoints(), Qt::blue, 2, 1);
        AddLineStrip(expected, backEnd.CombinedPoints(), Qt::blue, 2, 0);
        QCOMPARE(geometry->vertexCount(), int(expected.size()));
        QCOMPARE(backEnd.CombinedPoints(), CombinedCurve({&band.Response()}, backEnd.Axis()));
    }

    // Hiding and bypassing are separate: a hidden band is not drawn but still counts in the sum,
    // while a bypassed band leaves the sum and can still be drawn.
    void hiddenAndBypassedBands()
    {
        tPaintableBackEnd backEnd;
        cPEQQmlBand shown;
        cPEQQmlBand hidden;
        StartGraph(backEnd, {&shown, &hidden}, 200);
        hidden.setDrawBand(false);
        hidden.SetGain(UWORD(GAIN(6 * 256)));
        const int withHidden = backEnd.paint()->vertexCount();
        // The hidden band still counts in the combined curve.
        QCOMPARE(backEnd.CombinedPoints(), CombinedCurve({&shown.Response(), &hidden.Response()}, backEnd.Axis()));
        hidden.setBypassed(true);
        backEnd.paint();
        QCOMPARE(backEnd.CombinedPoints(), CombinedCurve({&shown.Response()}, backEnd.Axis()));
        hidden.setDrawBand(true);
        // The second band is bypassed at this point, yet its own shapes still add vertices.
        QVERIFY(backEnd.paint()->vertexCount() > withHidden);
    }

    // A node that isn't a geometry node can't take the strip, so it is handed back untouched. Size
    // changes are allowed first, because a frozen item leaves its node alone anyway.
    void otherNodeIsLoggedAndKept()
    {
        LogCapture log;
        tPaintableBackEnd backEnd;
        backEnd.setAllowSizeChanges(true);
        QSGNode other;
        QCOMPARE(backEnd.updatePaintNode(&other, nullptr), &other);
        QCOMPARE(log.count("Could not get geometry node"), 1);
    }

    // StartGraph is not used because it would set a size. The item keeps zero width, and painting
    // must cope with empty responses.
    void zeroWidthDrawsNoCurves()
    {
        tPaintableBackEnd backEnd;
        cPEQQmlBand band;
        QQmlListProperty<cPEQQmlBandBase> list = backEnd.bandList();
        list.append(&list, &band);
        backEnd.setQMLPEQObjectAndStart(&backEnd);
        band.SetGain(UWORD(GAIN(6 * 256)));
        backEnd.paint();
        QVERIFY(band.Response().empty());
        QVERIFY(backEnd.CombinedPoints().empty());
    }
};

// Quick items need a GUI application, so this uses QTEST_MAIN rather than the guiless form.
QTEST_MAIN(tst_PEQGraphGeometry)
#include "tst_peqgraphgeometry.moc"
