// Whole-state pull on loopback: the console's 131,072-byte state reply (the TZ-L
// template image) is asked for and received again and again over TCP on
// 127.0.0.1, through the program's receive road, and, on a second connection to
// the same sender, through a plain socket receive and zlib's crc32 of the same
// bytes: the least any pull can cost. Rounds alternate between the two and the
// best round of each counts.
//
// The road: readyRead -> cTCPConnection::Receive -> the deframer -> the system
// queue (a copy into a pool message) -> dispatch of the sync reply -> the inform of
// destination 0 and the live state's entry point, which checks the image's CRC as
// the live state does before it takes an image. One thread runs it all.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"
#include "RawFrameSockets.h"

#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Crc32.h"
#include "core/system/NVDataInterface.h"
#include "core/system/RegistryRecipient.h"
#include "link/transport/TCPConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kImageSize = 131072;
constexpr std::size_t kCrcBegin = 20;
constexpr std::size_t kCrcOffset = 131068;

ULONG StoredCrc(const UBYTE* image)
{
    return ULONG(image[kCrcOffset]) | ULONG(image[kCrcOffset + 1]) << 8 | ULONG(image[kCrcOffset + 2]) << 16
        | ULONG(image[kCrcOffset + 3]) << 24;
}

// Stands in for the live state: takes each sync reply and checks its CRC.
class cImageCheck final : public iNVDataInterface
{
public:
    void EntrypointMessage(cBrioMessage& message) override
    {
        const bool whole = message.GetLength() == kImageSize;
        if (whole && CRC32OfBuffer(message.GetData() + kCrcBegin, kCrcOffset - kCrcBegin) == StoredCrc(message.GetData()))
            ++good;
        else
            ++bad;
    }
    int FXProgramType(UWORD) const override { return -1; }
    eNVLoadResult LoadShow(const cScene&) override { return eNVLoadResult::Ok; }
    eNVLoadResult LoadShowImage(const UBYTE*, std::size_t) override { return eNVLoadResult::Ok; }
    eNVLoadResult RecallScene(const cScene&) override { return eNVLoadResult::Ok; }
    void UpgradeVersion(bool) override {}

    std::uint64_t good = 0;
    std::uint64_t bad = 0;
};

// The hub with itself at destination 0 and the checker as its live state.
class cPullSystem final : public cBrioSystem
{
public:
    cPullSystem()
        : cBrioSystem(new cBoxInfo)
    {
        AttachLiveState(nullptr, &check);
        SetRecipient(DEST_REGISTRY, this);
    }
    ~cPullSystem() override { DeleteRecipients(); }

    cImageCheck check;
};

// The baseline: a plain blocking socket that reads each frame into one buffer and
// takes zlib's crc32 of the image's CRC range.
class cPlainPuller
{
public:
    bool Connect(quint16 port)
    {
        mSocket = ConnectLoopback(port);
        mBuffer.resize(kImageSize + kLongFrameHeaderLength);
        return mSocket >= 0;
    }
    ~cPlainPuller()
    {
        if (mSocket >= 0)
            ::close(mSocket);
    }
    bool Pull()
    {
        if (!AskForFrame(mSocket, reinterpret_cast<char*>(mBuffer.data()), mBuffer.size()))
            return false;
        const UBYTE* image = mBuffer.data() + kLongFrameHeaderLength;
        const ULONG crc = ULONG(crc32_z(0uL, image + kCrcBegin, kCrcOffset - kCrcBegin));
        if (crc == StoredCrc(image))
            ++good;
        else
            ++bad;
        return true;
    }

    std::uint64_t good = 0;
    std::uint64_t bad = 0;

private:
    int mSocket = -1;
    std::vector<UBYTE> mBuffer;
};

// The program's road on a QTcpSocket driven by this thread's event loop.
class cRoadPuller
{
public:
    bool Connect(quint16 port)
    {
        mSocket.connectToHost(QHostAddress::LocalHost, port);
        if (!mSocket.waitForConnected(5000))
            return false;
        mSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        mConnection = std::make_unique<cTCPConnection>(&mSocket);
        return true;
    }
    bool Pull()
    {
        const std::uint64_t before = mSystem.check.good + mSystem.check.bad;
        mSocket.write("?", 1);
        mSocket.flush();
        const tBenchClock::time_point start = tBenchClock::now();
        while (mSystem.check.good + mSystem.check.bad == before) {
            if (SecondsSince(start) > 5)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            mSystem.ProcessMessages();
        }
        return true;
    }
    std::uint64_t Good() const { return mSystem.check.good; }
    std::uint64_t Bad() const { return mSystem.check.bad; }
    void Install() { SetBrioSystem(&mSystem); }
    ~cRoadPuller()
    {
        mConnection.reset();
        SetBrioSystem(nullptr);
    }

private:
    cPullSystem mSystem;
    QTcpSocket mSocket;
    std::unique_ptr<cTCPConnection> mConnection;
};

template <class tPuller> double PullRound(tPuller& puller, int pulls, bool& ok)
{
    const tBenchClock::time_point start = tBenchClock::now();
    for (int i = 0; i < pulls && ok; ++i)
        ok = puller.Pull();
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_state_pull", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);

    QFile file(QStringLiteral(":/TZL.DAT"));
    const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (image.size() != qsizetype(kImageSize)) {
        std::fprintf(stderr, "bench_state_pull: the TZ-L template image is missing\n");
        return 2;
    }
    cBrioMessage reply(std::string_view(image.constData(), std::size_t(image.size())), Ov_MT_SYNC_REPLY);
    reply.mLongForm = 1;
    cRawReplier sender(FrameMessage(reply), 2);
    if (!sender.Port()) {
        std::fprintf(stderr, "bench_state_pull: no loopback listener (run it under scripts/netns.sh)\n");
        return 2;
    }

    cPlainPuller plain;
    cRoadPuller road;
    road.Install();
    if (!plain.Connect(sender.Port()) || !road.Connect(sender.Port())) {
        std::fprintf(stderr, "bench_state_pull: could not connect to the loopback sender\n");
        return 2;
    }

    constexpr double kGoal = 2.0;
    const int rounds = 7;
    const int pulls = std::max(10, int(std::lround(300 * scale)));
    bool ok = true;
    PullRound(plain, pulls / 5, ok); // warm-up: buffers, pools and the event loop
    PullRound(road, pulls / 5, ok);

    cLogCounter logs;
    double plainSeconds = 1e300;
    double roadSeconds = 1e300;
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    for (int round = 0; round < rounds && ok; ++round) {
        plainSeconds = std::min(plainSeconds, PullRound(plain, pulls, ok));
        roadSeconds = std::min(roadSeconds, PullRound(road, pulls, ok));
    }
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;

    const std::uint64_t expected = std::uint64_t(pulls) * rounds + std::uint64_t(pulls / 5);
    const bool checked = ok && plain.bad == 0 && road.Bad() == 0 && plain.good == expected && road.Good() == expected;
    const double ratio = roadSeconds / plainSeconds;
    const double plainUs = plainSeconds / pulls * 1e6;
    const double roadUs = roadSeconds / pulls * 1e6;

    std::printf("bench_state_pull: %zu-byte state reply pulled over TCP on 127.0.0.1, %d pulls a round, %d rounds\n",
        kImageSize, pulls, rounds);
    std::printf("  images checked:    %llu by the road, %llu plainly (expected %llu each), CRC %s\n",
        static_cast<unsigned long long>(road.Good()), static_cast<unsigned long long>(plain.good),
        static_cast<unsigned long long>(expected), checked ? "good every time" : "BAD OR MISSING");
    std::printf("  plain:             %.1f us a pull, %.0f MB/s (recv into one buffer + zlib crc32)\n", plainUs,
        kImageSize / plainUs);
    std::printf("  road:              %.1f us a pull, %.0f MB/s (Receive, deframer, queue, dispatch, CRC check)\n",
        roadUs, kImageSize / roadUs);
    std::printf("  ratio:             road / plain = %.2fx (goal <= %.0fx): %s\n", ratio, kGoal,
        ratio <= kGoal ? "met" : "NOT MET");
    std::printf("  heap allocations:  %.2f a pull on the road and the plain side together (counting %s)\n",
        double(allocations) / (double(pulls) * rounds), cAllocationCounter::Scope());
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    std::printf("  log lines:         %d during the run\n", cLogCounter::Count());
    if (cLogCounter::Count())
        std::printf("    first: %s\n", cLogCounter::FirstLine());

    const bool pass = checked && cLogCounter::Count() == 0 && ratio <= kGoal;
    std::printf("  result:            %s\n", pass ? "PASS (every image whole, within the goal)" : "FAIL");
    return pass ? 0 : 1;
}
