// The library manager on 512 valid user libraries. SaveAllLibrariesToPath and
// LoadAllLibrariesFromPath of all 512 are each shown against plain SaveToFile and
// LoadFromFile of the same 512 records in the same run. A user rebuild in which every
// slot's name changed must make no menu item (QObjects made, counted: must be 0); its
// time is shown against a rebuild with nothing changed.
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MirrorTestSystem.h"

#include "core/system/BrioObject.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/LibraryManager.h"
#include "state/library/Library.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Qt's own table of debugging hooks; entry 3 is called by every QObject's constructor.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

constexpr int kSlots = 512;
constexpr int kAddObjectHook = 3;
// Atomic because the hook serves the whole process and a QObject may be constructed on any thread.
std::atomic<long long> gObjectsMade {0};

void CountObject(QObject*)
{
    gObjectsMade.fetch_add(1);
}

// Types 1 to 7, 9 and 10 in turn: no FX library, so the FX tree has nothing to list.
eLibraryType BenchType(int slot)
{
    // Nine types for 512 slots, so slot 9 starts again with the first and every type occurs at
    // least 56 times.
    constexpr eLibraryType kTypes[] = {LIB_INPUTCHANNEL, LIB_MIXCHANNEL, LIB_PREAMPMODEL, LIB_GATE, LIB_PEQ,
        LIB_GEQ, LIB_COMP, LIB_USERPERMISSIONS, LIB_INPUTPATCH};
    return kTypes[slot % int(std::size(kTypes))];
}

// Overwrites every slot under the system lock. Only the prefix differs between calls, so a new
// prefix changes all the names and nothing else in the records.
void FillSlots(cLibraryManagerRecipient* store, const char* prefix)
{
    cBrioSystemLocker lock;
    for (int i = 0; i < kSlots; ++i) {
        // Zeroed first, so the bytes of the name field behind a short name are the same in every
        // record.
        sLibrary record {};
        record.version[0] = 1;
        record.version[1] = 6;
        record.kind = 4;
        record.type = BenchType(i);
        const std::string name = prefix + std::to_string(i);
        // Limited to the size of the field, because a longer name would run over the rest of the
        // record.
        std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
        *store->UserLibrary(std::size_t(i)) = cLibrary(record);
    }
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_libraries", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    cMirrorTestSystem system;
    auto* store = system.Install<cLibraryManagerRecipient>(DEST_LIBRARYMANAGER);
    // The library driver follows the scene manager's show recalls.
    system.Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
    system.SetOffline(true);
    system.BroadcastSessionMode();
    FillSlots(store, "Bench ");
    // Made after the recipients are installed and the slots filled, so it starts on a complete
    // system.
    cLibraryManager manager(nullptr, nullptr);

    std::vector<QByteArray> records;
    for (int i = 0; i < kSlots; ++i) {
        const cLibrary* library = store->UserLibrary(std::size_t(i));
        // QByteArray copies the bytes here, so the plain runs keep writing these records even
        // after the store has been loaded or refilled.
        records.emplace_back(reinterpret_cast<const char*>(library->Image()), qsizetype(cLibrary::kImageSize));
    }

    // At least one round, as the averages divide by it.
    const int rounds = std::max(1, int(5 * scale));
    // Separate directories keep the manager's files and the plain ones apart though both use the
    // same names. Each is removed with its object.
    QTemporaryDir managed;
    QTemporaryDir plain;
    const QString managedPath = managed.path() + QLatin1Char('/');
    double saveAll = 0;
    double loadAll = 0;
    double plainSave = 0;
    double plainLoad = 0;
    qint64 bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = tBenchClock::now();
        manager.SaveAllLibrariesToPath(managedPath);
        saveAll += SecondsSince(start);
        start = tBenchClock::now();
        // Reads back what the save just wrote and replaces the slots of the store, so each later
        // round saves libraries that have been through a file.
        manager.LoadAllLibrariesFromPath(managed.path(), true);
        loadAll += SecondsSince(start);

        // The plain runs take place in the same round as the manager's, so a change in the load of
        // the machine affects both sides of the ratio.
        start = tBenchClock::now();
        for (int i = 0; i < kSlots; ++i)
            cFileIO::SaveToFile(records[std::size_t(i)], plain.filePath(cLibraryManager::LibraryFileName(i)));
        plainSave += SecondsSince(start);
        start = tBenchClock::now();
        for (int i = 0; i < kSlots; ++i) {
            QByteArray data;
            cFileIO::LoadFromFile(data, plain.filePath(cLibraryManager::LibraryFileName(i)), 513);
            bytes += data.size();
        }
        plainLoad += SecondsSince(start);
    }
    // Checked after the last load: a library that did not survive the way through the files would
    // leave fewer than 512 valid slots.
    int loaded = 0;
    for (int i = 0; i < kSlots; ++i)
        loaded += store->UserLibrary(std::size_t(i))->IsValid() ? 1 : 0;

    // Rebuilds: all 512 names changed, then nothing changed, alternately.
    const int rebuilds = std::max(1, int(50 * scale));
    // The first build is neither timed nor counted, since it has to make the menu items that the
    // later rebuilds are expected to reuse.
    manager.RebuildUserLibModelsSlot();
    double changedSeconds = 0;
    double unchangedSeconds = 0;
    long long objectsMade = 0;
    std::uint64_t changedAllocations = 0;
    // The table belongs to the whole process and a debugging tool may have its own function there,
    // so the old entry is kept and put back after each round.
    const quintptr previousHook = qtHookData[kAddObjectHook];
    for (int r = 0; r < rebuilds; ++r) {
        // The slots hold "Bench " names at this point, so round 0 writes "Other ", round 1 "Bench
        // " again and so on. Starting with the same prefix would change nothing in the first
        // round.
        FillSlots(store, (r % 2) ? "Bench " : "Other ");
        gObjectsMade.store(0);
        // Set after the slots are filled, so objects made by the filling do not count. It stays in
        // place for both rebuilds, so the one without changes must not make any item either.
        qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&CountObject);
        const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
        auto start = tBenchClock::now();
        manager.RebuildUserLibModelsSlot();
        changedSeconds += SecondsSince(start);
        // Taken before the second rebuild, so the allocations belong only to the one with changed
        // names.
        changedAllocations += cAllocationCounter::Allocations() - allocationsBefore;
        start = tBenchClock::now();
        manager.RebuildUserLibModelsSlot();
        unchangedSeconds += SecondsSince(start);
        qtHookData[kAddObjectHook] = previousHook;
        objectsMade += gObjectsMade.load();
    }
    const qsizetype listed = manager.userLibModel()->items()->count();

    // Times are averages per round, but the ratio can use the totals because both sides ran the
    // same number of rounds.
    std::printf("SaveAllLibrariesToPath of 512: %.1f ms; plain SaveToFile of the records: %.1f ms; ratio %.2f\n",
        saveAll / rounds * 1e3, plainSave / rounds * 1e3, saveAll / plainSave);
    std::printf("LoadAllLibrariesFromPath of 512: %.1f ms; plain LoadFromFile of the records: %.1f ms; ratio %.2f\n",
        loadAll / rounds * 1e3, plainLoad / rounds * 1e3, loadAll / plainLoad);
    std::printf("user rebuild, 512 names changed: %.3f ms, %lld menu items made (must be 0), %.0f heap "
                "allocations (%s)\n",
        changedSeconds / rebuilds * 1e3, objectsMade, double(changedAllocations) / rebuilds, cAllocationCounter::Scope());
    std::printf("  against a rebuild with nothing changed: %.3f ms, ratio %.2f\n", unchangedSeconds / rebuilds * 1e3,
        changedSeconds / unchangedSeconds);
    std::printf("log lines: %d (bytes read %lld) %s\n", cLogCounter::Count(), static_cast<long long>(bytes),
        cLogCounter::FirstLine());
    // The times and ratios are only printed. What decides is that no object was made, all 512
    // libraries were loaded and listed, no import failed and nothing was logged.
    const bool ok = objectsMade == 0 && loaded == kSlots && listed == kSlots && manager.lastImportFailureCount() == 0
        && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
