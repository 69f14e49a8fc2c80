/*
 * Packs a folder tree into a new zip archive through libzip, whose functions are reached by a
 * table that RequireZipLibrary fetches or fails on. ZipDirectory opens the archive,
 * SpiderDirectory walks the tree and adds the entries, and CloseZipArchive has libzip write the
 * file. Failures reported by libzip are logged and thrown as std::runtime_error. An opened archive
 * is released by close or, when close fails, by discard.
 */
#include "shows/files/ZipHelper.h"

#include "core/Logger.h"
#include "shows/files/FileIO.h"
#include "shows/files/ZipLibrary.h"

#include <QFile>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// An archive without entries: its end-of-central-directory record alone.
const QByteArray kEmptyZipArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

[[noreturn]] void ThrowZipFailure(const char* logFormat, const char* operation, const std::string& what,
    const std::string& text)
{
    BRIO_LOG_ERROR(logFormat, operation, text.c_str());
    throw std::runtime_error(what + text);
}

// The library, or a failure thrown (and logged) in the words of the operation.
const sZipLibrary& RequireZipLibrary(const char* operation)
{
    std::string why;
    const sZipLibrary* library = ZipLibrary(&why);
    if (!library)
        ThrowZipFailure("%s Zip library not available: %s", operation, "Zip library not available: ", why);
    return *library;
}

// An archive without entries is written here, unless the walk failed.
void CloseZipArchive(zip_t* archive, const QString& destination, bool writeEmpty)
{
    const sZipLibrary& zip = RequireZipLibrary("ZipDirectory");
    // The count has to be taken before close, which frees the archive.
    const bool empty = writeEmpty && zip.getNumEntries(archive, 0) == 0;
    if (zip.close(archive) != 0) {
        // After a failed close the archive is still open, so its error text can be read; it is
        // copied before discard frees the handle.
        const std::string text = zip.strerror(archive);
        zip.discard(archive);
        ThrowZipFailure("%s Failed to write output file: %s", "ZipDirectory",
            "Failed to write output file " + destination.toStdString() + ": ", text);
    }
    // libzip writes nothing for an archive without entries.
    QFile file(destination);
    // NewOnly makes the open fail if a file already lies at the path, so nothing is overwritten.
    // The record is 4 signature bytes plus 18 zero bytes, 22 in all.
    if (empty && !(file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(kEmptyZipArchive) == kEmptyZipArchive.size()
                   && file.flush())) {
        ThrowZipFailure("%s Failed to write output file: %s", "ZipDirectory",
            "Failed to write output file " + destination.toStdString() + ": ", file.errorString().toStdString());
    }
}

} // namespace

cZipHelper::cZipHelper(QObject* parent)
    : QObject(parent)
{}

void cZipHelper::ZipDirectory(const QString& source, const QString& destination)
{
    const sZipLibrary& zip = RequireZipLibrary("ZipDirectory");
    int code = 0;
    // ZIP_EXCL with ZIP_CREATE makes an existing destination an error, so the caller has to remove
    // an older archive first.
    zip_t* archive = zip.open(QFile::encodeName(destination).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        zip_error_t error;
        zip.errorInitWithCode(&error, code);
        const std::string text = zip.errorStrerror(&error);
        zip.errorFini(&error);
        BRIO_LOG_ERROR("%s Failed to open output file", "ZipDirectory");
        throw std::runtime_error("Failed to open output file " + destination.toStdString() + ": " + text);
    }
    try {
        SpiderDirectory(source, source, archive);
    } catch (...) {
        try {
            // Closing also frees the handle here. Entries added before the failure may be written,
            // so a partial file can remain for the caller to delete.
            CloseZipArchive(archive, destination, false);
        } catch (const std::runtime_error&) {
            // The walk's failure is the one to pass on.
        }
        throw;
    }
    CloseZipArchive(archive, destination, true);
}

void cZipHelper::SpiderDirectory(const QString& root, const QString& folder, zip_t* archive)
{
    const sZipLibrary& zip = RequireZipLibrary("SpiderDirectory");
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator listing(fs::path(QFile::encodeName(folder).toStdString()), error);
    if (error) {
        ThrowZipFailure("%s Failed to open input directory:%s", "SpiderDirectory", "Failed to open input directory: ",
            error.message());
    }
    for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
        const fs::directory_entry& entry = *listing;
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(entry.path().filename().native().c_str());
        // Entry names are relative to root, which stays the same through the recursion: with root
        // "/w/SHOW0003" (11 characters) the path "/w/SHOW0003/a/b.dat" is cut at 12 and gives
        // "a/b.dat".
        const QByteArray name = path.mid(root.size() + 1).toUtf8();
        std::error_code statusError;
        // symlink_status looks at the link itself, so links are skipped and the walk does not
        // follow one out of the tree or into a loop.
        const fs::file_status status = entry.symlink_status(statusError);
        if (!statusError && (fs::is_symlink(status) || !(fs::is_directory(status) || fs::is_regular_file(status)))) {
            BRIO_LOG_ERROR("%s Skipped what is not a file or folder: %s", "SpiderDirectory", path.toLatin1().constData());
            continue;
        }
        if (cFileIO::IsReadableDirectory(path)) {
            // The folder gets its own entry before its contents, so an empty folder is kept too.
            if (zip.dirAdd(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                ThrowZipFailure("%s Failed to add directory to zip: %s", "SpiderDirectory",
                    "Failed to add directory to zip: ", zip.strerror(archive));
            }
            SpiderDirectory(root, path, archive);
            continue;
        }
        // Also a folder that cannot be read: its source fails, and so the archive.
        zip_source_t* file = zip.sourceFile(archive, QFile::encodeName(path).constData(), 0, 0);
        if (!file) {
            ThrowZipFailure("%s Failed to add file to zip: %s", "SpiderDirectory", "Failed to add file to zip: ",
                zip.strerror(archive));
        }
        // On success the archive owns the source and reads it at close; after a failed add it
        // still belongs to this code and must be freed.
        if (zip.fileAdd(archive, name.constData(), file, ZIP_FL_ENC_UTF_8) < 0) {
            zip.sourceFree(file);
            ThrowZipFailure("%s Failed to add file to zip: %s", "SpiderDirectory", "Failed to add file to zip: ",
                zip.strerror(archive));
        }
    }
    // A failed increment also ends the loop, so this tells a broken listing from a finished one.
    if (error) {
        ThrowZipFailure("%s Failed to open input directory:%s", "SpiderDirectory", "Failed to open input directory: ",
            error.message());
    }
}
