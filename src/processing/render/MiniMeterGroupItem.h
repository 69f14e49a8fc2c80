#pragma once

#include "models/QQmlObjectListModel.h"
#include "processing/render/DrawnItem.h"
#include "processing/render/MiniMeterGeometry.h"

#include <QList>
#include <QMetaObject>

class cChannel;
class cMeteringDriver;

// A row of ten-block meters for a slice of a channel list (the overview strip shows
// one per group of channels). Each slot follows the channel meter of an audio channel;
// a slot past the end of the list, or holding a channel without a meter, stays
// transparent. Levels are kept as fractions when a meter reports a change, never read
// at paint time, and repaints are coalesced by the shared 40 ms refresh tick: at most
// one a tick, and none while nothing changed.
//
// Its own `enabled` stands in for the item property of that name: false stops
// metering and shows every slot as ten unlit blocks.
class cMiniMeterGroupItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(float minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(float maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(float blockWidth READ blockWidth WRITE setBlockWidth NOTIFY blockWidthChanged)
    Q_PROPERTY(float blockHeight READ blockHeight WRITE setBlockHeight NOTIFY blockHeightChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using tChannelList = QQmlObjectListModel<cChannel>;

    explicit cMiniMeterGroupItem(QQuickItem* parent = nullptr);
    ~cMiniMeterGroupItem() override;

    float minDb() const { return mMinDb; }
    void setMinDb(float minDb);
    float maxDb() const { return mMaxDb; }
    void setMaxDb(float maxDb);
    float blockWidth() const { return mBlockWidth; }
    void setBlockWidth(float blockWidth);
    float blockHeight() const { return mBlockHeight; }
    void setBlockHeight(float blockHeight);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);

    // Shows `Count` slots from row `StartIndex` of the list, again whenever rows of the
    // list are inserted, removed or moved.
    Q_INVOKABLE void setChannels(QQmlObjectListModel<cChannel>* AllChannels, int StartIndex, int Count);

    // The level of every slot: kMiniMeterNoMeter, or a fraction 0 .. 1.
    const QList<float>& Levels() const { return mLevels; }
    bool IsDirty() const { return mDirty; }

Q_SIGNALS:
    void minDbChanged();
    void maxDbChanged();
    void blockWidthChanged();
    void blockHeightChanged();
    void enabledChanged();

public Q_SLOTS:
    void AllChannelsDestroyed();
    void AllChannelsDataChanged();
    void UpdateTimer();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void SetDirty() { mDirty = true; }
    void DisconnectDrivers();
    void DisconnectModel();
    void UpdateLevel(int slot);
    void DriverDestroyed(int slot);
    void SetLevel(int slot, float level);

    tChannelList* mAllChannels = nullptr;
    int mStartIndex = 0;
    int mCount = 0;
    QList<cMeteringDriver*> mDrivers;
    QList<float> mLevels;
    float mMinDb = -40.0f;
    float mMaxDb = 18.0f;
    float mBlockHeight = 0;
    float mBlockWidth = 0;
    bool mDirty = true;
    bool mEnabled = false;

    QList<QMetaObject::Connection> mModelConnections;
    QList<QMetaObject::Connection> mDriverConnections;

    // What the last paint drew: the block positions are written again only when these
    // change, the colours of a slot only when its level changed.
    sMiniMeterShape mPaintedShape;
    QList<float> mPaintedLevels;
};
