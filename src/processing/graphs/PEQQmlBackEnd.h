#pragma once

#include "core/BrioTypes.h"
#include "models/QQmlObjectListModel.h"
#include "processing/PEQDriverInterface.h"
#include "processing/graphs/CurveMath.h"
#include "processing/graphs/PEQGraphGeometry.h"
#include "processing/graphs/PEQQmlBandBase.h"
#include "processing/graphs/PEQScaleText.h"
#include "processing/render/DrawnItem.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>

#include <vector>

class QTimer;

// The item behind every EQ-style graph: it owns the bands QML declares in bandList,
// keeps them in step with a cPEQDriverInterface both ways (driver signals set the
// bands; drags and pinches on the bands go to the driver), builds the grid as SVG
// path strings and label objects, and draws every curve, fill and handle itself in
// one geometry node. Inputs only set flags: a 20 ms tick asks for a repaint when a
// band or the geometry is dirty and announces a changed grid; band curves are
// recomputed in the paint pass, while the GUI thread waits.
class cPEQQmlBackEnd : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QString svgPathDataScaleMinor READ svgPathDataScaleMinor NOTIFY svgPathDataScaleMinorChanged)
    Q_PROPERTY(QString svgPathDataScaleMajor READ svgPathDataScaleMajor NOTIFY svgPathDataScaleMajorChanged)
    Q_PROPERTY(QString svgPathDataScaleZero READ svgPathDataScaleZero NOTIFY svgPathDataScaleZeroChanged)
    Q_PROPERTY(QQmlObjectListModel<cPEQScaleText>* scaleTextList READ scaleTextList NOTIFY scaleTextListChanged)
    Q_PROPERTY(QQmlListProperty<cPEQQmlBandBase> bandList READ bandList NOTIFY bandListChanged)
    Q_PROPERTY(double zeroYPos READ zeroYPos NOTIFY zeroYPosChanged)
    Q_PROPERTY(int gainRangeMin READ gainRangeMin WRITE setGainRangeMin)
    Q_PROPERTY(int gainRangeMax READ gainRangeMax WRITE setGainRangeMax)
    Q_PROPERTY(QColor combinedColor READ combinedColor WRITE setCombinedColor NOTIFY combinedColorChanged)
    Q_PROPERTY(
        QColor combinedFillColor READ combinedFillColor WRITE setCombinedFillColor NOTIFY combinedFillColorChanged)
    Q_PROPERTY(bool fillCurves READ fillCurves WRITE setFillCurves NOTIFY fillCurvesChanged)
    Q_PROPERTY(bool overviewMode READ overviewMode WRITE setOverviewMode NOTIFY overviewModeChanged)
    Q_PROPERTY(float thickLineWidth READ thickLineWidth WRITE setThickLineWidth NOTIFY thickLineWidthChanged)
    Q_PROPERTY(int dragPointRadius READ dragPointRadius WRITE setDragPointRadius NOTIFY dragPointRadiusChanged)
    Q_PROPERTY(QColor grayFillColor READ grayFillColor WRITE setGrayFillColor NOTIFY grayFillColorChanged)
    Q_PROPERTY(QColor grayLineColor READ grayLineColor WRITE setGrayLineColor NOTIFY grayLineColorChanged)
    Q_PROPERTY(bool fillFromMin READ fillFromMin WRITE setFillFromMin NOTIFY fillFromMinChanged)
    Q_PROPERTY(bool allowSizeChanges READ allowSizeChanges WRITE setAllowSizeChanges NOTIFY allowSizeChangesChanged)
    Q_PROPERTY(float yScaleMargin READ yScaleMargin WRITE setYScaleMargin NOTIFY yScaleMarginChanged)
    Q_PROPERTY(float xScaleMargin READ xScaleMargin WRITE setXScaleMargin NOTIFY xScaleMarginChanged)
    Q_PROPERTY(bool showDragHandles READ showDragHandles WRITE setShowDragHandles NOTIFY showDragHandlesChanged)
    Q_PROPERTY(bool drawCombinedCurve READ drawCombinedCurve WRITE setDrawCombinedCurve NOTIFY drawCombinedCurveChanged)
    Q_PROPERTY(float opacityFalloff READ opacityFalloff WRITE setOpacityFalloff NOTIFY opacityFalloffChanged)

public:
    static constexpr int kTickMs = 20;

    explicit cPEQQmlBackEnd(QQuickItem* parent = nullptr);
    ~cPEQQmlBackEnd() override;

    cPEQDriverInterface* driver() const { return mDriver; }
    void setDriver(cPEQDriverInterface* driver);
    QString svgPathDataScaleMinor() const { return mPathMinor; }
    QString svgPathDataScaleMajor() const { return mPathMajor; }
    QString svgPathDataScaleZero() const { return mPathZero; }
    QQmlObjectListModel<cPEQScaleText>* scaleTextList() const { return mScaleTextList; }
    QQmlListProperty<cPEQQmlBandBase> bandList();
    double zeroYPos() const { return mAxis.DbToPixelY(0); }
    int gainRangeMin() const { return mAxis.gainMin; }
    void setGainRangeMin(int db) { mAxis.gainMin = std::int8_t(db); }
    int gainRangeMax() const { return mAxis.gainMax; }
    void setGainRangeMax(int db) { mAxis.gainMax = std::int8_t(db); }
    QColor combinedColor() const { return mCombinedColor; }
    void setCombinedColor(const QColor& color);
    QColor combinedFillColor() const { return mCombinedFillColor; }
    void setCombinedFillColor(const QColor& color);
    bool fillCurves() const { return mFillCurves; }
    void setFillCurves(bool fill);
    bool overviewMode() const { return mOverviewMode; }
    void setOverviewMode(bool overview) { mOverviewMode = overview; }
    float thickLineWidth() const { return mThickLineWidth; }
    void setThickLineWidth(float width) { mThickLineWidth = width; }
    int dragPointRadius() const { return mDragPointRadius; }
    void setDragPointRadius(int radius) { mDragPointRadius = radius; }
    QColor grayFillColor() const { return mGrayFillColor; }
    void setGrayFillColor(const QColor& color);
    QColor grayLineColor() const { return mGrayLineColor; }
    void setGrayLineColor(const QColor& color);
    bool fillFromMin() const { return mFillFromMin; }
    void setFillFromMin(bool fromMin) { mFillFromMin = fromMin; }
    bool allowSizeChanges() const { return mAllowSizeChanges; }
    void setAllowSizeChanges(bool allow);
    float yScaleMargin() const { return mYScaleMargin; }
    void setYScaleMargin(float margin);
    float xScaleMargin() const { return mXScaleMargin; }
    void setXScaleMargin(float margin);
    bool showDragHandles() const { return mShowDragHandles; }
    void setShowDragHandles(bool show);
    bool drawCombinedCurve() const { return mDrawCombinedCurve; }
    void setDrawCombinedCurve(bool draw);
    float opacityFalloff() const { return mOpacityFalloff; }
    void setOpacityFalloff(float falloff);

    // The graph's axes, for the bands.
    const sCurveAxis& Axis() const { return mAxis; }
    UWORD PixelXToFreq(int x) const { return mAxis.PixelXToFreq(x); }
    float FreqToPixelX(UWORD code) const { return mAxis.FreqToPixelX(code); }
    GAIN PixelYToGain(int y) const { return mAxis.PixelYToGain(y); }
    float DbToPixelY(double db) const { return mAxis.DbToPixelY(db); }

    const std::vector<cPEQQmlBandBase*>& Bands() const { return mBands; }
    const tPolyline& CombinedPoints() const { return mCombined; }
    bool IsGeometryDirty() const { return mGeometryDirty; }
    bool IsScaleChanged() const { return mScaleChanged; }
    bool IsFullyBypassed() const { return mFullyBypassed; }

    // Builds the whole vertex list of a paint (before clipping) and clips it; the
    // paint pass uploads it. Recomputes dirty bands.
    tGraphVertices BuildGraphVertices();

    // The band list must be complete: bands appended later get no connections.
    Q_INVOKABLE void setQMLPEQObjectAndStart(QQuickItem* QMLPEQ);

Q_SIGNALS:
    void driverChanged();
    void svgPathDataScaleMinorChanged();
    void svgPathDataScaleMajorChanged();
    void svgPathDataScaleZeroChanged();
    void scaleTextListChanged();
    void zeroYPosChanged();
    void bandListChanged();
    void combinedColorChanged();
    void combinedFillColorChanged();
    void fillCurvesChanged();
    void overviewModeChanged();
    void thickLineWidthChanged();
    void dragPointRadiusChanged();
    void grayFillColorChanged();
    void grayLineColorChanged();
    void fillFromMinChanged();
    void allowSizeChangesChanged();
    void yScaleMarginChanged();
    void xScaleMarginChanged();
    void showDragHandlesChanged();
    void drawCombinedCurveChanged();
    void opacityFalloffChanged();

public Q_SLOTS:
    // From the driver: the value of band BandIndex.
    void SetBandMeter(unsigned BandIndex, GAIN Meter);
    void SetBandGain(unsigned BandIndex, GAIN Gain);
    void SetBandFreq(unsigned BandIndex, UWORD Freq);
    void SetBandWidth(unsigned BandIndex, UWORD Width);
    void SetBandFreqRange(unsigned BandIndex, UWORD FreqMin, UWORD FreqMax);
    void SetBandType(unsigned BandIndex, UBYTE Type);
    void SetBypass(unsigned BandIndex, bool Bypass);
    void SetFullyBypassed(bool Bypassed);

    // From the bands: band i's value to the driver.
    void BandFreqChanged(int i);
    void BandGainChanged(int i);
    void BandWidthChanged(int i);
    void BandFreqRangeChanged(int i);
    void BandTypeChanged(int i);

    GAIN GetBandGain(int i);
    UWORD GetBandFreq(int i);
    UWORD GetBandWidth(int i);
    GAIN GetBandMeter(int i);
    UWORD GetBandFreqRangeMin(int i);
    UWORD GetBandFreqRangeMax(int i);
    UBYTE GetBandType(int i);

    // Every selected band is pinched.
    void setPinchDelta(double PinchDelta);
    void qmlSizeChanged();
    void InternalActionTick();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    static void AppendBand(QQmlListProperty<cPEQQmlBandBase>* list, cPEQQmlBandBase* band);
    static qsizetype CountBands(QQmlListProperty<cPEQQmlBandBase>* list);
    static cPEQQmlBandBase* BandAt(QQmlListProperty<cPEQQmlBandBase>* list, qsizetype index);
    static void ClearBands(QQmlListProperty<cPEQQmlBandBase>* list);
    static void ReplaceBand(QQmlListProperty<cPEQQmlBandBase>* list, qsizetype index, cPEQQmlBandBase* band);
    static void RemoveLastBand(QQmlListProperty<cPEQQmlBandBase>* list);

    void ForgetBand(cPEQQmlBandBase* band);
    // The band at i, or null after logging "Band index out of range" (with the index
    // when asked).
    cPEQQmlBandBase* BandOrLog(unsigned index, bool withIndex);
    void UpdateSize();
    void Rescale();
    void UpdateScale();
    void ClearScaleText();
    void ReadDriverRanges();
    void AddBandGeometry(tGraphVertices& vertices, cPEQQmlBandBase* band, float base, bool fillCurves) const;
    void UpdateCombinedCurve();

    QPointer<cPEQDriverInterface> mDriver;
    QString mPathMinor;
    QString mPathMajor;
    QString mPathZero;
    QQmlObjectListModel<cPEQScaleText>* mScaleTextList;
    QColor mCombinedColor;
    QColor mCombinedFillColor;
    bool mFillCurves = true;
    bool mOverviewMode = false;
    float mThickLineWidth = 2.0f;
    int mDragPointRadius = 5;
    QColor mGrayFillColor;
    QColor mGrayLineColor;
    bool mFillFromMin = false;
    bool mAllowSizeChanges = false;
    float mYScaleMargin = 0;
    float mXScaleMargin = 0;
    bool mShowDragHandles = true;
    bool mDrawCombinedCurve = true;
    float mOpacityFalloff = 0;

    QQuickItem* mQmlRoot = nullptr;
    QTimer* mTimer = nullptr;
    QList<cPEQQmlBandBase*> mBandList;
    std::vector<cPEQQmlBandBase*> mBands;
    QList<QMetaObject::Connection> mBandConnections;
    sCurveAxis mAxis;
    float mBottomHz = 20.0f;
    float mTopHz = 20000.0f;
    tPolyline mCombined;
    bool mFullyBypassed = false;
    bool mGeometryDirty = false;
    bool mCombinedStale = true;
    bool mScaleChanged = true;
    // A band's selection or line width changed: nothing to recompute, only to draw.
    bool mRedraw = false;
    // Set by the first paint (on the render thread, while the GUI thread waits).
    bool mPainted = false;
};
