// The repaint rate of the overview strip's mini meters in a real window: six groups of
// eight on 48 input strips whose meter levels all change every millisecond for 2 s
// (set from a thread, as the dispatch thread sets them), while the shared 40 ms refresh
// tick runs. No group may repaint more than 25 times in any second (one more where a
// tick falls on the edge). It also prints the GUI thread's CPU time per tick against
// the same 48 meters fed unchanged levels for as long, in the same run.
// Needs a real window: run it with scripts/xvfb.sh (Xvfb, Mesa's OpenGL).
#include "BenchOptions.h"
#include "GlDriverPin.h"
#include "LogCounter.h"

#include "channels/strips/InputChannel.h"
#include "core/system/BrioSystem.h"
#include "drivers/GlobalUpdate.h"
#include "drivers/meters/MeteringDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "processing/render/MiniMeterGroupItem.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kMeters = 48;
constexpr int kGroupSize = 8;
constexpr int kGroups = kMeters / kGroupSize;

double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A mini meter group that notes the time of every repaint the scene graph makes of it.
class cCountingMiniMeterGroupItem : public cMiniMeterGroupItem
{
public:
    explicit cCountingMiniMeterGroupItem(const QElapsedTimer* clock, QQuickItem* parent)
        : cMiniMeterGroupItem(parent)
        , mClock(clock)
    {
    }
    std::vector<double> paints;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        paints.push_back(double(mClock->nsecsElapsed()) * 1e-9);
        return cMiniMeterGroupItem::updatePaintNode(oldNode, data);
    }

private:
    const QElapsedTimer* mClock;
};

struct sPhase
{
    int ticks = 0;
    double cpuSeconds = 0;
    int worstPerSecond = 0;
    int fewest = 0;
    long total = 0;
    long levelsSet = 0;
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_mini_meter", argc, argv, scale))
        return 2;
    QGuiApplication app(argc, argv);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "bench_mini_meter: needs a real window (run it with scripts/xvfb.sh), not %s\n",
            qPrintable(platform));
        return 2;
    }
    cLogCounter logs;

    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    QObject owner;
    auto* channels = new QQmlObjectListModel<cChannel>(&owner);
    std::vector<cMeteringDriver*> meters;
    {
        cBrioSystemLocker lock;
        for (int i = 0; i < kMeters; ++i) {
            auto* input = new cInputChannel(&owner, i, i + 1);
            channels->append(input);
            meters.push_back(input->meterDriver());
        }
    }

    QElapsedTimer clock;
    clock.start();
    int tickCount = 0;
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    QObject::connect(tick, &cGlobalUpdate::Update, &app, [&] { ++tickCount; });

    QQuickWindow window;
    window.resize(kGroups * 90, 120);
    std::vector<cCountingMiniMeterGroupItem*> groups;
    for (int g = 0; g < kGroups; ++g) {
        auto* group = new cCountingMiniMeterGroupItem(&clock, window.contentItem());
        group->setPosition(QPointF(g * 90 + 5, 10));
        group->setSize(QSizeF(80, 100));
        group->setBlockWidth(6);
        group->setBlockHeight(3);
        group->setEnabled(true);
        group->setChannels(channels, g * kGroupSize, kGroupSize);
        groups.push_back(group);
    }
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!window.isExposed() && wait.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 20);
    if (!window.isExposed()) {
        std::fprintf(stderr, "bench_mini_meter: the window was never shown\n");
        return 2;
    }

    // The feeder: every meter gets a level every millisecond, changing or not.
    std::atomic<bool> changing {true};
    std::atomic<bool> running {true};
    std::atomic<long> levelsSet {0};
    std::thread feeder([&] {
        long step = 0;
        auto next = std::chrono::steady_clock::now();
        while (running.load()) {
            ++step;
            const bool move = changing.load();
            for (int i = 0; i < kMeters; ++i) {
                const int level = move ? -40 * 256 + int((step * 37 + i * 11) % 58) * 256 + int(step & 1) : -20 * 256;
                meters[std::size_t(i)]->SetGain(GAIN(level));
            }
            levelsSet.fetch_add(kMeters);
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    });

    const double seconds = std::max(2.0, 2.0 * scale);
    // Runs the event loop for a while. (QCoreApplication::quit would also close the
    // window.)
    auto runFor = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto runPhase = [&](sPhase& phase, bool move) {
        changing.store(move);
        // Let the change of feed reach every group first.
        runFor(200);
        for (auto* group : groups)
            group->paints.clear();
        tickCount = 0;
        const long setBefore = levelsSet.load();
        const double cpuStart = ThreadCpuSeconds();
        runFor(int(seconds * 1000));
        phase.cpuSeconds = ThreadCpuSeconds() - cpuStart;
        phase.ticks = tickCount;
        phase.levelsSet = levelsSet.load() - setBefore;
        phase.fewest = 1 << 30;
        for (auto* group : groups) {
            const auto& list = group->paints;
            std::size_t first = 0;
            for (std::size_t last = 0; last < list.size(); ++last) {
                while (list[last] - list[first] >= 1.0)
                    ++first;
                phase.worstPerSecond = std::max(phase.worstPerSecond, int(last - first + 1));
            }
            phase.fewest = std::min(phase.fewest, int(list.size()));
            phase.total += long(list.size());
        }
    };

    // Settle: the first paints of every group.
    runFor(300);

    sPhase moving;
    runPhase(moving, true);
    sPhase still;
    runPhase(still, false);
    running.store(false);
    feeder.join();

    const auto perTickMs = [](const sPhase& p) { return p.ticks ? 1000.0 * p.cpuSeconds / p.ticks : 0.0; };
    std::printf("platform: %s; %d mini meter groups of %d on %d input meters; levels set every 1 ms for %.1f s "
                "per phase\n",
        qPrintable(platform), kGroups, kGroupSize, kMeters, seconds);
    std::printf("changing: %d ticks, %ld levels set, repaints per group: %.1f per second on average, at most %d in "
                "any one second, fewest %d\n",
        moving.ticks, moving.levelsSet, double(moving.total) / kGroups / seconds, moving.worstPerSecond,
        moving.fewest);
    std::printf("unchanged: %d ticks, %ld levels set, repaints in all: %ld\n", still.ticks, still.levelsSet,
        still.total);
    std::printf("GUI-thread CPU time per tick: changing %.3f ms, unchanged %.3f ms, ratio %.2f\n", perTickMs(moving),
        perTickMs(still), perTickMs(still) > 0 ? perTickMs(moving) / perTickMs(still) : 0.0);
    std::printf("Qt and log lines: %d%s%s\n", cLogCounter::Count(), cLogCounter::Count() ? ", first: " : "",
        cLogCounter::FirstLine());
    const bool ok = moving.worstPerSecond <= 26 && moving.fewest > 0 && still.total == 0 && moving.ticks > 0
        && still.ticks > 0 && cLogCounter::Count() == 0;

    {
        cBrioSystemLocker lock;
        channels->clear();
        qDeleteAll(groups);
        qDeleteAll(owner.children());
    }
    system.reset();
    KeepGlDriversLoaded();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
