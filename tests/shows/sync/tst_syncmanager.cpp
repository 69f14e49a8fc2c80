/*
 * Checks the sync manager in two ways. Local tests emit the drivers' own signals by hand and look
 * at the progress values and failure texts the manager derives from them. Session tests run whole
 * pushes and pulls over a link to the simulated console, then compare the messages it recorded
 * with the data that ended up on either side. A session test sets up the console's behaviour and
 * the hub's files first, then starts the link, then sets the operation, and waits for completion
 * or time-out signals before it checks results. Live state is read under the dispatch lock.
 */
#include "FileSyncConsole.h"
#include "FileSyncTestHub.h"
#include "LogCapture.h"
#include "../RecordingShowsEnvironment.h"

#include "channels/menus/MenuModel.h"
#include "core/protocol/BrioFraming.h"
#include "shows/LibraryManager.h"
#include "shows/SceneManager.h"
#include "shows/sync/LibraryPullSyncDriver.h"
#include "shows/sync/NVPullSyncDriver.h"
#include "shows/sync/QtShowSyncDriver.h"
#include "shows/sync/ScenePullSyncDriver.h"
#include "shows/sync/SyncManager.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

using tConsoleSyncParam = cShowManagerRecipient::eShowManagerParam;

// The TZ-L template with the first input named: a state the editor does not hold yet.
QByteArray PulledStateImage(const char* channelName)
{
    cScene scene;
    LoadSceneFromResource(&scene, QStringLiteral("TZL.DAT"));
    sNVChannel& channel = scene.State().channels[0];
    // The whole field is cleared first, so a name shorter than the template's leaves none of the
    // old characters behind.
    std::memset(channel.name, 0, sizeof channel.name);
    // The copy is cut to the field size. A name that fills the field has no terminating zero,
    // which is why FirstInputName reads with a bound.
    std::memcpy(channel.name, channelName, std::min(sizeof channel.name, std::strlen(channelName)));
    // The edit above went into the scene's state, so the image has to be brought up to date before
    // it is copied out.
    scene.UpdateImage();
    QByteArray image(qsizetype(cScene::kImageSize), '\0');
    scene.CopyImage(reinterpret_cast<UBYTE*>(image.data()), cScene::kImageSize);
    return image;
}

// Reads the name under the dispatch lock, because a running session can replace the live state
// from another thread. The returned string is a copy and stays usable after the lock is released.
// strnlen stops at the end of the field when the name has no terminating zero.
QString FirstInputName(cFileSyncTestHub& hub)
{
    return DispatchLocked([&] {
        const sNVChannel& channel = hub.Live().State().channels[0];
        return QString::fromLatin1(reinterpret_cast<const char*>(channel.name),
            qsizetype(strnlen(reinterpret_cast<const char*>(channel.name), sizeof channel.name)));
    });
}

QStringList ButtonTexts(cMenuModel* model)
{
    QStringList texts;
    for (int i = 0; i < model->items()->count(); ++i)
        texts << model->itemAt(i)->buttonText();
    return texts;
}

} // namespace

// A whole sync session against the console simulator over 127.0.0.1: the editor-sync
// hub, the scene and library managers whose lists a pull rebuilds, and the sync manager
// with its drivers on the program's dispatch and tick threads.
struct sSyncSession
{
    sSyncSession()
    {
        // Set before the managers are built, so that they find the environment offline from the
        // start.
        environment.online = false;
        scenes = std::make_unique<cSceneManager>(nullptr, nullptr, nullptr);
        libraries = std::make_unique<cLibraryManager>(nullptr, nullptr);
        sync = std::make_unique<cSyncManager>(scenes.get(), libraries.get());
        // Every change of the flag is appended, so one finished push leaves {true, false} here,
        // and an empty list shows that the flag never changed. The pull list below works the same
        // way.
        QObject::connect(sync.get(), &cSyncManager::isPushCompleteChanged, sync.get(),
            [this] { pushComplete << sync->isPushComplete(); });
        QObject::connect(sync.get(), &cSyncManager::isPullCompleteChanged, sync.get(),
            [this] { pullComplete << sync->isPullComplete(); });
    }
    ~sSyncSession()
    {
        // The sync manager goes first: it was given plain pointers to the other two managers, and
        // its connections append to the two lists. Those lists are declared after it, so without
        // this explicit reset they would be destroyed while the connections still existed.
        sync.reset();
        libraries.reset();
        scenes.reset();
    }

    cFileSyncTestHub& Hub() { return *console.hub; }
    cConsoleSimulator& Console() { return console.Console(); }
    // The console's sync parameters after its last sync request.
    QList<UBYTE> AfterRequests() const
    {
        QList<UBYTE> params = console.link->simulator->SyncParams();
        // Only the leading requests are dropped, as their number depends on timing: 14, 14, 14,
        // 15, 17 becomes 15, 17. A request repeated later in the sync stays in the list and makes
        // the comparison fail.
        while (!params.isEmpty() && params.first() == tConsoleSyncParam::PARAM_SHOWMANAGER_SYNC_REQUEST)
            params.removeFirst();
        return params;
    }
    // Gives the lengths of the messages with this parameter in the order they were recorded, so
    // the size of the list also checks how many there were.
    QList<ULONG> Lengths(UBYTE param) const
    {
        QList<ULONG> lengths;
        for (const cConsoleSimulator::sSyncRequest& request : console.link->simulator->SyncRequests())
            if (request.param == param)
                lengths << request.length;
        return lengths;
    }
    // Lets the pull run to its end (the completion flag up and down again).
    bool PullCompletes()
    {
        // Waiting with qWaitFor keeps the event loop running, which queued signals need to arrive.
        // Two entries mean the flag rose and fell; the result is false if that takes longer than
        // 30 seconds.
        return QTest::qWaitFor([this] { return pullComplete.size() == 2; }, 30000);
    }

    // Declared first and so destroyed last, after the managers and the environment that work with
    // its hub.
    cFileSyncConsole console;
    cRecordingShowsEnvironment environment;
    std::unique_ptr<cSceneManager> scenes;
    std::unique_ptr<cLibraryManager> libraries;
    std::unique_ptr<cSyncManager> sync;
    QList<bool> pushComplete;
    QList<bool> pullComplete;
};

class tst_SyncManager : public QObject
{
    Q_OBJECT

private:
    // For the tests without the link: the hub without threads and a manager.
    std::unique_ptr<cFileSyncTestHub> mHub;
    // Declared after the hub, which it needs during its lifetime; cleanup keeps the same order by
    // resetting this one first.
    std::unique_ptr<cSyncManager> mSync;

    // The hub has to exist before the manager is made. Both list managers are null, which is
    // enough here because these tests transfer no files.
    void MakeLocal()
    {
        mHub = std::make_unique<cFileSyncTestHub>();
        mSync = std::make_unique<cSyncManager>(nullptr, nullptr);
    }
    // Maps the kind numbers of the test data to the pull drivers: 0 scene, 1 library, anything
    // else current state. The cast goes through the concrete driver class to reach its Qt base,
    // whose signals the tests emit. MakeLocal must have run, as the manager is used without a
    // check.
    cQtFileSyncDriver* Pull(int kind) const
    {
        cQtShowSyncDriver* sync = mSync->ShowSyncDriver();
        switch (kind) {
        case 0: return static_cast<cScenePullSyncDriver*>(sync->ScenePullDriver());
        case 1: return static_cast<cLibraryPullSyncDriver*>(sync->LibraryPullDriver());
        default: return static_cast<cNVPullSyncDriver*>(sync->NvPullDriver());
        }
    }

private Q_SLOTS:
    void cleanup()
    {
        // Session tests leave both pointers null, and resetting a null pointer does nothing, so
        // one cleanup serves both kinds of test.
        mSync.reset();
        mHub.reset();
    }

    // The bar follows whichever driver reported last; a kind's own value signals only
    // when it changes, and so does the shared one.
    void progressFollowsTheLastReport()
    {
        MakeLocal();
        QSignalSpy scene(mSync.get(), &cSyncManager::sceneProgressChanged);
        QSignalSpy nv(mSync.get(), &cSyncManager::nvProgressChanged);
        QSignalSpy lib(mSync.get(), &cSyncManager::libProgressChanged);
        QSignalSpy current(mSync.get(), &cSyncManager::currentProgressChanged);
        // Emitting the driver's signal directly stands for a report without any transfer taking
        // place.
        Q_EMIT Pull(0)->progressChanged(0.5f);
        QCOMPARE(mSync->currentProgress(), 0.5f);
        Q_EMIT Pull(1)->progressChanged(0.5f); // the library's own change; the bar shows the same
        Q_EMIT Pull(2)->progressChanged(1.0f);
        // The same value a second time must not signal again, neither for the current state nor
        // for the bar.
        Q_EMIT Pull(2)->progressChanged(1.0f);
        QCOMPARE(mSync->sceneProgress(), 0.5f);
        QCOMPARE(mSync->libProgress(), 0.5f);
        QCOMPARE(mSync->nvProgress(), 1.0f);
        QCOMPARE(mSync->currentProgress(), 1.0f);
        QCOMPARE(scene.count(), 1);
        QCOMPARE(lib.count(), 1);
        QCOMPARE(nv.count(), 1);
        // Four reports make two changes of the bar: 0 to 0.5 with the scene, none with the
        // library's equal 0.5, 0.5 to 1 with the current state, none with its repeat.
        QCOMPARE(current.count(), 2);

        // A new operation brings every value back to 0, each with its signal.
        mSync->setSyncOperation(true, true, true, false, 0, 300);
        QCOMPARE(scene.count(), 2);
        QCOMPARE(lib.count(), 2);
        QCOMPARE(nv.count(), 2);
        QCOMPARE(current.count(), 3);
        QCOMPARE(mSync->currentProgress(), 0.0f);
        // And again with everything at 0 already: no progress signal at all.
        mSync->setSyncOperation(true, true, true, true, 0, 300);
        QCOMPARE(scene.count() + lib.count() + nv.count() + current.count(), 2 + 2 + 2 + 3);
        // The first operation was a pull and the second a push, so this shows that the second one
        // was taken over even though it caused no progress signal.
        QVERIFY(mSync->ShowSyncDriver()->GetSyncOperation().bPush);
    }

    // Files that arrive but fail their checks: one numbered line each in arrival order,
    // the kinds in the summary in the order scene, library, current state.
    void failedFilesAreSummed_data()
    {
        QTest::addColumn<QList<int>>("failures"); // 0 scene, 1 library, 2 current state
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << QList<int>() << QString();
        // Two failures of one kind name that kind once in the summary, while the details still get
        // two lines.
        QTest::newRow("libraries only") << QList<int>({1, 1}) << "Some: library files failed to sync.";
        QTest::newRow("scenes and current state")
            << QList<int>({2, 0}) << "Some: scene, current-state files failed to sync.";
        QTest::newRow("all three kinds")
            << QList<int>({1, 2, 0}) << "Some: scene, library, current-state files failed to sync.";
    }
    void failedFilesAreSummed()
    {
        QFETCH(QList<int>, failures);
        QFETCH(QString, summary);
        MakeLocal();
        QSignalSpy recallFail(mSync.get(), &cSyncManager::recallFailSignal);
        QStringList details;
        for (int kind : failures) {
            // The size is read before the line is appended, so the reason and its line number
            // agree: the second failure becomes "2. reason 2".
            const QString reason = QStringLiteral("reason %1").arg(details.size() + 1);
            Q_EMIT Pull(kind)->invalidFile(reason);
            details << QStringLiteral("%1. %2").arg(details.size() + 1).arg(reason);
        }
        QCOMPARE(mSync->failedFileSummary(), summary);
        QCOMPARE(mSync->failedFileDetails(), details);
        // Only a failed current state raises this signal; scenes and libraries just add to the
        // lists.
        QCOMPARE(recallFail.count(), int(failures.count(2)));
        mSync->resetDeskRdy();
        QCOMPARE(mSync->failedFileSummary(), QString());
        QVERIFY(mSync->failedFileDetails().isEmpty());
    }

    // A push of everything over the link: the request until the console is ready, then
    // 15, 17, one 21 per held scene, 19 with the state, 18, one 23 per held library, 31;
    // done on the console's 32.
    void fullPushOverTheLink()
    {
        sSyncSession session;
        session.Hub().HoldScene(3, "Intro");
        session.Hub().HoldScene(7, "Outro");
        session.Hub().HoldLibrary(0, "Kick Gate");
        session.Hub().HoldLibrary(5, "Snare Gate");
        // Has to be set before the link runs, or the console could answer the first request and
        // the repeats would not be seen.
        session.Console().EditorSync().answerSyncRequest = false;
        QVERIFY(session.console.Run());
        session.sync->setSyncOperation(true, true, true, true, 0, 300);
        // Asked again and again while the console stays silent.
        QTRY_VERIFY_WITH_TIMEOUT(session.Console().SyncCount(tConsoleSyncParam::PARAM_SHOWMANAGER_SYNC_REQUEST) >= 3,
            5000);
        // While the console is silent, nothing but requests may go out.
        QVERIFY(session.AfterRequests().isEmpty());
        QVERIFY(!session.sync->isSyncing());
        session.Console().SendSyncReady();
        QTRY_COMPARE_WITH_TIMEOUT(session.pushComplete, QList<bool>({true, false}), 30000);

        QCOMPARE(session.AfterRequests(), QList<UBYTE>({15, 17, 21, 21, 19, 18, 23, 23, 31}));
        QCOMPARE(session.console.Indices(21), QList<ULONG>({3, 7}));
        QCOMPARE(session.console.Indices(23), QList<ULONG>({0, 5}));
        QCOMPARE(session.Lengths(21), QList<ULONG>({131079, 131079}));
        QCOMPARE(session.Lengths(19), QList<ULONG>({131079}));
        // The bare 31 below is 7 long. Taking those 7 off leaves 512 for a library and 131072 for
        // a scene or the state.
        QCOMPARE(session.Lengths(23), QList<ULONG>({519, 519}));
        QCOMPARE(session.Lengths(31), QList<ULONG>({7}));
        QCOMPARE(session.Console().PushedScenes().at(3), cFileSyncTestHub::SceneImage("Intro"));
        QCOMPARE(session.Console().PushedLibraries().at(5), cFileSyncTestHub::LibraryImage("Snare Gate"));
        // The byte array makes its own copy of the image while the lock is held, so the comparison
        // can run after the lock is released.
        const QByteArray live = DispatchLocked([&] {
            return QByteArray(reinterpret_cast<const char*>(session.Hub().Live().Image()), qsizetype(cScene::kImageSize));
        });
        QCOMPARE(session.Console().PushedState(), live);
        QCOMPARE(session.sync->sceneProgress(), 1.0f);
        QCOMPARE(session.sync->nvProgress(), 1.0f);
        QCOMPARE(session.sync->currentProgress(), 1.0f);
        // Libraries are pushed last and in slot order, so the name that remains is that of slot 5.
        QCOMPARE(session.sync->currentFile(), QStringLiteral("Snare Gate"));
        QVERIFY(session.pullComplete.isEmpty());
        QCOMPARE(session.sync->failedFileSummary(), QString());
    }

    // A pull of everything: 16, one 27 per listed scene, 25, one 29 per listed library,
    // 31, 32. The scenes land in the cache (every other slot invalid), the libraries in
    // the store, the state is live, and both lists are rebuilt.
    void fullPullOverTheLink()
    {
        sSyncSession session;
        sEditorSyncBehaviour& console = session.Console().EditorSync();
        console.state = PulledStateImage("Pulled");
        console.scenes = {{2, cFileSyncTestHub::SceneImage("Verse")}, {9, cFileSyncTestHub::SceneImage("Chorus")}};
        console.libraries = {{1, cFileSyncTestHub::LibraryImage("Kick Gate")},
            {4, cFileSyncTestHub::LibraryImage("Snare Gate")}};
        // These lists decide which slots the pull asks for, so they name the same slots as the
        // console's files above.
        session.Hub().ListScenes({{2, "Verse"}, {9, "Chorus"}});
        session.Hub().ListLibraries({{1, "Kick Gate"}, {4, "Snare Gate"}});
        // Slots 5 and 7 are held by the editor but not listed by the console. They must be invalid
        // afterwards, which shows that a pull also clears what it does not replace.
        session.Hub().HoldScene(5, "Stale");
        session.Hub().HoldLibrary(7, "Stale Gate");
        // Without this check the comparison after the pull would prove nothing if the name had
        // been there already.
        QVERIFY(FirstInputName(session.Hub()) != QStringLiteral("Pulled"));
        QVERIFY(session.console.Run());
        session.sync->setSyncOperation(true, true, true, false, 0, 300);
        QVERIFY(session.PullCompletes());

        QCOMPARE(session.AfterRequests(), QList<UBYTE>({16, 27, 27, 25, 29, 29, 31}));
        QCOMPARE(session.console.Indices(27), QList<ULONG>({2, 9}));
        QCOMPARE(session.console.Indices(29), QList<ULONG>({1, 4}));
        QCOMPARE(session.pullComplete, QList<bool>({true, false}));
        QVERIFY(session.pushComplete.isEmpty());
        // A failing check inside the lambda returns only from the lambda; the failure is recorded,
        // but the test goes on with the lines after it.
        DispatchLocked([&] {
            cFileSyncTestHub& hub = session.Hub();
            QVERIFY(hub.Scene(2)->IsValid());
            QCOMPARE(QString::fromStdString(hub.Scene(9)->GetName()), QStringLiteral("Chorus"));
            QVERIFY(!hub.Scene(5)->IsValid());
            QVERIFY(hub.libraries->UserLibrary(1)->IsValid());
            QVERIFY(hub.libraries->UserLibrary(4)->IsValid());
            QVERIFY(!hub.libraries->UserLibrary(7)->IsValid());
        });
        QCOMPARE(FirstInputName(session.Hub()), QStringLiteral("Pulled"));
        // The lists follow the pulled files once their transfers have ended.
        QTRY_COMPARE(session.scenes->fullSceneMenuModel()->itemAt(9)->buttonText(), QStringLiteral("Chorus"));
        // The wait for slot 9 above covers the rebuild of the list, so the other slots can be
        // compared at once.
        QCOMPARE(session.scenes->fullSceneMenuModel()->itemAt(2)->buttonText(), QStringLiteral("Verse"));
        QCOMPARE(session.scenes->fullSceneMenuModel()->itemAt(5)->buttonText(), QString());
        // The library list has its own wait because it is rebuilt separately. It holds only the
        // valid libraries, while the scene list is indexed by slot and shows slot 5 with an empty
        // text.
        QTRY_COMPARE(ButtonTexts(session.libraries->userLibModel()), QStringList({"Kick Gate", "Snare Gate"}));
        QCOMPARE(session.sync->failedFileSummary(), QString());
        QVERIFY(session.sync->failedFileDetails().isEmpty());
        QCOMPARE(session.sync->sceneProgress(), 1.0f);
        QCOMPARE(session.sync->nvProgress(), 1.0f);
    }

    // Files that arrive damaged are listed and the pull still completes; a refused
    // state leaves the live state as it was.
    void damagedFilesAreListedAndThePullCompletes_data()
    {
        QTest::addColumn<bool>("badState");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("lines");
        // One damaged scene and two damaged libraries make three lines; the refused state in the
        // other row makes one.
        QTest::newRow("one scene, two libraries") << false << "Some: scene, library files failed to sync." << 3;
        QTest::newRow("refused state") << true << "Some: current-state files failed to sync." << 1;
    }
    void damagedFilesAreListedAndThePullCompletes()
    {
        QFETCH(bool, badState);
        QFETCH(QString, summary);
        QFETCH(int, lines);
        sSyncSession session;
        QSignalSpy recallFail(session.sync.get(), &cSyncManager::recallFailSignal);
        sEditorSyncBehaviour& console = session.Console().EditorSync();
        const QByteArray state = PulledStateImage("Pulled");
        // The flag damages either the state alone or the files around it: when the state is bad,
        // scene 9 and both libraries arrive intact, and the other way round.
        console.state = badState ? cFileSyncTestHub::Damaged(state) : state;
        const QByteArray chorus = cFileSyncTestHub::SceneImage("Chorus");
        console.scenes = {{2, cFileSyncTestHub::SceneImage("Verse")}, {9, badState ? chorus : cFileSyncTestHub::Damaged(chorus)}};
        for (ULONG slot : {1u, 4u}) {
            const QByteArray record = cFileSyncTestHub::LibraryImage("Gate");
            console.libraries[slot] = badState ? record : cFileSyncTestHub::Damaged(record);
        }
        session.Hub().ListScenes({{2, "Verse"}, {9, "Chorus"}});
        session.Hub().ListLibraries({{1, "Gate"}, {4, "Gate"}});
        QVERIFY(session.console.Run());
        session.sync->setSyncOperation(true, true, true, false, 0, 300);
        QVERIFY(session.PullCompletes());

        QCOMPARE(session.sync->failedFileSummary(), summary);
        const QStringList details = session.sync->failedFileDetails();
        QCOMPARE(details.size(), lines);
        for (int i = 0; i < lines; ++i)
            QVERIFY2(details.at(i).startsWith(QStringLiteral("%1. ").arg(i + 1)), qPrintable(details.at(i)));
        QCOMPARE(recallFail.count(), badState ? 1 : 0);
        if (badState) {
            QCOMPARE(details.at(0), QStringLiteral("1. Current state corrupt"));
            // The refused image carried the new name, so its absence shows that no part of the
            // image reached the live state.
            QVERIFY(FirstInputName(session.Hub()) != QStringLiteral("Pulled"));
        } else {
            // Scenes are pulled first, libraries last.
            QVERIFY2(details.at(0).contains(QStringLiteral("Scene")), qPrintable(details.at(0)));
            QVERIFY2(details.at(2).contains(QStringLiteral("Library")), qPrintable(details.at(2)));
            QCOMPARE(FirstInputName(session.Hub()), QStringLiteral("Pulled"));
            // The damaged scene was received but must not leave a valid entry in its slot.
            DispatchLocked([&] { QVERIFY(!session.Hub().Scene(9)->IsValid()); });
        }
    }

    // The sync connection drops while the console's state is half sent: nothing breaks,
    // the live state keeps what it had, and the sync ends timed out.
    void droppedConnectionLeavesTheLiveState()
    {
        sSyncSession session;
        QSignalSpy timedOut(session.sync.get(), &cSyncManager::syncTimeOutSignal);
        sEditorSyncBehaviour& console = session.Console().EditorSync();
        // Only the request for the current state goes unanswered; other requests get the default
        // answer, so the sync reaches that point normally.
        console.chooseAnswer = [](UBYTE request, ULONG, int) {
            sEditorSyncBehaviour::sAnswer answer;
            answer.silent = request == tConsoleSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REQUEST;
            return answer;
        };
        const QString before = FirstInputName(session.Hub());
        QVERIFY(session.console.Run());
        session.sync->setSyncOperation(true, false, false, false, 0, 0);
        // Once the request has been seen the driver is waiting for its reply, so the connection
        // drops in the middle of the transfer and not before it.
        QTRY_COMPARE_WITH_TIMEOUT(session.Console().SyncCount(tConsoleSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REQUEST), 1, 10000);
        // The reply is built by hand with code 0 and the full image length, and the image is then
        // copied in behind the sync header. It would be a good reply if it arrived whole.
        cBrioMessage reply = cConsoleSimulator::SyncReply(tConsoleSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REPLY, 0,
            cShowManagerRecipient::kImageMessageLength);
        const QByteArray image = PulledStateImage("Pulled");
        std::memcpy(reply.GetData() + cShowManagerRecipient::kSyncPayloadAt, image.constData(), std::size_t(image.size()));
        const QByteArray frame = FrameMessage(reply);
        // The frame is cut after framing, so its beginning is well formed and the rest never
        // follows.
        session.Console().SendTcpAndClose(frame.left(frame.size() / 2));
        // The 20 seconds are only an upper limit. The driver's own reply time-out is 250 ticks of
        // 20 ms, or 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(timedOut.count(), 1, 20000);
        QCOMPARE(FirstInputName(session.Hub()), before);
        QVERIFY(session.pullComplete.isEmpty());
        QVERIFY(!session.sync->isSyncing());
    }
};

// Runs the tests with a QCoreApplication and no GUI; its event loop delivers the queued signals
// the waits depend on.
QTEST_GUILESS_MAIN(tst_SyncManager)
#include "tst_syncmanager.moc"
