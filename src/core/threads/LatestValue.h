#pragma once

#include <mutex>
#include <utility>

// The latest value one thread gives another, under a lock the thread sanitizer sees. For
// a value a queued signal without arguments announces: Qt copies a queued signal's
// arguments on the sending thread and hands them over under its own lock, which the
// sanitizer cannot see, so a value with data of its own (a QString) would race where the
// receiving thread copies it.
template <typename tValue>
class cLatestValue
{
public:
    void Put(tValue value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mValue = std::move(value);
    }

    tValue Latest() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mValue;
    }

private:
    mutable std::mutex mMutex;
    tValue mValue {};
};
