/*
 * Checks the single cMainActivity object through its static entry points, its signals, its help
 * opener and its QML name. A lambda installed for the whole run stands in for the desktop: it
 * records each URL in mOpened and answers with mAccept. Instance() makes an object when there is
 * none, so tests delete it wherever they need a fresh one. Log lines caught by LogCapture and
 * signal spies show what a call did.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "core/system/BrioSystem.h"
#include "shell/Application.h"
#include "shell/MainActivity.h"
#include "shell/registration/QmlRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Qt Test runs init() and cleanup() around each test slot and each data row, so no row sees the
// settings, the recorded URLs or the instance of the row before.
class tst_MainActivity : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() and released in cleanup() only after the instance is deleted, so the
    // instance does not outlive the settings it was made under.
    std::unique_ptr<cTemporarySettings> mSettings;
    QList<QUrl> mOpened;
    // The opener's answer; false plays a desktop that refuses the URL.
    bool mAccept = true;

    // Returns the object that QML resolves for the singleton's name, or null if the component
    // fails to load. The small wrapper object dies on return, but the singleton belongs to the
    // engine, so the pointer holds as long as the engine does.
    static QObject* FromQml(QQmlEngine& engine)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport MainActivitySingleton 1.0\nQtObject { property var value: "
                          "MainActivity }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object ? object->property("value").value<QObject*>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerQmlTypes();
        // The lambda captures this, so cleanupTestCase() puts an empty function back before the
        // test object goes away.
        cMainActivity::SetUrlOpener([this](const QUrl& url) {
            mOpened.append(url);
            return mAccept;
        });
    }
    void cleanupTestCase() { cMainActivity::SetUrlOpener({}); }
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        mOpened.clear();
        mAccept = true;
    }
    void cleanup()
    {
        // Also works after a test that has already lost its instance: Instance() then makes one
        // just to be deleted.
        delete cMainActivity::Instance();
        mSettings.reset();
    }

    // Values set while there is no instance are dropped, not kept for the next one, which starts
    // with its defaults. DeviceName() has a fallback text for that time.
    void entryPointsWithoutAnInstanceDoNothing()
    {
        delete cMainActivity::Instance();
        QCOMPARE(cMainActivity::DeviceName(), QStringLiteral("No Device Name"));
        cMainActivity::SetAppPaused(true);
        cMainActivity::SetWifiNetworkName(QStringLiteral("Stage"));
        cMainActivity::SetNotificationMessage("hello");

        // From here an instance exists, so DeviceName() gives its empty name and no longer the
        // fallback.
        cMainActivity* activity = cMainActivity::Instance();
        QCOMPARE(cMainActivity::DeviceName(), QString());
        QCOMPARE(activity->androidDeviceName(), QString());
        QVERIFY(!activity->appPaused());
        QCOMPARE(activity->wifiNetworkName(), QString());
        QCOMPARE(activity->notificationMessage(), QString());
    }

    void pausedSignalsOnlyOnChange()
    {
        cMainActivity* activity = cMainActivity::Instance();
        QSignalSpy paused(activity, &cMainActivity::appPausedChanged);
        // The flag starts as false, so this call changes nothing; of the two calls with true
        // below, only the first signals.
        cMainActivity::SetAppPaused(false);
        QCOMPARE(paused.count(), 0);
        cMainActivity::SetAppPaused(true);
        cMainActivity::SetAppPaused(true);
        QCOMPARE(paused.count(), 1);
        QVERIFY(activity->appPaused());
    }

    void wifiNameLosesItsQuotes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("stored");
        // Counts changes of the stored name, not calls: three spellings of one name give 1.
        QTest::addColumn<int>("signals");
        QTest::newRow("quoted") << QStringList {"\"FOH Net\""} << "FOH Net" << 1;
        QTest::newRow("same name again, quoted or not")
            << QStringList {"\"FOH Net\"", "FOH Net", "\"FOH Net\""} << "FOH Net" << 1;
        QTest::newRow("quotes inside") << QStringList {"a\"b\"c"} << "abc" << 1;
        // Without its quotes the name is empty, which equals the starting value, so no signal is
        // sent.
        QTest::newRow("only quotes") << QStringList {"\"\""} << "" << 0;
        QTest::newRow("a new name") << QStringList {"one", "two"} << "two" << 2;
    }
    void wifiNameLosesItsQuotes()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, stored);
        QFETCH(int, signals);
        cMainActivity* activity = cMainActivity::Instance();
        QSignalSpy changed(activity, &cMainActivity::wifiNetworkNameChanged);
        for (const QString& name : names)
            cMainActivity::SetWifiNetworkName(name);
        QCOMPARE(activity->wifiNetworkName(), stored);
        QCOMPARE(changed.count(), signals);
    }

    // Unlike the paused flag and the network name, a repeated message signals again. The bytes c3
    // a8 are one UTF-8 letter, and a null pointer is stored as an empty text and still signals,
    // which makes the third.
    void notificationSignalsEveryTime()
    {
        cMainActivity* activity = cMainActivity::Instance();
        QSignalSpy changed(activity, &cMainActivity::notificationMessageChanged);
        cMainActivity::SetNotificationMessage("Sc\xc3\xa8ne");
        cMainActivity::SetNotificationMessage("Sc\xc3\xa8ne");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(activity->notificationMessage(), QString::fromUtf8("Sc\xc3\xa8ne"));
        cMainActivity::SetNotificationMessage(nullptr);
        QCOMPARE(activity->notificationMessage(), QString());
        QCOMPARE(changed.count(), 3);
    }

    // A missing help file is told to the user with its path; the desktop is not asked.
    void missingHelpIsTold()
    {
        cMainActivity* activity = cMainActivity::Instance();
        const QString path = QCoreApplication::applicationDirPath() + "/help/Connection_Help.html";
        // helpOpensTheFileBesideTheProgram() creates a file at this very path, so a leftover would
        // turn this test around.
        QVERIFY2(!QFileInfo::exists(path), "this test needs the folder without its help file");
        QSignalSpy unavailable(activity, &cMainActivity::helpUnavailable);
        LogCapture log;
        activity->openHelp(0, 0, -1, 2147483647);
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.lines().at(0), QStringLiteral("Opening help(0,0,-1,2147483647)"));
        QVERIFY(log.lines().at(1).startsWith("Failed to open help from URL:"));
        // The opener would have accepted, so the empty list shows that the file is looked for
        // before the opener is called.
        QVERIFY(mOpened.isEmpty());
        QCOMPARE(unavailable.count(), 1);
        QCOMPARE(unavailable.at(0).at(0).toString(), QStringLiteral("Help Not Available"));
        QCOMPARE(unavailable.at(0).at(1).toString(),
            QStringLiteral("The help file is missing:\n") + QDir::toNativeSeparators(path));
    }

    void helpOpensTheFileBesideTheProgram()
    {
        cMainActivity* activity = cMainActivity::Instance();
        const QUrl expected
            = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/help/Connection_Help.html");
        QCOMPARE(cMainActivity::HelpUrl(), expected);
        QVERIFY(expected.isLocalFile());
        // The help file, beside the test for the time of the test.
        const QString folder = QFileInfo(expected.toLocalFile()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        // An empty file is enough, because only its presence matters to the recording opener.
        QFile help(expected.toLocalFile());
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        // A failed QCOMPARE returns early, so the clean-up hangs on a guard. rmdir() removes the
        // folder only when it is empty.
        const auto removeHelp = qScopeGuard([&] {
            QFile::remove(expected.toLocalFile());
            QDir().rmdir(folder);
        });
        QSignalSpy unavailable(activity, &cMainActivity::helpUnavailable);
        {
            // The inner block ends this capture before the second one starts, so the count of 2
            // below belongs to the refused call alone.
            LogCapture log;
            activity->openHelp(10, 20, 300, 400);
            QCOMPARE(log.lines(), QStringList {"Opening help(10,20,300,400)"});
            QCOMPARE(mOpened, QList<QUrl> {expected});
            QCOMPARE(unavailable.count(), 0);
        }
        // A refusal of the desktop leaves a debug line and is told to the user.
        mAccept = false;
        LogCapture log;
        activity->openHelp(0, 0, 1, 1);
        QCOMPARE(log.count(), 2);
        QVERIFY(log.lines().at(1).startsWith("Failed to open help from URL:"));
        QVERIFY(log.lines().at(1).contains(expected.toString()));
        QCOMPARE(unavailable.count(), 1);
        QCOMPARE(unavailable.at(0).at(1).toString(),
            QStringLiteral("The help file could not be opened:\n") + QDir::toNativeSeparators(expected.toLocalFile()));
        activity->closeHelp();
        // The opener records a URL before it answers, so the refused one counts too; closeHelp()
        // adds none.
        QCOMPARE(mOpened.size(), 2);
    }

    // Termination reaches the application object only once the event loop has run.
    void terminationIsWiredOnTheFirstLoopPass()
    {
        // The application logs this line when the termination signal reaches it, so its count
        // tells how often the signal was delivered.
        const QString noHub = QStringLiteral("AppDestroyed Called before connectionInterface exists");
        cBrioSystem system(nullptr);
        system.SetRecipient(DEST_REGISTRY, &system);
        SetBrioSystem(&system);
        cApplication::Instance();
        {
            // A new instance is needed, as its wiring must still be waiting for the event loop
            // when the first signal goes out.
            delete cMainActivity::Instance();
            cMainActivity* activity = cMainActivity::Instance();
            LogCapture log;
            Q_EMIT activity->appMayTerminate();
            QCOMPARE(log.count(noHub), 0);
            QCoreApplication::processEvents();
            Q_EMIT activity->appMayTerminate();
            QCOMPARE(log.count(noHub), 1);
            // A second pass wires nothing twice.
            activity->eventLoopInitialize();
            // One more signal adds one line, 1 to 2; a doubled connection would have given 3.
            Q_EMIT activity->appMayTerminate();
            QCOMPARE(log.count(noHub), 2);
        }
        delete cMainActivity::Instance();
        cApplication::DestroyInstance();
        // The system is a local object, so the global pointer is cleared before it goes out of
        // scope.
        SetBrioSystem(nullptr);
    }

    void qmlSeesTheInstanceAndOwnsIt()
    {
        delete cMainActivity::Instance();
        // A QPointer turns null when its object is deleted, which is how the end of the engine is
        // seen to delete the instance.
        QPointer<QObject> seen;
        {
            QQmlEngine engine;
            seen = FromQml(engine);
            QVERIFY(seen);
            QCOMPARE(seen.data(), cMainActivity::Instance());
            QCOMPARE(FromQml(engine), seen.data());
            cMainActivity::SetWifiNetworkName(QStringLiteral("\"Booth\""));
            QCOMPARE(seen->property("wifiNetworkName").toString(), QStringLiteral("Booth"));
            QCOMPARE(seen->property("appPaused").toBool(), false);
        }
        QVERIFY(seen.isNull());
        QCOMPARE(cMainActivity::DeviceName(), QStringLiteral("No Device Name"));

        // Without the module's import the name is unknown.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property var value: MainActivity }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        // The object is still created, since the unknown name fails only when the binding is
        // evaluated; the property is then left without an object.
        QVERIFY(object);
        QVERIFY(!object->property("value").value<QObject*>());
    }
};

QTEST_MAIN(tst_MainActivity)
#include "tst_mainactivity.moc"
