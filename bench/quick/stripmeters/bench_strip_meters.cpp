// bench_strip_meters: what moving meters cost the GUI thread on the processing page,
// and what making that page costs when it is selected, each against a baseline of the
// same run.
//
// The program's main window as src/app/main.cpp makes it, in the offline session with
// "OfflineMetering" on and 12 strips in the tray ("NumChannelsInTray"), on the xcb
// platform with the basic render loop (everything on the GUI thread) and no swap
// interval; run it with scripts/xvfb.sh. Settings go to a folder of this run.
//
// Meters: the offline meter source posts input meter messages at its full rate while a
// 60 Hz timer asks for frames. The GUI thread's CPU time per frame drawn is measured in phases with GuiSettings'
// metersEnabled on and off, alternating; best phase of each, and their ratio. While
// off, the strips' faders must see no meterValue change (printed as a count; the bench
// fails otherwise); while on, they must see some.
//
// Page: from the Meters page, selecting Processing with the slot's page made anew (the
// first visit of a page makes it) until its first frame, against the same with an
// empty page in the slot; best round of each, and their ratio.
//
// Argument: [scale]: scale multiplies the phases (1 s each, 3 of each at scale 1) and the
// page rounds (8 at scale 1, at least 3).

#include "BenchOptions.h"
#include "ProgramSession.h"
#include "shell/settings/GuiSettings.h"
#include "shell/pages/MenuManager.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/settings/PersistentSetting.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kStrips = 12;

// Runs the event loop for ms milliseconds.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct sPhase
{
    double busyMsPerFrame = 0;
    int frames = 0;
};

// The calling thread's CPU time in ns.
qint64 ThreadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The GUI thread's CPU time per frame drawn over ms milliseconds of frames asked for
// at 60 Hz: the meters' updates, the bindings they drive and the frames themselves.
sPhase MeasurePhase(QQuickWindow* window, int ms)
{
    int frames = 0;
    const auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, window, &QQuickWindow::update);
    pace.start(16);
    const qint64 start = ThreadCpuNs();
    RunFor(ms);
    const qint64 used = ThreadCpuNs() - start;
    pace.stop();
    QObject::disconnect(swapped);
    sPhase phase;
    phase.frames = frames;
    phase.busyMsPerFrame = frames > 0 ? used / 1e6 / frames : -1;
    return phase;
}

// The shown items named `name` below `item`, through the visual tree.
void FindShown(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == name)
        found.push_back(item);
    for (QQuickItem* child : item->childItems())
        FindShown(child, name, found);
}

// Every drawn fader's meterValue change, counted.
class cMeterValueCounter
{
public:
    explicit cMeterValueCounter(QQuickWindow* window)
    {
        std::vector<QQuickItem*> faders;
        FindShown(window->contentItem(), QStringLiteral("faderMeter"), faders);
        for (QQuickItem* fader : faders) {
            const int index = fader->metaObject()->indexOfProperty("meterValue");
            if (index < 0)
                continue;
            const QMetaMethod notify = fader->metaObject()->property(index).notifySignal();
            mSpies.push_back(std::make_unique<QSignalSpy>(fader, notify));
        }
    }

    int Faders() const { return int(mSpies.size()); }
    void Clear()
    {
        for (auto& spy : mSpies)
            spy->clear();
    }
    int Count() const
    {
        int count = 0;
        for (const auto& spy : mSpies)
            count += int(spy->count());
        return count;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
};

} // namespace

int main(int argc, char* argv[])
{
    double scale = 1;
    if (!StartBench("bench_strip_meters", argc, argv, scale))
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_strip_meters: needs a display; run it with scripts/xvfb.sh\n");
        return 2;
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    const int phases = std::max(1, int(std::lround(3 * scale)));
    const int phaseMs = 1000;
    const int rounds = std::max(3, int(std::lround(8 * scale)));
    int result = 0;
    {
        cBenchProgramSession session;
        QQuickWindow* window = session.Window();
        if (!window) {
            std::printf("result: FAIL (no window)\n");
            return 1;
        }
        cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
        settings->numberOfChannelsInTray()->setValue(kStrips);
        settings->offlineMetering()->setValue(true);
        session.StartOffline();
        if (!session.WaitForMainPage(30000)) {
            std::printf("result: FAIL (the offline session did not show the main page)\n");
            return 1;
        }
        cMenuManager* menu = cConnectionInterface::GetOrCreate()->menu();
        menu->setSelectedPage(cMenuManager::Processing);
        RunFor(1000);
        cGuiSettings* gui = cGuiSettings::Instance();
        gui->setMetersEnabled(true);

        cMeterValueCounter counter(window);
        std::printf("faders shown: %d\n", counter.Faders());
        if (counter.Faders() < kStrips) {
            std::printf("result: FAIL (fewer than %d faders drawn)\n", kStrips);
            return 1;
        }

        double bestOn = 1e9;
        double bestOff = 1e9;
        int framesOn = 0;
        int framesOff = 0;
        int changesOn = 0;
        int changesOff = 0;
        for (int i = 0; i < phases; ++i) {
            gui->setMetersEnabled(true);
            RunFor(100);
            counter.Clear();
            const sPhase on = MeasurePhase(window, phaseMs);
            changesOn += counter.Count();
            gui->setMetersEnabled(false);
            RunFor(100);
            counter.Clear();
            const sPhase off = MeasurePhase(window, phaseMs);
            changesOff += counter.Count();
            if (on.frames <= 0 || off.frames <= 0)
                result = 1;
            bestOn = std::min(bestOn, on.busyMsPerFrame);
            bestOff = std::min(bestOff, off.busyMsPerFrame);
            framesOn += on.frames;
            framesOff += off.frames;
        }
        gui->setMetersEnabled(true);
        std::printf("meters on: %.3f ms a frame (%d frames, %d meterValue changes)\n", bestOn, framesOn, changesOn);
        std::printf("meters off: %.3f ms a frame (%d frames, %d meterValue changes)\n", bestOff, framesOff, changesOff);
        if (result == 0)
            std::printf("ratio meters on / off: %.2f (best of %d phases of %d ms each)\n", bestOn / bestOff, phases,
                phaseMs);
        if (changesOff != 0) {
            std::printf("FAIL: %d meterValue changes while the meters were off\n", changesOff);
            result = 1;
        }
        if (changesOn == 0) {
            std::printf("FAIL: no meterValue change while the meters were on\n");
            result = 1;
        }

        // The page: made anew each round, against an empty page made in its place.
        settings->offlineMetering()->setValue(false);
        std::vector<QQuickItem*> pageSlots;
        FindShown(window->contentItem(), QStringLiteral("processingPage"), pageSlots);
        QQuickItem* slot = pageSlots.empty() ? nullptr : pageSlots.front();
        QQuickItem* loader = slot && !slot->childItems().isEmpty() ? slot->childItems().first() : nullptr;
        auto* page = slot ? slot->property("sourceComponent").value<QQmlComponent*>() : nullptr;
        QQmlComponent empty(qmlEngine(window));
        empty.setData("import QtQuick\nItem {}\n", QUrl());
        if (!loader || !page || !empty.isReady()) {
            std::printf("result: FAIL (no page slot to load)\n");
            return 1;
        }
        auto select = [&](QQmlComponent* component) {
            TimedFrame(window, [&] { menu->setSelectedPage(cMenuManager::Meters); });
            loader->setProperty("active", false);
            slot->setProperty("sourceComponent", QVariant::fromValue(component));
            TimedFrame(window, [] {});
            const double ms = TimedFrame(window, [&] { menu->setSelectedPage(cMenuManager::Processing); });
            const auto* item = loader->property("item").value<QObject*>();
            if (ms < 0 || !slot->isVisible() || !item)
                result = 1;
            return ms;
        };
        double bestPage = 1e9;
        double bestEmpty = 1e9;
        for (int i = 0; i < rounds && result == 0; ++i) {
            bestPage = std::min(bestPage, select(page));
            bestEmpty = std::min(bestEmpty, select(&empty));
        }
        slot->setProperty("sourceComponent", QVariant::fromValue(page));
        if (result == 0) {
            std::printf("select Processing, page made: %.2f ms, empty page: %.2f ms (best of %d rounds)\n", bestPage,
                bestEmpty, rounds);
            std::printf("ratio processing page / empty page: %.2f\n", bestPage / bestEmpty);
        }
    }
    std::printf("result: %s\n", result == 0 ? "ok" : "FAIL");
    return result;
}
