#pragma once

#include <QQuickItem>

// The base of every item that draws its own scene-graph nodes. The render thread writes
// them in updatePaintNode while the GUI thread waits for it, a hand-over the thread
// sanitizer is told of (RenderSyncWatch.h) at every event of the GUI thread, before every
// frame's sync and, here, in the item's polish: a window grab polishes the items and syncs
// at once, with no event between the GUI thread's last change and the sync. So every
// reason the scene graph has to call updatePaintNode comes with a polish of the item,
// which runs after whatever the GUI thread wrote before that sync:
// - a change of what it draws: RequestFrame(), never a bare update();
// - its arrival in a window and a change of its size: done here.
// A subclass that overrides updatePolish, itemChange or geometryChange calls this class's
// own at the end.
class cDrawnItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit cDrawnItem(QQuickItem* parent = nullptr);

protected:
    // update(), with the polish that goes with it.
    void RequestFrame();

    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};
