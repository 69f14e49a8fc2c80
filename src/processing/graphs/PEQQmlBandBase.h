#pragma once

#include "core/BrioTypes.h"
#include "processing/graphs/CurveMath.h"

#include <QColor>
#include <QObject>
#include <QPointF>

#include <vector>

class cPEQQmlBackEnd;

// One curve of an EQ-style graph: its parameter codes, the ranges that dragging and
// pinching may reach, its colours, and after UpdateSPlaneCalculation its response in
// dB per pixel column and the thinned polylines to draw. Values set from the driver
// only mark the band dirty; the user's edits (drag, pinch) also emit FreqChanged,
// GainChanged or WidthChanged, which the back end relays to the driver.
class cPEQQmlBandBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF graphDragPoint READ GetGraphDragPoint NOTIFY graphDragPointChanged)
    Q_PROPERTY(bool drawBand READ drawBand WRITE setDrawBand NOTIFY drawBandChanged)
    Q_PROPERTY(bool bypassed READ bypassed WRITE setBypassed NOTIFY bypassedChanged)
    Q_PROPERTY(
        double frequencyRangeMin READ frequencyRangeMin WRITE setFrequencyRangeMin NOTIFY frequencyRangeMinChanged)
    Q_PROPERTY(
        double frequencyRangeMax READ frequencyRangeMax WRITE setFrequencyRangeMax NOTIFY frequencyRangeMaxChanged)
    Q_PROPERTY(double gainRangeMin READ gainRangeMin WRITE setGainRangeMin NOTIFY gainRangeMinChanged)
    Q_PROPERTY(double gainRangeMax READ gainRangeMax WRITE setGainRangeMax NOTIFY gainRangeMaxChanged)
    Q_PROPERTY(bool addToCombined READ addToCombined WRITE setAddToCombined)
    Q_PROPERTY(QColor bandLineColor READ bandLineColor WRITE setBandLineColor NOTIFY bandLineColorChanged)
    Q_PROPERTY(QColor bandFillColor READ bandFillColor WRITE setBandFillColor NOTIFY bandFillColorChanged)
    Q_PROPERTY(double bandLineWidth READ bandLineWidth WRITE setBandLineWidth NOTIFY bandLineWidthChanged)
    Q_PROPERTY(bool bandSelected READ bandSelected WRITE setBandSelected NOTIFY bandSelectedChanged)

public:
    explicit cPEQQmlBandBase(int type, QObject* parent = nullptr);
    ~cPEQQmlBandBase() override;

    bool drawBand() const { return mDrawBand; }
    void setDrawBand(bool draw);
    bool bypassed() const { return mBypassed; }
    void setBypassed(bool bypassed);
    double frequencyRangeMin() const;
    void setFrequencyRangeMin(double hz);
    double frequencyRangeMax() const;
    void setFrequencyRangeMax(double hz);
    double gainRangeMin() const { return mGainMin / 256.0; }
    void setGainRangeMin(double db);
    double gainRangeMax() const { return mGainMax / 256.0; }
    void setGainRangeMax(double db);
    bool addToCombined() const { return mAddToCombined; }
    void setAddToCombined(bool add) { mAddToCombined = add; }
    QColor bandLineColor() const { return mLineColor; }
    void setBandLineColor(const QColor& color);
    QColor bandFillColor() const { return mFillColor; }
    void setBandFillColor(const QColor& color);
    double bandLineWidth() const { return mLineWidth; }
    void setBandLineWidth(double width);
    bool bandSelected() const { return mSelected; }
    void setBandSelected(bool selected);

    // What the back end and the drawing read.
    UWORD Frequency() const { return mFrequency; }
    UWORD Width() const { return mWidth; }
    GAIN Gain() const { return mGain; }
    GAIN Meter() const { return mMeter; }
    UWORD FrequencyRangeMinCode() const { return mFreqMin; }
    UWORD FrequencyRangeMaxCode() const { return mFreqMax; }
    bool IsDirty() const { return mDirty; }
    void SetDirty() { mDirty = true; }
    void ClearDirty() { mDirty = false; }
    int PixelWidth() const { return mPixelWidth; }
    const std::vector<double>& Response() const { return mResponse; }
    const tPolyline& LinePoints() const { return mLinePoints; }
    const tPolyline& FillPoints() const { return mFillPoints; }
    // The line width drawn: bandLineWidth, or 2 when it is 0 or less.
    float DrawnLineWidth() const { return mLineWidth > 0 ? float(mLineWidth) : 2.0f; }
    cPEQQmlBackEnd* BackEnd() const { return mBackEnd; }
    void SetBackEnd(cPEQQmlBackEnd* backEnd) { mBackEnd = backEnd; }

Q_SIGNALS:
    void drawBandChanged();
    void graphDragPointChanged();
    void bypassedChanged();
    void bandLineColorChanged();
    void bandFillColorChanged();
    void bandSelectedChanged();
    void frequencyRangeMinChanged();
    void frequencyRangeMaxChanged();
    void gainRangeMinChanged();
    void gainRangeMaxChanged();
    void bandLineWidthChanged();
    // The user changed the value (never sent for values from the driver).
    void FreqChanged();
    void GainChanged();
    void WidthChanged();

public Q_SLOTS:
    virtual void SetPixelWidth(int pixelWidth);
    virtual QPointF GetGraphDragPoint();
    // The new handle centre in item pixels.
    virtual void setDragPos(int XPos, int YPos);
    // The change of the distance between two fingers, in millimetres.
    virtual void setPinchDelta(double PinchDelta);
    virtual void UpdateSPlaneCalculation();
    virtual void SetType(UBYTE type);
    virtual UBYTE GetType();

    void SetFrequency(UWORD frequency);
    void SetWidth(UWORD width);
    void SetGain(UWORD gain);
    void SetMeter(GAIN meter);
    void SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax);

protected:
    // The frequency code of a dragged x, within the frequency range.
    UWORD DraggedFrequency(int x) const;
    // Stores the dB values as the response and their thinned polyline as line and fill.
    void StoreCurve(std::vector<double>&& db);
    // The thinned polyline of dB values on the back end's axis.
    tPolyline CurveOf(const std::vector<double>& db) const;
    // Adds a pinch step to the width, clamped to the width range; emits WidthChanged.
    void ApplyWidth(double width);

    UWORD mFrequency = 10699;
    UWORD mWidth = 0;
    GAIN mGain = 0;
    GAIN mMeter = 0;
    bool mDirty = false;
    UWORD mFreqMin = 10699;
    UWORD mFreqMax = 56622;
    GAIN mGainMin = -3840;
    GAIN mGainMax = 3840;
    UWORD mWidthMin = 0;
    UWORD mWidthMax = 0x1880;
    double mLineWidth = -1.0;
    bool mBypassed = false;
    bool mDrawBand = true;
    cPEQQmlBackEnd* mBackEnd = nullptr;
    int mPixelWidth = 0;
    std::vector<double> mResponse;
    std::vector<double> mOmega;
    std::vector<double> mOmega2;
    bool mAddToCombined = true;
    QColor mLineColor = QColor(0, 255, 0);
    QColor mFillColor = QColor::fromRgba64(0, 0xffff, 0, 0x7f7f);
    tPolyline mLinePoints;
    tPolyline mFillPoints;
    bool mSelected = false;
    qint32 mType = 0;
};
