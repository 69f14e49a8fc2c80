#include "app/QuitOnSignal.h"
#include "app/StartupPreload.h"
#include "app/StartupSession.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/connection/ConnectionManager.h"
#include "shell/settings/GuiSettings.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/images/QtColorOverlayProvider.h"

#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kApplicationName[] = "TZ-Stagio";
const char kVersionText[] = "V1.6.1 - Rev. 92418";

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
        std::fflush(stdout);
        std::abort();
    case QtInfoMsg: std::printf("Info: %s\n", text.constData()); break;
    }
    std::fflush(stdout);
}

int Run(qint64 startTime, const sStartupRequest& startup)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(
        QStringLiteral("%1 %2").arg(QLatin1String(kApplicationName), QLatin1String(kVersionText)));
    // The font database, the application font and the image formats load on a thread
    // of their own from here on: most of it while this thread waits for the loader
    // thread's imports below, when neither needs the core the preload takes.
    cStartupPreload preload;
    registerQmlTypes();

    // Beside the preload, start-up runs on two threads: the engine's loader thread reads
    // the window's types while this one builds the console system and the hub. The Qt
    // modules the pages import come first, here: importing one makes the loader wait for
    // this thread, which would stall it for as long as this thread is busy. A module the
    // pages no longer import only costs its import; one not listed only costs that wait.
    const QUrl mainUrl(QStringLiteral("qrc:/main.qml"));
    auto* engine = new QQmlApplicationEngine;
    {
        QQmlComponent imports(engine);
        imports.setData("import QtQuick\nimport QtQuick.Window\nimport QtQml\nimport QtQml.StateMachine\nQtObject {}\n",
            QUrl());
    }
    auto* windowTypes = new QQmlComponent(engine, mainUrl, QQmlComponent::Asynchronous, engine);

    cBrioSystem* system = CreateProtocolSystem();
    cNetworkConnection::Instance()->InitialiseLostComms();

    cApplication* application = cApplication::Instance();
    application->setApplicationName(QLatin1String(kApplicationName));
    application->StartSyscallThread();
    application->StartActionTick();

    engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
    engine->rootContext()->setContextProperty(QStringLiteral("application"), application);
    cConnectionInterface::GetOrCreate(); // what the pages bind to, while the types load
    // The window's texts take their families from the font settings. Named before the
    // window is made, each text lays out once in its own font, not first in the default
    // one and again when the window's font loaders are ready (they name the same). The
    // loader thread is still reading the window's types meanwhile.
    const sStartupFonts fonts = LoadProgramFonts(engine);
    cFontSettings* fontSettings = cGuiSettings::Instance()->fontSettings();
    if (!fonts.normalFamily.isEmpty())
        fontSettings->setNormalFamily(fonts.normalFamily);
    if (!fonts.digitalFamily.isEmpty())
        fontSettings->setDigitalFamily(fonts.digitalFamily);
    engine->load(mainUrl); // takes the types the loader has read
    delete windowTypes;
    int result = 1;
    if (engine->rootObjects().isEmpty()) {
        // Without its window the program cannot be used: stop in order, with an error.
        BRIO_LOG_ERROR("%s - qrc:/main.qml did not load", "main");
    } else {
        qDebug() << "Booted in: " << (QDateTime::currentMSecsSinceEpoch() - startTime) << "ms";
        preload.Finish();
        cStartupSession session(startup, cConnectionInterface::GetOrCreate()->connectionManager()->normalConnection());
        SetEventLoopRunning(true);
        result = QGuiApplication::exec();
        SetEventLoopRunning(false);
    }

    delete engine;
    cConnectionInterface::DestroyInstance();
    cApplication::DestroyInstance();
    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    delete system;
    qDebug() << "App finished";
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_ANDROID_ENABLE_WORKAROUND_TO_DISABLE_PREDICTIVE_TEXT", "1");
    const QByteArray renderDebug = qgetenv("QSG_RENDERER_DEBUG");
    if (renderDebug == "render")
        qInstallMessageHandler(RenderDebugMessageHandler);
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();

    QGuiApplication app(argc, argv);
    const sStartupRequest startup = ParseStartupRequest(QCoreApplication::arguments());
    if (!startup.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", startup.error.toLocal8Bit().constData());
        return 2;
    }
    cQuitOnSignal quitOnSignal;
    return Run(startTime, startup);
}
