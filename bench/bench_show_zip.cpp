// Sharing a show: the zip archive of a show folder with 300 scene files and 512
// library files (cZipHelper::ZipDirectory, libzip's default compression) against a
// plain copy of the same folder (cFileIO::CopyDirectory), in the same run, as a ratio.
// The archive is read back: every file must be in it.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "shows/FileIO.h"
#include "shows/SceneManager.h"
#include "shows/ShowManager.h"
#include "shows/ZipHelper.h"
#include "state/library/Library.h"
#include "state/scenes/Scene.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kScenes = 300;
constexpr int kLibraries = 512;

QByteArray LibraryImage(int n)
{
    // Zeroed first, so the fields not set here and the rest of name after the text are 0.
    sLibrary library {};
    library.version[0] = 1;
    library.version[1] = 6;
    library.kind = 4;
    library.type = LIB_INPUTCHANNEL;
    const std::string name = "Bench " + std::to_string(n);
    // Copies the shorter of text and field, without a terminator: "Bench 511" takes 9 bytes and
    // cannot run past name.
    std::memcpy(library.name, name.data(), std::min(name.size(), sizeof library.name));
    const cLibrary record(library);
    return QByteArray(reinterpret_cast<const char*>(record.Image()), qsizetype(cLibrary::kImageSize));
}

// The show folder: show file, state file, scene and library files. Its total bytes.
qint64 MakeShowFolder(const QString& folder)
{
    cScene templateScene;
    cSceneManager::InitSceneFromResource(&templateScene, QStringLiteral("TZL.DAT"));
    // A separate copy of the bytes, which the scene loop can alter without touching templateScene.
    QByteArray image(reinterpret_cast<const char*>(templateScene.Image()), qsizetype(cScene::kImageSize));
    qint64 bytes = 0;
    cShowManager::SaveShowFileToFile(QStringLiteral("Bench show"), folder);
    bytes += cShowManager::kShowFileSize;
    cFileIO::SaveToFile(image, folder + "/NVDATA.DAT");
    bytes += image.size();
    // The changes pile up in one buffer: scene 0 sets byte 4096, and scene 299 carries those at
    // 4096 to 4395. char(i) wraps, so scene 256 writes 0.
    for (int i = 0; i < kScenes; ++i) {
        // Each scene differs a little from the next, as stored scenes do.
        image[4096 + i] = char(i);
        cFileIO::SaveToFile(image, folder + "/" + cSceneManager::SceneFileName(i));
        bytes += image.size();
    }
    for (int i = 0; i < kLibraries; ++i) {
        const QByteArray record = LibraryImage(i);
        // Padded to three digits: LIB000.DAT to LIB511.DAT.
        cFileIO::SaveToFile(record, folder + QStringLiteral("/LIB%1.DAT").arg(i, 3, 10, QLatin1Char('0')));
        bytes += record.size();
    }
    return bytes;
}

zip_int64_t EntriesOf(const QString& archive, qint64& size)
{
    size = QFileInfo(archive).size();
    int code = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks and refuse an archive that fails
    // them. The -1 then returned can never equal the expected count, so the run fails.
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip)
        return -1;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    zip_close(zip);
    return entries;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_show_zip", argc, argv, scale))
        return 2;
    // Must outlive app, which refers to it; with 1, Qt does not see the bench's own options.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    QTemporaryDir work;
    const QString show = work.filePath("SHOW0000");
    QDir().mkpath(show);
    const qint64 folderBytes = MakeShowFolder(show);

    const int rounds = std::max(1, int(5 * scale));
    double zipBest = 1e30;
    double copyBest = 1e30;
    bool copied = true;
    zip_int64_t entries = 0;
    qint64 archiveBytes = 0;
    for (int r = 0; r < rounds; ++r) {
        // Alternating, so both see the same state of the page cache.
        const QString archive = work.filePath(QStringLiteral("share%1.zip").arg(r));
        auto start = tBenchClock::now();
        // A failed archive ends the run at once with exit code 1, before its time can enter
        // zipBest.
        try {
            cZipHelper::ZipDirectory(show, archive);
        } catch (const std::runtime_error& failure) {
            std::printf("zip failed: %s\n", failure.what());
            return 1;
        }
        zipBest = std::min(zipBest, SecondsSince(start));
        // Read back after the clock has stopped. Count and size are overwritten each round, so
        // those of the last round are printed and checked.
        entries = EntriesOf(archive, archiveBytes);
        QFile::remove(archive);

        const QString copy = work.filePath(QStringLiteral("copy%1").arg(r));
        start = tBenchClock::now();
        // The call stands before copied on purpose: the other way round, one failed copy would
        // short-circuit the later ones and copyBest would time nothing.
        copied = cFileIO::CopyDirectory(show, copy, 0) && copied;
        copyBest = std::min(copyBest, SecondsSince(start));
        QDir(copy).removeRecursively();
    }

    // 300 + 512 + 2 = 814; the two are the show file and NVDATA.DAT.
    const zip_int64_t expected = kScenes + kLibraries + 2;
    std::printf("show folder: %d scenes, %d libraries, %lld bytes\n", kScenes, kLibraries,
        static_cast<long long>(folderBytes));
    std::printf("ZipDirectory: %.1f ms (best of %d), archive %lld bytes with %lld entries (expected %lld)\n",
        zipBest * 1e3, rounds, static_cast<long long>(archiveBytes), static_cast<long long>(entries),
        static_cast<long long>(expected));
    std::printf("CopyDirectory of the same folder: %.1f ms; ratio zip/copy %.2f\n", copyBest * 1e3, zipBest / copyBest);
    std::printf("log lines: %d %s\n", cLogCounter::Count(), cLogCounter::FirstLine());
    // The zip/copy ratio is for reading only: a slow run still passes if the entries, the copies
    // and the log are right.
    const bool ok = entries == expected && copied && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
