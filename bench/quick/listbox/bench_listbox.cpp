// bench_listbox: the list box of 300 rows scrolled from its first row to its last in a
// real window (xcb; without a display the benchmark starts itself again under
// xvfb-run), a quarter of a row a frame, each frame rendered and waited for on the GUI
// thread (basic render loop, no swap interval). The baseline is a list box of 10 rows
// (one page, nothing to scroll) given the same scroll requests over the same number of
// frames, in the same run. Prints the time per frame of both and their ratio, best of
// several alternating rounds.
#include "BenchOptions.h"
#include "QuickBench.h"
#include "shell/registration/QmlRegistration.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSurfaceFormat>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// Starts the benchmark again under xvfb-run when there is no display; returns only
// when it does not.
void RestartUnderXvfb(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsSet("STAGIO_BENCH_XVFB"))
        return;
    qputenv("STAGIO_BENCH_XVFB", "1");
    std::vector<char*> arguments;
    static char xvfbRun[] = "xvfb-run";
    static char autoDisplay[] = "-a";
    static char serverOption[] = "-s";
    static char screen[] = "-screen 0 1280x1024x24";
    arguments.push_back(xvfbRun);
    arguments.push_back(autoDisplay);
    arguments.push_back(serverOption);
    arguments.push_back(screen);
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execvp(xvfbRun, arguments.data());
    std::fprintf(stderr, "bench_listbox: no display, and xvfb-run does not start\n");
}

struct sListRun {
    double secondsPerFrame = 0;
    double scrolled = 0;
    bool rendered = true;
};

bool RunList(QQuickView& view, int rows, int frames, double step, sListRun& run)
{
    QObject* root = view.rootObject();
    if (!QuickBench::Call(root, "fill", rows))
        return false;
    auto* list = root->property("listView").value<QQuickItem*>();
    if (!list)
        return false;
    list->setProperty("contentY", list->property("originY"));
    QuickBench::RenderFrame(view);
    const double origin = list->property("originY").toDouble();
    const double end = origin + std::max(0.0, list->property("contentHeight").toDouble() - list->height());
    const auto start = tBenchClock::now();
    for (int frame = 1; frame <= frames; ++frame) {
        list->setProperty("contentY", std::min(end, origin + frame * step));
        if (!QuickBench::RenderFrame(view))
            run.rendered = false;
    }
    run.secondsPerFrame = SecondsSince(start) / frames;
    run.scrolled = list->property("contentY").toDouble() - origin;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    double scale = 1;
    if (!StartBench("bench_listbox", argc, argv, scale))
        return 2;
    RestartUnderXvfb(argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    registerQmlTypes();

    QQuickView view;
    if (!QuickBench::ShowScene(view, "ListBoxBench.qml")) {
        std::fprintf(stderr, "bench_listbox: the scene does not load or show\n");
        return 2;
    }

    // Rows are a tenth of the list high; 290 rows of travel at a quarter row a frame.
    const double rowHeight = std::floor((view.rootObject()->property("height").toDouble() - 4) / 10);
    const double step = rowHeight / 4;
    const int frames = static_cast<int>(std::ceil(290 * rowHeight / step));
    const int rounds = std::max(1, static_cast<int>(std::lround(3 * scale)));
    double best10 = 1e9;
    double best300 = 1e9;
    sListRun last10;
    sListRun last300;
    bool rendered = true;
    for (int round = 0; round < rounds; ++round) {
        sListRun run10;
        sListRun run300;
        if (!RunList(view, 10, frames, step, run10) || !RunList(view, 300, frames, step, run300)) {
            std::fprintf(stderr, "bench_listbox: the scene lacks the list box or its functions\n");
            return 2;
        }
        rendered = rendered && run10.rendered && run300.rendered;
        best10 = std::min(best10, run10.secondsPerFrame);
        best300 = std::min(best300, run300.secondsPerFrame);
        last10 = run10;
        last300 = run300;
    }

    std::printf("list box %.0f px rows, %d frames a run, %.1f px a frame, best of %d rounds\n", rowHeight, frames,
        step, rounds);
    std::printf("scrolled, 10 rows:  %.0f px\n", last10.scrolled + 0.0);
    std::printf("scrolled, 300 rows: %.0f px\n", last300.scrolled + 0.0);
    std::printf("time per frame, 10 rows:  %.1f us\n", best10 * 1e6);
    std::printf("time per frame, 300 rows: %.1f us\n", best300 * 1e6);
    std::printf("ratio 300 / 10 rows: %.2f\n", best300 / best10);
    if (!rendered) {
        std::printf("result: FAIL (a frame did not reach the screen)\n");
        return 1;
    }
    if (last300.scrolled < 289 * rowHeight) {
        std::printf("result: FAIL (the 300-row list did not reach its end)\n");
        return 1;
    }
    std::printf("result: ok\n");
    return 0;
}
