/*
 * Keeps its own copy of a driver's recent reductions and paints them as bars. Setting a driver
 * loads its history through refreshData; after that NewData appends one sample per signal. Both
 * paths trim the copy and request a frame, and updatePaintNode then rebuilds the vertices from it.
 * The links to the current driver are held in mDriverConnections and cut before another driver is
 * taken.
 */
#include "processing/render/HistoryGraphItem.h"

#include "processing/render/GeometryNode.h"
#include "core/Logger.h"
#include "drivers/meters/MeteringDriver.h"
#include "processing/render/HistoryGraphGeometry.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

cHistoryGraphItem::cHistoryGraphItem(QQuickItem* parent)
    : cDrawnItem(parent)
{
    // A new size moves every bar.
    connect(this, &QQuickItem::widthChanged, this, &cHistoryGraphItem::RequestFrame);
    connect(this, &QQuickItem::heightChanged, this, &cHistoryGraphItem::RequestFrame);
}

cHistoryGraphItem::~cHistoryGraphItem()
{
    DisconnectDriver();
}

void cHistoryGraphItem::setHistoryMeteringDriver(cHistoryMeteringDriver* driver)
{
    if (mHistoryMeteringDriver == driver)
        return;
    DisconnectDriver();
    mHistoryMeteringDriver = driver;
    refreshData();
    if (driver) {
        // newData comes from the dispatch thread: each reaches this item queued.
        mDriverConnections = {
            connect(driver, &cHistoryMeteringDriver::newData, this, &cHistoryGraphItem::NewData),
            connect(driver, &QObject::destroyed, this, &cHistoryGraphItem::DriverDestroyed),
        };
    }
    Q_EMIT historyMeteringDriverChanged();
}

void cHistoryGraphItem::setNumDataPointsToDisplay(int count)
{
    // Zero is accepted and empties the graph, while a negative count is ignored. Raising the count
    // does not bring back samples already dropped; the graph fills with new ones or at the next
    // refreshData.
    if (count < 0 || count == mNumDataPointsToDisplay)
        return;
    mNumDataPointsToDisplay = count;
    Q_EMIT numDataPointsToDisplayChanged();
    DropOldest();
    RequestFrame();
}

void cHistoryGraphItem::setBarColor(const QColor& color)
{
    if (mBarColor == color)
        return;
    mBarColor = color;
    Q_EMIT barColorChanged();
    RequestFrame();
}

void cHistoryGraphItem::setInvertY(bool invertY)
{
    if (mInvertY == invertY)
        return;
    mInvertY = invertY;
    Q_EMIT invertYChanged();
    RequestFrame();
}

void cHistoryGraphItem::refreshData()
{
    if (!mHistoryMeteringDriver) {
        mSamples.clear();
    } else {
        mSamples = mHistoryMeteringDriver->GetHistory();
        DropOldest();
    }
    RequestFrame();
}

void cHistoryGraphItem::NewData()
{
    // A call queued before the driver was disconnected can still be delivered afterwards, when the
    // pointer may already be null.
    if (!mHistoryMeteringDriver)
        return;
    mSamples.append(HistoryReductionFraction(mHistoryMeteringDriver->gain()));
    DropOldest();
    RequestFrame();
}

void cHistoryGraphItem::DropOldest()
{
    // With 12 samples held and 10 to display, the first 2 go.
    if (mSamples.size() > mNumDataPointsToDisplay)
        mSamples.remove(0, mSamples.size() - mNumDataPointsToDisplay);
}

void cHistoryGraphItem::DisconnectDriver()
{
    for (const QMetaObject::Connection& connection : std::as_const(mDriverConnections))
        disconnect(connection);
    mDriverConnections.clear();
}

void cHistoryGraphItem::DriverDestroyed()
{
    // QObject's destructor emits destroyed, when the driver's own class part is already gone, so
    // the driver must not be called from here.
    DisconnectDriver();
    mHistoryMeteringDriver = nullptr;
    Q_EMIT historyMeteringDriverChanged();
}

QSGNode* cHistoryGraphItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (!oldNode) {
        auto* material = new QSGFlatColorMaterial;
        material->setColor(mBarColor);
        node = NewGeometryNode(QSGGeometry::defaultAttributes_Point2D(), QSGGeometry::DrawTriangleStrip, material);
    } else if (!(node = ExistingGeometryNode(oldNode))) {
        return oldNode;
    }
    // The cast relies on the branch above, which gives each new node this material type.
    auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
    if (material->color() != mBarColor) {
        material->setColor(mBarColor);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    const sHistoryGraphShape shape {float(width()), float(height()), mNumDataPointsToDisplay, mInvertY};
    QSGGeometry* geometry = node->geometry();
    // Allocating discards the old vertices, so every bar is written again; a count of 0 leaves
    // nothing to draw.
    geometry->allocate(HistoryGraphVertexCount(shape, int(mSamples.size())));
    WriteHistoryGraph(shape, mSamples, geometry->vertexDataAsPoint2D());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
