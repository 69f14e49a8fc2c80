#pragma once

#include "drivers/meters/RtaMeterDriver.h"
#include "processing/graphs/QMLPointList.h"
#include "processing/render/QSGRenderBaseItem.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <array>
#include <vector>

class cIndicatorManager;

// The analyser's band levels as four point lists for a QML canvas (RTACanvas): the
// current level and the held maximum of the left (or only) row and of the right row,
// x the band centre in pixels and y a 0 .. 1 share of the display range. The item
// draws nothing itself. New analyser data and property changes only set the flag;
// the item's own 80 ms timer rebuilds the lists while the item is visible (a hidden
// item catches up when shown).
class cRTAGraphItem : public cQSGRenderBaseItem
{
    Q_OBJECT
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(float bandWidth READ bandWidth WRITE setBandWidth NOTIFY bandWidthChanged)
    Q_PROPERTY(float bandHeight READ bandHeight WRITE setBandHeight NOTIFY bandHeightChanged)
    Q_PROPERTY(float leftBase READ leftBase WRITE setLeftBase NOTIFY leftBaseChanged)
    Q_PROPERTY(float rightBase READ rightBase WRITE setRightBase NOTIFY rightBaseChanged)
    Q_PROPERTY(bool stereoMode READ stereoMode WRITE setStereoMode NOTIFY stereoModeChanged)
    Q_PROPERTY(bool maxIndicator READ maxIndicator WRITE setMaxIndicator NOTIFY maxIndicatorChanged)
    Q_PROPERTY(bool lineMode READ lineMode WRITE setLineMode NOTIFY lineModeChanged)
    Q_PROPERTY(bool showRTA READ showRTA WRITE setShowRTA NOTIFY showRTAChanged)
    Q_PROPERTY(int dominantBand READ dominantBand NOTIFY dominantBandChanged)
    Q_PROPERTY(cRtaMeterDriver* meterDriver READ meterDriver WRITE setMeterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(cQMLPointList* pointList READ pointList CONSTANT)
    Q_PROPERTY(cQMLPointList* maxPointList READ maxPointList CONSTANT)
    Q_PROPERTY(cQMLPointList* pointListR READ pointListR CONSTANT)
    Q_PROPERTY(cQMLPointList* maxPointListR READ maxPointListR CONSTANT)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY bandColorChanged)
    Q_PROPERTY(
        QColor dominantBandColor READ dominantBandColor WRITE setDominantBandColor NOTIFY dominantBandColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int bandCount READ bandCountValue NOTIFY stereoModeChanged)

public:
    static constexpr int kRefreshMs = 80;
    // Levels are shown within -40 .. +18 dB whatever the display range.
    static constexpr int kLowestGain = -10240;
    static constexpr int kHighestGain = 4608;

    cRTAGraphItem(const QString& texturePath, QQuickItem* parent);
    ~cRTAGraphItem() override;

    int minDb() const { return mMinDb; }
    void setMinDb(int gain);
    int maxDb() const { return mMaxDb; }
    void setMaxDb(int gain);
    float bandWidth() const { return mBandWidth; }
    void setBandWidth(float width);
    float bandHeight() const { return mBandHeight; }
    void setBandHeight(float height);
    float leftBase() const { return mLeftBase; }
    void setLeftBase(float base);
    float rightBase() const { return mRightBase; }
    void setRightBase(float base);
    bool stereoMode() const { return mStereoMode; }
    void setStereoMode(bool stereo);
    bool maxIndicator() const { return mMaxIndicator; }
    void setMaxIndicator(bool on);
    bool lineMode() const { return mLineMode; }
    void setLineMode(bool on);
    bool showRTA() const { return mShowRTA; }
    void setShowRTA(bool show);
    int dominantBand() const { return mDominantBand; }
    cRtaMeterDriver* meterDriver() const { return mMeterDriver; }
    void setMeterDriver(cRtaMeterDriver* driver);
    cQMLPointList* pointList() const { return mLists[0]; }
    cQMLPointList* maxPointList() const { return mLists[1]; }
    cQMLPointList* pointListR() const { return mLists[2]; }
    cQMLPointList* maxPointListR() const { return mLists[3]; }
    QColor bandColor() const { return ColorOf(mBandColor); }
    void setBandColor(const QColor& color);
    QColor dominantBandColor() const { return ColorOf(mDominantBandColor); }
    void setDominantBandColor(const QColor& color);
    QColor backgroundColor() const { return ColorOf(mBackgroundColor); }
    void setBackgroundColor(const QColor& color);
    int bandCountValue() const { return bandCount(); }

    // The band's left edge as a share of the width: the 31-band table in stereo, the
    // 61-band table in mono, 0 beyond it.
    Q_INVOKABLE virtual float getBandXPosition(int BandIndex) const;
    // The y of the band label row.
    Q_INVOKABLE virtual float getBandYPosition(int BandIndex) const;
    Q_INVOKABLE virtual int MapBandIndex(int BandIndex) const;
    // The band's left edge in pixels.
    virtual float BandLeftX(int BandIndex) const;
    virtual int bandCount() const;

    // The point vectors last handed to the lists, and how many rebuilds ran.
    const std::vector<QPointF>& Points(int list) const { return mPoints[std::size_t(list)]; }
    int RebuildCount() const { return mRebuilds; }

    static const std::array<float, 61>& MonoBandPositions();
    static const std::array<float, 31>& StereoBandPositions();

Q_SIGNALS:
    void minDbChanged();
    void maxDbChanged();
    void bandWidthChanged();
    void bandHeightChanged();
    void leftBaseChanged();
    void rightBaseChanged();
    void stereoModeChanged();
    void maxIndicatorChanged();
    void lineModeChanged();
    void showRTAChanged();
    void dominantBandChanged();
    void meterDriverChanged();
    void bandColorChanged();
    void dominantBandColorChanged();
    void backgroundColorChanged();
    void pointListChanged();

public Q_SLOTS:
    // New analyser data: the next tick rebuilds (it asks for no repaint).
    void SetGeometryDirty();
    // The item's own 80 ms tick: a flagged, visible item rebuilds its lists.
    void UpdateTimer();

protected:
    // Takes the analyser driver of the installed indicators and follows its data;
    // without them (an item made before the hub) it logs and stays without one.
    void TakeMeterDriver(cRtaMeterDriver* (cIndicatorManager::*driver)() const, const char* kind);
    void BuildVertices() override;
    // The item has no vertices of its own.
    void UpdateGeometry(QSGGeometry* geometry) override;

    int mBandIndexOffset = 0;
    bool mFullSetInMono = true;

private:
    using tRgba = std::array<uchar, 4>;
    static tRgba BytesOf(const QColor& color);
    static QColor ColorOf(const tRgba& bytes);
    void SetFlagged() { mGeometryDirty = true; }
    template <typename T> void StoreFlagged(T& member, T value, void (cRTAGraphItem::*changed)());
    void StoreFloat(float& member, float value, void (cRTAGraphItem::*changed)());
    float Share(int gain) const;

    int mMinDb = -10240;
    int mMaxDb = 4608;
    float mBandWidth = 2.0f;
    float mBandHeight = 100.0f;
    float mLeftBase = 10.0f;
    float mRightBase = 100.0f;
    bool mStereoMode = true;
    bool mMaxIndicator = true;
    bool mLineMode = false;
    bool mShowRTA = true;
    UBYTE mDominantBand = 0;
    QPointer<cRtaMeterDriver> mMeterDriver;
    std::array<cQMLPointList*, 4> mLists {};
    std::array<std::vector<QPointF>, 4> mPoints;
    QTimer* mRefreshTimer;
    tRgba mBandColor = {128, 128, 0, 128};
    tRgba mDominantBandColor = {128, 0, 0, 128};
    tRgba mBackgroundColor = {0, 0, 0, 255};
    int mRebuilds = 0;
};
