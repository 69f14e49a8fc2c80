#include "DispatchLocked.h"
#include "LinkTestFixture.h"
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"
#include "SceneTestHub.h"

#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/scenes/SceneManager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Long enough for a busy sanitizer build to keep the link alive (about six ticks of
// silence drop it).
constexpr int kTimeToLiveTickMs = 1000;
constexpr int kKeepAliveMs = 50;

ULONG CueWord(UWORD whole, UBYTE tens, UBYTE units)
{
    return ULONG(whole) << 16 | ULONG(tens) << 8 | units;
}
} // namespace

// The cue list editor's road against the console simulator over 127.0.0.1: the scene
// manager's cue commands go out through the network connection, the simulator plays
// the console's cue list and its reports come back through the dispatch thread.
class tst_SceneCueListConsole : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<sLinkFixture> mLink;
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<cSceneManager> mManager;

    cConsoleSimulator& Console() { return *mLink->simulator; }
    cMenuModel* Filtered() const { return mManager->filteredCueMenuModel(); }
    QStringList Listed() const
    {
        QStringList rows;
        for (int i = 0; i < Filtered()->items()->count(); ++i) {
            auto* cue = qobject_cast<cSceneMenuItem*>(Filtered()->itemAt(i));
            rows << cue->cueNum() + " " + cue->buttonText();
        }
        return rows;
    }
    // The scene-manager commands the console received with this parameter.
    int Received(UBYTE param) const
    {
        int count = 0;
        for (const cConsoleSimulator::sReceived& request : mLink->simulator->Requests())
            count += request.payload.size() >= 3 && UBYTE(request.payload[1]) == DEST_SCENEMANAGER
                && UBYTE(request.payload[2]) == param;
        return count;
    }

private Q_SLOTS:
    // Scenes 4 ("Verse") and 6 ("Chorus") stored on the console, cues 0 (1.00, scene
    // 4), 5 (2.00, scene 4) and 7 (3.50, scene 6); the console sends its scene list and
    // its cue list, as after a show recall.
    void init()
    {
        mHub = std::make_unique<cSceneTestHub>();
        mHub->GoOnline();
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        mEnvironment->online = true;
        mManager = std::make_unique<cSceneManager>(nullptr, nullptr, nullptr);
        mLink = std::make_unique<sLinkFixture>(kTimeToLiveTickMs);
        QSignalSpy connected(mLink->network, &cNetworkConnection::SocketConnected);
        QVERIFY(mLink->Connect(connected));
        Console().SetKeepAlive(kKeepAliveMs);
        Console().SetPlayConsole(true);
        Console().Behaviour().storedScenes = {{4, "Verse"}, {6, "Chorus"}};
        cSimulatedCueList& cues = Console().CueList();
        cues.cues[0] = {CueWord(1, 0, 0), 4};
        cues.cues[5] = {CueWord(2, 0, 0), 4};
        cues.cues[7] = {CueWord(3, 5, 0), 6};
        cues.currentScene = 6;
        SetUnitLink(mLink->network);
        mHub->StartThreads();
        Console().SendSceneCache();
        Console().SendCueList();
        QTRY_COMPARE(Listed(), QStringList({"1.00 Verse", "2.00 Verse", "3.50 Chorus"}));
    }
    void cleanup()
    {
        mHub->StopThreads();
        mManager.reset();
        SetUnitLink(nullptr);
        mLink.reset();
        mEnvironment.reset();
        mHub.reset();
    }

    void addedCueComesBackFromTheConsole()
    {
        mManager->addCue(3); // no cue chosen: after the last
        QTRY_COMPARE(Listed(), QStringList({"1.00 Verse", "2.00 Verse", "3.50 Chorus", "4.00 Chorus"}));
        QCOMPARE(mManager->cueEditorCueIndex(), 3);
        mManager->insertCue(4, 0); // scene 4 after cue 1.00
        QTRY_COMPARE(Listed(), QStringList({"1.00 Verse", "1.01 Verse", "2.00 Verse", "3.50 Chorus", "4.00 Chorus"}));
        QCOMPARE(mManager->cueEditorCueIndex(), 1);
    }

    void removedCueGoesBeforeTheConsoleAnswers()
    {
        LogCapture log;
        mManager->removeCue(0);
        QCOMPARE(Listed(), QStringList({"2.00 Verse", "3.50 Chorus"}));
        QTRY_COMPARE(
            log.count(QStringLiteral("cSceneManager::CueListRemovedSlot() - FilteredIndex out of range:0")), 1);
        QCOMPARE(Listed(), QStringList({"2.00 Verse", "3.50 Chorus"}));
        QCOMPARE(Console().CueList().cues[0].scene, cSimulatedCueList::kNone);
    }

    void renumberedAndMovedCuesAreSortedAgain()
    {
        mManager->renumberCueRange(0, 2, 100, 50);
        QTRY_COMPARE(Listed(), QStringList({"1.00 Verse", "1.50 Verse", "2.00 Chorus"}));
        mManager->moveCueDown(0); // cue 0 and cue 5 change numbers
        QTRY_COMPARE(qobject_cast<cSceneMenuItem*>(Filtered()->itemAt(0))->cueIndex(), 5);
        QCOMPARE(qobject_cast<cSceneMenuItem*>(Filtered()->itemAt(1))->cueIndex(), 0);
        QCOMPARE(Listed(), QStringList({"1.00 Verse", "1.50 Verse", "2.00 Chorus"}));
        mManager->removeAllCues();
        QTRY_COMPARE(Filtered()->items()->count(), 0);
    }

    // A recalled scene becomes the console's current scene as soon as the console
    // reports it (28), and the manager names it for the title bar.
    void recalledSceneIsNamedCurrentOnTheConsolesReport()
    {
        QTRY_COMPARE(mManager->SceneEntry(4)->type(), int(cSceneManager::STORED));
        QCOMPARE(mManager->currentScene(), QStringLiteral("No Scene"));
        QSignalSpy current(mManager.get(), &cSceneManager::currentSceneChanged);
        mManager->recallScene(4);
        QTRY_COMPARE(mManager->currentScene(), QStringLiteral("Verse"));
        QCOMPARE(Received(19), 1);
        QCOMPARE(Console().CueList().currentScene, UWORD(4));
        mManager->recallScene(6);
        QTRY_COMPARE(mManager->currentScene(), QStringLiteral("Chorus"));
        QCOMPARE(current.count(), 2);
        // An empty slot is not recalled.
        mManager->recallScene(5);
        QTest::qWait(100);
        QCOMPARE(Received(19), 2);
        QCOMPARE(mManager->currentScene(), QStringLiteral("Chorus"));
    }

    // The mode is sent even when it is already so; the console's answer sets it.
    void cueListModeAndAutoIncrementFollowTheConsole()
    {
        QSignalSpy mode(mManager.get(), &cSceneManager::cueListActiveChanged);
        // Emitted on the dispatch thread as each answer of the console is handled: the spy
        // is made and deleted under the dispatch lock, never while an answer is handled.
        std::unique_ptr<QSignalSpy> answers = DispatchLocked(
            [&] { return std::make_unique<QSignalSpy>(mManager->SceneDriver(), &cQtSceneDriver::CueListActiveSignal); });
        auto answered = [&answers](int count) {
            const bool done = QTest::qWaitFor([&] { return DispatchLocked([&] { return answers->count(); }) >= count; });
            QCoreApplication::processEvents(); // the queued report reaches the manager
            return done;
        };
        mManager->setCueListActive(false);
        QVERIFY(answered(1));
        QCOMPARE(Received(38), 1);
        QCOMPARE(mode.count(), 0);
        mManager->setCueListActive(true);
        mManager->setAutoIncrement(true);
        QVERIFY(answered(2));
        QTRY_COMPARE(Received(50), 1);
        QCOMPARE(Received(38), 2);
        QCOMPARE(Console().CueList().cueListActive, UBYTE(1));
        QCOMPARE(Console().CueList().autoIncrement, UBYTE(1));
        QVERIFY(mManager->cueListActive());
        QVERIFY(mManager->autoIncrement());
        QCOMPARE(mode.count(), 1);
        // Switched off on the console itself.
        Console().SendMessage(ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 38, 0, 0, 0));
        QTRY_VERIFY(!mManager->cueListActive());
        QCOMPARE(mode.count(), 2);
        DispatchLocked([&] { answers.reset(); });
    }
};

QTEST_GUILESS_MAIN(tst_SceneCueListConsole)
#include "tst_scenecuelist_console.moc"
