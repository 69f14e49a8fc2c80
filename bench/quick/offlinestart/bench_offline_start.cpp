// bench_offline_start: the program's offline start, up to the first frame of its main
// window showing the main page, against an empty window's first frame, in one run.
//
// Each start is a process of its own (this benchmark started again with "--child
// program" or "--child blank"), with a fresh HOME and configuration, alternating
// between the two; each round a first start with an empty cache folder, then a warm one
// reusing it. The program child makes the program's start (cProgramStart, as main()
// does) and asks for the offline session as --offline does; it reports the time from the
// top of main() to the window's first frame (whatever it shows) and to the first frame
// whose synchronisation found the main page shown, whether the main page was whole in
// that frame (its pictures drawn, the strips in view made), and the time the hub took. The blank child loads an empty
// window of the program's size (BlankWindow.h) in a QQmlApplicationEngine and reports its
// first frame. Prints every start, the medians, "Booted in:" as the ratio of the
// program's warm main-page frame to the blank window's (goal at most 4), the first
// start's ratio, and the hub's share of the program's time. Fails when a start fails,
// the main page was not whole in its first frame, or above the goal.
// Needs a display: run it with scripts/xvfb.sh (and scripts/netns.sh, so the console
// search stays on loopback).
//
// Argument: [scale]: scale multiplies the rounds (5 at scale 1, at least 2).

#include "BenchOptions.h"
#include "BlankWindow.h"
#include "ProgramSession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kFrameTimeoutMs = 30000;
// How long the program child waits for a whole main page after its first frame.
constexpr int kWholeTimeoutMs = 5000;
// The main page's first frame, at most this many times the blank window's.
constexpr double kGoal = 4;

// Runs the event loop until window shows a frame; the time from start, or -1.
double WaitForFrame(QQuickWindow* window, const QElapsedTimer& sinceStart)
{
    QEventLoop loop;
    double at = -1;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        at = sinceStart.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(kFrameTimeoutMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return at;
}

int RunBlankChild(int argc, char** argv, const QElapsedTimer& sinceStart)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(kBlankWindowQml), QUrl(QStringLiteral("qrc:/blank.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    const double frame = WaitForFrame(qobject_cast<QQuickWindow*>(engine.rootObjects().at(0)), sinceStart);
    std::printf("frame %.3f\n", frame);
    return frame < 0 ? 1 : 0;
}

// The shown items named name in the item tree under item.
int ShownItemsNamed(const QQuickItem* item, const QString& name)
{
    int count = 0;
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        count += child->objectName() == name ? 1 : ShownItemsNamed(child, name);
    }
    return count;
}

// The shown pictures under item not drawn yet: an image with a source that is not ready
// (loading, or a vector image that has not rendered at its size yet).
int ShownPicturesNotReady(const QQuickItem* item)
{
    int count = 0;
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        const bool picture = child->inherits("QQuickImageBase") || child->property("renderedSize").isValid();
        if (picture && !child->property("source").toUrl().isEmpty() && child->property("status").toInt() != 1)
            ++count;
        count += ShownPicturesNotReady(child);
    }
    return count;
}

// The main page as its first frame must show it: shown, every picture it shows drawn,
// the bank's tray holding its strips and every strip in view with what it
// shows made.
bool MainPageWhole(QQuickWindow* window)
{
    const auto* mainPage = window->findChild<QQuickItem*>(QStringLiteral("mainPage"));
    if (!mainPage || !mainPage->isVisible() || ShownPicturesNotReady(mainPage) > 0)
        return false;
    const auto* tray = window->findChild<QQuickItem*>(QStringLiteral("channelTray"));
    const auto* list = tray ? tray->findChild<QQuickItem*>(QStringLiteral("channelTrayList")) : nullptr;
    if (!list || !tray->isVisible())
        return false;
    const int strips = std::min(list->property("count").toInt(), tray->property("numberOfChannelsVisible").toInt());
    const int made = ShownItemsNamed(list, QStringLiteral("nameArea"));
    return strips > 0 && made >= strips;
}

// The window's frames from the start on, as the render thread swaps them: the first
// one, and the first one whose synchronisation found the main page shown (and whether
// its processing page was whole then). The state is read while the window's items are
// synchronised, when the GUI thread waits.
class cFrameWatch
{
public:
    cFrameWatch(QQuickWindow* window, const QElapsedTimer& sinceStart)
        : mWindow(window)
        , mSinceStart(sinceStart)
    {
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] {
            const auto* mainPage = mWindow->findChild<QQuickItem*>(QStringLiteral("mainPage"));
            mSyncedShown = mainPage && mainPage->isVisible();
            mSyncedWhole = mSyncedShown && MainPageWhole(mWindow);
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            const double at = mSinceStart.nsecsElapsed() / 1e6;
            if (mFirst < 0)
                mFirst = at;
            if (mSyncedShown && mMain < 0) {
                mWhole = mSyncedWhole;
                mMain = at;
            }
            if (mSyncedWhole && mWholeAt < 0)
                mWholeAt = at;
        }, Qt::DirectConnection);
    }

    // Runs the event loop until the main page's first frame, and the first one with the
    // main page whole, are swapped; false when the first has not come after timeoutMs.
    bool WaitForMainPageFrame(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (mMain < 0 && waited.elapsed() < timeoutMs)
            QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer whole;
        whole.start();
        while (mMain >= 0 && mWholeAt < 0 && whole.elapsed() < kWholeTimeoutMs) {
            mWindow->update();
            QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return mMain >= 0;
    }

    double First() const { return mFirst; }
    double Main() const { return mMain; }
    bool Whole() const { return mWhole; }
    double WholeAt() const { return mWholeAt; }

private:
    QQuickWindow* mWindow;
    const QElapsedTimer& mSinceStart;
    bool mSyncedShown = false;
    bool mSyncedWhole = false;
    std::atomic<double> mFirst{-1};
    std::atomic<double> mMain{-1};
    std::atomic<bool> mWhole{false};
    std::atomic<double> mWholeAt{-1};
};

int RunProgramChild(int argc, char** argv, const QElapsedTimer& sinceStart)
{
    QGuiApplication app(argc, argv);
    int result = 1;
    {
        cBenchProgramSession session;
        if (!session.Window())
            return 1;
        cFrameWatch frames(session.Window(), sinceStart);
        session.StartOffline();
        const bool shown = frames.WaitForMainPageFrame(kFrameTimeoutMs);
        std::printf("frame %.3f main %.3f hub %.3f whole %d wholeat %.3f\n", frames.First(), frames.Main(),
            session.HubMs(), frames.Whole() ? 1 : 0, frames.WholeAt());
        result = shown ? 0 : 1;
    }
    return result;
}

struct sChildResult {
    bool ok = false;
    double frame = 0;
    double main = 0;
    double hub = 0;
    int whole = 0;
};

// One start of kind ("blank" or "program") with a fresh HOME and configuration and the
// cache folder cache (empty for a first start; kept from an earlier start for a warm one).
sChildResult RunChild(const QString& self, const char* kind, const QString& cache)
{
    sChildResult result;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(self, {QStringLiteral("--child"), QString::fromLatin1(kind)});
    if (!child.waitForFinished(2 * kFrameTimeoutMs + 10000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    const QByteArray out = child.readAllStandardOutput();
    const int at = out.lastIndexOf("frame ");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || at < 0)
        return result;
    const QByteArray line = out.mid(at).split('\n').first();
    if (std::strcmp(kind, "blank") == 0)
        result.ok = std::sscanf(line.constData(), "frame %lf", &result.frame) == 1;
    else
        result.ok = std::sscanf(line.constData(), "frame %lf main %lf hub %lf whole %d", &result.frame, &result.main,
                        &result.hub, &result.whole)
            == 4;
    return result;
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The starts of one kind, cold or warm.
struct sSeries {
    std::vector<sChildResult> starts;
    void Add(const sChildResult& start) { starts.push_back(start); }
    double Median(double sChildResult::*field) const
    {
        std::vector<double> values;
        for (const sChildResult& start : starts)
            values.push_back(start.*field);
        return MedianOf(values);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "blank") == 0)
            return RunBlankChild(argc, argv, sinceStart);
        if (std::strcmp(argv[2], "program") == 0)
            return RunProgramChild(argc, argv, sinceStart);
        return 2;
    }
    double scale = 1;
    if (!StartBench("bench_offline_start", argc, argv, scale))
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_offline_start: needs a display; run it with scripts/xvfb.sh\n");
        return 2;
    }
    const int rounds = std::max(2, int(std::lround(5 * scale)));
    const QString self = QString::fromLocal8Bit(argv[0]);
    // One uncounted start of each first, so both find the libraries in the page cache.
    {
        QTemporaryDir blankCache, programCache;
        RunChild(self, "blank", blankCache.path());
        RunChild(self, "program", programCache.path());
    }

    sSeries coldBlank, coldProgram, warmBlank, warmProgram;
    bool whole = true;
    for (int round = 0; round < rounds; ++round) {
        // A first start with an empty cache folder, then a warm one reusing what it left.
        QTemporaryDir blankCache, programCache;
        for (const bool cold : {true, false}) {
            const sChildResult empty = RunChild(self, "blank", blankCache.path());
            const sChildResult program = RunChild(self, "program", programCache.path());
            if (!empty.ok || !program.ok) {
                std::printf("round %d: a start failed (blank %s, program %s)\n", round + 1, empty.ok ? "ok" : "failed",
                    program.ok ? "ok" : "failed");
                std::printf("result: FAIL\n");
                return 1;
            }
            std::printf("round %d %s: blank window frame %.1f ms; program first frame %.1f ms, main page frame %.1f ms%s, "
                        "hub %.1f ms\n",
                round + 1, cold ? "cold" : "warm", empty.frame, program.frame, program.main,
                program.whole ? "" : " (main page not whole)", program.hub);
            whole = whole && program.whole;
            (cold ? coldBlank : warmBlank).Add(empty);
            (cold ? coldProgram : warmProgram).Add(program);
        }
    }
    const double warmRatio = warmProgram.Median(&sChildResult::main) / warmBlank.Median(&sChildResult::frame);
    const double coldRatio = coldProgram.Median(&sChildResult::main) / coldBlank.Median(&sChildResult::frame);
    for (const bool cold : {true, false}) {
        const sSeries& blank = cold ? coldBlank : warmBlank;
        const sSeries& program = cold ? coldProgram : warmProgram;
        std::printf("medians %s: blank window %.1f ms, program first frame %.1f ms, main page %.1f ms, hub %.1f ms\n",
            cold ? "cold" : "warm", blank.Median(&sChildResult::frame), program.Median(&sChildResult::frame),
            program.Median(&sChildResult::main), program.Median(&sChildResult::hub));
    }
    std::printf("Booted in: %.2f x the blank window's first frame (main page shown, offline, warm start)\n", warmRatio);
    std::printf("first start (empty cache folder): %.2f x the blank window's first start\n", coldRatio);
    std::printf("first frame of the window: %.2f x the blank window's (warm)\n",
        warmProgram.Median(&sChildResult::frame) / warmBlank.Median(&sChildResult::frame));
    std::printf("hub's share of the start: %.1f %%\n",
        100.0 * warmProgram.Median(&sChildResult::hub) / warmProgram.Median(&sChildResult::main));
    const bool ok = whole && warmRatio <= kGoal;
    std::printf("result: %s (main page frame %.2f x the blank window's, goal %.0f; first start %.2f x; "
                "main page %s in that frame)\n",
        ok ? "ok" : "FAIL", warmRatio, kGoal, coldRatio, whole ? "whole" : "not whole");
    return ok ? 0 : 1;
}
