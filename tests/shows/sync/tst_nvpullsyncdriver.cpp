/*
 * Pulls the console's current state and checks whether it replaces the editor's live one. The two
 * sides start with different names, so LiveName() tells which state is live after the transfer.
 * Answers queued under 25 are used up first, and later requests get the image held in
 * Sync().state.
 */
#include "FileSyncConsole.h"

#include "shows/sync/NVPullSyncDriver.h"

// The current-state pull against the simulated console: a whole good image becomes the
// live state; anything less never touches it.
class tst_NVPullSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncConsole> mConsole;

    cFileSyncTestHub& Hub() { return *mConsole->hub; }
    sEditorSyncBehaviour& Sync() { return mConsole->Console().EditorSync(); }
    QString LiveName()
    {
        return DispatchLocked([&] { return QString::fromStdString(Hub().Live().GetName()); });
    }

private Q_SLOTS:
    void init()
    {
        mConsole = std::make_unique<cFileSyncConsole>();
        Hub().Live().Rename("Editor");
        Sync().state = cFileSyncTestHub::SceneImage("Console");
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    void goodStateBecomesLive()
    {
        auto driver = mConsole->Make<cNVPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 4, 9)); // the range is always the one state
        // The range 4 to 9 passed above has no effect: one request goes out, with index 0.
        QCOMPARE(mConsole->Indices(25), QList<ULONG>({0}));
        QCOMPARE(LiveName(), QStringLiteral("Console"));
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(spies.Count(spies.invalid), 0);
        QCOMPARE(spies.LastProgress(), 1.0f);
    }

    // Short replies are asked for again, counted, and the live state waits for a whole one.
    void shortRepliesAreAskedForAgain()
    {
        // Each entry is a code and a length. Both replies carry code 0 but are cut short, the
        // second by a single byte of the full 131079, so the third request gets the whole state.
        Sync().queued[25] = {{0, 7 + 1000}, {0, 131078}};
        auto driver = mConsole->Make<cNVPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver));
        QCOMPARE(mConsole->Indices(25), QList<ULONG>({0, 0, 0}));
        QCOMPARE(LiveName(), QStringLiteral("Console"));
        QCOMPARE(spies.Count(spies.complete), 1);
    }

    void refusedOrMissingStateLeavesTheLiveOne_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QStringList>("invalid");
        QTest::newRow("damaged image") << 0 << true << QStringList({"Current state corrupt"});
        QTest::newRow("busy") << 1 << false << QStringList();
        QTest::newRow("file open") << 12 << false << QStringList();
    }
    void refusedOrMissingStateLeavesTheLiveOne()
    {
        QFETCH(int, code);
        QFETCH(bool, damaged);
        QFETCH(QStringList, invalid);
        if (damaged)
            Sync().state = cFileSyncTestHub::Damaged(Sync().state);
        // In the damaged row this queues code 0, so the request succeeds and the image itself is
        // what gets rejected.
        Sync().queued[25] = {{UBYTE(code)}};
        auto driver = mConsole->Make<cNVPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver));
        // Unlike the library pull, a busy answer is not asked for again here; one request is made
        // in every row.
        QCOMPARE(mConsole->Indices(25), QList<ULONG>({0}));
        QCOMPARE(LiveName(), QStringLiteral("Editor"));
        QCOMPARE(spies.Texts(spies.invalid), invalid);
        // Completion is signalled even though the live state was kept, so it does not mean that a
        // state was taken over.
        QCOMPARE(spies.Count(spies.complete), 1);
    }
};

QTEST_GUILESS_MAIN(tst_NVPullSyncDriver)
#include "tst_nvpullsyncdriver.moc"
