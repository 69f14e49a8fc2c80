#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

// For the benchmarks that draw in a real window (run with scripts/xvfb.sh): refuses the
// offscreen and minimal platforms, and shows the window, waiting up to 5 s for it.
inline bool ShowBenchWindow(const char* name, QGuiApplication& app, QQuickWindow& window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(
            stderr, "%s: needs a real window (run it with scripts/xvfb.sh), not %s\n", name, qPrintable(platform));
        return false;
    }
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!window.isExposed() && wait.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 20);
    if (!window.isExposed()) {
        std::fprintf(stderr, "%s: the window was never shown\n", name);
        return false;
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void RunEventsFor(QGuiApplication& app, int ms)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms)
        app.processEvents(QEventLoop::AllEvents, 5);
}
