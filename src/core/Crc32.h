#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

// One step of the standard CRC-32 (reflected polynomial 0xEDB88320, as zlib).
// The value is carried in its final, complemented form: folding the bytes of a
// buffer from 0 gives the buffer's CRC-32.
ULONG CRC32UpdateByte(ULONG crc, UBYTE byte);

// The CRC-32 of a whole buffer, the same as folding CRC32UpdateByte from 0.
ULONG CRC32OfBuffer(const UBYTE* data, std::size_t length);
