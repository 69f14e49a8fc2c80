/*
 * Checks events that carry a function to the receiver's thread and come from a slab of
 * kSlabEvents, or from the heap once the slab is used up. Post queues an event, the receiver's
 * event loop or sendPostedEvents brings it to cTarget::event, and Deliver runs the function there.
 * The tests measure how far the two hand-out counters grow, since these run on from test to test,
 * and the later tests need the slots of the earlier ones back.
 */
#include "core/threads/PooledCallEvent.h"

#include <QCoreApplication>
#include <QThread>
#include <QTest>

#include <atomic>
#include <vector>

namespace {

// Records the thread and order of the calls it receives.
class cTarget : public QObject
{
public:
    std::vector<int> calls;
    QThread* callThread = nullptr;
    std::atomic<int> done {0};

    bool event(QEvent* event) override
    {
        // True means the event was a pooled call and has been handled; the rest must reach
        // QObject, which handles deferred deletion among others.
        if (cPooledCallEvent::Deliver(this, event))
            return true;
        return QObject::event(event);
    }
};

void Record(QObject* receiver)
{
    auto* target = static_cast<cTarget*>(receiver);
    target->calls.push_back(int(target->calls.size()));
    target->callThread = QThread::currentThread();
    // Raised last, so that a thread reading the new count also sees the members written before it.
    ++target->done;
}

} // namespace

class tst_PooledCallEvent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnTheReceiversThreadInOrder();
    void fallsBackToTheHeapWhenTheSlabIsExhausted();
    void pendingEventsOfADeletedReceiverGoBackToTheSlab();
};

void tst_PooledCallEvent::runsOnTheReceiversThreadInOrder()
{
    QThread thread;
    auto* target = new cTarget;
    // Possible because target has no parent and still belongs to this thread; from here on the
    // worker runs its events.
    target->moveToThread(&thread);
    thread.start();

    const std::size_t heapBefore = cPooledCallEvent::HeapHandOuts();
    for (int i = 0; i < 1000; ++i)
        cPooledCallEvent::Post(target, Record);
    QTRY_COMPARE(target->done.load(), 1000);
    thread.quit();
    // Once the worker has ended, calls and callThread can be read without a lock and target can be
    // deleted from this thread.
    thread.wait();

    QCOMPARE(target->callThread, &thread);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(target->calls[i], i);
    QCOMPARE(cPooledCallEvent::HeapHandOuts(), heapBefore);
    delete target;
}

void tst_PooledCallEvent::fallsBackToTheHeapWhenTheSlabIsExhausted()
{
    // Nothing runs the main thread's loop while posting, so every event stays out.
    cTarget target;
    const int extra = 100;
    const std::size_t slabBefore = cPooledCallEvent::SlabHandOuts();
    const std::size_t heapBefore = cPooledCallEvent::HeapHandOuts();
    for (int i = 0; i < cPooledCallEvent::kSlabEvents + extra; ++i)
        cPooledCallEvent::Post(&target, Record);
    QCOMPARE(cPooledCallEvent::SlabHandOuts() - slabBefore, std::size_t(cPooledCallEvent::kSlabEvents));
    QCOMPARE(cPooledCallEvent::HeapHandOuts() - heapBefore, std::size_t(extra));

    // Runs the calls queued for this receiver right here, the 100 from the heap included.
    QCoreApplication::sendPostedEvents(&target);
    QCOMPARE(target.calls.size(), std::size_t(cPooledCallEvent::kSlabEvents + extra));

    // Every slot came back: a full slab's worth goes out again without the heap.
    for (int i = 0; i < cPooledCallEvent::kSlabEvents; ++i)
        cPooledCallEvent::Post(&target, Record);
    QCOMPARE(cPooledCallEvent::HeapHandOuts() - heapBefore, std::size_t(extra));
    QCoreApplication::sendPostedEvents(&target);
}

void tst_PooledCallEvent::pendingEventsOfADeletedReceiverGoBackToTheSlab()
{
    const std::size_t heapBefore = cPooledCallEvent::HeapHandOuts();
    {
        // Destroyed at the end of the scope with a full slab still queued; the QObject destructor
        // removes and deletes those events without delivering them.
        cTarget target;
        for (int i = 0; i < cPooledCallEvent::kSlabEvents; ++i)
            cPooledCallEvent::Post(&target, Record);
    }
    cTarget other;
    for (int i = 0; i < cPooledCallEvent::kSlabEvents; ++i)
        cPooledCallEvent::Post(&other, Record);
    // Counted from before the first batch: had a single slot been lost, the second batch would
    // have needed the heap.
    QCOMPARE(cPooledCallEvent::HeapHandOuts(), heapBefore);
    QCoreApplication::sendPostedEvents(&other);
    QCOMPARE(other.calls.size(), std::size_t(cPooledCallEvent::kSlabEvents));
}

QTEST_GUILESS_MAIN(tst_PooledCallEvent)
#include "tst_pooledcallevent.moc"
