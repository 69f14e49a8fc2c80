/*
 * Exercises cLibraryManager between three places: the user slots in the hub's store, the numbered
 * LIBnnn.DAT files of a show or working folder, and the menu models shown to the user. init()
 * stacks hub, environment, file access, working folder manager and library manager, each built on
 * the ones before, and cleanup() takes them down in reverse. Tests fill slots or write files, then
 * rebuild the matching list, because copy, overwrite and delete calls take list positions and not
 * slot or file numbers. They then compare slots, file bytes, menus and log lines.
 */
#include "LibraryTestHub.h"
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"

#include "channels/menus/MenuItem.h"
#include "drivers/values/ParamDriver.h"
#include "shows/FileIO.h"
#include "shows/LibraryManager.h"
#include "shows/QtLibraryManagerDriver.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The record passes through cLibrary, so the bytes are the same image that a stored slot has.
// QByteArray copies them, so they outlive the local object.
QByteArray RecordBytes(const sLibrary& record)
{
    const cLibrary library(record);
    return QByteArray(reinterpret_cast<const char*>(library.Image()), qsizetype(cLibrary::kImageSize));
}

QByteArray RecordBytes(eLibraryType type, const char* name)
{
    return RecordBytes(cLibraryTestHub::Record(type, name));
}

// The folder must exist already. Truncate makes a second write to the same name replace the file
// in full.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing file reads as empty, so a comparison with a full record also proves that the file
// exists.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Texts(const cMenuModel* model)
{
    QStringList texts;
    for (iQtMenuItemInterface* item : model->items()->toList())
        texts.append(item->buttonText());
    return texts;
}

// The value is the slot number in user and factory lists and the file number in the working list.
QList<int> Values(const cMenuModel* model)
{
    QList<int> values;
    for (iQtMenuItemInterface* item : model->items()->toList())
        values.append(item->value());
    return values;
}

} // namespace

class tst_LibraryManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<cLibraryTestHub> mHub;
    // The objects below hold plain pointers to one another: mWorkingFS is given mFileIO, and
    // mManager is given mWorkingFS. An owner must therefore outlive its user.
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<cFileIO> mFileIO;
    std::unique_ptr<cQtWorkingFSManager> mWorkingFS;
    std::unique_ptr<cLibraryManager> mManager;
    std::unique_ptr<QTemporaryDir> mDir;

    QString Work() const { return mDir->filePath(QStringLiteral("work")); }
    // Work() is the folder with SHOWS, SCENES and LIBRARY in it; library files go into LIBRARY.
    // Show() is a plain folder with no layout, used to load and save a whole set.
    QString WorkLib() const { return Work() + QStringLiteral("/LIBRARY"); }
    QString Show() const { return mDir->filePath(QStringLiteral("show")); }
    bool Valid(int slot) const { return mHub->store->UserLibrary(std::size_t(slot))->IsValid(); }
    QString SlotName(int slot) const
    {
        const UBYTE* name = mHub->store->UserLibrary(std::size_t(slot))->Library().name;
        // At most 16 bytes are read, so a name that fills its field without a closing zero does
        // not run on.
        return QString::fromUtf8(reinterpret_cast<const char*>(name), qsizetype(strnlen(reinterpret_cast<const char*>(name), 16)));
    }
    QStringList Files(const QString& folder) const { return cLibraryManager::LibraryFilesAtPath(folder); }
    // Leaves no free user slot, for the case in which a copy must be refused.
    void FillAll()
    {
        for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i)
            mHub->FillUser(i, LIB_GATE, "Full");
    }

private Q_SLOTS:
    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        mHub = std::make_unique<cLibraryTestHub>();
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        // The layout is made before the environment is told about the folder, and both come before
        // the managers that use it.
        QVERIFY(cFileIO::CreateValidWorkingDirectory(Work()));
        QVERIFY(QDir().mkpath(Show()));
        mEnvironment->SetWorkingShowDir(Work());
        mFileIO = std::make_unique<cFileIO>();
        mWorkingFS = std::make_unique<cQtWorkingFSManager>(mFileIO.get(), nullptr);
        // The manager comes last because it fills its factory lists from the hub's store while it
        // is constructed.
        mManager = std::make_unique<cLibraryManager>(mWorkingFS.get(), nullptr);
        // This folder is not below mDir, so files from an earlier test could still be there; later
        // tests expect it to be empty or to hold exactly what they copied.
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
    }
    void cleanup()
    {
        // The manager goes first, while everything it points to still exists.
        mManager.reset();
        mWorkingFS.reset();
        mFileIO.reset();
        mEnvironment.reset();
        mHub.reset();
        mDir.reset();
    }

    void modelsAndDriversAtConstruction()
    {
        QCOMPARE(mManager->userLibModel()->modelName(), QStringLiteral("UserLib"));
        QCOMPARE(mManager->storageUserLibModel()->modelName(), QStringLiteral("StorageUserLib"));
        // Nine types have a list of their own, one for user and one for factory records. Type 8,
        // FX, is not among them, as it is shown through the FX tree.
        const QList<std::pair<int, QString>> names {{1, "Input Channel"}, {2, "Mix Channel"}, {3, "Preamp Model"},
            {4, "Gate"}, {5, "Parametric EQ"}, {6, "Graphic EQ"}, {7, "Compressor"}, {9, "User Permissions"},
            {10, "Input Channel Patch"}};
        for (const auto& [type, name] : names) {
            QCOMPARE(mManager->ModelForLibraryType(type, true)->modelName(), name);
            QCOMPARE(mManager->ModelForLibraryType(type, false)->modelName(), name);
            QVERIFY(mManager->ModelForLibraryType(type, true) != mManager->ModelForLibraryType(type, false));
        }
        // 0 and 11 lie outside the library types 1 to 10, and 8 has no flat list; all three give
        // nullptr.
        for (int type : {0, 8, 11})
            QCOMPARE(mManager->ModelForLibraryType(type, false), nullptr);
        const QList<std::pair<cParamDriver*, int>> options {{mManager->optionHpfDriver(), 36},
            {mManager->optionPreampDriver(), 32}, {mManager->optionNameDriver(), 34},
            {mManager->optionColourDriver(), 35}};
        for (const auto& [driver, param] : options) {
            QVERIFY(driver);
            // Each option driver must be bound to its own parameter of DEST_LIBRARYMANAGER, so a
            // swap of two drivers shows up here.
            QVERIFY(driver->HoldsKey({false, DEST_LIBRARYMANAGER, UBYTE(param), 0}));
        }
        // The factory lists are filled, the user lists wait for the first rebuild.
        QVERIFY(mManager->ModelForLibraryType(LIB_GATE, false)->items()->count() > 0);
        QCOMPARE(mManager->userLibModel()->items()->count(), 0);
        QCOMPARE(mManager->qmlHelper(), nullptr);
    }

    void teardownEmptiesTheOptionDriversFirst()
    {
        // unique_ptr::reset() clears its own pointer before it deletes the object, so the lambda
        // could not reach the manager through mManager during teardown.
        cLibraryManager* manager = mManager.get();
        QPointer<cParamDriver> hpf = manager->optionHpfDriver();
        bool emptiedWhileAlive = false;
        // Runs inside the destructor. The getter must already return null while the driver still
        // exists, so that a listener reacting to the signal does not pick up a driver about to be
        // deleted.
        connect(manager, &cLibraryManager::optionHpfDriverChanged, this,
            [&] { emptiedWhileAlive = !manager->optionHpfDriver() && !hpf.isNull(); });
        mHub->FillUser(0, LIB_GATE, "Gate");
        mManager->RebuildUserLibModelsSlot();
        // The spy is made after the rebuild, so its count of 1 comes from the teardown alone.
        QSignalSpy userLib(mManager.get(), &cLibraryManager::userLibModelChanged);
        mManager.reset();
        QVERIFY(emptiedWhileAlive);
        QVERIFY(hpf.isNull());
        QCOMPARE(userLib.count(), 1);
    }

    void substringForFileType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        // The position in this array is the type number. 0 and 11 are both outside the range and
        // share the tag LIB_NULL.
        const char* tags[] = {"LIB_NULL", "IpCh", "MixCh", "PreMod", "Gate", "PEQ", "GEQ", "Comp", "FX", "User",
            "IpPatch", "LIB_NULL"};
        for (int type = 0; type <= 11; ++type)
            QTest::newRow(tags[type]) << type << QString::fromLatin1(tags[type]);
        QTest::newRow("255") << 255 << QStringLiteral("LIB_NULL");
    }
    void substringForFileType()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        QCOMPARE(mManager->substringForFileType(UBYTE(type)), tag);
    }

    void libraryFileNames()
    {
        QCOMPARE(cLibraryManager::LibraryFileName(0), QStringLiteral("LIB000.DAT"));
        QCOMPARE(cLibraryManager::LibraryFileName(42), QStringLiteral("LIB042.DAT"));
        QCOMPARE(cLibraryManager::LibraryFileName(511), QStringLiteral("LIB511.DAT"));
        // One of the five entries qualifies. LIB1.DAT has too few digits, LIB0001.DAT too many,
        // SCENE001.DAT another prefix, and LIB002.DAT is a folder.
        Write(Show() + "/LIB001.DAT", "x");
        Write(Show() + "/LIB1.DAT", "x");
        Write(Show() + "/LIB0001.DAT", "x");
        Write(Show() + "/SCENE001.DAT", "x");
        QVERIFY(QDir().mkpath(Show() + "/LIB002.DAT"));
        QCOMPARE(Files(Show()), QStringList {"LIB001.DAT"});
    }

    void loadFillsTheNumberedSlotsAndEmptiesTheRest()
    {
        mHub->FillUser(0, LIB_GATE, "Old");
        mHub->FillUser(3, LIB_GATE, "Old three");
        // The number in the file name chooses the slot: LIB003.DAT replaces the old slot 3 and
        // LIB010.DAT fills slot 10, while the old slot 0 has no file and must end up empty.
        Write(Show() + "/LIB003.DAT", RecordBytes(LIB_PEQ, "Three"));
        Write(Show() + "/LIB010.DAT", RecordBytes(LIB_COMP, "Ten"));
        mManager->LoadAllLibrariesFromPath(Show(), true);
        for (int i = 0; i < 512; ++i)
            QCOMPARE(Valid(i), i == 3 || i == 10);
        QCOMPARE(SlotName(3), QStringLiteral("Three"));
        QCOMPARE(mHub->store->UserLibrary(10)->Library().type, LIB_COMP);
        QCOMPARE(mManager->lastImportFailureCount(), 0);
        // PEQ is type 5 and COMP is type 7, so slot 3 is listed before slot 10.
        QCOMPARE(Values(mManager->userLibModel()), (QList<int> {3, 10}));
    }

    void aFolderWithoutFilesEmptiesEverySlot_data()
    {
        QTest::addColumn<bool>("load");
        QTest::newRow("loaded") << true;
        QTest::newRow("not loaded") << false;
    }
    void aFolderWithoutFilesEmptiesEverySlot()
    {
        QFETCH(bool, load);
        // A first load with a damaged file sets the failure count to 1; without it the return to 0
        // would be no change and the signal could not be tested.
        Write(Show() + "/LIB001.DAT", QByteArray(10, 'x'));
        mManager->LoadAllLibrariesFromPath(Show(), true);
        QCOMPARE(mManager->lastImportFailureCount(), 1);
        mHub->FillUser(7, LIB_GATE, "Gate");
        QFile::remove(Show() + "/LIB001.DAT");
        QSignalSpy count(mManager.get(), &cLibraryManager::lastImportFailureCountChanged);
        // With no file in the folder both values of the flag must empty the slots and reset the
        // count.
        mManager->LoadAllLibrariesFromPath(Show(), load);
        QVERIFY(!Valid(7));
        QCOMPARE(mManager->lastImportFailureCount(), 0);
        QCOMPARE(count.count(), 1);
        QCOMPARE(mManager->userLibModel()->items()->count(), 0);
    }

    // Every file that is not one valid record fills no slot and counts once; its
    // neighbour still loads.
    void aBadFileFillsNothingAndIsCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = RecordBytes(LIB_GATE, "Gate");
        QByteArray badCrc = good;
        // The byte is changed in the finished image. XOR with a value other than zero makes sure
        // that it differs from before.
        badCrc[200] = char(badCrc[200] ^ 0x55);
        sLibrary newer = cLibraryTestHub::Record(LIB_GATE, "Newer");
        newer.version[0] = 2;
        sLibrary unknown = cLibraryTestHub::Record(LIB_GATE, "Unknown");
        // Type and version are changed in the record before RecordBytes() makes the image, so
        // these rows differ from badCrc, where the image itself is altered.
        unknown.type = eLibraryType(11);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("511 bytes") << good.left(511);
        QTest::newRow("513 bytes") << good + QByteArray(1, '\0');
        // 512 good bytes plus 101888 more make exactly 102400. The file begins with a valid
        // record, so its length is the only thing wrong with it.
        QTest::newRow("100 KB") << good + QByteArray(100 * 1024 - 512, '\xFF');
        QTest::newRow("bad CRC") << badCrc;
        QTest::newRow("wrong version") << RecordBytes(newer);
        QTest::newRow("type out of range") << RecordBytes(unknown);
    }
    void aBadFileFillsNothingAndIsCounted()
    {
        QFETCH(QByteArray, bytes);
        Write(Show() + "/LIB001.DAT", bytes);
        // The good neighbour shows that a bad file does not stop the load.
        Write(Show() + "/LIB002.DAT", RecordBytes(LIB_PEQ, "Good"));
        mManager->LoadAllLibrariesFromPath(Show(), true);
        QVERIFY(!Valid(1));
        QVERIFY(Valid(2));
        QCOMPARE(mManager->lastImportFailureCount(), 1);
        // Listed in the working folder, not enabled.
        Write(WorkLib() + "/LIB001.DAT", bytes);
        mManager->RebuildStorageLibModelAtPath(WorkLib(), false);
        QCOMPARE(mManager->storageUserLibModel()->items()->count(), 1);
        // The working list treats a bad file differently from a load: it stays visible, so that it
        // can be deleted, but it is disabled.
        QVERIFY(!mManager->storageUserLibModel()->itemAt(0)->enabled());
    }

    void badFilesAndHighNumbersAreCountedEachTime()
    {
        Write(Show() + "/LIB001.DAT", QByteArray(511, 'x'));
        Write(Show() + "/LIB004.DAT", QByteArray());
        Write(Show() + "/LIB600.DAT", QByteArray(3, 'x'));
        Write(Show() + "/LIB601.DAT", RecordBytes(LIB_GATE, "High"));
        mManager->LoadAllLibrariesFromPath(Show(), true);
        // Four files give three failures. The last slot is 511, so neither LIB600.DAT nor
        // LIB601.DAT has a place to go, not even with a valid record, and of these two just one
        // adds to the count.
        QCOMPARE(mManager->lastImportFailureCount(), 3);
        for (int i = 0; i < 512; ++i)
            QVERIFY(!Valid(i));
    }

    void twoNamesOfOneNumberFillFromTheFirst()
    {
        // Both names stand for slot 5. LIB005.DAT sorts first and wins; the other one is passed
        // over without being counted as a failure.
        Write(Show() + "/LIB005.DAT", RecordBytes(LIB_GATE, "First"));
        Write(Show() + "/LIB05X.DAT", RecordBytes(LIB_GATE, "Second"));
        mManager->LoadAllLibrariesFromPath(Show(), true);
        QCOMPARE(SlotName(5), QStringLiteral("First"));
        QCOMPARE(mManager->lastImportFailureCount(), 0);
    }

    void saveLeavesOneFilePerValidSlot()
    {
        // Files 0 to 8 exist beforehand, but of these just slots 0, 2 and 7 are filled. Saving
        // must therefore delete 1, 3, 4, 5, 6 and 8, or a later load would bring the old records
        // back.
        for (int i = 0; i < 9; ++i)
            Write(Show() + "/" + cLibraryManager::LibraryFileName(i), RecordBytes(LIB_GATE, "Stale"));
        const QList<int> slots {0, 2, 7, 100, 511};
        for (int slot : slots)
            mHub->FillUser(std::size_t(slot), LIB_COMP, qPrintable(QStringLiteral("Slot %1").arg(slot)));
        // The trailing slash must not matter to the save.
        mManager->SaveAllLibrariesToPath(Show() + "/");
        QStringList expected;
        for (int slot : slots)
            expected.append(cLibraryManager::LibraryFileName(slot));
        QCOMPARE(Files(Show()), expected);
        for (int slot : slots) {
            const QByteArray bytes = Read(Show() + "/" + cLibraryManager::LibraryFileName(slot));
            QCOMPARE(bytes, QByteArray(reinterpret_cast<const char*>(mHub->store->UserLibrary(std::size_t(slot))->Image()), 512));
        }
        // And back again.
        mHub->ClearUser();
        mManager->LoadAllLibrariesFromPath(Show(), true);
        for (int slot : slots)
            QCOMPARE(SlotName(slot), QStringLiteral("Slot %1").arg(slot));
    }

    void restoreReloadsTheFactoryPresets()
    {
        // The state is noted before the slot is made invalid, so the test does not rely on factory
        // slot 0 being valid; the restore has to bring back whatever was there.
        const QString before = mHub->store->FactoryProcLibrary(0)->IsValid() ? QStringLiteral("valid") : QString();
        {
            cBrioSystemLocker lock;
            mHub->store->FactoryProcLibrary(0)->SetValid(false);
        }
        Write(Show() + "/LIB002.DAT", RecordBytes(LIB_PEQ, "Two"));
        mManager->RestoreLibrariesFromPath(Show(), true);
        QVERIFY(Valid(2));
        QCOMPARE(mHub->store->FactoryProcLibrary(0)->IsValid() ? QStringLiteral("valid") : QString(), before);
        // Clearing must empty the slot and the list together, without a separate rebuild.
        mManager->ClearAllLibraries();
        QVERIFY(!Valid(2));
        QCOMPARE(mManager->userLibModel()->items()->count(), 0);
    }

    // The local list: every type, grouped by ascending type, by name within; the type
    // menus only their own. The 512 items are the same objects every time.
    void userListsGroupByTypeAndReuseTheirItems()
    {
        // The slots run almost against the type order: the patch in slot 0 has type 10 and the
        // channel in slot 5 has type 1. A list in slot order would fail.
        mHub->FillUser(0, LIB_INPUTPATCH, "Patch");
        mHub->FillUser(1, LIB_FX, "Hall");
        mHub->FillUser(2, LIB_USERPERMISSIONS, "Crew");
        mHub->FillUser(3, LIB_GATE, "gate 10");
        mHub->FillUser(4, LIB_GATE, "Gate 9");
        mHub->FillUser(5, LIB_INPUTCHANNEL, "Vox");
        mManager->RebuildUserLibModelsSlot();
        QCOMPARE(Texts(mManager->userLibModel()), (QStringList {"Vox", "Gate 9", "gate 10", "Hall", "Crew", "Patch"}));
        QCOMPARE(Texts(mManager->ModelForLibraryType(LIB_GATE, true)), (QStringList {"Gate 9", "gate 10"}));
        // Position 3 is "Hall", after one channel and two gates; its type must lead back to the FX
        // tag.
        QCOMPARE(mManager->substringForFileType(UBYTE(mManager->userLibModel()->itemAt(3)->type())), QStringLiteral("FX"));
        QCOMPARE(mManager->userLibraryFxModel()->model()->items()->count(), 10);
        QCOMPARE(Texts(mManager->userLibraryFxModel()->CategoryModel(0)), QStringList {"Hall"});
        iQtMenuItemInterface* first = mManager->userLibModel()->itemAt(0);
        // The items belong to the manager and not to the model, so rebuilding a list does not
        // delete them, and a pointer held by a view stays good.
        QCOMPARE(first->parent(), mManager.get());
        mManager->RebuildUserLibModelsSlot();
        QCOMPARE(mManager->userLibModel()->itemAt(0), first);
    }

    // A factory slot of a type no library has is logged and left out.
    void factoryListsSkipBadTypes()
    {
        // The factory lists are filled in the constructor, so the bad types must be in the store
        // before a new manager is made.
        mManager.reset();
        {
            cBrioSystemLocker lock;
            mHub->store->FactoryProcLibrary(0)->Library().type = LIB_NULL;
            mHub->store->FactoryProcLibrary(1)->Library().type = eLibraryType(11);
        }
        LogCapture log;
        mManager = std::make_unique<cLibraryManager>(mWorkingFS.get(), nullptr);
        QCOMPARE(log.count(QStringLiteral("RebuildFactoryLibModelsSlot Invalid Type:0")), 1);
        QCOMPARE(log.count(QStringLiteral("RebuildFactoryLibModelsSlot Invalid Type:11")), 1);
        int listed = 0;
        for (int type = 1; type <= 10; ++type) {
            // Type 8 has no list, so it is skipped here.
            if (cMenuModel* model = mManager->ModelForLibraryType(type, false)) {
                const QList<int> values = Values(model);
                QVERIFY(!values.contains(0) && !values.contains(1));
                QVERIFY(std::is_sorted(values.begin(), values.end()));
                listed += int(values.size());
            }
        }
        // All slots except the two spoiled ones must be listed exactly once over all types.
        QCOMPARE(listed, cLibraryManager::kFactoryProcSlots - 2);
    }

    void workingListShowsTheFolder()
    {
        Write(WorkLib() + "/LIB000.DAT", RecordBytes(LIB_PEQ, "b eq"));
        Write(WorkLib() + "/LIB001.DAT", RecordBytes(LIB_GATE, ""));
        Write(WorkLib() + "/LIB002.DAT", RecordBytes(LIB_PEQ, "A eq"));
        Write(WorkLib() + "/LIB007.DAT", QByteArray(100, 'x'));
        LogCapture log;
        mManager->RebuildStorageLibModelAtPath(WorkLib(), false);
        const cMenuModel* list = mManager->storageUserLibModel();
        // The damaged file comes first under its file name. The valid ones follow by type and then
        // by name: the gate has an empty name and shows its file name instead, then "A eq" comes
        // before "b eq" regardless of case.
        QCOMPARE(Texts(list), (QStringList {"LIB007.DAT", "LIB001.DAT", "A eq", "b eq"}));
        // The values are the file numbers in list order; deleting or overwriting depends on this
        // link back from position to file.
        QCOMPARE(Values(list), (QList<int> {7, 1, 2, 0}));
        QCOMPARE(list->itemAt(1)->subtext(), WorkLib() + "/LIB001.DAT");
        QCOMPARE(list->itemAt(2)->type(), int(LIB_PEQ));
        QVERIFY(!list->itemAt(0)->enabled());
        QVERIFY(list->itemAt(1)->enabled());
        QCOMPARE(log.count(QStringLiteral("Invalid library found at path:") + WorkLib() + "/LIB007.DAT"), 1);
        // Cleared only, or a folder that is no working folder any more: empty.
        mManager->RebuildStorageLibModelAtPath(WorkLib(), true);
        QCOMPARE(list->items()->count(), 0);
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        QCOMPARE(list->items()->count(), 4);
        // LIBRARY and its four files are untouched, but without SCENES the folder no longer counts
        // as a working folder.
        QVERIFY(QDir(Work() + "/SCENES").removeRecursively());
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        QCOMPARE(list->items()->count(), 0);
    }

    void copyToWorkingTakesTheFirstFreeNumber_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<int>("written"); // -1: refused
        QList<int> full;
        for (int i = 0; i < 300; ++i)
            full.append(i);
        QTest::newRow("empty folder") << QList<int> {} << 0;
        QTest::newRow("LIB001 alone") << QList<int> {1} << 0;
        QTest::newRow("gap at 2") << QList<int> {0, 1, 3} << 2;
        QTest::newRow("LIB005 alone") << QList<int> {5} << 0;
        // A solid run from 000 to 299 offers no number. With 305 present as well, the gap behind
        // the run is found and 300 is given.
        QTest::newRow("000 to 299") << full << -1;
        QTest::newRow("000 to 299 and 305") << (full + QList<int> {305}) << 300;
    }
    void copyToWorkingTakesTheFirstFreeNumber()
    {
        QFETCH(QList<int>, present);
        QFETCH(int, written);
        // The stale record differs from the one being copied, so any file overwritten by mistake
        // shows in its bytes.
        const QByteArray stale = RecordBytes(LIB_GATE, "Stale");
        for (int n : present)
            Write(WorkLib() + "/" + cLibraryManager::LibraryFileName(n), stale);
        mHub->FillUser(9, LIB_COMP, "Bus Comp");
        mManager->RebuildUserLibModelsSlot();
        // Asked before the copy, since the copy itself uses up this number.
        QCOMPARE(cLibraryManager::FirstFreeLibraryNumberAtPath(WorkLib()), written);
        QCOMPARE(mManager->copyLocalToWorking(0), written >= 0);
        QCOMPARE(Files(WorkLib()).size(), present.size() + (written >= 0 ? 1 : 0));
        for (int n : present)
            QCOMPARE(Read(WorkLib() + "/" + cLibraryManager::LibraryFileName(n)), stale);
        if (written >= 0) {
            QCOMPARE(Read(WorkLib() + "/" + cLibraryManager::LibraryFileName(written)),
                RecordBytes(LIB_COMP, "Bus Comp"));
            // The copy must also refresh the working list, so the new file can be found there by
            // its number.
            QCOMPARE(mManager->storageUserLibModel()->indexForValue(written) >= 0, true);
        }
    }

    void copyToWorkingNeedsAValidLocalLibrary()
    {
        // No slot is filled, so position 0 of the local list does not exist; the refusal must come
        // before any file is made.
        LogCapture log;
        QVERIFY(!mManager->copyLocalToWorking(0));
        QCOMPARE(log.lines(), QStringList {"copyLocalToWorking No local library found at index:0"});
        QVERIFY(Files(WorkLib()).isEmpty());
    }

    // Without a working folder nothing is written anywhere.
    void withoutAWorkingFolderNothingIsWritten()
    {
        // The new manager is built before the assignment destroys the old one, so for a moment
        // both exist.
        mManager = std::make_unique<cLibraryManager>(nullptr, nullptr);
        // The local library is valid, so the missing working folder is the only reason left for
        // the refusal.
        mHub->FillUser(0, LIB_GATE, "Gate");
        mManager->RebuildUserLibModelsSlot();
        LogCapture log;
        QVERIFY(!mManager->copyLocalToWorking(0));
        mManager->SaveAllLibrariesToPath(QString());
        QCOMPARE(log.lines(), (QStringList {"copyLocalToWorking No working library folder: ",
                                  "SaveAllLibrariesToPath No folder"}));
        // An empty folder name joined to a file name would lead to the root folder or to the
        // current one, so both places are checked.
        QVERIFY(!QFile::exists(QStringLiteral("/LIB000.DAT")));
        QVERIFY(!QFile::exists(QStringLiteral("LIB000.DAT")));
        QCOMPARE(mManager->storageUserLibModel()->items()->count(), 0);
    }

    void copyToLocalFillsTheFirstFreeSlotAndTheArchive()
    {
        Write(WorkLib() + "/LIB004.DAT", RecordBytes(LIB_GEQ, "Room"));
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        mHub->FillUser(0, LIB_GATE, "Taken");
        // Slot 0 is taken, so the record goes to slot 1. Its copy in the current show is named
        // after that slot, LIB001.DAT, and not after its source LIB004.DAT.
        QVERIFY(mManager->copyWorkingToLocal(0));
        QVERIFY(Valid(1));
        QCOMPARE(SlotName(1), QStringLiteral("Room"));
        QCOMPARE(Read(cFileIO::CurrentShowPath() + "/LIB001.DAT"), RecordBytes(LIB_GEQ, "Room"));
        QCOMPARE(Texts(mManager->userLibModel()), (QStringList {"Taken", "Room"}));
        // The working list has one item, so 1 is the first position past its end.
        QVERIFY(!mManager->copyWorkingToLocal(1));
        QVERIFY(!mManager->copyWorkingToLocal(-1));
    }

    void copyToLocalRefusesWithoutFreeSlotOrValidFile_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("512 slots in use") << true << RecordBytes(LIB_GEQ, "Room");
        QTest::newRow("damaged file") << false << RecordBytes(LIB_GEQ, "Room").left(500);
    }
    void copyToLocalRefusesWithoutFreeSlotOrValidFile()
    {
        QFETCH(bool, full);
        QFETCH(QByteArray, bytes);
        if (full)
            FillAll();
        Write(WorkLib() + "/LIB004.DAT", bytes);
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        QVERIFY(!mManager->copyWorkingToLocal(0));
        for (int i = 0; i < 512; ++i)
            QCOMPARE(Valid(i), full);
        QVERIFY(Files(cFileIO::CurrentShowPath()).isEmpty());
    }

    void overwriteLocalKeepsTheSlotForADamagedFile()
    {
        mHub->FillUser(6, LIB_GATE, "Mine");
        mManager->RebuildUserLibModelsSlot();
        Write(WorkLib() + "/LIB000.DAT", RecordBytes(LIB_GATE, "Theirs").left(400));
        Write(WorkLib() + "/LIB001.DAT", RecordBytes(LIB_GATE, "Theirs"));
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        // The position is looked up by file number, because the sorting decides where the damaged
        // file stands in the list.
        const int damaged = mManager->storageUserLibModel()->indexForValue(0);
        // The file must be checked before the slot is touched; a slot emptied first would lose
        // "Mine" with nothing to replace it.
        mManager->overwriteLocal(0, damaged);
        QVERIFY(Valid(6));
        QCOMPARE(SlotName(6), QStringLiteral("Mine"));
        // Local position 0 stands for slot 6, so the slot and the file LIB006.DAT in the current
        // show both take the new record.
        mManager->overwriteLocal(0, mManager->storageUserLibModel()->indexForValue(1));
        QCOMPARE(SlotName(6), QStringLiteral("Theirs"));
        QCOMPARE(mManager->userLibModel()->currentIndex(), 0);
        QCOMPARE(Read(cFileIO::CurrentShowPath() + "/LIB006.DAT"), RecordBytes(LIB_GATE, "Theirs"));
        LogCapture log;
        // The working list has two items and the local list one, so 5 and 3 are both out of range;
        // each call stops with its own message.
        mManager->overwriteLocal(0, 5);
        mManager->overwriteLocal(3, mManager->storageUserLibModel()->indexForValue(1));
        QCOMPARE(log.lines(), (QStringList {"overwriteLocal Invalid working list index:5",
                                  "overwriteLocal local Library number:-1 invalid"}));
        log.clear();
        mManager->overwriteLocal(0, damaged);
        QCOMPARE(log.count(QStringLiteral("overwriteLocal Invalid library found at path:")), 1);
    }

    void overwriteAndDeleteWorkingByNumber()
    {
        Write(WorkLib() + "/LIB003.DAT", RecordBytes(LIB_GATE, "Old"));
        mManager->RebuildStorageLibModelAtPath(WorkLib());
        mHub->FillUser(2, LIB_COMP, "New");
        mManager->RebuildUserLibModelsSlot();
        // The target comes first: position 0 in the working list, then position 0 in the local
        // list. The file keeps its number 3 although the record comes from slot 2.
        mManager->overwriteWorking(0, 0);
        QCOMPARE(Read(WorkLib() + "/LIB003.DAT"), RecordBytes(LIB_COMP, "New"));
        QCOMPARE(Texts(mManager->storageUserLibModel()), QStringList {"New"});
        QCOMPARE(mManager->storageUserLibModel()->currentIndex(), 0);
        LogCapture log;
        mManager->overwriteWorking(4, 0);
        // Working position 0 is valid here, so the missing local library at 9 is what is reported.
        mManager->overwriteWorking(0, 9);
        mManager->deleteWorking(2);
        QCOMPARE(log.lines(), (QStringList {"overwriteWorking Invalid working list index:4",
                                  "overwriteWorking No local library found at source index:9",
                                  "deleteWorking Invalid working list index:2"}));
        mManager->deleteWorking(0);
        QVERIFY(Files(WorkLib()).isEmpty());
        QCOMPARE(mManager->storageUserLibModel()->items()->count(), 0);
    }

    // Offline the responder answers the driver; the manager rebuilds and tells QML.
    void driverResultsRebuildTheUserLists()
    {
        QSignalSpy stored(mManager.get(), &cLibraryManager::libraryStoreDoneSignal);
        QSignalSpy cleared(mManager.get(), &cLibraryManager::libraryClearSignal);
        mManager->LibraryDriver()->SendLibraryStore(0, LIB_GATE, QStringLiteral("Snare"));
        // The store request is answered when the hub ticks, so signal and list are checked after
        // this call and not right after sending.
        mHub->Tick();
        QCOMPARE(stored.count(), 1);
        // Argument 2 of the signal is the name; for the clear signal below, argument 1 is the
        // result flag.
        QCOMPARE(stored.first().at(2).toString(), QStringLiteral("Snare"));
        QCOMPARE(Texts(mManager->userLibModel()), QStringList {"Snare"});
        mManager->LibraryDriver()->SendLibraryClear(0);
        mHub->Tick();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(cleared.first().at(1).toBool(), true);
        QCOMPARE(mManager->userLibModel()->items()->count(), 0);
    }
};

// No GUI is started: the menu models are read directly, without a view.
QTEST_GUILESS_MAIN(tst_LibraryManager)
#include "tst_librarymanager.moc"
