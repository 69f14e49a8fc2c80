#pragma once

#include "core/protocol/BrioMessage.h"

#include <mutex>
#include <string_view>
#include <vector>

class cBrioObject;

// One queued message with the sender it is dispatched with: normally the owning
// driver, so the message also goes to the console; null for a purely local delivery.
struct sDeferredMessage
{
    // Built in place in the queue's array, so the payload is copied once.
    sDeferredMessage(const cBrioMessage& copied, cBrioObject* by)
        : message(copied)
        , sender(by)
    {}
    sDeferredMessage(std::string_view bytes, UBYTE type, cBrioObject* by)
        : message(bytes, type)
        , sender(by)
    {}

    cBrioMessage message;
    cBrioObject* sender;
};

// Complete messages a driver builds on any thread and dispatches in push order from
// its ActionTick. The queue's mutex is held only for an append or a swap, never for
// a dispatch, so a dispatch that leads back into the owner may push again: such
// entries wait for the next Flush. Entries still queued at destruction are dropped.
class cDeferredMessageQueue
{
public:
    cDeferredMessageQueue() = default;
    cDeferredMessageQueue(const cDeferredMessageQueue&) = delete;
    cDeferredMessageQueue& operator=(const cDeferredMessageQueue&) = delete;
    ~cDeferredMessageQueue() = default;

    // Appends a copy of the message (type, form, spare word and payload). Any thread.
    void Push(const cBrioMessage& message, cBrioObject* sender);
    // Appends a short-form message of the type holding a copy of the bytes. Any thread.
    void PushBytes(std::string_view bytes, UBYTE messageType, cBrioObject* sender);
    // Dispatches every queued entry in push order; on the dispatch thread.
    void Flush();

    std::size_t Count() const;
    // The capacity kept for the next pushes (it survives flushes).
    std::size_t Capacity() const;

private:
    mutable std::mutex mMutex;
    std::vector<sDeferredMessage> mEntries;
    // The array of the previous flush, emptied, kept for its capacity.
    std::vector<sDeferredMessage> mSpare;
};
