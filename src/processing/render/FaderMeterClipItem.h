/*
 * Gathers the overlay's inputs in two groups. Sizes, positions and colours go straight into the
 * vertices, while the level and its dB range act only through clipHeight, which the item
 * calculates from them and its own height. A single dirty flag links the property changes to the
 * next updatePaintNode.
 */
#pragma once

#include "processing/render/DrawnItem.h"

#include <QColor>

// The overlay of a combined fader and meter: the meter's covered part, and around the
// fader knob that lies over it the knob's translucent band, its 1-pixel top and bottom
// lines and its stripe, all in one triangle strip. It repaints at every change that
// moves what it draws (it does not wait for the shared refresh tick).
class cFaderMeterClipItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)
    Q_PROPERTY(float clipHeight READ clipHeight WRITE setClipHeight NOTIFY clipHeightChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(float knobHeight READ knobHeight WRITE setKnobHeight NOTIFY knobHeightChanged)
    Q_PROPERTY(float knobStripeHeight READ knobStripeHeight WRITE setKnobStripeHeight NOTIFY knobStripeHeightChanged)
    Q_PROPERTY(float knobYPos READ knobYPos WRITE setKnobYPos NOTIFY knobYPosChanged)
    Q_PROPERTY(float knobStripeYPos READ knobStripeYPos WRITE setKnobStripeYPos NOTIFY knobStripeYPosChanged)
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(int currentDb READ currentDb WRITE setCurrentDb NOTIFY currentDbChanged)
    Q_PROPERTY(QColor knobColor READ knobColor WRITE setKnobColor NOTIFY knobColorChanged)

public:
    explicit cFaderMeterClipItem(QQuickItem* parent = nullptr);

    float radius() const { return mRadius; }
    // Raises a negative radius to 0.
    void setRadius(float radius);
    bool invertY() const { return mInvertY; }
    void setInvertY(bool invertY);
    float clipHeight() const { return mClipHeight; }
    // A value set here lasts until the level or the item's height next changes, as both calculate
    // it anew.
    void setClipHeight(float clipHeight);
    QColor color() const { return mColor; }
    void setColor(const QColor& color);
    float knobHeight() const { return mKnobHeight; }
    void setKnobHeight(float knobHeight);
    float knobStripeHeight() const { return mKnobStripeHeight; }
    void setKnobStripeHeight(float knobStripeHeight);
    float knobYPos() const { return mKnobYPos; }
    void setKnobYPos(float knobYPos);
    float knobStripeYPos() const { return mKnobStripeYPos; }
    void setKnobStripeYPos(float knobStripeYPos);
    int minDb() const { return mMinDb; }
    void setMinDb(int minDb);
    int maxDb() const { return mMaxDb; }
    void setMaxDb(int maxDb);
    int currentDb() const { return mCurrentDb; }
    // A different level also recalculates clipHeight.
    void setCurrentDb(int currentDb);
    QColor knobColor() const { return mKnobColor; }
    void setKnobColor(const QColor& knobColor);

    // True from a change until updatePaintNode has rewritten the strip.
    bool IsGeometryDirty() const { return mGeometryDirty; }

Q_SIGNALS:
    void radiusChanged();
    void invertYChanged();
    void clipHeightChanged();
    void colorChanged();
    void knobHeightChanged();
    void knobStripeHeightChanged();
    void knobYPosChanged();
    void knobStripeYPosChanged();
    void minDbChanged();
    void maxDbChanged();
    void currentDbChanged();
    void knobColorChanged();

public Q_SLOTS:
    // The constructor connects this to the width and to the signals of what is drawn.
    void SetGeometryDirty();
    // Recalculates the clip height first, then marks the strip for a rebuild.
    void SetHeightDirty();

protected:
    // Rewrites the vertices only while the flag is up, and returns the same node after the first
    // call.
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    // Uses the level, both range ends and the item's height.
    void RecalculateClipHeight();

    float mRadius = 0;
    bool mInvertY = false;
    // Both a property of its own and the result of the level calculation.
    float mClipHeight = 0;
    QColor mColor = QColor(Qt::white);
    // Starts true so that the first paint fills the strip. Raised on the GUI thread, lowered in
    // updatePaintNode while that thread waits.
    bool mGeometryDirty = true;
    float mKnobHeight = 0;
    float mKnobStripeHeight = 0;
    // Set from outside; the level does not move the knob.
    float mKnobYPos = 0;
    float mKnobStripeYPos = 0;
    // In the same unit as the level, since the three are passed together to MeterClipHeight.
    int mMinDb = -7680;
    int mMaxDb = 4608;
    // Not turned into a clip height until the level or the item's height changes.
    int mCurrentDb = 0;
    QColor mKnobColor = QColor(Qt::white);
};
