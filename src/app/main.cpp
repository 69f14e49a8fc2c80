/*
 * Parses the command line, builds the program, runs the event loop and turns the outcome into an
 * exit code: 2 for a bad command line, 1 when the window did not load, otherwise the event loop's
 * own result. The program object lives inside Run(), so its teardown finishes while the
 * QGuiApplication in main() still exists.
 */
#include "app/ProgramStart.h"
#include "app/QuitOnSignal.h"
#include "app/StartupSession.h"
#include "core/Logger.h"
#include "core/system/BrioObject.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/connection/ConnectionManager.h"

#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// With QSG_RENDERER_DEBUG=render every Qt message goes to standard output.
void RenderDebugMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray text = message.toLocal8Bit();
    switch (type) {
    case QtDebugMsg: std::printf("Debug: %s\n", text.constData()); break;
    case QtWarningMsg: std::printf("Warning: %s\n", text.constData()); break;
    case QtCriticalMsg: std::printf("Critical: %s\n", text.constData()); break;
    case QtFatalMsg:
        std::printf("Fatal: %s\n", text.constData());
        // abort() need not flush stdio buffers, so the last message is pushed out first.
        std::fflush(stdout);
        std::abort();
    case QtInfoMsg: std::printf("Info: %s\n", text.constData()); break;
    }
    std::fflush(stdout);
}

int Run(qint64 startTime, const sStartupRequest& startup)
{
    cProgramStart program(startup.offline);
    if (!program.Window()) {
        // Without its window the program cannot be used: stop in order, with an error.
        BRIO_LOG_ERROR("%s - qrc:/main.qml did not load", "main");
        return 1;
    }
    qDebug() << "Booted in: " << (QDateTime::currentMSecsSinceEpoch() - startTime) << "ms";
    program.FinishPreload();
    // Declared after the program and so destroyed before it, while the hub that supplied the
    // connection still exists.
    cStartupSession session(startup, cConnectionInterface::GetOrCreate()->connectionManager()->normalConnection());
    SetEventLoopRunning(true);
    const int result = QGuiApplication::exec();
    // Cleared before the session and the program are destroyed, so their teardown runs with the
    // flag off.
    SetEventLoopRunning(false);
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_ANDROID_ENABLE_WORKAROUND_TO_DISABLE_PREDICTIVE_TEXT", "1");
    const QByteArray renderDebug = qgetenv("QSG_RENDERER_DEBUG");
    // Installed before the QGuiApplication is made, so messages from its construction are caught
    // as well.
    if (renderDebug == "render")
        qInstallMessageHandler(RenderDebugMessageHandler);
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();

    QGuiApplication app(argc, argv);
    // Parsed after the QGuiApplication has taken out the options Qt handles itself, such as
    // -platform, which the parser would report as unknown.
    const sStartupRequest startup = ParseStartupRequest(QCoreApplication::arguments());
    if (!startup.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", startup.error.toLocal8Bit().constData());
        return 2;
    }
    // A signal that arrives during start-up leaves its byte in the socket until events are
    // processed, and the quit follows then.
    cQuitOnSignal quitOnSignal;
    const int result = Run(startTime, startup); // the program has ended in order when it returns
    qDebug() << "App finished";
    return result;
}
