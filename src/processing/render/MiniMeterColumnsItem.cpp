/*
 * Keeps, for a run of rows in a channel list, one state, one number and one label per column, and
 * paints the states as coloured triangles. RebuildColumns is the centre: list signals and the
 * index and count setters lead to it, and it passes changed numbers on to RebuildLabels. Painting
 * has a separate path: a change sets mDirty, UpdateTimer asks for a frame, and updatePaintNode
 * builds the whole triangle list again from the members. Signals go out after the members they
 * report are stored, so a handler reads the new values.
 */
#include "processing/render/MiniMeterColumnsItem.h"

#include "channels/strips/Channel.h"
#include "drivers/GlobalUpdate.h"
#include "processing/render/GeometryNode.h"

#include <QFontMetricsF>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <cstring>

namespace {

// Serves both the inView property and the comparison in RebuildColumns, so inViewChanged follows
// exactly what the property returns. A spacer scrolled into view changes its state but stays false
// here, and so sends no signal.
QList<bool> MiniMeterColumnsShown(const QList<sMiniMeterColumnState>& states)
{
    QList<bool> shown;
    for (const sMiniMeterColumnState& state : states)
        shown.append(state.drawn && state.inView);
    return shown;
}

} // namespace

cMiniMeterColumnsItem::cMiniMeterColumnsItem(QQuickItem* parent)
    : cDrawnItem(parent)
{
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMiniMeterColumnsItem::UpdateTimer);
    for (auto changed : {&QQuickItem::widthChanged, &QQuickItem::heightChanged})
        connect(this, changed, this, &cMiniMeterColumnsItem::SetDirty);
    connect(this, &QQuickItem::widthChanged, this, &cMiniMeterColumnsItem::RebuildLabels);
    // Gives the lists their mColumns entries, all empty, before a channel list is set.
    RebuildColumns();
}

cMiniMeterColumnsItem::~cMiniMeterColumnsItem()
{
    // The list may outlive this item, and its signals must not reach an item that is being torn
    // down.
    DisconnectChannels();
}

void cMiniMeterColumnsItem::setChannels(tChannelList* channels)
{
    if (mChannels == channels)
        return;
    // Must come before the new pointer's connections are stored, since the old ones are known only
    // through mChannelConnections.
    DisconnectChannels();
    mChannels = channels;
    if (mChannels) {
        // Only the rows matter: the channel objects' numbers and types never change.
        mChannelConnections = {
            connect(mChannels, &QObject::destroyed, this,
                [this] {
                    DisconnectChannels();
                    // destroyed comes from the QObject destructor, when the model part of the list
                    // is already gone. The pointer must be null before RebuildColumns, which would
                    // otherwise call rowCount() on it.
                    mChannels = nullptr;
                    RebuildColumns();
                    Q_EMIT channelsChanged();
                }),
            connect(mChannels, &QAbstractItemModel::rowsInserted, this, &cMiniMeterColumnsItem::RebuildColumns),
            connect(mChannels, &QAbstractItemModel::rowsRemoved, this, &cMiniMeterColumnsItem::RebuildColumns),
            connect(mChannels, &QAbstractItemModel::rowsMoved, this, &cMiniMeterColumnsItem::RebuildColumns),
            connect(mChannels, &QAbstractItemModel::modelReset, this, &cMiniMeterColumnsItem::RebuildColumns),
        };
    }
    RebuildColumns();
    Q_EMIT channelsChanged();
}

// A new value of a property that moves the columns: they are read again.
template <typename T>
void cMiniMeterColumnsItem::SetAndRebuild(T& member, const T& value, void (cMiniMeterColumnsItem::*changed)())
{
    if (member == value)
        return;
    member = value;
    RebuildColumns();
    Q_EMIT(this->*changed)();
}

// A new value of a property that only changes how the columns look.
template <typename T>
void cMiniMeterColumnsItem::SetAndRepaint(T& member, const T& value, void (cMiniMeterColumnsItem::*changed)())
{
    if (member == value)
        return;
    member = value;
    mDirty = true;
    Q_EMIT(this->*changed)();
}

void cMiniMeterColumnsItem::setFirstIndex(int firstIndex)
{
    SetAndRebuild(mFirstIndex, firstIndex, &cMiniMeterColumnsItem::firstIndexChanged);
}

void cMiniMeterColumnsItem::setColumns(int columns)
{
    // A negative count becomes 0, which leaves the lists empty. A different count changes the
    // length of the numbers, so the labels are always fitted to the new column width as well.
    SetAndRebuild(mColumns, qMax(0, columns), &cMiniMeterColumnsItem::columnsChanged);
}

void cMiniMeterColumnsItem::setFirstVisibleIndex(int index)
{
    SetAndRebuild(mFirstVisibleIndex, index, &cMiniMeterColumnsItem::firstVisibleIndexChanged);
}

void cMiniMeterColumnsItem::setVisibleCount(int count)
{
    SetAndRebuild(mVisibleCount, count, &cMiniMeterColumnsItem::visibleCountChanged);
}

void cMiniMeterColumnsItem::setOddColor(const QColor& color)
{
    SetAndRepaint(mOddColor, color, &cMiniMeterColumnsItem::oddColorChanged);
}

void cMiniMeterColumnsItem::setBarColor(const QColor& color)
{
    SetAndRepaint(mBarColor, color, &cMiniMeterColumnsItem::barColorChanged);
}

void cMiniMeterColumnsItem::setRadius(qreal radius)
{
    SetAndRepaint(mRadius, radius, &cMiniMeterColumnsItem::radiusChanged);
}

void cMiniMeterColumnsItem::setBarHeight(qreal height)
{
    SetAndRepaint(mBarHeight, height, &cMiniMeterColumnsItem::barHeightChanged);
}

void cMiniMeterColumnsItem::setLabelFont(const QFont& font)
{
    if (mLabelFont == font)
        return;
    mLabelFont = font;
    // The font affects only the label strings, not the triangles, so no repaint is asked for.
    RebuildLabels();
    Q_EMIT labelFontChanged();
}

QList<bool> cMiniMeterColumnsItem::inView() const
{
    return MiniMeterColumnsShown(mStates);
}

void cMiniMeterColumnsItem::UpdateTimer()
{
    // A hidden item keeps its flag, so changes made meanwhile are painted at the first tick after
    // it is visible again.
    if (!mDirty || !isVisible())
        return;
    RequestFrame();
    mDirty = false;
}

void cMiniMeterColumnsItem::DisconnectChannels()
{
    for (const QMetaObject::Connection& connection : std::as_const(mChannelConnections))
        disconnect(connection);
    mChannelConnections.clear();
}

void cMiniMeterColumnsItem::RebuildColumns()
{
    QStringList numbers;
    QList<sMiniMeterColumnState> states;
    // The rows as they are now: the list's count follows only after its row signals.
    const int rows = mChannels ? mChannels->rowCount() : 0;
    for (int k = 0; k < mColumns; ++k) {
        // With mFirstIndex 8, eight columns, 14 rows and a view of 4 from row 12, columns 0 to 5
        // have channels, and only columns 4 and 5 are both drawn and shown. Rows outside the list,
        // negative ones included, give a null channel.
        const int row = mFirstIndex + k;
        const cChannel* channel = row >= 0 && row < rows ? mChannels->at(row) : nullptr;
        const bool drawn = channel && channel->uiChannelType() != cChannel::SPACER;
        const bool shown = row >= mFirstVisibleIndex && row < mFirstVisibleIndex + mVisibleCount;
        states.append({drawn, shown});
        numbers.append(drawn ? channel->channelNumberString() : QString());
    }
    // Compared before mStates is replaced below; afterwards both sides would be equal and
    // inViewChanged would never be sent.
    const bool viewMoved = MiniMeterColumnsShown(mStates) != MiniMeterColumnsShown(states);
    if (states != mStates) {
        mStates = states;
        mDirty = true;
    }
    if (numbers != mNumbers) {
        mNumbers = numbers;
        // Runs before numbersChanged, so that a handler of that signal finds labels matching the
        // numbers.
        RebuildLabels();
        Q_EMIT numbersChanged();
    }
    if (viewMoved)
        Q_EMIT inViewChanged();
}

void cMiniMeterColumnsItem::RebuildLabels()
{
    QStringList labels = mNumbers;
    const qreal columnWidth = mColumns > 0 ? width() / mColumns : 0;
    // pixelSize() is -1 for a font sized in points. In that case, or without a width, the labels
    // stay equal to the numbers.
    if (mLabelFont.pixelSize() > 0 && columnWidth > 0) {
        const QFontMetricsF metrics(mLabelFont);
        for (QString& label : labels) {
            const qsizetype pair = label.indexOf(QLatin1Char('/'));
            // For "41/42" the slash is at 2, so cutting there leaves "41". A slash at position 0
            // is left alone, as cutting there would empty the label.
            if (pair > 0 && metrics.horizontalAdvance(label) > columnWidth)
                label.truncate(pair);
        }
    }
    if (labels != mLabels) {
        mLabels = labels;
        Q_EMIT labelsChanged();
    }
}

QSGNode* cMiniMeterColumnsItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (!oldNode) {
        node = NewGeometryNode(
            QSGGeometry::defaultAttributes_ColoredPoint2D(), QSGGeometry::DrawTriangles, new QSGVertexColorMaterial);
    } else if (!(node = ExistingGeometryNode(oldNode))) {
        return oldNode;
    }
    const sMiniMeterColumnsShape shape {float(width()), float(height()), mColumns, float(mRadius), float(mBarHeight)};
    const std::vector<QSGGeometry::ColoredPoint2D> vertices = MiniMeterColumnsVertices(
        shape, mStates, PremultipliedMiniMeterColor(mOddColor), PremultipliedMiniMeterColor(mBarColor));
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(int(vertices.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given. The geometry
    // then holds no vertices and draws nothing.
    if (!vertices.empty())
        std::memcpy(geometry->vertexData(), vertices.data(), vertices.size() * sizeof(QSGGeometry::ColoredPoint2D));
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
