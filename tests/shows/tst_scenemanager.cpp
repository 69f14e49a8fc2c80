/*
 * Exercises the scene manager from the outside: its entry and cue lists, the commands it sends,
 * the reports it receives and the scene files it reads and writes. Tests call the manager
 * directly, feed it reports through its slots or let the hub's responder answer, then compare
 * entries, signals, logged lines, sent bytes or files on disk. One hub serves the whole run, so
 * the setup before each test takes it offline and empties its slots, cues and link. A test that
 * goes online must switch both the recorded environment and the hub. Reads of the hub's scenes go
 * through the dispatch lock.
 */
#include "DispatchLocked.h"
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"
#include "SceneTestHub.h"

#include "channels/menus/MenuModel.h"
#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"
#include "channels/menus/SceneMenuItem.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/files/FileIO.h"
#include "shows/scenes/SceneManager.h"
#include "state/scenes/Scene.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using tAction = std::function<int(cSceneManager&)>;
// Size in bytes of a scene image and of a scene file; loading refuses a file that differs from it
// by even one byte.
constexpr qint64 kImage = 131072;

// A file that cannot be opened gives empty bytes, the same as an empty file, so callers compare
// the size first.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check leaves this helper but not the calling test, which is marked as failed and goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A stored scene's image named as given, with a valid CRC.
QByteArray SceneImage(const cScene& from, const char* name)
{
    // The template is shared by the tests, so the renaming is done on a copy.
    cScene scene(from);
    scene.Rename(name);
    return QByteArray(reinterpret_cast<const char*>(scene.Image()), kImage);
}
} // namespace

// Lets the action type be a test data column. It has to stand at global scope, after the alias and
// before the first use as a column.
Q_DECLARE_METATYPE(tAction)

class tst_SceneManager : public QObject
{
    Q_OBJECT

private:
    // Created from top to bottom; the manager is released before the environment and the hub it
    // works with.
    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<cSceneManager> mManager;
    // Loaded once from the resources and then copied for every image, so that a test starts from a
    // scene known to be valid.
    cScene mTemplate;

    // The file in the current show folder that mirrors this slot: slot 4 gives SCENE004.DAT.
    QString Archived(int slot) const { return cFileIO::CurrentShowPath() + "/" + cSceneManager::SceneFileName(slot); }
    cSceneMenuItem* Entry(int slot) const { return mManager->SceneEntry(slot); }
    // Stores the live state into the slot as the offline responder does, then shows it.
    void StoreSlot(int slot)
    {
        // An offline store names the scene by slot number plus one, which is why slot 6 shows up
        // below as "Scene 7".
        mHub->StoreOffline(UWORD(slot));
        mManager->RefreshSceneMenuModelFromSceneArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Kept for the whole run; init() resets what the tests change in it.
        mHub = std::make_unique<cSceneTestHub>();
        QCOMPARE(cSceneManager::InitSceneFromResource(&mTemplate, QStringLiteral("TZL.DAT")), 0);
    }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        {
            // The slots and cues are shared with the dispatch side, so they are reset under the
            // system lock, which is released before the manager is built.
            cBrioSystemLocker lock;
            mHub->SetOffline(true);
            mHub->BroadcastSessionMode();
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
                mHub->Scene(i)->SetValid(false);
            // A cue that points to no scene counts as absent, so the new manager starts with an
            // empty cue list.
            for (sNVCue& cue : mHub->State().cues)
                cue.sceneIndex = kNVCueNoScene;
        }
        // Removes files archived by the test before; some tests compare the complete contents of
        // this folder.
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        mManager = std::make_unique<cSceneManager>(nullptr, nullptr, nullptr);
        // Comes last, so that messages sent while setting up are not taken for those of the test.
        mHub->link.Clear();
    }
    void cleanup()
    {
        // Threads stop first, so that no report is being handled while the manager goes away.
        // Tests that started none pass through here as well.
        mHub->StopThreads();
        mManager.reset();
        mEnvironment.reset();
    }

    void templatesLoadFromResources_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("TZ-S") << QStringLiteral("TZS.DAT");
        QTest::newRow("TZ-M") << QStringLiteral("TZM.DAT");
        QTest::newRow("TZ-L") << QStringLiteral("TZL.DAT");
        QTest::newRow("TZ-X") << QStringLiteral("TZX.DAT");
    }
    void templatesLoadFromResources()
    {
        QFETCH(QString, name);
        auto scene = std::make_unique<cScene>();
        LogCapture log;
        QCOMPARE(cSceneManager::InitSceneFromResource(scene.get(), name), int(cSceneManager::SUCCESS));
        QVERIFY(scene->IsValid());
        // A complete state starts with marker 181, whereas a scene written to a file carries 161
        // in its first byte.
        QCOMPARE(scene->State().stateMarker, ULONG(181));
        QVERIFY(scene->CheckImageCRC());
        // A good load has to be silent, as the tests for refused files count the logged lines.
        QCOMPARE(log.count(), 0);
    }

    void missingResourceIsRefused()
    {
        auto scene = std::make_unique<cScene>();
        LogCapture log;
        // The name is looked up under the resource root, hence ":/NOPE.DAT" in the logged line.
        QCOMPARE(cSceneManager::InitSceneFromResource(scene.get(), QStringLiteral("NOPE.DAT")),
            int(cSceneManager::NOT_FOUND));
        QVERIFY(!scene->IsValid());
        QCOMPARE(log.count(QStringLiteral("InitSceneFromPath(Scene,:/NOPE.DAT) FAILED")), 1);
        // A null scene is turned away with the same result as a missing resource, even though this
        // resource exists.
        QCOMPARE(cSceneManager::InitSceneFromResource(nullptr, QStringLiteral("TZL.DAT")),
            int(cSceneManager::NOT_FOUND));
    }

    // The default range is 0 to 299, so the filtered list is as long as the full one. Without a
    // scene the current name reads "No Scene", while the next name is empty.
    void startsWithEveryEntryAndNoScene()
    {
        QCOMPARE(mManager->fullSceneMenuModel()->items()->count(), 300);
        QCOMPARE(mManager->filteredSceneMenuModel()->items()->count(), 300);
        QCOMPARE(mManager->filteredCueMenuModel()->items()->count(), 0);
        QCOMPARE(mManager->fullSceneMenuModel()->modelName(), QStringLiteral("SceneMenuModel"));
        QCOMPARE(mManager->currentScene(), QStringLiteral("No Scene"));
        QCOMPARE(mManager->nextScene(), QString());
        QCOMPARE(mManager->sceneFrom(), 0);
        QCOMPARE(mManager->sceneTo(), 299);
        QCOMPARE(Entry(299)->value(), 299);
        QCOMPARE(Entry(0)->type(), int(cSceneManager::EMPTY));
    }

    void currentAndNextNames()
    {
        QSignalSpy current(mManager.get(), &cSceneManager::currentSceneChanged);
        QSignalSpy next(mManager.get(), &cSceneManager::nextSceneChanged);
        mManager->CurrentSceneUpdateSlot(3, QStringLiteral("Intro"));
        mManager->NextSceneUpdateSlot(4, QStringLiteral("Verse"));
        QCOMPARE(mManager->currentScene(), QStringLiteral("Intro"));
        QCOMPARE(mManager->nextScene(), QStringLiteral("Verse"));
        // An empty name means no scene: the current one falls back to its fixed text, the next one
        // to an empty string.
        mManager->CurrentSceneUpdateSlot(3, QString());
        mManager->NextSceneUpdateSlot(4, QString());
        QCOMPARE(mManager->currentScene(), QStringLiteral("No Scene"));
        QCOMPARE(mManager->nextScene(), QString());
        // Repeats the state already reached, so the signal count stays at two: one for "Intro" and
        // one for the fallback.
        mManager->CurrentSceneUpdateSlot(3, QString());
        QCOMPARE(current.count(), 2);
        QCOMPARE(next.count(), 2);
    }

    // Choosing the next scene names it at once (empty for an empty slot), before any
    // report of the console; choosing it again changes nothing; the name follows what is
    // stored in that slot.
    void choosingTheNextSceneNamesIt()
    {
        // Slot 6 is filled and slot 8 is left empty, which gives one choice with a name and one
        // without.
        StoreSlot(6);
        QSignalSpy next(mManager.get(), &cSceneManager::nextSceneChanged);
        mManager->setNextActiveIndex(6);
        QCOMPARE(mManager->nextScene(), QStringLiteral("Scene 7"));
        mManager->setNextActiveIndex(6);
        QCOMPARE(next.count(), 1);
        mManager->setNextActiveIndex(8);
        QCOMPARE(mManager->nextScene(), QString());
        QCOMPARE(next.count(), 2);

        // Stored, renamed and deleted there, the next scene's name follows; a report
        // about another slot leaves it.
        mManager->SceneStoreDoneSlot(8, true, false, false, QStringLiteral("Scene 9"));
        QCOMPARE(mManager->nextScene(), QStringLiteral("Scene 9"));
        mManager->SceneStoreDoneSlot(8, true, true, false, QStringLiteral("Outro"));
        QCOMPARE(mManager->nextScene(), QStringLiteral("Outro"));
        mManager->SceneStoreDoneSlot(6, true, true, false, QStringLiteral("Intro"));
        QCOMPARE(mManager->nextScene(), QStringLiteral("Outro"));
        mManager->SceneStoreClearSlot(8, true);
        QCOMPARE(mManager->nextScene(), QString());
        // Two signals came from the choices; the store, rename and clear of slot 8 add three. The
        // report about slot 6 adds none.
        QCOMPARE(next.count(), 5);
    }

    // The whole road with the program's threads: the responder answers on the tick, the
    // report reaches the entry and the current-show folder follows.
    void offlineStoreAndDeleteFollowTheArchive()
    {
        mHub->StartThreads();
        // Success means that the request was accepted. The entry changes later, once the answer
        // has come through the threads, so the test waits for it.
        QCOMPARE(mManager->storeScene(4, QString(), false), int(cSceneManager::SUCCESS));
        QTRY_COMPARE(Entry(4)->type(), int(cSceneManager::STORED));
        QCOMPARE(Entry(4)->buttonText(), QStringLiteral("Scene 5"));
        // Read after the entry has changed, because the file follows the report and not the
        // request.
        const QByteArray archived = FileBytes(Archived(4));
        QCOMPARE(archived.size(), kImage);
        QCOMPARE(UBYTE(archived[0]), UBYTE(161));

        mManager->renameScene(QStringLiteral("Chorus"), 4);
        QTRY_COMPARE(Entry(4)->buttonText(), QStringLiteral("Chorus"));
        // Loading the archived file shows that the new name was written to disk and not just to
        // the entry.
        auto renamed = std::make_unique<cScene>();
        QCOMPARE(cSceneManager::InitSceneFromPath(renamed.get(), Archived(4)), 0);
        QCOMPARE(QString::fromStdString(renamed->GetName()), QStringLiteral("Chorus"));

        mManager->deleteScene(4);
        QTRY_COMPARE(Entry(4)->type(), int(cSceneManager::EMPTY));
        // The file is already gone when the entry turns empty, so no further waiting is needed.
        QVERIFY(!QFile::exists(Archived(4)));
        QCOMPARE(Entry(4)->buttonText(), QString());
    }

    // What each action puts on the wire with a console connected.
    void commandsSent_data()
    {
        // Each row holds a call, the result it must return and the exact messages expected on the
        // link. In the messages the third byte tells the commands apart, such as 12 for a store
        // and 19 for a recall, and the fourth is the slot.
        QTest::addColumn<tAction>("action");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<QByteArray>>("sent");
        const QList<QByteArray> none;
        QTest::newRow("stored slot, no force") << tAction([](cSceneManager& m) { return m.storeScene(4, "x", false); })
                                               << int(cSceneManager::EXISTS) << none;
        // Leaving out the third argument overwrites a stored slot, where an explicit false is
        // answered with EXISTS and sends nothing.
        QTest::newRow("stored slot, two arguments")
            << tAction([](cSceneManager& m) { return m.storeScene(4, "x"); }) << int(cSceneManager::SUCCESS)
            << QList<QByteArray> {Bytes({2, 2, 12, 4, 0x20, 0, 0})};
        QTest::newRow("empty slot, no force") << tAction([](cSceneManager& m) { return m.storeScene(5, "", false); })
                                              << int(cSceneManager::SUCCESS)
                                              << QList<QByteArray> {Bytes({2, 2, 12, 5, 0x20, 0, 0})};
        // Slots run from 0 to 299, so 300 and -1 are the nearest numbers on either side that must
        // be refused before anything is sent.
        QTest::newRow("store 300") << tAction([](cSceneManager& m) { return m.storeScene(300, "x", false); })
                                   << int(cSceneManager::OUT_OF_RANGE) << none;
        QTest::newRow("store -1") << tAction([](cSceneManager& m) { return m.storeScene(-1, "x"); })
                                  << int(cSceneManager::OUT_OF_RANGE) << none;
        // Both ways of recalling check the entry first, so an empty slot puts nothing on the wire.
        QTest::newRow("recall empty") << tAction([](cSceneManager& m) {
            m.recallScene(7);
            m.recallSpecificScene(7);
            return 0;
        }) << 0 << none;
        QTest::newRow("recall stored") << tAction([](cSceneManager& m) {
            m.recallScene(4);
            return 0;
        }) << 0 << QList<QByteArray> {Bytes({2, 2, 19, 4, 0x20, 0, 0})};
        QTest::newRow("delete -1") << tAction([](cSceneManager& m) {
            m.deleteScene(-1);
            m.deleteScene(300);
            return 0;
        }) << 0 << none;
        // Unlike a recall, a delete is sent for an empty slot too; it is the slot number that must
        // be in range.
        QTest::newRow("delete empty") << tAction([](cSceneManager& m) {
            m.deleteScene(7);
            return 0;
        }) << 0 << QList<QByteArray> {Bytes({2, 2, 23, 7, 0x20, 0, 0})};
        // An empty name is replaced by the default one, slot 4 becoming "Scene 5". Its 7
        // characters and 10 zeros fill the fixed 17 bytes: 16 for the name and a closing zero.
        QByteArray rename = Bytes({2, 2, 24, 4, 0x40, 0, 0}) + QByteArray("Scene 5") + QByteArray(10, '\0');
        QTest::newRow("rename empty name") << tAction([](cSceneManager& m) {
            m.renameScene(QString(), 4);
            // Slot 300 does not exist, so this call adds no second message to the expected one.
            m.renameScene(QStringLiteral("x"), 300);
            return 0;
        }) << 0 << QList<QByteArray> {rename};
        // Characters outside Latin-1 go as "?", the name cut at 16.
        QByteArray latin1 = Bytes({2, 2, 24, 4, 0x40, 0, 0}) + Bytes({0xDC, 'n', 0xEF, 'c', 0xF8, 'd', 0xE9})
            + QByteArray(" ?? and m") + QByteArray(1, '\0');
        QTest::newRow("rename outside Latin-1") << tAction([](cSceneManager& m) {
            m.renameScene(QStringLiteral("\u00DCn\u00EFc\u00F8d\u00E9 \u2603\u20AC and more"), 4);
            return 0;
        }) << 0 << QList<QByteArray> {latin1};
    }
    void commandsSent()
    {
        QFETCH(tAction, action);
        QFETCH(int, result);
        QFETCH(QList<QByteArray>, sent);
        // Environment and hub are switched together, so that the manager and the sending side
        // agree on being online.
        mEnvironment->online = true;
        mHub->GoOnline();
        // Online there is no scene data to look at; a report is what makes slot 4 count as stored
        // for the rows that need it.
        mManager->SceneStoreDoneSlot(4, true, false, false, QStringLiteral("Stored"));
        QCOMPARE(action(*mManager), result);
        // Commands wait until the next tick, so without it the link would still be empty. The
        // comparison is exact and also catches extra messages.
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), sent);
    }

    void renameReportReachesTheCuesOfItsScene()
    {
        {
            cBrioSystemLocker lock;
            // The first field holds the digits after the point and the second the whole number, so
            // 0x0005 with 1 reads as cue 1.05. Both cues use scene 4.
            mHub->State().cues[0] = sNVCue {0x0005, 1, 4, {0, 0}};
            mHub->State().cues[1] = sNVCue {0, 2, 4, {0, 0}};
        }
        // The scene is stored before the cue list is built, because the cue entries show the name
        // of their scene.
        StoreSlot(4);
        mManager->RebuildFilteredCueList();
        auto* cues = mManager->filteredCueMenuModel()->items();
        QCOMPARE(cues->count(), 2);
        QCOMPARE(qobject_cast<cSceneMenuItem*>(cues->at(0))->cueNum(), QStringLiteral("1.05"));

        // The second flag marks a rename, which is passed on to both cues; the third sets the
        // filter icon on the entry.
        mManager->SceneStoreDoneSlot(4, true, true, true, QStringLiteral("Renamed"));
        QCOMPARE(Entry(4)->buttonText(), QStringLiteral("Renamed"));
        QCOMPARE(Entry(4)->imageSource(), QStringLiteral("qrc:/FilterIcon"));
        QCOMPARE(cues->at(0)->buttonText(), QStringLiteral("Renamed"));
        QCOMPARE(cues->at(1)->buttonText(), QStringLiteral("Renamed"));

        // The same report without the rename flag is a plain store: the slot's entry takes the
        // name, but the cues keep the one they had.
        mManager->SceneStoreDoneSlot(4, true, false, false, QStringLiteral("Plain"));
        QCOMPARE(Entry(4)->buttonText(), QStringLiteral("Plain"));
        QCOMPARE(cues->at(0)->buttonText(), QStringLiteral("Renamed"));
    }

    // A report without its success bit tells of a store, rename or clear that failed:
    // the entry shows what the slot holds, not what was asked for.
    void failedReportsKeepTheSlot()
    {
        // Slot 6 is filled and slot 5 empty, so the re-read is tested for both: the first must go
        // back to "Scene 7", the other must stay empty.
        StoreSlot(6);
        LogCapture log;
        mManager->SceneStoreDoneSlot(5, false, false, true, QStringLiteral("Never"));
        QCOMPARE(Entry(5)->type(), int(cSceneManager::EMPTY));
        QCOMPARE(Entry(5)->buttonText(), QString());
        mManager->SceneStoreDoneSlot(6, false, true, false, QStringLiteral("Never"));
        QCOMPARE(Entry(6)->buttonText(), QStringLiteral("Scene 7"));
        mManager->SceneStoreClearSlot(6, false);
        QCOMPARE(Entry(6)->type(), int(cSceneManager::STORED));
        QCOMPARE(log.count(QStringLiteral("SceneStoreDoneSlot(5) Store report without success: slot re-read")), 1);
        QCOMPARE(log.count(QStringLiteral("SceneStoreDoneSlot(6) Rename report without success: slot re-read")), 1);
        QCOMPARE(log.count(QStringLiteral("SceneStoreClearSlot(6) Clear report without success: slot re-read")), 1);
        // The archive mirrors the slot still held.
        QCOMPARE(FileBytes(Archived(6)).size(), kImage);
    }

    // The console's scene reference has 12 bits: a report may name a scene up to 4095.
    void reportsAboveTheSlotsAreDropped()
    {
        // Slot 0 is filled so that a number wrongly brought back into range would show up as a
        // change there.
        StoreSlot(0);
        QSignalSpy changed(mManager.get(), &cSceneManager::sceneMenuModelChanged);
        LogCapture log;
        mManager->SceneStoreDoneSlot(300, true, true, false, QStringLiteral("x"));
        mManager->SceneStoreClearSlot(4095, true);
        mManager->SceneFilterChangedSlot(300, true);
        mManager->CrossFadeSlot(300, 100);
        mManager->RefreshSceneAfterBackendChange(-1);
        // One line for each of the five calls; none may be dropped silently or logged twice.
        QCOMPARE(log.count(), 5);
        QCOMPARE(log.count(QStringLiteral("SceneStoreDoneSlot(300) No scene slot: report dropped")), 1);
        QCOMPARE(log.count(QStringLiteral("SceneStoreClearSlot(4095) No scene slot: report dropped")), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(Entry(0)->buttonText(), QStringLiteral("Scene 1"));
        // No file such as SCENE300.DAT may appear, so the archive holds just the slot stored at
        // the start.
        QCOMPARE(QDir(cFileIO::CurrentShowPath()).entryList(QDir::Files), QStringList {"SCENE000.DAT"});
    }

    // The working SCENES folder as the scene file page lists it.
    void storageListFollowsTheWorkingFolder()
    {
        QTemporaryDir work;
        QVERIFY(cFileIO::CreateValidWorkingDirectory(work.path()));
        const QString scenes = work.path() + "/SCENES";
        // The names are chosen so that neither file number nor case decides the order: "Alpha" in
        // file 9 comes before "beta" in file 4, and the damaged file, having no name, comes first.
        WriteFile(scenes + "/SCENE004.DAT", SceneImage(mTemplate, "beta"));
        WriteFile(scenes + "/SCENE009.DAT", SceneImage(mTemplate, "Alpha"));
        WriteFile(scenes + "/SCENE001.DAT", "damaged");
        // Set before the manager is made again below, since the list is already expected to be
        // filled right after construction.
        mEnvironment->SetWorkingShowDir(work.path());
        cFileIO io;
        cQtWorkingFSManager folders(&io, nullptr);
        // Released separately, as the assignment alone would build the new manager while the old
        // one still exists.
        mManager.reset();
        mManager = std::make_unique<cSceneManager>(&folders, nullptr, nullptr);
        cMenuModel* storage = mManager->storageSceneMenuModel();
        QCOMPARE(storage->modelName(), QStringLiteral("StorageSceneModel"));
        QCOMPARE(storage->items()->count(), 3);
        // A damaged file is still listed, under its file name and disabled, so that the user can
        // see it.
        QCOMPARE(storage->itemAt(0)->buttonText(), QStringLiteral("SCENE001.DAT"));
        QVERIFY(!storage->itemAt(0)->enabled());
        QCOMPARE(storage->itemAt(1)->buttonText(), QStringLiteral("Alpha"));
        QCOMPARE(storage->itemAt(1)->value(), 9);
        QCOMPARE(storage->itemAt(1)->subtext(), scenes + "/SCENE009.DAT");
        QVERIFY(storage->itemAt(1)->enabled());

        // Row 2 is "beta" from file 4. "Aardvark" is sorted in ahead of it, so the current index
        // has to move to 3 to stay on the same file.
        storage->setCurrentIndex(2);
        WriteFile(scenes + "/SCENE000.DAT", SceneImage(mTemplate, "Aardvark"));
        mManager->RebuildStorageSceneModelAtPath(scenes);
        QCOMPARE(storage->items()->count(), 4);
        QCOMPARE(storage->currentIndex(), 3);
        QCOMPARE(storage->itemAt(3)->value(), 4);

        // Emptied on request although the files are still there; the volume signal that follows
        // fills the list again.
        mManager->RebuildStorageSceneModelAtPath(scenes, true);
        QCOMPARE(storage->items()->count(), 0);
        Q_EMIT mEnvironment->DeviceVolumeChangedSignal(work.path(), true);
        QCOMPARE(storage->items()->count(), 4);
        // A working folder that lacks one of its subfolders is no longer accepted, so nothing is
        // listed although SCENES still holds four files.
        QVERIFY(QDir(work.path() + "/LIBRARY").removeRecursively());
        mManager->RebuildStorageSceneModelAtPath(scenes);
        QCOMPARE(storage->items()->count(), 0);
        // The manager was given a pointer to the local folder object, so it has to go before the
        // end of the test destroys that object.
        mManager.reset();
    }

    // Both ends belong to the range, so 10..20 gives 11 entries. A start of 0xFFFF gives an empty
    // list without a logged line, while a range that is reversed or too long logs one and shows
    // all 300 entries. The first entry of -1 is not read when the count is 0.
    void ranges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("line");
        QTest::newRow("10..20") << 10 << 20 << 11 << 10 << QString();
        QTest::newRow("no range") << 0xFFFF << 10 << 0 << -1 << QString();
        QTest::newRow("start after end") << 10 << 5 << 300 << 0
                                         << QStringLiteral("SceneRangeChangedSlot(10,5) Start > End not allowed");
        QTest::newRow("past the slots") << 0 << 300 << 300 << 0
                                        << QStringLiteral("SceneRangeChangedSlot(0,300) Out of range");
    }
    void ranges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(QString, line);
        QSignalSpy range(mManager.get(), &cSceneManager::sceneRangeChanged);
        LogCapture log;
        mManager->SceneRangeChangedSlot(from, to);
        // The signal comes and the numbers are kept as given even when the list falls back to all
        // entries.
        QCOMPARE(range.count(), 1);
        QCOMPARE(mManager->sceneFrom(), from);
        QCOMPARE(mManager->sceneTo(), to);
        auto* filtered = mManager->filteredSceneMenuModel()->items();
        QCOMPARE(filtered->count(), count);
        // Compares pointers: the filtered list shows the very entries of the full list, not copies
        // of them.
        if (count)
            QCOMPARE(filtered->at(0), mManager->fullSceneMenuModel()->items()->at(first));
        QCOMPARE(log.count(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty())
            QCOMPARE(log.count(line), 1);
    }

    void sameRangeKeepsTheListAndTheUserDrivesIt()
    {
        auto users = std::make_unique<cQtUserPermissionManager>(nullptr);
        mManager.reset();
        mManager = std::make_unique<cSceneManager>(nullptr, users.get(), nullptr);
        auto* filtered = mManager->filteredSceneMenuModel()->items();
        // A rebuilt list would have removed its rows first, so this signal tells a kept list from
        // an equal new one.
        QSignalSpy removed(filtered, &QAbstractItemModel::rowsRemoved);
        mManager->SceneRangeChangedSlot(0, 299);
        QCOMPARE(removed.count(), 0);

        // From here the range comes from the user object and not from a direct call. With 10..20,
        // list position 0 is slot 10, slot 12 is position 2, and position 11 is just past the end.
        users->currentUser()->SetSceneRangeTo(20);
        users->currentUser()->SetSceneRangeFrom(10);
        QCOMPARE(filtered->count(), 11);
        QCOMPARE(filtered->at(0)->value(), 10);
        QCOMPARE(mManager->sceneIndexFromListIndex(0), 10);
        QCOMPARE(mManager->listIndexFromActiveIndex(12), 2);
        QCOMPARE(mManager->sceneIndexFromListIndex(11), -1);
        // The manager uses the local permission manager, so it is released before that one goes
        // out of scope.
        mManager.reset();
    }

    void crossFadeFollowsTheListPosition()
    {
        mManager->SceneRangeChangedSlot(10, 20);
        mEnvironment->online = true;
        mHub->GoOnline();
        LogCapture log;
        // The argument is a list position: with the range 10..20, position 2 is slot 12, while
        // position 11 below is past the last entry.
        mManager->setCrossFade(2, 500);
        QCOMPARE(Entry(12)->crossFade(), 500);
        mManager->setCrossFade(11, 500);
        QCOMPARE(log.count(QStringLiteral("cSceneManager::setCrossFade(11) - INVALID_SCENE for Crossfade")), 1);
        mHub->Tick();
        // 500 is 0x01F4 and goes out with the low byte first, as F4 01. The refused position has
        // left no message.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 49, 12, 0x40, 0xF4, 0x01})});
    }

    // Scene files.
    void nothingWrittenWithoutASceneOrAFileNumber()
    {
        QTemporaryDir folder;
        StoreSlot(3);
        // A file number of -1 is what the search for a free number returns when there is none, so
        // it can be passed on unchecked. The second call has a valid number but names an empty
        // slot.
        QCOMPARE(mManager->SaveLocalSceneToPath(folder.path() + "/", 3, -1), cSceneManager::eSceneWrite::NothingToWrite);
        QCOMPARE(mManager->SaveLocalSceneToPath(folder.path() + "/", 8, 8), cSceneManager::eSceneWrite::NothingToWrite);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    }

    void writtenFilesCarryTheStoredSceneMarker()
    {
        QTemporaryDir folder;
        QVERIFY(mManager->StoreSceneToCache(mTemplate, 3)); // a whole state: marker 181
        QCOMPARE(mManager->SaveLocalSceneToPath(folder.path() + "/", 3, 12), cSceneManager::eSceneWrite::Written);
        const QByteArray written = FileBytes(folder.filePath("SCENE012.DAT"));
        QCOMPARE(written.size(), kImage);
        // The first byte alone is replaced, by 161; from the second byte on the file is the same
        // as the template's image.
        QCOMPARE(UBYTE(written[0]), UBYTE(161));
        QCOMPARE(written.mid(1), QByteArray(reinterpret_cast<const char*>(mTemplate.Image()) + 1, kImage - 1));
        // The number is padded to three digits but not cut, so a fourth digit makes the name
        // longer.
        QCOMPARE(cSceneManager::SceneFileName(1000), QStringLiteral("SCENE1000.DAT"));
    }

    void aFailedWriteIsToldApartAndKeepsTheArchive()
    {
        QTemporaryDir folder;
        // A plain file used as a folder makes the write fail whatever the access rights are.
        WriteFile(folder.filePath("plain"), "not a folder");
        StoreSlot(4);
        LogCapture log;
        const QString into = folder.filePath("plain") + "/";
        // The slot does hold a scene, so this must be reported as a failed write and not as
        // nothing to write.
        QCOMPARE(mManager->SaveLocalSceneToPath(into, 4, 4), cSceneManager::eSceneWrite::WriteFailed);
        QCOMPARE(log.count(QStringLiteral("SaveLocalSceneToPath Failed to save scene:%1SCENE004.DAT").arg(into)), 1);

        // A folder where the archived file of the slot goes: the write fails and it stays.
        QVERIFY(QFile::remove(Archived(4)));
        // The inner folder keeps the obstacle from being empty, and finding it again afterwards
        // proves that the archiving did not clear the way by force.
        QVERIFY(QDir().mkpath(Archived(4) + "/inside"));
        QVERIFY(QFileInfo(Archived(4) + "/inside").isDir());
        mManager->ArchiveScene(4);
        QVERIFY(QFileInfo(Archived(4) + "/inside").isDir());
    }

    void loadAllCountsTheFilesThatFail()
    {
        QTemporaryDir folder;
        // Of these files SCENE000.DAT loads. SCENE300.DAT names a slot past 299 and SCENE002.DAT
        // has a wrong CRC, which makes two failures. The lower-case name is no scene file name, so
        // it is neither loaded nor counted.
        WriteFile(folder.filePath("SCENE000.DAT"), SceneImage(mTemplate, "Zero"));
        WriteFile(folder.filePath("SCENE300.DAT"), SceneImage(mTemplate, "Past"));
        WriteFile(folder.filePath("scene001.dat"), SceneImage(mTemplate, "Lower"));
        QByteArray damaged = SceneImage(mTemplate, "Damaged");
        damaged[5000] = char(damaged[5000] ^ 0x55);
        WriteFile(folder.filePath("SCENE002.DAT"), damaged);
        QSignalSpy failures(mManager.get(), &cSceneManager::lastImportFailureCountChanged);
        mManager->LoadAllScenesFromPath(folder.path());
        QCOMPARE(mManager->lastImportFailureCount(), 2);
        // The count is announced once for the whole folder and not for each file that fails.
        QCOMPARE(failures.count(), 1);
        QCOMPARE(Entry(0)->type(), int(cSceneManager::STORED));
        QCOMPARE(Entry(0)->buttonText(), QStringLiteral("Zero"));
        QCOMPARE(Entry(0)->subtext(), folder.filePath("SCENE000.DAT"));
        QCOMPARE(Entry(1)->type(), int(cSceneManager::EMPTY));
        QCOMPARE(Entry(2)->type(), int(cSceneManager::EMPTY));

        mManager->ClearAllScenes();
        QCOMPARE(Entry(0)->type(), int(cSceneManager::EMPTY));
        // Clearing empties the slot but leaves the path of the file it was loaded from.
        QCOMPARE(Entry(0)->subtext(), folder.filePath("SCENE000.DAT"));
        // The lambda runs under the dispatch lock, because the scene belongs to the hub's shared
        // state.
        QVERIFY(!DispatchLocked([&] { return mHub->Scene(0)->IsValid(); }));
    }

    void badFilesChangeNoSlot_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("sparseSize");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("result");
        QByteArray good = SceneImage(mTemplate, "Good");
        QTest::newRow("short") << good.left(100) << qint64(0) << 1 << int(cSceneManager::BAD_DATA);
        QTest::newRow("one byte short") << good.left(kImage - 1) << qint64(0) << 1 << int(cSceneManager::BAD_DATA);
        QTest::newRow("one byte long") << good + "x" << qint64(0) << 1 << int(cSceneManager::BAD_DATA);
        // The operators here fill columns and shift nothing: sparseSize is 1, which serves as a
        // flag, and the slot is 30. The test itself sets the size of 1 GB.
        QTest::newRow("1 GB") << QByteArray() << qint64(1) << 30 << int(cSceneManager::BAD_DATA);
        QByteArray crc = good;
        // Flips one bit in the last byte, which leaves the size right and spoils the check.
        crc[kImage - 1] = char(crc[kImage - 1] ^ 1);
        QTest::newRow("crc") << crc << qint64(0) << 1 << int(cSceneManager::BAD_DATA);
        QByteArray sentinel = good;
        // Overwrites the whole image, so the length is right but nothing of the scene remains.
        sentinel.replace(0, 131072, QByteArray(131072, char(0x11)));
        QTest::newRow("sentinels") << sentinel << qint64(0) << 1 << int(cSceneManager::BAD_DATA);
        cScene newer(mTemplate);
        newer.State().version[0] = 2; // a state of a later major version, with a right CRC
        // Renews the CRC after the change, so that the version is the one reason left to refuse
        // the file.
        newer.UpdateImage();
        QTest::newRow("version") << QByteArray(reinterpret_cast<const char*>(newer.Image()), kImage) << qint64(0) << 1
                                 << int(cSceneManager::BAD_DATA);
        // The file itself is good here; what is refused is the slot, one past the last.
        QTest::newRow("slot 300") << good << qint64(0) << 300 << int(cSceneManager::OUT_OF_RANGE);
    }
    void badFilesChangeNoSlot()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, sparseSize);
        QFETCH(int, slot);
        QFETCH(int, result);
        QTemporaryDir folder;
        const QString path = folder.filePath("SCENE001.DAT");
        if (sparseSize) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(1) << 30)); // sparse: no disk taken
        } else {
            WriteFile(path, content);
        }
        LogCapture log;
        // Besides the result, each refusal must leave at least one line in the log.
        QCOMPARE(mManager->AddLocalSceneFromFileToIndex(path, unsigned(slot)), result);
        QVERIFY(log.count() >= 1);
        // Slot 300 has neither an entry nor a scene to look at. For the others the slot must still
        // be empty, with no file path left on the entry.
        if (slot < 300) {
            QCOMPARE(Entry(slot)->type(), int(cSceneManager::EMPTY));
            QCOMPARE(Entry(slot)->subtext(), QString());
            QVERIFY(!DispatchLocked([&] { return mHub->Scene(UWORD(slot))->IsValid(); }));
        }
        // A missing file has its own result, apart from that of a file with bad contents.
        QCOMPARE(mManager->AddLocalSceneFromFileToIndex(folder.filePath("MISSING.DAT"), 1),
            int(cSceneManager::NOT_FOUND));
    }

    void listingKeepsOnlySceneNames()
    {
        QTemporaryDir folder;
        // A scene file name has SCENE in capitals, three digits and .DAT, so the word, the
        // two-digit number and the lower-case name are left out.
        for (const char* name : {"SCENE002.DAT", "SCENEabc.DAT", "SCENE001.DAT", "SCENE01.DAT", "scene003.dat"})
            WriteFile(folder.filePath(name), "x");
        // A folder is not listed even when its name fits the pattern.
        QDir(folder.path()).mkdir("SCENE004.DAT");
        LogCapture log;
        QCOMPARE(cSceneManager::GetSceneFileNames(folder.path()), QStringList({"SCENE001.DAT", "SCENE002.DAT"}));
        QCOMPARE(log.count(QStringLiteral("GetSceneFileNames Not a scene file name: SCENEabc.DAT")), 1);
        // A folder that does not exist gives an empty list and a logged line, so the caller need
        // not check for it first.
        QCOMPARE(cSceneManager::GetSceneFileNames(folder.filePath("SCENES")), QStringList());
        QCOMPARE(log.count(QStringLiteral("GetSceneFileNames Cannot read folder: %1").arg(folder.filePath("SCENES"))), 1);
    }

    void sortedListingIgnoresCase()
    {
        QTemporaryDir folder;
        // A comparison by character code would put "Beta" before "alpha", so this order shows that
        // case is ignored.
        WriteFile(folder.filePath("SCENE000.DAT"), SceneImage(mTemplate, "gamma"));
        WriteFile(folder.filePath("SCENE001.DAT"), SceneImage(mTemplate, "Beta"));
        WriteFile(folder.filePath("SCENE002.DAT"), SceneImage(mTemplate, "alpha"));
        WriteFile(folder.filePath("SCENE003.DAT"), "damaged");
        QList<cQtWorkingFSManager::sWorkingFSEntry> list;
        LogCapture log;
        cSceneManager::GetSceneDirsAndNames(folder.path(), list, true);
        QStringList names;
        for (const auto& entry : list)
            names << entry.name;
        // The damaged file stays in the list with an empty name, which sorts first, and is marked
        // as not valid.
        QCOMPARE(names, QStringList({"", "alpha", "Beta", "gamma"}));
        QCOMPARE(list[0].fileName, QStringLiteral("SCENE003.DAT"));
        QVERIFY(!list[0].valid);
        QVERIFY(list[1].valid);
        QCOMPARE(log.count(QStringLiteral("GetSceneDirsAndNames Invalid scene found at path:%1")
                               .arg(folder.filePath("SCENE003.DAT"))),
            1);
    }

    void saveAllWritesFirstThenRemovesEmptySlots()
    {
        QTemporaryDir folder;
        // Slot 5 is empty, so its old file has to disappear; slot 0 holds a scene, so its old file
        // is replaced by "Scene 1".
        WriteFile(folder.filePath("SCENE005.DAT"), SceneImage(mTemplate, "Old five"));
        WriteFile(folder.filePath("SCENE000.DAT"), SceneImage(mTemplate, "Old zero"));
        StoreSlot(0);
        mManager->SaveAllScenesToPath(folder.path() + "/");
        QCOMPARE(cSceneManager::GetSceneFileNames(folder.path()), QStringList({"SCENE000.DAT"}));
        auto scene = std::make_unique<cScene>();
        QCOMPARE(cSceneManager::InitSceneFromPath(scene.get(), folder.filePath("SCENE000.DAT")), 0);
        QCOMPARE(QString::fromStdString(scene->GetName()), QStringLiteral("Scene 1"));

        // With a console connected no scene data is held: no file remains.
        mEnvironment->online = true;
        mHub->GoOnline();
        mManager->SaveAllScenesToPath(folder.path() + "/");
        QCOMPARE(cSceneManager::GetSceneFileNames(folder.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_SceneManager)
#include "tst_scenemanager.moc"
