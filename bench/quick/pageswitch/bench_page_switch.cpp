// bench_page_switch: the GUI thread's time for a frame that switches the main page's
// content page, against an idle frame (nothing changed) of the same window, in one run.
//
// The program's main window as src/app/main.cpp makes it, in the offline session, on
// the xcb platform with the basic render loop (everything on the GUI thread) and no
// swap interval; run it with scripts/xvfb.sh. Each frame is asked for and waited for
// (frameSwapped). The first visit of each page makes it (pages are made on their first
// showing) and is printed apart; then rounds of switches through the seven pages
// (Processing, Routing, Meters, Scenes, Setup, Utility, IO Patch) alternate with as
// many idle frames. Prints the time per frame of each, best round, the ratio of a switch
// to an idle frame, and each first visit in ms and as a ratio to an idle frame. Fails
// when a frame does not come, the page does not show, or a first visit takes more than
// 100 ms.
//
// Argument: [scale]: scale multiplies the rounds (20 at scale 1, at least 3).

#include "BenchOptions.h"
#include "ProgramSession.h"
#include "shell/pages/MenuManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char* const kSlots[] = {"processingPage", "processingPage", "meterPage", "scenesPage", "setupPage",
    "utilityPage", "ioPatchPage"};
const char* const kNames[] = {"Processing", "Routing", "Meters", "Scenes", "Setup", "Utility", "IO Patch"};
// A page's first visit, made in the frame that shows it, at most this long.
constexpr double kFirstVisitGoalMs = 100;
const cMenuManager::ePageType kPages[] = {cMenuManager::Processing, cMenuManager::Routing, cMenuManager::Meters,
    cMenuManager::Scenes, cMenuManager::Setup, cMenuManager::Utility, cMenuManager::IOPatch};

} // namespace

int main(int argc, char* argv[])
{
    double scale = 1;
    if (!StartBench("bench_page_switch", argc, argv, scale))
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_page_switch: needs a display; run it with scripts/xvfb.sh\n");
        return 2;
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    const int rounds = std::max(3, int(std::lround(20 * scale)));
    int result = 0;
    {
        cBenchProgramSession session;
        QQuickWindow* window = session.Window();
        if (!window) {
            std::printf("result: FAIL (no window)\n");
            return 1;
        }
        session.StartOffline();
        if (!session.WaitForMainPage(30000)) {
            std::printf("result: FAIL (the offline session did not show the main page)\n");
            return 1;
        }
        cMenuManager* menu = cConnectionInterface::GetOrCreate()->menu();
        auto shows = [&](int i) {
            auto* slot = window->findChild<QQuickItem*>(QString::fromLatin1(kSlots[i]));
            return slot && slot->isVisible();
        };
        for (int i = 0; i < 3; ++i)
            TimedFrame(window, [] {});

        double firstVisits[7] = {};
        for (int i = 0; i < 7; ++i) {
            const int page = (i + 1) % 7;
            firstVisits[page] = TimedFrame(window, [&] { menu->setSelectedPage(kPages[page]); });
            if (firstVisits[page] < 0 || !shows(page))
                result = 1;
        }

        double bestSwitch = 1e9;
        double bestIdle = 1e9;
        for (int round = 0; round < rounds && result == 0; ++round) {
            double switches = 0;
            double idles = 0;
            for (int i = 0; i < 7; ++i) {
                const double ms = TimedFrame(window, [&] { menu->setSelectedPage(kPages[i]); });
                if (ms < 0 || !shows(i))
                    result = 1;
                switches += ms;
                const double idle = TimedFrame(window, [] {});
                if (idle < 0)
                    result = 1;
                idles += idle;
            }
            bestSwitch = std::min(bestSwitch, switches / 7);
            bestIdle = std::min(bestIdle, idles / 7);
        }
        std::printf("first visits (each page made, and x an idle frame):");
        int slowest = 0;
        for (int i = 0; i < 7; ++i) {
            const int page = (i + 1) % 7;
            std::printf(" %s %.2f ms (%.1f x)", kNames[page], firstVisits[page], firstVisits[page] / bestIdle);
            if (firstVisits[page] > firstVisits[slowest])
                slowest = page;
        }
        std::printf("\n");
        if (result == 0) {
            std::printf("page switch frame: %.3f ms, idle frame: %.3f ms (best of %d rounds of 7)\n", bestSwitch,
                bestIdle, rounds);
            std::printf("ratio switch / idle: %.2f\n", bestSwitch / bestIdle);
            if (firstVisits[slowest] > kFirstVisitGoalMs)
                result = 1;
        }
        std::printf("result: %s (slowest first visit %s %.1f ms, %.1f x an idle frame, goal %.0f ms; switch %.2f x an "
                    "idle frame)\n",
            result == 0 ? "ok" : "FAIL", kNames[slowest], firstVisits[slowest], firstVisits[slowest] / bestIdle,
            kFirstVisitGoalMs, bestSwitch / bestIdle);
    }
    return result;
}
