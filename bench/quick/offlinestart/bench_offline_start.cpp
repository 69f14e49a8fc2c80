// bench_offline_start: the program's offline start, up to the first frame of its main
// window showing the main page, against an empty window's first frame, in one run.
//
// Each start is a process of its own (this benchmark started again with "--child
// program" or "--child blank"), with a fresh HOME and configuration, alternating
// between the two. The program child starts as src/app/main.cpp does and asks for the
// offline session as --offline does; it reports the time from the top of main() to the
// window's first frame (whatever it shows) and to the first frame with the main page
// shown, and the time the hub took to make. The blank child loads an empty window of
// the program's size (BlankWindow.h) in a QQmlApplicationEngine and reports its first
// frame. Prints every start, the medians, "Booted in:" as the ratio of the program's
// main-page frame to the blank window's frame, and the hub's share of the program's
// time. Fails when a start fails.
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
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kFrameTimeoutMs = 30000;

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

int RunProgramChild(int argc, char** argv, const QElapsedTimer& sinceStart)
{
    QGuiApplication app(argc, argv);
    int result = 1;
    {
        cBenchProgramSession session;
        if (!session.Window())
            return 1;
        session.StartOffline();
        const double first = WaitForFrame(session.Window(), sinceStart);
        const bool shown = session.WaitForMainPage(kFrameTimeoutMs);
        const double mainPage = shown ? WaitForFrame(session.Window(), sinceStart) : -1;
        std::printf("frame %.3f main %.3f hub %.3f\n", first, mainPage, session.HubMs());
        result = first >= 0 && mainPage >= 0 ? 0 : 1;
    }
    return result;
}

struct sChildResult {
    bool ok = false;
    double frame = 0;
    double main = 0;
    double hub = 0;
};

sChildResult RunChild(const QString& self, const char* kind)
{
    sChildResult result;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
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
        result.ok = std::sscanf(line.constData(), "frame %lf main %lf hub %lf", &result.frame, &result.main, &result.hub) == 3;
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
    RunChild(self, "blank");
    RunChild(self, "program");

    std::vector<double> blank, first, mainPage, hub;
    for (int round = 0; round < rounds; ++round) {
        const sChildResult empty = RunChild(self, "blank");
        const sChildResult program = RunChild(self, "program");
        if (!empty.ok || !program.ok) {
            std::printf("round %d: a start failed (blank %s, program %s)\n", round + 1, empty.ok ? "ok" : "failed",
                program.ok ? "ok" : "failed");
            std::printf("result: FAIL\n");
            return 1;
        }
        std::printf("round %d: blank window frame %.1f ms; program first frame %.1f ms, main page frame %.1f ms, "
                    "hub %.1f ms\n",
            round + 1, empty.frame, program.frame, program.main, program.hub);
        blank.push_back(empty.frame);
        first.push_back(program.frame);
        mainPage.push_back(program.main);
        hub.push_back(program.hub);
    }
    const double blankMedian = Median(blank);
    const double mainMedian = Median(mainPage);
    std::printf("medians: blank window %.1f ms, program first frame %.1f ms, main page %.1f ms, hub %.1f ms\n",
        blankMedian, Median(first), mainMedian, Median(hub));
    std::printf("Booted in: %.2f x the blank window's first frame (main page shown, offline)\n", mainMedian / blankMedian);
    std::printf("first frame of the window: %.2f x the blank window's\n", Median(first) / blankMedian);
    std::printf("hub's share of the start: %.1f %%\n", 100.0 * Median(hub) / mainMedian);
    std::printf("result: ok\n");
    return 0;
}
