// Deframer throughput: a mixed stream of short and long frames (up to the largest
// message, 131,100 bytes) is fed to the deframer in chunks of the sizes a socket
// read returns. The receive path must not touch the heap.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/BrioConnectionBase.h"
#include "core/BrioFraming.h"
#include "core/BrioProtocol.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// What the delivered messages add up to; the stream builder computes the same.
struct sStreamTally
{
    std::uint64_t frames = 0;
    std::uint64_t shortFrames = 0;
    std::uint64_t payloadBytes = 0;
    std::uint64_t checksum = 0;

    void Add(const cBrioMessage& message)
    {
        const ULONG length = message.GetLength();
        ++frames;
        shortFrames += message.mLongForm ? 0 : 1;
        payloadBytes += length;
        checksum += std::uint64_t(message.mType) * 131 + length;
        if (length)
            checksum += std::uint64_t(message[0]) * 7 + message[length - 1];
    }
    bool operator==(const sStreamTally&) const = default;
};

class cTallyConnection final : public cBrioConnectionBase
{
public:
    void SendMessage(const cBrioMessage&) override {}
    void DeliverMessage(cBrioMessage& message) override { mTally.Add(message); }
    sStreamTally mTally;
};

// Payload bytes step by 31, so no two neighbours are equal and the stream never
// holds the six zero bytes of the crash pattern.
void FillPayload(cBrioMessage& message, UBYTE seed)
{
    for (ULONG i = 0; i < message.GetLength(); ++i)
        message[i] = UBYTE(seed + i * 31);
}

struct sStream
{
    QByteArray bytes;
    sStreamTally tally; // of one pass
    ULONG largest = 0;
};

// One block: 400 short frames and 200 long ones (150 of 0-64 bytes, 40 of 65-1580,
// 6 of 1581-32768, then 65,535, 131,072 and 131,100 bytes), shuffled.
sStream BuildStream(int blocks)
{
    static constexpr UBYTE kLongTypes[] = {Ov_MT_SYNC_REPLY, Ov_MT_INPUT_METERS, Ov_MT_OUTPUT_METERS, Ov_MT_PARAM,
        Ov_MT_LED_STATE, Ov_MT_SOCKET_MAPPER_SYNC_REPLY, Ov_MT_RTA_METERS, Ov_MT_USERS_SYNC_REPLY, Ov_MT_TIME_REPLY,
        Ov_MT_KEEP_ALIVE};
    std::mt19937 random(20240611);
    auto between = [&random](ULONG low, ULONG high) { return std::uniform_int_distribution<ULONG>(low, high)(random); };

    std::vector<ULONG> sizes; // 0xFFFFFFFF marks a short frame
    sStream stream;
    for (int block = 0; block < blocks; ++block) {
        std::vector<ULONG> blockSizes(400, 0xFFFFFFFFu);
        for (int i = 0; i < 150; ++i)
            blockSizes.push_back(between(0, 64));
        for (int i = 0; i < 40; ++i)
            blockSizes.push_back(between(65, 1580));
        for (int i = 0; i < 6; ++i)
            blockSizes.push_back(between(1581, 32768));
        blockSizes.insert(blockSizes.end(), {65535u, 131072u, cBrioConnectionBase::kMaxFrameLength});
        std::shuffle(blockSizes.begin(), blockSizes.end(), random);
        sizes.insert(sizes.end(), blockSizes.begin(), blockSizes.end());
    }

    cBrioMessage message;
    for (ULONG size : sizes) {
        const UBYTE seed = UBYTE(between(0, 255));
        if (size == 0xFFFFFFFFu) {
            message.SetLength(kParamMessageLength);
            message.mType = Ov_MT_PARAM;
            message.mLongForm = 0;
        } else {
            message.SetLength(size);
            message.mType = kLongTypes[between(0, std::size(kLongTypes) - 1)];
            message.mLongForm = 1;
            stream.largest = std::max(stream.largest, size);
        }
        FillPayload(message, seed);
        AppendFrame(message, stream.bytes);
        stream.tally.Add(message);
    }
    return stream;
}

// Read sizes as a TCP socket hands them out: mostly segments, sometimes a byte or two.
std::vector<ULONG> BuildChunkSizes()
{
    static constexpr ULONG kSizes[] = {1, 2, 7, 8, 13, 100, 536, 1448, 1460, 2920, 4096, 8192, 16384, 65536};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kSizes) - 1);
    std::vector<ULONG> chunks(4093);
    for (ULONG& chunk : chunks)
        chunk = kSizes[pick(random)];
    return chunks;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_deframer", argc, argv, scale))
        return 2;

    const sStream stream = BuildStream(16);
    const std::vector<ULONG> chunks = BuildChunkSizes();
    const int passes = std::max(1, int(std::lround(40 * scale)));
    const auto* data = reinterpret_cast<const UBYTE*>(stream.bytes.constData());
    const ULONG size = ULONG(stream.bytes.size());

    cLogCounter logs;
    cTallyConnection connection;

    std::uint64_t calls = 0;
    std::size_t chunk = 0;
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    const auto start = tBenchClock::now();
    for (int pass = 0; pass < passes; ++pass) {
        for (ULONG offset = 0; offset < size;) {
            const ULONG count = std::min(chunks[chunk], size - offset);
            chunk = (chunk + 1) % chunks.size();
            connection.DataReceived(data + offset, count);
            offset += count;
            ++calls;
        }
    }
    const double seconds = SecondsSince(start);
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;

    sStreamTally expected;
    expected.frames = stream.tally.frames * passes;
    expected.shortFrames = stream.tally.shortFrames * passes;
    expected.payloadBytes = stream.tally.payloadBytes * passes;
    expected.checksum = stream.tally.checksum * passes;
    const bool deliveredOk = connection.mTally == expected && connection.RxState() == cBrioConnectionBase::Idle;
    const double totalBytes = double(size) * passes;

    std::printf("bench_deframer: mixed frame stream fed to cBrioConnectionBase::DataReceived in socket-sized chunks\n");
    std::printf("  stream:            %llu frames (%llu short, %llu long; largest %u bytes), %.2f MB, fed %d times\n",
        static_cast<unsigned long long>(stream.tally.frames), static_cast<unsigned long long>(stream.tally.shortFrames),
        static_cast<unsigned long long>(stream.tally.frames - stream.tally.shortFrames), stream.largest, size / 1e6,
        passes);
    std::printf("  chunks:            1 to 65536 bytes per call, %llu calls, %.0f bytes on average\n",
        static_cast<unsigned long long>(calls), totalBytes / double(calls));
    std::printf("  delivered:         %llu frames (expected %llu), contents %s\n",
        static_cast<unsigned long long>(connection.mTally.frames), static_cast<unsigned long long>(expected.frames),
        deliveredOk ? "match" : "DO NOT MATCH");
    std::printf("  time:              %.3f s\n", seconds);
    std::printf("  throughput:        %.1f MB/s (10^6 bytes per second), %.0f frames/s\n", totalBytes / seconds / 1e6,
        double(connection.mTally.frames) / seconds);
    std::printf("  heap allocations:  %llu during the run (counting %s)\n",
        static_cast<unsigned long long>(allocations), cAllocationCounter::Scope());
    std::printf("  log lines:         %d during the run\n", cLogCounter::Count());
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count())
        std::printf("    first: %s\n", cLogCounter::FirstLine());

    const bool pass = deliveredOk && allocations == 0 && cLogCounter::Count() == 0;
    std::printf("  result:            %s\n", pass ? "PASS (no heap allocation on the receive path)" : "FAIL");
    return pass ? 0 : 1;
}
