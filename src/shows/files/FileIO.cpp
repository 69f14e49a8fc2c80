/*
 * Gathers the file and folder operations of the working folder and the per-user data: whole-file
 * save and load, guarded deletion, copying with optional comparison, and creation and checking of
 * the folder layout. Most failures are logged or returned as codes or false, so callers must look
 * at the result. The operations work on the paths given and keep no state between calls, apart
 * from the process-wide folder opener, which a mutex guards. Opening a folder for the user goes
 * through that opener when one is set, else through the desktop services.
 */
#include "shows/files/FileIO.h"

#include "core/Logger.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QStandardPaths>

#include <mutex>

// Each name starts with a slash because it is appended directly to a base path, as in path +
// kShowsFolder.
const QString cFileIO::kShowsFolder = QStringLiteral("/SHOWS");
const QString cFileIO::kScenesFolder = QStringLiteral("/SCENES");
const QString cFileIO::kLibraryFolder = QStringLiteral("/LIBRARY");
const QString cFileIO::kCurrentShowFolder = QStringLiteral("/CurrentShow");

namespace {

std::mutex gFolderOpenerMutex;
cFileIO::tFolderOpener gFolderOpener;

bool OpenFolderForUser(const QUrl& url)
{
    cFileIO::tFolderOpener opener;
    {
        // The opener is copied under the lock and called after it is released, so a slow opener
        // blocks nobody and one that calls SetFolderOpener does not deadlock.
        std::lock_guard lock(gFolderOpenerMutex);
        opener = gFolderOpener;
    }
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

// An empty path names the process's current folder, a relative one a folder below it:
// neither is ever meant by a caller that deletes.
bool IsDeletablePath(const char* operation, const QString& path)
{
    if (!path.isEmpty() && QDir::isAbsolutePath(path))
        return true;
    BRIO_LOG_ERROR("%s Refused path that is not absolute: '%s'", operation, path.toLatin1().constData());
    return false;
}

} // namespace

cFileIO::cFileIO(QObject* parent)
    : QObject(parent)
    , mWatcher(new QFileSystemWatcher(this))
{}

cFileIO::~cFileIO() = default;

int cFileIO::SaveToFile(const QByteArray& bytes, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed save
    // leaves the previous contents in place.
    QSaveFile file(path);
    const char* step = nullptr;
    int result = SUCCESS;
    if (!file.open(QIODevice::WriteOnly)) {
        step = "open";
        result = CANNOT_OPEN;
    } else if (file.write(bytes) < 0) {
        step = "write";
        result = kWriteFailed;
    } else if (!file.commit()) {
        step = "commit";
        result = kCommitFailed;
    }
    if (step) {
        // Marks the save as abandoned, so the temporary file is dropped when the object goes out
        // of scope.
        file.cancelWriting();
        BRIO_LOG_ERROR("%s Cannot %s file: %s", "SaveToFile", step, file.fileName().toLatin1().constData());
    }
    return result;
}

int cFileIO::LoadFromFile(QByteArray& bytes, const QString& path, qint64 maximumSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BRIO_LOG_ERROR("%s Cannot open path: %s", "LoadFromFile", file.fileName().toLatin1().constData());
        return CANNOT_OPEN;
    }
    // A maximum of zero or less reads the whole file. With 512, a 600-byte file gives its first
    // 512 bytes and a 20-byte file gives 20, so the result can be shorter than asked. The caller's
    // bytes are replaced only after a successful open, which lets a preset value survive a missing
    // file.
    bytes = maximumSize > 0 ? file.read(maximumSize) : file.readAll();
    file.close();
    return SUCCESS;
}

int cFileIO::DeleteFile(const QString& path)
{
    if (!IsDeletablePath("DeleteFile", path))
        return CANNOT_OPEN;
    QFile file(path);
    if (!file.remove()) {
        BRIO_LOG_ERROR("%s Cannot delete path: %s", "DeleteFile", file.fileName().toLatin1().constData());
        return CANNOT_OPEN;
    }
    return SUCCESS;
}

int cFileIO::RemoveDirectory(const QString& path)
{
    if (!IsDeletablePath("RemoveDirectory", path))
        return CANNOT_OPEN;
    // The removal carries on past entries it cannot delete, so after a failure the folder may be
    // partly emptied. A folder that does not exist counts as removed.
    if (!QDir(path).removeRecursively()) {
        BRIO_LOG_ERROR("%s Cannot delete path: %s", "RemoveDirectory", path.toLatin1().constData());
        return CANNOT_OPEN;
    }
    return SUCCESS;
}

bool cFileIO::CopyDirectory(const QString& source, const QString& destination, int verify)
{
    const QDir from(source);
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return false;
    if (!QFileInfo::exists(destination))
        QDir::root().mkpath(destination);
    const QStringList files = from.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : files) {
        // QFile::copy does not overwrite, so a file of the same name in the destination ends the
        // copy with false; files copied before it stay there. Subfolders are not copied.
        if (!QFile::copy(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
            return false;
    }
    if (verify == 0)
        return true;
    // With verify 1 the names are compared, with 2 the file contents as well. Entries already in
    // the destination count too, so a verified copy needs a destination that held nothing else.
    return CompareDirectories(source, destination, verify == 2);
}

bool cFileIO::CompareFiles(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    // Comparing sizes first avoids reading files that cannot match. Two missing files both have
    // size 0, but then fail to open and so count as different.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // Reading 65536 bytes at a time keeps memory use small for large files: two files of 150000
    // bytes take reads of 65536, 65536 and 18928 bytes.
    constexpr qint64 kChunk = 1 << 16;
    while (!a.atEnd() || !b.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

bool cFileIO::CompareDirectories(const QString& first, const QString& second, bool compareContents)
{
    const QDir::Filters filter = QDir::AllEntries;
    // Both lists are sorted by name, which is what allows entries to be paired by index.
    // Subfolders are matched by name and not entered.
    const QFileInfoList left = QDir(first).entryInfoList(filter, QDir::Name);
    const QFileInfoList right = QDir(second).entryInfoList(filter, QDir::Name);
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].fileName() != right[i].fileName())
            return false;
        if (compareContents && left[i].isFile() && right[i].isFile()
            && (left[i].size() != right[i].size()
                || !CompareFiles(left[i].absoluteFilePath(), right[i].absoluteFilePath())))
            return false;
    }
    return true;
}

bool cFileIO::IsWritableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isDir() && info.isWritable();
}

bool cFileIO::IsReadableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isDir() && info.isReadable();
}

bool cFileIO::IsValidWorkingDirectory(const QString& path)
{
    return IsWritableDirectory(path) && IsWritableDirectory(path + kLibraryFolder)
        && IsWritableDirectory(path + kScenesFolder) && IsWritableDirectory(path + kShowsFolder);
}

bool cFileIO::CreateValidWorkingDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (const QString& folder : {path, path + kLibraryFolder, path + kScenesFolder, path + kShowsFolder}) {
        // mkpath also succeeds for a folder that exists but cannot be written, so the check after
        // the loop decides the result. Folders made before a failure are left in place.
        if (!IsWritableDirectory(folder) && !QDir::root().mkpath(folder))
            return false;
    }
    return IsValidWorkingDirectory(path);
}

QString cFileIO::AppLocalDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString cFileIO::TempPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString cFileIO::CurrentShowPath()
{
    const QString path = AppLocalDataPath() + kCurrentShowFolder;
    // The path is returned even when the folder could not be made; a caller notices that when it
    // reads or writes there.
    if (!IsWritableDirectory(path))
        QDir::root().mkpath(path);
    return path;
}

bool cFileIO::compareDirectoryName(const QUrl& Path, const QString& Name) const
{
    const QString local = Path.toLocalFile();
    return !local.isEmpty() && QFileInfo(local).isDir() && QDir(local).dirName() == Name;
}

QUrl cFileIO::homeDirectoryUrl() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QUrl cFileIO::getParentDirectory(const QUrl& Path) const
{
    const QString local = Path.toLocalFile();
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return {};
    QDir folder(local);
    // The root has no parent, so it gives an empty URL, as do a URL that is not a local file and a
    // path that is not a folder.
    if (folder.isRoot() || !folder.cdUp())
        return {};
    return QUrl::fromLocalFile(folder.absolutePath());
}

QStringList cFileIO::RevealArguments(const QString& path, bool justSelectDirectory)
{
    QStringList arguments;
    // Anything that is not an existing folder is selected inside its parent, whatever the flag
    // says; a folder is selected only on request.
    if (!QFileInfo(path).isDir() || justSelectDirectory)
        arguments << QStringLiteral("/select,");
    // The path is added in every case, so the list is never empty and revealInFileBrowser can take
    // its first element.
    arguments << QDir::toNativeSeparators(path);
    return arguments;
}

void cFileIO::revealInFileBrowser(const QString& path, bool justSelectDirectory)
{
    // The browser with "/select," shows the item inside its folder; without it, the folder itself.
    const bool select = RevealArguments(path, justSelectDirectory).constFirst() == QStringLiteral("/select,");
    const QFileInfo info(path);
    // For the folder /data/SHOWS, selecting opens /data, while the plain call opens /data/SHOWS
    // itself.
    const QString folder = select ? info.absolutePath() : info.absoluteFilePath();
    if (!OpenFolderForUser(QUrl::fromLocalFile(folder)))
        BRIO_LOG_ERROR("%s Cannot open folder: %s", "revealInFileBrowser", folder.toLatin1().constData());
}

void cFileIO::revealInFileBrowser(const QString& path)
{
    revealInFileBrowser(path, false);
}

void cFileIO::SetFolderOpener(tFolderOpener opener)
{
    std::lock_guard lock(gFolderOpenerMutex);
    // An empty opener brings back the desktop services.
    gFolderOpener = std::move(opener);
}

void cFileIO::DirectoryChangedSlot(const QString&) {}

void cFileIO::FileChangedSlot(const QString&) {}
