/*
 * Checks the arithmetic behind the meter overlays by calling free functions on plain shapes and
 * vertex arrays. A level becomes a clip height, a radius becomes a number of corner segments, and
 * these settle how many vertices a clip strip has and where they lie. The fader meter builds on
 * that strip: it repeats it for the knob and appends three bars, all in one joined run. In each
 * case the count comes first, because the writer fills a buffer the caller has sized.
 */
#include "processing/render/MeterClipGeometry.h"

#include <QTest>

#include <cmath>
#include <vector>

// Needed for the shape to serve as a test data column.
Q_DECLARE_METATYPE(sClipStripShape)

namespace {

// Fills the buffer with -1 first, a value outside every expected range here, so a vertex the
// writer skipped shows up in the checks.
std::vector<QSGGeometry::Point2D> stripOf(const sClipStripShape& shape)
{
    std::vector<QSGGeometry::Point2D> vertices(size_t(ClipStripVertexCount(shape)), QSGGeometry::Point2D {-1, -1});
    WriteClipStrip(shape, vertices.data());
    return vertices;
}

QColor colorOf(const QSGGeometry::ColoredPoint2D& vertex)
{
    return QColor(vertex.r, vertex.g, vertex.b, vertex.a);
}

} // namespace

// The shapes of the meter overlays, without a window.
class tst_MeterClipGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clip is the part of the height above the level: height * (max - level) / (max - min).
    // For -1536 the distance to the top is 6144 of 12288, so 100 of 200 is covered. Levels outside
    // the range are held to its ends.
    void clipHeightFollowsTheLevel_data()
    {
        QTest::addColumn<int>("currentDb");
        QTest::addColumn<int>("minDb");
        QTest::addColumn<int>("maxDb");
        QTest::addColumn<float>("clip");
        QTest::newRow("at the minimum") << -7680 << -7680 << 4608 << 200.0f;
        QTest::newRow("below the minimum") << -20000 << -7680 << 4608 << 200.0f;
        QTest::newRow("at the maximum") << 4608 << -7680 << 4608 << 0.0f;
        QTest::newRow("above the maximum") << 8000 << -7680 << 4608 << 0.0f;
        QTest::newRow("-6 dB, half way") << -1536 << -7680 << 4608 << 100.0f;
        // An empty range would divide by zero; it counts as fully covered whatever the level is.
        QTest::newRow("empty range") << 0 << 0 << 0 << 200.0f;
        QTest::newRow("empty range, level above") << 500 << 0 << 0 << 200.0f;
    }
    void clipHeightFollowsTheLevel()
    {
        QFETCH(int, currentDb);
        QFETCH(int, minDb);
        QFETCH(int, maxDb);
        QFETCH(float, clip);
        QCOMPARE(MeterClipHeight(currentDb, minDb, maxDb, 200.0f), clip);
    }

    // Segments per quarter circle. For 10 px, three would stray 0.34 px from the arc and four
    // stray 0.19, so four is the smallest number that fits. A square corner needs none, and any
    // rounding at all needs at least one.
    void cornerSegmentsKeepTheChordTolerance_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<int>("segments");
        QTest::newRow("square") << 0.0f << 0;
        QTest::newRow("below 0.1 px") << 0.05f << 1;
        QTest::newRow("tiny, near zero") << 1e-6f << 1;
        QTest::newRow("0.1 px") << 0.1f << 1;
        QTest::newRow("0.5 px") << 0.5f << 1;
        QTest::newRow("2 px") << 2.0f << 2;
        QTest::newRow("10 px") << 10.0f << 4;
        QTest::newRow("100 px") << 100.0f << 13;
    }
    void cornerSegmentsKeepTheChordTolerance()
    {
        QFETCH(float, radius);
        QFETCH(int, segments);
        QCOMPARE(ClipStripSegments(radius), segments);
        if (segments > 0) {
            // Every chord lies within 0.2 px of the arc.
            const double sagitta = radius * (1 - std::cos(3.14159265 / (4 * segments)));
            QVERIFY2(sagitta <= 0.2 + 1e-6, qPrintable(QString::number(sagitta)));
        }
    }

    // The shape holds width, height, radius, clip height and invertY. With n segments per corner
    // the strip has 4 * (n + 1) vertices: 4 for square corners, 8 for one segment and 20 for four.
    // A radius of 50 is cut to 10, half the shorter side, in both clamped rows.
    void stripVertexCounts_data()
    {
        QTest::addColumn<sClipStripShape>("shape");
        QTest::addColumn<int>("count");
        QTest::newRow("square corners") << sClipStripShape {20, 200, 0, 50, false} << 4;
        QTest::newRow("radius 10: n = 4") << sClipStripShape {20, 200, 10, 50, false} << 20;
        QTest::newRow("radius clamped to half the width") << sClipStripShape {20, 200, 50, 50, false} << 20;
        QTest::newRow("radius clamped to half the height") << sClipStripShape {400, 20, 50, 5, false} << 20;
        QTest::newRow("radius below 0.1") << sClipStripShape {20, 200, 0.05f, 50, false} << 8;
        QTest::newRow("no width") << sClipStripShape {0, 200, 5, 50, false} << 0;
        QTest::newRow("no height") << sClipStripShape {20, 0, 5, 0, false} << 0;
        // The count sizes a buffer, so a negative width must give zero and not a negative number.
        QTest::newRow("negative width") << sClipStripShape {-3, 200, 0, 50, false} << 0;
    }
    void stripVertexCounts()
    {
        QFETCH(sClipStripShape, shape);
        QFETCH(int, count);
        QCOMPARE(ClipStripVertexCount(shape), count);
        QCOMPARE(int(stripOf(shape).size()), count);
    }

    void squareStripCoversTheBand_data()
    {
        QTest::addColumn<bool>("invertY");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("bottom");
        QTest::newRow("from the top") << false << 0.0f << 10.0f;
        QTest::newRow("inverted: from the bottom") << true << 90.0f << 100.0f;
    }
    void squareStripCoversTheBand()
    {
        QFETCH(bool, invertY);
        QFETCH(float, top);
        QFETCH(float, bottom);
        const auto v = stripOf({30, 100, 0, 10, invertY});
        QCOMPARE(int(v.size()), 4);
        // Triangle-strip order: left before right, top pair before bottom pair. Inverted, the band
        // of 10 starts at 100 - 10 = 90.
        const float expected[4][2] = {{0, top}, {30, top}, {0, bottom}, {30, bottom}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(v[size_t(i)].x, expected[i][0]);
            QCOMPARE(v[size_t(i)].y, expected[i][1]);
        }
    }

    void roundedStripStaysInsideTheBand_data()
    {
        QTest::addColumn<sClipStripShape>("shape");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("high");
        QTest::newRow("covered above a low level") << sClipStripShape {20, 200, 6, 150, false} << 0.0f << 150.0f;
        QTest::newRow("inverted band of 10") << sClipStripShape {20, 100, 4, 10, true} << 90.0f << 100.0f;
        // The corner would reach down to 10, but the band ends at 3, so the curve has to be held
        // there.
        QTest::newRow("band thinner than the corner") << sClipStripShape {20, 200, 10, 3, false} << 0.0f << 3.0f;
        QTest::newRow("fully covered") << sClipStripShape {20, 200, 10, 200, false} << 0.0f << 200.0f;
        QTest::newRow("radius below 0.1") << sClipStripShape {20, 200, 0.01f, 40, true} << 160.0f << 200.0f;
    }
    void roundedStripStaysInsideTheBand()
    {
        QFETCH(sClipStripShape, shape);
        QFETCH(float, low);
        QFETCH(float, high);
        const auto v = stripOf(shape);
        QVERIFY(!v.empty());
        // Each starts at the opposite end, so only real vertices can bring them to the band's
        // edges.
        float seenLow = high;
        float seenHigh = low;
        for (const auto& p : v) {
            QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
            QVERIFY2(p.x >= 0 && p.x <= shape.width, qPrintable(QString::number(p.x)));
            QVERIFY2(p.y >= low && p.y <= high, qPrintable(QString::number(p.y)));
            seenLow = qMin(seenLow, p.y);
            seenHigh = qMax(seenHigh, p.y);
        }
        QCOMPARE(seenLow, low);
        QCOMPARE(seenHigh, high);
        // The strip starts on the top edge inside the corners and ends on the bottom one.
        const float r = ClipStripRadius(shape);
        QCOMPARE(v.front().x, r);
        QCOMPARE(v[1].x, shape.width - r);
        QCOMPARE(v[v.size() - 2].x, r);
        QCOMPARE(v.back().x, shape.width - r);
        QCOMPARE(v.front().y, low);
        QCOMPARE(v.back().y, high);
    }

    void faderMeterJoinsItsRuns_data()
    {
        QTest::addColumn<float>("radius");
        QTest::newRow("square corners") << 0.0f;
        QTest::newRow("rounded") << 5.0f;
    }
    void faderMeterJoinsItsRuns()
    {
        QFETCH(float, radius);
        sFaderMeterShape shape;
        shape.strip = {20, 200, radius, 120, false};
        shape.color = QColor(0, 0, 0, 178);
        shape.knobColor = QColor(255, 0, 0);
        shape.knobYPos = 100;
        shape.knobHeight = 40;
        shape.knobStripeYPos = 18;
        shape.knobStripeHeight = 4;
        const int n = ClipStripVertexCount(shape.strip);
        // The 20 extra vertices are three that join the strip, the knob's band and the bars, and
        // 17 for the bars themselves: 6 + 6 + 5. With square corners n is 4 and the total 28.
        QCOMPARE(FaderMeterVertexCount(shape), 2 * n + 20);
        std::vector<QSGGeometry::ColoredPoint2D> v(size_t(2 * n + 20));
        WriteFaderMeter(shape, v.data());
        const auto strip = stripOf(shape.strip);
        // Exact equality is right here, since a joining vertex is a copy of its neighbour and not
        // a recomputed value.
        auto same = [](const QSGGeometry::ColoredPoint2D& a, const QSGGeometry::ColoredPoint2D& b) {
            return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        auto at = [&v](int i) -> const QSGGeometry::ColoredPoint2D& { return v[size_t(i)]; };

        for (int i = 0; i < n; ++i) {
            QCOMPARE(at(i).x, strip[size_t(i)].x);
            QCOMPARE(at(i).y, strip[size_t(i)].y);
            QCOMPARE(colorOf(at(i)), shape.color);
            // The knob's band: the same strip held inside the knob.
            QCOMPARE(at(n + 2 + i).x, strip[size_t(i)].x);
            QCOMPARE(at(n + 2 + i).y, qBound(100.0f, strip[size_t(i)].y, 140.0f));
            QCOMPARE(colorOf(at(n + 2 + i)), QColor(50, 50, 50, 64));
        }
        // Repeating the last vertex of one run and the first of the next makes triangles without
        // area, so nothing is drawn between them. Each copy keeps its own run's colour.
        QVERIFY(same(at(n), at(n - 1)));
        QCOMPARE(at(n + 1).x, strip[0].x);
        // The strip's first vertex is at y 0, which is held to the knob's top edge at 100.
        QCOMPARE(at(n + 1).y, 100.0f);
        QCOMPARE(colorOf(at(n + 1)), QColor(50, 50, 50, 64));
        QVERIFY(same(at(2 * n + 2), at(2 * n + 1)));

        // Knob top line, stripe, bottom line.
        const float bars[3][2] = {{100, 101}, {118, 122}, {139, 140}};
        for (int b = 0; b < 3; ++b) {
            const int first = 2 * n + 3 + 6 * b;
            // The first corner comes twice to enter the bar without a visible triangle, followed
            // by the four corners.
            const float expected[5][2]
                = {{0, bars[b][0]}, {0, bars[b][0]}, {20, bars[b][0]}, {0, bars[b][1]}, {20, bars[b][1]}};
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(at(first + i).x, expected[i][0]);
                QCOMPARE(at(first + i).y, expected[i][1]);
                QCOMPARE(colorOf(at(first + i)), shape.knobColor);
            }
            // The last bar has nothing after it to join, so it ends without a repeated vertex.
            if (b < 2)
                QVERIFY(same(at(first + 5), at(first + 4)));
        }
    }

    void faderMeterWithoutSizeIsEmpty()
    {
        sFaderMeterShape shape;
        shape.strip = {0, 200, 0, 0, false};
        // Without a strip the knob's parts go too; the fixed 20 must not be counted on their own.
        QCOMPARE(FaderMeterVertexCount(shape), 0);
    }
};

// Plain arithmetic needs no GUI application, so this test can run without a display.
QTEST_GUILESS_MAIN(tst_MeterClipGeometry)
#include "tst_meterclipgeometry.moc"
