/*
 * Checks the copying of scenes between numbered files in a temporary working folder and the scene
 * slots, in both directions, and how it refuses. The tests put a scene into a slot through the hub
 * or write an image file, rebuild the storage list, call one of the manager's copy, overwrite or
 * delete methods, then read back the slot entry, the file and the recorded messages. The hub and
 * the template scene last for the whole run, so the setup before each test clears the slots and
 * the current show folder. Entries of the storage list are addressed by row and slots by position
 * in the user's range, and neither need equal the file number.
 */
#include "DispatchLocked.h"
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"
#include "SceneTestHub.h"

#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "shows/FileIO.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"
#include "state/scenes/Scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Size in bytes of a scene image; a scene file holds exactly this many, and one byte more or less
// is refused.
constexpr qint64 kImage = 131072;
using tMessages = QList<QPair<QString, QString>>;

// The checks return from this helper alone: a failed write marks the test as failed, but the
// caller runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns a marker text instead of a name when the file is missing or refused, so a comparison
// fails with a readable value.
QString SceneName(const QString& path)
{
    auto scene = std::make_unique<cScene>();
    if (cSceneManager::InitSceneFromPath(scene.get(), path) != cSceneManager::SUCCESS || !scene->IsValid())
        return QStringLiteral("<none>");
    return QString::fromStdString(scene->GetName());
}
} // namespace

// Moves between the scene files of the working SCENES folder and the scene slots,
// offline on the responder's slots, with a working folder in a temporary folder.
class tst_SceneFileTransfer : public QObject
{
    Q_OBJECT

private:
    // Declared in the order of creation: each object may use those above it, and cleanup()
    // releases them from the bottom up.
    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<QTemporaryDir> mWork;
    std::unique_ptr<cFileIO> mFileIO;
    std::unique_ptr<cQtWorkingFSManager> mFolders;
    std::unique_ptr<cSceneManager> mManager;
    cScene mTemplate;

    // Without a trailing slash, as ScenePath() adds its own.
    QString Scenes() const { return mWork->path() + "/SCENES"; }
    QString ScenePath(int number) const { return Scenes() + "/" + cSceneManager::SceneFileName(number); }
    cMenuModel* Storage() const { return mManager->storageSceneMenuModel(); }
    cSceneMenuItem* Slot(int slot) const { return mManager->SceneEntry(slot); }
    QByteArray Image(const char* name) const
    {
        // Works on a copy so that the shared template keeps its name; the byte array copies the
        // image, which therefore outlives the local scene.
        cScene scene(mTemplate);
        scene.Rename(name);
        return QByteArray(reinterpret_cast<const char*>(scene.Image()), kImage);
    }
    void WriteScene(int number, const char* name) { WriteFile(ScenePath(number), Image(name)); }
    // Needed after a test has written files itself, since rows refer to the list as last built.
    void Rebuild() { mManager->RebuildStorageSceneModelAtPath(Scenes()); }
    // Looks the row up by file number, because the list is ordered by scene name and not by
    // number.
    int Row(int number) const { return Storage()->indexForValue(number); }
    void StoreSlot(int slot)
    {
        // The stored scene is named after the slot number plus one, so slot 10 holds "Scene 11";
        // the refresh then brings the entries up to date.
        mHub->StoreOffline(UWORD(slot));
        mManager->RefreshSceneMenuModelFromSceneArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The hub is built once and shared; init() brings its slots back to empty before each
        // test.
        mHub = std::make_unique<cSceneTestHub>();
        QCOMPARE(cSceneManager::InitSceneFromResource(&mTemplate, QStringLiteral("TZL.DAT")), 0);
    }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        {
            // The slots are shared state, so they are changed under the system lock; the inner
            // block releases it before the manager is built.
            cBrioSystemLocker lock;
            mHub->SetOffline(true);
            mHub->BroadcastSessionMode();
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
                mHub->Scene(i)->SetValid(false);
        }
        // This folder lies outside the temporary one and would otherwise carry archived scenes
        // from one test into the next.
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        mWork = std::make_unique<QTemporaryDir>();
        QVERIFY(cFileIO::CreateValidWorkingDirectory(mWork->path()));
        // Set before the manager is built, so that it starts with this test's working folder.
        mEnvironment->SetWorkingShowDir(mWork->path());
        mFileIO = std::make_unique<cFileIO>();
        mFolders = std::make_unique<cQtWorkingFSManager>(mFileIO.get(), nullptr);
        mManager = std::make_unique<cSceneManager>(mFolders.get(), nullptr, nullptr);
    }
    void cleanup()
    {
        // The manager holds on to the folder object, which in turn was given the file object, so
        // they go in this order.
        mManager.reset();
        mFolders.reset();
        mFileIO.reset();
        mWork.reset();
        mEnvironment.reset();
    }

    // The lowest gap wins: files 0, 1 and 3 give 2, and a lone 1 or 999 gives 0. With 0 to 998
    // taken the answer is -1, so number 999 is not handed out.
    void nextFreeFileNumber_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<int>("next");
        QList<int> upTo997;
        for (int i = 0; i <= 997; ++i)
            upTo997 << i;
        QTest::newRow("000 001 003") << QList<int>({0, 1, 3}) << 2;
        QTest::newRow("001") << QList<int>({1}) << 0;
        QTest::newRow("999") << QList<int>({999}) << 0;
        QTest::newRow("none") << QList<int>() << 0;
        QTest::newRow("000 to 997") << upTo997 << 998;
        // This appends 998 to the list itself; the row above has already taken its own copy, so it
        // still ends at 997.
        QTest::newRow("000 to 998") << (upTo997 << 998) << -1;
    }
    void nextFreeFileNumber()
    {
        QFETCH(QList<int>, files);
        QFETCH(int, next);
        for (int number : files)
            WriteFile(ScenePath(number), "x"); // names are all that count
        QCOMPARE(cSceneManager::NextFreeSceneFileNumber(Scenes()), next);
        // The rest applies to the full folder alone: there the copy has to fail with its own
        // message about the maximum.
        if (next != -1)
            return;
        StoreSlot(0);
        LogCapture log;
        QVERIFY(!mManager->copyLocalToWorking(0));
        QCOMPARE(mEnvironment->messages,
            tMessages({{"Copy to Working", "Failed to save scene to file. Exceeded Maximum Scenes."}}));
        QCOMPARE(log.count(QStringLiteral("copyLocalToWorking Failed to save scene:0 Maximum Exceeded")), 1);
    }

    // With the user's scene range 10..20, local position 0 is slot 10 in every move.
    void localPositionsAreSlotsOfTheRange()
    {
        // Files 0 and 2 exist, so the copy of local position 0, which is slot 10, goes to the free
        // number 1 and carries the name "Scene 11".
        StoreSlot(10);
        mManager->SceneRangeChangedSlot(10, 20);
        WriteScene(0, "Zero");
        WriteScene(2, "Two");
        Rebuild();
        QVERIFY(mManager->copyLocalToWorking(0));
        QCOMPARE(SceneName(ScenePath(1)), QStringLiteral("Scene 11"));
        // The new file's entry is the current one once the folder's rebuild has run.
        QCOMPARE(Storage()->itemAt(Storage()->currentIndex())->value(), 1);
        // A further rebuild must keep the same entry current, found again by its file number 1.
        Rebuild();
        QCOMPARE(Storage()->items()->count(), 3);
        QCOMPARE(Storage()->itemAt(Storage()->currentIndex())->value(), 1);
        QCOMPARE(Storage()->itemAt(Storage()->currentIndex())->buttonText(), QStringLiteral("Scene 11"));

        // The local position comes first here and the storage row second. Slot 10 and its archived
        // file SCENE010.DAT take the new scene, while slot 0 stays empty, which shows that
        // position 0 was not read as slot 0.
        mManager->overwriteLocal(0, Row(2));
        QCOMPARE(Slot(10)->buttonText(), QStringLiteral("Two"));
        QCOMPARE(Slot(10)->subtext(), ScenePath(2));
        QCOMPARE(SceneName(cFileIO::CurrentShowPath() + "/SCENE010.DAT"), QStringLiteral("Two"));
        QCOMPARE(Slot(0)->type(), int(cSceneManager::EMPTY));

        // The arguments are the other way round: storage row first, then local position. Slot 10
        // holds "Two" by now, so file 0 becomes "Two".
        mManager->overwriteWorking(Row(0), 0);
        QCOMPARE(SceneName(ScenePath(0)), QStringLiteral("Two"));
        QVERIFY(mEnvironment->messages.isEmpty());
    }

    void copyIntoTheFirstEmptySlot()
    {
        // Slots 0 and 2 are taken, so slot 1 is the first empty one, although it lies outside the
        // range 10..20 set below.
        StoreSlot(0);
        StoreSlot(2);
        WriteScene(5, "Five");
        Rebuild();
        mManager->SceneRangeChangedSlot(10, 20); // the first empty slot of all 300
        QVERIFY(mManager->copyWorkingToLocal(0));
        QCOMPARE(Slot(1)->type(), int(cSceneManager::STORED));
        QCOMPARE(Slot(1)->buttonText(), QStringLiteral("Five"));
        QCOMPARE(SceneName(cFileIO::CurrentShowPath() + "/SCENE001.DAT"), QStringLiteral("Five"));
        // One file is listed, so row 0 is the last valid row; 1 and -1 are refused.
        QVERIFY(!mManager->copyWorkingToLocal(1));
        QVERIFY(!mManager->copyWorkingToLocal(-1));
    }

    void noFreeSlot()
    {
        {
            cBrioSystemLocker lock;
            // Marking the slots valid is enough to fill them; no scene data is needed for the
            // search to find no place.
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
                mHub->Scene(i)->SetValid(true);
        }
        mManager->RefreshSceneMenuModelFromSceneArray();
        WriteScene(5, "Five");
        Rebuild();
        QVERIFY(!mManager->copyWorkingToLocal(0));
        QCOMPARE(mEnvironment->messages, tMessages({{"Scene Copy Local", "No free slots for scene"}}));
    }

    // Damaged, short, oversized or vanished files change no slot.
    void badFilesChangeNoSlot_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QByteArray damaged = Image("Damaged");
        // Changing one byte without renewing the CRC keeps the size right but makes the check
        // fail.
        damaged[5000] = char(damaged[5000] ^ 0x55);
        QTest::newRow("damaged") << damaged << QStringLiteral("Unexpected Result:-3");
        QTest::newRow("short") << Image("Short").left(kImage - 1) << QStringLiteral("Unexpected Result:-3");
        QTest::newRow("oversized") << Image("Long") + "x" << QStringLiteral("Unexpected Result:-3");
        // Empty content is the sign for this case: the test then writes a good file, lists it and
        // removes it before the copy.
        QTest::newRow("vanished") << QByteArray() << QStringLiteral("Failed to load file from working");
    }
    void badFilesChangeNoSlot()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        StoreSlot(3);
        WriteFile(ScenePath(4), content.isEmpty() ? Image("Gone") : content);
        Rebuild();
        if (content.isEmpty())
            QVERIFY(QFile::remove(ScenePath(4)));
        else
            QVERIFY(!Storage()->itemAt(0)->enabled());
        LogCapture log;
        QVERIFY(!mManager->copyWorkingToLocal(0));
        // Both calls fail, but the expected list has one message, so the copy into a free slot
        // refuses silently and the overwrite is the one that reports.
        mManager->overwriteLocal(3, 0);
        QCOMPARE(mEnvironment->messages, tMessages({{"Scene Overwrite Local", message}}));
        QCOMPARE(Slot(3)->buttonText(), QStringLiteral("Scene 4"));
        QCOMPARE(Slot(0)->type(), int(cSceneManager::EMPTY));
        QCOMPARE(SceneName(cFileIO::CurrentShowPath() + "/SCENE003.DAT"), QStringLiteral("Scene 4"));
        if (!content.isEmpty())
            QCOMPARE(log.count(QStringLiteral("overwriteLocal Unexpected Result:-3")), 1);
    }

    void positionsOffTheLists()
    {
        WriteScene(4, "Four");
        Rebuild();
        LogCapture log;
        // Row 1 is past the single listed file, while 300 is past the last slot 299; each has its
        // own message.
        mManager->overwriteLocal(0, 1);
        mManager->overwriteLocal(300, 0);
        QCOMPARE(mEnvironment->messages,
            tMessages({{"Scene Overwrite Local", "Source out of range or missing"},
                {"Scene Overwrite Local", "Failed to overwrite scene"}}));
        QCOMPARE(log.count(QStringLiteral("overwriteLocal DestLocalIndex out of range:300")), 1);
        // A slot without a scene writes nothing and keeps the file.
        mManager->overwriteWorking(0, 7);
        // Row 1 does not exist, so neither the overwrite nor the delete may fall back on row 0.
        mManager->overwriteWorking(1, 0);
        mManager->deleteWorking(1);
        QCOMPARE(SceneName(ScenePath(4)), QStringLiteral("Four"));
        QVERIFY(!mManager->copyLocalToWorking(7));
        QCOMPARE(mEnvironment->messages.last(), qMakePair(QString("Copy to Working"), QString("Failed to save scene")));
        QCOMPARE(cSceneManager::GetSceneFileNames(Scenes()), QStringList {"SCENE004.DAT"});
    }

    void deleteRemovesTheFileAndRelists()
    {
        WriteScene(4, "Four");
        WriteScene(8, "Eight");
        Rebuild();
        // "Eight" sorts before "Four", so file 4 is in row 1 here and has to be looked up.
        mManager->deleteWorking(Row(4));
        QVERIFY(!QFile::exists(ScenePath(4)));
        QCOMPARE(Storage()->items()->count(), 1);
        QCOMPARE(Storage()->itemAt(0)->value(), 8);
    }

    // With a console connected the slots hold names only: nothing goes either way.
    void nothingMovesWhileOnline()
    {
        // Slot and list are filled while still offline, so that the refusals below come from the
        // connection and not from missing data.
        StoreSlot(3);
        WriteScene(4, "Four");
        Rebuild();
        mEnvironment->online = true;
        mHub->GoOnline();
        QVERIFY(!mManager->copyLocalToWorking(3));
        QVERIFY(!mManager->copyWorkingToLocal(0));
        mManager->overwriteLocal(3, 0);
        QCOMPARE(mEnvironment->messages,
            tMessages(
                {{"Copy to Working", "Failed to save scene"}, {"Scene Overwrite Local", "Failed to overwrite scene"}}));
        QCOMPARE(Slot(3)->buttonText(), QStringLiteral("Scene 4"));
        QCOMPARE(Slot(0)->type(), int(cSceneManager::EMPTY));
        QCOMPARE(cSceneManager::GetSceneFileNames(Scenes()), QStringList {"SCENE004.DAT"});
    }

    // A folder where the new file would go: the write fails and the copy says so.
    void aFailedWriteIsAFailedCopy()
    {
        StoreSlot(3);
        // The folder does not count as a used number, so 0 is still chosen as the target; its
        // inner folder shows afterwards that nothing replaced it.
        QVERIFY(QDir().mkpath(ScenePath(0) + "/inside"));
        LogCapture log;
        QVERIFY(!mManager->copyLocalToWorking(3));
        QCOMPARE(mEnvironment->messages, tMessages({{"Copy to Working", "Failed to save scene"}}));
        QCOMPARE(log.count(QStringLiteral("SaveLocalSceneToPath Failed to save scene:%1").arg(ScenePath(0))), 1);
        QVERIFY(QFileInfo(ScenePath(0) + "/inside").isDir());
        QCOMPARE(Storage()->currentIndex(), -1);
    }

    // Without a working folder nothing is written anywhere.
    void noWorkingFolder()
    {
        StoreSlot(3);
        // The whole working folder goes, not just SCENES; the copy must fail without creating it
        // again.
        QVERIFY(QDir(mWork->path()).removeRecursively());
        Rebuild();
        QCOMPARE(Storage()->items()->count(), 0);
        LogCapture log;
        QVERIFY(!mManager->copyLocalToWorking(3));
        QCOMPARE(mEnvironment->messages, tMessages({{"Copy to Working", "Failed to save scene"}}));
        QVERIFY(!QFile::exists(mWork->path()));
    }

    // Each rebuild replaces the entries: the old ones are deleted, not kept.
    void rebuildsReplaceTheirEntries()
    {
        WriteScene(4, "Four");
        WriteScene(8, "Eight");
        Rebuild();
        // Counts the child objects and not the rows, since entries left behind by a rebuild would
        // still be children of the list.
        const qsizetype children = Storage()->items()->children().size();
        for (int i = 0; i < 5; ++i)
            Rebuild();
        QCOMPARE(Storage()->items()->children().size(), children);
        // With true as second argument the list is emptied, although both files are still in the
        // folder.
        mManager->RebuildStorageSceneModelAtPath(Scenes(), true);
        QCOMPARE(Storage()->items()->count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_SceneFileTransfer)
#include "tst_scenefiletransfer.moc"
