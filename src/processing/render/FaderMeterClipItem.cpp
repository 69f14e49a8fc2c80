/*
 * Keeps the overlay's shape in properties and rebuilds one vertex-coloured strip from them when
 * something has changed. A setter stores its value and emits its signal; the constructor ties the
 * signals of all that is drawn to SetGeometryDirty, which raises the flag and requests a frame.
 * updatePaintNode then copies the properties into a shape, writes the vertices and lowers the
 * flag.
 */
#include "processing/render/FaderMeterClipItem.h"

#include "processing/render/GeometryNode.h"
#include "core/Logger.h"
#include "processing/render/MeterClipGeometry.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

cFaderMeterClipItem::cFaderMeterClipItem(QQuickItem* parent)
    : cDrawnItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &cFaderMeterClipItem::SetGeometryDirty);
    // The clip height depends on the item's height, so this change needs more than a rebuild.
    connect(this, &QQuickItem::heightChanged, this, &cFaderMeterClipItem::SetHeightDirty);
    // The dB properties are left out because the strip does not read them; a level acts through
    // clipHeight.
    for (auto changed : {&cFaderMeterClipItem::radiusChanged, &cFaderMeterClipItem::invertYChanged,
             &cFaderMeterClipItem::clipHeightChanged, &cFaderMeterClipItem::colorChanged,
             &cFaderMeterClipItem::knobHeightChanged, &cFaderMeterClipItem::knobStripeHeightChanged,
             &cFaderMeterClipItem::knobYPosChanged, &cFaderMeterClipItem::knobStripeYPosChanged,
             &cFaderMeterClipItem::knobColorChanged})
        connect(this, changed, this, &cFaderMeterClipItem::SetGeometryDirty);
}

void cFaderMeterClipItem::setRadius(float radius)
{
    // Negative radii are stored as 0.
    if (MeterClipStore(mRadius, qMax(0.0f, radius)))
        Q_EMIT radiusChanged();
}

void cFaderMeterClipItem::setInvertY(bool invertY)
{
    if (MeterClipStore(mInvertY, invertY))
        Q_EMIT invertYChanged();
}

void cFaderMeterClipItem::setClipHeight(float clipHeight)
{
    if (MeterClipStore(mClipHeight, clipHeight))
        Q_EMIT clipHeightChanged();
}

void cFaderMeterClipItem::setColor(const QColor& color)
{
    if (!MeterClipStore(mColor, color))
        return;
    // The signal also raises the dirty flag, which a new colour needs because colours are written
    // into the vertices, not the material.
    Q_EMIT colorChanged();
    RequestFrame();
}

void cFaderMeterClipItem::setKnobHeight(float knobHeight)
{
    if (MeterClipStore(mKnobHeight, knobHeight))
        Q_EMIT knobHeightChanged();
}

void cFaderMeterClipItem::setKnobStripeHeight(float knobStripeHeight)
{
    if (MeterClipStore(mKnobStripeHeight, knobStripeHeight))
        Q_EMIT knobStripeHeightChanged();
}

void cFaderMeterClipItem::setKnobYPos(float knobYPos)
{
    if (MeterClipStore(mKnobYPos, knobYPos))
        Q_EMIT knobYPosChanged();
}

void cFaderMeterClipItem::setKnobStripeYPos(float knobStripeYPos)
{
    if (MeterClipStore(mKnobStripeYPos, knobStripeYPos))
        Q_EMIT knobStripeYPosChanged();
}

void cFaderMeterClipItem::setMinDb(int minDb)
{
    if (MeterClipStore(mMinDb, minDb))
        Q_EMIT minDbChanged();
}

void cFaderMeterClipItem::setMaxDb(int maxDb)
{
    if (MeterClipStore(mMaxDb, maxDb))
        Q_EMIT maxDbChanged();
}

void cFaderMeterClipItem::setCurrentDb(int currentDb)
{
    if (!MeterClipStore(mCurrentDb, currentDb))
        return;
    Q_EMIT currentDbChanged();
    RecalculateClipHeight();
}

void cFaderMeterClipItem::setKnobColor(const QColor& knobColor)
{
    if (!MeterClipStore(mKnobColor, knobColor))
        return;
    Q_EMIT knobColorChanged();
    RequestFrame();
}

void cFaderMeterClipItem::RecalculateClipHeight()
{
    // Goes through the setter, so a new height is signalled and repainted like one set from QML,
    // and replaces it.
    setClipHeight(MeterClipHeight(mCurrentDb, mMinDb, mMaxDb, float(height())));
}

void cFaderMeterClipItem::SetGeometryDirty()
{
    mGeometryDirty = true;
    RequestFrame();
}

void cFaderMeterClipItem::SetHeightDirty()
{
    RecalculateClipHeight();
    // Needed even if the clip height comes out the same, since the strip also contains the item's
    // height.
    SetGeometryDirty();
}

QSGNode* cFaderMeterClipItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (!oldNode) {
        node = NewGeometryNode(
            QSGGeometry::defaultAttributes_ColoredPoint2D(), QSGGeometry::DrawTriangleStrip, new QSGVertexColorMaterial);
        // A new node has no vertices yet, and the flag may have been lowered for an earlier node.
        mGeometryDirty = true;
    } else if (!(node = ExistingGeometryNode(oldNode))) {
        // Without a geometry node to write to, the old node stays and the flag remains up.
        return oldNode;
    }
    // The scene graph may call with nothing changed; the vertices are then kept.
    if (!mGeometryDirty)
        return node;
    sFaderMeterShape shape;
    shape.strip = {float(width()), float(height()), mRadius, mClipHeight, mInvertY};
    shape.color = mColor;
    shape.knobColor = mKnobColor;
    shape.knobYPos = mKnobYPos;
    shape.knobHeight = mKnobHeight;
    shape.knobStripeYPos = mKnobStripeYPos;
    shape.knobStripeHeight = mKnobStripeHeight;
    QSGGeometry* geometry = node->geometry();
    // The count varies with the shape, and allocate may move the data, so the vertex pointer is
    // fetched only afterwards.
    geometry->allocate(FaderMeterVertexCount(shape));
    WriteFaderMeter(shape, geometry->vertexDataAsColoredPoint2D());
    // Without this the renderer would go on drawing the old vertices.
    node->markDirty(QSGNode::DirtyGeometry);
    mGeometryDirty = false;
    return node;
}
