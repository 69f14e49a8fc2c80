#include "FileSyncConsole.h"

#include "shows/sync/NVPushSyncDriver.h"

// The current-state push against the simulated console: the live state's image goes out
// whole in one long frame.
class tst_NVPushSyncDriver : public QObject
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
        Hub().Live().Rename("Editor");
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    void liveStateArrivesWhole()
    {
        Sync().queued[19] = {{1}}; // busy first: asked again
        auto driver = mConsole->Make<cNVPushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 3, 300)); // the range is always the one state
        QCOMPARE(mConsole->Indices(19), QList<ULONG>({0, 0}));
        QCOMPARE(mConsole->Console().SyncRequests().at(0).length, ULONG(131079));
        QCOMPARE(mConsole->Console().PushedState(), cFileSyncTestHub::SceneImage("Editor"));
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(spies.LastProgress(), 1.0f);
    }
};

QTEST_GUILESS_MAIN(tst_NVPushSyncDriver)
#include "tst_nvpushsyncdriver.moc"
