// The history meter's ring: 10^6 levels written through SetGain (and so through
// AddSample) must allocate nothing; the history read is timed too.
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MeterBench.h"

#include "core/system/BrioSystem.h"
#include "drivers/meters/MeteringDriver.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

// Writes a run of levels into one driver with the allocation counter armed, then times a separate
// batch of reads. The reads come after the allocation total is taken, so whatever they allocate
// does not affect the result. The run passes only with no allocation while sampling, no log line
// and a history of exactly kHistorySize entries; speed is printed but not judged.
int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_history", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cMeterBench bench(argv);
    bool ok = true;
    {
        cHistoryMeteringDriver driver(
            cMeteringDriverBase::METER_SOURCE_INPUT, 0, cMeteringDriverBase::METER_POINT_COMP_REDUCTION, 0);
        const long samples = std::max(1000L, long(1000000 * scale));
        const std::uint64_t before = cAllocationCounter::Allocations();
        cAllocationCounter::Arm();
        const auto start = tBenchClock::now();
        for (long n = 0; n < samples; ++n)
            driver.SetGain(GAIN(-(n % 7680)));
        const double seconds = SecondsSince(start);
        cAllocationCounter::Disarm();
        const std::uint64_t allocations = cAllocationCounter::Allocations() - before;

        const int reads = 1000;
        const auto readStart = tBenchClock::now();
        qsizetype size = 0;
        // Adding up the sizes uses every result, and size / reads later gives back the length of
        // one history.
        for (int r = 0; r < reads; ++r)
            size += driver.GetHistory().size();
        const double readSeconds = SecondsSince(readStart);

        std::printf("samples: %ld\n", samples);
        // Seconds per sample times 1e9 gives nanoseconds: 0.1 s for 1,000,000 samples is 100 ns.
        std::printf("per sample (SetGain, ring write, newData): %.1f ns\n", seconds / double(samples) * 1e9);
        std::printf("heap allocations while sampling: %llu (%s)\n", static_cast<unsigned long long>(allocations),
            cAllocationCounter::Scope());
        std::printf(
            "GetHistory of %lld fractions: %.1f us\n", static_cast<long long>(size / reads), readSeconds / reads * 1e6);
        std::printf("log lines: %d\n", cLogCounter::Count());
        if (allocations != 0)
            cAllocationCounter::PrintCallers(stdout);
        ok = allocations == 0 && size / reads == cHistoryMeteringDriver::kHistorySize && cLogCounter::Count() == 0;
    }
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
