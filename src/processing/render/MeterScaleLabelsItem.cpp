/*
 * Supplies the scale label base class with what is particular to a meter: positions, texts, glyph
 * size and colour. Both range setters pass through SetLayoutInput with their change signal.
 */
#include "processing/render/MeterScaleLabelsItem.h"

cMeterScaleLabelsItem::cMeterScaleLabelsItem(QQuickItem* parent)
    : cScaleLabelItem(parent)
{
}

void cMeterScaleLabelsItem::setMeterMinDb(qreal meterMinDb)
{
    SetLayoutInput(mMeterMinDb, meterMinDb, &cMeterScaleLabelsItem::meterMinDbChanged);
}

void cMeterScaleLabelsItem::setMeterMaxDb(qreal meterMaxDb)
{
    SetLayoutInput(mMeterMaxDb, meterMaxDb, &cMeterScaleLabelsItem::meterMaxDbChanged);
}

QList<sScaleLabel> cMeterScaleLabelsItem::LayOut()
{
    return LayOutMeterScale(width(), height(), mMeterMinDb, mMeterMaxDb, fontPixelSize());
}

const QStringList& cMeterScaleLabelsItem::LabelTexts() const
{
    return MeterScaleTexts();
}

int cMeterScaleLabelsItem::LabelPixelSize() const
{
    // Smaller than the row height, for which LayOut passes fontPixelSize itself.
    return MeterScalePixelSize(fontPixelSize());
}

QRgb cMeterScaleLabelsItem::LabelColor() const
{
    return qRgba(0, 0, 0, 255);
}
