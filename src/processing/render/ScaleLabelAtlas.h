#pragma once

#include "processing/render/ScaleLabelSheet.h"

#include <QStringList>

#include <memory>

class QQuickWindow;
class QSGTexture;

// The labels of the scales of one window in one font and colour: the sheet drawn once
// and uploaded as one texture, which every scale item of the window that shows those
// texts draws from. Made on the render thread by the first item that needs it; the
// texture goes with the last node that holds the atlas (on the render thread too), and
// the window's list of atlases goes with the window or its scene graph.
class cScaleLabelAtlas
{
public:
    // The window's atlas of these texts in this font, made when there is none yet.
    static std::shared_ptr<cScaleLabelAtlas> ForWindow(
        QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts);
    // Atlases in use anywhere.
    static int LiveCount();

    cScaleLabelAtlas(QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts);
    ~cScaleLabelAtlas();
    cScaleLabelAtlas(const cScaleLabelAtlas&) = delete;
    cScaleLabelAtlas& operator=(const cScaleLabelAtlas&) = delete;

    // The sheet's layout (its picture is in the texture).
    const sScaleLabelSheet& Sheet() const { return mSheet; }
    QSGTexture* Texture() const { return mTexture; }

private:
    sScaleLabelSheet mSheet;
    QSGTexture* mTexture = nullptr;
};
