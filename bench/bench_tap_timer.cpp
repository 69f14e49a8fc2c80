// Tap tempo: 20 taps at 300 ms on the real tap timer under a Qt event loop, each
// interval it writes into a parameter driver compared with the interval between the
// taps as a steady clock saw it.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/system/BrioSystem.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/surface/QtTapTempoTimer.h"
#include "mirror/processing/FXRecipient.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int kIntervalMs = 300;
constexpr double kTargetMs = 2.0;
constexpr UBYTE kUnit = 1;
} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_tap_timer", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;
    // Declared before the system so that it is destroyed after it: the FX recipient works on this
    // data through a plain pointer.
    auto live = std::make_unique<cNVData>();
    cBrioSystem system(nullptr);
    system.SetRecipient(DEST_REGISTRY, &system);
    system.SetRecipient(DEST_FX, new cFXRecipient(live.get()));
    // The locker and the driver below are not handed a system, so this one is made the current one
    // first.
    SetBrioSystem(&system);
    std::unique_ptr<cParamDriver> driver;
    {
        cBrioSystemLocker lock;
        driver = std::make_unique<cParamDriver>(
            cFXRecipient::PARAM_FX_PARAMETER, DEST_FX, kUnit, 0, kUnit, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    logs.Reset(); // the driver's keys on destinations without a recipient are refused and logged
    cQtTapTempoTimer tapTimer(driver.get(), 5, 2700);

    // A smaller scale does not shorten the run: 0.5 still gives 20 taps, about 6 s, while 2 gives
    // 40.
    const int taps = std::max(20, int(20 * scale));
    std::vector<double> deviations;
    int tapped = 0;
    tBenchClock::time_point last;
    QTimer metronome;
    // Qt's default coarse timer may drift by 5%, 15 ms here. Such drift would not count as error,
    // since each interval is compared with the measured one, but the taps stay near 300 ms.
    metronome.setTimerType(Qt::PreciseTimer);
    QObject::connect(&metronome, &QTimer::timeout, [&] {
        // The time is taken before Tap so that the work Tap does is not part of the reference.
        const tBenchClock::time_point now = tBenchClock::now();
        tapTimer.Tap();
        // The first tap has no predecessor, so 20 taps give 19 deviations. The value is read
        // straight after Tap, so it must be written by the time Tap returns; 300 written for a
        // measured 300.4 ms counts as -0.4.
        if (tapped > 0) {
            const double reference = std::chrono::duration<double, std::milli>(now - last).count();
            deviations.push_back(double(driver->value()) - reference);
        }
        last = now;
        if (++tapped == taps)
            app.quit();
    });
    metronome.start(kIntervalMs);
    app.exec();

    // worst takes magnitudes and the mean keeps signs: deviations of +1 and -1 give a mean of 0
    // but a worst of 1.
    double worst = 0.0, sum = 0.0;
    for (double d : deviations) {
        worst = std::max(worst, std::fabs(d));
        sum += d;
    }
    const double mean = deviations.empty() ? 0.0 : sum / double(deviations.size());
    std::printf("taps:                     %d at %d ms, %zu intervals written\n", taps, kIntervalMs, deviations.size());
    std::printf(
        "written - steady clock:   mean %+.2f ms, worst %.2f ms (target within %.0f ms)\n", mean, worst, kTargetMs);
    std::printf("log lines:                %d\n", cLogCounter::Count());
    // The count is checked as well, because with no deviations worst would stay 0 and meet the
    // target.
    const bool ok = int(deviations.size()) == taps - 1 && worst <= kTargetMs && cLogCounter::Count() == 0;
    {
        cBrioSystemLocker lock;
        driver.reset();
    }
    // The system is a local object, so the global pointer to it is cleared before it goes out of
    // scope, and after the driver is gone.
    SetBrioSystem(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
