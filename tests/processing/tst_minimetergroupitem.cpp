/*
 * Checks the path from a meter's gain to the painted colours. A gain becomes a fraction of the dB
 * range, the fraction decides which of ten blocks in a slot are lit, and a block goes out as six
 * vertices. The item applies this to a slice of a channel list and is observed through Levels(),
 * its dirty mark and its vertices. Level 0 is a meter without signal and shows unlit blocks; -1 is
 * no meter and shows nothing. Two ticks are given by hand: the meter's passes on a gain, the
 * item's works off the repaint request.
 */
#include "LogCapture.h"
#include "PaintableItem.h"
#include "SystemTestHub.h"

#include "channels/strips/Channel.h"
#include "channels/strips/InputChannel.h"
#include "drivers/GlobalUpdate.h"
#include "processing/render/MiniMeterGeometry.h"
#include "processing/render/MiniMeterGroupItem.h"

#include <QSGOpacityNode>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

using tColors = std::vector<sMiniMeterColor>;

constexpr sMiniMeterColor kClear {0, 0, 0, 0};
constexpr sMiniMeterColor kRed {255, 0, 0, 255};
constexpr sMiniMeterColor kYellow {255, 255, 0, 255};
constexpr sMiniMeterColor kGreen {0, 255, 0, 255};
// An unlit block is its bright colour at alpha 84, premultiplied, so 255 becomes 84.
constexpr sMiniMeterColor kDimRed {84, 0, 0, 84};
constexpr sMiniMeterColor kDimYellow {84, 84, 0, 84};
constexpr sMiniMeterColor kDimGreen {0, 84, 0, 84};

// The ten block colours of a column at `level`, top first.
tColors ColumnOf(float level)
{
    // This asks the function under test; blockColours() compares it with colours written out by
    // hand, and the item tests then build on it.
    tColors column;
    for (int row = 0; row < kMiniMeterRows; ++row)
        column.push_back(MiniMeterBlockColor(level, row));
    return column;
}

tColors Dim()
{
    return {kDimRed, kDimYellow, kDimYellow, kDimGreen, kDimGreen, kDimGreen, kDimGreen, kDimGreen, kDimGreen,
        kDimGreen};
}

tColors Transparent()
{
    return tColors(kMiniMeterRows, kClear);
}

char* ToText(const sMiniMeterColor& c)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)").arg(c.r).arg(c.g).arg(c.b).arg(c.a));
}

// The block colours of every slot, as the last paint left them.
std::vector<tColors> SlotsOf(QSGGeometry* geometry)
{
    std::vector<tColors> slots;
    const auto* v = geometry->vertexDataAsColoredPoint2D();
    for (int slot = 0; slot < geometry->vertexCount() / kMiniMeterVerticesPerSlot; ++slot) {
        tColors column;
        for (int row = 0; row < kMiniMeterRows; ++row) {
            // Vertices lie slot by slot, then row by row: slot 1, row 2 starts at 60 + 2 * 6 = 72.
            const auto& first = v[slot * kMiniMeterVerticesPerSlot + row * 6];
            for (int i = 1; i < 6; ++i) {
                const auto& other = v[slot * kMiniMeterVerticesPerSlot + row * 6 + i];
                // Mixed colours in a block are logged but do not fail the test; the first vertex
                // stands for the block.
                if (other.r != first.r || other.g != first.g || other.b != first.b || other.a != first.a)
                    qWarning("slot %d row %d: the block's vertices differ in colour", slot, row);
            }
            column.push_back({first.r, first.g, first.b, first.a});
        }
        slots.push_back(column);
    }
    return slots;
}

} // namespace

namespace QTest {
template <> char* toString(const sMiniMeterColor& c)
{
    return ToText(c);
}
} // namespace QTest

Q_DECLARE_METATYPE(tColors)

// The mini meter group: its block layout and colours without a window, and how it
// follows a slice of a channel list and the channels' meters.
class tst_MiniMeterGroupItem : public QObject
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

    void levelFraction_data();
    void levelFraction();
    void blockColours_data();
    void blockColours();
    void blockLayout();
    void noSizeNoVertices();

    void slotsFollowTheList();
    void levelsFollowTheMeters();
    void disabledShowsUnlitBlocks();
    void slotsOutsideTheList_data();
    void slotsOutsideTheList();
    void listChangesRebuild();
    void destroyedDriverAndModelAreForgotten();
    void oneRepaintPerTickAndOnlyWhenChanged();
    void paintKeepsWhatDidNotMove();
    void wrongNodeKindIsLogged();

private:
    std::unique_ptr<cSystemTestHub> mHub;
    QObject mChannels;
    std::unique_ptr<cMiniMeterGroupItem::tChannelList> mList;
    // mChannels is the parent of the inputs and the DCA; these are plain pointers for reaching
    // them and their meters.
    QList<cInputChannel*> mInputs;
    cChannel* mDca = nullptr;
};

void tst_MiniMeterGroupItem::init()
{
    mHub = std::make_unique<cSystemTestHub>();
    mList = std::make_unique<cMiniMeterGroupItem::tChannelList>();
    // In these tests channels are made and destroyed under this lock.
    cBrioSystemLocker lock;
    mInputs.clear();
    for (int i = 0; i < 4; ++i)
        mInputs.append(new cInputChannel(&mChannels, i, i + 1));
    mDca = new cChannel(&mChannels, 0, 1, cChannel::DCA, QStringLiteral("DCA"));
    // Input 1, input 2, a DCA, input 3, input 4.
    mList->append(mInputs[0]);
    mList->append(mInputs[1]);
    mList->append(mDca);
    mList->append(mInputs[2]);
    mList->append(mInputs[3]);
}

void tst_MiniMeterGroupItem::cleanup()
{
    mList.reset();
    {
        cBrioSystemLocker lock;
        qDeleteAll(mChannels.children());
    }
    mInputs.clear();
    mHub.reset();
}

void tst_MiniMeterGroupItem::levelFraction_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<float>("minDb");
    QTest::addColumn<float>("maxDb");
    QTest::addColumn<float>("fraction");
    QTest::newRow("at the minimum") << -40 * 256 << -40.0f << 18.0f << 0.0f;
    QTest::newRow("no signal") << -32767 << -40.0f << 18.0f << 0.0f;
    QTest::newRow("at the maximum") << 18 * 256 << -40.0f << 18.0f << 1.0f;
    QTest::newRow("above the maximum") << 30 * 256 << -40.0f << 18.0f << 1.0f;
    // The gain counts 256 to the dB while the range is in dB: -11 is 29 above -40 and the range is
    // 58 wide, so 0.5.
    QTest::newRow("half way") << -11 * 256 << -40.0f << 18.0f << 0.5f;
    // An empty or reversed range gives 0 instead of a quotient by zero or by a negative width.
    QTest::newRow("empty range") << 0 << 0.0f << 0.0f << 0.0f;
    QTest::newRow("reversed range") << 0 << 18.0f << -40.0f << 0.0f;
}

void tst_MiniMeterGroupItem::levelFraction()
{
    QFETCH(int, gain);
    QFETCH(float, minDb);
    QFETCH(float, maxDb);
    QFETCH(float, fraction);
    QCOMPARE(MiniMeterLevelFraction(gain, minDb, maxDb), fraction);
}

void tst_MiniMeterGroupItem::blockColours_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<tColors>("column");
    const tColors dim = Dim();
    // lit(from) leaves the rows above `from` dim and lights the rest down to row 9.
    auto lit = [&](int from) {
        tColors column = dim;
        const tColors bright {kRed, kYellow, kYellow, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen};
        for (int row = from; row < kMiniMeterRows; ++row)
            column[std::size_t(row)] = bright[std::size_t(row)];
        return column;
    };
    QTest::newRow("no meter") << kMiniMeterNoMeter << Transparent();
    QTest::newRow("level 0: nothing lit") << 0.0f << dim;
    QTest::newRow("level 0.05: nothing lit") << 0.05f << dim;
    QTest::newRow("level 0.1: the bottom block") << 0.1f << lit(9);
    QTest::newRow("level 0.5: rows 5-9") << 0.5f << lit(5);
    // Row r lights once the level reaches (10 - r) / 10: 0.79 is enough for row 3 at 0.7 but not
    // for row 2 at 0.8. The red block in row 0 thus needs the full 1.0.
    QTest::newRow("level 0.79: green only") << 0.79f << lit(3);
    QTest::newRow("level 0.8: the lower yellow") << 0.8f << lit(2);
    QTest::newRow("level 0.91: both yellows") << 0.91f << lit(1);
    QTest::newRow("level 0.99: red still unlit") << 0.99f << lit(1);
    QTest::newRow("full scale: all ten") << 1.0f << lit(0);
}

void tst_MiniMeterGroupItem::blockColours()
{
    QFETCH(float, level);
    QFETCH(tColors, column);
    QCOMPARE(ColumnOf(level), column);
}

void tst_MiniMeterGroupItem::blockLayout()
{
    // 160 x 100: blocks 8 high on a pitch of 10, from y = int((100 - 100 - 3) / 2 + 3) = 1.
    const sMiniMeterShape shape {160, 100, 16, 3};
    QCOMPARE(MiniMeterVertexCount(shape, 8), 480);
    std::vector<QSGGeometry::ColoredPoint2D> v(480);
    WriteMiniMeterBlocks(shape, 8, v.data());
    // The first, a middle and the last slot with the top and bottom row, as an error in the pitch
    // grows with the index.
    for (int slot : {0, 3, 7}) {
        for (int row : {0, 9}) {
            const auto* block = &v[std::size_t(slot * 60 + row * 6)];
            const float x = float(slot * 20 + 1);
            const float y = float(1 + row * 10);
            // Two triangles that share the diagonal from top left to bottom right; the test fixes
            // this vertex order as well as the corners.
            const float expected[6][2]
                = {{x, y}, {x + 16, y}, {x + 16, y + 8}, {x, y}, {x, y + 8}, {x + 16, y + 8}};
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(block[i].x, expected[i][0]);
                QCOMPARE(block[i].y, expected[i][1]);
            }
        }
    }
    // Fewer slots keep the columns of eight.
    std::vector<QSGGeometry::ColoredPoint2D> three(180);
    WriteMiniMeterBlocks(shape, 3, three.data());
    // Vertex 120 opens slot 2: 2 * 20 + 1 = 41, with 20 being 160 / 8. Dividing the width by three
    // slots would put it past 100.
    QCOMPARE(three[120].x, 41.0f);
}

void tst_MiniMeterGroupItem::noSizeNoVertices()
{
    QCOMPARE(MiniMeterVertexCount({0, 100, 16, 3}, 8), 0);
    QCOMPARE(MiniMeterVertexCount({160, 0, 16, 3}, 8), 0);
    QCOMPARE(MiniMeterVertexCount({160, 100, 16, 3}, 0), 0);

    tPaintableItem<cMiniMeterGroupItem> item;
    item.setChannels(mList.get(), 0, 8);
    QCOMPARE(item.paint()->vertexCount(), 0);
    item.setSize(QSizeF(160, 100));
    QCOMPARE(item.paint()->vertexCount(), 480);
}

void tst_MiniMeterGroupItem::slotsFollowTheList()
{
    cMiniMeterGroupItem item;
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 8);
    // Inputs at no signal, the DCA and the slots past the end of the list without a meter.
    QCOMPARE(item.Levels(), QList<float>({0, 0, -1, 0, 0, -1, -1, -1}));
    item.setChannels(mList.get(), 3, 2);
    QCOMPARE(item.Levels(), QList<float>({0, 0}));
}

void tst_MiniMeterGroupItem::levelsFollowTheMeters()
{
    tPaintableItem<cMiniMeterGroupItem> item;
    item.setSize(QSizeF(160, 100));
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 8);
    cMeteringDriver* meter = mInputs[1]->meterDriver();
    QVERIFY(meter);
    meter->SetGain(GAIN(-11 * 256)); // half way from -40 to +18 dB
    // The shared timer stands still, so the meter's tick is given here to pass the new gain on.
    meter->UpdateTimer();
    QCOMPARE(item.Levels()[1], 0.5f);
    auto slots = SlotsOf(item.paint());
    QCOMPARE(slots.size(), std::size_t(8));
    QCOMPARE(slots[1], ColumnOf(0.5f));
    QCOMPARE(slots[0], Dim());
    QCOMPARE(slots[2], Transparent());

    // A new range counts from the next change of the level.
    item.setMinDb(-11);
    QCOMPARE(item.Levels()[1], 0.5f);
    // 1/256 dB above the new minimum in a range of 29 dB is about 0.0001; by the old range the
    // level would still be about 0.5.
    meter->SetGain(GAIN(-11 * 256 + 1));
    meter->UpdateTimer();
    QVERIFY(item.Levels()[1] > 0 && item.Levels()[1] < 0.01f);
}

void tst_MiniMeterGroupItem::disabledShowsUnlitBlocks()
{
    tPaintableItem<cMiniMeterGroupItem> item;
    item.setSize(QSizeF(160, 100));
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 8);
    cMeteringDriver* meter = mInputs[0]->meterDriver();
    meter->SetGain(GAIN(18 * 256));
    meter->UpdateTimer();
    QCOMPARE(SlotsOf(item.paint())[0], ColumnOf(1.0f));

    QSignalSpy changed(&item, &cMiniMeterGroupItem::enabledChanged);
    // This is the item's own switch, which shares its name with that of the base item; isEnabled()
    // below reads the latter.
    item.setEnabled(false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.enabled(), false);
    // The standard item property is untouched.
    QCOMPARE(item.isEnabled(), true);
    // Every slot, with a meter or not, shows ten unlit blocks.
    for (const tColors& column : SlotsOf(item.paint()))
        QCOMPARE(column, Dim());
    // Meters stop while disabled.
    meter->SetGain(GAIN(-11 * 256));
    meter->UpdateTimer();
    QCOMPARE(item.Levels()[0], 0.0f);
    // The signal goes out again although the value stays false.
    item.setEnabled(false);
    QCOMPARE(changed.count(), 2);

    // Enabled again, each slot shows its meter, or nothing, at once.
    item.setEnabled(true);
    QCOMPARE(item.Levels(), QList<float>({0.5f, 0, -1, 0, 0, -1, -1, -1}));
}

void tst_MiniMeterGroupItem::slotsOutsideTheList_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("slots");
    // Slots 1 to 5 would fall on rows 0 to 4, but a negative start leaves the whole slice without
    // meters.
    QTest::newRow("start before the list") << -1 << 8 << 8;
    // The list has rows 0 to 4, so 5 is the first start past it.
    QTest::newRow("start at the end") << 5 << 8 << 8;
    QTest::newRow("start far past the end") << 400 << 4 << 4;
    QTest::newRow("negative count") << 0 << -3 << 0;
}

void tst_MiniMeterGroupItem::slotsOutsideTheList()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, slots);
    tPaintableItem<cMiniMeterGroupItem> item;
    item.setSize(QSizeF(160, 100));
    item.setEnabled(true);
    item.setChannels(mList.get(), start, count);
    QCOMPARE(item.Levels(), QList<float>(slots, kMiniMeterNoMeter));
    const auto painted = SlotsOf(item.paint());
    QCOMPARE(int(painted.size()), slots);
    for (const tColors& column : painted)
        QCOMPARE(column, Transparent());
    // Without a list at all.
    item.setChannels(nullptr, 0, 2);
    QCOMPARE(item.Levels(), QList<float>(2, kMiniMeterNoMeter));
}

void tst_MiniMeterGroupItem::listChangesRebuild()
{
    cMiniMeterGroupItem item;
    item.setEnabled(true);
    item.setChannels(mList.get(), 1, 3);
    QCOMPARE(item.Levels(), QList<float>({0, -1, 0}));
    mList->remove(mDca);
    QCOMPARE(item.Levels(), QList<float>({0, 0, 0}));
    mList->insert(1, mDca);
    QCOMPARE(item.Levels(), QList<float>({-1, 0, 0}));
    // The target row counts before the DCA is taken out: move(1, 4) places it ahead of input 4, in
    // row 3, the last of the three slots.
    mList->move(1, 4);
    QCOMPARE(item.Levels(), QList<float>({0, 0, -1}));
    // A row appended at the end fills the slot beyond it.
    item.setChannels(mList.get(), 3, 3);
    // Rows 3 to 5 are the DCA, input 4 and one row past the end.
    QCOMPARE(item.Levels(), QList<float>({-1, 0, -1}));
    {
        cBrioSystemLocker lock;
        mList->append(new cInputChannel(&mChannels, 4, 5));
    }
    QCOMPARE(item.Levels(), QList<float>({-1, 0, 0}));

    // The old list is no longer followed.
    cMiniMeterGroupItem::tChannelList other;
    other.append(mInputs[0]);
    item.setChannels(&other, 0, 2);
    QCOMPARE(item.Levels(), QList<float>({0, -1}));
    // Clears the mark left by setChannels(), so that a mark seen after mList->clear() would come
    // from the old list.
    item.UpdateTimer();
    mList->clear();
    QVERIFY(!item.IsDirty());
    other.clear();
    QCOMPARE(item.Levels(), QList<float>({-1, -1}));
}

void tst_MiniMeterGroupItem::destroyedDriverAndModelAreForgotten()
{
    tPaintableItem<cMiniMeterGroupItem> item;
    item.setSize(QSizeF(160, 100));
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 2);
    {
        cBrioSystemLocker lock;
        delete mInputs[1];
        mInputs[1] = nullptr;
    }
    // The channel left the list with its meter: that slot shows nothing.
    QCOMPARE(item.Levels()[1], kMiniMeterNoMeter);
    QCOMPARE(SlotsOf(item.paint())[1], Transparent());

    mList.reset();
    // Asks for a rebuild after the list is gone: the slots stay, each without a meter.
    item.AllChannelsDataChanged();
    QCOMPARE(item.Levels(), QList<float>(2, kMiniMeterNoMeter));
    // The meters of channels once shown are no longer followed.
    mInputs[0]->meterDriver()->SetGain(GAIN(0));
    mInputs[0]->meterDriver()->UpdateTimer();
    QCOMPARE(item.Levels()[0], kMiniMeterNoMeter);
}

void tst_MiniMeterGroupItem::oneRepaintPerTickAndOnlyWhenChanged()
{
    cMiniMeterGroupItem item;
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 8);
    QVERIFY(item.IsDirty());
    item.UpdateTimer();
    QVERIFY(!item.IsDirty());
    cMeteringDriver* meter = mInputs[3]->meterDriver();
    // Ten gains from -20 to -11 dB each move the level; they gather in one mark, which a single
    // tick clears.
    for (int step = 0; step < 10; ++step) {
        meter->SetGain(GAIN(-20 * 256 + step * 256));
        meter->UpdateTimer();
    }
    QVERIFY(item.IsDirty());
    item.UpdateTimer();
    QVERIFY(!item.IsDirty());
    // A new gain at the same level changes nothing.
    meter->SetGain(GAIN(18 * 256));
    meter->UpdateTimer();
    // Clears the mark of the move to full scale, ahead of the step that must not set it.
    item.UpdateTimer();
    QSignalSpy gain(meter, &cMeteringDriver::gainChanged);
    // 24 dB is cut to the level 1.0 that 18 dB already gave: the meter signals a new gain, but the
    // item has nothing to repaint.
    meter->SetGain(GAIN(24 * 256));
    meter->UpdateTimer();
    QCOMPARE(gain.count(), 1);
    QVERIFY(!item.IsDirty());
    // Block sizes only store, but a new size needs a repaint.
    item.setBlockHeight(4);
    QVERIFY(item.IsDirty());
}

void tst_MiniMeterGroupItem::paintKeepsWhatDidNotMove()
{
    tPaintableItem<cMiniMeterGroupItem> item;
    item.setSize(QSizeF(160, 100));
    item.setBlockWidth(16);
    item.setEnabled(true);
    item.setChannels(mList.get(), 0, 8);
    QSGGeometry* geometry = item.paint();
    // Mark every vertex; a paint writes only the slots whose level moved.
    auto* v = geometry->vertexDataAsColoredPoint2D();
    // 7 occurs in none of the block colours, so a 7 left over shows that the vertex was not
    // written.
    for (int i = 0; i < geometry->vertexCount(); ++i)
        v[i].r = 7;
    mInputs[0]->meterDriver()->SetGain(GAIN(-11 * 256));
    mInputs[0]->meterDriver()->UpdateTimer();
    geometry = item.paint();
    v = geometry->vertexDataAsColoredPoint2D();
    // Vertex 0 is the red block of slot 0, unlit at level 0.5 and so rewritten with 84. Vertex 60
    // is the same block of slot 1, whose level did not move.
    QCOMPARE(v[0].r, uchar(84));
    QCOMPARE(v[60].r, uchar(7));
    // A new size lays every block out again.
    item.setWidth(320);
    geometry = item.paint();
    v = geometry->vertexDataAsColoredPoint2D();
    QCOMPARE(v[60].r, uchar(84));
    QCOMPARE(v[60].x, 41.0f);
}

void tst_MiniMeterGroupItem::wrongNodeKindIsLogged()
{
    tPaintableItem<cMiniMeterGroupItem> item;
    LogCapture log;
    QSGOpacityNode wrong;
    // The node lives on the stack, so the item must hand it back and not delete it;
    // updatePaintNode() is called directly to pass it in.
    QCOMPARE(item.updatePaintNode(&wrong, nullptr), static_cast<QSGNode*>(&wrong));
    QCOMPARE(log.count("Could not get geometry node"), 1);
}

// QTEST_MAIN creates the application object before the tests run. The .moc include below is needed
// because the Q_OBJECT class sits in a source file.
QTEST_MAIN(tst_MiniMeterGroupItem)
#include "tst_minimetergroupitem.moc"
