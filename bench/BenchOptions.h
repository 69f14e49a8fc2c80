#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AllocationCounter.h"

// The one optional argument of every benchmark: a positive factor that scales the
// amount of work (1 when absent; e.g. 0.1 for a sanitizer build, 10 for steadier figures).
inline bool ParseScale(int argc, char** argv, double& scale)
{
    scale = 1.0;
    if (argc < 2)
        return true;
    char* end = nullptr;
    const double value = std::strtod(argv[1], &end);
    if (argc > 2 || end == argv[1] || *end != '\0' || !(value > 0.0) || value > 1000.0) {
        std::fprintf(stderr, "usage: %s [scale]   (scale: a factor above 0 and up to 1000, default 1)\n", argv[0]);
        return false;
    }
    scale = value;
    return true;
}

using tBenchClock = std::chrono::steady_clock;

inline double SecondsSince(tBenchClock::time_point start)
{
    return std::chrono::duration<double>(tBenchClock::now() - start).count();
}

// Parses the scale and checks that the allocation counter works; false means exit 2.
inline bool StartBench(const char* name, int argc, char** argv, double& scale)
{
    if (!ParseScale(argc, argv, scale))
        return false;
    if (!cAllocationCounter::SelfTest()) {
        std::fprintf(stderr, "%s: the allocation counter does not see allocations\n", name);
        return false;
    }
    return true;
}
