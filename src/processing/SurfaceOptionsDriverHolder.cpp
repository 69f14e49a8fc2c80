/*
 * Makes five option drivers, each told apart by the number given to its constructor, and deletes
 * them itself.
 */
#include "processing/SurfaceOptionsDriverHolder.h"

#include "core/system/BrioObject.h"

// The caller holds the dispatch lock; the drivers subscribe as they are made.
cSurfaceOptionsDriverHolder::cSurfaceOptionsDriverHolder(QObject* parent)
    : QObject(parent)
    , mLedBrightness(new cQtSurfaceOptionsDriver(13))
    , mTouchBrightness(new cQtSurfaceOptionsDriver(12))
    , mStripBrightness(new cQtSurfaceOptionsDriver(14))
    , mBarBrightness(new cQtSurfaceOptionsDriver(15))
    , mBarBalance(new cQtSurfaceOptionsDriver(16))
{}

cSurfaceOptionsDriverHolder::~cSurfaceOptionsDriverHolder()
{
    // Taken before the first delete and held until the last. The drivers were given no parent, so
    // this loop has to free them.
    cBrioSystemLocker lock;
    for (cQtSurfaceOptionsDriver* driver : {mLedBrightness, mTouchBrightness, mStripBrightness, mBarBrightness, mBarBalance})
        delete driver;
}
