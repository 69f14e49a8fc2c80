// Runs the Qt Quick tests tst_*.qml of this folder against the program's own objects:
// the console system built by its factory, the application object with its action
// tick, the ConnectionInterface singleton and the program's QML types. Settings go to
// a folder of this run; nothing connects to a console.
#include "SetupPagesTestTools.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/Application.h"
#include "shell/ConnectionInterface.h"
#include "shell/QmlRegistration.h"
#include "shell/QtColorOverlayProvider.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

class cSetupPagesTestSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418"));
        mSettingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mSettingsFolder->path());
        registerQmlTypes();
        mSystem = CreateProtocolSystem();
        cNetworkConnection::Instance()->InitialiseLostComms();
        cApplication* application = cApplication::Instance();
        application->setApplicationName(QStringLiteral("TZ-Stagio"));
        application->StartSyscallThread();
        application->StartActionTick();
        // As in the program, whose action tick works only while the event loop runs.
        SetEventLoopRunning(true);
        mTools = std::make_unique<cSetupPagesTestTools>();
        mDevDriver = std::make_unique<cRecordingDevDriver>();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("application"), cApplication::Instance());
        engine->rootContext()->setContextProperty(QStringLiteral("testTools"), mTools.get());
        engine->rootContext()->setContextProperty(QStringLiteral("recordingDevDriver"), mDevDriver.get());
    }

    void cleanupTestCase()
    {
        SetEventLoopRunning(false);
        cConnectionInterface::DestroyInstance();
        cApplication::DestroyInstance();
        cNetworkConnection::Instance()->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        delete mSystem;
        mSystem = nullptr;
    }

private:
    std::unique_ptr<QTemporaryDir> mSettingsFolder;
    std::unique_ptr<cSetupPagesTestTools> mTools;
    std::unique_ptr<cRecordingDevDriver> mDevDriver;
    cBrioSystem* mSystem = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_setup_pages, cSetupPagesTestSetup)
#include "tst_setuppages.moc"
