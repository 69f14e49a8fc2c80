// Checksum of a whole 131,072-byte state image: CRC32OfBuffer (zlib's crc32)
// against the one-byte-per-step walk of the 256-entry table, on the same image in
// one run. Both must give the same value, the image's stored CRC.

#include "BenchOptions.h"

#include "core/Crc32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kImageSize = 131072;

std::array<ULONG, 256> MakeWalkTable()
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

// The walk a byte at a time, inlined: what whole buffers cost before.
ULONG TableWalk(const std::array<ULONG, 256>& table, const UBYTE* data, std::size_t length)
{
    ULONG c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}

volatile ULONG gSink = 0; // keeps the checksums from being optimised away

// The seconds of `rounds` checksums.
template <class tFunction> double TimeChecksums(tFunction checksum, int rounds)
{
    const tBenchClock::time_point start = tBenchClock::now();
    ULONG sink = 0;
    for (int round = 0; round < rounds; ++round)
        sink ^= checksum() + ULONG(round & 1);
    gSink = sink;
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_crc", argc, argv, scale))
        return 2;

    std::vector<UBYTE> image(kImageSize);
    std::mt19937 random(131072);
    for (UBYTE& byte : image)
        byte = UBYTE(random());
    const std::array<ULONG, 256> table = MakeWalkTable();

    ULONG folded = 0;
    for (UBYTE byte : image)
        folded = CRC32UpdateByte(folded, byte);
    const ULONG walked = TableWalk(table, image.data(), image.size());
    const ULONG whole = CRC32OfBuffer(image.data(), image.size());
    const bool same = walked == folded && whole == folded;

    const int walkRounds = std::max(1, int(std::lround(400 * scale)));
    const int zlibRounds = walkRounds * 8;
    // Rounds alternate between the two, so both see the same machine; the best of each counts.
    double walkSeconds = 1e300;
    double zlibSeconds = 1e300;
    for (int attempt = 0; attempt < 5; ++attempt) {
        walkSeconds = std::min(walkSeconds,
            TimeChecksums([&] { return TableWalk(table, image.data(), image.size()); }, walkRounds));
        zlibSeconds = std::min(zlibSeconds,
            TimeChecksums([&] { return CRC32OfBuffer(image.data(), image.size()); }, zlibRounds));
    }
    const double walkRate = double(kImageSize) * walkRounds / walkSeconds / 1e6;
    const double zlibRate = double(kImageSize) * zlibRounds / zlibSeconds / 1e6;

    std::printf("bench_crc: CRC-32 of one %zu-byte image, 5 alternating rounds, the best of each\n", kImageSize);
    std::printf("  values:            table walk 0x%08X, byte step 0x%08X, CRC32OfBuffer 0x%08X: %s\n", walked,
        folded, whole, same ? "equal" : "DIFFERENT");
    std::printf("  table walk:        %.0f MB/s (%d images a round)\n", walkRate, walkRounds);
    std::printf("  CRC32OfBuffer:     %.0f MB/s (%d images a round, zlib crc32)\n", zlibRate, zlibRounds);
    std::printf("  ratio:             CRC32OfBuffer is %.1fx the table walk\n", zlibRate / walkRate);
    const bool pass = same && zlibRate > walkRate;
    std::printf("  result:            %s\n", pass ? "PASS (same value, faster)" : "FAIL");
    return pass ? 0 : 1;
}
