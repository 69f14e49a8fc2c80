// The show manager on the console system as the program builds it (offline), holding
// 300 stored scenes and 512 user libraries. Storing them as a new show
// (saveCurrentShowToWorkingFolder: show file, 300 scene files, 512 library files and the
// state file, written beside the show's place and then put there) is printed with its
// ratio to plain SaveToFile of the same bytes into a folder; recalling that show
// (recallShow: the state, the 300 scenes and 512 libraries read back, then the archive
// of the current show written) with its ratio to plain LoadFromFile of the same files.
// Best of the rounds each; fails on a failed store or recall, a failed import or a log
// line while they run.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/LibraryManager.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"
#include "shows/ShowManager.h"
#include "state/library/Library.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kScenes = 300;
constexpr int kLibraries = 512;

sLibrary BenchLibrary(int n)
{
    sLibrary record {};
    record.version[0] = 1;
    record.version[1] = 6;
    record.kind = 4;
    record.type = LIB_INPUTCHANNEL;
    std::snprintf(reinterpret_cast<char*>(record.name), sizeof record.name, "Lib %d", n);
    return record;
}

struct sFileBytes
{
    QString name;
    QByteArray bytes;
};

// The files of a stored show, by name, with their bytes.
std::vector<sFileBytes> ShowFiles(const QString& folder)
{
    std::vector<sFileBytes> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QByteArray bytes;
        cFileIO::LoadFromFile(bytes, folder + "/" + name);
        files.push_back({name, bytes});
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_shows", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_shows"));
    cLogCounter logs;

    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    auto* sceneRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    auto* libraryRecipient = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
    cScene templateScene;
    cSceneManager::InitSceneFromResource(&templateScene, QStringLiteral("TZL.DAT"));
    {
        cBrioSystemLocker lock;
        system->SetOffline(true);
        system->BroadcastSessionMode();
        for (UWORD i = 0; i < kScenes; ++i) {
            cScene* slot = sceneRecipient->GetScene(i);
            *slot = templateScene;
            slot->Rename("Bench " + std::to_string(i));
        }
        for (int i = 0; i < kLibraries; ++i)
            *libraryRecipient->UserLibrary(std::size_t(i)) = cLibrary(BenchLibrary(i));
    }

    QTemporaryDir work;
    cFileIO::CreateValidWorkingDirectory(work.path());
    cFileIO fileIO;
    cQtWorkingFSManager folders(&fileIO, nullptr);
    folders.setWorkingDirUrl(QUrl::fromLocalFile(work.path()));
    cSceneManager scenes(&folders, nullptr, nullptr);
    cLibraryManager libraries(&folders, nullptr);
    scenes.RefreshSceneMenuModelFromSceneArray();
    libraries.RebuildUserLibModelsSlot();
    cShowManager shows(&scenes, &libraries, &folders);
    const QString showsPath = work.path() + "/SHOWS";
    cLogCounter::Reset();

    const int rounds = std::max(1, int(5 * scale));
    double store = 1e9;
    double plainSave = 1e9;
    double recall = 1e9;
    double plainLoad = 1e9;
    bool ok = true;
    std::size_t fileCount = 0;
    qint64 bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        QDir(showsPath + "/SHOW0000").removeRecursively();
        auto start = tBenchClock::now();
        ok = shows.saveCurrentShowToWorkingFolder(QStringLiteral("Bench")) == 0 && ok;
        store = std::min(store, SecondsSince(start));

        const std::vector<sFileBytes> files = ShowFiles(showsPath + "/SHOW0000");
        fileCount = files.size();
        QTemporaryDir plain;
        start = tBenchClock::now();
        for (const sFileBytes& file : files)
            ok = cFileIO::SaveToFile(file.bytes, plain.path() + "/" + file.name) == 0 && ok;
        plainSave = std::min(plainSave, SecondsSince(start));

        shows.RebuildShowModelAtPath(showsPath, false);
        start = tBenchClock::now();
        ok = shows.recallShow(0) == 0 && ok;
        recall = std::min(recall, SecondsSince(start));

        bytes = 0;
        start = tBenchClock::now();
        for (const sFileBytes& file : files) {
            QByteArray data;
            ok = cFileIO::LoadFromFile(data, plain.path() + "/" + file.name) == 0 && ok;
            bytes += data.size();
        }
        plainLoad = std::min(plainLoad, SecondsSince(start));
    }
    ok = ok && fileCount == std::size_t(2 + kScenes + kLibraries) && scenes.lastImportFailureCount() == 0
        && libraries.lastImportFailureCount() == 0;

    std::printf("show of %d scenes and %d libraries: %zu files, %lld bytes\n", kScenes, kLibraries, fileCount,
        static_cast<long long>(bytes));
    std::printf("store new: %.1f ms; plain SaveToFile of the same bytes: %.1f ms; ratio %.2f\n", store * 1e3,
        plainSave * 1e3, store / plainSave);
    std::printf("recall (archive included): %.1f ms; plain LoadFromFile of the same files: %.1f ms; ratio %.2f\n",
        recall * 1e3, plainLoad * 1e3, recall / plainLoad);
    std::printf("log lines: %d %s\n", cLogCounter::Count(), cLogCounter::Count() > 0 ? cLogCounter::FirstLine() : "");
    ok = ok && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    QDir(cFileIO::CurrentShowPath()).removeRecursively();
    SetBrioSystem(nullptr);
    return ok ? 0 : 1;
}
