/*
 * Runs library pulls end to end and checks both sides: the requests the simulated console
 * received, and the signals and store that result. Each test starts from the console init()
 * builds, scripts its answers through Sync() if needed, then makes a driver and attaches spies
 * before calling Transfer(), so that early signals are caught too. The listing given to the hub
 * decides which slots are asked for, while the images in Sync() decide what comes back.
 */
#include "FileSyncConsole.h"

#include "shows/sync/LibraryPullSyncDriver.h"

#include <algorithm>

// The library pull against the simulated console: the user libraries it lists come into
// the library store; a reply of the wrong length is asked for again.
class tst_LibraryPullSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncConsole> mConsole;

    cFileSyncTestHub& Hub() { return *mConsole->hub; }
    sEditorSyncBehaviour& Sync() { return mConsole->Console().EditorSync(); }
    bool Valid(std::size_t slot)
    {
        return DispatchLocked([&] { return Hub().libraries->UserLibrary(slot)->IsValid(); });
    }
    QByteArray Record(std::size_t slot)
    {
        return DispatchLocked([&] {
            // The pointer-and-length constructor copies the 512 bytes, so the result stays usable
            // after the locked call ends.
            return QByteArray(reinterpret_cast<const char*>(Hub().libraries->UserLibrary(slot)->Image()), 512);
        });
    }

private Q_SLOTS:
    // The console lists and holds libraries 0, 7 and 511; the editor holds one in slot 3.
    void init()
    {
        mConsole = std::make_unique<cFileSyncConsole>();
        Hub().HoldLibrary(3, "Old Gate");
        Hub().ListLibraries({{0, "Kick Gate"}, {7, "Snare Gate"}, {511, "Last Gate"}});
        Sync().libraries = {{0, cFileSyncTestHub::LibraryImage("Kick Gate")},
            {7, cFileSyncTestHub::LibraryImage("Snare Gate")}, {511, cFileSyncTestHub::LibraryImage("Last Gate")}};
        QVERIFY(mConsole->Run());
    }
    void cleanup() { mConsole.reset(); }

    void listedLibrariesArrive()
    {
        auto driver = mConsole->Make<cLibraryPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        QCOMPARE(mConsole->Indices(29), QList<ULONG>({0, 7, 511}));
        QCOMPARE(spies.Count(spies.complete), 1);
        QCOMPARE(spies.Texts(spies.file), QStringList({"Kick Gate", "Snare Gate", "Last Gate"}));
        QCOMPARE(spies.LastProgress(), 1.0f);
        // Slot 3 held a library before the pull, but the console does not list it, so it ends up
        // invalid.
        QVERIFY(Valid(0) && Valid(7) && Valid(511) && !Valid(3));
        QCOMPARE(Record(7), cFileSyncTestHub::LibraryImage("Snare Gate"));
    }

    // Library 7 is answered twice with a wrong length or busy, then whole: it is asked
    // for again, and counted once in the progress, which ends at 1 and never passes it.
    void wrongLengthIsAskedForAgain_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("code");
        // 518 and 520 sit one byte either side of 519, which is the 512-byte record plus 7 more
        // bytes.
        QTest::newRow("518") << 518 << 0;
        QTest::newRow("520") << 520 << 0;
        QTest::newRow("busy") << -1 << 1;
    }
    void wrongLengthIsAskedForAgain()
    {
        QFETCH(int, length);
        QFETCH(int, code);
        // The captures are by value because the console keeps this lambda after the test
        // function's locals are gone, until cleanup().
        Sync().chooseAnswer = [length, code](UBYTE, ULONG index, int earlier) {
            sEditorSyncBehaviour::sAnswer answer;
            if (index == 7 && earlier < 2) {
                answer.length = length;
                answer.code = UBYTE(code);
            }
            return answer;
        };
        auto driver = mConsole->Make<cLibraryPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        QCOMPARE(mConsole->Indices(29), QList<ULONG>({0, 7, 7, 7, 511}));
        QCOMPARE(spies.Count(spies.complete), 1);
        QVERIFY(Valid(7));
        QCOMPARE(spies.LastProgress(), 1.0f);
        // The final value alone would hide an earlier overshoot. Counting all five replies against
        // three libraries, for instance, would reach 5/3.
        QVERIFY(DispatchLocked([&] {
            return std::all_of(spies.progress.cbegin(), spies.progress.cend(),
                [](const QList<QVariant>& call) { return call.at(0).toFloat() <= 1.0f; });
        }));
    }

    void elevenBusyAnswersEndThePull()
    {
        // Twenty busy answers are more than the pull uses up, so it is the driver that gives up,
        // not the queue running dry.
        Sync().queued[29] = std::deque<sEditorSyncBehaviour::sAnswer>(20, {1});
        auto driver = mConsole->Make<cLibraryPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        // Parentheses matter here: this is eleven zeros, one first request and ten repeats.
        // Libraries 7 and 511 are never reached.
        QCOMPARE(mConsole->Indices(29), QList<ULONG>(11, 0));
        QCOMPARE(spies.Texts(spies.fail), QStringList({"Error: Retry count exceeded"}));
    }

    void damagedRecordIsReportedAndThePullGoesOn()
    {
        Sync().libraries[7] = cFileSyncTestHub::Damaged(Sync().libraries[7]);
        auto driver = mConsole->Make<cLibraryPullSyncDriver>();
        sFileSyncSpies spies(driver.get());
        QVERIFY(mConsole->Transfer(*driver, 0, 512));
        QCOMPARE(spies.Count(spies.invalid), 1);
        QCOMPARE(spies.Count(spies.complete), 1);
        QVERIFY(Valid(0) && !Valid(7) && Valid(511));
    }
};

QTEST_GUILESS_MAIN(tst_LibraryPullSyncDriver)
#include "tst_librarypullsyncdriver.moc"
