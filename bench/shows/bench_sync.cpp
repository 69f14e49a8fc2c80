// A whole editor-sync pull on loopback: 300 scenes, the current state and 512 user
// libraries pulled from the console simulator over TCP on 127.0.0.1 by the sync manager,
// its show-sync driver and the six file-sync drivers, on the program's dispatch and
// action-tick threads and through the real network connection.
//
// Each file needs one request, one reply and the tick after it, so the least a pull can
// take is one 20 ms tick per file plus one round trip per file. The baseline is exactly
// that, measured in the same run: files x 20 ms plus one raw round trip per file, each a
// one-byte request on a plain socket answered by a 131,079-byte frame (the size of a
// scene or state reply; libraries are smaller), received into one buffer.
//
// The console runs in a child process, so the parent's allocation counter sees the
// program's road alone. Buffer allocations are those of 519 bytes (the smallest file
// message) or more while the pull runs; the request buffers are made once and the
// received files travel in pooled messages, so there must be none.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"
#include "RawFrameSockets.h"

#include "ConsoleSimulator.h"
#include "MirrorTestSystem.h"

#include "core/threads/ActionTick.h"
#include "core/protocol/BrioFraming.h"
#include "core/threads/SyscallThread.h"
#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/SyncManager.h"
#include "state/library/Library.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr ULONG kFileReplyLength = 131079;
constexpr std::size_t kBufferSize = 519;
constexpr double kTickSeconds = 0.020;

// ---- the console, in the child process ---------------------------------------------

QByteArray SceneImage(const cScene& base, int index)
{
    cScene scene(base);
    scene.Rename("Scene " + std::to_string(index));
    QByteArray image(qsizetype(cScene::kImageSize), '\0');
    scene.CopyImage(reinterpret_cast<UBYTE*>(image.data()), cScene::kImageSize);
    return image;
}

sLibrary LibraryRecord(int index)
{
    sLibrary record {};
    record.version[0] = 1;
    record.version[1] = 6;
    record.kind = 4;
    record.type = LIB_GATE;
    const std::string name = "Gate " + std::to_string(index);
    std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
    return record;
}

// Plays the console's sync side with every file held; writes its TCP port to the pipe.
int RunConsole(int portPipe, int scenes, int libraries, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    cConsoleSimulator console;
    sEditorSyncBehaviour& sync = console.EditorSync();
    sync.state = cConsoleSimulator::TemplateStateImage();
    cScene base;
    LoadSceneFromResource(&base, QStringLiteral("TZL.DAT"));
    for (int i = 0; i < scenes; ++i)
        sync.scenes[UWORD(i)] = SceneImage(base, i);
    for (int i = 0; i < libraries; ++i) {
        const cLibrary library(LibraryRecord(i));
        sync.libraries[ULONG(i)] = QByteArray(reinterpret_cast<const char*>(library.Image()), cLibrary::kImageSize);
    }
    console.SetPlayEditorSync(true);
    console.SetKeepAlive(50);
    const quint16 port = console.TcpPort();
    if (::write(portPipe, &port, sizeof port) != sizeof port)
        return 2;
    ::close(portPipe);
    return app.exec();
}

// ---- the editor ---------------------------------------------------------------------

// The state with the scene, library and show-manager destinations in an editor-sync
// session.
class cSyncBenchSystem final : public cMirrorTestSystem
{
public:
    cSyncBenchSystem()
    {
        scenes = Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
        libraries = Install<cLibraryManagerRecipient>(DEST_LIBRARYMANAGER);
        Install<cShowManagerRecipient>(DEST_SHOWMANAGER);
        cBrioSystemLocker lock;
        SetOffline(false);
        SetEditorSync(true);
        BroadcastSessionMode();
    }

    // The console's scene and library lists, as the connection's handshake leaves them.
    void ListFiles(int sceneCount, int libraryCount)
    {
        using tCache = cSceneManagerRecipient::sSceneCache;
        cBrioMessage sceneList(
            kParamMessageLength + ULONG(cSceneManagerRecipient::kScenes) * ULONG(tCache::kSize), Ov_MT_PARAM);
        sceneList.Clear();
        sceneList.mLongForm = 1;
        sceneList[0] = sceneList[1] = DEST_SCENEMANAGER;
        sceneList[2] = cSceneManagerRecipient::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY;
        for (int i = 0; i < sceneCount; ++i) {
            const ULONG at = kParamMessageLength + ULONG(i) * ULONG(tCache::kSize);
            sceneList[at] = tCache::kValid;
            const std::string name = "Scene " + std::to_string(i);
            std::memcpy(sceneList.GetData() + at + 1, name.data(), std::min(name.size(), tCache::kNameLength));
        }
        Receive(sceneList);

        using tEntry = cLibraryManagerRecipient::sDirectoryEntry;
        cBrioMessage libraryList(
            kParamMessageLength + ULONG(cLibraryManagerRecipient::kUserLibraries) * ULONG(tEntry::kWireSize),
            Ov_MT_PARAM);
        libraryList.Clear();
        libraryList.mLongForm = 1;
        libraryList[0] = libraryList[1] = DEST_LIBRARYMANAGER;
        libraryList[2] = cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY;
        for (int i = 0; i < libraryCount; ++i) {
            const ULONG at = kParamMessageLength + ULONG(i) * ULONG(tEntry::kWireSize);
            libraryList[at] = tEntry::kExists;
            libraryList[at + 1] = LIB_GATE;
            const std::string name = "Gate " + std::to_string(i);
            std::memcpy(libraryList.GetData() + at + 3, name.data(), std::min(name.size(), kLibraryNameLength));
        }
        Receive(libraryList);
    }

    int ValidScenes()
    {
        cBrioSystemLocker lock;
        int valid = 0;
        for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
            valid += scenes->GetScene(i)->IsValid() ? 1 : 0;
        return valid;
    }
    int ValidLibraries()
    {
        cBrioSystemLocker lock;
        int valid = 0;
        for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i)
            valid += libraries->UserLibrary(i)->IsValid() ? 1 : 0;
        return valid;
    }

    // Copies of the pulled files, for ReadFilesAgain.
    void KeepFiles(int sceneCount, int libraryCount)
    {
        cBrioSystemLocker lock;
        for (int i = 0; i < sceneCount; ++i) {
            const UBYTE* image = scenes->GetScene(UWORD(i))->Image();
            mImages.emplace_back(image, image + cScene::kImageSize);
        }
        for (int i = 0; i < libraryCount; ++i) {
            const UBYTE* record = libraries->UserLibrary(std::size_t(i))->Image();
            mRecords.emplace_back(record, record + cLibrary::kImageSize);
        }
        mState.resize(cScene::kImageSize);
        Live().UpdateImage();
        Live().CopyImage(mState.data(), mState.size());
    }
    // What the pull drivers do with each good reply, once more on the GUI thread: each
    // scene read into its slot with the CRC tested, the state recalled, each library
    // copied into its slot.
    void ReadFilesAgain()
    {
        cBrioSystemLocker lock;
        for (std::size_t i = 0; i < mImages.size(); ++i)
            scenes->GetScene(UWORD(i))->SetImage(mImages[i].data(), cScene::kImageSize, true);
        RecallShow(mState.data(), mState.size(), false);
        for (std::size_t i = 0; i < mRecords.size(); ++i)
            libraries->CopyAndReturnUserLibraryFromBuffer(mRecords[i].data(), cLibrary::kImageSize, i, true);
    }

    cSceneManagerRecipient* scenes = nullptr;
    cLibraryManagerRecipient* libraries = nullptr;

private:
    std::vector<std::vector<UBYTE>> mImages;
    std::vector<std::vector<UBYTE>> mRecords;
    std::vector<UBYTE> mState;
};

template <class tCondition> bool WaitFor(tCondition condition, double seconds)
{
    const tBenchClock::time_point start = tBenchClock::now();
    while (!condition()) {
        if (SecondsSince(start) > seconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// ---- the baseline: raw round trips of a file-sized reply ------------------------------

// One plain blocking socket to the replier, read into one buffer.
class cRawPuller
{
public:
    explicit cRawPuller(const cRawReplier& replier)
        : mBuffer(replier.FrameSize())
        , mSocket(ConnectLoopback(replier.Port()))
    {
    }
    ~cRawPuller()
    {
        if (mSocket >= 0)
            ::close(mSocket);
    }

    // Seconds for `count` round trips; negative when the socket failed.
    double RoundTrips(int count)
    {
        if (mSocket < 0)
            return -1;
        double seconds = 0;
        for (int i = 0; i < count; ++i) {
            const tBenchClock::time_point start = tBenchClock::now();
            if (!AskForFrame(mSocket, mBuffer.data(), mBuffer.size()))
                return -1;
            seconds += SecondsSince(start);
        }
        return seconds;
    }

private:
    std::vector<char> mBuffer;
    int mSocket = -1;
};

// The editor's threads: dispatch and the 20 ms action tick.
struct sProgramThreads
{
    sProgramThreads()
    {
        wasRunning = SetEventLoopRunning(true);
        dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();
        tick = std::make_unique<cActionTickController>(nullptr);
        tick->Start();
    }
    ~sProgramThreads()
    {
        tick.reset();
        dispatch.reset();
        SetEventLoopRunning(wasRunning);
    }
    std::unique_ptr<cSyscallThread> dispatch;
    std::unique_ptr<cActionTickController> tick;
    bool wasRunning = false;
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!ParseScale(argc, argv, scale))
        return 2;
    const double share = std::min(scale, 1.0);
    const int sceneCount = std::max(1, int(std::lround(300 * share)));
    const int libraryCount = std::max(1, int(std::lround(512 * share)));
    const int files = sceneCount + 1 + libraryCount;

    // The console first, before this process has threads of its own.
    int portPipe[2];
    if (::pipe(portPipe) != 0)
        return 2;
    const pid_t console = ::fork();
    if (console < 0)
        return 2;
    if (console == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the benchmark
        ::close(portPipe[0]);
        ::_exit(RunConsole(portPipe[1], sceneCount, libraryCount, argv[0]));
    }
    ::close(portPipe[1]);
    quint16 consolePort = 0;
    const bool havePort = ::read(portPipe[0], &consolePort, sizeof consolePort) == sizeof consolePort;
    ::close(portPipe[0]);
    auto stopConsole = [console] {
        ::kill(console, SIGTERM);
        ::waitpid(console, nullptr, 0);
    };
    if (!havePort || consolePort == 0) {
        std::fprintf(stderr, "bench_sync: the console simulator did not start (run it under scripts/netns.sh)\n");
        stopConsole();
        return 2;
    }
    if (!cAllocationCounter::SelfTest()) {
        std::fprintf(stderr, "bench_sync: the allocation counter does not see allocations\n");
        stopConsole();
        return 2;
    }

    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QTimer wake; // wakes the waiting loop now and then, whatever the sockets do
    wake.start(20);
    int status = 2;
    {
        cSyncBenchSystem system;
        system.ListFiles(sceneCount, libraryCount);
        auto threads = std::make_unique<sProgramThreads>();

        sLinkSettings settings;
        settings.consoleTcpPort = consolePort;
        settings.connectTimeoutMs = 2000;
        SetLinkSettings(settings);
        cNetworkConnection* network = cNetworkConnection::Instance();
        network->InitialiseLostComms();
        bool attemptEnded = false;
        bool connected = false;
        QObject::connect(network, &cNetworkConnection::SocketConnected, [&](bool ok) {
            attemptEnded = true;
            connected = ok;
        });
        if (!network->StartConnection("127.0.0.1") || !WaitFor([&] { return attemptEnded; }, 5.0) || !connected) {
            std::fprintf(stderr, "bench_sync: cannot connect to the console simulator on 127.0.0.1\n");
            network->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
            stopConsole();
            return 2;
        }
        SetUnitLink(network);

        // The baseline, measured before the pull on a connection of its own.
        cBrioMessage fileReply(kFileReplyLength, Ov_MT_PARAM);
        fileReply.Clear();
        fileReply.mLongForm = 1;
        cRawReplier replier(FrameMessage(fileReply), 1);
        cRawPuller raw(replier);
        raw.RoundTrips(20); // warm-up
        const double rawSeconds = raw.RoundTrips(files);

        auto sync = std::make_unique<cSyncManager>(nullptr, nullptr);
        bool pulled = false;
        QObject::connect(sync.get(), &cSyncManager::isPullCompleteChanged, sync.get(),
            [&] { pulled = pulled || sync->isPullComplete(); });
        QCoreApplication::processEvents();

        auto pull = [&](double& seconds) {
            pulled = false;
            const tBenchClock::time_point start = tBenchClock::now();
            sync->setSyncOperation(true, true, true, false, 0, UWORD(sceneCount));
            const bool finished = WaitFor([&] { return pulled; }, files * kTickSeconds * 4 + 20.0);
            seconds = SecondsSince(start);
            // The driver clears the finished operation on the tick after done; a new one
            // set before that would be cleared with it.
            return finished && WaitFor([&] { return !sync->isSyncing(); }, 5.0);
        };
        // Warm-up: the pools, the cache slots' image memory, the event loop.
        double warmSeconds = 0;
        bool done = pull(warmSeconds);

        cLogCounter logs;
        cAllocationCounter::SetLargeAllocationSize(kBufferSize);
        const std::uint64_t largeBefore = cAllocationCounter::LargeAllocations();
        const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
        cAllocationCounter::Arm();
        double pullSeconds = 0;
        done = done && pull(pullSeconds);
        const std::uint64_t large = cAllocationCounter::LargeAllocations() - largeBefore;
        const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;
        cAllocationCounter::Disarm();
        const int logLines = cLogCounter::Count();
        const QString failures = sync->failedFileSummary();
        const int scenesHeld = system.ValidScenes();
        const int librariesHeld = system.ValidLibraries();

        // The stores' own share: the same files read into the same slots and the state
        // recalled, as the drivers do with each reply (a scene read makes its scratch state).
        system.KeepFiles(sceneCount, libraryCount);
        const std::uint64_t storeBefore = cAllocationCounter::LargeAllocations();
        system.ReadFilesAgain();
        const std::uint64_t storeLarge = cAllocationCounter::LargeAllocations() - storeBefore;
        cAllocationCounter::SetLargeAllocationSize(0);
        const long long transferLarge = (long long)(large) - (long long)(storeLarge);

        {
            cBrioSystemLocker lock;
            sync.reset();
        }
        threads.reset();
        SetUnitLink(nullptr);
        network->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();

        const bool whole = done && rawSeconds > 0 && scenesHeld == sceneCount && librariesHeld == libraryCount
            && failures.isEmpty();
        const double baseline = files * kTickSeconds + rawSeconds;
        const double ratio = pullSeconds / baseline;
        constexpr double kGoal = 1.10;

        std::printf("bench_sync: pull of %d scenes, the current state and %d libraries (%d files) over TCP on "
                    "127.0.0.1\n",
            sceneCount, libraryCount, files);
        std::printf("  files pulled:      %d scenes and %d libraries held afterwards, %s\n", scenesHeld, librariesHeld,
            whole ? "the pull complete without failures" : "INCOMPLETE OR FAILED");
        std::printf("  raw round trip:    %.1f us a file (one byte out, a %u-byte frame back)\n",
            rawSeconds / files * 1e6, unsigned(replier.FrameSize()));
        std::printf("  baseline:          %.2f s (%d files x 20 ms + %d raw round trips)\n", baseline, files, files);
        std::printf("  pull:              %.2f s, %.2f ms a file (the warm-up pull before it: %.2f s)\n", pullSeconds,
            pullSeconds / files * 1e3, warmSeconds);
        std::printf("  ratio:             pull / baseline = %.3fx (goal <= %.2fx): %s\n", ratio, kGoal,
            ratio <= kGoal ? "met" : "NOT MET");
        std::printf("  buffer allocations: %lld on the transfer road, %.3f a file (expected 0): allocations of %zu "
                    "bytes or more (counting %s)\n",
            transferLarge, double(transferLarge) / files, kBufferSize, cAllocationCounter::Scope());
        std::printf("                     during the pull %llu, less %llu made by the stores reading the same files\n",
            static_cast<unsigned long long>(large), static_cast<unsigned long long>(storeLarge));
        if (transferLarge != 0)
            cAllocationCounter::PrintCallers(stdout);
        std::printf("  heap allocations:  %.1f a file of any size (queued reports and names, for information)\n",
            double(allocations) / files);
        std::printf("  log lines:         %d during the pull\n", logLines);
        if (logLines)
            std::printf("    first: %s\n", cLogCounter::FirstLine());

        const bool pass = whole && ratio <= kGoal && transferLarge == 0 && logLines == 0;
        std::printf("  result:            %s\n", pass ? "PASS (every file pulled, within the goal, no buffers made)" : "FAIL");
        status = pass ? 0 : 1;
    }
    stopConsole();
    return status;
}
