// Settings: the time of one bool setting change through its setting object (compare,
// hold, write through the settings store, signal), against a direct write of the same
// key into a fresh QSettings, measured in the same run on the native store in a
// temporary folder. Every change alternates the value, so each one writes.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "shell/settings/PersistentLocalSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Best of five rounds, in seconds per change.
template <typename tChange> double BestPerChange(int changes, tChange change)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const tBenchClock::time_point start = tBenchClock::now();
        for (int i = 0; i < changes; ++i)
            change(i);
        best = std::min(best, SecondsSince(start) / changes);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_settings", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418"));
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

    cLogCounter logs;
    auto* settings = new cPersistentLocalSettings(nullptr);
    logs.Reset(); // the settings' application name
    cPersistentSettingBool* setting = settings->showRTA();
    int changedSignals = 0;
    QObject::connect(setting, &cPersistentSetting::valueChanged, [&changedSignals] { ++changedSignals; });

    // Even, so every round starts from the value the last one left and still changes it.
    int changes = std::max(200, int(2000 * scale));
    changes += changes % 2;
    const double direct
        = BestPerChange(changes, [](int i) { QSettings().setValue(QStringLiteral("ShowRTA"), i % 2 == 0); });
    const double object = BestPerChange(changes, [setting](int i) { setting->setValue(i % 2 == 0); });
    const bool stored = QSettings().value(QStringLiteral("ShowRTA")).toBool() == setting->value();
    delete settings;

    const double ratio = direct > 0.0 ? object / direct : 0.0;
    std::printf("changes per round:           %d (best of 5 rounds)\n", changes);
    std::printf("direct QSettings write:      %.2f us per change (baseline)\n", direct * 1e6);
    std::printf("setting object setValue:     %.2f us per change\n", object * 1e6);
    std::printf("ratio to the direct write:   %.2f\n", ratio);
    std::printf("signals:                     %d of %d changes\n", changedSignals, 5 * changes);
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    const bool ok = changedSignals == 5 * changes && stored && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
