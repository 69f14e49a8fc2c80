// The library manager's lists, the copies between the local and the working list, and
// the driver's results.
#include "shows/LibraryManager.h"

#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuItemCompare.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/DriverCleaner.h"
#include "drivers/values/ParamDriver.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/LibraryText.h"
#include "shows/QtLibraryManagerDriver.h"
#include "state/library/Library.h"

#include <algorithm>

namespace {

using tLibraryStoreParam = cLibraryManagerRecipient::eLibraryManagerParam;

struct sLibraryTypeModelName
{
    int type;
    const char* name;
};

// The types that get a list of their own, once for factory and once for user libraries. LIB_FX is
// not among them because FX presets go to the two FX models, so ModelForLibraryType gives null for
// it.
constexpr sLibraryTypeModelName kLibraryTypeModels[] = {
    {LIB_INPUTCHANNEL, "Input Channel"},
    {LIB_MIXCHANNEL, "Mix Channel"},
    {LIB_PREAMPMODEL, "Preamp Model"},
    {LIB_GATE, "Gate"},
    {LIB_PEQ, "Parametric EQ"},
    {LIB_GEQ, "Graphic EQ"},
    {LIB_COMP, "Compressor"},
    {LIB_USERPERMISSIONS, "User Permissions"},
    {LIB_INPUTPATCH, "Input Channel Patch"},
};

// Items by library type, each group to be appended in ascending type order.
using tLibraryGroups = std::map<int, QList<iQtMenuItemInterface*>>;

// Items that compare equal keep the order in which they were collected: slot order for user
// libraries, file name order for the working folder.
void SortLibraryGroup(QList<iQtMenuItemInterface*>& group)
{
    std::stable_sort(group.begin(), group.end(), cMenuItemCompare::lessThan);
}

// May return null; the methods that use the store check for that, and the lists are then built
// empty.
cLibraryManagerRecipient* LibraryRecipientOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER)) : nullptr;
}

} // namespace

cLibraryManager::cLibraryManager(cQtWorkingFSManager* workingFS, QObject* parent)
    : QObject(parent)
    , mWorkingFS(workingFS)
{
    mCleaner = new cDriverCleaner(this);
    mRecipient = LibraryRecipientOfSystem();
    mLastImportFailureCount = 0;

    // One item per user slot, made once and refilled by each rebuild. The same item appears in the
    // list of its type and in the full user list, which is why the destructor has to empty both.
    mUserItems.reserve(kUserSlots);
    for (int i = 0; i < kUserSlots; ++i)
        mUserItems.push_back(new cMenuItem(this));

    {
        // The drivers are made and their signals connected within one locked block; the destructor
        // takes the same lock to have them cleaned up.
        cBrioSystemLocker lock;
        mOptionHpfDriver = new cParamDriver(
            tLibraryStoreParam::PARAM_LIBRARYMANAGER_RECALL_HPF, DEST_LIBRARYMANAGER, BRIO_OBJ_SCAN_ON_REQUEST);
        mOptionPreampDriver = new cParamDriver(
            tLibraryStoreParam::PARAM_LIBRARYMANAGER_RECALL_PREAMP, DEST_LIBRARYMANAGER, BRIO_OBJ_SCAN_ON_REQUEST);
        mOptionNameDriver = new cParamDriver(
            tLibraryStoreParam::PARAM_LIBRARYMANAGER_RECALL_NAME, DEST_LIBRARYMANAGER, BRIO_OBJ_SCAN_ON_REQUEST);
        mOptionColourDriver = new cParamDriver(
            tLibraryStoreParam::PARAM_LIBRARYMANAGER_RECALL_COLOUR, DEST_LIBRARYMANAGER, BRIO_OBJ_SCAN_ON_REQUEST);
        mLibraryDriver = new cQtLibraryManagerDriver;
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryStoreDoneSignal, this,
            &cLibraryManager::LibraryStoreDoneSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryClearSignal, this, &cLibraryManager::LibraryClearSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryCachePullReplySignal, this,
            &cLibraryManager::LibraryCachePullReplySlot);
        // A factory reply goes straight to the rebuild, and the recall status below is passed on
        // signal to signal, with no slot in between.
        connect(mLibraryDriver, &cQtLibraryManagerDriver::FactoryLibraryCachePullReplySignal, this,
            &cLibraryManager::RebuildFactoryLibModelsSlot);
        connect(mLibraryDriver, &cQtLibraryManagerDriver::LibraryRecallStatusSignal, this,
            &cLibraryManager::libraryRecallStatusSignal);
    }
    // Every tracked driver has QObject as its first base.
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&mLibraryDriver));
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&mOptionHpfDriver));
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&mOptionPreampDriver));
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&mOptionNameDriver));
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&mOptionColourDriver));

    // The models must exist before the rebuilds at the end of the constructor, which fill them
    // without checking the pointers of the full lists and FX models.
    for (const sLibraryTypeModelName& entry : kLibraryTypeModels)
        mFactoryTypeModels[entry.type] = new cMenuModel(QString::fromLatin1(entry.name), this);
    for (const sLibraryTypeModelName& entry : kLibraryTypeModels)
        mUserTypeModels[entry.type] = new cMenuModel(QString::fromLatin1(entry.name), this);
    mUserLibModel = new cMenuModel(QStringLiteral("UserLib"), this);
    mStorageUserLibModel = new cMenuModel(QStringLiteral("StorageUserLib"), this);
    mFactoryLibraryFxModel = new cFactoryLibraryFxModel(this);
    mUserLibraryFxModel = new cUserLibraryFxModel(this);

    if (mWorkingFS) {
        // The slot has two overloads, so the two-argument one has to be picked by its parameter
        // types.
        connect(mWorkingFS, &cQtWorkingFSManager::RebuildLibsAtPath, this,
            qOverload<const QString&, bool>(&cLibraryManager::RebuildStorageLibModelAtPath));
    }
    // Fills the factory and the working lists. The user lists stay empty until something calls
    // RebuildUserLibModelsSlot, for example the reply to a cache pull or a load from a folder.
    RebuildFactoryLibModelsSlot();
    RebuildStorageLibModelAtPath(WorkingLibraryPath(), false);
}

cLibraryManager::~cLibraryManager()
{
    {
        cBrioSystemLocker lock;
        // Drivers go first, so that none of their results can start a rebuild while the lists are
        // being taken down.
        mCleaner->Clean();
    }
    // No list may refer to the shared user items once they go.
    cMenuModel* userLib = mUserLibModel;
    userLib->items()->clear();
    // Set to null before the signal, so a binding that reads the property again gets null and not
    // the model about to be deleted. The model itself is deleted only after the signal.
    mUserLibModel = nullptr;
    Q_EMIT userLibModelChanged();
    for (auto& [type, model] : mUserTypeModels)
        model->items()->clear();
    delete userLib;
    // Drops only the pointers; the models are children of this object and go with it.
    mUserTypeModels.clear();
    mFactoryTypeModels.clear();
}

void cLibraryManager::SetQmlHelper(cTZLibraryQmlHelper* helper)
{
    // Setting the same helper again sends no signal, so bindings are not evaluated for nothing.
    if (helper == mQmlHelper)
        return;
    mQmlHelper = helper;
    Q_EMIT qmlHelperChanged();
}

QString cLibraryManager::WorkingLibraryPath() const
{
    // Empty without a file system manager; HasWorkingLibraryFolder turns that into a logged
    // refusal before anything is written or deleted.
    return mWorkingFS ? mWorkingFS->LibraryPath() : QString();
}

bool cLibraryManager::HasWorkingLibraryFolder(const char* operation, const QString& folder)
{
    // An empty path would put the file at the top of the file system.
    if (!folder.isEmpty() && cFileIO::IsWritableDirectory(folder))
        return true;
    BRIO_LOG_ERROR("%s No working library folder: %s", operation, folder.toLatin1().constData());
    return false;
}

QString cLibraryManager::ArchivePath()
{
    return cFileIO::CurrentShowPath();
}

// Null for a type without a list, such as LIB_FX, so callers must check the result unless they
// have already filtered the types.
cMenuModel* cLibraryManager::ModelForLibraryType(int type, bool user) const
{
    const std::map<int, cMenuModel*>& models = user ? mUserTypeModels : mFactoryTypeModels;
    const auto found = models.find(type);
    return found == models.end() ? nullptr : found->second;
}

QString cLibraryManager::substringForFileType(UBYTE LibType) const
{
    switch (LibType) {
    case LIB_INPUTCHANNEL: return QStringLiteral("IpCh");
    case LIB_MIXCHANNEL: return QStringLiteral("MixCh");
    case LIB_PREAMPMODEL: return QStringLiteral("PreMod");
    case LIB_GATE: return QStringLiteral("Gate");
    case LIB_PEQ: return QStringLiteral("PEQ");
    case LIB_GEQ: return QStringLiteral("GEQ");
    case LIB_COMP: return QStringLiteral("Comp");
    case LIB_FX: return QStringLiteral("FX");
    case LIB_USERPERMISSIONS: return QStringLiteral("User");
    case LIB_INPUTPATCH: return QStringLiteral("IpPatch");
    default: return QStringLiteral("LIB_NULL");
    }
}

void cLibraryManager::recallLibrary(int presetIndex, int libType, int channelIndex, bool UserLib)
{
    // Does nothing without a driver. The indexes are narrowed to UWORD without a range check, so a
    // channelIndex of -1 is sent as 65535.
    if (mLibraryDriver)
        mLibraryDriver->SendLibraryRecall(UWORD(presetIndex), UWORD(channelIndex), eLibraryType(libType), UserLib);
}

void cLibraryManager::recallLibrary(int presetIndex, int libType, int channelIndex)
{
    // Without the last argument the preset is taken from the factory libraries.
    recallLibrary(presetIndex, libType, channelIndex, false);
}

// Rebuilds the type lists, the full list and the FX menus from the store. The slots are read under
// the lock into groups by type; sorting and filling the models follow after its release. The full
// list runs through the types in ascending order, sorted within each type.
void cLibraryManager::RebuildUserLibModelsSlot()
{
    tLibraryGroups groups;
    if (mRecipient) {
        cBrioSystemLocker lock;
        for (int i = 0; i < kUserSlots; ++i) {
            const cLibrary* library = mRecipient->UserLibrary(std::size_t(i));
            if (!library || !library->IsValid())
                continue;
            const sLibrary& record = library->Library();
            cMenuItem* item = mUserItems[std::size_t(i)];
            item->setButtonText(LibraryFieldText(record.name, sizeof record.name));
            item->setSubtext(QString());
            item->setType(int(record.type));
            // The value ties a list position back to its slot. With gate "B" in slot 0 and gate
            // "A" in slot 5 as the only libraries, the sorted list is A, B, and position 0 has the
            // value 5.
            item->setValue(i);
            groups[int(record.type)].append(item);
        }
    }
    // Empties every type list, since groups has no entry for a type whose last library is gone and
    // its old items would stay.
    for (auto& [type, model] : mUserTypeModels)
        model->items()->clear();
    QList<iQtMenuItemInterface*> all;
    all.reserve(kUserSlots);
    for (auto& [type, group] : groups) {
        SortLibraryGroup(group);
        // A type without a list of its own, such as FX, is still added to the full list below.
        if (cMenuModel* model = ModelForLibraryType(type, true))
            model->appendItems(group);
        all.append(group);
    }
    mUserLibModel->items()->clear();
    mUserLibModel->appendItems(all);
    // Takes the lock itself, so it is called after the block above has released it.
    mUserLibraryFxModel->Rebuild();
}

// Unlike the user rebuild this makes new items, and it appends them unsorted, so factory presets
// appear in slot order within their type.
void cLibraryManager::RebuildFactoryLibModelsSlot()
{
    tLibraryGroups groups;
    if (mRecipient) {
        cBrioSystemLocker lock;
        for (int i = 0; i < kFactoryProcSlots; ++i) {
            const cLibrary* library = mRecipient->FactoryProcLibrary(std::size_t(i));
            if (!library || !library->IsValid())
                continue;
            const sLibrary& record = library->Library();
            const ULONG type = record.type;
            // The type comes from the stored record and is checked before use; a bad one is logged
            // and skipped, and the remaining slots are still listed.
            if (type == LIB_NULL || type > kLibraryLastType) {
                BRIO_LOG_ERROR("%s Invalid Type:%d", "RebuildFactoryLibModelsSlot", int(type));
                continue;
            }
            cMenuModel* model = ModelForLibraryType(int(type), false);
            // A known type without a list is skipped without a log entry.
            if (!model)
                continue;
            groups[int(type)].append(new cMenuItem(
                LibraryFieldText(record.name, sizeof record.name), QString(), int(type), i, model->items()));
        }
    }
    for (const auto& [type, group] : groups) {
        cMenuModel* model = ModelForLibraryType(type, false);
        model->items()->clear();
        model->appendItems(group);
    }
    mFactoryLibraryFxModel->Rebuild();
}

void cLibraryManager::RebuildStorageLibModelAtPath(const QString& WorkingLibPath)
{
    RebuildStorageLibModelAtPath(WorkingLibPath, false);
}

void cLibraryManager::RebuildStorageLibModelAtPath(const QString& WorkingLibPath, bool bClear)
{
    // Clearing comes before the checks, so a folder that is missing or not writable leaves an
    // empty list and not the files of the previous one.
    mStorageUserLibModel->items()->clear();
    if (!mWorkingFS || !mWorkingFS->evaluateWorkingDirIsValid() || bClear
        || !cFileIO::IsWritableDirectory(WorkingLibPath))
        return;
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    // No sorting by name here, because the entries are grouped by type first and each group is
    // sorted below.
    GetLibDirsAndNames(WorkingLibPath, entries, false);
    tLibraryGroups groups;
    for (const cQtWorkingFSManager::sWorkingFSEntry& entry : entries) {
        // A library without a name, which includes a file that could not be read, is shown under
        // its file name, such as LIB004.DAT.
        const QString text = entry.name.isEmpty() ? entry.fileName : entry.name;
        // The subtext holds the full path, from which ReadWorkingFile loads, and the value holds
        // the file number, from which overwriteWorking and deleteWorking form the file name.
        groups[entry.type].append(new cMenuItem(text, WorkingLibPath + QLatin1Char('/') + entry.fileName, QString(),
            entry.type, LibraryFileNumber(entry.fileName), entry.valid, mStorageUserLibModel->items()));
    }
    QList<iQtMenuItemInterface*> all;
    for (auto& [type, group] : groups) {
        SortLibraryGroup(group);
        all.append(group);
    }
    mStorageUserLibModel->appendItems(all);
}

// Translates a position in the sorted user list into a slot number, or gives -1 for no such item.
// The two numbers differ as soon as sorting or an empty slot moves an item.
int cLibraryManager::UserLibraryIndexForLocalIndex(int localIndex) const
{
    const iQtMenuItemInterface* item = mUserLibModel ? mUserLibModel->itemAt(localIndex) : nullptr;
    return item ? item->value() : -1;
}

// Gives the caller a private copy taken under the lock, so that it can be written to a file
// without holding the lock. The copy is only to be used when the result is true.
bool cLibraryManager::CopyValidUserSlot(const char* operation, int slot, cLibrary& copy) const
{
    bool valid = false;
    if (slot >= 0 && slot < kUserSlots && mRecipient) {
        cBrioSystemLocker lock;
        if (const cLibrary* library = mRecipient->UserLibrary(std::size_t(slot))) {
            copy = *library;
            valid = copy.IsValid();
        }
    }
    if (!valid)
        BRIO_LOG_ERROR("%s local Library number:%d invalid", operation, slot);
    return valid;
}

// The slot is not range-checked here; it has to come from UserLibraryIndexForLocalIndex or a
// similar source. The result tells whether the slot is valid after the copy.
bool cLibraryManager::PutUserSlot(int slot, const cLibrary& library)
{
    if (!mRecipient)
        return false;
    cBrioSystemLocker lock;
    cLibrary* target = mRecipient->UserLibrary(std::size_t(slot));
    if (!target)
        return false;
    *target = library;
    return target->IsValid();
}

bool cLibraryManager::StoreInFirstFreeUserLibrary(const QByteArray& bytes, int& index)
{
    index = -1;
    if (!mRecipient)
        return false;
    // A trial read into a local library refuses damaged bytes before any slot is touched.
    cLibrary checked;
    if (!LibraryFromFileBytes(checked, bytes))
        return false;
    // One lock spans the search and the copy, so no other holder of the lock can fill the free
    // slot in between.
    cBrioSystemLocker lock;
    for (int i = 0; i < kUserSlots; ++i) {
        if (mRecipient->UserLibrary(std::size_t(i))->IsValid())
            continue;
        // Set before the copy, so index may name a slot even when the result is false. It stays -1
        // when the bytes are refused or all slots are taken.
        index = i;
        return mRecipient->CopyUserLibraryFromBuffer(
            reinterpret_cast<const UBYTE*>(bytes.constData()), std::size_t(bytes.size()), std::size_t(i), true);
    }
    return false;
}

// True only means that the file was read; the caller must still check library.IsValid.
bool cLibraryManager::ReadWorkingFile(int workingIndex, cLibrary& library) const
{
    const iQtMenuItemInterface* item = mStorageUserLibModel->itemAt(workingIndex);
    return item && InitLibraryFromPath(&library, item->subtext());
}

// Keeps a copy in the current show's folder under the slot's number, so slot 7 goes to LIB007.DAT.
// A failed write is logged by SaveLibraryToPath and does not undo the change in the store.
void cLibraryManager::ArchiveLibrary(const cLibrary& library, int slot)
{
    SaveLibraryToPath(library, ArchivePath() + QLatin1Char('/') + LibraryFileName(slot));
}

// Runs in four steps: read the file, store it in the first free slot, archive that slot, rebuild
// the user lists. A failure in the first two returns false before the archive or the lists change.
bool cLibraryManager::copyWorkingToLocal(int WorkingIndex)
{
    const iQtMenuItemInterface* item = mStorageUserLibModel->itemAt(WorkingIndex);
    if (!item)
        return false;
    QByteArray bytes;
    if (cFileIO::LoadFromFile(bytes, item->subtext(), kLibraryFileSize + 1) != cFileIO::SUCCESS)
        return false;
    int slot = -1;
    if (!StoreInFirstFreeUserLibrary(bytes, slot))
        return false;
    // Read back from the store, so the archive gets what the slot now holds and not the raw file.
    cLibrary stored;
    if (!CopyValidUserSlot("copyWorkingToLocal", slot, stored))
        return false;
    ArchiveLibrary(stored, slot);
    RebuildUserLibModelsSlot();
    return true;
}

void cLibraryManager::overwriteLocal(int DestLocalIndex, int SourceWorkingIndex)
{
    if (!mStorageUserLibModel->itemAt(SourceWorkingIndex)) {
        BRIO_LOG_ERROR("%s Invalid working list index:%d", "overwriteLocal", SourceWorkingIndex);
        return;
    }
    // The file is checked into a library of its own first: a damaged file leaves the
    // user's slot as it was.
    cLibrary library;
    if (!ReadWorkingFile(SourceWorkingIndex, library))
        return;
    const int slot = UserLibraryIndexForLocalIndex(DestLocalIndex);
    if (slot < 0) {
        BRIO_LOG_ERROR("%s local Library number:%d invalid", "overwriteLocal", slot);
        return;
    }
    // Needed besides the check above, because ReadWorkingFile returns true for a file that was
    // read but holds no valid library.
    if (!library.IsValid()) {
        BRIO_LOG_ERROR("%s Invalid library found at path:%s", "overwriteLocal",
            mStorageUserLibModel->itemAt(SourceWorkingIndex)->subtext().toLatin1().constData());
        return;
    }
    // The archive and the lists follow only after the slot has taken the library, so they do not
    // show a change that failed.
    if (!PutUserSlot(slot, library))
        return;
    ArchiveLibrary(library, slot);
    RebuildUserLibModelsSlot();
    mUserLibModel->setCurrentIndex(DestLocalIndex);
}

// Writes to the first free file number, so no existing working file is overwritten. The number is
// independent of the slot: slot 12 copied to an empty folder becomes LIB000.DAT.
bool cLibraryManager::copyLocalToWorking(int LocalIndex)
{
    const int slot = UserLibraryIndexForLocalIndex(LocalIndex);
    if (slot < 0) {
        BRIO_LOG_ERROR("%s No local library found at index:%d", "copyLocalToWorking", LocalIndex);
        return false;
    }
    cLibrary copy;
    if (!CopyValidUserSlot("copyLocalToWorking", slot, copy))
        return false;
    const QString folder = WorkingLibraryPath();
    if (!HasWorkingLibraryFolder("copyLocalToWorking", folder))
        return false;
    const int number = FirstFreeLibraryNumberAtPath(folder);
    // Negative when the folder has no number left below kWorkingFileLimit; nothing is written
    // then.
    if (number < 0)
        return false;
    const bool written = SaveLibraryToPath(copy, folder + QLatin1Char('/') + LibraryFileName(number));
    // The list is rebuilt even after a failed write, so it shows what is really in the folder; the
    // result still reports the write.
    RebuildStorageLibModelAtPath(folder, false);
    return written;
}

void cLibraryManager::overwriteWorking(int DestWorkingIndex, int SourceLocalIndex)
{
    const iQtMenuItemInterface* item = mStorageUserLibModel->itemAt(DestWorkingIndex);
    if (!item) {
        BRIO_LOG_ERROR("%s Invalid working list index:%d", "overwriteWorking", DestWorkingIndex);
        return;
    }
    // The number is taken before the rebuild below, which clears the list this item belongs to;
    // item must not be used after that.
    const int number = item->value();
    const int slot = UserLibraryIndexForLocalIndex(SourceLocalIndex);
    if (slot < 0) {
        BRIO_LOG_ERROR("%s No local library found at source index:%d", "overwriteWorking", SourceLocalIndex);
        return;
    }
    cLibrary copy;
    if (!CopyValidUserSlot("overwriteWorking", slot, copy))
        return;
    const QString folder = WorkingLibraryPath();
    if (!HasWorkingLibraryFolder("overwriteWorking", folder))
        return;
    SaveLibraryToPath(copy, folder + QLatin1Char('/') + LibraryFileName(number));
    RebuildStorageLibModelAtPath(folder, false);
    // The new contents may have another name or type and so sort to another position; the entry is
    // found again by its file number and not by DestWorkingIndex.
    mStorageUserLibModel->setCurrentIndex(mStorageUserLibModel->indexForValue(number));
}

void cLibraryManager::deleteWorking(int DestWorkingIndex)
{
    const iQtMenuItemInterface* item = mStorageUserLibModel->itemAt(DestWorkingIndex);
    if (!item) {
        BRIO_LOG_ERROR("%s Invalid working list index:%d", "deleteWorking", DestWorkingIndex);
        return;
    }
    const QString folder = WorkingLibraryPath();
    if (!HasWorkingLibraryFolder("deleteWorking", folder))
        return;
    // The file name is formed from the number, 7 giving LIB007.DAT. The list is left as it is when
    // the deletion fails.
    if (cFileIO::DeleteFile(folder + QLatin1Char('/') + LibraryFileName(item->value())) == cFileIO::SUCCESS)
        RebuildStorageLibModelAtPath(folder, false);
}

void cLibraryManager::LibraryStoreDoneSlot(UWORD Index, bool Success, QString Name)
{
    // Rebuilt before the signal, so a receiver already finds the new contents in the lists. This
    // also happens when Success is false.
    RebuildUserLibModelsSlot();
    Q_EMIT libraryStoreDoneSignal(Index, Success, Name);
}

void cLibraryManager::LibraryClearSlot(UWORD Index, bool Success)
{
    // Same order as after a store: lists first, then the signal.
    RebuildUserLibModelsSlot();
    Q_EMIT libraryClearSignal(Index, Success);
}

void cLibraryManager::LibraryCachePullReplySlot()
{
    RebuildUserLibModelsSlot();
}

void cLibraryManager::SetLastImportFailureCount(int count)
{
    // The signal marks a change of the count, not the end of an import: two imports in a row with
    // 2 failures each signal at most once.
    if (count == mLastImportFailureCount)
        return;
    mLastImportFailureCount = count;
    Q_EMIT lastImportFailureCountChanged();
}
