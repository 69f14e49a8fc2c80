// FX parameter tables: FindParameterSlot for every program with every descriptor and
// sub-type pair, found or not, with the time per call and the heap allocations.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "state/library/FXParamTable.h"

#include <cstdio>

namespace {

constexpr UWORD kSubTypes = 93; // 0 to 92, every named sub-type
constexpr unsigned kPairs = unsigned(kFXProgTypeCount * kFXParamTypeCount * kSubTypes);

// One pass over every (program, descriptor, sub-type); counts the hits and checks each
// against the slot it names, and that a miss really is one.
bool Pass(unsigned& hits, unsigned long long& sum)
{
    bool ok = true;
    hits = 0;
    for (ULONG p = 0; p < kFXProgTypeCount; ++p) {
        const auto type = eIFXDSPProgType(p);
        for (UWORD param = 0; param < kFXParamTypeCount; ++param) {
            for (UWORD sub = 0; sub < kSubTypes; ++sub) {
                UBYTE slot = 0;
                const bool found = cFXParamTable::FindParameterSlot(type, param, sub, slot);
                sum += cFXParamTable::FindParameterSlot(type, param, sub);
                if (found) {
                    ++hits;
                    const sFXSlotEntry& e = cFXParamTable::GetParameterDescriptor(type, slot);
                    ok = ok && e.paramType == param && e.subType == sub;
                } else {
                    ok = ok && slot == 0;
                }
            }
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_fx_tables", argc, argv, scale))
        return 2;
    cLogCounter logs;
    const unsigned passes = unsigned(5 * scale) < 1 ? 1 : unsigned(5 * scale);

    // The pairs the tables carry: every slot of every program, counted once per program.
    unsigned carried = 0;
    for (ULONG p = 0; p < kFXProgTypeCount; ++p) {
        for (unsigned s = 0; s < kFXSlotCount; ++s) {
            const sFXSlotEntry& e = cFXParamTable::GetParameterDescriptor(eIFXDSPProgType(p), UBYTE(s));
            bool first = true;
            for (unsigned t = 0; t < s; ++t) {
                const sFXSlotEntry& o = cFXParamTable::GetParameterDescriptor(eIFXDSPProgType(p), UBYTE(t));
                first = first && !(o.paramType == e.paramType && o.subType == e.subType);
            }
            carried += first && e.subType < kSubTypes ? 1 : 0;
        }
    }

    bool ok = true;
    unsigned hits = 0;
    unsigned long long sum = 0;
    const std::uint64_t allocBefore = cAllocationCounter::Allocations();
    double best = 1e9;
    for (unsigned r = 0; r < passes; ++r) {
        const auto start = tBenchClock::now();
        ok = Pass(hits, sum) && ok;
        const double seconds = SecondsSince(start);
        if (seconds < best)
            best = seconds;
    }
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocBefore;
    // Each pair is looked up twice a pass, once with each form.
    const double perCall = best * 1e9 / (2.0 * kPairs);

    std::printf(
        "pairs per pass:           %u (41 programs x 239 descriptors x %u sub-types)\n", kPairs, unsigned(kSubTypes));
    std::printf("found:                    %u (pairs the tables carry: %u)\n", hits, carried);
    std::printf(
        "FindParameterSlot:        %.1f ns per call (best of %u passes; target below 1000 ns)\n", perCall, passes);
    std::printf("heap allocations:         %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines:                %d\n", cLogCounter::Count());
    std::printf("(checksum %llu)\n", sum);
    ok = ok && hits == carried && allocations == 0 && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
