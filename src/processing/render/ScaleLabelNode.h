#pragma once

#include "processing/render/ScaleLabelAtlas.h"
#include "processing/render/ScaleLayout.h"

#include <QSGGeometryNode>

#include <memory>

class QQuickWindow;
class QSGTextureMaterial;

// The labels of one scale item as textured quads out of the window's atlas of their
// font; the node holds the atlas while it draws from it.
class cScaleLabelNode : public QSGGeometryNode
{
public:
    cScaleLabelNode();
    ~cScaleLabelNode() override;

    // Draws labels in font; texts are all the texts the item may show, the atlas's key.
    void Write(QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts,
        const QList<sScaleLabel>& labels);

    const cScaleLabelAtlas* Atlas() const { return mAtlas.get(); }

private:
    std::shared_ptr<cScaleLabelAtlas> mAtlas;
    QSGTextureMaterial* mMaterial = nullptr;
};
