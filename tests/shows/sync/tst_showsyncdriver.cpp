#include "FileSyncTestHub.h"
#include "LogCapture.h"

#include "shows/sync/LibraryPullSyncDriver.h"
#include "shows/sync/LibraryPushSyncDriver.h"
#include "shows/sync/NVPullSyncDriver.h"
#include "shows/sync/NVPushSyncDriver.h"
#include "shows/sync/QtShowSyncDriver.h"
#include "shows/sync/ScenePullSyncDriver.h"
#include "shows/sync/ScenePushSyncDriver.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using tSyncState = cShowSyncDriver::eSyncState;
using tStateList = std::vector<tSyncState>;

Q_DECLARE_METATYPE(tStateList)

// The whole-sync machine over the real file-sync drivers, ticked and answered by hand:
// one tick is one 20 ms action tick, one answer one message of the console. What the
// machine sends reaches the hub's recording link; its Qt side reports once the test
// lets the queued state changes through (Refresh).
class tst_ShowSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncTestHub> mHub;
    std::unique_ptr<cQtShowSyncDriver> mSync;
    std::unique_ptr<QSignalSpy> mStates;

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            mHub->Tick2();
    }
    void Console(UBYTE param, UBYTE code = 0, ULONG length = kParamMessageLength, const QByteArray& payload = {})
    {
        mHub->Deliver(cFileSyncTestHub::SyncReply(param, code, length, payload));
    }
    static void Refresh() { QCoreApplication::processEvents(); }
    QList<int> Sent() { return mHub->SentParams(); }
    tSyncState State() const { return mSync->GetSyncState(); }
    QList<int> VisitedStates() const
    {
        QList<int> states;
        for (const QList<QVariant>& call : *mStates)
            states << call.at(0).toInt();
        return states;
    }
    // From the operation to the console's ready note and the start of the sync: the
    // first tick waits for the console, the second asks it, the ready note answers.
    void StartSync(bool bNV, bool bScenes, bool bLibs, bool bPush)
    {
        mSync->SetSyncOperation(bNV, bScenes, bLibs, bPush, 0, 300, true);
        Tick(2);
        Console(13);
        Tick(1);
        QCOMPARE(State(), cShowSyncDriver::STATE_SYNC_START);
    }

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cFileSyncTestHub>();
        cBrioSystemLocker lock;
        mSync = std::make_unique<cQtShowSyncDriver>(new cNVPushSyncDriver, new cNVPullSyncDriver,
            new cScenePushSyncDriver, new cScenePullSyncDriver, new cLibraryPushSyncDriver, new cLibraryPullSyncDriver);
        mStates = std::make_unique<QSignalSpy>(mSync.get(), &cQtShowSyncDriver::stateChanged);
        mHub->link.Clear();
    }
    void cleanup()
    {
        mStates.reset();
        {
            cBrioSystemLocker lock;
            mSync.reset();
        }
        mHub.reset();
    }

    // Scenes first, the current state second, libraries last, in both directions.
    void transitionListFollowsTheOperation_data()
    {
        using S = cShowSyncDriver;
        QTest::addColumn<bool>("bNV");
        QTest::addColumn<bool>("bScenes");
        QTest::addColumn<bool>("bLibs");
        QTest::addColumn<tStateList>("expected");
        const tStateList tail = {S::STATE_SYNC_END, S::STATE_WAIT_SYNC_NEXT, S::STATE_DONE};
        auto list = [&tail](tStateList states) {
            states.insert(states.begin(), S::STATE_SYNC_START);
            states.insert(states.end(), tail.begin(), tail.end());
            return states;
        };
        QTest::newRow("everything") << true << true << true
                                    << list({S::STATE_SCENES_START, S::STATE_SCENES, S::STATE_WAIT_FILE_SYNC,
                                           S::STATE_NVDATA, S::STATE_WAIT_FILE_SYNC, S::STATE_LIBRARIES_START,
                                           S::STATE_LIBRARIES, S::STATE_WAIT_FILE_SYNC});
        QTest::newRow("current state only")
            << true << false << false << list({S::STATE_NVDATA, S::STATE_WAIT_FILE_SYNC});
        QTest::newRow("libraries only") << false << false << true
                                        << list({S::STATE_LIBRARIES_START, S::STATE_LIBRARIES, S::STATE_WAIT_FILE_SYNC});
        QTest::newRow("nothing") << false << false << false << list({});
    }
    void transitionListFollowsTheOperation()
    {
        QFETCH(bool, bNV);
        QFETCH(bool, bScenes);
        QFETCH(bool, bLibs);
        QFETCH(tStateList, expected);
        mSync->SetSyncOperation(bNV, bScenes, bLibs, false, 0, 300, true);
        QCOMPARE(mSync->Transitions(), expected);
        QCOMPARE(mSync->TransitionIndex(), UWORD(0));
    }

    // The request goes out on the second tick and then every 12 ticks (240 ms), without
    // limit, until the console is ready; waiting for the console is not syncing.
    void syncRequestRepeatsUntilTheConsoleIsReady()
    {
        mSync->SetSyncOperation(true, false, false, false, 0, 0, true);
        QList<int> sentAt;
        for (int tick = 1; tick <= 50; ++tick) {
            const qsizetype before = Sent().size();
            Tick();
            if (Sent().size() > before)
                sentAt << tick;
        }
        QCOMPARE(sentAt, QList<int>({2, 14, 26, 38, 50}));
        QCOMPARE(Sent(), QList<int>(5, 14));
        Refresh();
        QVERIFY(!mSync->isSyncing());
        QVERIFY(!mSync->isReady());
        Console(13);
        Tick(13);
        QCOMPARE(Sent().count(14), 5);
        QCOMPARE(Sent().at(5), 16);
    }

    // A pull of the current state alone, to the end: no scene or library announcements,
    // the flags of the direction that finished, ready for one tick only. The queued
    // reports are let through only after the operation has been cleared, so the
    // completion must carry the direction of its own sync.
    void currentStateSyncRunsToDone_data()
    {
        QTest::addColumn<bool>("push");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<UBYTE>("reply");
        QTest::addColumn<ULONG>("replyLength");
        QTest::newRow("pull") << false << QList<int>({14, 16, 25, 31}) << UBYTE(26) << ULONG(131079);
        QTest::newRow("push") << true << QList<int>({14, 15, 19, 31}) << UBYTE(20) << ULONG(7);
    }
    void currentStateSyncRunsToDone()
    {
        QFETCH(bool, push);
        QFETCH(QList<int>, sent);
        QFETCH(UBYTE, reply);
        QFETCH(ULONG, replyLength);
        QSignalSpy ready(mSync.get(), &cQtShowSyncDriver::isReadyChanged);
        QSignalSpy pushComplete(mSync.get(), &cQtShowSyncDriver::isPushCompleteChanged);
        QSignalSpy pullComplete(mSync.get(), &cQtShowSyncDriver::isPullCompleteChanged);
        StartSync(true, false, false, push);
        Tick(3); // announces the sync, starts the driver; the driver sends its request
        Console(reply, 0, replyLength, cFileSyncTestHub::SceneImage("Pulled"));
        Tick(2); // the driver finishes, the machine sends the end of the sync
        Console(32);
        QCOMPARE(State(), cShowSyncDriver::STATE_DONE);
        Tick(); // the operation is cleared here
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        QVERIFY(!mSync->GetSyncOperation().active);
        QCOMPARE(Sent(), sent);
        QCOMPARE(VisitedStates(), QList<int>({1, 6, 8, 12, 13, 14, 5, 0}));

        QCOMPARE(ready.count(), 0);
        Refresh();
        QCOMPARE(ready.count(), 2); // true in the one tick of the start, false after it
        QCOMPARE(pushComplete.count(), push ? 2 : 0);
        QCOMPARE(pullComplete.count(), push ? 0 : 2);
        QVERIFY(!mSync->isPushComplete());
        QVERIFY(!mSync->isPullComplete());
        QVERIFY(!mSync->isSyncing());
        Tick(300);
        QCOMPARE(Sent(), sent); // done: 31 is not sent again, no new sync begins
    }

    // The completion flags hold while the refreshed state is done.
    void completionFlagFollowsTheDoneState()
    {
        StartSync(true, false, false, true);
        Tick(3);
        Console(20);
        Tick(2);
        Console(32);
        Refresh();
        QVERIFY(mSync->isPushComplete());
        QVERIFY(!mSync->isPullComplete());
        QVERIFY(mSync->isSyncing());
        Tick();
        Refresh();
        QVERIFY(!mSync->isPushComplete());
    }

    // Every way a sync ends early sends 31 once and returns to idle with the operation
    // cleared.
    void earlyEndsSendTheEndOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("failText");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("no acknowledgement") << "ack" << "SyncCommonStateMachine STATE_TIME_OUT" << "" << true;
        QTest::newRow("file transfer timed out") << "silent" << "SyncCommonStateMachine STATE_TIME_OUT" << "" << true;
        QTest::newRow("file transfer failed")
            << "crc" << "SyncCommonStateMachine STATE_FAIL" << "Current state CRC failure" << false;
    }
    void earlyEndsSendTheEndOnce()
    {
        QFETCH(QString, how);
        QFETCH(QString, logged);
        QFETCH(QString, failText);
        QFETCH(bool, timedOut);
        QSignalSpy fail(mSync.get(), &cQtShowSyncDriver::syncFailSignal);
        QSignalSpy timeOut(mSync.get(), &cQtShowSyncDriver::syncTimeOutSignal);
        LogCapture log;
        StartSync(true, false, false, true);
        Tick(3); // 15, the driver started, 19
        QCOMPARE(Sent(), QList<int>({14, 15, 19}));
        if (how == "ack") {
            Console(20);
            Tick(2); // driver done, 31 sent
            QCOMPARE(Sent().count(31), 1);
            Tick(249);
            QCOMPARE(State(), cShowSyncDriver::STATE_WAIT_SYNC_NEXT);
            Tick(); // the 250th tick without an acknowledgement
            QCOMPARE(State(), cShowSyncDriver::STATE_TIME_OUT);
            Tick();
        } else if (how == "silent") {
            Tick(252); // the driver's 250 ticks, its finishing tick, the machine's
        } else {
            Console(20, 3);
            Tick(2);
        }
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        QCOMPARE(Sent().count(31), how == "ack" ? 2 : 1);
        QCOMPARE(Sent().last(), 31);
        QVERIFY(!mSync->GetSyncOperation().active);
        QCOMPARE(log.count(logged), 1);
        Refresh();
        QCOMPARE(timeOut.count(), timedOut ? 1 : 0);
        QCOMPARE(fail.count(), failText.isEmpty() ? 0 : 1);
        if (!failText.isEmpty())
            QCOMPARE(fail.at(0).at(0).toString(), failText);
        Tick(300);
        QCOMPARE(Sent().count(31), how == "ack" ? 2 : 1);
    }

    // The console's acknowledgement while nothing runs: aborted, one 31, the Qt side
    // reports the abort.
    void syncNextWhileIdleAborts()
    {
        QSignalSpy aborted(mSync.get(), &cQtShowSyncDriver::syncAbortedSignal);
        LogCapture log;
        Console(32);
        QCOMPARE(State(), cShowSyncDriver::STATE_ABORT);
        Tick();
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        QCOMPARE(Sent(), QList<int>({31}));
        QCOMPARE(log.count(QStringLiteral("SyncCommonStateMachine STATE_ABORT")), 1);
        Tick(20);
        QCOMPARE(Sent(), QList<int>({31}));
        Refresh();
        QCOMPARE(aborted.count(), 1);
    }

    // A console that answers every 31 with a 32: while idle the editor answers a 32 with
    // one abort after each sync that ended (and one before the first), never again until
    // another sync ends, so the two do not trade messages on every tick.
    void consoleAnsweringEveryEndMakesNoStorm_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("ends"); // 31s sent within 10 s
        QTest::addColumn<int>("unanswered"); // 32s only logged
        QTest::newRow("stray acknowledgement") << "stray" << 1 << 1;
        QTest::newRow("aborted sync") << "aborted" << 2 << 1; // its own end and one answer
        QTest::newRow("finished sync") << "done" << 1 << 0; // its end, acknowledged
    }
    void consoleAnsweringEveryEndMakesNoStorm()
    {
        QFETCH(QString, before);
        QFETCH(int, ends);
        QFETCH(int, unanswered);
        LogCapture log;
        if (before == "stray") {
            Console(32);
        } else {
            StartSync(true, false, false, true);
            Tick(3); // 15, the driver started, 19
            if (before == "aborted")
                mSync->ClearSyncOperation();
            else
                Console(20);
        }
        constexpr int kTenSeconds = 10000 / int(cShowSyncDriver::kTickPeriodMs);
        qsizetype answered = 0;
        for (int tick = 0; tick < kTenSeconds; ++tick) {
            Tick();
            for (const qsizetype sent = Sent().count(31); answered < sent; ++answered)
                Console(32);
        }
        QCOMPARE(Sent().count(31), ends);
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        QCOMPARE(log.count(QStringLiteral("NextTransition PARAM_SHOWMANAGER_SYNC_NEXT while idle, already answered")),
            unanswered);
        // The next sync that ends allows one answer again.
        StartSync(true, false, false, true);
        mSync->ClearSyncOperation();
        Tick();
        Console(32);
        Tick();
        QCOMPARE(Sent().count(31), ends + 2);
    }

    // Early acknowledgements move a pull past its files while the current state is still
    // asked for, and the operation is then set again with fewer states than the place the
    // sync reached: the sync fails within the reply time-out, with one 31, instead of
    // waiting for ever on the current-state transfer it had already stopped.
    void replacedOperationShorterThanItsPlaceFails()
    {
        QSignalSpy fail(mSync.get(), &cQtShowSyncDriver::syncFailSignal);
        LogCapture log;
        StartSync(true, false, true, false);
        Tick(3); // 16, the current-state driver started, 25
        QCOMPARE(Sent(), QList<int>({14, 16, 25}));
        for (int i = 0; i < 3; ++i)
            Console(32); // libraries announced, started, waited for: index 5 of 9
        QCOMPARE(State(), cShowSyncDriver::STATE_WAIT_FILE_SYNC);
        mSync->SetSyncOperation(false, false, false, false, 0, 0, true); // 4 states
        int ticks = 0;
        for (; ticks <= int(cFileSyncDriver::kReplyTimeoutTicks) && State() != cShowSyncDriver::STATE_IDLE; ++ticks)
            Tick();
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        QVERIFY(ticks <= 3);
        QCOMPARE(Sent(), QList<int>({14, 16, 25, 31}));
        QCOMPARE(log.count(QStringLiteral("NextTransition mSyncStateIndex:5 past the 4 states of the operation in state:12")),
            1);
        Refresh();
        QCOMPARE(fail.count(), 1);
        QCOMPARE(fail.at(0).at(0).toString(), QStringLiteral("State machine error"));
        QVERIFY(!mSync->GetSyncOperation().active);
    }

    // A ready note before the editor wants a sync is logged and forgotten: the sync,
    // once asked for, still waits for a ready note of its own.
    void readyBeforeAnOperationIsIgnored()
    {
        LogCapture log;
        Console(13);
        QCOMPARE(log.count(QStringLiteral("EntrypointMessage Invalid state:0 for PARAM_SHOWMANAGER_REMOTE_SYNC_READY")),
            1);
        mSync->SetSyncOperation(true, false, false, false, 0, 0, true);
        Tick(30);
        QCOMPARE(State(), cShowSyncDriver::STATE_WAIT_REMOTE_READY);
        QCOMPARE(Sent(), QList<int>({14, 14, 14}));
    }

    // Clearing the operation while a scene pull waits for its reply: the scene driver
    // aborts (its fail report is empty) and the sync ends aborted with one 31.
    void clearingDuringAScenePullAborts()
    {
        mHub->ListScenes({{4, "Verse"}, {6, "Chorus"}});
        auto* scenes = static_cast<cScenePullSyncDriver*>(mSync->ScenePullDriver());
        QSignalSpy sceneFail(scenes, &cQtFileSyncDriver::failSignal);
        QSignalSpy aborted(mSync.get(), &cQtShowSyncDriver::syncAbortedSignal);
        StartSync(true, true, true, false);
        Tick(4); // 16, scenes announced, driver started, scene 4 requested
        QCOMPARE(Sent(), QList<int>({14, 16, 27}));
        QCOMPARE(State(), cShowSyncDriver::STATE_WAIT_FILE_SYNC);
        mSync->ClearSyncOperation();
        Tick(); // the scene driver is told to abort
        Tick(); // it aborts; the sync ends
        QVERIFY(!scenes->IsBusy());
        QCOMPARE(State(), cShowSyncDriver::STATE_IDLE);
        Tick(300);
        QCOMPARE(Sent(), QList<int>({14, 16, 27, 31}));
        QCOMPARE(sceneFail.count(), 1);
        QCOMPARE(sceneFail.at(0).at(0).toString(), QString());
        Refresh();
        QCOMPARE(aborted.count(), 1);
        QVERIFY(!mSync->isSyncing());
    }

    // The console's acknowledgement while a scene pull still waits for its reply moves
    // the sync on to its end; the scene driver stops there, even when the reply then
    // comes late, so nothing is requested after the 31.
    void earlySyncNextStopsTheFileTransfer()
    {
        mHub->ListScenes({{4, "Verse"}, {6, "Chorus"}});
        auto* scenes = static_cast<cScenePullSyncDriver*>(mSync->ScenePullDriver());
        QSignalSpy sceneFail(scenes, &cQtFileSyncDriver::failSignal);
        StartSync(false, true, false, false);
        Tick(4);
        QCOMPARE(Sent(), QList<int>({14, 16, 27}));
        Console(32);
        QCOMPARE(State(), cShowSyncDriver::STATE_SYNC_END);
        Console(28, 0, cShowManagerRecipient::kImageMessageLength, cFileSyncTestHub::SceneImage("Verse"));
        Tick();
        QVERIFY(!scenes->IsBusy());
        QCOMPARE(sceneFail.count(), 1);
        QCOMPARE(sceneFail.at(0).at(0).toString(), QString());
        Tick(300);
        QCOMPARE(Sent(), QList<int>({14, 16, 27, 31, 31}));
    }
};

QTEST_GUILESS_MAIN(tst_ShowSyncDriver)
#include "tst_showsyncdriver.moc"
