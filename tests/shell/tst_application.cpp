/*
 * Checks the application object: how it posts action ticks, reports errors, turns volume notices
 * into signals, drives dummy metering and shows errors in the main window. Each case gets a fresh
 * system and two recorders, one per tick list, which write their tags to a shared log under a
 * mutex because dispatch may run on another thread. The application is made on the first call to
 * Instance(), after the system is installed, and its constructor already queues one tick. Cases
 * without a dispatch thread look at the queue or empty it themselves; the threaded case reads the
 * log.
 */
#include "core/system/BrioSystem.h"
#include "drivers/meters/DummyMeterSourceDriver.h"
#include "shell/QmlRegistration.h"
#include "shell/Application.h"
#include "shell/PersistentLocalSettings.h"

#include "LogCapture.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Records, on whichever thread dispatches, which tick list ran.
class cTickRecorder : public cBrioObject
{
public:
    cTickRecorder(eBrioObjectScanStyle style, int tag, std::mutex& mutex, std::vector<int>& log)
        : cBrioObject(style)
        , mTag(tag)
        , mMutex(mutex)
        , mLog(log)
    {}
    void ActionTick() override
    {
        // The test thread may copy the log while the dispatch thread is appending to it, so both
        // take this mutex.
        std::lock_guard<std::mutex> lock(mMutex);
        mLog.push_back(mTag);
    }

private:
    int mTag;
    std::mutex& mMutex;
    std::vector<int>& mLog;
};

cQtWindowsEventFilter::sBroadcastVolume volumeRecord(ULONG deviceType, ULONG unitMask)
{
    return {sizeof(cQtWindowsEventFilter::sBroadcastVolume), deviceType, 0, unitMask, 0};
}

} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        mLog.clear();
        // The recorders are made once the system is installed. Tag 12 stands for the first tick
        // list and 13 for the second, so the log shows which list ran and in what order.
        mList1 = std::make_unique<cTickRecorder>(BRIO_OBJ_SCAN_ON_TICK_1, 12, mLogMutex, mLog);
        mList2 = std::make_unique<cTickRecorder>(BRIO_OBJ_SCAN_ON_TICK_2, 13, mLogMutex, mLog);
    }
    void cleanup()
    {
        // The application goes first because its threads may still be posting to the system or
        // running the recorders. The recorders follow while the system is still installed, and the
        // system goes last.
        cApplication::DestroyInstance();
        SetEventLoopRunning(false);
        mList1.reset();
        mList2.reset();
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void tickPostingBeforeTheLoopAndWithDispatchStalled()
    {
        cApplication* app = cApplication::Instance();
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1)); // the constructor's tick

        // The tick thread runs, but before the event loop it posts nothing.
        app->StartActionTick();
        QTest::qWait(120);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));

        // No dispatch thread: three more ticks, then every tick is skipped.
        SetEventLoopRunning(true);
        // At most four ticks may be waiting at once. The constructor's tick counts as the first,
        // so three more fill the limit: 1 + 3 = 4. The wait that follows shows that the number
        // stays there while nobody dispatches.
        QTRY_COMPARE_WITH_TIMEOUT(mSystem->QueuedMessageCount(), ULONG(4), 2000);
        QTest::qWait(120);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(4));
        QCOMPARE(app->ActionTick()->Worker()->InFlight(), 4);

        // Posting stops before the queue is emptied. Otherwise each dispatched tick would make
        // room for another, and the log could grow past the four entries compared below.
        SetEventLoopRunning(false);
        mSystem->ProcessMessages();
        QCOMPARE(recorded(), (std::vector<int> {12, 13, 12, 13}));
    }

    void runningThreadsAlternateTickLists()
    {
        cApplication* app = cApplication::Instance();
        SetEventLoopRunning(true);
        app->StartSyscallThread();
        app->StartActionTick();
        QTRY_VERIFY_WITH_TIMEOUT(recorded().size() >= 12, 3000);
        // Reading the log only after both threads have ended gives a list that can no longer
        // change.
        cApplication::DestroyInstance(); // tick thread first, then the dispatch thread

        const std::vector<int> log = recorded();
        // The lists take turns from the constructor's tick on, so even positions hold 12 and odd
        // ones 13. A lost or repeated list shifts the pattern and fails at the first wrong
        // position.
        for (std::size_t i = 0; i < log.size(); ++i)
            QVERIFY2(log[i] == (i % 2 ? 13 : 12), qPrintable(QStringLiteral("tick %1 ran list %2").arg(i).arg(log[i])));
    }

    void errorMessageEmitsAndLogsOnce_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "Title"
                               << "Something failed"
                               << "ErrorMessage(Title,Something failed)";
        // Percent signs in the title or text must come out unchanged, so neither string may be
        // used as a format string on its way to the log.
        QTest::newRow("format characters") << "100%s"
                                           << "%d%n"
                                           << "ErrorMessage(100%s,%d%n)";
        QTest::newRow("empty") << ""
                               << ""
                               << "ErrorMessage(,)";
    }
    void errorMessageEmitsAndLogsOnce()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QSignalSpy spy(cApplication::Instance(), &cApplication::errorMessage);
        LogCapture cap;
        cApplication::ErrorMessage(title, text);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), title);
        QCOMPARE(spy.at(0).at(1).toString(), text);
        QCOMPARE(cap.lines(), QStringList {logged});
    }

    void quittingBeforeTheConnectionInterfaceExistsLogs()
    {
        cApplication::Instance();
        LogCapture cap;
        // Emits the quit signal by hand, without ending the test's event loop. The direct
        // connection runs the slots before invokeMethod() returns, so the log can be read at once.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(cap.lines(), QStringList {QStringLiteral("AppDestroyed Called before connectionInterface exists")});
    }

    void volumeNotices_data()
    {
        QTest::addColumn<ULONG>("message");
        QTest::addColumn<quint64>("wParam");
        QTest::addColumn<ULONG>("deviceType");
        QTest::addColumn<ULONG>("mask");
        QTest::addColumn<QString>("drive"); // empty: no signal
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<int>("logLines");
        const ULONG wm = cQtWindowsEventFilter::kWmDeviceChange;
        const quint64 arrival = cQtWindowsEventFilter::kDeviceArrival;
        const quint64 removal = cQtWindowsEventFilter::kDeviceRemoveComplete;
        const ULONG volume = cQtWindowsEventFilter::kDeviceTypeVolume;
        // Bit n of the mask stands for the drive letter n places after A. 0x30 has bits 4 and 5
        // set, which are E and F; only the lowest one is reported, so a single signal for "E:" is
        // expected.
        QTest::newRow("E and F arrive") << wm << arrival << volume << ULONG(0x30) << "E:" << true << 0;
        QTest::newRow("E removed") << wm << removal << volume << ULONG(0x10) << "E:" << false << 0;
        QTest::newRow("A arrives") << wm << arrival << volume << ULONG(0x1) << "A:" << true << 0;
        QTest::newRow("Z arrives") << wm << arrival << volume << ULONG(1u << 25) << "Z:" << true << 0;
        QTest::newRow("empty mask") << wm << arrival << volume << ULONG(0) << "" << false << 1;
        // Bits 26 to 31 lie beyond Z, which is bit 25. Such a mask names no drive and is handled
        // like an empty one: no signal and one log line. The three rows after this are ignored
        // without a log line.
        QTest::newRow("no drive bit") << wm << removal << volume << ULONG(0xFC000000) << "" << false << 1;
        QTest::newRow("not a volume") << wm << arrival << ULONG(5) << ULONG(0x10) << "" << false << 0;
        QTest::newRow("other device event") << wm << quint64(0x0007) << volume << ULONG(0x10) << "" << false << 0;
        QTest::newRow("other window message") << ULONG(0x0010) << arrival << volume << ULONG(0x10) << "" << false << 0;
    }
    void volumeNotices()
    {
        QFETCH(ULONG, message);
        QFETCH(quint64, wParam);
        QFETCH(ULONG, deviceType);
        QFETCH(ULONG, mask);
        QFETCH(QString, drive);
        QFETCH(bool, mounted);
        QFETCH(int, logLines);
        cApplication* app = cApplication::Instance();
        QSignalSpy spy(app, &cApplication::DeviceVolumeChangedSignal);
        LogCapture cap;
        const auto record = volumeRecord(deviceType, mask);
        app->EventFilter().DeviceChange(message, std::uintptr_t(wParam), &record);
        QCOMPARE(spy.count(), drive.isEmpty() ? 0 : 1);
        if (!drive.isEmpty()) {
            QCOMPARE(spy.at(0).at(0).toString(), drive);
            QCOMPARE(spy.at(0).at(1).toBool(), mounted);
        }
        QCOMPARE(cap.count(), logLines);
        if (logLines)
            QCOMPARE(cap.lines().at(0), QStringLiteral("BroadcastVolume->dbcv_unitmask is 0"));
    }

    void injectedNoticeReachesTheSignal()
    {
        cApplication* app = cApplication::Instance();
        QSignalSpy spy(app, &cApplication::DeviceVolumeChangedSignal);
        // Goes in through the sink interface with a ready notice, so the signal is tested without
        // the window message decoding that volumeNotices() covers. The mask 0x30 again gives E.
        iVolumeNoticeSink* sink = app;
        sink->VolumeNotice(sVolumeNotice {0x30, true});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("E:"));
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        // The installed filter lets every event through.
        QVERIFY(!app->EventFilter().nativeEventFilter("windows_generic_MSG", nullptr, nullptr));
    }

    void dummyMeteringFollowsTheSwitchAndTheSetting()
    {
        cApplication* app = cApplication::Instance();
        // Takes the constructor's tick out of the queue, so that a count of zero below means that
        // metering has sent nothing. The tick thread is not started here, which leaves metering as
        // the source of new messages.
        mSystem->ProcessMessages(); // the first tick
        SetEventLoopRunning(true);
        // Metering needs both the switch and the setting. With the switch on and the setting off
        // nothing is queued; turning the setting on later is enough to start it, without another
        // call to SetDummyMetering().
        cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);
        app->SetDummyMetering(true);
        QTest::qWait(150);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(0));

        cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
        QTRY_VERIFY_WITH_TIMEOUT(mSystem->QueuedMessageCount() >= 2, 2000);

        app->SetDummyMetering(false);
        // The count is taken after the switch is off, since messages queued earlier are still
        // there. An unchanged count after the wait shows that the sending has stopped.
        const ULONG stopped = mSystem->QueuedMessageCount();
        QTest::qWait(120);
        QCOMPARE(mSystem->QueuedMessageCount(), stopped);
        // The settings object is not reset by cleanup(), so the value is put back here for the
        // cases that follow.
        cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);
    }

    void mainWindowShowsEachErrorAsAPopup()
    {
        registerQmlTypes(); // as the program does before its engine exists
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("application"), cApplication::Instance());
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        QObject* window = engine.rootObjects().at(0);
        QCOMPARE(window->property("title").toString(), QStringLiteral("TZ Stagio"));
        QObject* popupMgr = window->findChild<QObject*>(QStringLiteral("popupMgr"));
        QVERIFY(popupMgr);
        auto* popups = qvariant_cast<QQuickItem*>(popupMgr->property("popups"));
        QVERIFY(popups);
        QCOMPARE(popups->childItems().size(), 0);

        // Each error becomes an alert of its own.
        cApplication::ErrorMessage(QStringLiteral("First"), QStringLiteral("one"));
        cApplication::ErrorMessage(QStringLiteral("Second"), QStringLiteral("two"));
        // The popups may appear only after the event loop has run, so the count is polled. Two
        // children, in the order of the errors, show that the second error did not replace the
        // first.
        QTRY_COMPARE(popups->childItems().size(), 2);
        const QStringList titles {QStringLiteral("First"), QStringLiteral("Second")};
        const QStringList texts {QStringLiteral("one"), QStringLiteral("two")};
        for (int i = 0; i < 2; ++i) {
            QObject* alert = qvariant_cast<QObject*>(popups->childItems().at(i)->property("object"));
            QVERIFY(alert);
            QCOMPARE(alert->property("line1Text").toString(), titles.at(i));
            QCOMPARE(alert->property("line2Text").toString(), texts.at(i));
        }
    }

private:
    std::vector<int> recorded()
    {
        std::lock_guard<std::mutex> lock(mLogMutex);
        return mLog;
    }

    std::unique_ptr<cBrioSystem> mSystem;
    // The recorders hold references to the mutex and the log. Both are declared before them and so
    // are destroyed after them.
    std::mutex mLogMutex;
    std::vector<int> mLog;
    std::unique_ptr<cTickRecorder> mList1;
    std::unique_ptr<cTickRecorder> mList2;
};

QTEST_MAIN(tst_Application)
#include "tst_application.moc"
