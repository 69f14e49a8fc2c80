// Queue and dispatch: two producer threads post seven-byte parameter messages into
// the system's ring while a consumer thread drains it with ProcessMessages, as the
// connection thread and the dispatch thread do. After the warm-up nothing may touch
// the heap: the messages are copied into pool messages and the ring holds pointers.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/system/RecipientBase.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <latch>
#include <thread>

namespace {

constexpr int kProducers = 2;
constexpr UBYTE kPrimerId = kProducers; // byte 0 of the messages queued before the threads start
constexpr UBYTE kDestination = 7;
constexpr UBYTE kParam = 12;

// A recipient that subscribes nothing: it checks that each producer's messages
// arrive complete and in order, then walks its (empty) inform lists as a recipient does.
class cOrderCheckingRecipient final : public cRecipientBase
{
public:
    cOrderCheckingRecipient()
        : cRecipientBase(nullptr, 32, 128)
    {}
    const char* GetName() const override { return "cOrderCheckingRecipient"; }

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        ++mDelivered;
        const UBYTE producer = message[PARAM_BYTE_DEST_AGAIN];
        if (producer < kProducers) {
            const ULONG sequence = message.ReadULONG(PARAM_BYTE_CHANNEL);
            if (sequence != mNext[producer])
                ++mOutOfOrder;
            mNext[producer] = sequence + 1;
        }
        InformList(message[PARAM_BYTE_PARAM], 0, message, sender);
    }

    // Touched by the dispatching thread only; read by others after a latch.
    std::uint64_t mDelivered = 0;
    std::uint64_t mOutOfOrder = 0;
    ULONG mNext[kProducers] = {};
};

cBrioMessage MakeParamMessage(UBYTE maker)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = maker;
    message[PARAM_BYTE_DEST] = kDestination;
    message[PARAM_BYTE_PARAM] = kParam;
    message.WriteULONG(PARAM_BYTE_CHANNEL, 0);
    return message;
}

struct sProducerStats
{
    std::uint64_t warmUpRefusals = 0;
    std::uint64_t measuredRefusals = 0;
};

// Posts count messages, numbered on from sequence. A refused post (pools full)
// wakes the consumer, yields and retries, so every message gets through.
void Post(cBrioSystem& system, cBrioMessage& message, ULONG& sequence, std::uint64_t count, std::uint64_t& refusals)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        message.WriteULONG(PARAM_BYTE_CHANNEL, sequence++);
        while (!system.AddMessageToMessageBuffer(message)) {
            ++refusals;
            system.WakeDispatch();
            std::this_thread::yield();
        }
        system.WakeDispatch();
    }
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_dispatch", argc, argv, scale))
        return 2;

    const std::uint64_t total = std::max<std::uint64_t>(kProducers, std::llround(1'000'000 * scale));
    const std::uint64_t warmUpEach = std::max<std::uint64_t>(1000, std::llround(50'000 * scale));

    cLogCounter logs;
    cBrioSystem system(nullptr);
    auto* recipient = new cOrderCheckingRecipient; // owned by the system from here on
    system.SetRecipient(kDestination, recipient);

    // The dispatch thread sleeps until a post wakes it. The waker captures one
    // reference, so the std::function that the system copies per post stays in place.
    std::atomic<bool> wake {true};
    system.SetDispatchWaker([&wake] {
        if (!wake.load(std::memory_order_relaxed) && !wake.exchange(true))
            wake.notify_one();
    });

    // Warm-up, part 1: fill the pools until they refuse, so the one-time
    // "Message Pools Full" line (the logger allocates) is written now.
    cBrioMessage primer = MakeParamMessage(kPrimerId);
    std::uint64_t primed = 0;
    while (system.AddMessageToMessageBuffer(primer))
        ++primed;
    const int primeLogLines = cLogCounter::Count();

    std::latch warmedUp(kProducers + 2); // producers, consumer, main
    std::latch go(1);
    std::latch finished(kProducers + 2);
    sProducerStats stats[kProducers];

    auto producer = [&](int id) {
        cBrioMessage message = MakeParamMessage(UBYTE(id));
        ULONG sequence = 0;
        const std::uint64_t measured = total / kProducers + (id == 0 ? total % kProducers : 0);
        Post(system, message, sequence, warmUpEach, stats[id].warmUpRefusals);
        warmedUp.arrive_and_wait();
        go.wait();
        Post(system, message, sequence, measured, stats[id].measuredRefusals);
        finished.arrive_and_wait();
    };
    auto consumer = [&] {
        auto drainUntil = [&](std::uint64_t delivered) {
            while (recipient->mDelivered < delivered) {
                wake.wait(false);
                wake.store(false);
                system.ProcessMessages();
            }
        };
        drainUntil(primed + kProducers * warmUpEach);
        warmedUp.arrive_and_wait();
        go.wait();
        drainUntil(primed + kProducers * warmUpEach + total);
        finished.arrive_and_wait();
    };

    // Warm-up, part 2: the threads start and each producer posts its warm-up share.
    std::thread consumerThread(consumer);
    std::thread producerThreads[kProducers] = {std::thread(producer, 0), std::thread(producer, 1)};
    warmedUp.arrive_and_wait();

    const int warmUpLogLines = cLogCounter::Count();
    cLogCounter::Reset();
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    const auto start = tBenchClock::now();
    go.count_down();
    finished.arrive_and_wait();
    const double seconds = SecondsSince(start);
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;
    const int measuredLogLines = cLogCounter::Count();

    consumerThread.join();
    for (std::thread& thread : producerThreads)
        thread.join();

    std::uint64_t warmUpRefusals = 0;
    std::uint64_t measuredRefusals = 0;
    for (const sProducerStats& s : stats) {
        warmUpRefusals += s.warmUpRefusals;
        measuredRefusals += s.measuredRefusals;
    }
    const std::uint64_t delivered = recipient->mDelivered - primed - kProducers * warmUpEach;
    const bool deliveredOk = delivered == total && recipient->mOutOfOrder == 0 && system.QueuedMessageCount() == 0;

    std::printf("bench_dispatch: %d producer threads -> AddMessageToMessageBuffer -> ring -> ProcessMessages on a "
                "consumer thread -> recipient\n",
        kProducers);
    std::printf("  warm-up:           %llu messages queued until the pools refused (%d log line, 1 expected), "
                "then %d x %llu posted (%d log lines in all)\n",
        static_cast<unsigned long long>(primed), primeLogLines, kProducers, static_cast<unsigned long long>(warmUpEach),
        warmUpLogLines);
    std::printf("  measured:          %llu seven-byte parameter messages posted and dispatched in %.3f s\n",
        static_cast<unsigned long long>(total), seconds);
    std::printf("  throughput:        %.0f messages/s\n", double(total) / seconds);
    std::printf("  refusals:          %llu during the measured run, %llu during warm-up (pools full: the producer "
                "wakes the consumer, yields and retries)\n",
        static_cast<unsigned long long>(measuredRefusals), static_cast<unsigned long long>(warmUpRefusals));
    std::printf("  delivery:          %llu delivered, %llu out of order, %u left queued\n",
        static_cast<unsigned long long>(delivered), static_cast<unsigned long long>(recipient->mOutOfOrder),
        system.QueuedMessageCount());
    std::printf("  heap allocations:  %llu after warm-up (counting %s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("  log lines:         %d after warm-up\n", measuredLogLines);
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    if (measuredLogLines)
        std::printf("    first log line of the run: %s\n", cLogCounter::FirstLine());

    const bool pass = deliveredOk && allocations == 0 && measuredLogLines == 0 && primeLogLines == 1;
    std::printf(
        "  result:            %s\n", pass ? "PASS (no heap allocation on the queue and dispatch path)" : "FAIL");
    return pass ? 0 : 1;
}
