#pragma once

// Drops an object a strip or manager publishes as a property: the cell is nulled, the
// property's notify signal emitted, then the object deleted, so QML never reads a
// deleted object. Nothing happens for an empty cell. The caller holds the system lock
// when the object is a driver.
template <class tObject, class tOwner, class tSignalOwner>
void ReleaseProperty(tOwner* owner, tObject*& cell, void (tSignalOwner::*changed)())
{
    tObject* old = cell;
    if (!old)
        return;
    cell = nullptr;
    (owner->*changed)();
    delete old;
}
