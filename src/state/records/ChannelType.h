#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

// What a channel number currently is under the mixer configuration.
enum eChannelType : ULONG {
    CH_TYPE_INVALID = 0, // no channel, or the right half of a linked input pair
    CH_TYPE_INPUT = 1,
    CH_TYPE_FX_RET = 2,
    CH_TYPE_GROUP = 3,
    CH_TYPE_AUX = 4,
    CH_TYPE_MAIN = 5,
    CH_TYPE_MATRIX = 6,
    CH_TYPE_FX_SEND = 7,
    CH_TYPE_PAFL = 8,
};

inline constexpr std::size_t kChannelTypeCount = 9;
