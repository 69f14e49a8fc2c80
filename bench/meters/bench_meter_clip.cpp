// The repaint rate of the meter overlays in a real window: 200 meter clip items whose
// levels all change every 5 ms for 2 s, while the shared 40 ms refresh tick runs. No
// item may ask for more than 25 repaints in any second (one more where a tick falls on
// the edge), and hidden items ask for none. It also prints the GUI thread's CPU time
// per tick with the items shown against the same items hidden, in the same run.
// Needs a real window: run it with scripts/xvfb.sh (Xvfb, Mesa's OpenGL).
#include "BenchOptions.h"
#include "GlDriverPin.h"
#include "LogCounter.h"

#include "drivers/GlobalUpdate.h"
#include "processing/render/MeterClipItem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kItems = 200;
constexpr int kColumns = 20;
constexpr int kLevelPeriodMs = 5;

double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A meter overlay that notes the time of every repaint it asks for.
class cCountingMeterClipItem : public cMeterClipItem
{
public:
    explicit cCountingMeterClipItem(const QElapsedTimer* clock, QQuickItem* parent)
        : cMeterClipItem(parent)
        , mClock(clock)
    {
    }
    std::vector<double> requests;

protected:
    void RequestRepaint() override
    {
        requests.push_back(double(mClock->nsecsElapsed()) * 1e-9);
        cMeterClipItem::RequestRepaint();
    }

private:
    const QElapsedTimer* mClock;
};

struct sPhase
{
    int ticks = 0;
    double cpuSeconds = 0;
    double tickSeconds = 0; // inside the tick's own handlers
    int worstPerSecond = 0;
    int fewest = 0;
    long total = 0;
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_meter_clip", argc, argv, scale))
        return 2;
    QGuiApplication app(argc, argv);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "bench_meter_clip: needs a real window (run it with scripts/xvfb.sh), not %s\n",
            qPrintable(platform));
        return 2;
    }
    cLogCounter logs;

    QElapsedTimer clock;
    clock.start();
    // The tick's time: from its first handler (connected before the items) to its last.
    double tickStart = 0;
    double tickSum = 0;
    int tickCount = 0;
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    QObject::connect(tick, &cGlobalUpdate::Update, &app, [&] { tickStart = ThreadCpuSeconds(); });

    QQuickWindow window;
    window.resize(kColumns * 20, (kItems / kColumns) * 40);
    auto* meters = new QQuickItem(window.contentItem());
    meters->setSize(window.size());
    std::vector<cCountingMeterClipItem*> items;
    for (int i = 0; i < kItems; ++i) {
        auto* item = new cCountingMeterClipItem(&clock, meters);
        item->setPosition(QPointF((i % kColumns) * 20 + 1, (i / kColumns) * 40 + 1));
        item->setSize(QSizeF(18, 38));
        item->setRadius(3);
        item->setColor(QColor(0, 0, 0, 178));
        items.push_back(item);
    }
    QObject::connect(tick, &cGlobalUpdate::Update, &app, [&] {
        tickSum += ThreadCpuSeconds() - tickStart;
        ++tickCount;
    });
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!window.isExposed() && wait.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 20);
    if (!window.isExposed()) {
        std::fprintf(stderr, "bench_meter_clip: the window was never shown\n");
        return 2;
    }

    // Every level moves at every step, through the meters' whole range.
    int step = 0;
    QTimer levels;
    levels.setTimerType(Qt::PreciseTimer);
    QObject::connect(&levels, &QTimer::timeout, &app, [&] {
        ++step;
        for (int i = 0; i < kItems; ++i)
            items[std::size_t(i)]->setCurrentDb(-7680 + ((step * 37 + i * 11) % 48) * 256 + (step & 1));
    });
    levels.start(kLevelPeriodMs);

    const double seconds = std::max(2.0, 2.0 * scale);
    auto runPhase = [&](sPhase& phase) {
        for (auto* item : items)
            item->requests.clear();
        tickSum = 0;
        tickCount = 0;
        const double cpuStart = ThreadCpuSeconds();
        QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
        app.exec();
        phase.cpuSeconds = ThreadCpuSeconds() - cpuStart;
        phase.ticks = tickCount;
        phase.tickSeconds = tickSum;
        phase.fewest = 1 << 30;
        for (auto* item : items) {
            const auto& list = item->requests;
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

    // Settle: the first paints of every item.
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();

    sPhase shown;
    runPhase(shown);
    meters->setVisible(false);
    sPhase hidden;
    runPhase(hidden);
    levels.stop();

    const auto perTickMs = [](const sPhase& p) { return p.ticks ? 1000.0 * p.cpuSeconds / p.ticks : 0.0; };
    const auto inTickMs = [](const sPhase& p) { return p.ticks ? 1000.0 * p.tickSeconds / p.ticks : 0.0; };
    std::printf("platform: %s; items: %d meter clip items; levels changed every %d ms for %.1f s per phase\n",
        qPrintable(platform), kItems, kLevelPeriodMs, seconds);
    std::printf("shown:  %d ticks, update() per item: %.1f per second on average, at most %d in any one second, "
                "fewest %d\n",
        shown.ticks, double(shown.total) / kItems / seconds, shown.worstPerSecond, shown.fewest);
    std::printf("hidden: %d ticks, update() in all: %ld\n", hidden.ticks, hidden.total);
    std::printf("GUI-thread CPU time per tick: shown %.3f ms, hidden %.3f ms, ratio %.2f\n", perTickMs(shown),
        perTickMs(hidden), perTickMs(hidden) > 0 ? perTickMs(shown) / perTickMs(hidden) : 0.0);
    std::printf("inside the tick's handlers: shown %.3f ms, hidden %.3f ms, ratio %.2f\n", inTickMs(shown),
        inTickMs(hidden), inTickMs(hidden) > 0 ? inTickMs(shown) / inTickMs(hidden) : 0.0);
    std::printf("Qt and log lines: %d%s%s\n", cLogCounter::Count(), cLogCounter::Count() ? ", first: " : "",
        cLogCounter::FirstLine());
    const bool ok = shown.worstPerSecond <= 26 && shown.fewest > 0 && hidden.total == 0 && shown.ticks > 0
        && hidden.ticks > 0;
    KeepGlDriversLoaded();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
