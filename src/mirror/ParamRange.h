#pragma once

#include "core/BrioTypes.h"

#include <cstdint>

// The form GetParamRange answers in: the lowest value in the low 32 bits, the highest
// in the high 32 bits.
inline std::uint64_t PackRange(ULONG low, ULONG high)
{
    return std::uint64_t(low) | (std::uint64_t(high) << 32);
}
