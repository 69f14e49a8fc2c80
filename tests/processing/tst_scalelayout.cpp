/*
 * Checks where a fader's scales put their labels and ticks, and how both become vertices. The
 * layout functions turn levels into label boxes and tick rectangles. DrawScaleLabelSheet draws
 * each distinct text once into a picture with a cell for it, and WriteScaleLabelQuads joins boxes
 * and cells into textured triangles; ticks become coloured triangles without a sheet. Many cases
 * are data tables whose expected centres follow from the level, the range and the height. The
 * vertex buffers have the size just checked with the count functions, so count and writer have to
 * agree.
 */
#include "processing/render/ScaleLabelSheet.h"
#include "processing/render/ScaleLayout.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// A fader 80 wide, 300 high with a 60-pixel knob 44 wide (x 18), font 10.
sFaderScaleGeometry testFader(bool midi, int fontPixelSize = 10, double height = 300)
{
    sFaderScaleGeometry geometry;
    geometry.knobX = 18;
    geometry.knobWidth = 44;
    geometry.knobHeight = 60;
    geometry.minFaderYPosition = 0;
    // The travel is the height less the knob, 240 for a height of 300. A height of 0 gives -60,
    // which zeroHeightFader relies on.
    geometry.maxFaderYPosition = height - 60;
    geometry.fontPixelSize = fontPixelSize;
    geometry.midi = midi;
    return geometry;
}

// The default fader law: linear from -100 dB (0.0) to +10 dB (1.0).
QList<double> linearLaw()
{
    QList<double> fractions;
    // One fraction for each level, in the order of FaderDbLevels: 0 dB gives 100 / 110, about
    // 0.909, and values of -100 or lower give 0.
    for (const sScaleLevel& level : FaderDbLevels())
        fractions.append(qBound(0.0, (level.value + 100) / 110.0, 1.0));
    return fractions;
}

} // namespace

// Where the fader's scales put their ticks and labels, and how the labels are drawn.
class tst_ScaleLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The 30 in each centre is half the knob's height and 240 is its travel. For 0 dB, 1 - v is 10
    // / 110, so the centre is about 51.82.
    void faderScaleLevels_data()
    {
        QTest::addColumn<bool>("midi");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("centres");
        // The index of the tick marked as 0 dB; -1 matches no index, so in the MIDI row every tick
        // has to be unmarked.
        QTest::addColumn<int>("zeroDb");
        // centre = (1 - v) * 240 + 30
        QTest::newRow("dB") << false
                            << QStringList {"10", "5", "0", "5", "10", "20", "30", "40", "\u221E"}
                            << QList<double> {30, 30 + 240 * 5 / 110.0, 30 + 240 * 10 / 110.0, 30 + 240 * 15 / 110.0,
                                   30 + 240 * 20 / 110.0, 30 + 240 * 30 / 110.0, 30 + 240 * 40 / 110.0,
                                   30 + 240 * 50 / 110.0, 270}
                            << 2;
        QTest::newRow("MIDI") << true << QStringList {"127", "111", "95", "79", "63", "47", "31", "15", "0"}
                              << QList<double> {30, 30 + 240 * 16 / 127.0, 30 + 240 * 32 / 127.0, 30 + 240 * 48 / 127.0,
                                     30 + 240 * 64 / 127.0, 30 + 240 * 80 / 127.0, 30 + 240 * 96 / 127.0,
                                     30 + 240 * 112 / 127.0, 270}
                              << -1;
    }
    void faderScaleLevels()
    {
        QFETCH(bool, midi);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, centres);
        QFETCH(int, zeroDb);
        const sFaderScaleLayout layout = LayOutFaderScale(testFader(midi), linearLaw());
        QCOMPARE(ScaleLabelTexts(layout.labels), texts);
        QCOMPARE(layout.ticks.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            const QRectF box = layout.labels[i].box;
            // The label between the left edge and the knob, a font size high, centred on the level.
            QCOMPARE(box.x(), 0.0);
            QCOMPARE(box.width(), 18.0);
            QCOMPARE(box.height(), 10.0);
            // The label keeps the exact centre while the tick is rounded: 51.82 gives a tick at y
            // 52.
            QVERIFY2(std::abs(box.center().y() - centres[i]) < 1e-9, qPrintable(texts[i]));
            // The tick on the whole pixel nearest the level, as wide as the knob.
            const QRectF tick = layout.ticks[i].rect;
            // x is the mean of the knob's left edge, 18, and one and a half font sizes, 15, which
            // gives 16.5.
            QCOMPARE(tick, QRectF((18 + 15) / 2.0, std::floor(centres[i] + 0.5), 44, 1));
            QCOMPARE(layout.ticks[i].zeroDb, i == zeroDb);
        }
    }

    // The tick's x follows the font: (18 + 1.5 * 14) / 2 is 19.5 and (18 + 1.5 * 6) / 2 is 13.5.
    // The fraction moves only the 0 dB level.
    void faderScaleFollowsTheLawAndTheFont_data()
    {
        QTest::addColumn<int>("fontPixelSize");
        QTest::addColumn<double>("zeroFraction");
        QTest::addColumn<double>("tickX");
        QTest::newRow("font 10, 0 dB at three quarters") << 10 << 0.75 << 16.5;
        QTest::newRow("font 14, 0 dB at the top") << 14 << 1.0 << 19.5;
        QTest::newRow("font 6, 0 dB at the bottom") << 6 << 0.0 << 13.5;
    }
    void faderScaleFollowsTheLawAndTheFont()
    {
        QFETCH(int, fontPixelSize);
        QFETCH(double, zeroFraction);
        QFETCH(double, tickX);
        QList<double> fractions(FaderDbLevels().size(), 0.5);
        fractions[2] = zeroFraction;
        const sFaderScaleLayout layout = LayOutFaderScale(testFader(false, fontPixelSize), fractions);
        const double centre = 30 + (1 - zeroFraction) * 240;
        QCOMPARE(layout.labels[2].box, QRectF(0, centre - fontPixelSize / 2.0, 18, fontPixelSize));
        QCOMPARE(layout.ticks[2].rect.x(), tickX);
        QCOMPARE(layout.ticks[2].rect.y(), std::floor(centre + 0.5));
        QVERIFY(layout.ticks[2].zeroDb);
        // A law that gives fewer values puts the rest at the bottom.
        const sFaderScaleLayout shortLaw = LayOutFaderScale(testFader(false, fontPixelSize), {1.0});
        QCOMPARE(shortLaw.labels[0].box.center().y(), 30.0);
        // A missing fraction counts as 0, which gives 30 + 240 = 270.
        QCOMPARE(shortLaw.labels[8].box.center().y(), 270.0);
    }

    // With a travel of -60 a level v lies at 30 - (1 - v) * 60: 30 for 127 and -30 for 0. The law
    // can be empty because MIDI positions come from the level values.
    void zeroHeightFader()
    {
        // No travel left: the knob's range runs upwards and the labels follow the formula.
        const sFaderScaleLayout layout = LayOutFaderScale(testFader(true, 10, 0), {});
        QCOMPARE(layout.labels.size(), 9);
        QCOMPARE(layout.labels[0].box.center().y(), 30.0);
        QCOMPARE(layout.labels[8].box.center().y(), -30.0);
        QCOMPARE(layout.ticks[8].rect.y(), -30.0);
    }

    // A label's centre is (maxDb - level) / (maxDb - minDb) * height. From -40 to 18 over 290
    // pixels a dB takes 5 pixels, so 10 dB lies at 40 and -30 dB at 240. A level exactly on either
    // limit is left out, which is why the first row has no 40.
    void meterScaleRange_data()
    {
        QTest::addColumn<double>("minDb");
        QTest::addColumn<double>("maxDb");
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("centres");
        QTest::newRow("-40 .. 18: neither edge level") << -40.0 << 18.0 << 290.0
                                                       << QStringList {"10", "5", "0", "5", "10", "20", "30"}
                                                       << QList<double> {40, 65, 90, 115, 140, 190, 240};
        QTest::newRow("-40 .. 10: 10 dB on the top edge") << -40.0 << 10.0 << 100.0
                                                          << QStringList {"5", "0", "5", "10", "20", "30"}
                                                          << QList<double> {10, 20, 30, 40, 60, 80};
        QTest::newRow("just inside both") << -40.5 << 10.5 << 51.0
                                          << QStringList {"10", "5", "0", "5", "10", "20", "30", "40"}
                                          << QList<double> {0.5, 5.5, 10.5, 15.5, 20.5, 30.5, 40.5, 50.5};
        QTest::newRow("-110 .. 20: all") << -110.0 << 20.0 << 130.0
                                         << QStringList {"10", "5", "0", "5", "10", "20", "30", "40", "\u221E"}
                                         << QList<double> {10, 15, 20, 25, 30, 40, 50, 60, 120};
        // An empty or reversed range gives no labels, which also keeps a range of 0 out of the
        // division.
        QTest::newRow("empty range") << 0.0 << 0.0 << 100.0 << QStringList {} << QList<double> {};
        QTest::newRow("upside down") << 18.0 << -40.0 << 100.0 << QStringList {} << QList<double> {};
        QTest::newRow("zero height") << -40.0 << 18.0 << 0.0 << QStringList {"10", "5", "0", "5", "10", "20", "30"}
                                     << QList<double> {0, 0, 0, 0, 0, 0, 0};
    }
    void meterScaleRange()
    {
        QFETCH(double, minDb);
        QFETCH(double, maxDb);
        QFETCH(double, height);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, centres);
        const QList<sScaleLabel> labels = LayOutMeterScale(20, height, minDb, maxDb, 10);
        // A wrong number of labels ends the test here, before the loop indexes centres and texts.
        QCOMPARE(ScaleLabelTexts(labels), texts);
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i].box.x(), 0.0);
            QCOMPARE(labels[i].box.width(), 20.0);
            QCOMPARE(labels[i].box.height(), 10.0);
            QVERIFY2(std::abs(labels[i].box.center().y() - centres[i]) < 1e-9,
                qPrintable(texts[i] + " at " + QString::number(labels[i].box.center().y())));
        }
    }

    // The rows fit four fifths of the font size, rounded to the nearest pixel, with 6 as the lower
    // limit: 12 gives 9.6 and so 10, 13 gives 10.4 and so 10, 5 gives 4 and so 6.
    void meterScaleFontSize_data()
    {
        QTest::addColumn<int>("fontPixelSize");
        QTest::addColumn<int>("meterPixelSize");
        QTest::newRow("10") << 10 << 8;
        QTest::newRow("12 rounds up") << 12 << 10;
        QTest::newRow("13 rounds down") << 13 << 10;
        QTest::newRow("8 keeps 6") << 8 << 6;
        QTest::newRow("5 keeps 6") << 5 << 6;
        QTest::newRow("0 keeps 6") << 0 << 6;
    }
    void meterScaleFontSize()
    {
        QFETCH(int, fontPixelSize);
        QFETCH(int, meterPixelSize);
        QCOMPARE(MeterScalePixelSize(fontPixelSize), meterPixelSize);
    }

    void everyTextOnceInTheSheet_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::newRow("10 px") << 10 << qreal(1);
        QTest::newRow("16 px") << 16 << qreal(1);
        QTest::newRow("10 px, ratio 2") << 10 << qreal(2);
    }
    void everyTextOnceInTheSheet()
    {
        QFETCH(int, pixelSize);
        QFETCH(qreal, devicePixelRatio);
        const sScaleLabelFont font {QString(), pixelSize, qRgba(255, 255, 255, 255), devicePixelRatio};
        QStringList texts = FaderScaleTexts();
        // A repeated text must not get a second cell, so the cell count stays that of
        // FaderScaleTexts.
        texts.append("10");
        const sScaleLabelSheet sheet = DrawScaleLabelSheet(texts, font);
        QCOMPARE(sheet.cells.size(), FaderScaleTexts().size());
        QCOMPARE(sheet.image.size(), sheet.size);
        const QFontMetricsF metrics(ScaleLabelQFont(font));
        QCOMPARE(sheet.ascent, metrics.ascent());
        QList<QRect> seen;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
            QVERIFY(QRect(QPoint(0, 0), sheet.size).contains(cell->rect));
            // Cells that overlapped would let a label's quad show part of another text.
            for (const QRect& other : seen)
                QVERIFY2(!other.intersects(cell->rect), qPrintable(cell.key()));
            seen.append(cell->rect);
            QCOMPARE(cell->advance, metrics.horizontalAdvance(cell.key()));
            // Ink in the picture, all of it the label colour (premultiplied white).
            int inked = 0;
            for (int y = cell->rect.top(); y <= cell->rect.bottom(); ++y) {
                for (int x = cell->rect.left(); x <= cell->rect.right(); ++x) {
                    const QRgb pixel = sheet.image.pixel(x, y);
                    if (qAlpha(pixel) == 0)
                        continue;
                    ++inked;
                    // Premultiplied white has equal channels, so a half covered pixel is 128 in
                    // red, blue and alpha alike.
                    QCOMPARE(qRed(pixel), qAlpha(pixel));
                    QCOMPARE(qBlue(pixel), qAlpha(pixel));
                }
            }
            // A lower bound against blank or cut-off pictures: at 10 pixels and ratio 2, more than
            // 20 pixels must carry ink.
            QVERIFY2(inked > pixelSize * devicePixelRatio, qPrintable(cell.key()));
            // The padding around each picture stays clear.
            for (int x = cell->rect.left(); x <= cell->rect.right(); ++x)
                QCOMPARE(qAlpha(sheet.image.pixel(x, cell->rect.top())), 0);
        }
    }

    // The boxes start at whole, half and quarter pixels to exercise the snapping to device pixels.
    // A text wider than its box is still centred and sticks out on both sides.
    void labelsCentredInTheirBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::newRow("0 on whole pixels") << "0" << QRectF(0, 100, 18, 10) << qreal(1);
        QTest::newRow("infinity at a half pixel") << "\u221E" << QRectF(0, 95.5, 18, 10) << qreal(1);
        QTest::newRow("127 wider than its box") << "127" << QRectF(0, 20.25, 10, 10) << qreal(1);
        QTest::newRow("ratio 2") << "40" << QRectF(3, 40.25, 20, 10) << qreal(2);
    }
    void labelsCentredInTheirBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        QFETCH(qreal, devicePixelRatio);
        const sScaleLabelFont font {QString(), 10, qRgba(0, 0, 0, 255), devicePixelRatio};
        const sScaleLabelSheet sheet = DrawScaleLabelSheet(FaderScaleTexts(), font);
        const sScaleLabelCell& cell = sheet.cells[text];
        // The second label has no cell in the sheet and must add no vertices: 6 is the two
        // triangles of the first label alone, and the buffer below has no room for more.
        const QList<sScaleLabel> labels {{text, box}, {"no such text", box}};
        QCOMPARE(ScaleLabelVertexCount(labels, sheet), 6);
        std::vector<QSGGeometry::TexturedPoint2D> vertices(6);
        WriteScaleLabelQuads(labels, sheet, vertices.data());
        const QPointF topLeft(vertices[0].x, vertices[0].y);
        // On whole device pixels, within half a device pixel of centring the advance and
        // the line (ascent + descent) in the box.
        QCOMPARE(std::fmod(topLeft.x() * devicePixelRatio, 1.0), 0.0);
        QCOMPARE(std::fmod(topLeft.y() * devicePixelRatio, 1.0), 0.0);
        // cell.origin leads from the picture's corner to the start of the baseline. The line's top
        // is one ascent above that, so subtracting the ascent and adding half the line height
        // gives its middle.
        const QPointF origin = topLeft + cell.origin;
        // Snapping moves a label by at most half a device pixel: 0.5 at ratio 1, 0.25 at ratio 2.
        // The small extra absorbs float rounding in the vertices.
        const double half = 0.5 / devicePixelRatio + 1e-6;
        QVERIFY(std::abs(origin.x() + cell.advance / 2 - box.center().x()) <= half);
        QVERIFY(std::abs(origin.y() - sheet.ascent + (sheet.ascent + sheet.descent) / 2 - box.center().y()) <= half);
        // The quad shows the cell at one texel a device pixel.
        QCOMPARE(double(vertices[4].x - vertices[0].x) * devicePixelRatio, double(cell.rect.width()));
        QCOMPARE(double(vertices[4].y - vertices[0].y) * devicePixelRatio, double(cell.rect.height()));
        // Texture coordinates are shares of the sheet, so they are scaled back to pixels.
        // QRect::bottom() is the last row inside, hence the + 1 below for the edge.
        QVERIFY(std::abs(double(vertices[0].tx) * sheet.size.width() - cell.rect.left()) < 1e-3);
        QVERIFY(std::abs(double(vertices[4].ty) * sheet.size.height() - (cell.rect.bottom() + 1)) < 1e-3);
    }

    void ticksColouredByLevel()
    {
        // Each tick is two triangles: vertices 0 to 5 belong to the first tick, 6 to 11 to the
        // second. The fifth vertex of a tick is the corner opposite its first, so 16.5 + 44 gives
        // 60.5 and vertex 10 lies at 121.
        const QList<sScaleTick> ticks {{QRectF(16.5, 100, 44, 1), false}, {QRectF(16.5, 120, 44, 1), true}};
        QCOMPARE(ScaleTickVertexCount(ticks), 12);
        std::vector<QSGGeometry::ColoredPoint2D> vertices(12);
        WriteScaleTicks(ticks, vertices.data());
        QCOMPARE(vertices[0].x, 16.5f);
        QCOMPARE(vertices[0].y, 100.0f);
        QCOMPARE(vertices[4].x, 60.5f);
        QCOMPARE(vertices[4].y, 101.0f);
        QCOMPARE(QColor(vertices[5].r, vertices[5].g, vertices[5].b, vertices[5].a), QColor(7, 19, 21));
        QCOMPARE(QColor(vertices[6].r, vertices[6].g, vertices[6].b, vertices[6].a), QColor(Qt::white));
        QCOMPARE(vertices[10].y, 121.0f);
    }
};

// A GUI application is needed for the fonts and their metrics.
QTEST_MAIN(tst_ScaleLayout)
#include "tst_scalelayout.moc"
