// Meter messages to many meter drivers: one type-6 (input) and one type-7 (mix)
// message at a time, each reaching 500 drivers of its kind through the system's
// dispatcher. The drivers only store the level: nothing may be allocated, no
// gainChanged may be emitted on the dispatching thread, and the drivers take no
// lock (they are driven once more while another thread holds the system lock).
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MeterBench.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/GlobalUpdate.h"
#include "drivers/meters/MeteringDriver.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using tBase = cMeteringDriverBase;
constexpr int kDriversPerKind = 500;
constexpr int kVariants = 8;
constexpr ULONG kInputLength = 1056;
constexpr ULONG kMixLength = 1352;

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_meter_dispatch", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cMeterBench bench(argv);
    cBrioSystem& system = bench.system;

    // Input drivers over every input and input point; mix-kind drivers over the main
    // bus, matrices, FX units, USB tracks and monitor meters (no live state here, so
    // no group or aux has a slot).
    const tBase::eMeterPoints inputPoints[] = {tBase::METER_POINT_CHANNEL, tBase::METER_POINT_PREAMP,
        tBase::METER_POINT_GATE_REDUCTION, tBase::METER_POINT_COMP_REDUCTION, tBase::METER_POINT_PEQ};
    std::vector<std::unique_ptr<cMeteringDriver>> drivers;
    for (int i = 0; i < kDriversPerKind; ++i)
        drivers.push_back(
            std::make_unique<cMeteringDriver>(tBase::METER_SOURCE_INPUT, i % 48, inputPoints[(i / 48) % 5], i % 4));
    for (int i = 0; i < kDriversPerKind; ++i) {
        switch (i % 5) {
        case 0:
            drivers.push_back(std::make_unique<cMeteringDriver>(
                tBase::METER_SOURCE_MAIN_LR, i % 2, tBase::METER_POINT_CHANNEL, i % 4));
            break;
        case 1:
            drivers.push_back(
                std::make_unique<cMeteringDriver>(tBase::METER_SOURCE_MATRIX, i % 4, tBase::METER_POINT_COMP, i % 4));
            break;
        case 2:
            drivers.push_back(std::make_unique<cMeteringDriver>(
                tBase::METER_SOURCE_FX_RETURN, i % 8, tBase::METER_POINT_CHANNEL, i % 4));
            break;
        case 3:
            drivers.push_back(std::make_unique<cMeteringDriver>(
                tBase::METER_SOURCE_USB, i % 32, tBase::METER_POINT_USB_RECORD, i % 4));
            break;
        default:
            drivers.push_back(std::make_unique<cMeteringDriver>(
                tBase::METER_SOURCE_MONITOR, i % 64, tBase::METER_POINT_CHANNEL, i % 4));
            break;
        }
    }
    int signals = 0;
    for (auto& driver : drivers)
        QObject::connect(driver.get(), &cMeteringDriver::gainChanged, [&signals] { ++signals; });

    std::mt19937 random(11);
    std::vector<cBrioMessage> inputs;
    std::vector<cBrioMessage> mixes;
    for (int v = 0; v < kVariants; ++v) {
        inputs.push_back(RandomMeterMessage(Ov_MT_INPUT_METERS, kInputLength, random));
        mixes.push_back(RandomMeterMessage(Ov_MT_OUTPUT_METERS, kMixLength, random));
    }

    const int rounds = std::max(1, int(20000 * scale));
    // Warm-up, then the measured run.
    for (int v = 0; v < kVariants; ++v) {
        system.SendLocalMessage(inputs[std::size_t(v)], nullptr);
        system.SendLocalMessage(mixes[std::size_t(v)], nullptr);
    }
    const std::uint64_t before = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    double inputSeconds = 0;
    double mixSeconds = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = tBenchClock::now();
        system.SendLocalMessage(inputs[std::size_t(r % kVariants)], nullptr);
        inputSeconds += SecondsSince(start);
        start = tBenchClock::now();
        system.SendLocalMessage(mixes[std::size_t(r % kVariants)], nullptr);
        mixSeconds += SecondsSince(start);
    }
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - before;
    const int signalsWhileDispatching = signals;

    // The same deliveries made straight to the drivers while another thread holds the
    // system lock: a driver that took that lock would stall here.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        LockBrioSystem();
        locked.set_value();
        release.get_future().wait();
        UnlockBrioSystem();
    });
    locked.get_future().wait();
    auto direct = std::async(std::launch::async, [&] {
        for (int v = 0; v < kVariants; ++v) {
            for (auto& driver : drivers)
                driver->EntrypointMessage(
                    driver->MessageKind() == tBase::KIND_INPUT ? inputs[std::size_t(v)] : mixes[std::size_t(v)]);
        }
    });
    const bool lockFree = direct.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release.set_value();
    holder.join();
    direct.wait();

    // The refresh tick is what signals: once per changed driver.
    cGlobalUpdate::Instance()->UpdateTimer();
    const int signalsAtTick = signals - signalsWhileDispatching;

    const double perInput = inputSeconds / rounds * 1e6;
    const double perMix = mixSeconds / rounds * 1e6;
    std::printf("drivers: %d on input meters (type 6), %d on mix meters (type 7)\n", kDriversPerKind, kDriversPerKind);
    std::printf("messages: %d of each type\n", rounds);
    std::printf("type-6 message to 500 drivers: %.2f us (target < 100 us)\n", perInput);
    std::printf("type-7 message to 500 drivers: %.2f us (target < 100 us)\n", perMix);
    std::printf("per driver and message:        %.1f ns\n", (inputSeconds + mixSeconds) / rounds / 1000 * 1e9);
    std::printf("heap allocations while dispatching: %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("gainChanged on the dispatching thread: %d\n", signalsWhileDispatching);
    std::printf("gainChanged at the next refresh tick:  %d of %zu drivers\n", signalsAtTick, drivers.size());
    std::printf("drivers run while the system lock is held elsewhere: %s\n", lockFree ? "yes (no lock)" : "STALLED");
    std::printf("log lines: %d\n", cLogCounter::Count());
    bool ok = allocations == 0 && signalsWhileDispatching == 0 && lockFree && signalsAtTick > 0
        && cLogCounter::Count() == 0;
    if (allocations != 0)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count() != 0)
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
    drivers.clear();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
