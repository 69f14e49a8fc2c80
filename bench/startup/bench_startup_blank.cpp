// The baseline of bench_startup: a blank Qt Quick window of the program's size (BlankWindow.h),
// started the way the program starts. It takes the time at the top of main(), builds
// the application and a QQmlApplicationEngine, loads one empty Window and prints
// "Booted in: <ms> ms" at the point where the program prints its own line (after the
// engine's load, before the event loop), then runs until SIGTERM or SIGINT.

#include "BlankWindow.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSocketNotifier>
#include <QUrl>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gBlankSignalFds[2] = {-1, -1};

void BlankQuitHandler(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gBlankSignalFds[0], &byte, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();
    QGuiApplication app(argc, argv);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gBlankSignalFds) != 0)
        return 1;
    QSocketNotifier notifier(gBlankSignalFds[1], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = &BlankQuitHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(kBlankWindowQml), QUrl(QStringLiteral("qrc:/blank.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    qDebug() << "Booted in: " << (QDateTime::currentMSecsSinceEpoch() - startTime) << "ms";
    return QGuiApplication::exec();
}
