#pragma once

// Tells the thread sanitizer of a hand-over that goes through synchronisation it
// cannot see (Qt's posted-event queue, whose lock is taken inside the uninstrumented
// Qt library): whatever the handing thread wrote before HandOver(token) is visible
// to the thread that calls TakeOver(token) after it received the token. The scene
// graph's sync is told of the same way (processing/render/RenderSyncWatch.h). Nothing in
// other builds.

#if defined(__SANITIZE_THREAD__)
#define STAGIO_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STAGIO_TSAN 1
#endif
#endif

#ifdef STAGIO_TSAN
#include <sanitizer/tsan_interface.h>

inline void RaceHandOver(const void* token)
{
    __tsan_release(const_cast<void*>(token));
}

inline void RaceTakeOver(const void* token)
{
    __tsan_acquire(const_cast<void*>(token));
}
#else
inline void RaceHandOver(const void*) {}
inline void RaceTakeOver(const void*) {}
#endif
