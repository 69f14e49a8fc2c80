/*
 * Turns property changes into scene-graph updates in two stages. Setters and size changes set
 * mGeometryDirty and mUpdatePending, and UpdateTimer turns the pending flag into one repaint
 * request. During the scene-graph sync updatePaintNode then creates or reuses the node, recolours
 * a flat material and, while the geometry is dirty, has UpdateGeometry copy what BuildVertices
 * produced. Each flag is cleared by the stage that used it, so a change that could not be handled
 * yet stays marked for a later tick or paint.
 */
#include "processing/render/QSGRenderBaseItem.h"

#include "core/Logger.h"
#include "drivers/GlobalUpdate.h"

#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSet>

#include <cstring>

namespace {

// A texture that cannot be loaded is reported once per path for the whole run, not
// once per item or paint; the items then draw with a plain white texture.
bool RenderBaseFirstTextureFailure(const QString& path)
{
    // Textures are loaded from updatePaintNode, which Qt Quick may run on a render thread, so the
    // set shared by all items needs the lock.
    static QMutex mutex;
    static QSet<QString> reported;
    QMutexLocker lock(&mutex);
    if (reported.contains(path))
        return false;
    reported.insert(path);
    return true;
}

} // namespace

cQSGRenderBaseItem::cQSGRenderBaseItem(const QString& texturePath, unsigned vertexCapacity, QQuickItem* parent)
    : cDrawnItem(parent)
    , mTexturePath(texturePath)
    , mVertexCapacity(vertexCapacity)
{
    // With a capacity of 0 mVertices stays null and UpdateGeometry returns at once, which suits a
    // subclass that replaces it.
    if (vertexCapacity > 0)
        mVertices.reset(new sColorTexturePoint2D[vertexCapacity]());
    connect(this, &QQuickItem::widthChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &QQuickItem::heightChanged, this, &cQSGRenderBaseItem::SetHeightDirty);
    connect(this, &QQuickItem::visibleChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cQSGRenderBaseItem::UpdateTimer);
}

cQSGRenderBaseItem::~cQSGRenderBaseItem() = default;

void cQSGRenderBaseItem::setColor(const QColor& color)
{
    if (color == mColor)
        return;
    // A new colour needs no new vertices, so only the repaint is marked; updatePaintNode finds the
    // change by comparing the material's colour with mColor.
    mColor = color;
    Q_EMIT colorChanged();
    mUpdatePending = true;
}

void cQSGRenderBaseItem::SetGeometryDirty()
{
    mGeometryDirty = true;
    mUpdatePending = true;
}

void cQSGRenderBaseItem::SetHeightDirty()
{
    RecalculateForHeight();
    SetGeometryDirty();
}

void cQSGRenderBaseItem::SetWidthDirty()
{
    RecalculateForWidth();
    SetGeometryDirty();
}

void cQSGRenderBaseItem::UpdateTimer()
{
    // A hidden item keeps its pending flag, so the change is requested on the first tick after it
    // is shown.
    if (!mUpdatePending || !isVisible())
        return;
    RequestRepaint();
    mUpdatePending = false;
}

void cQSGRenderBaseItem::RequestRepaint()
{
    RequestFrame();
}

// Leaves mVertexCount at the 0 UpdateGeometry has just set, so without an override the geometry
// ends up empty.
void cQSGRenderBaseItem::BuildVertices() { }

void cQSGRenderBaseItem::RecalculateForHeight() { }

void cQSGRenderBaseItem::RecalculateForWidth() { }

QSGTexture* cQSGRenderBaseItem::LoadTexture()
{
    QImage image(mTexturePath);
    if (image.isNull()) {
        if (RenderBaseFirstTextureFailure(mTexturePath))
            BRIO_LOG_ERROR("%s - could not load the texture %s", "cQSGRenderBaseItem", qPrintable(mTexturePath));
        image = QImage(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    QQuickWindow* itemWindow = window();
    // Without a window there is no scene graph to create the texture in, and the material is given
    // null.
    return itemWindow ? itemWindow->createTextureFromImage(image) : nullptr;
}

QSGMaterial* cQSGRenderBaseItem::CreateMaterial()
{
    if (mFlatColor) {
        auto* material = new QSGFlatColorMaterial;
        material->setColor(mColor);
        return material;
    }
    auto* material = new cQSGColorTextureMaterial;
    material->SetTexture(LoadTexture());
    return material;
}

QSGNode* cQSGRenderBaseItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (!oldNode) {
        mGeometryDirty = true;
        auto* geometry = new QSGGeometry(*mAttributes, 3, 0, QSGGeometry::UnsignedShortType);
        // Until the first build the three vertices coincide: nothing is drawn.
        std::memset(geometry->vertexData(), 0, size_t(geometry->vertexCount()) * size_t(geometry->sizeOfVertex()));
        geometry->setLineWidth(1.0f);
        geometry->setDrawingMode(mDrawingMode);
        node = new QSGGeometryNode;
        node->setGeometry(geometry);
        // The two ownership flags make the node delete its geometry and material with itself, so
        // the item keeps no pointer to either.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(CreateMaterial());
        node->setFlag(QSGNode::OwnsMaterial);
    } else {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            BRIO_LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
        if (mFlatColor) {
            // The cast relies on mFlatColor being the same as when CreateMaterial ran for this
            // node, so a subclass has to settle it before the first paint.
            auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
            if (material->color() != mColor) {
                material->setColor(mColor);
                node->markDirty(QSGNode::DirtyMaterial);
            }
        }
    }
    // UpdateGeometry clears the flag itself, and only after a complete copy; otherwise the next
    // paint tries again.
    if (mGeometryDirty) {
        UpdateGeometry(node->geometry());
        node->markDirty(QSGNode::DirtyGeometry);
    }
    return node;
}

void cQSGRenderBaseItem::UpdateGeometry(QSGGeometry* geometry)
{
    if (!mVertices)
        return;
    mVertexCount = 0;
    // An item without an area drops its vertices but stays dirty, so they are built at the first
    // paint that finds a real size.
    if (width() <= 0 || height() <= 0) {
        geometry->allocate(0);
        return;
    }
    BuildVertices();
    // This limits only the count that is copied. BuildVertices has already written to the array by
    // now and must itself stay within the capacity.
    mVertexCount = qBound(0, mVertexCount, int(mVertexCapacity));
    geometry->allocate(mVertexCount);
    // The vertex array holds every field; the geometry takes what its layout has.
    const int stride = geometry->sizeOfVertex();
    // The layout is recognised by its bytes per vertex alone: 8 for Point2D, 12 for
    // ColoredPoint2D. A different attribute set of the same size would be filled as if it were
    // that type.
    if (stride == int(sizeof(sColorTexturePoint2D))) {
        auto* out = static_cast<sColorTexturePoint2D*>(geometry->vertexData());
        for (int i = 0; i < mVertexCount; ++i)
            out[i] = mVertices[i];
    } else if (stride == int(sizeof(QSGGeometry::ColoredPoint2D))) {
        QSGGeometry::ColoredPoint2D* out = geometry->vertexDataAsColoredPoint2D();
        for (int i = 0; i < mVertexCount; ++i) {
            const sColorTexturePoint2D& in = mVertices[i];
            out[i].set(in.x, in.y, in.r, in.g, in.b, in.a);
        }
    } else if (stride == int(sizeof(QSGGeometry::Point2D))) {
        QSGGeometry::Point2D* out = geometry->vertexDataAsPoint2D();
        for (int i = 0; i < mVertexCount; ++i)
            out[i].set(mVertices[i].x, mVertices[i].y);
    } else {
        BRIO_LOG_ERROR("%s - no vertex layout of %d bytes", "UpdateGeometry", stride);
        mVertexCount = 0;
        geometry->allocate(0);
        return;
    }
    mGeometryDirty = false;
}
