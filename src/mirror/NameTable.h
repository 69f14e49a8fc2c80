#pragma once

#include "core/Logger.h"

#include <array>
#include <cstddef>

// The text at index of a constant name table, or "" with the log line
// "<operation>(<index>) Arg too large" beyond its end.
template <std::size_t tSize>
const char* NameAt(const std::array<const char*, tSize>& names, unsigned index, const char* operation)
{
    if (index < tSize)
        return names[index];
    BRIO_LOG_ERROR("%s(%d) Arg too large", operation, int(index));
    return "";
}
