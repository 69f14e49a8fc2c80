#pragma once

#include "core/BrioTypes.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

// Test helpers for the state records: fill a record's bytes with a pattern that never
// equals the buffer fill, so that every byte a packer writes can be told from one it
// left alone. Records holding bools must have them reassigned after the fill.
inline constexpr UBYTE kNVTestFill = 0xEE;

template <typename T> void FillPattern(T& record, UBYTE seed)
{
    static_assert(std::is_trivially_copyable_v<T>);
    UBYTE bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        UBYTE v = UBYTE(seed + i * 7);
        bytes[i] = v == kNVTestFill ? UBYTE(v ^ 0x01) : v;
    }
    std::memcpy(static_cast<void*>(&record), bytes, sizeof(T));
}

inline std::vector<UBYTE> FilledBuffer(std::size_t size)
{
    return std::vector<UBYTE>(size, kNVTestFill);
}
