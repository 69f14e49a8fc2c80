/*
 * Turns a show folder into one zip inside an owner-only share folder and passes that file to the
 * shows environment. ShareDirectory drives it: check the share folder, build the archive path,
 * delete an older archive, zip, hand over. ZipDirectory reports failure by throwing
 * std::runtime_error, which is turned into -1 here, so that exception does not reach the caller.
 */
#include "shows/files/FileSharer.h"

#include "core/Logger.h"
#include "shows/files/FileIO.h"
#include "shows/ShowsEnvironment.h"
#include "shows/files/ZipHelper.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr QFile::Permissions kShareFolderPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool IsPlainArchiveName(const QString& name)
{
    // The leading dot test also refuses "." and ".." as names.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// A folder of this user, not a link, that only this user may use.
bool IsUsableShareFolder(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows a link to its target, so a link to a folder has to be refused on its own.
    if (info.isSymLink() || !info.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid())
        return false;
#endif
    return QFile::setPermissions(path, kShareFolderPermissions);
}

} // namespace

cFileSharer::cFileSharer(QObject* parent)
    : QObject(parent)
{}

QString cFileSharer::ShareFolder()
{
    const QString path = cFileIO::TempPath() + QStringLiteral("/OrvaneFileSharer");
    const QFileInfo info(path);
    // exists is false for a link whose target is missing, so the link test keeps mkdir off a name
    // already taken.
    if (!info.exists() && !info.isSymLink())
        QDir().mkdir(path, kShareFolderPermissions);
    return path;
}

QString cFileSharer::ArchiveBaseName(const QString& folder, const QString& name)
{
    if (IsPlainArchiveName(name))
        return name;
    const QString folderName = QDir(folder).dirName();
    return IsPlainArchiveName(folderName) ? folderName : QStringLiteral("Show");
}

int cFileSharer::ShareDirectory(const QString& folder, const QString& name, QQuickItem*)
{
    const QString shareFolder = ShareFolder();
    if (!IsUsableShareFolder(shareFolder)) {
        BRIO_LOG_ERROR("%s Refused share folder: %s", "ShareDirectory", shareFolder.toLatin1().constData());
        return -1;
    }
    const QString archive = shareFolder + QLatin1Char('/') + ArchiveBaseName(folder, name) + QStringLiteral(".zip");
    if (QFileInfo(archive).absolutePath() != QFileInfo(shareFolder).absoluteFilePath()) {
        BRIO_LOG_ERROR("%s Refused archive path: %s", "ShareDirectory", archive.toLatin1().constData());
        return -1;
    }
    const QFileInfo previous(archive);
    // ZipDirectory refuses an existing target, so an older archive has to go first; if it stays,
    // the zip step fails and -1 is returned.
    if (previous.exists() || previous.isSymLink())
        cFileIO::DeleteFile(archive);
    try {
        cZipHelper::ZipDirectory(folder, archive);
    } catch (const std::runtime_error& failure) {
        BRIO_LOG_ERROR("%s %s", "ShareDirectory", failure.what());
        const QFileInfo partial(archive);
        if (partial.exists() || partial.isSymLink())
            cFileIO::DeleteFile(archive);
        return -1;
    }
    cShowsEnvironment::Instance()->ShareFile(archive, QStringLiteral("Sharing ") + name);
    return 0;
}
