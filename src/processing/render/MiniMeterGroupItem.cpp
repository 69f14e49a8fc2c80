/*
 * Follows the meters of a slice of channels and paints each as a column of blocks, rewriting as
 * few vertices as it can. mDrivers and mLevels run in parallel, one entry per slot, and are
 * rebuilt together by AllChannelsDataChanged. From there a gain change goes through UpdateLevel
 * and SetLevel into mLevels and sets mDirty, and the next tick asks for a frame. updatePaintNode
 * then compares mLevels with mPaintedLevels, the levels already in the vertex buffer, to find the
 * slots that need new colours.
 */
#include "processing/render/MiniMeterGroupItem.h"

#include "processing/render/GeometryNode.h"
#include "channels/strips/AudioChannel.h"
#include "core/Logger.h"
#include "drivers/GlobalUpdate.h"
#include "drivers/meters/MeteringDriver.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

cMiniMeterGroupItem::cMiniMeterGroupItem(QQuickItem* parent)
    : cDrawnItem(parent)
{
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMiniMeterGroupItem::UpdateTimer);
    // A new size or block size moves every block: the next tick repaints.
    for (auto changed : {&QQuickItem::widthChanged, &QQuickItem::heightChanged})
        connect(this, changed, this, &cMiniMeterGroupItem::SetDirty);
    for (auto changed : {&cMiniMeterGroupItem::blockWidthChanged, &cMiniMeterGroupItem::blockHeightChanged})
        connect(this, changed, this, &cMiniMeterGroupItem::SetDirty);
}

cMiniMeterGroupItem::~cMiniMeterGroupItem()
{
    DisconnectDrivers();
    DisconnectModel();
}

void cMiniMeterGroupItem::setMinDb(float minDb)
{
    if (mMinDb == minDb)
        return;
    mMinDb = minDb;
    mDirty = true;
    Q_EMIT minDbChanged();
}

void cMiniMeterGroupItem::setMaxDb(float maxDb)
{
    if (mMaxDb == maxDb)
        return;
    mMaxDb = maxDb;
    mDirty = true;
    Q_EMIT maxDbChanged();
}

void cMiniMeterGroupItem::setBlockWidth(float blockWidth)
{
    if (mBlockWidth == blockWidth)
        return;
    // mDirty is not set here: the constructor connects the signal below to SetDirty. The same
    // holds for the block height.
    mBlockWidth = blockWidth;
    Q_EMIT blockWidthChanged();
}

void cMiniMeterGroupItem::setBlockHeight(float blockHeight)
{
    if (mBlockHeight == blockHeight)
        return;
    mBlockHeight = blockHeight;
    Q_EMIT blockHeightChanged();
}

void cMiniMeterGroupItem::setEnabled(bool enabled)
{
    // Taken before mEnabled is overwritten. mEnabled in turn must be set before the loop below,
    // because UpdateLevel does nothing while it is false.
    const bool resumed = enabled && !mEnabled;
    mEnabled = enabled;
    if (!enabled) {
        // Slots without a meter go to 0 too, so they show unlit blocks while disabled instead of
        // staying transparent.
        for (float& level : mLevels)
            level = 0.0f;
        mDirty = true;
    } else if (resumed) {
        // Back from the unlit rest state: every slot shows its meter (or nothing) again
        // at once, not only once its level next changes.
        for (int slot = 0; slot < mLevels.size(); ++slot)
            UpdateLevel(slot);
    }
    Q_EMIT enabledChanged();
}

void cMiniMeterGroupItem::setChannels(QQmlObjectListModel<cChannel>* AllChannels, int StartIndex, int Count)
{
    // Drops the connections to the previous list first; without this, setting the same list again
    // would run AllChannelsDataChanged twice for each row change.
    DisconnectModel();
    mAllChannels = AllChannels;
    if (mAllChannels) {
        mModelConnections = {
            connect(mAllChannels, &QObject::destroyed, this, &cMiniMeterGroupItem::AllChannelsDestroyed),
            connect(mAllChannels, &QAbstractItemModel::rowsInserted, this,
                &cMiniMeterGroupItem::AllChannelsDataChanged),
            connect(mAllChannels, &QAbstractItemModel::rowsRemoved, this,
                &cMiniMeterGroupItem::AllChannelsDataChanged),
            connect(
                mAllChannels, &QAbstractItemModel::rowsMoved, this, &cMiniMeterGroupItem::AllChannelsDataChanged),
        };
    }
    mStartIndex = StartIndex;
    mCount = qMax(0, Count);
    AllChannelsDataChanged();
}

void cMiniMeterGroupItem::AllChannelsDestroyed()
{
    // The slots keep their drivers and levels here, as each driver's own destroyed signal clears
    // its slot. The null pointer keeps a later rebuild from asking the dead list for its rows.
    DisconnectModel();
    mAllChannels = nullptr;
}

void cMiniMeterGroupItem::AllChannelsDataChanged()
{
    // The connected lambdas hold slot numbers of the old lists. Left connected, a driver that
    // moved to another slot would still update its former one.
    DisconnectDrivers();
    mDrivers.clear();
    mLevels.clear();
    // The rows as they are now: the list's count follows only after its row signals.
    if (mStartIndex >= 0 && mAllChannels && mStartIndex < mAllChannels->rowCount()) {
        const int end = qMin(mAllChannels->rowCount(), mStartIndex + mCount);
        for (int row = mStartIndex; row < end; ++row) {
            // The slot is the row less mStartIndex: with start 8, count 8 and 12 rows, rows 8 to
            // 11 fill slots 0 to 3, and the loop at the end pads slots 4 to 7 with empty entries.
            const int slot = int(mDrivers.size());
            cChannel* channel = mAllChannels->at(row);
            auto* audio = channel && channel->isAudioChannel() ? qobject_cast<cAudioChannel*>(channel) : nullptr;
            cMeteringDriver* driver = audio ? audio->meterDriver() : nullptr;
            mDrivers.append(driver);
            // Every slot gets both entries, with or without a driver, so that the two lists keep
            // the same length and one index serves both.
            mLevels.append(kMiniMeterNoMeter);
            if (!driver)
                continue;
            mDriverConnections.append(
                connect(driver, &QObject::destroyed, this, [this, slot] { DriverDestroyed(slot); }));
            mDriverConnections.append(
                connect(driver, &cMeteringDriver::gainChanged, this, [this, slot] { UpdateLevel(slot); }));
            // While disabled, a slot with a driver starts at 0; setEnabled reads the real gain
            // once metering resumes.
            mLevels[slot] = mEnabled ? MiniMeterLevelFraction(driver->gain(), mMinDb, mMaxDb) : 0.0f;
        }
    }
    while (mDrivers.size() < mCount) {
        mDrivers.append(nullptr);
        mLevels.append(kMiniMeterNoMeter);
    }
    mDirty = true;
}

void cMiniMeterGroupItem::UpdateTimer()
{
    if (!mDirty)
        return;
    // However many levels moved since the last tick, they lead to this one request.
    RequestFrame();
    mDirty = false;
}

void cMiniMeterGroupItem::DisconnectDrivers()
{
    for (const QMetaObject::Connection& connection : std::as_const(mDriverConnections))
        disconnect(connection);
    mDriverConnections.clear();
}

void cMiniMeterGroupItem::DisconnectModel()
{
    for (const QMetaObject::Connection& connection : std::as_const(mModelConnections))
        disconnect(connection);
    mModelConnections.clear();
}

void cMiniMeterGroupItem::UpdateLevel(int slot)
{
    // Gain changes are ignored while disabled, so the unlit levels set by setEnabled stay as they
    // are.
    if (!mEnabled || slot < 0 || slot >= mLevels.size())
        return;
    const cMeteringDriver* driver = mDrivers[slot];
    SetLevel(slot, driver ? MiniMeterLevelFraction(driver->gain(), mMinDb, mMaxDb) : kMiniMeterNoMeter);
}

void cMiniMeterGroupItem::DriverDestroyed(int slot)
{
    if (slot < 0 || slot >= mLevels.size())
        return;
    // Without this, the next UpdateLevel for the slot, for example when metering resumes, would
    // read the gain through a dangling pointer.
    mDrivers[slot] = nullptr;
    mLevels[slot] = kMiniMeterNoMeter;
    mDirty = true;
}

void cMiniMeterGroupItem::SetLevel(int slot, float level)
{
    // Gains beyond the range are clamped to the same fraction, so with a maximum of 18 dB a move
    // from 20 to 25 dB stays at 1 and causes no repaint. The slot must be in range; UpdateLevel
    // checks it.
    if (mLevels[slot] == level)
        return;
    mLevels[slot] = level;
    mDirty = true;
}

QSGNode* cMiniMeterGroupItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (!oldNode) {
        node = NewGeometryNode(
            QSGGeometry::defaultAttributes_ColoredPoint2D(), QSGGeometry::DrawTriangles, new QSGVertexColorMaterial);
    } else if (!(node = ExistingGeometryNode(oldNode))) {
        return oldNode;
    }

    const sMiniMeterShape shape {float(width()), float(height()), mBlockWidth, mBlockHeight};
    const int slots = int(mLevels.size());
    QSGGeometry* geometry = node->geometry();
    const int count = MiniMeterVertexCount(shape, slots);
    // New positions when the size or the slots changed; otherwise only the slots whose
    // level moved get new colours.
    const bool layout = !oldNode || !(shape == mPaintedShape) || geometry->vertexCount() != count;
    if (layout) {
        geometry->allocate(count);
        WriteMiniMeterBlocks(shape, slots, geometry->vertexDataAsColoredPoint2D());
        mPaintedShape = shape;
        // Emptying this cannot lead to a bad index below: a layout pass colours every slot without
        // reading it. Without a layout pass the vertex count is unchanged, so the list still has
        // one entry per slot.
        mPaintedLevels.clear();
    }
    if (count == 0) {
        if (layout)
            node->markDirty(QSGNode::DirtyGeometry);
        return node;
    }
    bool changed = layout;
    QSGGeometry::ColoredPoint2D* vertices = geometry->vertexDataAsColoredPoint2D();
    for (int slot = 0; slot < slots; ++slot) {
        const float level = mLevels[slot];
        if (!layout && mPaintedLevels[slot] == level)
            continue;
        // Each slot owns 60 consecutive vertices, so slot 2 starts at vertex 120.
        WriteMiniMeterSlotColors(level, vertices + slot * kMiniMeterVerticesPerSlot);
        changed = true;
    }
    mPaintedLevels = mLevels;
    if (changed)
        node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
