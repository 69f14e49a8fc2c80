// The analyser graph items in a real window, on the indicators' analyser drivers fed
// analyser messages through the console system at 100 Hz for 2 s: a visible item may
// rebuild its point lists at most 26 times (its own 80 ms timer), a hidden one never
// (checked). It also prints the time of one rebuild of the 61 bands against an 80 ms
// timer pass with nothing new, in the same run. Run it with scripts/xvfb.sh.
#include "BenchOptions.h"
#include "GlDriverPin.h"
#include "LogCounter.h"
#include "RtaTestMessages.h"
#include "WindowBench.h"

#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "models/IndicatorManager.h"
#include "processing/render/RTAGraphItems.h"
#include "processing/render/RtaIndicatorAccess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kShown = 4;
constexpr int kHidden = 4;

// An item whose rebuild the benchmark may call directly.
class cBenchRtaItem : public cRTAGraphItemSTD
{
public:
    using cRTAGraphItemSTD::cRTAGraphItemSTD;
    void Rebuild() { BuildVertices(); }
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_rta_items", argc, argv, scale))
        return 2;
    QGuiApplication app(argc, argv);
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    auto indicators = std::make_unique<cIndicatorManager>(nullptr);
    cRtaIndicatorAccess::Install(indicators.get());
    cLogCounter logs;

    QQuickWindow window;
    window.resize(kShown * 320, 200);
    std::vector<cBenchRtaItem*> items;
    for (int i = 0; i < kShown + kHidden; ++i) {
        auto* item = new cBenchRtaItem(window.contentItem());
        item->setPosition(QPointF((i % kShown) * 320, 0));
        item->setSize(QSizeF(310, 200));
        item->setVisible(i < kShown);
        items.push_back(item);
    }
    if (!ShowBenchWindow("bench_rta_items", app, window))
        return 2;
    app.processEvents();
    for (cBenchRtaItem* item : items)
        item->UpdateTimer();
    std::vector<int> before;
    for (cBenchRtaItem* item : items)
        before.push_back(item->RebuildCount());

    // Analyser messages at 100 Hz, each with other levels.
    const cRtaMeterDriver& driver = *indicators->RtaSTDMeterDriver();
    int step = 0;
    int conversions = 0;
    QObject::connect(&driver, &cRtaMeterDriver::GuiGainsUpdated, &app, [&] { ++conversions; });
    QTimer messages;
    messages.setTimerType(Qt::PreciseTimer);
    QObject::connect(&messages, &QTimer::timeout, &app, [&] {
        ++step;
        cBrioMessage message = RtaLevelsMessage(
            driver, [&](int offset) { return -8000 + ((offset + step * 37) % 40) * 256; }, UBYTE(step % 61));
        system->SendLocalMessage(message, nullptr);
    });
    messages.start(10);
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    app.exec();
    messages.stop();
    app.processEvents();

    int worstShown = 0;
    int fewestShown = 1 << 30;
    int hiddenRebuilds = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int rebuilds = items[i]->RebuildCount() - before[i];
        if (int(i) < kShown) {
            worstShown = std::max(worstShown, rebuilds);
            fewestShown = std::min(fewestShown, rebuilds);
        } else {
            hiddenRebuilds += rebuilds;
        }
    }

    // One rebuild of 61 bands against a timer pass with nothing new.
    cBenchRtaItem& probe = *items.front();
    probe.setStereoMode(false);
    const int rounds = std::max(1000, int(20000 * scale));
    auto start = tBenchClock::now();
    for (int r = 0; r < rounds; ++r)
        probe.Rebuild();
    const double rebuild = SecondsSince(start) / rounds;
    probe.UpdateTimer();
    start = tBenchClock::now();
    for (int r = 0; r < rounds; ++r)
        probe.UpdateTimer();
    const double idle = SecondsSince(start) / rounds;

    std::printf("items: %d shown, %d hidden; %d analyser messages in 2 s, %d conversions\n", kShown, kHidden, step,
        conversions);
    std::printf("rebuilds per shown item: %d .. %d (at most 26)\n", fewestShown, worstShown);
    std::printf("rebuilds of the hidden items: %d (must be 0)\n", hiddenRebuilds);
    std::printf("timer pass with nothing new: %.3f us (baseline)\n", idle * 1e6);
    std::printf(
        "rebuild of 61 bands:         %.3f us (%.1f x the baseline)\n", rebuild * 1e6, idle > 0 ? rebuild / idle : 0.0);
    std::printf("log lines: %d\n", cLogCounter::Count());
    const bool ok = worstShown <= 26 && fewestShown >= 10 && hiddenRebuilds == 0 && cLogCounter::Count() == 0;
    if (cLogCounter::Count() != 0)
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
    for (cBenchRtaItem* item : items)
        delete item;
    cRtaIndicatorAccess::Clear(indicators.get());
    indicators.reset();
    system.reset();
    KeepGlDriversLoaded();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
