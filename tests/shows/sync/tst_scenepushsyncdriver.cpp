/*
 * Runs scene pushes against a simulated console and checks which scene indices were requested,
 * what arrived and what the driver signalled. Each test starts with scenes 1 and 4 held by the hub
 * and the link already running. Special answers to message 21 are queued before the transfer
 * starts, and the spies are attached before it too, so that no report is missed.
 */
#include "FileSyncConsole.h"

#include "shows/sync/ScenePushSyncDriver.h"

// The scene push against the simulated console: every valid cached scene goes out with
// its index and image; a busy console is asked again, a full one ends the push.
class tst_ScenePushSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncConsole> mConsole;

    cFileSyncTestHub& Hub() { return *mConsole->hub; }
    sEditorSyncBehaviour& Sync() { return mConsole->Console().EditorSync(); }

private Q_SLOTS:
    void init()
    {
        mConsole = std::make_unique<cFileSyncConsole>();
        Hub().HoldScene(1, "Intro");
        Hub().HoldScene(4, "Verse");
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    void validScenesArriveWhole()
    {
        auto driver = mConsole->Make<cScenePushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(mConsole->Indices(21), QList<ULONG>({1, 4}));
        for (const cConsoleSimulator::sSyncRequest& request : mConsole->Console().SyncRequests())
            QCOMPARE(request.length, ULONG(131079));
        const auto& pushed = mConsole->Console().PushedScenes();
        QCOMPARE(pushed.size(), std::size_t(2));
        QCOMPARE(pushed.at(4), cFileSyncTestHub::SceneImage("Verse"));
        QCOMPARE(spies.Count(spies.complete), 1);
        // The first report carries an empty name and comes before those of the two scenes.
        QCOMPARE(spies.Texts(spies.file), QStringList({"", "Intro", "Verse"}));
        QCOMPARE(spies.LastProgress(), 1.0f);
    }

    void busyConsoleIsAskedAgain()
    {
        // Each request takes one answer, code 1 meaning busy: scene 1 gets 1 then 0, scene 4 gets
        // 1, 1 and then, with the queue empty, a normal acceptance. That gives the indices 1, 1,
        // 4, 4, 4 below.
        Sync().queued[21] = {{1}, {0}, {1}, {1}};
        auto driver = mConsole->Make<cScenePushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(mConsole->Indices(21), QList<ULONG>({1, 1, 4, 4, 4}));
        QCOMPARE(mConsole->Console().PushedScenes().size(), std::size_t(2));
        QCOMPARE(spies.Count(spies.complete), 1);
    }

    void consoleThatCannotStoreEndsThePush()
    {
        // Code 10 answers scene 1, so scene 4 is not requested and the push ends as failed, not
        // complete.
        Sync().queued[21] = {{10}};
        auto driver = mConsole->Make<cScenePushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(mConsole->Indices(21), QList<ULONG>({1}));
        QCOMPARE(spies.Texts(spies.fail), QStringList({"File create error"}));
        QCOMPARE(spies.Count(spies.complete), 0);
        QVERIFY(DispatchLocked([&] { return driver->HasFailed(); }));
    }
};

QTEST_GUILESS_MAIN(tst_ScenePushSyncDriver)
#include "tst_scenepushsyncdriver.moc"
