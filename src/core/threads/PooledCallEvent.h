#pragma once

#include <QEvent>

#include <cstddef>

class QObject;

// A call posted into another thread's event loop whose event comes from a fixed
// slab instead of the heap, for calls made once per received message. Once Qt's
// posted-event queue of the target thread has grown to its working size, posting
// allocates nothing. When the slab is exhausted (the target thread is far behind)
// the event falls back to the heap, so nothing is ever dropped.
class cPooledCallEvent : public QEvent
{
public:
    using Call = void (*)(QObject* receiver);

    static constexpr int kSlabEvents = 4096;

    // Posts call(receiver) to the receiver's thread. The receiver handles it by
    // passing its events to Deliver().
    static void Post(QObject* receiver, Call call);

    // For a receiver's event(): runs the call and returns true when event is one of ours.
    static bool Deliver(QObject* receiver, QEvent* event);

    static QEvent::Type EventType();

    // Events handed out from the slab and from the heap so far.
    static std::size_t SlabHandOuts();
    static std::size_t HeapHandOuts();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

private:
    explicit cPooledCallEvent(Call call);

    Call mCall;
};
