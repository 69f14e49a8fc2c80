// Runs the Qt Quick tests tst_*.qml of this folder against the program's own objects:
// the console system built by its factory, the ConnectionInterface singleton and the
// program's QML types. Settings go to a folder of this run. The tests also get
// `fortyChannels`, a list of the first forty input strips.
#include "channels/ChannelManager.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "models/QQmlObjectListModel.h"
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

class cProcessingTestSetup : public QObject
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
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
        if (!mFortyChannels) {
            mFortyChannels = std::make_unique<QQmlObjectListModel<cChannel>>();
            const auto* inputs = cConnectionInterface::GetOrCreate()->channelManager()->inputChannels();
            for (int i = 0; i < 40 && i < inputs->count(); ++i)
                mFortyChannels->append(inputs->at(i));
        }
        engine->rootContext()->setContextProperty(QStringLiteral("fortyChannels"), mFortyChannels.get());
    }

    void cleanupTestCase()
    {
        mFortyChannels.reset();
        cConnectionInterface::DestroyInstance();
        cNetworkConnection::DeleteInstance();
        delete mSystem;
        mSystem = nullptr;
    }

private:
    std::unique_ptr<QTemporaryDir> mSettingsFolder;
    cBrioSystem* mSystem = nullptr;
    std::unique_ptr<QQmlObjectListModel<cChannel>> mFortyChannels;
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_processing, cProcessingTestSetup)
#include "tst_processing.moc"
