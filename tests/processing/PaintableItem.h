#pragma once

#include <QSGGeometryNode>

#include <memory>

// A drawn item whose paint-node update a test can call without a window: each paint goes
// into the node kept from the paint before (the first paint makes it), as the scene
// graph hands it back.
template <typename Item>
class tPaintableItem : public Item
{
public:
    using Item::updatePaintNode;

    QSGGeometry* paint()
    {
        QSGNode* next = updatePaintNode(mNode.get(), nullptr);
        if (next != mNode.get()) {
            (void)mNode.release();
            mNode.reset(next);
        }
        return static_cast<QSGGeometryNode*>(mNode.get())->geometry();
    }
    QSGGeometryNode* node() const { return static_cast<QSGGeometryNode*>(mNode.get()); }

private:
    std::unique_ptr<QSGNode> mNode;
};
