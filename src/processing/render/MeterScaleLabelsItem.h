#pragma once

#include "processing/render/ScaleLabelItem.h"

// The black dB labels on a fader's meter: the fader scale's levels strictly inside the
// meter's range, each centred on its level across the item's width, in a row of
// fontPixelSize drawn in four fifths of it (at least 6 pixels).
class cMeterScaleLabelsItem : public cScaleLabelItem
{
    Q_OBJECT
    Q_PROPERTY(qreal meterMinDb READ meterMinDb WRITE setMeterMinDb NOTIFY meterMinDbChanged)
    Q_PROPERTY(qreal meterMaxDb READ meterMaxDb WRITE setMeterMaxDb NOTIFY meterMaxDbChanged)

public:
    explicit cMeterScaleLabelsItem(QQuickItem* parent = nullptr);

    qreal meterMinDb() const { return mMeterMinDb; }
    void setMeterMinDb(qreal meterMinDb);
    qreal meterMaxDb() const { return mMeterMaxDb; }
    void setMeterMaxDb(qreal meterMaxDb);

Q_SIGNALS:
    void meterMinDbChanged();
    void meterMaxDbChanged();

protected:
    QList<sScaleLabel> LayOut() override;
    const QStringList& LabelTexts() const override;
    int LabelPixelSize() const override;
    QRgb LabelColor() const override;

private:
    qreal mMeterMinDb = -40;
    qreal mMeterMaxDb = 18;
};
