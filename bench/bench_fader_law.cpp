// Fader-law conversions: Find, IndexForFloat and FloatForIndex over the whole law,
// with the probes per Find and the heap allocations during the run.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/system/BrioSystem.h"
#include "drivers/values/ControlDriverBases.h"

#include <cstdio>

// Times three conversions in turn, n calls each, through one shared table and one driver built on
// it. The results accumulate in sum and total, which are printed at the end so that the loops have
// a visible effect and cannot be optimised away. Allocations, log lines and the worst probe count
// decide the exit code; the timings are only printed. Exit code 2 means the arguments were not
// accepted.
int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_fader_law", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cBrioSystem system(nullptr);
    system.SetRecipient(DEST_REGISTRY, &system);
    SetBrioSystem(&system);
    const cNonLinearCCDriverBase driver(&gFaderLawLookup, 14, 7, 0, 0, 255, false, false, BRIO_OBJ_SCAN_NEVER);
    logs.Reset(); // the driver's keys on destinations without a recipient are refused and logged

    // Small scales are raised to 1000 calls: 0.0005 would give 500. This also keeps n, a divisor
    // below, above zero.
    const unsigned n = unsigned(1e6 * scale) < 1000 ? 1000 : unsigned(1e6 * scale);
    unsigned maxProbes = 0;
    unsigned long long sum = 0;
    const std::uint64_t allocBefore = cAllocationCounter::Allocations();

    auto start = tBenchClock::now();
    for (unsigned i = 0; i < n; ++i) {
        // Restarted for each call, so maxProbes is the worst single lookup and not a running
        // total.
        unsigned probes = 0;
        // The odd multiplier scatters the inputs: with a 16-bit UWORD, i = 1 gives 40503 and i = 2
        // gives 81006 - 65536 = 15470. Any 65536 consecutive calls cover each value once.
        sum += gFaderLawLookup.Find(UWORD(i * 40503u), probes);
        if (probes > maxProbes)
            maxProbes = probes;
    }
    const double findSeconds = SecondsSince(start);

    start = tBenchClock::now();
    for (unsigned i = 0; i < n; ++i)
        sum += driver.IndexForFloat(float(i % 1024) / 1023.0f);
    const double indexSeconds = SecondsSince(start);

    float total = 0.0f;
    start = tBenchClock::now();
    for (unsigned i = 0; i < n; ++i)
        total += driver.FloatForIndex(UWORD(i & 0xFF));
    const double floatSeconds = SecondsSince(start);
    // Read before the first printf, so output cannot add to the count.
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocBefore;

    std::printf("calls per conversion:     %u\n", n);
    std::printf("Find:                     %.1f ns each, at most %u probes\n", findSeconds * 1e9 / n, maxProbes);
    std::printf("IndexForFloat:            %.1f ns each\n", indexSeconds * 1e9 / n);
    std::printf("FloatForIndex:            %.1f ns each\n", floatSeconds * 1e9 / n);
    std::printf("heap allocations:         %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines:                %d\n", cLogCounter::Count());
    std::printf("(checksum %llu %.1f)\n", sum, double(total));
    SetBrioSystem(nullptr);
    const bool ok = allocations == 0 && maxProbes <= 9 && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
