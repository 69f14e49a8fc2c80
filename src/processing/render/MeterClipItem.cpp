/*
 * Turns a level into a clip height and the clip height into the strip that covers the meter. A
 * changed level goes through RecalculateForHeight to setClipHeight, whose signal marks the
 * geometry dirty; UpdateGeometry later rebuilds the strip and clears the mark.
 */
#include "processing/render/MeterClipItem.h"

#include "processing/render/MeterClipGeometry.h"

cMeterClipItem::cMeterClipItem(QQuickItem* parent)
    : cQSGRenderBaseItem(QStringLiteral(":/SolidColor"), 0, parent)
{
    connect(this, &cMeterClipItem::clipHeightChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::radiusChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &cMeterClipItem::invertYChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
}

void cMeterClipItem::setRadius(float radius)
{
    if (MeterClipStore(mRadius, qMax(0.0f, radius)))
        Q_EMIT radiusChanged();
}

void cMeterClipItem::setInvertY(bool invertY)
{
    if (MeterClipStore(mInvertY, invertY))
        Q_EMIT invertYChanged();
}

void cMeterClipItem::setClipHeight(float clipHeight)
{
    // A height set from outside lasts until the next recalculation replaces it.
    if (MeterClipStore(mClipHeight, clipHeight))
        Q_EMIT clipHeightChanged();
}

void cMeterClipItem::setMinDb(int minDb)
{
    // Changing either bound leaves the clip height as it is until RecalculateForHeight next runs.
    if (MeterClipStore(mMinDb, minDb))
        Q_EMIT minDbChanged();
}

void cMeterClipItem::setMaxDb(int maxDb)
{
    if (MeterClipStore(mMaxDb, maxDb))
        Q_EMIT maxDbChanged();
}

void cMeterClipItem::setCurrentDb(int currentDb)
{
    if (!MeterClipStore(mCurrentDb, currentDb))
        return;
    Q_EMIT currentDbChanged();
    RecalculateForHeight();
}

void cMeterClipItem::RecalculateForHeight()
{
    // With the default range, level 0 has fraction 0.625, so an item 160 high is covered by 60.
    setClipHeight(MeterClipHeight(mCurrentDb, mMinDb, mMaxDb, float(height())));
}

void cMeterClipItem::UpdateGeometry(QSGGeometry* geometry)
{
    const sClipStripShape shape { float(width()), float(height()), mRadius, mClipHeight, mInvertY };
    geometry->allocate(ClipStripVertexCount(shape));
    WriteClipStrip(shape, geometry->vertexDataAsPoint2D());
    mGeometryDirty = false;
}
