#include "core/Crc32.h"

#include <array>

#include <zlib.h>

namespace {

constexpr std::array<ULONG, 256> makeTable()
{
    std::array<ULONG, 256> table {};
    for (ULONG n = 0; n < 256; ++n) {
        ULONG c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr std::array<ULONG, 256> kTable = makeTable();

} // namespace

ULONG CRC32UpdateByte(ULONG crc, UBYTE byte)
{
    const ULONG c = ~crc;
    return ~(kTable[(c ^ byte) & 0xFFu] ^ (c >> 8));
}

// zlib's crc32 is the same CRC with the same initial value and final complement,
// computed several bytes at a time.
ULONG CRC32OfBuffer(const UBYTE* data, std::size_t length)
{
    if (length == 0)
        return 0;
    return ULONG(crc32_z(0uL, data, length));
}
