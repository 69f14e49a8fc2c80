/*
 * Copies scenes between the manager's local slots and numbered files in the working folder, and
 * keeps the menu list of those files. Each command turns a list position into a slot or a file
 * entry, lets the manager read or write the image, then refreshes what changed. A working entry's
 * value is its file number and its subtext the path to load from. Loading into a slot is refused
 * while the manager holds no scene data.
 */
#include "shows/SceneFileTransfer.h"

#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuModel.h"
#include "core/Logger.h"
#include "shows/FileIO.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"
#include "shows/ShowsEnvironment.h"
#include "state/scenes/Scene.h"

#include <memory>

namespace {

const QString kCopyToWorkingTitle = QStringLiteral("Copy to Working");
const QString kOverwriteLocalTitle = QStringLiteral("Scene Overwrite Local");
const QString kCopyLocalTitle = QStringLiteral("Scene Copy Local");

void ShowTransferError(const QString& title, const QString& text)
{
    cShowsEnvironment::Instance()->ErrorMessage(title, text);
}

} // namespace

cSceneFileTransfer::cSceneFileTransfer(cSceneManager& manager, cQtWorkingFSManager* workingFS, cMenuModel* storage)
    : mManager(manager)
    , mWorkingFS(workingFS)
    , mStorage(storage)
{}

// An empty result stands for no working file system, no path or a folder that cannot be written,
// so callers have one condition to test.
QString cSceneFileTransfer::ScenesFolder() const
{
    const QString folder = mWorkingFS ? mWorkingFS->ScenesPath() : QString();
    return !folder.isEmpty() && cFileIO::IsWritableDirectory(folder) ? folder : QString();
}

// -1 means no such row. Callers pass it on, and both CopySceneImageFromCache and
// AddLocalSceneFromFileToIndex refuse it.
int cSceneFileTransfer::SlotOfLocal(int localIndex) const
{
    const iQtMenuItemInterface* entry = mManager.filteredSceneMenuModel()->itemAt(localIndex);
    return entry ? entry->value() : -1;
}

iQtMenuItemInterface* cSceneFileTransfer::WorkingEntry(int workingIndex) const
{
    return mStorage->itemAt(workingIndex);
}

// Finds the lowest unused number: files 0, 1 and 3 give 2 at the step from 1 to 3, and a run
// without gaps gives the number after its last. -1 means that number would reach kMaxSceneFiles.
int cSceneFileTransfer::NextFreeSceneFileNumber(const QString& folder)
{
    // Listed by name, which for these names is by number; only the names are needed.
    const QStringList files = cSceneManager::GetSceneFileNames(folder);
    // Starting at -1 lets a missing number 0 count as a gap: a first file 2 is 3 away, so 0 is
    // returned.
    int previous = -1;
    for (const QString& file : files) {
        const int number = cQtWorkingFSManager::NumberFromName(file);
        if (number - previous > 1)
            return previous + 1;
        previous = number;
    }
    return previous + 1 >= kMaxSceneFiles ? -1 : previous + 1;
}

// The list stays empty when clear is set, the working directory is not valid or the folder cannot
// be written.
void cSceneFileTransfer::Rebuild(const QString& workingScenePath, bool clear)
{
    const int current = mStorage->currentIndex();
    const iQtMenuItemInterface* selectedEntry = current >= 0 ? mStorage->itemAt(current) : nullptr;
    // The file number is kept rather than the pointer, as deleteAll destroys the entry and the
    // sorted files may land on other rows.
    const int selected = selectedEntry ? selectedEntry->value() : -1;
    // The entries are the list's own: each rebuild replaces them.
    mStorage->items()->deleteAll();
    if (!mWorkingFS || !mWorkingFS->evaluateWorkingDirIsValid())
        return;
    if (clear || !cFileIO::IsWritableDirectory(workingScenePath))
        return;
    QList<cQtWorkingFSManager::sWorkingFSEntry> files;
    cSceneManager::GetSceneDirsAndNames(workingScenePath, files, true);
    QList<iQtMenuItemInterface*> entries;
    entries.reserve(files.size());
    auto* list = mStorage->items();
    for (const cQtWorkingFSManager::sWorkingFSEntry& file : files) {
        // A file whose scene has no name shows its file name instead. Invalid files are listed
        // too, with their valid flag false.
        entries.append(new cMenuItem(file.name.isEmpty() ? file.fileName : file.name,
            workingScenePath + QLatin1Char('/') + file.fileName, QString(), 0,
            cQtWorkingFSManager::NumberFromName(file.fileName), file.valid, list));
    }
    mStorage->appendItems(entries);
    if (selected != -1) {
        const int row = mStorage->indexForValue(selected);
        if (row >= 0)
            mStorage->setCurrentIndex(row);
    }
}

// Takes a free file number, so no listed scene file is overwritten. Every failure before the
// placeholder leaves the list as it was.
bool cSceneFileTransfer::CopyLocalToWorking(int localIndex)
{
    const QString folder = ScenesFolder();
    if (folder.isEmpty()) {
        BRIO_LOG_ERROR("%s(%d) No working scenes folder", "copyLocalToWorking", localIndex);
        ShowTransferError(kCopyToWorkingTitle, QStringLiteral("Failed to save scene"));
        return false;
    }
    const int number = NextFreeSceneFileNumber(folder);
    if (number == -1) {
        ShowTransferError(
            kCopyToWorkingTitle, QStringLiteral("Failed to save scene to file. Exceeded Maximum Scenes."));
        BRIO_LOG_ERROR("%s Failed to save scene:%d Maximum Exceeded", "copyLocalToWorking", localIndex);
        return false;
    }
    // A slot without a scene or its data writes nothing; a failed write keeps the folder as it was.
    if (mManager.SaveLocalSceneToPath(folder + QLatin1Char('/'), SlotOfLocal(localIndex), number)
        != cSceneManager::eSceneWrite::Written) {
        ShowTransferError(kCopyToWorkingTitle, QStringLiteral("Failed to save scene"));
        return false;
    }
    // Selected now, so the rebuild the new file brings keeps it selected by its number.
    auto* placeholder = new cMenuItem(QString(), QString(), 0, number, mStorage->items());
    mStorage->appendItem(placeholder);
    mStorage->setCurrentIndex(mStorage->items()->count() - 1);
    return true;
}

// Writes under the destination's own number, which replaces that file. The number is read before
// Rebuild, because Rebuild deletes the entry.
void cSceneFileTransfer::OverwriteWorking(int destWorkingIndex, int sourceLocalIndex)
{
    const iQtMenuItemInterface* entry = WorkingEntry(destWorkingIndex);
    const QString folder = ScenesFolder();
    if (!entry || folder.isEmpty())
        return;
    const cSceneManager::eSceneWrite result
        = mManager.SaveLocalSceneToPath(folder + QLatin1Char('/'), SlotOfLocal(sourceLocalIndex), entry->value());
    // A failed write rebuilds the list too; only NothingToWrite skips it.
    if (result != cSceneManager::eSceneWrite::NothingToWrite)
        Rebuild(folder, false);
}

void cSceneFileTransfer::OverwriteLocal(int destLocalIndex, int sourceWorkingIndex)
{
    const iQtMenuItemInterface* entry = WorkingEntry(sourceWorkingIndex);
    if (!entry) {
        ShowTransferError(kOverwriteLocalTitle, QStringLiteral("Source out of range or missing"));
        return;
    }
    if (!mManager.HoldsSceneData()) {
        // With a console connected the slots hold names only: the console's slot would not change.
        BRIO_LOG_ERROR("%s(%d,%d) No scene data held while connected: nothing loaded", "overwriteLocal", destLocalIndex,
            sourceWorkingIndex);
        ShowTransferError(kOverwriteLocalTitle, QStringLiteral("Failed to overwrite scene"));
        return;
    }
    // A missing row gives -1, which as unsigned lies far above the slot count and comes back as
    // OUT_OF_RANGE.
    const int slot = SlotOfLocal(destLocalIndex);
    const int result = mManager.AddLocalSceneFromFileToIndex(entry->subtext(), unsigned(slot));
    switch (result) {
    case cSceneManager::SUCCESS:
        // The cache holds the new scene by now, and the archive file is written from the cache.
        mManager.ArchiveScene(slot);
        Q_EMIT mManager.sceneMenuModelChanged();
        break;
    case cSceneManager::OUT_OF_RANGE:
        ShowTransferError(kOverwriteLocalTitle, QStringLiteral("Failed to overwrite scene"));
        BRIO_LOG_ERROR("%s DestLocalIndex out of range:%d", "overwriteLocal", destLocalIndex);
        break;
    case cSceneManager::NOT_FOUND:
        ShowTransferError(kOverwriteLocalTitle, QStringLiteral("Failed to load file from working"));
        break;
    // BAD_DATA, the result for a file that holds no valid scene, ends up here.
    default:
        ShowTransferError(kOverwriteLocalTitle, QStringLiteral("Unexpected Result:%1").arg(result));
        BRIO_LOG_ERROR("%s Unexpected Result:%d", "overwriteLocal", result);
        break;
    }
}

// The file is loaded into a temporary scene and checked before a slot is looked for, so a bad file
// changes neither cache nor menu.
bool cSceneFileTransfer::CopyWorkingToLocal(int workingIndex)
{
    const iQtMenuItemInterface* entry = WorkingEntry(workingIndex);
    if (!entry)
        return false;
    if (!mManager.HoldsSceneData()) {
        BRIO_LOG_ERROR("%s(%d) No scene data held while connected: nothing copied", "copyWorkingToLocal", workingIndex);
        return false;
    }
    // At most one byte more than an image is read; any other size is refused.
    auto scene = std::make_unique<cScene>();
    if (cSceneManager::InitSceneFromPath(scene.get(), entry->subtext()) != cSceneManager::SUCCESS)
        return false;
    // Needed despite the SUCCESS above: a file of the wrong size also returns SUCCESS, with the
    // scene marked invalid.
    if (!scene->IsValid()) {
        BRIO_LOG_ERROR(
            "%s(%s) Scene->IsValid() -> false", "copyWorkingToLocal", entry->subtext().toLatin1().constData());
        return false;
    }
    // A row of the full model is a slot number, so the index found can be used as the slot
    // directly.
    const int slot = mManager.fullSceneMenuModel()->indexForType(cSceneManager::EMPTY);
    if (slot < 0) {
        ShowTransferError(kCopyLocalTitle, QStringLiteral("No free slots for scene"));
        return false;
    }
    // The cache comes first, since ArchiveScene reads the image from it and would otherwise find
    // nothing to write.
    if (!mManager.StoreSceneToCache(*scene, slot))
        return false;
    mManager.ArchiveScene(slot);
    mManager.RefreshSceneMenuModelFromSceneArray();
    return true;
}

// The file name is rebuilt from the entry's number. The list is rebuilt only when the delete
// succeeds, so a file that stays keeps its row.
void cSceneFileTransfer::DeleteWorking(int destWorkingIndex)
{
    const iQtMenuItemInterface* entry = WorkingEntry(destWorkingIndex);
    const QString folder = ScenesFolder();
    if (!entry || folder.isEmpty())
        return;
    if (cFileIO::DeleteFile(folder + QLatin1Char('/') + cSceneManager::SceneFileName(entry->value()))
        == cFileIO::SUCCESS)
        Rebuild(folder, false);
}
