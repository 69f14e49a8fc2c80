// Runs the Qt Quick tests tst_*.qml of this folder against the program's own objects:
// the console system built by its factory, the application object with its action
// tick, the ConnectionInterface singleton and the program's QML types, with the link
// pointed at the loopback console simulator. Settings go to a folder of this run.
#include "GlDriverPin.h"
#include "PagesTestConsole.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/images/QtColorOverlayProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

// Meter messages posted as the console's arrive: through the console system's dispatch.
class cPagesTestMeters : public QObject
{
    Q_OBJECT

public:
    // An input meter message (22 bytes a channel, 48 channels) with the channel word
    // of one input (0-based) at `db` and every other word at rest.
    Q_INVOKABLE void postInputChannelLevel(int input, double db)
    {
        constexpr int kChannelWordOffset = 10;
        postInputWordLevel(input, kChannelWordOffset, db);
    }

    // The same with the word at `wordOffset` of the input's record (0 the preamp's,
    // 2 the preamp model's) at `db`.
    Q_INVOKABLE void postInputWordLevel(int input, int wordOffset, double db)
    {
        constexpr ULONG kRecordBytes = 22;
        cBrioMessage message(48 * kRecordBytes, Ov_MT_INPUT_METERS);
        message.mLongForm = 1;
        message.Clear();
        if (input >= 0 && input < 48 && wordOffset >= 0 && ULONG(wordOffset) + 2 <= kRecordBytes)
            message.WriteUWORD(ULONG(input) * kRecordBytes + ULONG(wordOffset), UWORD(int(db * 256) + 0x8000));
        PostBrioMessage(message);
    }
};

// Files a page test puts into a folder, such as a damaged library file.
class cPagesTestFiles : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool writeText(const QUrl& url, const QString& text)
    {
        QFile file(url.toLocalFile());
        return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size();
    }
};

class cPagesTestSetup : public QObject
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
        mConsole.Start();
        cNetworkConnection::Instance()->InitialiseLostComms();
        cApplication* application = cApplication::Instance();
        application->setApplicationName(QStringLiteral("TZ-Stagio"));
        application->StartSyscallThread();
        application->StartActionTick();
        // As in the program, whose action tick works only while the event loop runs.
        SetEventLoopRunning(true);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("application"), cApplication::Instance());
        engine->rootContext()->setContextProperty(QStringLiteral("testConsole"), &mConsole);
        engine->rootContext()->setContextProperty(QStringLiteral("testMeters"), &mMeters);
        engine->rootContext()->setContextProperty(QStringLiteral("testFiles"), &mFiles);
        // The test's own home folder, for folders a test makes.
        engine->rootContext()->setContextProperty(QStringLiteral("testHomeUrl"), QUrl::fromLocalFile(QDir::homePath()));
    }

    void cleanupTestCase()
    {
        SetEventLoopRunning(false);
        cConnectionInterface::DestroyInstance();
        cApplication::DestroyInstance();
        cNetworkConnection::Instance()->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        mConsole.Stop();
        delete mSystem;
        mSystem = nullptr;
        // Run on the xcb platform (the strip drawing tests), the window drew through
        // Mesa; offscreen this finds no driver.
        KeepGlDriversLoaded();
    }

private:
    std::unique_ptr<QTemporaryDir> mSettingsFolder;
    cBrioSystem* mSystem = nullptr;
    cPagesTestConsole mConsole;
    cPagesTestMeters mMeters;
    cPagesTestFiles mFiles;
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_pages, cPagesTestSetup)
#include "tst_pages.moc"
