#include "app/ProgramStart.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/images/QtColorOverlayProvider.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/settings/GuiSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QUrl>

namespace {

const char kApplicationName[] = "TZ-Stagio";
const char kVersionText[] = "V1.6.1 - Rev. 92418";

} // namespace

cProgramStart::cProgramStart(bool offlineStart)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(
        QStringLiteral("%1 %2").arg(QLatin1String(kApplicationName), QLatin1String(kVersionText)));
    // The font database, the application font and the image formats load on a thread
    // of their own from here on: most of it while this thread waits for the loader
    // thread's imports below, when neither needs the core the preload takes.
    mPreload = std::make_unique<cStartupPreload>();
    registerQmlTypes();

    // The Qt modules the pages import come first, here: importing one makes the loader
    // thread wait for this thread, which would stall it for as long as this thread is
    // busy. A module the pages no longer import only costs its import; one not listed
    // only costs that wait.
    const QUrl mainUrl(QStringLiteral("qrc:/main.qml"));
    mEngine = new QQmlApplicationEngine;
    {
        QQmlComponent imports(mEngine);
        imports.setData("import QtQuick\nimport QtQuick.Window\nimport QtQml\nimport QtQml.StateMachine\nQtObject {}\n",
            QUrl());
    }
    auto* windowTypes = new QQmlComponent(mEngine, mainUrl, QQmlComponent::Asynchronous, mEngine);

    mSystem = CreateProtocolSystem();
    cNetworkConnection::Instance()->InitialiseLostComms();

    cApplication* application = cApplication::Instance();
    application->setApplicationName(QLatin1String(kApplicationName));
    application->StartSyscallThread();
    application->StartActionTick();

    mEngine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
    mEngine->rootContext()->setContextProperty(QStringLiteral("application"), application);
    QElapsedTimer hub;
    hub.start();
    cConnectionInterface::GetOrCreate(); // what the pages bind to, while the types load
    mHubMs = hub.nsecsElapsed() / 1e6;
    // The window's texts take their families from the font settings. Named before the
    // window is made, each text lays out once in its own font, not first in the default
    // one and again when the window's font loaders are ready (they name the same). The
    // loader thread is still reading the window's types meanwhile.
    const sStartupFonts fonts = LoadProgramFonts(mEngine);
    cFontSettings* fontSettings = cGuiSettings::Instance()->fontSettings();
    if (!fonts.normalFamily.isEmpty())
        fontSettings->setNormalFamily(fonts.normalFamily);
    if (!fonts.digitalFamily.isEmpty())
        fontSettings->setDigitalFamily(fonts.digitalFamily);
    if (offlineStart)
        mEngine->setInitialProperties({{QStringLiteral("waitsForMainPage"), true}});
    mEngine->load(mainUrl); // takes the types the loader has read
    delete windowTypes;
    if (!mEngine->rootObjects().isEmpty())
        mWindow = qobject_cast<QQuickWindow*>(mEngine->rootObjects().at(0));
    if (mWindow) {
        // The window's content is flat 2D, its opaque parts few: drawn back to front
        // without a depth buffer, each of the scene graph's materials needs one pipeline
        // instead of two (opaque and blended), which a software renderer (Mesa's, on a
        // machine without a graphics driver) compiles before the first frame shows.
        // Read when the window's scene graph starts, at its first exposure, which the
        // event loop delivers later. A configuration of its own (the window's is the
        // default one): Qt 6.4 loses a copy's shared data when the copy changes.
        QQuickGraphicsConfiguration configuration;
        configuration.setDepthBufferFor2D(false);
        mWindow->setGraphicsConfiguration(configuration);
    }
}

cProgramStart::~cProgramStart()
{
    delete mEngine;
    cConnectionInterface::DestroyInstance();
    cApplication::DestroyInstance();
    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    delete mSystem;
}
