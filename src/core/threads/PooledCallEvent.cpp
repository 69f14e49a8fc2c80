/*
 * Posts plain function calls into another thread's event loop as events that normally live in a
 * fixed array of slots. Post builds the event through the class's own operator new, Qt deletes it
 * after the receiver has handled it, and operator delete tells by address whether it goes back to
 * the free list or the heap. Sending and receiving threads thus share the free list, under its
 * mutex.
 */
#include "core/threads/PooledCallEvent.h"

#include "core/threads/RaceAnnotations.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <new>

namespace {

// A free slot holds the link to the next free one, a used slot the event, in the same bytes, so
// the list needs no memory of its own.
union uSlot
{
    uSlot* next;
    alignas(cPooledCallEvent) unsigned char storage[sizeof(cPooledCallEvent)];
};

// The free list of the slab; the slab itself is static storage.
class cSlab
{
public:
    cSlab()
    {
        // Slot 0 links to 1 and so on up to 4094 to 4095, which ends the list.
        for (int i = 0; i < cPooledCallEvent::kSlabEvents - 1; ++i)
            mSlots[i].next = &mSlots[i + 1];
        mSlots[cPooledCallEvent::kSlabEvents - 1].next = nullptr;
        mFree = &mSlots[0];
    }

    void* Take()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        uSlot* slot = mFree;
        // An empty list yields null, which sends operator new to the heap.
        if (slot)
            mFree = slot->next;
        return slot;
    }

    // Takes no lock: it compares only with the array's bounds, which stay fixed.
    bool Owns(const void* memory) const
    {
        const auto* p = static_cast<const unsigned char*>(memory);
        const auto* first = reinterpret_cast<const unsigned char*>(&mSlots[0]);
        const auto* end = reinterpret_cast<const unsigned char*>(&mSlots[cPooledCallEvent::kSlabEvents]);
        return p >= first && p < end;
    }

    void Give(void* memory)
    {
        auto* slot = static_cast<uSlot*>(memory);
        std::lock_guard<std::mutex> lock(mMutex);
        // Overwrites the event's bytes, which is allowed because its destructor has already run.
        // The slot freed last is handed out first.
        slot->next = mFree;
        mFree = slot;
    }

private:
    std::mutex mMutex;
    uSlot* mFree = nullptr;
    uSlot mSlots[cPooledCallEvent::kSlabEvents];
};

cSlab& Slab()
{
    static cSlab slab;
    return slab;
}

std::atomic<std::size_t> gSlabHandOuts {0};
std::atomic<std::size_t> gHeapHandOuts {0};

} // namespace

cPooledCallEvent::cPooledCallEvent(Call call)
    : QEvent(EventType())
    , mCall(call)
{}

QEvent::Type cPooledCallEvent::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void cPooledCallEvent::Post(QObject* receiver, Call call)
{
    if (!receiver || !call)
        return;
    auto* event = new cPooledCallEvent(call);
    // Must come before postEvent: after that the receiving thread may already have run and deleted
    // the event.
    RaceHandOver(event);
    QCoreApplication::postEvent(receiver, event);
}

bool cPooledCallEvent::Deliver(QObject* receiver, QEvent* event)
{
    // The type check is what makes the cast below valid; other events are left to the receiver.
    if (event->type() != EventType())
        return false;
    RaceTakeOver(event);
    static_cast<cPooledCallEvent*>(event)->mCall(receiver);
    return true;
}

std::size_t cPooledCallEvent::SlabHandOuts()
{
    return gSlabHandOuts.load(std::memory_order_relaxed);
}

std::size_t cPooledCallEvent::HeapHandOuts()
{
    return gHeapHandOuts.load(std::memory_order_relaxed);
}

void* cPooledCallEvent::operator new(std::size_t size)
{
    // A request larger than a slot, as a bigger derived class would make, goes to the heap.
    if (size <= sizeof(uSlot)) {
        if (void* memory = Slab().Take()) {
            gSlabHandOuts.fetch_add(1, std::memory_order_relaxed);
            return memory;
        }
    }
    gHeapHandOuts.fetch_add(1, std::memory_order_relaxed);
    return ::operator new(size);
}

void cPooledCallEvent::operator delete(void* memory, std::size_t) noexcept
{
    if (!memory)
        return;
    if (Slab().Owns(memory)) {
        Slab().Give(memory);
        return;
    }
    ::operator delete(memory);
}
