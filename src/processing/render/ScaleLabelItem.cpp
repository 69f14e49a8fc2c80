/*
 * Turns property changes into drawn labels in two stages, each behind its own dirty flag. A
 * changed input marks the layout dirty and asks for a polish. The polish, or a read of the labels
 * before it, runs the subclass's LayOut and marks the nodes dirty. The next sync then writes the
 * nodes from the stored labels, without making a layout itself.
 */
#include "processing/render/ScaleLabelItem.h"

#include "processing/render/RenderSyncWatch.h"
#include "processing/render/ScaleLabelNode.h"

#include <QQuickWindow>

cScaleLabelItem::cScaleLabelItem(QQuickItem* parent)
    : cDrawnItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &cScaleLabelItem::SetLayoutDirty);
    connect(this, &QQuickItem::heightChanged, this, &cScaleLabelItem::SetLayoutDirty);
}

void cScaleLabelItem::setFontFamily(const QString& fontFamily)
{
    SetLayoutInput(mFontFamily, fontFamily, &cScaleLabelItem::fontFamilyChanged);
}

void cScaleLabelItem::setFontPixelSize(int fontPixelSize)
{
    SetLayoutInput(mFontPixelSize, fontPixelSize, &cScaleLabelItem::fontPixelSizeChanged);
}

QStringList cScaleLabelItem::labels() const
{
    const_cast<cScaleLabelItem*>(this)->EnsureLayout();
    return ScaleLabelTexts(mLabels);
}

QVariantList cScaleLabelItem::labelBoxes() const
{
    const_cast<cScaleLabelItem*>(this)->EnsureLayout();
    QVariantList boxes;
    for (const sScaleLabel& label : mLabels)
        boxes.append(label.box);
    return boxes;
}

sScaleLabelFont cScaleLabelItem::LabelFont() const
{
    const QQuickWindow* w = window();
    return {mFontFamily, LabelPixelSize(), LabelColor(), w ? w->effectiveDevicePixelRatio() : 1.0};
}

// A hidden item is not polished here; itemChange asks for the polish once it is shown. The signal
// goes out before the new layout exists, and a listener that reads labels gets it made on demand.
void cScaleLabelItem::SetLayoutDirty()
{
    mLayoutDirty = true;
    if (isVisible())
        polish();
    Q_EMIT layoutChanged();
}

void cScaleLabelItem::EnsureLayout()
{
    if (!mLayoutDirty)
        return;
    // Made when polished, or when read, which may come right after a window grab's sync
    // or right before one.
    RenderSyncBoundary();
    mLabels = LayOut();
    mLayoutDirty = false;
    ++mLayoutCount;
    mNodesDirty = true;
    // The second boundary makes the new labels and the flag visible to the next sync, as the first
    // made that sync's reset of mNodesDirty visible here.
    RenderSyncBoundary();
    update();
}

void cScaleLabelItem::updatePolish()
{
    EnsureLayout();
    cDrawnItem::updatePolish();
}

QSGNode* cScaleLabelItem::MakeNodes()
{
    return new cScaleLabelNode;
}

void cScaleLabelItem::WriteNodes(QSGNode* root)
{
    WriteLabelNode(static_cast<cScaleLabelNode*>(root));
}

void cScaleLabelItem::WriteLabelNode(cScaleLabelNode* node)
{
    node->Write(window(), LabelFont(), LabelTexts(), mLabels);
}

QSGNode* cScaleLabelItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGNode* root = oldNode;
    // Without an old node there is nothing drawn yet, so the contents must be written even if the
    // labels have not changed.
    if (!root) {
        root = MakeNodes();
        mNodesDirty = true;
    }
    // The layout is made on the item's own thread (it may ask a driver), before the frame.
    if (mNodesDirty) {
        WriteNodes(root);
        mNodesDirty = false;
    }
    return root;
}

void cScaleLabelItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemVisibleHasChanged && value.boolValue && mLayoutDirty)
        polish();
    else if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        mNodesDirty = true;
        RequestFrame();
    }
    cDrawnItem::itemChange(change, value);
}
