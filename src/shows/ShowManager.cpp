/*
 * Keeps the list of stored shows and carries out the requests made on it: store, overwrite,
 * delete, rename, share and recall. A store builds the whole folder in a staging place and then
 * swaps it in; a recall checks the state file, hands it to the system, and then loads the scenes
 * and libraries beside it. The archive at cFileIO::CurrentShowPath() is a further copy of the live
 * show, read back at start and when offline mode connects. Each list entry carries its folder path
 * as subtext and its show number as value. The system object is reached only under
 * cBrioSystemLocker.
 */
#include "shows/ShowManager.h"

#include "channels/menus/MenuModel.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/FileSharer.h"
#include "shows/LibraryManager.h"
#include "shows/QtShowManagerDriver.h"
#include "shows/SceneManager.h"
#include "shows/ShowFolderSwap.h"
#include "shows/ShowsEnvironment.h"
#include "shows/sync/SyncManager.h"
#include "state/live/LiveState.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <memory>

namespace {

// The slash is part of the leaf, so it is joined to folders without a trailing one.
// SaveCurrentStateToPath adds a bare leaf instead, which is why its callers end the folder with a
// slash.
const QString kArchivedStateLeaf = QStringLiteral("/NVDATA.DAT");

// The caller holds cBrioSystemLocker. The result is null without a system or when the recipient is
// of another class, so it is tested before use.
cSceneManagerRecipient* ShowSceneRecipient()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}

} // namespace

cShowManager::cShowManager(
    QObject* sceneManager, QObject* libraryManager, cQtWorkingFSManager* workingFSManager, QObject* parent)
    : QObject(parent)
    , mSceneManager(sceneManager)
    , mLibraryManager(libraryManager)
    , mWorkingFS(workingFSManager)
{
    LoadArchivedState();

    mShows = new cMenuModel(QStringLiteral("Shows MenuModel"), this);
    mSyncManager = new cSyncManager(sceneManager, libraryManager, nullptr);
    connect(mSyncManager, &cSyncManager::isPullCompleteChanged, this, &cShowManager::ScenePullCompleteSlot);

    // The last number of each entry is the box id: recallDefaultShow asks for the default scene by
    // it, and the picker is set by looking it up. Id 2, for example, selects the third entry.
    mDefaultShowTypes = new cMenuModel(QStringLiteral("DefaultShowTypes MenuModel"),
        QList<cMenuModel::sSubtextItem> {
            {QStringLiteral("TZ-X Template"), QStringLiteral("TZX.DAT"), 0, 7},
            {QStringLiteral("TZ-S Template"), QStringLiteral("TZS.DAT"), 0, 1},
            {QStringLiteral("TZ-M Template"), QStringLiteral("TZM.DAT"), 0, 2},
            {QStringLiteral("TZ-L Template"), QStringLiteral("TZL.DAT"), 0, 3},
        },
        this);

    // Needs mDefaultShowTypes, so it comes after the model is made. It sets the picker for the id
    // already stored; the connection below follows later changes.
    UpdatePickerIndexForOfflineBoxIdSlot();
    cShowsEnvironment* environment = cShowsEnvironment::Instance();
    if (mWorkingFS)
        connect(mWorkingFS, &cQtWorkingFSManager::RebuildShowsAtPath, this,
            qOverload<const QString&, bool>(&cShowManager::RebuildShowModelAtPath));
    connect(environment, &cShowsEnvironment::offlineBoxIDChanged, this,
        &cShowManager::UpdatePickerIndexForOfflineBoxIdSlot);

    {
        cBrioSystemLocker lock;
        mOfflineDiscovery = new cQtBrio2OfflineDiscoveryObject;
        mDriver = new cQtShowManagerDriver;
        // The inner lambda keeps only the pointer to the reason, which stays valid because string
        // literals live as long as the program.
        auto busyWith = [this](const char* reason) { return [this, reason] { SetBusy(QString::fromLatin1(reason)); }; };
        connect(mDriver, &cQtShowManagerDriver::ShowStoreNewStarted, this, busyWith("Storing new show"));
        connect(mDriver, &cQtShowManagerDriver::ShowOverwriteStarted, this, busyWith("Overwriting show"));
        connect(mDriver, &cQtShowManagerDriver::ShowRecallStartedSignal, this, busyWith("Recalling show"));
        connect(mDriver, &cQtShowManagerDriver::ShowStoreNewDone, this, &cShowManager::ResetBusySlot);
        connect(mDriver, &cQtShowManagerDriver::ShowOverwriteDone, this, &cShowManager::ResetBusySlot);
        connect(mDriver, &cQtShowManagerDriver::ShowRecallDoneSignal, this, &cShowManager::ResetBusySlot);
    }

    RebuildShowModelAtPath(ShowsPath(), false);
    connect(environment, &cShowsEnvironment::settingsReset, this, &cShowManager::PersistentSettingsChangedSlot);
}

// The two models go with their QObject parent; the objects deleted here were made without this one
// as parent. The driver and the discovery object are deleted under the lock, as they were made.
cShowManager::~cShowManager()
{
    delete mSyncManager;
    mSyncManager = nullptr;
    cBrioSystemLocker lock;
    delete mOfflineDiscovery;
    mOfflineDiscovery = nullptr;
    delete mDriver;
    mDriver = nullptr;
}

cSceneManager* cShowManager::Scenes() const
{
    // Null when no manager was given or it is of another class; callers test for that and skip or
    // fail their step.
    return qobject_cast<cSceneManager*>(mSceneManager);
}

cLibraryManager* cShowManager::Libraries() const
{
    return qobject_cast<cLibraryManager*>(mLibraryManager);
}

QString cShowManager::ShowsPath() const
{
    return mWorkingFS ? mWorkingFS->ShowsPath() : QString();
}

QString cShowManager::stringFromShowResult(int Result) const
{
    switch (Result) {
    case SUCCESS: return QStringLiteral("Success");
    case OUT_OF_RANGE: return QStringLiteral("Out of range show index");
    case NOT_FOUND: return QStringLiteral("File not found");
    case INVALID_DATA: return QStringLiteral("Current state invalid");
    case VERSION_NOT_SUPPORTED: return QStringLiteral("Unsupported version");
    case STORAGE_FULL: return QStringLiteral("Storage full");
    case CANNOT_WRITE: return QStringLiteral("Cannot write to file path");
    default: return QStringLiteral("Unknown");
    }
}

// ---- The show list ----

void cShowManager::ClearShowList()
{
    mShows->items()->clear();
}

void cShowManager::RebuildShowModelAtPath(const QString& WorkingShowPath)
{
    RebuildShowModelAtPath(WorkingShowPath, false);
}

// With bClear the list ends up empty and no leftover folder is touched, but the signal is still
// sent. When the working folder is not valid, the list is emptied and the method returns without
// the signal.
void cShowManager::RebuildShowModelAtPath(const QString& WorkingShowPath, bool bClear)
{
    // An empty path stays empty: made absolute it would name the current folder.
    const QString path = WorkingShowPath.isEmpty() ? QString() : QFileInfo(WorkingShowPath).absoluteFilePath();
    if (!mWorkingFS || !mWorkingFS->evaluateWorkingDirIsValid()) {
        ClearShowList();
        return;
    }
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    // Before the folders are read, so that a show put back by Recover is in the new list.
    if (!bClear)
        cShowFolderSwap::Recover(path);
    GetShowDirsAndNames(path, entries, true);
    ClearShowList();
    // A show without a stored name appears under its folder name. SHOW0012 gets the value 12, from
    // which ShowFolderName builds the folder name again for overwrite and delete.
    if (!bClear && cFileIO::IsWritableDirectory(path)) {
        for (const auto& entry : std::as_const(entries))
            mShows->addMenuItem(entry.name.isEmpty() ? entry.fileName : entry.name,
                path + QLatin1Char('/') + entry.fileName, 0, cQtWorkingFSManager::NumberFromName(entry.fileName));
    }
    Q_EMIT rebuiltShowModelSignal();
}

bool cShowManager::evaluateWorkingShowDirIsValid()
{
    const bool valid = mWorkingFS && mWorkingFS->evaluateWorkingDirIsValid();
    if (!valid)
        ClearShowList();
    return valid;
}

// One int carries either a show number, which is zero or more, or the error code; callers take a
// negative result as the error.
int cShowManager::ShowNumberFromMenuIndex(int index) const
{
    if (index >= 0 && index < mShows->items()->count())
        return mShows->itemAt(index)->value();
    BRIO_LOG_ERROR("%s(%d) OUT_OF_RANGE", "ShowNumberFromMenuIndex", index);
    return OUT_OF_RANGE;
}

// ---- Store, overwrite, delete, rename, share ----

int cShowManager::freeShowSlotAvailable() const
{
    // STORAGE_FULL means here that no show number is left. Disk space is not looked at;
    // WriteFailureResult does that after a failed write.
    const QString path = ShowsPath();
    if (!cFileIO::IsWritableDirectory(path))
        return CANNOT_WRITE;
    return FirstFreeShowNumber(path) < 0 ? STORAGE_FULL : SUCCESS;
}

int cShowManager::WriteFailureResult(const QString& folder)
{
    // The failed step does not say why it failed, so the cause is judged by free space: less than
    // one state image left counts as full, anything else as not writable.
    const QStorageInfo storage(folder);
    const bool full = storage.isValid() && storage.bytesAvailable() < qint64(cScene::kImageSize);
    return full ? STORAGE_FULL : CANNOT_WRITE;
}

// A new show writes its show file from name. An overwrite passes writeShowFile as false, name is
// then unused, and the show file comes across with CopyKeptFiles. Each step runs only if those
// before it succeeded, so a failed write never reaches Commit and the show in place stays as it
// was.
int cShowManager::StoreShowToFolder(int number, const QString& name, const QString& showsPath, bool writeShowFile)
{
    if (showsPath.isEmpty()) {
        BRIO_LOG_ERROR("%s - no shows folder", "StoreShowToFolder");
        return CANNOT_WRITE;
    }
    const QString folderName = ShowFolderName(number);
    const QString target = showsPath + QLatin1Char('/') + folderName;
    const QString staging = cShowFolderSwap::StagingFolder(showsPath, folderName);
    bool ok = cShowFolderSwap::PrepareStaging(staging);
    if (ok && !writeShowFile)
        ok = cShowFolderSwap::CopyKeptFiles(target, staging);
    ok = ok && SaveShowToPath(name, staging + QLatin1Char('/'), writeShowFile, true, true);
    ok = ok && cShowFolderSwap::Commit(staging, target);
    if (ok)
        return SUCCESS;
    // Measured before Discard, which frees the space the staging folder took and could make a full
    // disk look roomy.
    const int result = WriteFailureResult(showsPath);
    cShowFolderSwap::Discard(staging);
    BRIO_LOG_ERROR("%s Failed to store show:%s", "StoreShowToFolder", target.toLatin1().constData());
    return result;
}

int cShowManager::saveCurrentShowToWorkingFolder(const QString& Name)
{
    const QString path = ShowsPath();
    if (!cFileIO::IsWritableDirectory(path)) {
        BRIO_LOG_ERROR("WorkingShowsDirectory: %s in invalid", path.toLatin1().constData());
        return NOT_FOUND;
    }
    // A show left aside by an interrupted overwrite goes back before a number is chosen.
    cShowFolderSwap::Recover(path);
    // Gaps are filled first: with SHOW0000, SHOW0001 and SHOW0003 present the number is 2, and an
    // empty Name becomes "SHOW0002".
    const int number = FirstFreeShowNumber(path);
    if (number < 0)
        return STORAGE_FULL;
    const QString name = Name.isEmpty() ? ShowFolderName(number) : Name;
    const int result = StoreShowToFolder(number, name, path, true);
    return result == SUCCESS ? number : result;
}

int cShowManager::overwriteShow(int Index)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    const QString path = ShowsPath();
    if (!cFileIO::IsWritableDirectory(path)) {
        BRIO_LOG_ERROR("mWorkingShowsString: %s in invalid", path.toLatin1().constData());
        return CANNOT_WRITE;
    }
    cShowFolderSwap::Recover(path);
    // A show that went away meanwhile is not made again without its name.
    const QString folder = path + QLatin1Char('/') + ShowFolderName(number);
    const QFileInfo info(folder);
    // isDir follows links, so a link to a folder would pass without the second test.
    if (!info.isDir() || info.isSymLink()) {
        BRIO_LOG_ERROR("Invalid path: %s", folder.toLatin1().constData());
        return CANNOT_WRITE;
    }
    return StoreShowToFolder(number, QString(), path, false);
}

int cShowManager::deleteShow(int Index)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    const QString path = ShowsPath();
    if (path.isEmpty()) {
        BRIO_LOG_ERROR("Invalid path: %s", "");
        return CANNOT_WRITE;
    }
    const QString folder = path + QLatin1Char('/') + ShowFolderName(number) + QLatin1Char('/');
    // A path ending in a slash names what a link points to, so the slash is cut off before asking
    // whether the folder itself is a link.
    if (!cFileIO::IsWritableDirectory(folder) || QFileInfo(folder.chopped(1)).isSymLink()) {
        BRIO_LOG_ERROR("Invalid path: %s", folder.toLatin1().constData());
        return CANNOT_WRITE;
    }
    return cFileIO::RemoveDirectory(folder) == cFileIO::SUCCESS ? SUCCESS : CANNOT_WRITE;
}

void cShowManager::renameShow(const QString& ShowName, int Index)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return;
    iQtMenuItemInterface* entry = mShows->itemAt(Index);
    // Number and folder are taken first, because the rebuild below empties the list this entry
    // belongs to. Only the name inside the show file changes; the folder keeps its own.
    const int number = entry->value();
    const QString folder = entry->subtext();
    if (RenameShowFile(ShowName, folder) != 0)
        return;
    entry->setButtonText(ShowName);
    RebuildShowModelAtPath(ShowsPath(), false);
    // The rebuild reads the name back as stored, so "Café €" is listed as "Caf. ?". The new name
    // may sort elsewhere, hence the search by number.
    mShows->setCurrentIndex(mShows->indexForValue(number));
}

int cShowManager::shareShow(int Index, QQuickItem* parentItem)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return OUT_OF_RANGE;
    const iQtMenuItemInterface* entry = mShows->itemAt(Index);
    cFileSharer::ShareDirectory(entry->subtext(), entry->buttonText(), parentItem);
    return SUCCESS;
}

// ---- Recall ----

int cShowManager::RecallSceneAsShow(const cScene* scene)
{
    if (!scene) {
        Q_EMIT recallFailedSignal();
        return NOT_FOUND;
    }
    bool recalled = false;
    {
        // The lock ends with this block, so the failure signal below is sent without it.
        cBrioSystemLocker lock;
        cBrioSystem* system = GetBrioSystem();
        recalled = system && system->RecallShow(scene, false);
        if (recalled) {
            if (cSceneManager* scenes = Scenes())
                scenes->SendLocalInitFromNvSlot(NV_UPDATE_SHOW);
        }
    }
    if (!recalled) {
        Q_EMIT recallFailedSignal();
        return VERSION_NOT_SUPPORTED;
    }
    return SUCCESS;
}

int cShowManager::RecallShowFromFolder(const QString& folder)
{
    auto scene = std::make_unique<cScene>();
    int result = GetCurrentStateFromFilePath(*scene, folder + kArchivedStateLeaf);
    if (result != SUCCESS)
        return result;
    result = RecallSceneAsShow(scene.get());
    if (result != SUCCESS)
        return result;
    // The state is already in force here, but a directly connected receiver runs before the scenes
    // and libraries are loaded.
    Q_EMIT recallSuccessSignal();
    if (cSceneManager* scenes = Scenes())
        scenes->LoadAllScenesFromPath(folder);
    if (cLibraryManager* libraries = Libraries())
        libraries->LoadAllLibrariesFromPath(folder, true);
    // Last, because the archive is written from the scenes and libraries the managers hold at this
    // moment.
    archiveCurrentShow();
    return SUCCESS;
}

int cShowManager::recallShow(int Index)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return OUT_OF_RANGE;
    return RecallShowFromFolder(mShows->itemAt(Index)->subtext());
}

void cShowManager::recallDefaultShow(int Index)
{
    if (Index < 0 || Index >= mDefaultShowTypes->items()->count()) {
        BRIO_LOG_ERROR("%s - Failed with result:%d", "recallDefaultShow", int(OUT_OF_RANGE));
        return;
    }
    const int boxId = mDefaultShowTypes->itemAt(Index)->value();
    const cScene* scene = nullptr;
    {
        cBrioSystemLocker lock;
        if (cSceneManagerRecipient* recipient = ShowSceneRecipient())
            scene = recipient->GetDefaultShowScene(boxId);
    }
    if (!scene)
        BRIO_LOG_ERROR("%s - Scene == nullptr", "recallDefaultShow");
    // A null scene is passed on deliberately: RecallSceneAsShow sends the failure signal and
    // returns NOT_FOUND, so the code below the check always has a scene.
    const int result = RecallSceneAsShow(scene);
    if (result != SUCCESS) {
        // The show in hand stays whole: its scenes and libraries are kept.
        BRIO_LOG_ERROR("%s - Failed with result:%d", "recallDefaultShow", result);
        return;
    }
    // Cleared before ArchiveScene, which writes out what the managers hold.
    if (cSceneManager* scenes = Scenes())
        scenes->ClearAllScenes();
    if (cLibraryManager* libraries = Libraries())
        libraries->ClearAllLibraries();
    ArchiveScene(*scene, true, true);
    setOfflineBoxId(UBYTE(boxId));
}

// ---- The offline model ----

void cShowManager::setOfflineBoxId(UBYTE BoxId)
{
    // Only the offline console changes model: while the system is a console's (online)
    // the model is stored for the next offline start, and the session is left alone.
    bool offline = false;
    {
        cBrioSystemLocker lock;
        cBrioSystem* system = GetBrioSystem();
        offline = system && system->IsOffline();
    }
    if (mOfflineDiscovery && offline)
        mOfflineDiscovery->Start(BoxId);
    cShowsEnvironment::Instance()->SetOfflineBoxID(BoxId);
}

void cShowManager::UpdatePickerIndexForOfflineBoxIdSlot()
{
    const int index = mDefaultShowTypes->indexForValue(cShowsEnvironment::Instance()->OfflineBoxID());
    mDefaultShowTypes->setCurrentIndex(index < 0 ? 0 : index);
}

// ---- The archive ----

void cShowManager::RegisterShowScene(const cScene& scene)
{
    cBrioSystemLocker lock;
    if (cSceneManagerRecipient* recipient = ShowSceneRecipient())
        recipient->SetShowScene(scene);
}

// The state file is packed from the live state by SaveCurrentStateToPath, not from scene; scene
// only goes to the recipient, even when writing failed. No show file is written, so the name
// passed on has no effect.
bool cShowManager::ArchiveScene(const cScene& scene, bool withScenes, bool withLibraries)
{
    const QString folder = cFileIO::CurrentShowPath();
    bool ok = cFileIO::IsWritableDirectory(folder);
    if (!ok)
        BRIO_LOG_ERROR("%s Cannot write the archive: %s", "ArchiveScene", folder.toLatin1().constData());
    else
        ok = SaveShowToPath(QString::fromLatin1(kArchiveShowName), folder + QLatin1Char('/'), false, withScenes,
            withLibraries);
    RegisterShowScene(scene);
    return ok;
}

bool cShowManager::ArchiveLiveState(bool withScenes)
{
    // Copied under the lock so that the state cannot change midway; the scene and library files
    // are then written without holding it here.
    auto copy = std::make_unique<cScene>();
    {
        cBrioSystemLocker lock;
        cBrioSystem* system = GetBrioSystem();
        const cNVData* live = system ? system->GetLiveState() : nullptr;
        if (!live) {
            BRIO_LOG_ERROR("%s - no live state to archive", withScenes ? "archiveCurrentShow" : "archiveCurrentState");
            return false;
        }
        *copy = static_cast<const cScene&>(*live);
    }
    return ArchiveScene(*copy, withScenes, true);
}

void cShowManager::archiveCurrentState()
{
    // Scene files already in the archive stay as they are; the libraries and the state are
    // written.
    ArchiveLiveState(false);
}

void cShowManager::archiveCurrentShow()
{
    ArchiveLiveState(true);
}

void cShowManager::LoadArchivedState()
{
    auto scene = std::make_unique<cScene>();
    const QString path = cFileIO::CurrentShowPath() + kArchivedStateLeaf;
    // The file test comes first so that an absent archive logs no error. An invalid scene is
    // registered all the same, replacing whatever the recipient had.
    if (!QFileInfo(path).isFile() || GetCurrentStateFromFilePath(*scene, path) != SUCCESS)
        scene->SetValid(false);
    RegisterShowScene(*scene);
}

// ---- Slots ----

void cShowManager::offlineModeConnectedSlot()
{
    const QString archive = cFileIO::CurrentShowPath();
    // The state file decides for the whole archive: without it the scenes are cleared and the
    // libraries are restored with the flag false.
    const bool hasState = QFileInfo(archive + kArchivedStateLeaf).isFile();
    if (cSceneManager* scenes = Scenes()) {
        if (hasState)
            scenes->LoadAllScenesFromPath(archive);
        else
            scenes->ClearAllScenes();
    }
    if (cLibraryManager* libraries = Libraries())
        libraries->RestoreLibrariesFromPath(archive, hasState);
}

void cShowManager::offlineModeDisconnectSlot()
{
    archiveCurrentShow();
}

void cShowManager::ScenePullCompleteSlot()
{
    // The signal reports a change either way; only a completed pull goes on.
    if (!mSyncManager || !mSyncManager->isPullComplete())
        return;
    if (cSceneManager* scenes = Scenes())
        scenes->SendLocalInitFromNvSlot(NV_UPDATE_SHOW);
    archiveCurrentShow();
    int boxId = 0;
    {
        cBrioSystemLocker lock;
        if (cBrioSystem* system = GetBrioSystem())
            boxId = system->GetBoxId();
    }
    cShowsEnvironment::Instance()->SetOfflineBoxID(boxId);
}

void cShowManager::PersistentSettingsChangedSlot()
{
    LoadArchivedState();
}

void cShowManager::SetBusy(const QString& reason)
{
    // The reason changes before the flag, so a receiver of busyChanged reads the right text.
    // Operations are not counted: a second start replaces the reason, and the first one done ends
    // the busy state.
    if (reason != mBusyReason) {
        mBusyReason = reason;
        Q_EMIT busyReasonChanged();
    }
    if (!mBusy) {
        mBusy = true;
        Q_EMIT busyChanged();
    }
}

void cShowManager::ResetBusySlot()
{
    if (!mBusyReason.isEmpty()) {
        mBusyReason.clear();
        Q_EMIT busyReasonChanged();
    }
    if (mBusy) {
        mBusy = false;
        Q_EMIT busyChanged();
    }
}
