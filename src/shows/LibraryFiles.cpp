// The library manager's files: naming, listing, reading and writing one library per
// file, and the show manager's operations on a folder of them.
#include "shows/LibraryManager.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/LibraryText.h"
#include "state/library/Library.h"

#include <QDir>
#include <QSet>

#include <map>
#include <set>

QString cLibraryManager::LibraryFileName(int number)
{
    return QStringLiteral("LIB%1.DAT").arg(number, 3, 10, QLatin1Char('0'));
}

QStringList cLibraryManager::LibraryFilesAtPath(const QString& path)
{
    // QDir takes an empty path as the current folder, whose files would then be listed.
    if (path.isEmpty())
        return {};
    // Each ? stands for any one character, not just a digit. The order is by file name, which for
    // padded numbers is also the order of the numbers.
    return QDir(path).entryList({QStringLiteral("LIB???.DAT")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

int cLibraryManager::LibraryFileNumber(const QString& fileName)
{
    return cQtWorkingFSManager::NumberFromName(fileName);
}

bool cLibraryManager::LibraryFromFileBytes(cLibrary& library, const QByteArray& bytes)
{
    // The size must match exactly; a shorter or longer file is refused before its bytes are
    // interpreted.
    if (bytes.size() != kLibraryFileSize) {
        library.SetValid(false);
        return false;
    }
    if (!library.SetImage(reinterpret_cast<const UBYTE*>(bytes.constData()), std::size_t(bytes.size()), true))
        return false;
    // The reader takes a type it does not know; no such library can be recalled.
    if (library.Library().type > kLibraryLastType) {
        BRIO_LOG_ERROR("%s Library Type:%d out of range", "LibraryFromFileBytes", int(library.Library().type));
        library.SetValid(false);
        return false;
    }
    return true;
}

// True means that the file could be read, not that it holds a usable library: a file of the wrong
// size still returns true, with the library marked invalid. Callers have to ask IsValid as well.
bool cLibraryManager::InitLibraryFromPath(cLibrary* library, const QString& path)
{
    QByteArray bytes;
    // One byte more than a record tells a longer file from a whole one.
    if (!library || cFileIO::LoadFromFile(bytes, path, kLibraryFileSize + 1) != cFileIO::SUCCESS) {
        BRIO_LOG_ERROR("%s(Scene,%s) FAILED", "InitLibraryFromPath", path.toLatin1().constData());
        if (library)
            library->SetValid(false);
        return false;
    }
    // For a file that is too long the load stops one byte past a record, so its real size is
    // unknown; the log then says "more than" and the record size.
    if (bytes.size() != kLibraryFileSize) {
        BRIO_LOG_ERROR("%s(Library,%s) Not a library record: %s%lld bytes", "InitLibraryFromPath",
            path.toLatin1().constData(), bytes.size() > kLibraryFileSize ? "more than " : "",
            static_cast<long long>(std::min(bytes.size(), kLibraryFileSize)));
    }
    // The result is dropped because the library carries its own validity.
    LibraryFromFileBytes(*library, bytes);
    return true;
}

bool cLibraryManager::SaveLibraryToPath(const cLibrary& library, const QString& path)
{
    // Starts from a full-size record of fill bytes, so the file has exactly the length the readers
    // demand and any byte CopyImage leaves alone is defined.
    QByteArray record(kLibraryFileSize, char(kLibraryFill));
    library.CopyImage(reinterpret_cast<UBYTE*>(record.data()), std::size_t(record.size()));
    if (cFileIO::SaveToFile(record, path) != cFileIO::SUCCESS) {
        BRIO_LOG_ERROR(
            "cLibraryManager::%s ERROR Failed to save Library File: %s", "SaveLibraryToPath", path.toLatin1().constData());
        return false;
    }
    return true;
}

cLibraryManager::sLibraryFileInfo cLibraryManager::GetLibraryFileInfo(const QString& path)
{
    sLibraryFileInfo info;
    QByteArray bytes;
    // An unreadable file or one of the wrong size gives the default info, without a name taken
    // from it.
    if (cFileIO::LoadFromFile(bytes, path, kLibraryFileSize + 1) != cFileIO::SUCCESS || bytes.size() != kLibraryFileSize)
        return info;
    cLibrary library;
    LibraryFromFileBytes(library, bytes);
    const sLibrary& record = library.Library();
    info.name = LibraryFieldText(record.name, sizeof record.name);
    info.type = UBYTE(record.type);
    info.valid = library.IsValid() ? 1 : 0;
    info.version[0] = record.version[0];
    info.version[1] = record.version[1];
    return info;
}

void cLibraryManager::DeleteAllLibrariesAtPath(const QString& path)
{
    // A file that cannot be deleted is logged and the loop goes on with the next.
    for (const QString& name : LibraryFilesAtPath(path)) {
        const QString file = path + QLatin1Char('/') + name;
        if (cFileIO::DeleteFile(file) != cFileIO::SUCCESS)
            BRIO_LOG_ERROR("Delete %s FAILED!", file.toLatin1().constData());
    }
}

void cLibraryManager::GetLibDirsAndNames(
    const QString& path, QList<cQtWorkingFSManager::sWorkingFSEntry>& entries, bool sort)
{
    entries.clear();
    for (const QString& name : LibraryFilesAtPath(path)) {
        const QString file = path + QLatin1Char('/') + name;
        const sLibraryFileInfo info = GetLibraryFileInfo(file);
        if (info.valid == 0)
            BRIO_LOG_ERROR("Invalid library found at path:%s", file.toLatin1().constData());
        // A damaged file is listed too, marked as not valid, so it can still be shown and deleted.
        entries.append({info.name, name, info.type, info.valid != 0});
    }
    if (sort)
        cQtWorkingFSManager::SortByName(entries);
}

// Looks for the first gap in the sorted numbers. With 0, 1 and 3 in use, the step from 1 to 3 is
// larger than 1 and the result is 2. An empty folder gives 0, since previous starts at -1. Without
// a gap it is the number after the last, or -1 once that reaches kWorkingFileLimit.
int cLibraryManager::FirstFreeLibraryNumberAtPath(const QString& path)
{
    // Numbers in ascending order, so that the gap found is never a number in use.
    std::set<int> numbers;
    for (const QString& name : LibraryFilesAtPath(path))
        numbers.insert(LibraryFileNumber(name));
    int previous = -1;
    for (int number : numbers) {
        if (number - previous > 1)
            return previous + 1;
        previous = number;
    }
    return previous + 1 < kWorkingFileLimit ? previous + 1 : -1;
}

bool cLibraryManager::SaveAllLibrariesToPath(const QString& path)
{
    if (path.isEmpty()) {
        // The files would land in the process's current folder.
        BRIO_LOG_ERROR("%s No folder", "SaveAllLibrariesToPath");
        return false;
    }
    // The valid slots are copied under the lock and written after its release, so slow file access
    // does not hold up other users of the lock.
    std::map<int, cLibrary> copies;
    if (mRecipient) {
        cBrioSystemLocker lock;
        for (int i = 0; i < kUserSlots; ++i) {
            const cLibrary* library = mRecipient->UserLibrary(std::size_t(i));
            if (library && library->IsValid())
                copies.emplace(i, *library);
        }
    }
    // Every new file is in place before the files of slots now empty go.
    QSet<QString> written;
    bool ok = true;
    for (const auto& [slot, library] : copies) {
        const QString name = LibraryFileName(slot);
        // The save stands before "&& ok" so that it still runs after an earlier failure. The name
        // is joined without a separator, so path has to end with one.
        ok = SaveLibraryToPath(library, path + name) && ok;
        // Noted even when the save failed, so the loop below does not delete an older file of a
        // slot that is still in use.
        written.insert(name);
    }
    for (const QString& name : LibraryFilesAtPath(path)) {
        if (written.contains(name))
            continue;
        const QString file = path + name;
        if (cFileIO::DeleteFile(file) != cFileIO::SUCCESS) {
            BRIO_LOG_ERROR("Delete %s FAILED!", file.toLatin1().constData());
            ok = false;
        }
    }
    return ok;
}

// Replaces the whole user store: a slot without a file of its number becomes invalid. With bLoad
// false nothing is read, so every user slot is emptied and the failure count is 0.
void cLibraryManager::LoadAllLibrariesFromPath(const QString& path, bool bLoad)
{
    int failures = 0;
    std::map<int, cLibrary> loaded;
    if (bLoad) {
        for (const QString& name : LibraryFilesAtPath(path)) {
            cLibrary library;
            if (InitLibraryFromPath(&library, path + QLatin1Char('/') + name))
                loaded.emplace(LibraryFileNumber(name), library); // the first of one number stays
            // Unreadable files and files of the wrong size both leave the library invalid, so both
            // are counted here.
            if (!library.IsValid())
                ++failures;
        }
    }
    if (mRecipient) {
        cBrioSystemLocker lock;
        // Walks the slots rather than the files, so a file whose number is not a slot index is
        // ignored.
        for (int i = 0; i < kUserSlots; ++i) {
            cLibrary* slot = mRecipient->UserLibrary(std::size_t(i));
            const auto found = loaded.find(i);
            if (found != loaded.end())
                *slot = found->second;
            else
                slot->SetValid(false);
        }
    }
    SetLastImportFailureCount(failures);
    // Runs after the lock's block has ended, as the rebuild takes the lock itself.
    RebuildUserLibModelsSlot();
}

void cLibraryManager::RestoreLibrariesFromPath(const QString& path, bool bLoad)
{
    LoadAllLibrariesFromPath(path, bLoad);
    if (mRecipient) {
        cBrioSystemLocker lock;
        // The factory presets are set up before the factory lists are rebuilt below, which read
        // them from the store.
        mRecipient->InitOfflineFactoryPresets();
    }
    RebuildFactoryLibModelsSlot();
}

void cLibraryManager::ClearAllLibraries()
{
    if (mRecipient) {
        cBrioSystemLocker lock;
        // Slots are only marked invalid; that is enough for the rebuild to leave them out of the
        // lists.
        for (int i = 0; i < kUserSlots; ++i)
            mRecipient->UserLibrary(std::size_t(i))->SetValid(false);
    }
    RebuildUserLibModelsSlot();
}
