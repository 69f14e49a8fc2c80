#pragma once

#include "processing/render/QSGRenderBaseItem.h"

// The dark overlay of a level meter: covers the part of the item above the level
// (below it with invertY), with rounded corners when radius is above 0. Levels are
// 16-bit gains in 1/256 dB; clipHeight follows a changed currentDb and a changed height.
class cMeterClipItem : public cQSGRenderBaseItem
{
    Q_OBJECT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)
    Q_PROPERTY(float clipHeight READ clipHeight WRITE setClipHeight NOTIFY clipHeightChanged)
    Q_PROPERTY(int minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(int maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(int currentDb READ currentDb WRITE setCurrentDb NOTIFY currentDbChanged)

public:
    explicit cMeterClipItem(QQuickItem* parent = nullptr);

    float radius() const { return mRadius; }
    void setRadius(float radius);
    bool invertY() const { return mInvertY; }
    void setInvertY(bool invertY);
    float clipHeight() const { return mClipHeight; }
    void setClipHeight(float clipHeight);
    int minDb() const { return mMinDb; }
    void setMinDb(int minDb);
    int maxDb() const { return mMaxDb; }
    void setMaxDb(int maxDb);
    int currentDb() const { return mCurrentDb; }
    void setCurrentDb(int currentDb);

Q_SIGNALS:
    void radiusChanged();
    void invertYChanged();
    void clipHeightChanged();
    void minDbChanged();
    void maxDbChanged();
    void currentDbChanged();

protected:
    void UpdateGeometry(QSGGeometry* geometry) override;
    void RecalculateForHeight() override;

private:
    float mRadius = 0;
    bool mInvertY = false;
    float mClipHeight = 0;
    int mMinDb = -7680;
    int mMaxDb = 4608;
    int mCurrentDb = 0;
};
