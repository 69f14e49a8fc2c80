#pragma once

#include "app/ProgramStart.h"
#include "app/StartupSession.h"
#include "core/system/BrioObject.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/connection/ConnectionManager.h"
#include "shell/connection/ConnectionStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <memory>

// One frame of the program's window asked for and waited for: its time in ms on the GUI
// thread from the change on, or -1 when no frame came within timeoutMs.
inline double TimedFrame(QQuickWindow* window, const std::function<void()>& change, int timeoutMs = 5000)
{
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    change();
    window->update();
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return swapped ? ms : -1;
}

// Shared by the benchmarks of the main window: the program's start as src/app/main.cpp
// makes it (cProgramStart: names, preload, registration, console system, application
// threads and tick, the hub, the engine with the image provider, the fonts and the main
// window), and its end in the same order as the program's.
class cBenchProgramSession
{
public:
    cBenchProgramSession()
    {
        mProgram = std::make_unique<cProgramStart>(true);
        mProgram->FinishPreload();
        SetEventLoopRunning(true);
    }

    ~cBenchProgramSession()
    {
        SetEventLoopRunning(false);
        mStartup.reset();
        mProgram.reset();
    }

    cBenchProgramSession(const cBenchProgramSession&) = delete;
    cBenchProgramSession& operator=(const cBenchProgramSession&) = delete;

    QQuickWindow* Window() const { return mProgram->Window(); }
    QQmlApplicationEngine* Engine() const { return mProgram->Engine(); }
    // Asks for the offline session as --offline does: once the connection machine runs.
    void StartOffline()
    {
        sStartupRequest offline;
        offline.offline = true;
        mStartup = std::make_unique<cStartupSession>(
            offline, cConnectionInterface::GetOrCreate()->connectionManager()->normalConnection());
    }
    double HubMs() const { return mProgram->HubMs(); }
    QQuickItem* MainPage() const
    {
        return Window() ? Window()->findChild<QQuickItem*>(QStringLiteral("mainPage")) : nullptr;
    }

    // Runs the event loop until the main page shows; false after timeoutMs.
    bool WaitForMainPage(int timeoutMs) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            QQuickItem* page = MainPage();
            if (page && page->isVisible())
                return true;
            QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }

private:
    std::unique_ptr<cProgramStart> mProgram;
    std::unique_ptr<cStartupSession> mStartup;
};
