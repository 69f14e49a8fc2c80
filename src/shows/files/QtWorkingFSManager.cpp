/*
 * Keeps one working folder, its three sub-folder paths, its validity and the last seen listing of
 * each sub-folder, and signals the list managers when they must rebuild. A new folder comes in
 * through setWorkingDirUrl, from outside or from the stored setting; later changes come from the
 * file system watcher and from volume changes. The watcher's slot emits a rebuild only when a
 * listing differs from the stored one, whereas EmitRebuilds emits for the three kinds regardless.
 * The conversion methods work on the URL they are given and leave this state alone: copy first,
 * then remove the originals.
 */
#include "shows/files/QtWorkingFSManager.h"

#include "core/Logger.h"
#include "shows/files/FileIO.h"
#include "shows/ShowsEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>

namespace {

// A path with exactly one "/" at its end, so a prefix test matches whole folder names.
QString WithFinalSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Whether path is the folder itself or lies below it.
bool IsAtOrBelow(const QString& path, const QString& folder)
{
    // An empty folder would turn into "/" and so match every absolute path, hence the first test.
    // With folder "/a/work", the path "/a/work" itself matches as "/a/work/".
    return !folder.isEmpty() && WithFinalSlash(path).startsWith(WithFinalSlash(folder));
}

QStringList WorkingListing(const QString& path, const QString& pattern, QDir::Filters kind)
{
    return QDir(path).entryList({pattern}, kind | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

cQtWorkingFSManager::cQtWorkingFSManager(cFileIO* fileIO, QObject* parent)
    : QObject(parent)
    , mFileIO(fileIO)
{
    if (mFileIO)
        connect(mFileIO->fileSystemWatcher(), &QFileSystemWatcher::directoryChanged, this,
            &cQtWorkingFSManager::WorkingDirModifiedSlot);
    cShowsEnvironment* environment = cShowsEnvironment::Instance();
    connect(environment, &cShowsEnvironment::DeviceVolumeChangedSignal, this,
        &cQtWorkingFSManager::DeviceVolumeChangedSlot);
    connect(environment, &cShowsEnvironment::settingsReset, this, &cQtWorkingFSManager::PersistentSettingsChangedSlot);
    PersistentSettingsChangedSlot();
}

cQtWorkingFSManager::~cQtWorkingFSManager() = default;

// Digits are gathered from the whole name, not just one run: SCENE012.DAT gives 12, and A1B2 also
// gives 12. 9999999999 does not fit, so toInt clears ok and the result is 0.
int cQtWorkingFSManager::NumberFromName(const QString& name)
{
    QString digits;
    for (QChar c : name) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

void cQtWorkingFSManager::SortByName(QList<sWorkingFSEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const sWorkingFSEntry& a, const sWorkingFSEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

void cQtWorkingFSManager::SetValid(bool valid)
{
    if (valid == mWorkingDirIsValid)
        return;
    mWorkingDirIsValid = valid;
    Q_EMIT workingDirIsValidChanged();
}

void cQtWorkingFSManager::SetWorkingDir(const QString& path)
{
    // The paths are set before workingDirStringChanged goes out, so a listener that reads them
    // gets those of the new folder.
    mWorkingDir = path;
    // No working folder has no sub-folders: "" + "/SHOWS" would name a folder of the root.
    mShowsPath = path.isEmpty() ? QString() : path + cFileIO::kShowsFolder;
    mLibraryPath = path.isEmpty() ? QString() : path + cFileIO::kLibraryFolder;
    mScenesPath = path.isEmpty() ? QString() : path + cFileIO::kScenesFolder;
    cShowsEnvironment::Instance()->SetWorkingShowDir(path);
    Q_EMIT workingDirStringChanged();
    if (!path.isEmpty() && !QFileInfo(path).isDir())
        BRIO_LOG_ERROR("%s Working folder does not exist: %s", "setWorkingDirUrl", path.toLatin1().constData());
}

void cQtWorkingFSManager::EmitRebuilds(bool clearOnly)
{
    Q_EMIT RebuildShowsAtPath(mShowsPath, clearOnly);
    Q_EMIT RebuildScenesAtPath(mScenesPath, clearOnly);
    Q_EMIT RebuildLibsAtPath(mLibraryPath, clearOnly);
}

// Even an unchanged URL ends in a full rebuild, so setting the same folder again works as a
// refresh.
void cQtWorkingFSManager::setWorkingDirUrl(const QUrl& url)
{
    if (url != mWorkingDirUrl) {
        mWorkingDirUrl = url;
        Q_EMIT workingDirUrlChanged();
        QFileSystemWatcher* watcher = mFileIO ? mFileIO->fileSystemWatcher() : nullptr;
        // The old folders must leave the watcher before SetWorkingDir overwrites their paths.
        if (watcher && !mWorkingDir.isEmpty()) {
            for (const QString& old : {mShowsPath, mLibraryPath, mScenesPath}) {
                if (!watcher->removePath(old))
                    break;
            }
        }
        SetWorkingDir(url.toLocalFile());
        if (watcher) {
            for (const QString& path : {mShowsPath, mLibraryPath, mScenesPath}) {
                if (!path.isEmpty() && QFileInfo(path).isDir())
                    watcher->addPath(path);
            }
        }
        // Called directly, the slot stores the listings of a writable new folder, so a later
        // watcher signal is compared with them and not with those of the old folder.
        for (const QString& path : {mShowsPath, mLibraryPath, mScenesPath})
            WorkingDirModifiedSlot(path);
        // Has to come last: the slot above judges only whether the working folder is writable,
        // while this test also needs the three sub-folders.
        evaluateWorkingDirIsValid();
    }
    EmitRebuilds(false);
}

bool cQtWorkingFSManager::evaluateWorkingDirIsValid()
{
    SetValid(cFileIO::IsValidWorkingDirectory(mWorkingDir));
    return mWorkingDirIsValid;
}

void cQtWorkingFSManager::WorkingDirModifiedSlot(const QString& Path)
{
    if (Path.isEmpty() || !IsAtOrBelow(Path, mWorkingDir))
        return;
    const bool valid = cFileIO::IsWritableDirectory(mWorkingDir);
    if (!valid && mWorkingDirIsValid)
        BRIO_LOG_ERROR("%s Working folder is gone or read-only: %s", "WorkingDirModifiedSlot",
            mWorkingDir.toLatin1().constData());
    SetValid(valid);
    if (!valid)
        return;
    if (Path == mShowsPath) {
        const QStringList listing = WorkingListing(Path, QStringLiteral("SHOW????"), QDir::Dirs);
        // The watcher also signals changes that do not matter here. Adding notes.txt to SHOWS
        // leaves the listing equal and emits nothing; renaming SHOW0003 to SHOW0004 changes it and
        // emits.
        if (listing != mShowListing) {
            mShowListing = listing;
            Q_EMIT RebuildShowsAtPath(mShowsPath, false);
        }
    } else if (Path == mLibraryPath) {
        const QStringList listing = WorkingListing(Path, QStringLiteral("LIB???.DAT"), QDir::Files);
        if (listing != mLibraryListing) {
            mLibraryListing = listing;
            Q_EMIT RebuildLibsAtPath(mLibraryPath, false);
        }
    } else if (Path == mScenesPath) {
        const QStringList listing = WorkingListing(Path, QStringLiteral("SCENE???.DAT"), QDir::Files);
        if (listing != mSceneListing) {
            mSceneListing = listing;
            Q_EMIT RebuildScenesAtPath(mScenesPath, false);
        }
    }
}

void cQtWorkingFSManager::DeviceVolumeChangedSlot(const QString& Volume, bool bIsMounted)
{
    // Here the working folder is the path and the volume is the folder: a volume "/media/usb"
    // concerns a working folder "/media/usb/brio".
    if (Volume.isEmpty() || !IsAtOrBelow(mWorkingDir, Volume))
        return;
    EmitRebuilds(!bIsMounted);
    SetValid(bIsMounted && cFileIO::IsWritableDirectory(mWorkingDir));
}

void cQtWorkingFSManager::PersistentSettingsChangedSlot()
{
    const QString folder = cShowsEnvironment::Instance()->WorkingShowDir();
    setWorkingDirUrl(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder));
}

bool cQtWorkingFSManager::isValidWorkingDirectory(const QUrl& Path) const
{
    return cFileIO::IsValidWorkingDirectory(Path.toLocalFile());
}

bool cQtWorkingFSManager::createValidWorkingDirectory(const QUrl& Path) const
{
    return cFileIO::CreateValidWorkingDirectory(Path.toLocalFile());
}

QStringList cQtWorkingFSManager::ShowFolders(const QString& path)
{
    return WorkingListing(path, QStringLiteral("SHOW????"), QDir::Dirs);
}

bool cQtWorkingFSManager::ConversionFolders(const QUrl& url, QString& source, QString& destination)
{
    source = url.toLocalFile();
    destination = source + cFileIO::kShowsFolder;
    cShowsEnvironment* environment = cShowsEnvironment::Instance();
    if (!cFileIO::IsReadableDirectory(source)) {
        environment->ErrorMessage(QStringLiteral("Copy Error"), QStringLiteral("Can not read source directory ") + source);
        return false;
    }
    if (!cFileIO::IsReadableDirectory(destination)) {
        environment->ErrorMessage(
            QStringLiteral("Copy Error"), QStringLiteral("Can not read destination directory ") + destination);
        return false;
    }
    return true;
}

// Copies each show with a check of names and contents, then compares the whole set once more
// before the count is returned. The first failure stops it with -1, leaving the originals and the
// copies of earlier shows in place.
int cQtWorkingFSManager::copyShowsToShowsDirectory(const QUrl& Path)
{
    QString source;
    QString destination;
    if (!ConversionFolders(Path, source, destination))
        return -1;
    const QStringList shows = ShowFolders(source);
    for (const QString& name : shows) {
        if (!cFileIO::CopyDirectory(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name, 2)) {
            cShowsEnvironment::Instance()->ErrorMessage(
                QStringLiteral("Copy Error"), QStringLiteral("Failed to copy Show directory ") + name);
            return -1;
        }
    }
    for (const QString& name : shows) {
        if (!cFileIO::CompareDirectories(
                source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name, true))
            return -1;
    }
    return int(shows.size());
}

void cQtWorkingFSManager::removeOriginalShows(const QUrl& Path)
{
    QString source;
    QString destination;
    if (!ConversionFolders(Path, source, destination))
        return;
    // Walks the copies, not the originals, so a show without a copy under SHOWS is not considered
    // for removal.
    for (const QString& name : ShowFolders(destination)) {
        const QString original = source + QLatin1Char('/') + name;
        if (!QFileInfo(original).isDir())
            continue;
        // Only an original whose copy holds the same files goes.
        if (!cFileIO::CompareDirectories(original, destination + QLatin1Char('/') + name, true)) {
            BRIO_LOG_ERROR("%s Kept %s: its copy differs", "removeOriginalShows", original.toLatin1().constData());
            continue;
        }
        cFileIO::RemoveDirectory(original);
    }
}
