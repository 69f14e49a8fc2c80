#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

// Bit n of a destination's sync mask row asks the console to keep parameter n in step.
inline void SetSyncParamBit(UBYTE* mask, std::size_t length, UBYTE param)
{
    if (mask && std::size_t(param / 8) < length)
        mask[param / 8] |= UBYTE(1u << (param % 8));
}
