#pragma once

#include "processing/render/ScaleLabelItem.h"

#include <QPointer>

// The scale at the left of a fader's knob: a 1-pixel tick as wide as the knob and a
// white label per level, the dB levels placed by the fader driver's dB law
// (getFloatValueForDBValue), the MIDI levels evenly. Ticks are one geometry node,
// labels the quads of the window's label atlas.
class cFaderScaleItem : public cScaleLabelItem
{
    Q_OBJECT
    Q_PROPERTY(QObject* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(bool useMidiScale READ useMidiScale WRITE setUseMidiScale NOTIFY useMidiScaleChanged)
    Q_PROPERTY(qreal knobX READ knobX WRITE setKnobX NOTIFY knobXChanged)
    Q_PROPERTY(qreal knobWidth READ knobWidth WRITE setKnobWidth NOTIFY knobWidthChanged)
    Q_PROPERTY(qreal knobHeight READ knobHeight WRITE setKnobHeight NOTIFY knobHeightChanged)
    Q_PROPERTY(qreal minFaderYPosition READ minFaderYPosition WRITE setMinFaderYPosition NOTIFY minFaderYPositionChanged)
    Q_PROPERTY(qreal maxFaderYPosition READ maxFaderYPosition WRITE setMaxFaderYPosition NOTIFY maxFaderYPositionChanged)
    // The ticks, top to bottom, and which of them is the white 0 dB tick (-1: none).
    Q_PROPERTY(QVariantList tickRects READ tickRects NOTIFY layoutChanged)
    Q_PROPERTY(int zeroDbTick READ zeroDbTick NOTIFY layoutChanged)

public:
    explicit cFaderScaleItem(QQuickItem* parent = nullptr);

    QObject* driver() const { return mDriver; }
    void setDriver(QObject* driver);
    bool useMidiScale() const { return mGeometry.midi; }
    void setUseMidiScale(bool useMidiScale);
    qreal knobX() const { return mGeometry.knobX; }
    void setKnobX(qreal knobX);
    qreal knobWidth() const { return mGeometry.knobWidth; }
    void setKnobWidth(qreal knobWidth);
    qreal knobHeight() const { return mGeometry.knobHeight; }
    void setKnobHeight(qreal knobHeight);
    qreal minFaderYPosition() const { return mGeometry.minFaderYPosition; }
    void setMinFaderYPosition(qreal position);
    qreal maxFaderYPosition() const { return mGeometry.maxFaderYPosition; }
    void setMaxFaderYPosition(qreal position);
    QVariantList tickRects() const;
    int zeroDbTick() const;

    // The fader positions of the dB levels by the driver's law (0 for each without a
    // driver or a law).
    QList<double> DriverFractions() const;

Q_SIGNALS:
    void driverChanged();
    void useMidiScaleChanged();
    void knobXChanged();
    void knobWidthChanged();
    void knobHeightChanged();
    void minFaderYPositionChanged();
    void maxFaderYPositionChanged();

protected:
    QList<sScaleLabel> LayOut() override;
    const QStringList& LabelTexts() const override;
    QRgb LabelColor() const override;
    QSGNode* MakeNodes() override;
    void WriteNodes(QSGNode* root) override;

private:
    void OnDriverDestroyed();

    QPointer<QObject> mDriver;
    int mDbLawMethod = -1;
    sFaderScaleGeometry mGeometry;
    QList<sScaleTick> mTicks;
};
