/*
 * Lays out and draws a fader's scale, the ticks as coloured triangles and the labels in a child
 * node. Unless the MIDI scale is chosen, the driver itself supplies a fraction for each dB level
 * through a method found by name, so it needs no particular class. LayOut hands these and the
 * geometry to LayOutFaderScale, keeps the ticks and returns the labels. The getters have the
 * layout brought up to date before reading the ticks, which WriteNodes later turns into vertices.
 */
#include "processing/render/FaderScaleItem.h"

#include "processing/render/GeometryNode.h"
#include "processing/render/ScaleLabelNode.h"

#include <QMetaMethod>
#include <QSGVertexColorMaterial>

#include <cmath>

namespace {

// The index of the driver's one-argument getFloatValueForDBValue (a C++ invokable or a
// QML function), or -1.
int FaderScaleDbLawMethod(const QObject* driver)
{
    if (!driver)
        return -1;
    const QMetaObject* meta = driver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        // Matched by name and count, because a lookup by signature would need the parameter type,
        // which differs between C++ methods and QML functions. The first match wins.
        const QMetaMethod method = meta->method(i);
        if (method.parameterCount() == 1 && method.name() == "getFloatValueForDBValue")
            return i;
    }
    return -1;
}

// Calls the law with dB x 256, whatever types it takes and gives.
double FaderScaleCallDbLaw(QObject* driver, int methodIndex, int dbValue)
{
    const QMetaMethod method = driver->metaObject()->method(methodIndex);
    const QMetaType variantType = QMetaType::fromType<QVariant>();
    QVariant argument(dbValue);
    // The method reads its argument as the type it declares, so the int is converted first; a type
    // it cannot be converted to gives 0.
    if (method.parameterMetaType(0) != variantType && !argument.convert(method.parameterMetaType(0)))
        return 0;
    // A QVariant parameter needs the address of the variant itself, any other type the address of
    // the value inside it. The result below follows the same rule.
    const void* argumentData = method.parameterMetaType(0) == variantType ? static_cast<const void*>(&argument)
                                                                           : argument.constData();
    const bool variantResult = method.returnMetaType() == variantType;
    // The call writes into an existing object, so a value of the return type is built beforehand.
    QVariant result = variantResult ? QVariant() : QVariant(method.returnMetaType());
    void* resultData = variantResult ? static_cast<void*>(&result) : result.data();
    // A direct call has run by the time invoke returns, so the result can be read at once.
    if (!method.invoke(driver, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), resultData),
            QGenericArgument(method.parameterTypeName(0).constData(), argumentData)))
        return 0;
    bool ok = false;
    const double value = result.toDouble(&ok);
    // A result that is not a number counts as 0.
    return ok ? value : 0;
}

} // namespace

cFaderScaleItem::cFaderScaleItem(QQuickItem* parent)
    : cScaleLabelItem(parent)
{
}

void cFaderScaleItem::setDriver(QObject* driver)
{
    if (mDriver == driver)
        return;
    // Otherwise the old driver's later destruction would drop the new driver's method index.
    if (mDriver)
        disconnect(mDriver, &QObject::destroyed, this, &cFaderScaleItem::OnDriverDestroyed);
    mDriver = driver;
    // The index belongs to this driver's meta-object, so it is looked up again with each new
    // driver.
    mDbLawMethod = FaderScaleDbLawMethod(driver);
    if (driver)
        connect(driver, &QObject::destroyed, this, &cFaderScaleItem::OnDriverDestroyed);
    Q_EMIT driverChanged();
    SetLayoutDirty();
}

void cFaderScaleItem::OnDriverDestroyed()
{
    // With -1 DriverFractions calls nothing and gives 0 for each level.
    mDbLawMethod = -1;
    Q_EMIT driverChanged();
    SetLayoutDirty();
}

void cFaderScaleItem::setUseMidiScale(bool useMidiScale)
{
    SetLayoutInput(mGeometry.midi, useMidiScale, &cFaderScaleItem::useMidiScaleChanged);
}

void cFaderScaleItem::setKnobX(qreal knobX)
{
    SetLayoutInput(mGeometry.knobX, double(knobX), &cFaderScaleItem::knobXChanged);
}

void cFaderScaleItem::setKnobWidth(qreal knobWidth)
{
    SetLayoutInput(mGeometry.knobWidth, double(knobWidth), &cFaderScaleItem::knobWidthChanged);
}

void cFaderScaleItem::setKnobHeight(qreal knobHeight)
{
    SetLayoutInput(mGeometry.knobHeight, double(knobHeight), &cFaderScaleItem::knobHeightChanged);
}

void cFaderScaleItem::setMinFaderYPosition(qreal position)
{
    SetLayoutInput(mGeometry.minFaderYPosition, double(position), &cFaderScaleItem::minFaderYPositionChanged);
}

void cFaderScaleItem::setMaxFaderYPosition(qreal position)
{
    SetLayoutInput(mGeometry.maxFaderYPosition, double(position), &cFaderScaleItem::maxFaderYPositionChanged);
}

QVariantList cFaderScaleItem::tickRects() const
{
    // The layout is made on demand, so even a const getter may have to run it.
    const_cast<cFaderScaleItem*>(this)->EnsureLayout();
    QVariantList rects;
    for (const sScaleTick& tick : mTicks)
        rects.append(tick.rect);
    return rects;
}

int cFaderScaleItem::zeroDbTick() const
{
    const_cast<cFaderScaleItem*>(this)->EnsureLayout();
    for (int i = 0; i < mTicks.size(); ++i) {
        if (mTicks[i].zeroDb)
            return i;
    }
    // No tick is marked as 0 dB.
    return -1;
}

QList<double> cFaderScaleItem::DriverFractions() const
{
    QList<double> fractions;
    // The method expects dB x 256: a level of -10 is passed as -2560. Without a method the list
    // still has one entry per level.
    for (const sScaleLevel& level : FaderDbLevels())
        fractions.append(mDriver && mDbLawMethod >= 0 ? FaderScaleCallDbLaw(mDriver, mDbLawMethod, level.value * 256) : 0.0);
    return fractions;
}

QList<sScaleLabel> cFaderScaleItem::LayOut()
{
    mGeometry.fontPixelSize = fontPixelSize();
    // The MIDI scale gets an empty list, and the driver is not called.
    const sFaderScaleLayout layout = LayOutFaderScale(mGeometry, mGeometry.midi ? QList<double>() : DriverFractions());
    // Kept for WriteNodes and the getters, while the labels go back to the caller.
    mTicks = layout.ticks;
    return layout.labels;
}

const QStringList& cFaderScaleItem::LabelTexts() const
{
    return FaderScaleTexts();
}

QRgb cFaderScaleItem::LabelColor() const
{
    return qRgba(255, 255, 255, 255);
}

// The ticks' node, with the labels' node as its child (drawn over the ticks).
QSGNode* cFaderScaleItem::MakeNodes()
{
    QSGGeometryNode* ticks
        = NewGeometryNode(QSGGeometry::defaultAttributes_ColoredPoint2D(), QSGGeometry::DrawTriangles, new QSGVertexColorMaterial);
    // WriteNodes relies on this being the first child.
    ticks->appendChildNode(new cScaleLabelNode);
    return ticks;
}

void cFaderScaleItem::WriteNodes(QSGNode* root)
{
    QSGGeometryNode* ticks = ExistingGeometryNode(root);
    if (!ticks)
        return;
    QSGGeometry* geometry = ticks->geometry();
    // Sized before the vertex pointer is taken, since allocating may move the data.
    geometry->allocate(ScaleTickVertexCount(mTicks));
    WriteScaleTicks(mTicks, geometry->vertexDataAsColoredPoint2D());
    ticks->markDirty(QSGNode::DirtyGeometry);
    // The cast holds because MakeNodes adds a cScaleLabelNode as the only child.
    WriteLabelNode(static_cast<cScaleLabelNode*>(ticks->firstChild()));
}
