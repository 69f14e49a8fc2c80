/*
 * Checks two layers: the function that turns a shape and a state per column into coloured
 * triangles, and the item that derives those states from a channel list. The triangles are judged
 * mainly by the colour they leave at sample points, whatever way they are cut. The item maps the
 * rows from its first index on to eight columns and offers numbers, labels, view flags and states
 * for them. Changes that show mark it dirty, and UpdateTimer(), called by hand, clears the mark
 * while the item is visible. init() builds a fresh list for each test.
 */
#include "PaintableItem.h"
#include "SystemTestHub.h"

#include "channels/strips/Channel.h"
#include "channels/strips/InputChannel.h"
#include "drivers/GlobalUpdate.h"
#include "processing/render/MiniMeterColumnsGeometry.h"
#include "processing/render/MiniMeterColumnsItem.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

using tStates = QList<sMiniMeterColumnState>;
using tVertices = std::vector<QSGGeometry::ColoredPoint2D>;

constexpr sMiniMeterColor kOdd {17, 52, 56, 255};
constexpr sMiniMeterColor kBar {255, 255, 0, 255};
constexpr sMiniMeterColor kNothing {0, 0, 0, 0};

// What the triangles leave at a point: the colour of the last triangle over it,
// interpolated between its corners (the fringe of a rounded corner fades out).
sMiniMeterColor ColourAt(const tVertices& v, float x, float y)
{
    sMiniMeterColor colour = kNothing;
    // Three vertices make a triangle, without shared indices. A later triangle overwrites an
    // earlier one, with no blending, so the draw order decides what a sample sees.
    for (size_t t = 0; t + 2 < v.size(); t += 3) {
        const auto& a = v[t];
        const auto& b = v[t + 1];
        const auto& c = v[t + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // A triangle without area covers no point, and its area would be a zero divisor below.
        if (area == 0)
            continue;
        // wa, wb and wc are the shares of the corners at the point and add up to 1. Dividing by
        // the signed area makes them positive inside for either winding. A point on an edge has a
        // share of 0 and still counts as covered.
        const float wa = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
        const float wb = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0)
            continue;
        // Half way between corners of alpha 255 and 0 this gives 128, so a sample on a fringe
        // matches neither the full colour nor kNothing.
        const auto mix = [&](uchar pa, uchar pb, uchar pc) { return uchar(qRound(wa * pa + wb * pb + wc * pc)); };
        colour = {mix(a.r, b.r, c.r), mix(a.g, b.g, c.g), mix(a.b, b.b, c.b), mix(a.a, b.a, c.a)};
    }
    return colour;
}

// Eight columns of 10 x 60 with the bar 2 high: a state per column from a text,
// "." nothing, "o" drawn, "v" drawn and in view.
tStates StatesOf(const char* text)
{
    tStates states;
    for (const char* c = text; *c; ++c)
        states.append({*c != '.', *c == 'v'});
    return states;
}

// Width 80, height 60, 8 columns, radius 3 and bar height 2: a column is 80 / 8 = 10 wide and the
// bar starts at y = 60 - 2 = 58.
const sMiniMeterColumnsShape kShape {80, 60, 8, 3, 2};

struct sColumnsSample
{
    float x = 0;
    float y = 0;
    sMiniMeterColor colour;
};

} // namespace

namespace QTest {
// QCOMPARE prints a mismatch through this; the specialisation has to stand before the first
// comparison of the type.
template <> char* toString(const sMiniMeterColor& c)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)").arg(c.r).arg(c.g).arg(c.b).arg(c.a));
}
} // namespace QTest

Q_DECLARE_METATYPE(tStates)
Q_DECLARE_METATYPE(sMiniMeterColumnsShape)
Q_DECLARE_METATYPE(QList<sColumnsSample>)

// The columns behind a mini meter group: what their triangles cover without a window,
// and how the item follows its slice of a channel list and the part of it in view.
class tst_MiniMeterColumnsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The tick is called by hand.
        cGlobalUpdate::Instance()->Timer()->stop();
    }
    void init();
    void cleanup();

    void columnsDrawn_data();
    void columnsDrawn();
    void premultipliedColours();

    void columnsFollowTheList();
    void labelsFitTheColumns();
    void barsFollowTheView_data();
    void barsFollowTheView();
    void repaintsOnlyWhenSomethingMoved();
    void paintUploadsTheColumns();

private:
    std::unique_ptr<cSystemTestHub> mHub;
    QObject mChannels;
    std::unique_ptr<cMiniMeterColumnsItem::tChannelList> mList;
};

void tst_MiniMeterColumnsItem::init()
{
    mHub = std::make_unique<cSystemTestHub>();
    mList = std::make_unique<cMiniMeterColumnsItem::tChannelList>();
    // In these tests channels are made, changed and destroyed under this lock.
    cBrioSystemLocker lock;
    // Inputs 1 to 10 with a spacer in row 3: rows 0 .. 10.
    for (int i = 0; i < 10; ++i) {
        // The spacer goes in ahead of input 4, so inputs 1 to 3 sit in rows 0 to 2 and inputs 4 to
        // 10 in rows 4 to 10.
        if (i == 3)
            mList->append(new cChannel(&mChannels, 0, 1, cChannel::SPACER, QStringLiteral("Spacer")));
        mList->append(new cInputChannel(&mChannels, i, i + 1));
    }
}

void tst_MiniMeterColumnsItem::cleanup()
{
    // The teardown runs against the order of init(): the list, the channels, then the hub, with
    // the lock given back before the hub goes.
    mList.reset();
    {
        cBrioSystemLocker lock;
        qDeleteAll(mChannels.children());
    }
    mHub.reset();
}

void tst_MiniMeterColumnsItem::columnsDrawn_data()
{
    QTest::addColumn<sMiniMeterColumnsShape>("shape");
    QTest::addColumn<tStates>("states");
    QTest::addColumn<QList<sColumnsSample>>("samples");
    // Column k spans x = 10k .. 10k + 10; the bar y = 58 .. 60.
    QTest::newRow("every second column, from the first") << kShape << StatesOf("oooooooo")
        << QList<sColumnsSample> {{5, 30, kOdd}, {15, 30, kNothing}, {25, 30, kOdd}, {35, 30, kNothing},
               {45, 30, kOdd}, {75, 30, kNothing}, {65, 59, kOdd}, {79.5f, 30, kNothing}};
    // Column 2 is missing although it would have a background. Column 3 has a bar and no
    // background, since bars do not follow the every-second-column rule.
    QTest::newRow("missing columns and spacers draw nothing") << kShape << StatesOf("vv.v.vvv")
        << QList<sColumnsSample> {{25, 30, kNothing}, {25, 59, kNothing}, {45, 59, kNothing}, {45, 30, kNothing},
               {35, 59, kBar}, {65, 30, kOdd}};
    // At (45, 59) the bar has to come after the background in the triangle order to win. The
    // samples at 30.5 and 59.5 show that the bars reach the outer edges of columns 3 and 5.
    QTest::newRow("bars under the columns in view") << kShape << StatesOf("ooovvvoo")
        << QList<sColumnsSample> {{25, 59, kOdd}, {35, 59, kBar}, {45, 59, kBar}, {55, 59, kBar}, {65, 59, kOdd},
               {45, 57.5f, kOdd}, {35, 57.5f, kNothing}, {30.5f, 59, kBar}, {59.5f, 59, kBar}};
    // (0.5, 0.5) is about 3.54 from the corner's centre (3, 3), beyond the radius of 3. Its mirror
    // on the right at 9.5 is filled, and column 2 has a square corner too.
    QTest::newRow("the first column rounded on the left only") << kShape << StatesOf("oooooooo")
        << QList<sColumnsSample> {{0.5f, 0.5f, kNothing}, {0.5f, 59.5f, kNothing}, {9.5f, 0.5f, kOdd},
               {9.5f, 59.5f, kOdd}, {0.7f, 30, kOdd}, {3, 1, kOdd}, {20.3f, 0.3f, kOdd}, {-0.6f, 30, kNothing}};
    QTest::newRow("no radius, square corners") << sMiniMeterColumnsShape {80, 60, 8, 0, 2} << StatesOf("v")
        << QList<sColumnsSample> {{0.3f, 0.3f, kOdd}, {0.3f, 59.7f, kBar}};
    QTest::newRow("no size, nothing") << sMiniMeterColumnsShape {0, 60, 8, 3, 2} << StatesOf("vvvvvvvv")
        << QList<sColumnsSample> {{5, 30, kNothing}};
    // Two columns of 10 fill the width of 20. The third state would put a background at x = 20 to
    // 30, and the empty sample at 25 shows that it is ignored.
    QTest::newRow("more states than columns") << sMiniMeterColumnsShape {20, 60, 2, 0, 2} << StatesOf("oooo")
        << QList<sColumnsSample> {{5, 30, kOdd}, {25, 30, kNothing}};
}

void tst_MiniMeterColumnsItem::columnsDrawn()
{
    QFETCH(sMiniMeterColumnsShape, shape);
    QFETCH(tStates, states);
    QFETCH(QList<sColumnsSample>, samples);
    const tVertices vertices = MiniMeterColumnsVertices(shape, states, kOdd, kBar);
    QCOMPARE(vertices.size() % 3, size_t(0));
    for (const sColumnsSample& sample : samples) {
        const sMiniMeterColor got = ColourAt(vertices, sample.x, sample.y);
        if (!(got == sample.colour))
            qWarning("at (%g, %g)", double(sample.x), double(sample.y));
        QCOMPARE(got, sample.colour);
    }
}

void tst_MiniMeterColumnsItem::premultipliedColours()
{
    QCOMPARE(PremultipliedMiniMeterColor(QColor("#113438")), kOdd);
    QCOMPARE(PremultipliedMiniMeterColor(QColor(255, 255, 0, 128)), (sMiniMeterColor {128, 128, 0, 128}));
    QCOMPARE(PremultipliedMiniMeterColor(QColor(Qt::transparent)), kNothing);
    // A transparent colour draws no triangles.
    QVERIFY(MiniMeterColumnsVertices(kShape, StatesOf("oooooooo"), kNothing, kBar).empty());
}

void tst_MiniMeterColumnsItem::columnsFollowTheList()
{
    cMiniMeterColumnsItem item;
    QSignalSpy numbers(&item, &cMiniMeterColumnsItem::numbersChanged);
    item.setChannels(mList.get());
    item.setFirstIndex(0);
    const QStringList first = item.numbers();
    QCOMPARE(first.size(), 8);
    QCOMPARE(first[0], mList->at(0)->channelNumberString());
    QVERIFY(!first[0].isEmpty());
    // The spacer's column is empty.
    QCOMPARE(first[3], QString());
    QCOMPARE(item.States()[3].drawn, false);
    QCOMPARE(item.States()[4].drawn, true);
    // The second group: rows 8 .. 15 of 11, three of them there.
    item.setFirstIndex(8);
    QCOMPARE(item.numbers().mid(3), QStringList(5, QString()));
    QCOMPARE(item.numbers()[2], mList->at(10)->channelNumberString());
    // Three setter calls gave two signals, so numbersChanged stands for changed numbers and not
    // for each call.
    QCOMPARE(numbers.count(), 2);
    // A row more fills the next column.
    {
        cBrioSystemLocker lock;
        mList->append(new cInputChannel(&mChannels, 10, 11));
    }
    QCOMPARE(item.numbers()[3], mList->at(11)->channelNumberString());
    QCOMPARE(item.States()[3].drawn, true);
    // A destroyed list is forgotten.
    mList.reset();
    QCOMPARE(item.channels(), nullptr);
    QCOMPARE(item.numbers(), QStringList(8, QString()));
}

// A stereo input's "1/2" as wide as its column fits; a pixel narrower it reads "1". Mono
// numbers and empty columns stay as they are, and without a label font nothing is cut.
// The labels follow the width.
void tst_MiniMeterColumnsItem::labelsFitTheColumns()
{
    {
        cBrioSystemLocker lock;
        qobject_cast<cInputChannel*>(mList->at(0))->setStereo(true);
    }
    cMiniMeterColumnsItem item;
    item.setChannels(mList.get());
    item.setFirstIndex(0);
    QCOMPARE(item.numbers()[0], QString("1/2"));
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(5);
    // The width is measured, not written down, so the check holds with whatever font stands in for
    // the family.
    const qreal pairWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("1/2"));
    // No label font is set yet, so the narrow width alone shortens nothing.
    item.setWidth(8 * (pairWidth - 1));
    QCOMPARE(item.labels(), item.numbers());
    QSignalSpy labels(&item, &cMiniMeterColumnsItem::labelsChanged);
    item.setLabelFont(font);
    QCOMPARE(item.labels()[0], QString("1"));
    QCOMPARE(item.labels().mid(1), item.numbers().mid(1));
    QCOMPARE(labels.count(), 1);
    // At exactly the pair's width the text counts as fitting, and the full label returns.
    item.setWidth(8 * pairWidth);
    QCOMPARE(item.labels(), item.numbers());
    QCOMPARE(labels.count(), 2);
}

void tst_MiniMeterColumnsItem::barsFollowTheView_data()
{
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<QList<bool>>("inView");
    // Eight strips in view; row 3 is the spacer, rows 11 .. 15 are past the end.
    QTest::newRow("the first group in view") << 0 << 0
                                             << QList<bool> {true, true, true, false, true, true, true, true};
    QTest::newRow("across two groups, the first") << 0 << 5
                                                  << QList<bool> {false, false, false, false, false, true, true, true};
    // The view covers rows 5 to 12, of which 8 to 12 fall in this group; the list ends at row 10,
    // so three bars remain.
    QTest::newRow("across two groups, the second") << 8 << 5
                                                   << QList<bool> {true, true, true, false, false, false, false, false};
    QTest::newRow("the view past the group") << 0 << 8 << QList<bool>(8, false);
}

void tst_MiniMeterColumnsItem::barsFollowTheView()
{
    QFETCH(int, firstIndex);
    QFETCH(int, firstVisible);
    QFETCH(QList<bool>, inView);
    cMiniMeterColumnsItem item;
    item.setChannels(mList.get());
    item.setFirstIndex(firstIndex);
    item.setVisibleCount(8);
    item.setFirstVisibleIndex(firstVisible);
    QCOMPARE(item.inView(), inView);
}

void tst_MiniMeterColumnsItem::repaintsOnlyWhenSomethingMoved()
{
    cMiniMeterColumnsItem item;
    item.setChannels(mList.get());
    item.setVisibleCount(8);
    // Rows 16 to 23 lie past the list's eleven rows, so this group has nothing to show.
    item.setFirstIndex(16);
    item.UpdateTimer();
    QVERIFY(!item.IsDirty());
    QSignalSpy inView(&item, &cMiniMeterColumnsItem::inViewChanged);
    // Scrolling elsewhere moves none of this group's bars.
    item.setFirstVisibleIndex(3);
    QVERIFY(!item.IsDirty());
    QCOMPARE(inView.count(), 0);
    // Rows 0 to 7 against a view of rows 3 to 10: bars appear in columns 4 to 7, while column 3 is
    // the spacer.
    item.setFirstIndex(0);
    QVERIFY(item.IsDirty());
    QCOMPARE(inView.count(), 1);
    item.UpdateTimer();
    QVERIFY(!item.IsDirty());
    // The same colour again changes nothing; a new one, a size or a radius repaints.
    item.setOddColor(item.oddColor());
    QVERIFY(!item.IsDirty());
    // The tick after each change clears the mark; without it, a setter that sets no mark would
    // pass on the one before.
    for (const auto& change : std::vector<std::function<void()>> {[&] { item.setOddColor(Qt::red); },
             [&] { item.setBarColor(Qt::blue); }, [&] { item.setWidth(100); }, [&] { item.setRadius(2); },
             [&] { item.setBarHeight(3); }}) {
        change();
        QVERIFY(item.IsDirty());
        item.UpdateTimer();
        QVERIFY(!item.IsDirty());
    }
    // A hidden item keeps its request for when it shows.
    item.setVisible(false);
    item.setFirstVisibleIndex(0);
    item.UpdateTimer();
    QVERIFY(item.IsDirty());
    item.setVisible(true);
    item.UpdateTimer();
    QVERIFY(!item.IsDirty());
}

void tst_MiniMeterColumnsItem::paintUploadsTheColumns()
{
    tPaintableItem<cMiniMeterColumnsItem> item;
    item.setSize(QSizeF(80, 60));
    item.setRadius(3);
    item.setBarHeight(2);
    item.setOddColor(QColor("#113438"));
    item.setChannels(mList.get());
    item.setVisibleCount(8);
    QSGGeometry* geometry = item.paint();
    // The expected triangles come from the same function with the item's own states, so this
    // checks the upload and the settings passed on, not the shapes.
    const tVertices expected = MiniMeterColumnsVertices(
        {80, 60, 8, 3, 2}, item.States(), kOdd, PremultipliedMiniMeterColor(Qt::yellow));
    QCOMPARE(geometry->vertexCount(), int(expected.size()));
    const auto* v = geometry->vertexDataAsColoredPoint2D();
    for (int i = 0; i < geometry->vertexCount(); ++i) {
        QCOMPARE(v[i].x, expected[size_t(i)].x);
        QCOMPARE(v[i].a, expected[size_t(i)].a);
    }
    // The loop compares x and alpha; this sample adds the colour, in column 4, where the bar in
    // its default yellow lies over the background.
    QCOMPARE(ColourAt(tVertices(v, v + geometry->vertexCount()), 45, 59), PremultipliedMiniMeterColor(Qt::yellow));
    // Without a size, nothing.
    item.setSize(QSizeF(0, 0));
    QCOMPARE(item.paint()->vertexCount(), 0);
}

QTEST_MAIN(tst_MiniMeterColumnsItem)
#include "tst_minimetercolumnsitem.moc"
