// Deframer throughput: a mixed stream of short and long frames (up to the largest
// message, 131,100 bytes) is fed to the deframer in chunks of the sizes a socket
// read returns. The receive path must not touch the heap.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioConnectionBase.h"
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

// What the delivered messages add up to; the stream builder computes the same.
struct sStreamTally
{
    std::uint64_t frames = 0;
    std::uint64_t shortFrames = 0;
    std::uint64_t payloadBytes = 0;
    // Sums over the frames, so n passes of a stream give n times the sum of one. A payload of 10,
    // 41, 72 adds 10 * 7 + 72 = 142 on top of its type and length term.
    std::uint64_t checksum = 0;

    void Add(const cBrioMessage& message)
    {
        const ULONG length = message.GetLength();
        ++frames;
        shortFrames += message.mLongForm ? 0 : 1;
        payloadBytes += length;
        checksum += std::uint64_t(message.mType) * 131 + length;
        // An empty payload has no first or last byte, and length - 1 would wrap around.
        if (length)
            checksum += std::uint64_t(message[0]) * 7 + message[length - 1];
    }
    // Compares all four totals, which is how the run is checked against the stream builder's
    // tally.
    bool operator==(const sStreamTally&) const = default;
};

// The deframer under test, with delivered messages going to the tally and sends dropped.
class cTallyConnection final : public cBrioConnectionBase
{
public:
    void SendMessage(const cBrioMessage&) override {}
    void DeliverMessage(cBrioMessage& message) override { mTally.Add(message); }
    sStreamTally mTally;
};

// The baseline: what deframing the same chunks costs at least. It knows nothing
// but the two frame starts and the header, keeps no crash-pattern watch, checks
// no type and logs nothing; it copies each payload into one reused message and
// hands it to the same tally.
class cBareDeframer
{
public:
    cBareDeframer()
    {
        // Takes the largest payload at construction, before allocations are counted. Later frames
        // reuse that storage as long as SetLength keeps it when shrinking.
        mMessage.SetLength(cBrioConnectionBase::kMaxFrameLength);
        mMessage.SetLength(0);
    }

    // Chunks may end anywhere in a frame, so the header bytes, body position and state live in
    // members and the next call resumes from them.
    void Feed(const UBYTE* data, ULONG count)
    {
        const UBYTE* p = data;
        const UBYTE* const end = data + count;
        while (p < end) {
            if (mInBody) {
                // Bounded by both the chunk and the body. With a 100-byte body and 30 bytes left
                // in the chunk, this copies 30 now and the next call up to 70.
                const ULONG run = std::min(ULONG(end - p), mLength - mPosition);
                std::memcpy(mMessage.GetData() + mPosition, p, run);
                p += run;
                mPosition += run;
                if (mPosition == mLength)
                    Deliver();
                continue;
            }
            // The short start counts only between frames. Once a long header has begun, a byte of
            // the same value is header data, for instance part of the length.
            if (mHave == 0 && *p == kShortFrameStart) {
                ++p;
                // A short frame carries neither type nor length, so both are fixed here and the
                // body follows at once.
                Begin(Ov_MT_PARAM, kParamMessageLength, 0);
                continue;
            }
            mHeader[mHave++] = *p++;
            if (mHave < kLongFrameHeaderLength)
                continue;
            // Cleared before the body starts, so that the byte after this frame is again read as a
            // frame start.
            mHave = 0;
            // The length is little-endian: bytes 28, 0, 2, 0 give 28 + 2 * 65536 = 131,100.
            // Widening before the shift keeps the top byte out of the sign bit of an int.
            const ULONG length = ULONG(mHeader[2]) | ULONG(mHeader[3]) << 8 | ULONG(mHeader[4]) << 16
                | ULONG(mHeader[5]) << 24;
            Begin(mHeader[1], length, 1);
            // Without this an empty frame would wait for the next byte to be delivered, and one at
            // the very end of the stream would never be.
            if (length == 0)
                Deliver();
        }
    }

    sStreamTally mTally;

private:
    void Begin(UBYTE type, ULONG length, UBYTE longForm)
    {
        mMessage.mType = type;
        mMessage.mLongForm = longForm;
        // Must come before the body bytes, which Feed copies straight into the message's data.
        mMessage.SetLength(length);
        mLength = length;
        mPosition = 0;
        mInBody = true;
    }
    void Deliver()
    {
        mInBody = false;
        mTally.Add(mMessage);
    }

    cBrioMessage mMessage;
    UBYTE mHeader[kLongFrameHeaderLength] = {};
    // Header bytes collected so far; 0 between frames and during a body.
    ULONG mHave = 0;
    ULONG mLength = 0;
    // Never exceeds mLength, so the unsigned difference in Feed cannot wrap.
    ULONG mPosition = 0;
    bool mInBody = false;
};

// Payload bytes step by 31, so no two neighbours are equal and the stream never
// holds the six zero bytes of the crash pattern.
void FillPayload(cBrioMessage& message, UBYTE seed)
{
    // The value wraps at 256: seed 250 gives 250, 25, 56. As 31 is odd, the pattern repeats only
    // after 256 bytes.
    for (ULONG i = 0; i < message.GetLength(); ++i)
        message[i] = UBYTE(seed + i * 31);
}

struct sStream
{
    QByteArray bytes;
    sStreamTally tally; // of one pass
    // The largest long-frame payload, without its header.
    ULONG largest = 0;
};

// One block: 400 short frames and 200 long ones (150 of 0-64 bytes, 40 of 65-1580,
// 6 of 1581-32768, then 65,535, 131,072 and 131,100 bytes), shuffled.
sStream BuildStream(int blocks)
{
    // The parameter type is here too, so it also travels in long form and the type alone does not
    // tell the two forms apart.
    static constexpr UBYTE kLongTypes[] = {Ov_MT_SYNC_REPLY, Ov_MT_INPUT_METERS, Ov_MT_OUTPUT_METERS, Ov_MT_PARAM,
        Ov_MT_LED_STATE, Ov_MT_SOCKET_MAPPER_SYNC_REPLY, Ov_MT_RTA_METERS, Ov_MT_USERS_SYNC_REPLY, Ov_MT_TIME_REPLY,
        Ov_MT_KEEP_ALIVE};
    // A fixed seed, so runs built with the same standard library measure the same stream.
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
        // Shuffled within the block, so every block keeps its full mix of sizes, the largest frame
        // included.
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
            // Both bounds of between are inclusive, hence the - 1.
            message.mType = kLongTypes[between(0, std::size(kLongTypes) - 1)];
            message.mLongForm = 1;
            stream.largest = std::max(stream.largest, size);
        }
        FillPayload(message, seed);
        AppendFrame(message, stream.bytes);
        // Tallied from the message itself rather than from the framed bytes, so the expected
        // totals depend on neither deframer.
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

// Feeds the stream `passes` times in the chunk sizes, from the same chunk on each
// call, to feed(data, count); returns the seconds taken and counts the calls.
template <class tFeed>
double FeedStream(const sStream& stream, const std::vector<ULONG>& chunks, int passes, std::uint64_t& calls, tFeed feed)
{
    const auto* data = reinterpret_cast<const UBYTE*>(stream.bytes.constData());
    const ULONG size = ULONG(stream.bytes.size());
    // Not reset between passes: the chunk sequence runs on, so later passes can cut the same
    // frames at other places.
    std::size_t chunk = 0;
    const auto start = tBenchClock::now();
    for (int pass = 0; pass < passes; ++pass) {
        for (ULONG offset = 0; offset < size;) {
            // The last chunk of a pass is cut to what is left: with 100 bytes to go, a 1460 chunk
            // feeds 100. No chunk spans two passes.
            const ULONG count = std::min(chunks[chunk], size - offset);
            chunk = (chunk + 1) % chunks.size();
            feed(data + offset, count);
            offset += count;
            ++calls;
        }
    }
    return SecondsSince(start);
}

// The totals expected after several passes, without building or walking the stream again.
sStreamTally Times(const sStreamTally& tally, int times)
{
    sStreamTally total;
    total.frames = tally.frames * times;
    total.shortFrames = tally.shortFrames * times;
    total.payloadBytes = tally.payloadBytes * times;
    total.checksum = tally.checksum * times;
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_deframer", argc, argv, scale))
        return 2;

    constexpr int kRounds = 5;
    constexpr double kGoal = 3.0;
    const sStream stream = BuildStream(16);
    const std::vector<ULONG> chunks = BuildChunkSizes();
    // Rounded, but at least one pass: a scale of 0.1 gives 2, and 0.01 would give 0 without the
    // max.
    const int passes = std::max(1, int(std::lround(24 * scale)));
    const ULONG size = ULONG(stream.bytes.size());

    cLogCounter logs;
    cTallyConnection connection;
    cBareDeframer bare;

    // Rounds alternate between the two, and the best round of each counts.
    std::uint64_t calls = 0;
    std::uint64_t bareCalls = 0;
    double seconds = 1e300;
    double bareSeconds = 1e300;
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    // Everything both deframers need is built by now, so the count covers feeding alone, the bare
    // loop's included.
    cAllocationCounter::Arm();
    for (int round = 0; round < kRounds; ++round) {
        // Both get the same chunks from the start of the list, so their times differ by the
        // deframing work alone.
        bareSeconds = std::min(bareSeconds, FeedStream(stream, chunks, passes, bareCalls, [&bare](const UBYTE* d, ULONG n) {
            bare.Feed(d, n);
        }));
        seconds = std::min(seconds, FeedStream(stream, chunks, passes, calls, [&connection](const UBYTE* d, ULONG n) {
            connection.DataReceived(d, n);
        }));
    }
    // Disarmed before the report, so that printing is not counted.
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;

    // At full scale this is 24 * 5 = 120 times the tally of one pass.
    const sStreamTally expected = Times(stream.tally, passes * kRounds);
    // Idle means that no frame is left half received after the last chunk. The bare loop must
    // match as well, or the ratio would compare unequal work.
    const bool deliveredOk = connection.mTally == expected && connection.RxState() == cBrioConnectionBase::Idle
        && bare.mTally == expected;
    const double roundBytes = double(size) * passes;
    const double ratio = seconds / bareSeconds;

    std::printf("bench_deframer: mixed frame stream fed to cBrioConnectionBase::DataReceived in socket-sized chunks\n");
    std::printf("  stream:            %llu frames (%llu short, %llu long; largest %u bytes), %.2f MB, fed %d times a round, %d rounds\n",
        static_cast<unsigned long long>(stream.tally.frames), static_cast<unsigned long long>(stream.tally.shortFrames),
        static_cast<unsigned long long>(stream.tally.frames - stream.tally.shortFrames), stream.largest, size / 1e6,
        passes, kRounds);
    // The calls add up over all rounds, so they are divided by the rounds here, and the bytes are
    // multiplied by them for the average.
    std::printf("  chunks:            1 to 65536 bytes per call, %llu calls a round, %.0f bytes on average\n",
        static_cast<unsigned long long>(calls / kRounds), roundBytes * kRounds / double(calls));
    std::printf("  delivered:         %llu frames (expected %llu), contents %s\n",
        static_cast<unsigned long long>(connection.mTally.frames), static_cast<unsigned long long>(expected.frames),
        deliveredOk ? "match" : "DO NOT MATCH");
    std::printf("  deframer:          %.3f s a round, %.1f MB/s (10^6 bytes per second), %.0f frames/s\n", seconds,
        roundBytes / seconds / 1e6, double(stream.tally.frames) * passes / seconds);
    std::printf("  bare loop:         %.3f s a round, %.1f MB/s (frame starts, headers and payload copies only)\n",
        bareSeconds, roundBytes / bareSeconds / 1e6);
    std::printf("  ratio:             deframer / bare loop = %.2fx (goal <= %.0fx): %s\n", ratio, kGoal,
        ratio <= kGoal ? "met" : "NOT MET");
    std::printf("  heap allocations:  %llu during the run (counting %s)\n",
        static_cast<unsigned long long>(allocations), cAllocationCounter::Scope());
    std::printf("  log lines:         %d during the run\n", cLogCounter::Count());
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count())
        std::printf("    first: %s\n", cLogCounter::FirstLine());

    // The ratio counts too, so a slow deframer fails the run even when every frame arrives intact:
    // 0.40 s against 0.10 s is 4.0 and misses the goal of 3.
    const bool pass = deliveredOk && allocations == 0 && cLogCounter::Count() == 0 && ratio <= kGoal;
    std::printf("  result:            %s\n",
        pass ? "PASS (no heap allocation on the receive path, within the goal)" : "FAIL");
    return pass ? 0 : 1;
}
