/*
 * Offers QML five option drivers through read-only properties. The constructor fills the pointers
 * and the destructor deletes what they point to, so a pointer read from here is valid only while
 * this object lives.
 */
#pragma once

#include "drivers/surface/QtSurfaceOptionsDriver.h"

#include <QObject>

// Five options of the console's control surface (brightness and balance), each a
// float driver made once for the rest of the run.
class cSurfaceOptionsDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSurfaceOptionsDriver* ledBrightness READ ledBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* touchBrightness READ touchBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* stripBrightness READ stripBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* barBrightness READ barBrightness CONSTANT)
    Q_PROPERTY(cQtSurfaceOptionsDriver* barBalance READ barBalance CONSTANT)

public:
    explicit cSurfaceOptionsDriverHolder(QObject* parent);
    ~cSurfaceOptionsDriverHolder() override;

    // The getters lend the pointer; the caller must not delete it.
    cQtSurfaceOptionsDriver* ledBrightness() const { return mLedBrightness; }
    cQtSurfaceOptionsDriver* touchBrightness() const { return mTouchBrightness; }
    cQtSurfaceOptionsDriver* stripBrightness() const { return mStripBrightness; }
    cQtSurfaceOptionsDriver* barBrightness() const { return mBarBrightness; }
    cQtSurfaceOptionsDriver* barBalance() const { return mBarBalance; }

private:
    // Owned, and never reassigned after construction, which the CONSTANT properties rely on. A
    // further driver also needs an entry in the destructor's list.
    cQtSurfaceOptionsDriver* mLedBrightness;
    cQtSurfaceOptionsDriver* mTouchBrightness;
    cQtSurfaceOptionsDriver* mStripBrightness;
    cQtSurfaceOptionsDriver* mBarBrightness;
    cQtSurfaceOptionsDriver* mBarBalance;
};
