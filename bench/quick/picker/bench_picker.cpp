// bench_picker: the picker list flicked on and on over 20 entries and over 500, a frame
// at a time (one 25 ms motion tick, then the frame rendered on the GUI thread). The
// number of text items must stay ceil(H / h) + 2 in every frame of both runs (the
// claim; exit 1 when it does not); the GUI-thread time per frame of the 500-entry list
// is printed as a ratio to the 20-entry list's, best of several alternating rounds.
#include "BenchOptions.h"
#include "QuickBench.h"
#include "shell/registration/QmlRegistration.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// One run's figures. minTexts starts at the largest int and maxTexts at 0, so the first frame's
// count replaces both.
struct sPickerRun {
    double secondsPerFrame = 0;
    int minTexts = std::numeric_limits<int>::max();
    int maxTexts = 0;
    int expectedTexts = 0;
    bool rendered = true;
};

// Returns false only when the scene lacks the picker, its area or a working fill. A frame that
// fails to render is noted in run.rendered and the run goes on, so the caller has to look at both.
bool RunPicker(QQuickView& view, int entries, int frames, sPickerRun& run)
{
    QObject* root = view.rootObject();
    auto* picker = root->findChild<QQuickItem*>(QStringLiteral("picker"));
    auto* area = picker ? picker->findChild<QQuickItem*>(QStringLiteral("pickerArea")) : nullptr;
    if (!area || !QuickBench::Call(root, "fill", entries))
        return false;
    const double itemHeight = picker->property("itemHeight").toDouble();
    // For example, an area 324 px high with 32 px items gives ceil(10.125) + 2 = 13, whatever the
    // number of entries.
    run.expectedTexts = static_cast<int>(std::ceil(area->height() / itemHeight)) + 2;
    const auto start = tBenchClock::now();
    for (int frame = 0; frame < frames; ++frame) {
        QuickBench::Call(root, "step", 0.025);
        // The grab renders the window before it returns, so the count below is taken after this
        // step's frame. The measured time covers the step, the grab with its image, and the count,
        // for both list lengths alike.
        const QImage image = view.grabWindow();
        if (image.isNull())
            run.rendered = false;
        const int texts = QuickBench::TextChildren(area);
        // Keeping both extremes lets a single deviating frame show, even when the later ones are
        // right again.
        run.minTexts = std::min(run.minTexts, texts);
        run.maxTexts = std::max(run.maxTexts, texts);
    }
    run.secondsPerFrame = SecondsSince(start) / frames;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    double scale = 1;
    if (!StartBench("bench_picker", argc, argv, scale))
        return 2;
    // Both defaults give way to a value set by the caller, and must be in the environment before
    // QGuiApplication loads the platform plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // Qt sees only the program name, not the benchmark's own arguments. It keeps a reference to
    // this count, so the variable must outlive app.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    registerQmlTypes();

    QQuickView view;
    if (!QuickBench::ShowScene(view, "PickerBench.qml")) {
        std::fprintf(stderr, "bench_picker: the scene does not load or show\n");
        return 2;
    }

    // Scale changes the length of a run, not the number of rounds: 1 gives 400 frames, 0.1 gives
    // 40, raised to 50.
    const int frames = std::max(50, static_cast<int>(400 * scale));
    const int rounds = 5;
    double best20 = 1e9;
    double best500 = 1e9;
    sPickerRun last20;
    sPickerRun last500;
    bool claimHolds = true;
    bool rendered = true;
    for (int round = 0; round < rounds; ++round) {
        sPickerRun run20;
        sPickerRun run500;
        if (!RunPicker(view, 20, frames, run20) || !RunPicker(view, 500, frames, run500)) {
            std::fprintf(stderr, "bench_picker: the scene lacks the picker or its functions\n");
            return 2;
        }
        // Failures add up over all rounds, while the text counts printed below come from the last
        // round only.
        for (const sPickerRun* run : {&run20, &run500}) {
            claimHolds = claimHolds && run->minTexts == run->expectedTexts && run->maxTexts == run->expectedTexts;
            rendered = rendered && run->rendered;
        }
        best20 = std::min(best20, run20.secondsPerFrame);
        best500 = std::min(best500, run500.secondsPerFrame);
        last20 = run20;
        last500 = run500;
    }

    std::printf("picker %d x %d px, item height 32, %d frames a run, best of %d rounds\n",
        240, 324, frames, rounds);
    std::printf("text items, 20 entries:  %d .. %d (expected %d)\n", last20.minTexts, last20.maxTexts,
        last20.expectedTexts);
    std::printf("text items, 500 entries: %d .. %d (expected %d)\n", last500.minTexts, last500.maxTexts,
        last500.expectedTexts);
    std::printf("GUI-thread time per frame, 20 entries:  %.1f us\n", best20 * 1e6);
    std::printf("GUI-thread time per frame, 500 entries: %.1f us\n", best500 * 1e6);
    std::printf("ratio 500 / 20 entries: %.2f\n", best500 / best20);
    // Only missing frames and wrong text counts fail the benchmark; the time ratio is just
    // reported.
    if (!rendered) {
        std::printf("result: FAIL (a frame did not render)\n");
        return 1;
    }
    if (!claimHolds) {
        std::printf("result: FAIL (the number of text items follows the list's length)\n");
        return 1;
    }
    std::printf("result: ok (text items bounded by the height)\n");
    return 0;
}
