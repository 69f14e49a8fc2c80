// The console link on loopback: the real cNetworkConnection, its connection
// thread and its keep-alive and time-to-live threads, against the console
// simulator on 127.0.0.1.
//
// Send: parameter messages go through SendMessageToUnit from a producer thread
// until the simulator has them all, in order; prints messages/s and the socket
// writes per Send() batch (each message is framed once, when it is sent).
//
// Receive: the simulator sends a stream of short parameter frames and long frames
// of up to 131,100 bytes. After a warm-up pass the heap allocations of the whole
// process are counted per received frame; the simulator's own share is measured
// first by sending the same stream to a plain socket that allocates nothing, and
// taken off. Each message must make exactly one queued call into the
// time-to-live thread.

#include "BenchOptions.h"
#include "LogCounter.h"

#include "ConsoleSimulator.h"

#include "core/protocol/BrioProtocol.h"
#include "link/connection/ClientConnectionThread.h"
#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"
#include "link/transport/TCPConnection.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr UBYTE kDestination = DEST_MIXER;
constexpr UBYTE kLongType = Ov_MT_RTA_METERS;

// The connection's TCP object is reached through members the connection thread
// classes keep protected; pointers to members formed in a derived class may be
// applied to the real objects.
struct sControllerPeek : cClientConnectionThreadController
{
    static cConnectionThreadWorkerBase* Worker(cClientConnectionThreadController* controller)
    {
        return controller->*(&sControllerPeek::mWorker);
    }
};
struct sWorkerPeek : cConnectionThreadWorkerBase
{
    static cTCPConnection* Tcp(cConnectionThreadWorkerBase* worker)
    {
        return (worker->*(&sWorkerPeek::TCPConnection))();
    }
};

// Runs the main thread's event loop (the simulator lives there) until done() or the time-out.
template <class tDone> bool WaitFor(tDone done, double seconds)
{
    const tBenchClock::time_point start = tBenchClock::now();
    while (!done()) {
        if (SecondsSince(start) > seconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A plain loopback client of a second simulator that reads into one fixed buffer:
// what the process allocates while the simulator writes to it is the simulator's.
class cRawSink
{
public:
    bool Connect(quint16 port)
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (mSocket < 0)
            return false;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        mThread = std::thread([this] {
            static char buffer[65536];
            for (;;) {
                const ssize_t count = ::recv(mSocket, buffer, sizeof buffer, 0);
                if (count <= 0)
                    return;
                mBytes.fetch_add(quint64(count));
            }
        });
        return true;
    }
    ~cRawSink()
    {
        if (mSocket >= 0)
            ::shutdown(mSocket, SHUT_RDWR);
        if (mThread.joinable())
            mThread.join();
        if (mSocket >= 0)
            ::close(mSocket);
    }
    quint64 Bytes() const { return mBytes.load(); }

private:
    int mSocket = -1;
    std::thread mThread;
    std::atomic<quint64> mBytes {0};
};

// Two short parameter frames to one long frame; the long payloads cycle through the sizes below.
QByteArray BuildStream(int frames, int& longFrames)
{
    static const int kLongSizes[] = {0, 1, 100, 1000, 4096, 16384, 32768, 65535, 131072, 131100};
    QByteArray stream;
    longFrames = 0;
    for (int i = 0; i < frames; ++i) {
        if (i % 3 != 2) {
            stream += cConsoleSimulator::ParamFrame(kDestination, UBYTE(i % 40), UWORD(i));
            continue;
        }
        const int size = kLongSizes[longFrames % int(std::size(kLongSizes))];
        stream += cConsoleSimulator::LongFrame(kLongType, QByteArray(size, char('A' + longFrames % 26)));
        ++longFrames;
    }
    return stream;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_link", argc, argv, scale))
        return 2;
    QCoreApplication app(argc, argv);
    cLogCounter logs;
    // Wakes the waiting loops now and then, whatever the sockets do.
    QTimer wake;
    wake.start(20);

    auto simulator = std::make_unique<cConsoleSimulator>();
    sLinkSettings settings;
    settings.consoleTcpPort = simulator->TcpPort();
    settings.connectTimeoutMs = 2000;
    SetLinkSettings(settings);
    cNetworkConnection* network = cNetworkConnection::Instance();
    network->InitialiseLostComms();
    bool connected = false;
    bool attemptEnded = false;
    QObject::connect(network, &cNetworkConnection::SocketConnected, [&](bool ok) {
        attemptEnded = true;
        connected = ok;
    });
    cClientConnectionThreadController* controller = network->StartConnection("127.0.0.1");
    if (!controller || !WaitFor([&] { return attemptEnded; }, 5.0) || !connected
        || !WaitFor([&] { return simulator->ClientUdpPort() != 0; }, 5.0)) {
        std::fprintf(stderr, "bench_link: cannot connect to the console simulator on 127.0.0.1\n");
        return 2;
    }
    cTCPConnection* tcp = sWorkerPeek::Tcp(sControllerPeek::Worker(controller));
    if (!tcp) {
        std::fprintf(stderr, "bench_link: the connection has no TCP object\n");
        return 2;
    }
    bool ok = true;
    std::printf("allocation counter: %s\n", cAllocationCounter::Scope());

    // ---- send ------------------------------------------------------------------
    const int sendCount = std::max(1000, int(std::lround(200000.0 * scale)));
    const qsizetype receivedBefore = simulator->TcpMessages().size();
    const quint64 transmitsBefore = tcp->TransmitCount();
    const quint64 writesBefore = tcp->WriteCount();
    const tBenchClock::time_point sendStart = tBenchClock::now();
    double producerSeconds = 0.0;
    std::thread producer([&] {
        cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
        message[0] = kDestination;
        message[1] = kDestination;
        message[2] = 12;
        message[3] = 0;
        message[4] = 0;
        for (int i = 0; i < sendCount; ++i) {
            message.WriteUWORD(5, UWORD(i));
            network->SendMessageToUnit(message);
        }
        producerSeconds = SecondsSince(sendStart);
    });
    const bool allSent
        = WaitFor([&] { return simulator->TcpMessages().size() - receivedBefore >= sendCount; }, 30.0 + 30.0 * scale);
    const double sendSeconds = SecondsSince(sendStart);
    producer.join();
    const quint64 transmits = tcp->TransmitCount() - transmitsBefore;
    const quint64 writes = tcp->WriteCount() - writesBefore;

    int misordered = 0;
    const QList<cConsoleSimulator::sReceived>& sent = simulator->TcpMessages();
    const qsizetype arrived = sent.size() - receivedBefore;
    for (qsizetype i = 0; i < arrived && i < sendCount; ++i) {
        const cConsoleSimulator::sReceived& message = sent[receivedBefore + i];
        const bool right = message.type == Ov_MT_PARAM && message.payload.size() == qsizetype(kParamMessageLength)
            && UBYTE(message.payload[5]) == UBYTE(i) && UBYTE(message.payload[6]) == UBYTE(i >> 8);
        misordered += right ? 0 : 1;
    }
    const bool sendOk = allSent && arrived == sendCount && misordered == 0;
    ok = ok && sendOk;
    std::printf("send: %d parameter messages through SendMessageToUnit, %lld arrived, %d wrong or out of order\n",
        sendCount, static_cast<long long>(arrived), misordered);
    std::printf(
        "send: %.3f s until the simulator had them all (producer done after %.3f s)\n", sendSeconds, producerSeconds);
    std::printf("send: %.0f messages/s\n", double(sendCount) / sendSeconds);
    std::printf(
        "send: %llu Send() batches (Transmit runs), %llu socket writes, %.2f writes and %.1f messages per batch\n",
        static_cast<unsigned long long>(transmits), static_cast<unsigned long long>(writes),
        transmits ? double(writes) / double(transmits) : 0.0, transmits ? double(sendCount) / double(transmits) : 0.0);

    // ---- receive ---------------------------------------------------------------
    const int framesPerPass = 900;
    const int passes = std::max(1, int(std::lround(3.0 * scale)));
    int longPerPass = 0;
    const QByteArray stream = BuildStream(framesPerPass, longPerPass);
    const quint64 frames = quint64(framesPerPass) * quint64(passes);
    const quint64 streamBytes = quint64(stream.size()) * quint64(passes);

    // The simulator's own allocations: the same passes to a sink that allocates nothing.
    auto calibration = std::make_unique<cConsoleSimulator>();
    auto sink = std::make_unique<cRawSink>();
    if (!sink->Connect(calibration->TcpPort()) || !WaitFor([&] { return calibration->HasClient(); }, 5.0)) {
        std::fprintf(stderr, "bench_link: cannot connect the calibration sink\n");
        return 2;
    }
    calibration->SendTcp(stream); // warm-up
    WaitFor([&] { return sink->Bytes() >= quint64(stream.size()); }, 30.0);
    const quint64 sinkBase = sink->Bytes();
    const std::uint64_t calibrationStart = cAllocationCounter::Allocations();
    for (int pass = 0; pass < passes; ++pass)
        calibration->SendTcp(stream);
    const bool sinkDone = WaitFor([&] { return sink->Bytes() - sinkBase >= streamBytes; }, 30.0 + 30.0 * scale);
    const std::uint64_t simulatorAllocations = cAllocationCounter::Allocations() - calibrationStart;
    sink.reset();
    calibration.reset();
    if (!sinkDone) {
        std::fprintf(stderr, "bench_link: the calibration sink did not get the stream\n");
        return 2;
    }

    // Warm-up pass into the program.
    quint64 callsBase = network->LostCommsReceivedCalls();
    simulator->SendTcp(stream);
    const bool warmedUp
        = WaitFor([&] { return network->LostCommsReceivedCalls() - callsBase >= quint64(framesPerPass); }, 30.0);
    WaitFor([] { return false; }, 0.1);
    const quint64 warmUpCalls = network->LostCommsReceivedCalls() - callsBase;

    // Measured passes.
    callsBase = network->LostCommsReceivedCalls();
    logs.Reset();
    const std::uint64_t receiveStart = cAllocationCounter::Allocations();
    const tBenchClock::time_point receiveClock = tBenchClock::now();
    for (int pass = 0; pass < passes; ++pass)
        simulator->SendTcp(stream);
    cAllocationCounter::Arm();
    const bool allReceived
        = WaitFor([&] { return network->LostCommsReceivedCalls() - callsBase >= frames; }, 30.0 + 30.0 * scale);
    const double receiveSeconds = SecondsSince(receiveClock);
    const std::uint64_t receiveAllocations = cAllocationCounter::Allocations() - receiveStart;
    cAllocationCounter::Disarm();
    const int receiveLogs = logs.Count();
    WaitFor([] { return false; }, 0.2); // a late extra call would show here
    const quint64 calls = network->LostCommsReceivedCalls() - callsBase;

    const std::uint64_t programAllocations
        = receiveAllocations > simulatorAllocations ? receiveAllocations - simulatorAllocations : 0;
    const double perFrame = double(receiveAllocations) / double(frames);
    const double programPerFrame = double(programAllocations) / double(frames);
    // Below one in two frames the remainder is background (keep-alive, timers), not a per-frame cost.
    const bool allocationsOk = programPerFrame < 0.5;
    const bool callsOk = warmedUp && warmUpCalls == quint64(framesPerPass) && allReceived && calls == frames;
    ok = ok && callsOk && allocationsOk && receiveLogs == 0;

    std::printf("receive: %d passes of %d frames (%d long, payloads 0 to 131,100 bytes), %.2f MB a pass\n", passes,
        framesPerPass, longPerPass, double(stream.size()) / 1e6);
    std::printf("receive: %llu frames, %.1f MB in %.3f s: %.0f frames/s, %.1f MB/s\n",
        static_cast<unsigned long long>(frames), double(streamBytes) / 1e6, receiveSeconds,
        double(frames) / receiveSeconds, double(streamBytes) / 1e6 / receiveSeconds);
    std::printf("receive: queued calls into the time-to-live thread: %llu for %llu messages (warm-up %llu for %d)\n",
        static_cast<unsigned long long>(calls), static_cast<unsigned long long>(frames),
        static_cast<unsigned long long>(warmUpCalls), framesPerPass);
    std::printf("receive: allocations after warm-up: %llu in all, %.3f per frame\n",
        static_cast<unsigned long long>(receiveAllocations), perFrame);
    std::printf("receive: of which the simulator's own (same stream to a plain socket): %llu\n",
        static_cast<unsigned long long>(simulatorAllocations));
    std::printf("receive: left to the program's receive path: %llu, %.3f per frame\n",
        static_cast<unsigned long long>(programAllocations), programPerFrame);
    std::printf("receive: log lines: %d%s%s\n", receiveLogs, receiveLogs ? ", the first: " : "",
        receiveLogs ? cLogCounter::FirstLine() : "");
    if (receiveAllocations) {
        std::printf("receive: first allocations after the simulator's writes were issued:\n");
        cAllocationCounter::PrintCallers(stdout);
    }

    network->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    simulator.reset();
    std::printf("result: %s, %.0f messages/s sent, %.3f allocations per received frame (program %.3f), %s\n",
        ok ? "ok" : "FAILED", double(sendCount) / sendSeconds, perFrame, programPerFrame,
        callsOk ? "one time-to-live call per message" : "time-to-live calls do not match the messages");
    return ok ? 0 : 1;
}
