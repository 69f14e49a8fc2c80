// Channel name drivers at the tick: 500 name drivers of the console system, each
// requested for a scan while its text is the one the name-and-colour recipient
// holds. The tick must compare and send nothing, and allocate nothing.
#include "BenchMessages.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/channels/QtChannelNameDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// More drivers than channels, so names are shared: 500 = 4 x 122 + 12, which gives channels 0 to
// 11 five drivers and the others four.
constexpr int kDrivers = 500;
constexpr int kChannels = 122;

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_text_tick", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    // The names are written straight into the live state, without messages, and before the drivers
    // exist. The longest, "Ch122", needs 6 bytes with its terminator and fits the limit of 7.
    sNVData& state = system->GetLiveState()->State();
    for (int c = 0; c < kChannels; ++c)
        std::snprintf(reinterpret_cast<char*>(state.channels[c].name), 7, "Ch%d", c + 1);
    cBenchCountingLink link;
    // Installed before the drivers are built, so whatever the system sends to the unit from here
    // on is counted in link.total.
    SetUnitLink(&link);
    cBrioMessage tick1 = BenchTickMessage(PARAM_BASE_TICK_SCAN_1);

    std::vector<std::unique_ptr<cQtChannelNameDriver>> drivers;
    {
        cBrioSystemLocker lock;
        for (int i = 0; i < kDrivers; ++i)
            drivers.push_back(std::make_unique<cQtChannelNameDriver>(
                12, DEST_NAMECOLOUR, UBYTE(i % kChannels), 0, BRIO_OBJ_SCAN_ON_REQUEST));
    }
    bool ok = true;
    // The measurement rests on equal texts: a driver that differed from the state would have a
    // change to handle at the tick, not just a comparison.
    for (int i = 0; i < kDrivers; ++i) {
        if (drivers[std::size_t(i)]->Text() != reinterpret_cast<const char*>(state.channels[i % kChannels].name))
            ok = false;
    }

    // Warm-up: the request lists reach their size.
    for (auto& driver : drivers)
        driver->RequestScan();
    // This tick also serves the first requests. Whatever it sends is dropped from the result, as
    // link.total is set to 0 before the measured rounds.
    system->SendLocalMessage(tick1, nullptr);

    const int rounds = int(20 * scale) < 1 ? 1 : int(20 * scale);
    double best = 1e9;
    double total = 0;
    std::uint64_t allocations = 0;
    link.total = 0;
    for (int round = 0; round < rounds; ++round) {
        // The drivers are scanned on request, so each round asks again. This happens before the
        // counter and the clock are read, which keeps the cost of asking out of both results.
        for (auto& driver : drivers)
            driver->RequestScan();
        const std::uint64_t before = cAllocationCounter::Allocations();
        const auto start = tBenchClock::now();
        system->SendLocalMessage(tick1, nullptr);
        const double seconds = SecondsSince(start);
        // Allocations are summed over the rounds, so a single one in a single tick fails the run,
        // while the time is kept as both best and mean.
        allocations += cAllocationCounter::Allocations() - before;
        total += seconds;
        if (seconds < best)
            best = seconds;
    }
    if (link.total != 0 || allocations != 0)
        ok = false;

    std::printf("name drivers ticked:         %d, unchanged texts\n", kDrivers);
    std::printf("tick over them:              %.3f ms best, %.3f ms mean (%d ticks)\n", best * 1e3,
        total / rounds * 1e3, rounds);
    // Uses the best tick, the one least disturbed by other load: 0.05 ms over 500 drivers would
    // print as 100 ns.
    std::printf("per driver:                  %.1f ns best\n", best / kDrivers * 1e9);
    std::printf("messages sent:               %d\n", link.total);
    std::printf("heap allocations in those ticks: %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    if (cLogCounter::Count() != 0) {
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
        ok = false;
    }
    {
        cBrioSystemLocker lock;
        // Cleared under the lock the drivers were built under, and while the system still exists.
        drivers.clear();
    }
    // link is declared after system and so is destroyed first; detaching it here keeps the system
    // from being left with a dangling link.
    SetUnitLink(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
