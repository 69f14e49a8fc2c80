/*
 * Keeps the scene and cue lists in step with the scene driver: user commands go to the driver, and
 * its signals come back to the slots here, which update the entries. The full scene list has one
 * entry per slot, and the filtered one shows a range of the same objects. Cue work and file moves
 * are passed on to cSceneCueList and cSceneFileTransfer. While the cue list is active, list rows
 * and the next index stand for cues instead of scenes. A store, rename or clear shows only once
 * its report arrives; a new crossfade time shows at once.
 */
#include "shows/scenes/SceneManager.h"

#include "channels/menus/MenuModel.h"
#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"
#include "channels/menus/SceneMenuItem.h"
#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/scenes/SceneCueList.h"
#include "shows/scenes/SceneFileTransfer.h"
#include "shows/ShowsEnvironment.h"
#include "state/scenes/Scene.h"

namespace {

// A scene entry list of the slots, each a child of the model's item list.
void FillSceneEntries(cMenuModel* model)
{
    QList<iQtMenuItemInterface*> entries;
    entries.reserve(cSceneManagerBase::kSceneSlots);
    // Entries go in by rising index, so a position in the full list is the slot number; SceneEntry
    // relies on this.
    for (int i = 0; i < cSceneManagerBase::kSceneSlots; ++i)
        entries.append(new cSceneMenuItem(QString(), 0, i, 0, model->items()));
    model->appendItems(entries);
}

} // namespace

cSceneManager::cSceneManager(cQtWorkingFSManager* workingFS, cQtUserPermissionManager* users, QObject* parent)
    : QObject(parent)
    , mUsers(users)
    , mWorkingFS(workingFS)
{
    mFullSceneMenuModel = new cMenuModel(QStringLiteral("SceneMenuModel"), this);
    mStorageSceneMenuModel = new cMenuModel(QStringLiteral("StorageSceneModel"), this);
    mCueMenuModel = new cMenuModel(QStringLiteral("CueMenuModel"), this);
    // Filled before the driver is connected, because the report slots look up their entries in
    // these lists.
    FillSceneEntries(mFullSceneMenuModel);
    FillSceneEntries(mCueMenuModel);

    {
        // The braces end the lock once the driver is made; the connections below are set up
        // without it.
        cBrioSystemLocker lock;
        mSceneDriver = new cQtSceneDriver;
    }
    connect(mSceneDriver, &cQtSceneDriver::SceneChanged, this, &cSceneManager::RefreshSceneAfterBackendChange);
    connect(mSceneDriver, &cQtSceneDriver::CachePullCompleteSignal, this, &cSceneManager::CachePullCompleteSlot);
    connect(mSceneDriver, &cQtSceneDriver::CueListActiveSignal, this, &cSceneManager::CueListActiveSlot);
    connect(mSceneDriver, &cQtSceneDriver::AutoIncrementSignal, this, &cSceneManager::AutoIncrementSlot);
    connect(mSceneDriver, &cQtSceneDriver::CueListAddedSignal, this, &cSceneManager::CueListAddedSlot);
    connect(mSceneDriver, &cQtSceneDriver::CueListRemovedSignal, this, &cSceneManager::CueListRemovedSlot);
    connect(mSceneDriver, &cQtSceneDriver::CueDataUpdated, this, &cSceneManager::CueDataUpdateSlot);
    connect(mSceneDriver, &cQtSceneDriver::SceneStoreDoneSignal, this, &cSceneManager::SceneStoreDoneSlot);
    connect(mSceneDriver, &cQtSceneDriver::SceneStoreClearSignal, this, &cSceneManager::SceneStoreClearSlot);
    connect(mSceneDriver, &cQtSceneDriver::SceneFilterChangedSignal, this, &cSceneManager::SceneFilterChangedSlot);
    // Both of the driver's next indexes feed one property, whose getter picks the one that fits
    // the active list.
    connect(mSceneDriver, &cQtSceneDriver::NextSceneIndexChanged, this, &cSceneManager::nextActiveIndexChanged);
    connect(mSceneDriver, &cQtSceneDriver::NextCueIndexChanged, this, &cSceneManager::nextActiveIndexChanged);
    connect(mSceneDriver, &cQtSceneDriver::CrossFadeSignal, this, &cSceneManager::CrossFadeSlot);
    connect(mSceneDriver, &cQtSceneDriver::CurrentSceneIndexChanged, this, &cSceneManager::CurrentSceneUpdateSlot);
    connect(mSceneDriver, &cQtSceneDriver::NextSceneChanged, this, &cSceneManager::NextSceneUpdateSlot);

    if (mUsers) {
        if (cQtUser* user = mUsers->currentUser()) {
            auto follow = [this, user] { SceneRangeChangedSlot(user->sceneRangeFrom(), user->sceneRangeTo()); };
            connect(user, &cQtUser::sceneRangeFromChanged, this, follow);
            connect(user, &cQtUser::sceneRangeToChanged, this, follow);
        }
    }

    mFilteredSceneMenuModel = new cMenuModel(QStringLiteral("FilteredSceneMenuModel"), this);
    mFilteredCueMenuModel = new cMenuModel(QStringLiteral("FilteredCueMenuModel"), this);
    mCueList = std::make_unique<cSceneCueList>(*this, mCueMenuModel, mFilteredCueMenuModel);
    // Starts with all slots, first to last. mCueList has to exist by now, because this call also
    // rebuilds the filtered cue list.
    SceneRangeChangedSlot(0, kSceneSlots - 1);

    mFileTransfer = std::make_unique<cSceneFileTransfer>(*this, mWorkingFS, mStorageSceneMenuModel);
    // mFileTransfer must be made before this, as the direct call below already uses it. Without a
    // working folder manager the storage list is not filled here.
    if (mWorkingFS) {
        connect(mWorkingFS, &cQtWorkingFSManager::RebuildScenesAtPath, this,
            &cSceneManager::RebuildStorageSceneModelAtPath);
        RebuildStorageSceneModelAtPath(mWorkingFS->ScenesPath(), false);
    }
}

// The driver goes first, which also ends its connections, so no report can reach the lists while
// they are taken down. sceneManagerWillDestruct is sent while the lists still exist, giving
// listeners a chance to let go of them.
cSceneManager::~cSceneManager()
{
    {
        cBrioSystemLocker lock;
        delete mSceneDriver;
        mSceneDriver = nullptr;
    }
    Q_EMIT sceneManagerWillDestruct();
    // The filtered lists first: their entries belong to the full lists.
    auto release = [](cMenuModel*& model) {
        // The pointer is null before the matching change signal goes out, so code that runs on
        // that signal does not meet a deleted model.
        model->items()->clear();
        delete model;
        model = nullptr;
    };
    release(mFilteredSceneMenuModel);
    Q_EMIT filteredSceneMenuModelChanged();
    release(mFilteredCueMenuModel);
    Q_EMIT filteredCueMenuModelChanged();
    release(mFullSceneMenuModel);
    Q_EMIT fullSceneMenuModelChanged();
    release(mCueMenuModel);
}

int cSceneManager::SceneImageSize()
{
    return int(cScene::kImageSize);
}

bool cSceneManager::IsOnline() const
{
    return cShowsEnvironment::Instance()->IsOnlineConnected();
}

// Gives null after the destructor has released the list, or when the item is not a scene entry.
// The range of the index is not checked here.
cSceneMenuItem* cSceneManager::SceneEntry(int index) const
{
    return mFullSceneMenuModel ? qobject_cast<cSceneMenuItem*>(mFullSceneMenuModel->itemAt(index)) : nullptr;
}

// The gate for reports about a slot: a number outside 0 to kSceneSlots - 1 is logged and gives
// null, on which the calling slot returns without changing anything. The report text is used for
// the log only.
cSceneMenuItem* cSceneManager::ReportedSceneEntry(const char* report, int index) const
{
    cSceneMenuItem* entry = index >= 0 && index < kSceneSlots ? SceneEntry(index) : nullptr;
    if (!entry)
        BRIO_LOG_ERROR("%s(%d) No scene slot: report dropped", report, index);
    return entry;
}

cSceneMenuItem* cSceneManager::FilteredSceneEntry(int listIndex) const
{
    return qobject_cast<cSceneMenuItem*>(mFilteredSceneMenuModel->itemAt(listIndex));
}

// An empty slot loses its icon whatever hasFilter says.
void cSceneManager::SetSceneFilterIcon(cSceneMenuItem* entry, bool stored, bool hasFilter)
{
    entry->setImageSource(stored && hasFilter ? kFilterIcon : QString());
}

// A cue index or a scene slot, depending on the active list; 0 without a driver.
int cSceneManager::nextActiveIndex() const
{
    if (!mSceneDriver)
        return 0;
    return mCueListActive ? mSceneDriver->NextCueIndex() : mSceneDriver->NextSceneIndex();
}

// Compares with the driver's own value, since no copy is kept here; setting the index it already
// has sends nothing and signals nothing.
void cSceneManager::setNextActiveIndex(int SceneIndex)
{
    if (!mSceneDriver)
        return;
    if (mCueListActive) {
        if (SceneIndex != mSceneDriver->NextCueIndex()) {
            mSceneDriver->SetNextCueIndex(UWORD(SceneIndex));
            Q_EMIT nextActiveIndexChanged();
        }
    } else if (SceneIndex != mSceneDriver->NextSceneIndex()) {
        mSceneDriver->SetNextSceneIndex(UWORD(SceneIndex));
        Q_EMIT nextActiveIndexChanged();
        // The title bar names the new next scene at once, as the lists show a new
        // crossfade time before the console answers; the console's reports follow.
        NameNextSceneAt(SceneIndex);
    }
}

// Does nothing unless scenes are active and SceneIndex is the next scene, so report slots can call
// it after a change to whichever slot. With slot 4 next, a report for slot 7 stops at the test,
// while one for slot 4 updates the title. An empty slot gives an empty name.
void cSceneManager::NameNextSceneAt(int SceneIndex)
{
    if (mCueListActive || !mSceneDriver || SceneIndex != mSceneDriver->NextSceneIndex())
        return;
    const cSceneMenuItem* entry = SceneEntry(SceneIndex);
    NextSceneUpdateSlot(UWORD(SceneIndex), entry && entry->type() != EMPTY ? entry->buttonText() : QString());
}

// The driver is told even when the state is the same here; the signals go out only on a change.
// nextActiveIndexChanged belongs to it because the getter now reads the other index.
void cSceneManager::setCueListActive(bool active)
{
    if (active != mCueListActive) {
        mCueListActive = active;
        Q_EMIT cueListActiveChanged();
        Q_EMIT nextActiveIndexChanged();
    }
    if (mSceneDriver)
        mSceneDriver->SetCueListActive(active ? 1 : 0);
}

void cSceneManager::setAutoIncrement(bool on)
{
    if (on != mAutoIncrement) {
        mAutoIncrement = on;
        Q_EMIT autoIncrementChanged();
    }
    if (mSceneDriver)
        mSceneDriver->SetAutoIncrement(on ? 1 : 0);
}

// The driver's side of the same state: it updates the member and signals, but sends nothing back,
// which would only echo the report. Any non-zero byte counts as active.
void cSceneManager::CueListActiveSlot(UBYTE ActiveState)
{
    if ((ActiveState != 0) == mCueListActive)
        return;
    mCueListActive = ActiveState != 0;
    Q_EMIT cueListActiveChanged();
    Q_EMIT nextActiveIndexChanged();
}

void cSceneManager::AutoIncrementSlot(UBYTE State)
{
    if ((State != 0) == mAutoIncrement)
        return;
    mAutoIncrement = State != 0;
    Q_EMIT autoIncrementChanged();
}

void cSceneManager::setCueEditorCueIndex(int index)
{
    if (index == mCueEditorCueIndex)
        return;
    mCueEditorCueIndex = index;
    Q_EMIT cueEditorCueIndexChanged();
}

void cSceneManager::setCueEditorSceneIndex(int index)
{
    if (index == mCueEditorSceneIndex)
        return;
    mCueEditorSceneIndex = index;
    Q_EMIT cueEditorSceneIndexChanged();
}

// Copies one slot from the stored scene data to its entry. A slot without a valid scene is shown
// as empty, with no name and a crossfade of 0. If the data cannot be read, the entry keeps what it
// had.
void cSceneManager::RefreshSceneMenuModelElementFromScene(int index)
{
    sSceneInfo info;
    UWORD crossFade = 0;
    cSceneMenuItem* entry = SceneEntry(index);
    if (!entry || !GetSceneInfo(index, info, crossFade)) {
        BRIO_LOG_ERROR("cSceneManager::%s SceneIndex i[%d] out of range", "RefreshSceneMenuModelElementFromScene", index);
        return;
    }
    if (info.valid) {
        entry->setButtonText(info.name);
        entry->setType(STORED);
        entry->setCrossFade(crossFade);
    } else {
        entry->setButtonText(QString());
        entry->setType(EMPTY);
        entry->setCrossFade(0);
    }
    SetSceneFilterIcon(entry, info.valid, info.hasFilter);
}

// One index serves scene slot i and cue i alike, which works because the constructor gave both
// lists the same number of entries. The change signal is sent once, after the whole pass.
void cSceneManager::RefreshSceneMenuModelFromSceneArray()
{
    const int count = mFullSceneMenuModel->items()->count();
    for (int i = 0; i < count; ++i) {
        RefreshSceneMenuModelElementFromScene(i);
        RefreshCueMenuModelElementFromScene(i);
    }
    Q_EMIT sceneMenuModelChanged();
}

// Re-reads only the crossfade times; names, types and icons of the entries stay as they are, and
// sceneMenuModelChanged is not sent.
void cSceneManager::RefreshShowSpecificData()
{
    const int count = mFullSceneMenuModel->items()->count();
    for (int i = 0; i < count; ++i) {
        sSceneInfo info;
        UWORD crossFade = 0;
        cSceneMenuItem* entry = SceneEntry(i);
        if (entry && GetSceneInfo(i, info, crossFade))
            entry->setCrossFade(info.valid ? crossFade : 0);
    }
}

void cSceneManager::RefreshCueMenuModelElementFromScene(int index)
{
    mCueList->RefreshEntry(index);
}

void cSceneManager::RefreshCueMenuModelFromSceneArray()
{
    mCueList->RefreshAll();
}

void cSceneManager::RebuildFilteredCueList()
{
    mCueList->Rebuild();
}

void cSceneManager::SortFilteredCueList()
{
    mCueList->Sort();
}

int cSceneManager::FilteredCueListIndexOfCue(int cueIndex) const
{
    return mCueList->PositionOfCue(cueIndex);
}

// The position is looked up after Added has taken the cue in, and the editor then moves to it. It
// is -1 when the filtered list does not show the cue.
void cSceneManager::CueListAddedSlot(UWORD CueIndex, UWORD)
{
    if (!mCueList->Added(CueIndex))
        return;
    setCueEditorCueIndex(mCueList->PositionOfCue(CueIndex));
    Q_EMIT nextActiveIndexChanged();
}

void cSceneManager::CueListRemovedSlot(UWORD CueIndex)
{
    mCueList->Removed(CueIndex);
}

// A new number can move the cue within the sorted list, so the editor's position has to be looked
// up again. A cue index without a cue leaves the editor where it was.
void cSceneManager::CueDataUpdateSlot(int CueIndex)
{
    if (mCueList->NumberChanged(CueIndex))
        setCueEditorCueIndex(mCueList->PositionOfCue(CueIndex));
}

void cSceneManager::addCue(UWORD CurrentListIndex)
{
    mCueList->Add(CurrentListIndex);
}

void cSceneManager::insertCue(UWORD CurrentSceneListIndex, UWORD CurrentCueListIndex)
{
    mCueList->Insert(CurrentSceneListIndex, CurrentCueListIndex);
}

void cSceneManager::removeCue(UWORD CurrentListindex)
{
    mCueList->Remove(CurrentListindex);
}

void cSceneManager::moveCueUp(UWORD CurrentListIndex)
{
    mCueList->MoveUp(CurrentListIndex);
}

void cSceneManager::moveCueDown(UWORD CurrentListIndex)
{
    mCueList->MoveDown(CurrentListIndex);
}

void cSceneManager::removeAllCues()
{
    mCueList->RemoveAll();
}

void cSceneManager::renumberCueRange(int StartIndex, int EndIndex, UWORD CueNum, UWORD CueInc)
{
    mCueList->Renumber(StartIndex, EndIndex, CueNum, CueInc);
}

int cSceneManager::cueNumberFromListIndex(int ListIndex) const
{
    return mCueList->NumberAt(ListIndex);
}

int cSceneManager::NextFreeSceneFileNumber(const QString& folder)
{
    return cSceneFileTransfer::NextFreeSceneFileNumber(folder);
}

void cSceneManager::RebuildStorageSceneModelAtPath(const QString& WorkingScenePath, bool bClear)
{
    mFileTransfer->Rebuild(WorkingScenePath, bClear);
}

bool cSceneManager::copyWorkingToLocal(int WorkingIndex)
{
    return mFileTransfer->CopyWorkingToLocal(WorkingIndex);
}

bool cSceneManager::copyLocalToWorking(int LocalIndex)
{
    return mFileTransfer->CopyLocalToWorking(LocalIndex);
}

void cSceneManager::overwriteWorking(int DestWorkingIndex, int SourceLocalIndex)
{
    mFileTransfer->OverwriteWorking(DestWorkingIndex, SourceLocalIndex);
}

void cSceneManager::overwriteLocal(int DestLocalIndex, int SourceWorkingIndex)
{
    mFileTransfer->OverwriteLocal(DestLocalIndex, SourceWorkingIndex);
}

void cSceneManager::deleteWorking(int DestWorkingIndex)
{
    mFileTransfer->DeleteWorking(DestWorkingIndex);
}

// Puts the cue editor back to index 0, as its old positions may mean something else after the
// pull. With the flag true, all entries are re-read and the filtered cues rebuilt; with false,
// only the scenes' crossfade times are. Either way driverCacheUpdated comes last, when the lists
// are up to date.
void cSceneManager::CachePullCompleteSlot(bool IsOnlineIgnoreSceneData)
{
    setCueEditorCueIndex(0);
    setCueEditorSceneIndex(0);
    if (IsOnlineIgnoreSceneData) {
        RefreshSceneMenuModelFromSceneArray();
        RebuildFilteredCueList();
    } else {
        RefreshShowSpecificData();
    }
    Q_EMIT driverCacheUpdated();
}

// A filled slot gives EXISTS unless bForceStore is set, so a caller can ask first and then call
// again. SUCCESS says only that these checks passed: the outcome of the store arrives later in
// SceneStoreDoneSlot, and the entry is unchanged until then.
int cSceneManager::storeScene(int SceneIndex, const QString&, bool bForceStore)
{
    cSceneMenuItem* entry = SceneIndex >= 0 && SceneIndex < kSceneSlots ? SceneEntry(SceneIndex) : nullptr;
    if (!entry)
        return OUT_OF_RANGE;
    if (entry->type() != EMPTY && !bForceStore)
        return EXISTS;
    if (mSceneDriver)
        mSceneDriver->StoreScene(UWORD(SceneIndex));
    return SUCCESS;
}

void cSceneManager::SceneStoreDoneSlot(UWORD Index, bool Success, bool Rename, bool HasFilter, QString Name)
{
    cSceneMenuItem* entry = ReportedSceneEntry("SceneStoreDoneSlot", Index);
    if (!entry)
        return;
    if (!Success) {
        // A refused store or rename changed nothing on the console: show what the cache holds.
        BRIO_LOG_ERROR("%s(%d) %s report without success: slot re-read", "SceneStoreDoneSlot", int(Index),
            Rename ? "Rename" : "Store");
        RefreshSceneMenuModelElementFromScene(Index);
        Q_EMIT sceneMenuModelChanged();
        NameNextSceneAt(Index);
        if (!IsOnline())
            ArchiveScene(Index);
        return;
    }
    // The name and the filter flag come from the report itself, so the cache is not read on this
    // path.
    entry->setButtonText(Name);
    entry->setType(STORED);
    SetSceneFilterIcon(entry, true, HasFilter);
    Q_EMIT sceneMenuModelChanged();
    // Cue entries hold their own copy of the scene's name, so a rename has to be written to each
    // filtered one that shows this scene.
    if (Rename) {
        for (cSceneMenuItem* cue : mCueList->FilteredEntriesOfScene(Index)) {
            cue->setButtonText(Name);
            cue->setType(STORED);
            SetSceneFilterIcon(cue, true, HasFilter);
        }
    }
    // Must follow the update of the entry, because the title takes its text from there.
    NameNextSceneAt(Index);
    if (!IsOnline())
        ArchiveScene(Index);
}

void cSceneManager::deleteScene(int SceneIndex)
{
    // The cast folds two tests into one: -1 becomes 4,294,967,295 with a 32-bit int, which is
    // above the slot count, so negative and too large indexes both fail.
    if (unsigned(SceneIndex) < unsigned(kSceneSlots) && mSceneDriver)
        mSceneDriver->DeleteScene(UWORD(SceneIndex));
}

void cSceneManager::SceneStoreClearSlot(UWORD Index, bool Success)
{
    cSceneMenuItem* entry = ReportedSceneEntry("SceneStoreClearSlot", Index);
    if (!entry)
        return;
    if (!Success) {
        BRIO_LOG_ERROR("%s(%d) Clear report without success: slot re-read", "SceneStoreClearSlot", int(Index));
        RefreshSceneMenuModelElementFromScene(Index);
        Q_EMIT sceneMenuModelChanged();
        NameNextSceneAt(Index);
        if (!IsOnline())
            ArchiveScene(Index);
        return;
    }
    // A repeated clear report finds the entry already empty and sends no second change signal. The
    // cues that point at the scene are emptied along with it.
    if (entry->type() != EMPTY) {
        entry->setType(EMPTY);
        entry->setButtonText(QString());
        entry->setCrossFade(0);
        SetSceneFilterIcon(entry, false, false);
        Q_EMIT sceneMenuModelChanged();
        mCueList->SceneCleared(Index);
    }
    // Done for a slot that was already empty too, so the title and the offline archive still
    // follow the report.
    NameNextSceneAt(Index);
    if (!IsOnline())
        DeleteArchivedScene(Index);
}

// An empty slot is never sent to the driver. The auto-increment setting goes along with the
// recall.
void cSceneManager::recallScene(int SceneIndex)
{
    cSceneMenuItem* entry = SceneIndex >= 0 && SceneIndex < kSceneSlots ? SceneEntry(SceneIndex) : nullptr;
    if (entry && entry->type() != EMPTY && mSceneDriver)
        mSceneDriver->RecallScene(UWORD(SceneIndex), mAutoIncrement);
}

// The same checks as in recallScene, but the auto-increment setting is not passed on.
void cSceneManager::recallSpecificScene(int SceneIndex)
{
    cSceneMenuItem* entry = SceneIndex >= 0 && SceneIndex < kSceneSlots ? SceneEntry(SceneIndex) : nullptr;
    if (entry && entry->type() != EMPTY && mSceneDriver)
        mSceneDriver->RecallSpecificScene(UWORD(SceneIndex));
}

void cSceneManager::renameScene(const QString& SceneName, int SceneIndex)
{
    if (SceneIndex < 0 || SceneIndex >= kSceneSlots || !mSceneDriver)
        return;
    // The default name counts from 1: slot 0 becomes "Scene 1".
    const QString name = SceneName.isEmpty() ? QStringLiteral("Scene %1").arg(SceneIndex + 1) : SceneName;
    mSceneDriver->RenameScene(name, UWORD(SceneIndex));
}

void cSceneManager::setCrossFade(int listIndex, UWORD XFade)
{
    // With the cue list active, this is the scene the cue points at, so the time is set for that
    // scene. A row without an entry gives -1 and is turned away below.
    const int slot = sceneIndexFromListIndex(listIndex);
    if (slot < 0 || slot >= kSceneSlots) {
        BRIO_LOG_ERROR("cSceneManager::setCrossFade(%d) - INVALID_SCENE for Crossfade", listIndex);
        return;
    }
    // Uses the slot for the driver's own reports, so the lists show the new time before the driver
    // is told.
    CrossFadeSlot(slot, XFade);
    if (mSceneDriver)
        mSceneDriver->SetCrossFade(UWORD(slot), XFade);
}

void cSceneManager::CrossFadeSlot(int SceneIndex, UWORD CrossFade)
{
    cSceneMenuItem* entry = ReportedSceneEntry("CrossFadeSlot", SceneIndex);
    if (!entry)
        return;
    entry->setCrossFade(CrossFade);
    // The time belongs to the scene, so all filtered cues that show this scene get the same one.
    for (cSceneMenuItem* cue : mCueList->FilteredEntriesOfScene(SceneIndex))
        cue->setCrossFade(CrossFade);
}

void cSceneManager::SceneFilterChangedSlot(UWORD Index, bool FilterIn)
{
    cSceneMenuItem* entry = ReportedSceneEntry("SceneFilterChangedSlot", Index);
    if (!entry)
        return;
    entry->setImageSource(FilterIn ? kFilterIcon : QString());
    for (cSceneMenuItem* cue : mCueList->FilteredEntriesOfScene(Index))
        cue->setImageSource(FilterIn ? kFilterIcon : QString());
    ArchiveScene(Index);
}

// The signal brings only an index, so the entry is re-read in full. Checking the slot first keeps
// a bad index from reaching ArchiveScene.
void cSceneManager::RefreshSceneAfterBackendChange(int Index)
{
    if (!ReportedSceneEntry("RefreshSceneAfterBackendChange", Index))
        return;
    RefreshSceneMenuModelElementFromScene(Index);
    ArchiveScene(Index);
    Q_EMIT sceneMenuModelChanged();
}

// From a row of the active list to a scene slot, -1 without an entry. With scenes active and a
// range of 10 to 19, row 3 is slot 13.
int cSceneManager::sceneIndexFromListIndex(int ListIndex) const
{
    if (mCueListActive) {
        cSceneMenuItem* cue = mCueList->FilteredEntry(ListIndex);
        return cue ? cue->value() : -1;
    }
    cSceneMenuItem* entry = FilteredSceneEntry(ListIndex);
    return entry ? entry->value() : -1;
}

// Differs from sceneIndexFromListIndex only while the cue list is active: it then gives the cue's
// own index, not that of its scene.
int cSceneManager::typeIndexFromListIndex(int ListIndex) const
{
    if (mCueListActive) {
        cSceneMenuItem* cue = mCueList->FilteredEntry(ListIndex);
        return cue ? cue->cueIndex() : -1;
    }
    cSceneMenuItem* entry = FilteredSceneEntry(ListIndex);
    return entry ? entry->value() : -1;
}

// The way back from an index to a row: with scenes 10 to 19 shown, slot 13 is row 3.
int cSceneManager::listIndexFromActiveIndex(int SceneIndex) const
{
    if (mCueListActive)
        return FilteredCueListIndexOfCue(SceneIndex);
    return mFilteredSceneMenuModel->indexForValue(SceneIndex);
}

void cSceneManager::CurrentSceneUpdateSlot(UWORD, QString Name)
{
    const QString name = Name.isEmpty() ? QStringLiteral("No Scene") : Name;
    if (name == mCurrentScene)
        return;
    mCurrentScene = name;
    Q_EMIT currentSceneChanged();
}

void cSceneManager::NextSceneUpdateSlot(UWORD, QString Name)
{
    if (Name == mNextScene)
        return;
    mNextScene = Name;
    Q_EMIT nextSceneChanged();
}

// Both ends belong to the range. kNoRange at either end empties the filtered scene list; a range
// that is reversed or outside the full list is logged and leaves the filtered entries as they
// were.
void cSceneManager::SceneRangeChangedSlot(int From, int To)
{
    mSceneFrom = From;
    mSceneTo = To;
    Q_EMIT sceneRangeChanged();
    if (From == kNoRange || To == kNoRange) {
        mFilteredSceneMenuModel->items()->clear();
        Q_EMIT nextActiveIndexChanged();
        return;
    }
    const int count = mFullSceneMenuModel->items()->count();
    if (From < 0 || To < 0 || From >= count || To >= count) {
        BRIO_LOG_ERROR("%s(%d,%d) Out of range", "SceneRangeChangedSlot", From, To);
        return;
    }
    if (To < From) {
        BRIO_LOG_ERROR("%s(%d,%d) Start > End not allowed", "SceneRangeChangedSlot", From, To);
        return;
    }
    auto* filtered = mFilteredSceneMenuModel->items();
    // The list is filled below with an unbroken run of slots, so equal ends mean equal content and
    // the refill can be skipped. The empty test must come first, as at(0) needs an entry.
    const bool same = !filtered->isEmpty() && filtered->at(0)->value() == From
        && filtered->at(filtered->count() - 1)->value() == To;
    if (!same) {
        filtered->clear();
        // The + 1 counts the last slot in: 10 to 19 takes 19 - 10 + 1 = 10 entries. They are the
        // full list's own objects, so a refresh there shows here too.
        mFilteredSceneMenuModel->appendItems(mFullSceneMenuModel->items()->mid(From, To - From + 1));
    }
    RebuildFilteredCueList();
    Q_EMIT nextActiveIndexChanged();
}

void cSceneManager::SendLocalInitFromNvSlot(UBYTE NVUpdateType)
{
    if (mSceneDriver)
        mSceneDriver->SendLocalInit(NVUpdateType);
}

void cSceneManager::shareSceneFromFile(const QUrl& Url)
{
    // Decoding gives the path as the file system knows it: "My%20Scene" becomes "My Scene".
    cShowsEnvironment::Instance()->ShareFile(Url.path(QUrl::FullyDecoded), QString());
}

void cSceneManager::shareSceneFromIndex(int Index)
{
    // Index is a slot of the full list, not a row of the filtered one. The entry's subtext is used
    // as the path of the file.
    cSceneMenuItem* entry = Index >= 0 ? SceneEntry(Index) : nullptr;
    if (!entry)
        return;
    cShowsEnvironment::Instance()->ShareFile(QUrl::fromLocalFile(entry->subtext()).path(QUrl::FullyDecoded), QString());
}
