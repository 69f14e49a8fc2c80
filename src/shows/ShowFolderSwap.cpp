#include "shows/ShowFolderSwap.h"

#include "core/Logger.h"
#include "shows/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace {

const QString kStagingSuffix = QStringLiteral(".new");
const QString kRetiredSuffix = QStringLiteral(".old");

// The files an overwrite writes itself: the state, the scenes and the libraries.
bool IsWrittenByOverwrite(const QString& name)
{
    static const QRegularExpression kWritten(QStringLiteral("^(NVDATA\\.DAT|SCENE\\d{3}\\.DAT|LIB\\d{3}\\.DAT)$"));
    return kWritten.match(name).hasMatch();
}

// Exchanges two folders in one step where the system offers it; false otherwise.
bool ExchangeFolders(const QString& first, const QString& second)
{
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    const QByteArray a = QFile::encodeName(first);
    const QByteArray b = QFile::encodeName(second);
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(first);
    Q_UNUSED(second);
    return false;
#endif
}

// A link in the place of a folder goes as a link: removing it as a folder would empty
// whatever it points to.
int RemoveSwapFolder(const QString& path)
{
    if (QFileInfo(path).isSymLink())
        return cFileIO::DeleteFile(path);
    return cFileIO::RemoveDirectory(path);
}

bool RenameFolder(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A link is made again with the same target text (a relative one stays relative): it is
// never followed, so what it points to is neither copied nor touched.
bool CopyKeptLink(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(source.constData(), target.data(), std::size_t(target.size()));
    if (length < 0 || length >= target.size())
        return false;
    target.truncate(int(length));
    return ::symlink(target.constData(), QFile::encodeName(to).constData()) == 0;
}

bool CopyKeptTree(const QString& from, const QString& to, bool showLevel);

bool CopyKeptEntry(const QFileInfo& entry, const QString& to)
{
    const QString from = entry.filePath();
    if (entry.isSymLink())
        return CopyKeptLink(from, to);
    if (entry.isDir())
        return QDir().mkdir(to) && CopyKeptTree(from, to, false);
    // A file by its content and rights; a pipe, socket or device is never opened.
    return entry.isFile() && QFile::copy(from, to);
}

// Everything in a show folder that an overwrite does not write: sub-folders with all
// they hold, files and links of any name below the show's own level, and at that level
// all but the show's written files. A folder that cannot be listed fails the copy
// rather than be taken for empty.
bool CopyKeptTree(const QString& from, const QString& to, bool showLevel)
{
    const QFileInfo folder(from);
    if (!folder.isReadable() || !folder.isExecutable()) {
        BRIO_LOG_ERROR("%s Cannot copy: %s", "CopyKeptFiles", from.toLatin1().constData());
        return false;
    }
    bool ok = true;
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (showLevel && IsWrittenByOverwrite(entry.fileName()))
            continue;
        if (!CopyKeptEntry(entry, to + QLatin1Char('/') + entry.fileName())) {
            BRIO_LOG_ERROR("%s Cannot copy: %s", "CopyKeptFiles", entry.filePath().toLatin1().constData());
            ok = false;
        }
    }
    return ok;
}

} // namespace

QString cShowFolderSwap::StagingFolder(const QString& showsPath, const QString& folderName)
{
    return showsPath + QStringLiteral("/.") + folderName + kStagingSuffix;
}

QString cShowFolderSwap::RetiredFolder(const QString& showsPath, const QString& folderName)
{
    return showsPath + QStringLiteral("/.") + folderName + kRetiredSuffix;
}

bool cShowFolderSwap::PrepareStaging(const QString& staging)
{
    if (RemoveSwapFolder(staging) != cFileIO::SUCCESS || !QDir::root().mkpath(staging)) {
        BRIO_LOG_ERROR("%s Cannot make folder: %s", "PrepareStaging", staging.toLatin1().constData());
        return false;
    }
    return true;
}

bool cShowFolderSwap::CopyKeptFiles(const QString& from, const QString& staging)
{
    return CopyKeptTree(from, staging, true);
}

bool cShowFolderSwap::Commit(const QString& staging, const QString& target)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink()) {
        if (RenameFolder(staging, target))
            return true;
        BRIO_LOG_ERROR("%s Cannot rename %s: %s", "Commit", staging.toLatin1().constData(), std::strerror(errno));
        return false;
    }
    if (info.isSymLink() || !info.isDir()) {
        BRIO_LOG_ERROR("%s Refused path that is not a folder: %s", "Commit", target.toLatin1().constData());
        return false;
    }
    if (ExchangeFolders(staging, target)) {
        // The staging folder now holds the old show.
        if (RemoveSwapFolder(staging) != cFileIO::SUCCESS)
            BRIO_LOG_ERROR("%s Cannot remove the old show: %s", "Commit", staging.toLatin1().constData());
        return true;
    }
    // Two renames; Recover puts the old show back when the program stops between them.
    const QString folderName = info.fileName();
    const QString retired = RetiredFolder(info.absolutePath(), folderName);
    RemoveSwapFolder(retired);
    if (!RenameFolder(target, retired)) {
        BRIO_LOG_ERROR("%s Cannot rename %s: %s", "Commit", target.toLatin1().constData(), std::strerror(errno));
        return false;
    }
    if (!RenameFolder(staging, target)) {
        BRIO_LOG_ERROR("%s Cannot rename %s: %s", "Commit", staging.toLatin1().constData(), std::strerror(errno));
        RenameFolder(retired, target);
        return false;
    }
    if (RemoveSwapFolder(retired) != cFileIO::SUCCESS)
        BRIO_LOG_ERROR("%s Cannot remove the old show: %s", "Commit", retired.toLatin1().constData());
    return true;
}

bool cShowFolderSwap::Discard(const QString& staging)
{
    if (RemoveSwapFolder(staging) == cFileIO::SUCCESS)
        return true;
    BRIO_LOG_ERROR("%s Cannot remove %s", "Discard", staging.toLatin1().constData());
    return false;
}

void cShowFolderSwap::Recover(const QString& showsPath)
{
    if (!cFileIO::IsWritableDirectory(showsPath))
        return;
    static const QRegularExpression kLeftover(QStringLiteral("^\\.(SHOW\\d{4})\\.(new|old)$"));
    const QStringList names
        = QDir(showsPath).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = kLeftover.match(name);
        if (!match.hasMatch())
            continue;
        const QString leftover = showsPath + QLatin1Char('/') + name;
        const QString target = showsPath + QLatin1Char('/') + match.captured(1);
        const QFileInfo place(target);
        if (match.captured(2) == kRetiredSuffix.mid(1) && !place.exists() && !place.isSymLink()) {
            if (!RenameFolder(leftover, target))
                BRIO_LOG_ERROR("%s Cannot restore %s", "Recover", leftover.toLatin1().constData());
            continue;
        }
        // A half-written show, or the old one after a swap: neither is listed.
        if (RemoveSwapFolder(leftover) != cFileIO::SUCCESS)
            BRIO_LOG_ERROR("%s Cannot remove %s", "Recover", leftover.toLatin1().constData());
    }
}
