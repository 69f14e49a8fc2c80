#pragma once

#include "drivers/meters/MeteringDriver.h"
#include "processing/render/DrawnItem.h"

#include <QColor>
#include <QList>
#include <QMetaObject>

// The recent gain reduction of a gate or compressor as a bar graph: one bar per sample,
// the newest at the right edge, numDataPointsToDisplay bars across the width. The
// samples are copied from the driver as they arrive, so a paint reads no driver; the
// graph repaints at every change (it does not wait for the shared refresh tick).
class cHistoryGraphItem : public cDrawnItem
{
    Q_OBJECT
    Q_PROPERTY(cHistoryMeteringDriver* historyMeteringDriver READ historyMeteringDriver WRITE setHistoryMeteringDriver
            NOTIFY historyMeteringDriverChanged)
    Q_PROPERTY(int numDataPointsToDisplay READ numDataPointsToDisplay WRITE setNumDataPointsToDisplay NOTIFY
            numDataPointsToDisplayChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY barColorChanged)
    Q_PROPERTY(bool invertY READ invertY WRITE setInvertY NOTIFY invertYChanged)

public:
    explicit cHistoryGraphItem(QQuickItem* parent = nullptr);
    ~cHistoryGraphItem() override;

    cHistoryMeteringDriver* historyMeteringDriver() const { return mHistoryMeteringDriver; }
    void setHistoryMeteringDriver(cHistoryMeteringDriver* driver);
    int numDataPointsToDisplay() const { return mNumDataPointsToDisplay; }
    void setNumDataPointsToDisplay(int count);
    QColor barColor() const { return mBarColor; }
    void setBarColor(const QColor& color);
    bool invertY() const { return mInvertY; }
    void setInvertY(bool invertY);

    // Takes the driver's whole history again (the newest numDataPointsToDisplay
    // samples); without a driver the graph is empty.
    Q_INVOKABLE void refreshData();

    // The samples held, oldest first, each 0 .. 1.
    const QList<double>& Samples() const { return mSamples; }

Q_SIGNALS:
    void historyMeteringDriverChanged();
    void numDataPointsToDisplayChanged();
    void barColorChanged();
    void invertYChanged();

public Q_SLOTS:
    // One new sample from the driver.
    void NewData();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void DisconnectDriver();
    void DriverDestroyed();
    void DropOldest();

    cHistoryMeteringDriver* mHistoryMeteringDriver = nullptr;
    QList<double> mSamples;
    int mNumDataPointsToDisplay = 10;
    QColor mBarColor = QColor(Qt::white);
    bool mInvertY = true;
    QList<QMetaObject::Connection> mDriverConnections;
};
