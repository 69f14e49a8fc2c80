// Runs the Qt Quick tests tst_*.qml of this folder with the program's QML types
// registered, as the program itself has them. The desktop's URL handler is replaced by
// a recorder (helpOpener), so opening the help starts no viewer; it also places the
// help file beside the test for the tests that open it. The hub's show manager
// is the program's; its console driver (showManagerDriver) lets a test raise the
// start and end of a show operation.
#include "shell/connection/ConnectionInterface.h"
#include "shell/MainActivity.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/images/QtColorOverlayProvider.h"
#include "shows/QtShowManagerDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQuickTest>

// What the help asked the desktop to open.
class cRecordingUrlOpener : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY opened)
    Q_PROPERTY(QString lastUrl READ lastUrl NOTIFY opened)

public:
    int count() const { return mCount; }
    QString lastUrl() const { return mLastUrl; }

    // The help file beside the program, for the tests that open it; the folder of the
    // test executable has none otherwise.
    Q_INVOKABLE bool placeHelpFile()
    {
        QFile help(cMainActivity::HelpUrl().toLocalFile());
        return QDir().mkpath(QFileInfo(help).absolutePath()) && help.open(QIODevice::WriteOnly);
    }
    Q_INVOKABLE void removeHelpFile()
    {
        const QString path = cMainActivity::HelpUrl().toLocalFile();
        QFile::remove(path);
        QDir().rmdir(QFileInfo(path).absolutePath());
    }

    bool Open(const QUrl& url)
    {
        ++mCount;
        mLastUrl = url.toString();
        Q_EMIT opened();
        return true;
    }

Q_SIGNALS:
    void opened();

private:
    int mCount = 0;
    QString mLastUrl;
};

class cQuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio QML tests"));
        cMainActivity::SetUrlOpener([this](const QUrl& url) { return mOpener.Open(url); });
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerQmlTypes();
        engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("helpOpener"), &mOpener);
        engine->rootContext()->setContextProperty(QStringLiteral("showManagerDriver"),
            cConnectionInterface::GetOrCreate()->showManager()->ShowManagerDriver());
    }

    void cleanupTestCase() { cMainActivity::SetUrlOpener({}); }

private:
    cRecordingUrlOpener mOpener;
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_qml, cQuickTestSetup)
#include "tst_quick.moc"
