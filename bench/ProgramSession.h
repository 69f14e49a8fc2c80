#pragma once

#include "app/StartupSession.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/connection/ConnectionManager.h"
#include "shell/connection/ConnectionStatus.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/images/QtColorOverlayProvider.h"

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
// makes it (names, registration, console system, application threads and tick, the
// hub, the engine with the image provider and the main window), and its end in the
// same order as the program's. The hub is made on its own before the window loads, so
// its time can be told apart.
class cBenchProgramSession
{
public:
    cBenchProgramSession()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418"));
        registerQmlTypes();
        mSystem = CreateProtocolSystem();
        cNetworkConnection::Instance()->InitialiseLostComms();
        cApplication* application = cApplication::Instance();
        application->setApplicationName(QStringLiteral("TZ-Stagio"));
        application->StartSyscallThread();
        application->StartActionTick();
        QElapsedTimer hub;
        hub.start();
        cConnectionInterface::GetOrCreate();
        mHubMs = hub.nsecsElapsed() / 1e6;
        mEngine = new QQmlApplicationEngine;
        mEngine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
        mEngine->rootContext()->setContextProperty(QStringLiteral("application"), application);
        mEngine->load(QUrl(QStringLiteral("qrc:/main.qml")));
        if (!mEngine->rootObjects().isEmpty())
            mWindow = qobject_cast<QQuickWindow*>(mEngine->rootObjects().at(0));
        SetEventLoopRunning(true);
    }

    ~cBenchProgramSession()
    {
        SetEventLoopRunning(false);
        mStartup.reset();
        delete mEngine;
        cConnectionInterface::DestroyInstance();
        cApplication::DestroyInstance();
        cNetworkConnection::Instance()->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        delete mSystem;
    }

    cBenchProgramSession(const cBenchProgramSession&) = delete;
    cBenchProgramSession& operator=(const cBenchProgramSession&) = delete;

    QQuickWindow* Window() const { return mWindow; }
    // Asks for the offline session as --offline does: once the connection machine runs.
    void StartOffline()
    {
        sStartupRequest offline;
        offline.offline = true;
        mStartup = std::make_unique<cStartupSession>(
            offline, cConnectionInterface::GetOrCreate()->connectionManager()->normalConnection());
    }
    double HubMs() const { return mHubMs; }
    QQuickItem* MainPage() const { return mWindow ? mWindow->findChild<QQuickItem*>(QStringLiteral("mainPage")) : nullptr; }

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
    cBrioSystem* mSystem = nullptr;
    QQmlApplicationEngine* mEngine = nullptr;
    QQuickWindow* mWindow = nullptr;
    double mHubMs = 0;
    std::unique_ptr<cStartupSession> mStartup;
};
