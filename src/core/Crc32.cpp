#include "core/Crc32.h"

#include <array>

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

ULONG CRC32OfBuffer(const UBYTE* data, std::size_t length)
{
    ULONG c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        c = kTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}
