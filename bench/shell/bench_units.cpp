// The units formatter: ns per getStringForValue for each unit over a sweep of raw
// values, against QString::number of the same values in the same run (ratio), and the
// heap allocations per call. A call may allocate its result text and nothing else, so
// more than one allocation per call fails the run; the table and fixed-text units share
// static texts and allocate nothing. Allocations are counted fully (malloc too) only
// outside sanitizer builds: run it in a release build.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "shell/values/UnitsHelper.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Raw values spread over the 16-bit range, the same for every unit and the baseline.
std::vector<int> SweepValues(int count)
{
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = int((unsigned(i) * 7919u) % 65536u);
    return values;
}

struct sUnitRun
{
    double nsPerCall = 0;
    double allocationsPerCall = 0;
    qsizetype characters = 0;
};

template <typename tCall>
sUnitRun Measure(const std::vector<int>& values, int rounds, tCall call)
{
    sUnitRun run;
    double best = 1e30;
    std::uint64_t allocations = 0;
    for (int r = 0; r < rounds; ++r) {
        const std::uint64_t before = cAllocationCounter::Allocations();
        const auto start = tBenchClock::now();
        for (const int value : values)
            run.characters += call(value).size();
        best = std::min(best, SecondsSince(start));
        allocations += cAllocationCounter::Allocations() - before;
    }
    run.nsPerCall = best * 1e9 / double(values.size());
    run.allocationsPerCall = double(allocations) / (double(values.size()) * rounds);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_units", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    const std::vector<int> values = SweepValues(std::max(1000, int(20000 * scale)));
    const int rounds = 5;
    const cUnitsHelper units(nullptr);
    const QStringList choices {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
    const QMetaEnum meta = QMetaEnum::fromType<cUnitsHelper::eUnit>();

    std::printf("allocations counted: %s\n", cAllocationCounter::Scope());
    std::printf("%-36s %9s %9s %7s %12s\n", "unit", "ns/call", "number", "ratio", "allocs/call");
    bool ok = true;
    for (int u = 0; u < cUnitsHelper::NUMBER_OF_UNIT_TYPES; ++u) {
        const auto unit = cUnitsHelper::eUnit(u);
        // The distances take the speed of sound as their exponent.
        const int exponent = unit == cUnitsHelper::DISTANCE_FEET || unit == cUnitsHelper::DISTANCE_METERS ? 343 : 1;
        const sUnitRun run = unit == cUnitsHelper::STRING_ARRAY
            ? Measure(values, rounds,
                [&](int value) { return units.getStringForValue(value % 3, unit, exponent, choices); })
            : Measure(values, rounds, [&](int value) { return units.getStringForValue(value, unit, exponent); });
        const sUnitRun baseline = Measure(values, rounds, [](int value) { return QString::number(value); });
        std::printf("%-36s %9.1f %9.1f %7.2f %12.3f\n", meta.valueToKey(u), run.nsPerCall, baseline.nsPerCall,
            run.nsPerCall / baseline.nsPerCall, run.allocationsPerCall);
        ok = ok && run.allocationsPerCall <= 1.0 && run.characters > 0;
    }
    std::printf("log lines: %d %s\n", cLogCounter::Count(), cLogCounter::FirstLine());
    ok = ok && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
