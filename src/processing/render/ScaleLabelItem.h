#pragma once

#include "processing/render/DrawnItem.h"
#include "processing/render/ScaleLabelSheet.h"
#include "processing/render/ScaleLayout.h"

#include <QStringList>
#include <QVariantList>

class cScaleLabelNode;

// The base of the items that draw a scale's labels out of the window's label atlas.
// A change of what the layout depends on marks it dirty; the layout is made again before
// the next frame (or when read) and only then are the nodes written again.
class cScaleLabelItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize NOTIFY fontPixelSizeChanged)
    // The texts shown and their boxes (each text centred in its box), top to bottom.
    Q_PROPERTY(QStringList labels READ labels NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList labelBoxes READ labelBoxes NOTIFY layoutChanged)

public:
    explicit cScaleLabelItem(QQuickItem* parent = nullptr);

    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString& fontFamily);
    int fontPixelSize() const { return mFontPixelSize; }
    void setFontPixelSize(int fontPixelSize);
    QStringList labels() const;
    QVariantList labelBoxes() const;

    bool IsLayoutDirty() const { return mLayoutDirty; }
    bool AreNodesDirty() const { return mNodesDirty; }
    // How often the layout has been made.
    int LayoutCount() const { return mLayoutCount; }
    // The font the labels are drawn in, for this window's pixel ratio.
    sScaleLabelFont LabelFont() const;

Q_SIGNALS:
    void fontFamilyChanged();
    void fontPixelSizeChanged();
    void layoutChanged();

public Q_SLOTS:
    void SetLayoutDirty();

protected:
    // Stores a new value of an input of the layout: its signal, and the layout dirty.
    template <typename tItem, typename tValue>
    void SetLayoutInput(tValue& member, const tValue& value, void (tItem::*changed)())
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT(static_cast<tItem*>(this)->*changed)();
        SetLayoutDirty();
    }
    // Makes the layout now when it is dirty.
    void EnsureLayout();
    const QList<sScaleLabel>& Labels() const { return mLabels; }

    // Fills the labels (and whatever else the item draws) from the item's properties.
    virtual QList<sScaleLabel> LayOut() = 0;
    // All the texts the item may show: one atlas serves them all.
    virtual const QStringList& LabelTexts() const = 0;
    virtual int LabelPixelSize() const { return mFontPixelSize; }
    virtual QRgb LabelColor() const = 0;
    // The item's nodes, made on its first frame, and their contents.
    virtual QSGNode* MakeNodes();
    virtual void WriteNodes(QSGNode* root);
    void WriteLabelNode(cScaleLabelNode* node);

    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QString mFontFamily;
    int mFontPixelSize = 10;
    QList<sScaleLabel> mLabels;
    bool mLayoutDirty = true;
    bool mNodesDirty = true;
    int mLayoutCount = 0;
};
