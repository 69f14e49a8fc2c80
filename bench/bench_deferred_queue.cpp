// Deferred message queue: a producer thread, standing for the GUI thread, pushes
// 100,000 complete messages into a driver's queue and asks for a scan after each,
// while the action-tick thread posts ticks and the dispatch thread flushes the
// queue from the driver's ActionTick. The recipient checks that every message
// arrives once, in push order, with the driver as sender; at every thousandth it
// pushes a reply into the same queue from inside the dispatch, which would hang if
// the queue's mutex were held during a dispatch (a watchdog turns that into a
// failure). After a warm-up the queue's arrays keep their capacity: a push then
// allocates only the message's payload (one copy).
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/threads/ActionTick.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/system/RecipientBase.h"
#include "core/threads/SyscallThread.h"
#include "drivers/DeferredMessageQueue.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr UBYTE kDest = 7;
constexpr UBYTE kDataParam = 14;
constexpr UBYTE kReplyParam = 15;
constexpr ULONG kReplyEvery = 1000;

// Scanned on request; flushes its queue at each scan, as the command drivers do.
class cQueueOwner : public cBrioObject
{
public:
    cQueueOwner()
        : cBrioObject(BRIO_OBJ_SCAN_ON_REQUEST)
    {}
    void ActionTick() override { queue.Flush(); }
    cDeferredMessageQueue queue;
};

// Checks order and sender; answers every thousandth message by pushing a reply.
class cOrderRecipient : public cRecipientBase
{
public:
    explicit cOrderRecipient(cQueueOwner* owner)
        : cRecipientBase(nullptr, 40, 256)
        , mOwner(owner)
        , mReply(kParamMessageLength, Ov_MT_PARAM)
    {
        mReply.Clear();
        mReply[PARAM_BYTE_DEST_AGAIN] = kDest;
        mReply[PARAM_BYTE_DEST] = kDest;
        mReply[PARAM_BYTE_PARAM] = kReplyParam;
    }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        if (sender != mOwner)
            ++wrongSender;
        if (message[PARAM_BYTE_PARAM] == kReplyParam) {
            replies.fetch_add(1);
            return;
        }
        const ULONG sequence = message.ReadULONG(3);
        if (sequence != next)
            ++outOfOrder;
        next = sequence + 1;
        received.fetch_add(1);
        if (sequence % kReplyEvery == 0) {
            mOwner->queue.Push(mReply, mOwner);
            mOwner->RequestScan();
        }
    }
    void Reset()
    {
        next = 0;
        received.store(0);
        replies.store(0);
    }

    ULONG next = 0;
    int outOfOrder = 0;
    int wrongSender = 0;
    std::atomic<ULONG> received {0};
    std::atomic<ULONG> replies {0};

private:
    cQueueOwner* mOwner;
    cBrioMessage mReply;
};

struct sRun
{
    double pushSeconds = 0; // the time spent inside Push
    double maxPushSeconds = 0;
    double wallSeconds = 0;
};

// Pushes count messages, a burst of `burst` at a time, with a pause between bursts.
sRun Produce(cQueueOwner& owner, ULONG count, ULONG burst, std::chrono::microseconds pause)
{
    sRun run;
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message.Clear();
    message[PARAM_BYTE_DEST_AGAIN] = kDest;
    message[PARAM_BYTE_DEST] = kDest;
    message[PARAM_BYTE_PARAM] = kDataParam;
    const auto start = tBenchClock::now();
    for (ULONG i = 0; i < count; ++i) {
        message.WriteULONG(3, i);
        const auto before = tBenchClock::now();
        owner.queue.Push(message, &owner);
        const double took = std::chrono::duration<double>(tBenchClock::now() - before).count();
        run.pushSeconds += took;
        run.maxPushSeconds = std::max(run.maxPushSeconds, took);
        owner.RequestScan();
        if (burst && (i + 1) % burst == 0)
            std::this_thread::sleep_for(pause);
    }
    run.wallSeconds = SecondsSince(start);
    return run;
}

// Waits until everything pushed has been dispatched; a stall ends the benchmark.
void AwaitDispatched(const cOrderRecipient& recipient, ULONG count, const char* phase)
{
    const ULONG replies = (count + kReplyEvery - 1) / kReplyEvery;
    const auto deadline = tBenchClock::now() + 30s;
    while (recipient.received.load() < count || recipient.replies.load() < replies) {
        if (tBenchClock::now() > deadline) {
            std::printf("%s: dispatch stalled at %u of %u messages, %u of %u replies "
                        "(the queue's mutex held during a dispatch?)\nresult: FAILED\n",
                phase, unsigned(recipient.received.load()), unsigned(count), unsigned(recipient.replies.load()),
                unsigned(replies));
            std::fflush(stdout);
            std::_Exit(1);
        }
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(100ms); // a tick goes by: nothing more may arrive
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_deferred_queue", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv); // the tick thread's event loop needs one
    const ULONG count = std::max<ULONG>(1000, ULONG(std::lround(100000 * scale)));

    cLogCounter logs;
    cBrioSystem system(nullptr);
    system.SetRecipient(DEST_REGISTRY, &system);
    SetBrioSystem(&system);
    bool ok = true;
    {
        cQueueOwner owner;
        auto* recipient = new cOrderRecipient(&owner);
        system.SetRecipient(kDest, recipient);
        cSyscallThread dispatch;
        cActionTickController tick(nullptr);
        SetEventLoopRunning(true);
        dispatch.Start();
        tick.Start();

        // Warm-up: everything at once, twice, so both arrays of the queue reach the
        // largest size a run can need.
        for (int i = 0; i < 2; ++i) {
            recipient->Reset();
            Produce(owner, count, 0, 0us);
            AwaitDispatched(*recipient, count, "warm-up");
        }
        const std::size_t capacity = owner.queue.Capacity();

        // Measured: bursts of 500 a millisecond apart, while the ticks flush.
        recipient->Reset();
        logs.Reset();
        const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
        cAllocationCounter::Arm();
        const sRun run = Produce(owner, count, 500, 1000us);
        AwaitDispatched(*recipient, count, "run");
        cAllocationCounter::Disarm();
        const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;
        const ULONG replies = recipient->replies.load();
        // Each push copies its message once: one payload per message and per reply.
        const std::uint64_t payloads = std::uint64_t(count) + replies;

        std::printf("messages pushed:            %u from a producer thread, %u replies pushed during dispatch\n",
            unsigned(count), unsigned(replies));
        std::printf("push:                       %.3f us mean, %.1f us max (target < 1 us)\n",
            run.pushSeconds / double(count) * 1e6, run.maxPushSeconds * 1e6);
        std::printf("producer run:               %.3f s\n", run.wallSeconds);
        std::printf("dispatched in order:        %s (%d out of order, %d with another sender)\n",
            recipient->outOfOrder == 0 && recipient->wrongSender == 0 ? "yes" : "NO", recipient->outOfOrder,
            recipient->wrongSender);
        std::printf(
            "queue capacity:             %zu after warm-up, %zu after the run\n", capacity, owner.queue.Capacity());
        // The tick and dispatch threads may allocate now and then (Qt's timer and event
        // machinery); a queue that regrew would copy thousands of payloads again.
        const std::uint64_t extra = allocations > payloads ? allocations - payloads : 0;
        std::printf("heap allocations in run:    %llu for %llu payloads, %llu besides (%s)\n",
            static_cast<unsigned long long>(allocations), static_cast<unsigned long long>(payloads),
            static_cast<unsigned long long>(extra), cAllocationCounter::Scope());
        std::printf("log lines:                  %d\n", cLogCounter::Count());
        if (recipient->outOfOrder || recipient->wrongSender || recipient->received.load() != count)
            ok = false;
        if (owner.queue.Capacity() != capacity || extra > count / 100) {
            ok = false;
            cAllocationCounter::PrintCallers(stdout);
        }
        if (cLogCounter::Count() != 0) {
            std::printf("first log line: %s\n", cLogCounter::FirstLine());
            ok = false;
        }
        dispatch.Stop();
        SetEventLoopRunning(false);
    }
    SetBrioSystem(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
