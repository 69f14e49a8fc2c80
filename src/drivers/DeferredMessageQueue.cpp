/*
 * Collects messages under a lock and sends them outside it, with two arrays that change places so
 * that their capacity is used again.
 */
#include "drivers/DeferredMessageQueue.h"

#include "core/system/BrioSystem.h"

void cDeferredMessageQueue::Push(const cBrioMessage& message, cBrioObject* sender)
{
    std::lock_guard lock(mMutex);
    mEntries.emplace_back(message, sender);
}

void cDeferredMessageQueue::PushBytes(std::string_view bytes, UBYTE messageType, cBrioObject* sender)
{
    std::lock_guard lock(mMutex);
    mEntries.emplace_back(bytes, messageType, sender);
}

void cDeferredMessageQueue::Flush()
{
    std::vector<sDeferredMessage> taken;
    {
        std::lock_guard lock(mMutex);
        if (mEntries.empty())
            return;
        taken.swap(mEntries);
        mEntries.swap(mSpare);
        // Example: a first flush with capacity 8 finds an empty spare, so 8 is reserved here and
        // the sent array becomes the spare. The next flush swaps the two, and nothing is allocated
        // until more than 8 are queued.
        mEntries.reserve(taken.capacity());
    }
    // Without a system the taken entries are dropped.
    if (cBrioSystem* system = GetBrioSystem()) {
        for (sDeferredMessage& entry : taken)
            system->SendLocalMessage(entry.message, entry.sender);
    }
    taken.clear();
    std::lock_guard lock(mMutex);
    if (taken.capacity() > mSpare.capacity())
        mSpare.swap(taken);
}

std::size_t cDeferredMessageQueue::Count() const
{
    std::lock_guard lock(mMutex);
    return mEntries.size();
}

std::size_t cDeferredMessageQueue::Capacity() const
{
    std::lock_guard lock(mMutex);
    return mEntries.capacity();
}
