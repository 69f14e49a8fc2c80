#pragma once

#include "models/QQmlObjectListModel.h"
#include "processing/render/DrawnItem.h"
#include "processing/render/MiniMeterColumnsGeometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QStringList>

class cChannel;

// The columns of one mini meter group, behind its meters: every second column in the
// odd colour (the first rounded on the left as the group is), a bar along the bottom of
// each column whose channel the tray shows now, and the channel numbers for the texts
// above the meters. Columns past the end of the list, and spacers, stay empty.
//
// Changes only set a flag; the shared 40 ms refresh tick repaints, while the item is
// visible, once whatever changed: the channels, the part in view, the size or colours.
// Scrolling the tray repaints only the groups whose bars move.
//
// The labels are the numbers as they fit a column: a number wider than the column in
// the label font (the smallest a label may be drawn) is cut to its first channel
// ("41/42" to "41"), so that no label runs into its neighbour's.
class cMiniMeterColumnsItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannel>* channels READ channels WRITE setChannels NOTIFY channelsChanged)
    Q_PROPERTY(int firstIndex READ firstIndex WRITE setFirstIndex NOTIFY firstIndexChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(int firstVisibleIndex READ firstVisibleIndex WRITE setFirstVisibleIndex NOTIFY firstVisibleIndexChanged)
    Q_PROPERTY(int visibleCount READ visibleCount WRITE setVisibleCount NOTIFY visibleCountChanged)
    Q_PROPERTY(QColor oddColor READ oddColor WRITE setOddColor NOTIFY oddColorChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY barColorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal barHeight READ barHeight WRITE setBarHeight NOTIFY barHeightChanged)
    // The channel number of every column, empty where the column draws nothing.
    Q_PROPERTY(QStringList numbers READ numbers NOTIFY numbersChanged)
    // The font a label takes at its smallest (its pixel size set); without one every
    // number is its own label.
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    // The text above every column: its number, cut to the first channel where it does
    // not fit the column in the label font.
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)
    // Per column whether its bar shows.
    Q_PROPERTY(QList<bool> inView READ inView NOTIFY inViewChanged)

public:
    using tChannelList = QQmlObjectListModel<cChannel>;

    explicit cMiniMeterColumnsItem(QQuickItem* parent = nullptr);
    ~cMiniMeterColumnsItem() override;

    tChannelList* channels() const { return mChannels; }
    void setChannels(tChannelList* channels);
    int firstIndex() const { return mFirstIndex; }
    void setFirstIndex(int firstIndex);
    int columns() const { return mColumns; }
    void setColumns(int columns);
    int firstVisibleIndex() const { return mFirstVisibleIndex; }
    void setFirstVisibleIndex(int index);
    int visibleCount() const { return mVisibleCount; }
    void setVisibleCount(int count);
    QColor oddColor() const { return mOddColor; }
    void setOddColor(const QColor& color);
    QColor barColor() const { return mBarColor; }
    void setBarColor(const QColor& color);
    qreal radius() const { return mRadius; }
    void setRadius(qreal radius);
    qreal barHeight() const { return mBarHeight; }
    void setBarHeight(qreal height);
    QStringList numbers() const { return mNumbers; }
    QFont labelFont() const { return mLabelFont; }
    void setLabelFont(const QFont& font);
    QStringList labels() const { return mLabels; }
    QList<bool> inView() const;

    const QList<sMiniMeterColumnState>& States() const { return mStates; }
    bool IsDirty() const { return mDirty; }

Q_SIGNALS:
    void channelsChanged();
    void firstIndexChanged();
    void columnsChanged();
    void firstVisibleIndexChanged();
    void visibleCountChanged();
    void oddColorChanged();
    void barColorChanged();
    void radiusChanged();
    void barHeightChanged();
    void numbersChanged();
    void labelFontChanged();
    void labelsChanged();
    void inViewChanged();

public Q_SLOTS:
    void UpdateTimer();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void SetDirty() { mDirty = true; }
    template <typename T>
    void SetAndRebuild(T& member, const T& value, void (cMiniMeterColumnsItem::*changed)());
    template <typename T>
    void SetAndRepaint(T& member, const T& value, void (cMiniMeterColumnsItem::*changed)());
    void DisconnectChannels();
    // Reads the columns' channels and what the tray shows again.
    void RebuildColumns();
    // Fits the numbers to the columns' width again.
    void RebuildLabels();

    tChannelList* mChannels = nullptr;
    QList<QMetaObject::Connection> mChannelConnections;
    int mFirstIndex = 0;
    int mColumns = kMiniMeterColumns;
    int mFirstVisibleIndex = 0;
    int mVisibleCount = 0;
    QColor mOddColor = QColor(0x11, 0x34, 0x38);
    QColor mBarColor = Qt::yellow;
    qreal mRadius = 0;
    qreal mBarHeight = 0;
    QStringList mNumbers;
    QFont mLabelFont;
    QStringList mLabels;
    QList<sMiniMeterColumnState> mStates;
    bool mDirty = true;
};
