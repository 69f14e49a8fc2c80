#pragma once

#include "processing/render/ColorTextureMaterial.h"
#include "processing/render/DrawnItem.h"

#include <QColor>
#include <QSGGeometry>
#include <QString>

#include <memory>

class QSGMaterial;

// The base of the items that draw their own scene-graph geometry. Property changes
// only set flags; the shared 40 ms refresh tick turns a pending change into one
// update() per item and tick, and only while the item is visible.
//
// A subclass passes its texture and vertex capacity, may switch to the texture
// material (clear mFlatColor, set ColorTextureAttributes()), and either fills the
// vertex array in BuildVertices or replaces UpdateGeometry.
class cQSGRenderBaseItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    cQSGRenderBaseItem(const QString& texturePath, unsigned vertexCapacity, QQuickItem* parent = nullptr);
    ~cQSGRenderBaseItem() override;

    QColor color() const { return mColor; }
    void setColor(const QColor& color);

    bool IsGeometryDirty() const { return mGeometryDirty; }
    bool IsUpdatePending() const { return mUpdatePending; }
    unsigned VertexCapacity() const { return mVertexCapacity; }
    int VertexCount() const { return mVertexCount; }

Q_SIGNALS:
    void colorChanged();

public Q_SLOTS:
    void SetGeometryDirty();
    void SetHeightDirty();
    void SetWidthDirty();
    // The refresh tick: a pending change of a visible item becomes one update().
    void UpdateTimer();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

    // Fills mVertices from the start and sets mVertexCount (never beyond the capacity).
    virtual void BuildVertices();
    // Writes the item's vertices into the node's geometry.
    virtual void UpdateGeometry(QSGGeometry* geometry);
    virtual void RecalculateForHeight();
    virtual void RecalculateForWidth();
    // Asks the scene graph for a repaint.
    virtual void RequestRepaint();

    QString mTexturePath;
    QColor mColor = QColor(Qt::white);
    bool mGeometryDirty = true;
    bool mUpdatePending = true;
    bool mFlatColor = true;
    unsigned mDrawingMode = QSGGeometry::DrawTriangleStrip;
    const QSGGeometry::AttributeSet* mAttributes = &QSGGeometry::defaultAttributes_Point2D();
    std::unique_ptr<sColorTexturePoint2D[]> mVertices;
    int mVertexCount = 0;

private:
    QSGMaterial* CreateMaterial();
    QSGTexture* LoadTexture();

    unsigned mVertexCapacity;
};
