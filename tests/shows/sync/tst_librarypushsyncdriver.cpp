/*
 * Pushes the editor's valid user libraries to the simulated console and checks what arrives there.
 * init() fills two slots before the console runs, and each test then scripts any refusals,
 * attaches spies and transfers the whole range of 512 slots.
 */
#include "FileSyncConsole.h"

#include "shows/sync/LibraryPushSyncDriver.h"

// The library push against the simulated console: every valid user library goes out with
// its index and record.
class tst_LibraryPushSyncDriver : public QObject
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
        Hub().HoldLibrary(3, "Kick Gate");
        Hub().HoldLibrary(500, "Snare Gate");
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    void validLibrariesArriveWhole()
    {
        auto driver = mConsole->Make<cLibraryPushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        QCOMPARE(mConsole->Indices(23), QList<ULONG>({3, 500}));
        // Each frame is 519 bytes: the 512-byte record plus 7 more.
        for (const cConsoleSimulator::sSyncRequest& request : mConsole->Console().SyncRequests())
            QCOMPARE(request.length, ULONG(519));
        QCOMPARE(mConsole->Console().PushedLibraries().at(500), cFileSyncTestHub::LibraryImage("Snare Gate"));
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(spies.Texts(spies.file), QStringList({"Kick Gate", "Snare Gate"}));
        QCOMPARE(spies.LastProgress(), 1.0f);
    }

    void busyThenFullConsole()
    {
        // The first request for slot 3 is answered 1 and sent again; the second is answered 16,
        // which ends the push before slot 500 is tried. Transfer() still returns true, so the
        // failure shows only in the spies.
        Sync().queued[23] = {{1}, {16}};
        auto driver = mConsole->Make<cLibraryPushSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        QCOMPARE(mConsole->Indices(23), QList<ULONG>({3, 3}));
        QCOMPARE(spies.Texts(spies.fail), QStringList({"Library store error"}));
        QVERIFY(mConsole->Console().PushedLibraries().empty());
    }
};

QTEST_GUILESS_MAIN(tst_LibraryPushSyncDriver)
#include "tst_librarypushsyncdriver.moc"
