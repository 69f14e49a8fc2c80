#pragma once

#include "core/threads/RaceAnnotations.h"

// The scene graph's sync for the thread sanitizer. A window's render thread calls the
// items' updatePaintNode while the GUI thread waits for it, and the two threads hand
// over through Qt's own locks, which the sanitizer cannot see. Once watched, every
// window of the program tells it of that hand-over: whatever the GUI thread wrote before
// a sync is visible to the sync, and whatever the sync wrote is visible to the GUI thread
// after it. What stays reported is a real race: the render thread touching an item
// outside the sync (while it renders), or another thread touching what a sync reads.
//
// WatchRenderSyncs() watches every window from then on (once the application exists;
// calling it again does nothing). The QML registration and every drawn item call it.
// Nothing in builds without the thread sanitizer.
#ifdef STAGIO_TSAN
void WatchRenderSyncs();
#else
inline void WatchRenderSyncs() {}
#endif

// A point of the GUI thread between two syncs: what the GUI thread wrote before it is
// visible to the next sync, and what the syncs so far wrote is visible to the GUI thread
// after it. Every event of the GUI thread, every frame right before its sync and every
// polish of a drawn item (DrawnItem.h) is one; code that writes what a sync reads, or
// reads what one wrote, with no event or polish between it and that sync calls it.
#ifdef STAGIO_TSAN
void RenderSyncBoundary();
#else
inline void RenderSyncBoundary() {}
#endif
