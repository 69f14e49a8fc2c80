#pragma once

#include "core/system/BrioObject.h"

#include <utility>

// Reads what the dispatch thread writes within a dispatch (a QSignalSpy on a signal
// emitted there, a probe's count) under the dispatch lock, so the read never races
// the write and sees everything written before it; for QTRY_COMPARE and friends.
template<typename Read>
auto DispatchLocked(Read&& read)
{
    cBrioSystemLocker lock;
    return std::forward<Read>(read)();
}
