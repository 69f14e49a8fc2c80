#include "FileSyncConsole.h"

#include "shows/sync/ScenePullSyncDriver.h"

// The scene pull against the simulated console: the scenes it lists come into the scene
// cache one request at a time; nothing else is asked for.
class tst_ScenePullSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncConsole> mConsole;

    cFileSyncTestHub& Hub() { return *mConsole->hub; }
    sEditorSyncBehaviour& Sync() { return mConsole->Console().EditorSync(); }
    bool Valid(UWORD slot)
    {
        return DispatchLocked([&] { return Hub().Scene(slot)->IsValid(); });
    }
    QString Name(UWORD slot)
    {
        return DispatchLocked([&] { return QString::fromStdString(Hub().Scene(slot)->GetName()); });
    }

private Q_SLOTS:
    // The console lists and holds scenes 0 "Intro", 2 "Verse" and 299 "Coda"; the editor
    // holds an old scene in slot 1, which the console does not list.
    void init()
    {
        mConsole = std::make_unique<cFileSyncConsole>();
        Hub().HoldScene(1, "Old");
        Hub().ListScenes({{0, "Intro"}, {2, "Verse"}, {299, "Coda"}});
        Sync().scenes = {{0, cFileSyncTestHub::SceneImage("Intro")}, {2, cFileSyncTestHub::SceneImage("Verse")},
            {299, cFileSyncTestHub::SceneImage("Coda")}};
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    // A range past 299 asks for nothing beyond it.
    void listedScenesArrive()
    {
        auto driver = mConsole->Make<cScenePullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 310));
        QCOMPARE(mConsole->Indices(27), QList<ULONG>({0, 2, 299}));
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(spies.Count(spies.fail), 0);
        QCOMPARE(spies.Texts(spies.file), QStringList({"", "Intro", "Verse", "Coda"}));
        QCOMPARE(spies.LastProgress(), 1.0f);
        QVERIFY(Valid(0) && Valid(2) && Valid(299));
        QCOMPARE(Name(2), QStringLiteral("Verse"));
        QCOMPARE(Name(299), QStringLiteral("Coda"));
        QVERIFY(!Valid(1));
    }

    // 12: the console cannot open that scene's file; the scene stays invalid, the rest come.
    void missingFileOnTheConsoleLeavesThatSceneInvalid()
    {
        Sync().chooseAnswer = [](UBYTE, ULONG index, int) {
            sEditorSyncBehaviour::sAnswer answer;
            answer.code = index == 2 ? 12 : 0;
            return answer;
        };
        auto driver = mConsole->Make<cScenePullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(mConsole->Indices(27), QList<ULONG>({0, 2, 299}));
        QCOMPARE(spies.Count(spies.complete), 1);
        QVERIFY(Valid(0) && !Valid(2) && Valid(299));
        QCOMPARE(spies.Count(spies.invalid), 0);
    }

    void damagedSceneIsReportedAndThePullGoesOn()
    {
        Sync().scenes[2] = cFileSyncTestHub::Damaged(Sync().scenes[2]);
        auto driver = mConsole->Make<cScenePullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(spies.Count(spies.invalid), 1);
        QVERIFY(!spies.Texts(spies.invalid).at(0).isEmpty());
        QCOMPARE(spies.Count(spies.complete), 1);
        QVERIFY(Valid(0) && !Valid(2) && Valid(299));
    }

    void nothingListedIsDoneAtOnce()
    {
        Hub().ListScenes({});
        QVERIFY(Hub().Settle());
        auto driver = mConsole->Make<cScenePullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 300));
        QCOMPARE(mConsole->Console().SyncRequests().size(), 0);
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(DispatchLocked([&] { return driver->TotalCount(); }), UWORD(0));
        for (const QList<QVariant>& call : spies.progress)
            QCOMPARE(call.at(0).toFloat(), 0.0f);
        for (UWORD slot = 0; slot < 300; ++slot)
            QVERIFY(!Valid(slot));
    }
};

QTEST_GUILESS_MAIN(tst_ScenePullSyncDriver)
#include "tst_scenepullsyncdriver.moc"
