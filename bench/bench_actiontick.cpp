// Action tick: the 20 ms tick thread posting tick messages to a running dispatch
// thread, as the application runs them. Three phases: the steady tick rate and the
// spread of its intervals; a stalled dispatch thread, during which no more than
// four ticks may be queued or in dispatch; and the latency from RequestScan to
// the requested ActionTick.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/threads/ActionTick.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/threads/SyscallThread.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

double Ms(tBenchClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Percentile of sorted values (nearest rank).
double Percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0.0;
    const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank ? rank - 1 : 0)];
}

// In both tick lists: one ActionTick per dispatched tick message, timestamped on
// the dispatch thread while recording.
class cTickProbe : public cBrioObject
{
public:
    explicit cTickProbe(std::size_t capacity)
        : cBrioObject(BRIO_OBJ_SCAN_ON_TICK)
    {
        mTimes.reserve(capacity);
    }
    void ActionTick() override
    {
        if (mRecording.load(std::memory_order_acquire) && mTimes.size() < mTimes.capacity())
            mTimes.push_back(tBenchClock::now());
    }
    std::atomic<bool> mRecording {false};
    std::vector<tBenchClock::time_point> mTimes; // read after recording stopped and a tick went by
};

// In tick list 1: while stalling, its ActionTick holds the dispatch thread until released.
class cStaller : public cBrioObject
{
public:
    cStaller()
        : cBrioObject(BRIO_OBJ_SCAN_ON_TICK_1)
    {}
    void ActionTick() override
    {
        if (mStall.exchange(false)) {
            mStalled.release();
            mRelease.acquire();
        }
    }
    std::atomic<bool> mStall {false};
    std::binary_semaphore mStalled {0};
    std::binary_semaphore mRelease {0};
};

// Scanned on request: records when its ActionTick ran.
class cRequester : public cBrioObject
{
public:
    cRequester()
        : cBrioObject(BRIO_OBJ_SCAN_ON_REQUEST)
    {}
    void ActionTick() override
    {
        mServedAt = tBenchClock::now();
        mServed.release();
    }
    tBenchClock::time_point mServedAt;
    std::binary_semaphore mServed {0};
};

// Counts the timer ticks of the tick thread.
class cTickCounter : public cActionTickParent
{
public:
    void OnActionTick() override { mTicks.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<std::uint64_t> mTicks {0};
};

struct sInFlightWatch
{
    int maxInFlight = 0;
    ULONG maxQueued = 0;
};

// Samples the in-flight count and the queue depth every millisecond for a while.
sInFlightWatch Watch(const cActionTickWorker& worker, const cBrioSystem& system, tBenchClock::duration length)
{
    sInFlightWatch watch;
    const auto end = tBenchClock::now() + length;
    while (tBenchClock::now() < end) {
        watch.maxInFlight = std::max(watch.maxInFlight, worker.InFlight());
        watch.maxQueued = std::max(watch.maxQueued, system.QueuedMessageCount());
        std::this_thread::sleep_for(1ms);
    }
    return watch;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_actiontick", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv); // the tick thread's event loop needs one

    const double runSeconds = std::max(1.0, 10.0 * scale);
    const int requests = std::max(20, int(std::lround(250 * scale)));

    cLogCounter logs;
    cBrioSystem system(nullptr);
    system.SetRecipient(DEST_REGISTRY, &system);
    SetBrioSystem(&system);
    bool failed = false;
    {
        cTickProbe probe(std::size_t(runSeconds * 60) + 64);
        cStaller staller;
        cRequester requester;
        cTickCounter counter;
        cSyscallThread dispatch;
        cActionTickController tick(&counter);
        const cActionTickWorker& worker = *tick.Worker();

        SetEventLoopRunning(true);
        dispatch.Start();
        tick.Start();
        std::this_thread::sleep_for(500ms); // warm-up

        // Phase 1: steady ticking.
        const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
        const std::uint64_t timerBefore = counter.mTicks.load();
        probe.mRecording.store(true, std::memory_order_release);
        const auto runStart = tBenchClock::now();
        const sInFlightWatch steady = Watch(worker, system,
            std::chrono::duration_cast<tBenchClock::duration>(std::chrono::duration<double>(runSeconds)));
        probe.mRecording.store(false, std::memory_order_release);
        const double measured = SecondsSince(runStart);
        const std::uint64_t timerTicks = counter.mTicks.load() - timerBefore;
        const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;
        std::this_thread::sleep_for(60ms); // the probe's last push is done
        std::vector<double> intervals;
        for (std::size_t i = 1; i < probe.mTimes.size(); ++i)
            intervals.push_back(Ms(probe.mTimes[i] - probe.mTimes[i - 1]));
        std::sort(intervals.begin(), intervals.end());
        const double postsPerSecond = double(probe.mTimes.size()) / measured;

        // Phase 2: the dispatch thread stalls inside a tick-1 scan for a second.
        const std::uint64_t timerBeforeStall = counter.mTicks.load();
        staller.mStall.store(true);
        staller.mStalled.acquire();
        const sInFlightWatch stalled = Watch(worker, system, 1000ms);
        const std::uint64_t stallTicks = counter.mTicks.load() - timerBeforeStall;
        const ULONG queuedAtRelease = system.QueuedMessageCount();
        staller.mRelease.release();
        const sInFlightWatch recovered = Watch(worker, system, 200ms);

        // Phase 3: RequestScan latency, requests at random moments.
        std::minstd_rand random(42);
        std::vector<double> latencies;
        int unserved = 0;
        for (int i = 0; i < requests; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
            const auto asked = tBenchClock::now();
            requester.RequestScan();
            if (!requester.mServed.try_acquire_for(1s)) {
                ++unserved;
                continue;
            }
            latencies.push_back(Ms(requester.mServedAt - asked));
        }
        std::sort(latencies.begin(), latencies.end());
        SetEventLoopRunning(false);

        const int maxInFlight = std::max({steady.maxInFlight, stalled.maxInFlight, recovered.maxInFlight});
        std::printf("bench_actiontick: cActionTickController (20 ms PreciseTimer, high priority) -> PostBrioMessage "
                    "-> cSyscallThread -> tick scans\n");
        std::printf("  steady run:        %.2f s, %zu tick messages dispatched, %llu timer ticks\n", measured,
            probe.mTimes.size(), static_cast<unsigned long long>(timerTicks));
        std::printf("  posts per second:  %.1f (50 expected)\n", postsPerSecond);
        std::printf("  interval:          p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", Percentile(intervals, 50),
            Percentile(intervals, 99), intervals.empty() ? 0.0 : intervals.back());
        std::printf(
            "  in flight:         max %d while steady (queue depth max %u)\n", steady.maxInFlight, steady.maxQueued);
        std::printf("  heap allocations:  %llu during the steady run (counting %s; not a claim)\n",
            static_cast<unsigned long long>(allocations), cAllocationCounter::Scope());
        std::printf(
            "  stalled dispatch:  1 s, %llu timer ticks, in flight max %d, queue depth max %u (%u at release)\n",
            static_cast<unsigned long long>(stallTicks), stalled.maxInFlight, stalled.maxQueued, queuedAtRelease);
        std::printf("  after the stall:   in flight max %d\n", recovered.maxInFlight);
        std::printf("  RequestScan:       %zu requests served, %d unserved; latency p50 %.2f ms, p99 %.2f ms, max "
                    "%.2f ms (p99 expected <= about 45 ms)\n",
            latencies.size(), unserved, Percentile(latencies, 50), Percentile(latencies, 99),
            latencies.empty() ? 0.0 : latencies.back());
        std::printf("  log lines:         %d\n", cLogCounter::Count());
        if (cLogCounter::Count())
            std::printf("    first log line: %s\n", cLogCounter::FirstLine());

        const bool pass = maxInFlight <= cActionTickWorker::kMaxInFlight && stalled.maxInFlight == 4 && unserved == 0
            && !probe.mTimes.empty() && cLogCounter::Count() == 0;
        std::printf("  result:            %s\n",
            pass ? "PASS (never more than 4 ticks in flight; the stall saturated at 4; every request served)" : "FAIL");
        failed = !pass;
        // Leaving the scope ends the tick thread first, then the dispatch thread, as the application does.
    }
    SetBrioSystem(nullptr);
    return failed ? 1 : 0;
}
