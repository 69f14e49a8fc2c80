/*
 * Draws a scale's labels as quads out of a shared atlas. Each Write fills the geometry anew, while
 * the material is touched only when the atlas changes.
 */
#include "processing/render/ScaleLabelNode.h"

#include <QSGTextureMaterial>

cScaleLabelNode::cScaleLabelNode()
{
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    setGeometry(geometry);
    setFlag(OwnsGeometry);
    mMaterial = new QSGTextureMaterial;
    setMaterial(mMaterial);
    setFlag(OwnsMaterial);
}

// The material lets go of the texture before the atlas (and with it the texture) goes.
cScaleLabelNode::~cScaleLabelNode()
{
    mMaterial->setTexture(nullptr);
}

void cScaleLabelNode::Write(QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts,
    const QList<sScaleLabel>& labels)
{
    std::shared_ptr<cScaleLabelAtlas> atlas = cScaleLabelAtlas::ForWindow(window, font, texts);
    if (atlas != mAtlas) {
        // The material must leave the old texture before mAtlas is replaced, because dropping the
        // last reference to an atlas deletes its texture.
        mMaterial->setTexture(atlas ? atlas->Texture() : nullptr);
        mAtlas = std::move(atlas);
        markDirty(DirtyMaterial);
    }
    QSGGeometry* geometry = this->geometry();
    if (!mAtlas || !mAtlas->Texture()) {
        geometry->allocate(0);
    } else {
        // The count skips the same unknown texts as the writer, so the buffer fits exactly: three
        // labels with one unknown take 12 vertices.
        geometry->allocate(ScaleLabelVertexCount(labels, mAtlas->Sheet()));
        WriteScaleLabelQuads(labels, mAtlas->Sheet(), geometry->vertexDataAsTexturedPoint2D());
    }
    markDirty(DirtyGeometry);
}
