// The parametric EQ graph in a real window: five bands across 1200 pixels. It prints the
// time of a paint pass that recomputes every band against one that recomputes none, in
// the same run, and checks that 1000 driver changes between two of the graph's 20 ms
// ticks cost one paint, that a frozen graph (no size changes) asks for none, and that
// a flat band thins to its two ends (four line vertices a side). Needs a real window: run it with scripts/xvfb.sh
// (Xvfb, Mesa's OpenGL).
#include "BenchOptions.h"
#include "GlDriverPin.h"
#include "LogCounter.h"
#include "PEQTestDriver.h"
#include "WindowBench.h"

#include "processing/graphs/PEQGraphGeometry.h"
#include "processing/graphs/PEQQmlBackEnd.h"
#include "processing/graphs/PEQQmlBands.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kBands = 5;
constexpr int kWidth = 1200;

// A graph that counts and times its paint passes.
class cTimedBackEnd : public cPEQQmlBackEnd
{
public:
    using cPEQQmlBackEnd::cPEQQmlBackEnd;
    int paints = 0;
    double paintSeconds = 0;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        const auto start = tBenchClock::now();
        QSGNode* node = cPEQQmlBackEnd::updatePaintNode(oldNode, data);
        paintSeconds += SecondsSince(start);
        ++paints;
        return node;
    }
};

// Runs the event loop until the window has drawn a frame, at most a second.
void WaitForFrame(QGuiApplication& app, QQuickWindow& window)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] { swapped = true; });
    QElapsedTimer wait;
    wait.start();
    while (!swapped && wait.elapsed() < 1000)
        app.processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_peq_graph", argc, argv, scale))
        return 2;
    QGuiApplication app(argc, argv);
    cLogCounter logs;

    QQuickWindow window;
    window.resize(kWidth, 325);
    auto* graph = new cTimedBackEnd(window.contentItem());
    std::vector<std::unique_ptr<cPEQQmlBand>> bands;
    QQmlListProperty<cPEQQmlBandBase> list = graph->bandList();
    for (int i = 0; i < kBands; ++i) {
        bands.push_back(std::make_unique<cPEQQmlBand>());
        list.append(&list, bands.back().get());
    }
    graph->setSize(QSizeF(kWidth, 325));
    graph->setAllowSizeChanges(true);
    graph->setCombinedColor(Qt::white);
    graph->setGrayLineColor(Qt::gray);
    cPEQTestDriver driver(kBands);
    for (int i = 0; i < kBands; ++i)
        driver.mBands[std::size_t(i)] = {GAIN((i - 2) * 1024), UWORD(15000 + i * 8000), UWORD(0x0400 * i), 10699, 56622,
            UBYTE(i == 0     ? 1
                    : i == 4 ? 2
                             : 0),
            false};
    graph->setDriver(&driver);
    graph->setQMLPEQObjectAndStart(graph);
    if (!ShowBenchWindow("bench_peq_graph", app, window))
        return 2;
    RunEventsFor(app, 200);

    // Paint passes: every band recomputed, then none (the same strip rebuilt).
    const int rounds = std::max(20, int(200 * scale));
    auto timePaints = [&](bool dirty) {
        graph->paintSeconds = 0;
        graph->paints = 0;
        for (int r = 0; r < rounds; ++r) {
            if (dirty) {
                for (auto& band : bands)
                    band->SetDirty();
            }
            graph->update();
            WaitForFrame(app, window);
        }
        return graph->paints > 0 ? graph->paintSeconds / graph->paints : 0.0;
    };
    const double noneDirty = timePaints(false);
    const double allDirty = timePaints(true);
    const int dirtyPaints = graph->paints;

    // 1000 driver changes inside one turn of the event loop: one paint.
    RunEventsFor(app, 100);
    graph->paints = 0;
    for (int i = 0; i < 1000; ++i)
        Q_EMIT driver.GainChanged(unsigned(i % kBands), GAIN((i % 24 - 12) * 256));
    RunEventsFor(app, 200);
    const int paintsForBurst = graph->paints;

    // Frozen (no size changes): a dirty band asks for no paint at all.
    graph->setAllowSizeChanges(false);
    RunEventsFor(app, 60);
    graph->paints = 0;
    for (auto& band : bands)
        band->SetDirty();
    RunEventsFor(app, 200);
    const int frozenPaints = graph->paints;
    graph->setAllowSizeChanges(true);

    // A flat band: two points, four line vertices a side.
    cPEQQmlBand flat;
    cPEQQmlBackEnd flatGraph;
    QQmlListProperty<cPEQQmlBandBase> flatList = flatGraph.bandList();
    flatList.append(&flatList, &flat);
    flatGraph.setSize(QSizeF(kWidth, 325));
    flatGraph.setAllowSizeChanges(true);
    flat.UpdateSPlaneCalculation();
    tGraphVertices flatLine;
    AddLineStrip(flatLine, flat.LinePoints(), Qt::green, 2, 1);

    std::printf("graph: %d bands, %d x 325 pixels, %d paints a case\n", kBands, kWidth, rounds);
    std::printf("paint, no band dirty:    %.1f us (baseline)\n", noneDirty * 1e6);
    std::printf("paint, every band dirty: %.1f us (%.2f x the baseline, %d paints)\n", allDirty * 1e6,
        noneDirty > 0 ? allDirty / noneDirty : 0.0, dirtyPaints);
    std::printf("paints after 1000 driver changes between two ticks: %d (must be 1)\n", paintsForBurst);
    std::printf("paints of the frozen graph with dirty bands in 200 ms: %d (must be 0)\n", frozenPaints);
    std::printf("flat band: %zu points, %zu line vertices a side (must be 2 and 4)\n", flat.LinePoints().size(),
        flatLine.size());
    std::printf("log lines: %d\n", cLogCounter::Count());
    const bool ok = paintsForBurst == 1 && frozenPaints == 0 && flat.LinePoints().size() == 2 && flatLine.size() == 4
        && dirtyPaints == rounds && cLogCounter::Count() == 0;
    if (cLogCounter::Count() != 0)
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
    delete graph;
    KeepGlDriversLoaded();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
