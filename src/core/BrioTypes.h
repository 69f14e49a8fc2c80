#pragma once

#include <cstdint>

// Fixed-width types of the console protocol.
using UBYTE = std::uint8_t;
using UWORD = std::uint16_t;
using SWORD = std::int16_t;
using ULONG = std::uint32_t;
using GAIN = std::int16_t; // 1/256 dB steps; on the wire offset by 0x8000
