/*
 * Pairs repaint requests with a polish, so that RenderSyncBoundary runs on the GUI thread before
 * the sync.
 */
#include "processing/render/DrawnItem.h"

#include "processing/render/RenderSyncWatch.h"

cDrawnItem::cDrawnItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    WatchRenderSyncs();
    setFlag(ItemHasContents);
}

void cDrawnItem::RequestFrame()
{
    polish();
    update();
}

void cDrawnItem::updatePolish()
{
    RenderSyncBoundary();
}

void cDrawnItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    // The window is null when the item leaves its scene.
    if (change == ItemSceneChange && value.window)
        polish();
    QQuickItem::itemChange(change, value);
}

void cDrawnItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // A mere move asks for no polish.
    if (newGeometry.size() != oldGeometry.size())
        polish();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}
