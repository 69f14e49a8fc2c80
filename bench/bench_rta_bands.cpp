// Analyser messages (type 22) to the three band drivers (standard, PEQ and GEQ
// displays) through the system's dispatcher, one at a time, each followed by the GUI
// thread's turn. The dispatch side copies the raw words and posts one conversion per
// driver: nothing may be allocated there, and each message must cost every driver
// exactly one conversion on the GUI side.
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MeterBench.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/meters/MeteringDriverBase.h"
#include "drivers/meters/RtaMeterDriver.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kVariants = 8;
constexpr int kWarmUp = 64;

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_rta_bands", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cMeterBench bench(argv);
    cBrioSystem& system = bench.system;

    std::vector<std::unique_ptr<cRtaMeterDriver>> drivers;
    drivers.push_back(std::make_unique<cRtaSTDMeterDriver>());
    drivers.push_back(std::make_unique<cRtaPEQMeterDriver>());
    drivers.push_back(std::make_unique<cRtaGEQMeterDriver>());
    std::vector<int> conversions(drivers.size(), 0);
    for (std::size_t d = 0; d < drivers.size(); ++d)
        QObject::connect(drivers[d].get(), &cRtaMeterDriver::GuiGainsUpdated, [&conversions, d] { ++conversions[d]; });

    std::mt19937 random(22);
    std::vector<cBrioMessage> messages;
    for (int v = 0; v < kVariants; ++v)
        messages.push_back(RandomMeterMessage(Ov_MT_RTA_METERS, cRtaMeterDriver::kMinimumLength, random));

    // Warm-up: Qt's posted-event queue grows to its working size.
    for (int r = 0; r < kWarmUp; ++r) {
        system.SendLocalMessage(messages[std::size_t(r % kVariants)], nullptr);
        QCoreApplication::processEvents();
    }
    std::fill(conversions.begin(), conversions.end(), 0);

    const int rounds = std::max(1, int(20000 * scale));
    std::uint64_t allocations = 0;
    double dispatchSeconds = 0;
    double guiSeconds = 0;
    int uneven = 0;
    for (int r = 0; r < rounds; ++r) {
        // Callers are kept from the first round that allocates on.
        if (allocations == 0)
            cAllocationCounter::Arm();
        const std::uint64_t before = cAllocationCounter::Allocations();
        auto start = tBenchClock::now();
        system.SendLocalMessage(messages[std::size_t(r % kVariants)], nullptr);
        dispatchSeconds += SecondsSince(start);
        allocations += cAllocationCounter::Allocations() - before;
        cAllocationCounter::Disarm();
        start = tBenchClock::now();
        QCoreApplication::processEvents();
        guiSeconds += SecondsSince(start);
        for (int count : conversions)
            uneven += count != r + 1 ? 1 : 0;
    }

    // The last message's values, as the GUI arrays must show them.
    const cBrioMessage& last = messages[std::size_t((rounds - 1) % kVariants)];
    const UWORD offset = drivers[0]->LevelOffset(0, 40);
    const bool converted
        = drivers[0]->GuiLevels(0)[40] == cMeteringDriverBase::GainFromMeterWord(last.ReadUWORD(offset));

    const double perMessage = dispatchSeconds / rounds * 1e6;
    std::printf(
        "drivers: %zu (STD, PEQ, GEQ), %d bands in 3 sets each\n", drivers.size(), int(drivers[0]->BandCount()));
    std::printf("messages: %d of %u bytes\n", rounds, cRtaMeterDriver::kMinimumLength);
    std::printf("dispatch of one message to the 3 drivers: %.2f us\n", perMessage);
    std::printf("dispatch per driver:                      %.2f us (target < 20 us)\n", perMessage / 3);
    std::printf("GUI conversion of the 3 drivers:          %.2f us\n", guiSeconds / rounds * 1e6);
    std::printf("heap allocations while dispatching: %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("conversions per driver: %d, %d, %d for %d messages (rounds off by one or more: %d)\n", conversions[0],
        conversions[1], conversions[2], rounds, uneven);
    std::printf("last message shown: %s\n", converted ? "yes" : "NO");
    std::printf("log lines: %d\n", cLogCounter::Count());
    const bool ok = allocations == 0 && uneven == 0 && converted && cLogCounter::Count() == 0;
    if (allocations != 0)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count() != 0)
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
    drivers.clear();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
