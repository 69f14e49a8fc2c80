// The scene manager's slot entries and scene files. A full refresh of an unchanged
// 300-slot cache must change no entry property (the count of property-change signals
// must be 0); its time is shown against one plain GetSceneInfo pass over the 300
// slots. LoadAllScenesFromPath of 300 valid scene files and GetSceneDirsAndNames over
// 999 files are each shown against plain LoadFromFile reads of the same files.
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MirrorTestSystem.h"

#include "channels/menus/MenuModel.h"
#include "core/system/BrioObject.h"
#include "mirror/scenes/SceneFilterRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shows/FileIO.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"
#include "state/scenes/Scene.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The scene image of the template named as given.
QByteArray NamedImage(const cScene& from, int n)
{
    // The name is set on a copy, so the template stays as it was for the next call. QByteArray
    // copies the bytes, which must outlive this local scene.
    cScene scene(from);
    scene.Rename("Bench " + std::to_string(n));
    return QByteArray(reinterpret_cast<const char*>(scene.Image()), qsizetype(cScene::kImageSize));
}

double PlainLoads(const QString& folder, const QStringList& names, qint64& bytes)
{
    const auto start = tBenchClock::now();
    for (const QString& name : names) {
        QByteArray data;
        cFileIO::LoadFromFile(data, folder + "/" + name, qint64(cScene::kImageSize) + 1);
        // Adds to the caller's total instead of resetting it: main passes one counter for the 300
        // and then the 999 files, so the printed figure covers both plain passes.
        bytes += data.size();
    }
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_scene_files", argc, argv, scale))
        return 2;
    // Qt sees the program name only, as StartBench has already been given the options.
    // QCoreApplication keeps a reference to this int, so it must outlive app.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    cMirrorTestSystem system;
    auto* recipient = system.Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
    system.Install<cSceneFilterRecipient>(DEST_SCENEFILTER, [recipient](UWORD scene) { return recipient->GetScene(scene); });
    system.SetOffline(true);
    system.BroadcastSessionMode();
    cScene templateScene;
    cSceneManager::InitSceneFromResource(&templateScene, QStringLiteral("TZL.DAT"));
    {
        // Held while the slots are written and released at the end of the block, before the
        // manager is built.
        cBrioSystemLocker lock;
        for (UWORD i = 0; i < 300; ++i) {
            // Slot 0 becomes "Bench 0" and slot 299 "Bench 299", so no two slots are given the
            // same name.
            const QByteArray image = NamedImage(templateScene, i);
            recipient->GetScene(i)->SetImage(reinterpret_cast<const UBYTE*>(image.constData()), cScene::kImageSize, true);
        }
    }
    cSceneManager manager(nullptr, nullptr, nullptr);
    // Brings the entries in line with the slots before the spies are attached; otherwise the
    // signals of this first fill would count as changes.
    manager.RefreshSceneMenuModelFromSceneArray();

    // Every notify signal of every scene and cue entry.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (cMenuModel* model : {manager.fullSceneMenuModel(), manager.CueMenuModel()}) {
        for (iQtMenuItemInterface* entry : model->items()->toList()) {
            const QMetaObject* meta = entry->metaObject();
            for (int p = 0; p < meta->propertyCount(); ++p) {
                const QMetaProperty property = meta->property(p);
                // A spy needs a notify signal to watch. Where two properties share one signal it
                // is counted twice, which does not matter to a check for 0.
                if (property.hasNotifySignal())
                    spies.push_back(std::make_unique<QSignalSpy>(entry, property.notifySignal()));
            }
        }
    }

    // At least one round, as the times are divided by this number: a scale of 0.01 gives int(0.5)
    // = 0, raised to 1.
    const int rounds = std::max(1, int(50 * scale));
    auto start = tBenchClock::now();
    for (int r = 0; r < rounds; ++r)
        manager.RefreshSceneMenuModelFromSceneArray();
    const double refreshSeconds = SecondsSince(start) / rounds;
    // Summed before the files are loaded: signals that LoadAllScenesFromPath may raise later still
    // reach the spies but not this count.
    qsizetype changes = 0;
    for (const auto& spy : spies)
        changes += spy->count();

    int valid = 0;
    start = tBenchClock::now();
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < 300; ++i) {
            // Fresh for each slot, so a valid flag left from the slot before cannot be counted
            // again.
            cSceneManagerBase::sSceneInfo info;
            UWORD fade = 0;
            if (manager.GetSceneInfo(i, info, fade) && info.valid)
                ++valid;
        }
    }
    const double infoSeconds = SecondsSince(start) / rounds;

    QTemporaryDir folder;
    QStringList scenes;
    for (int i = 0; i < 300; ++i) {
        scenes << cSceneManager::SceneFileName(i);
        // File i gets the same name and image as slot i was given above.
        cFileIO::SaveToFile(NamedImage(templateScene, i), folder.filePath(scenes.last()));
    }
    qint64 bytes = 0;
    const double plainScenes = PlainLoads(folder.path(), scenes, bytes);
    start = tBenchClock::now();
    manager.LoadAllScenesFromPath(folder.path());
    const double loadAll = SecondsSince(start);

    QTemporaryDir many;
    QStringList files;
    // One image serves for the 999 files; they differ in file name only.
    const QByteArray image = NamedImage(templateScene, 0);
    for (int i = 0; i < 999; ++i) {
        files << cSceneManager::SceneFileName(i);
        cFileIO::SaveToFile(image, many.filePath(files.last()));
    }
    const double plainMany = PlainLoads(many.path(), files, bytes);
    QList<cQtWorkingFSManager::sWorkingFSEntry> listing;
    start = tBenchClock::now();
    cSceneManager::GetSceneDirsAndNames(many.path(), listing, true);
    const double dirs = SecondsSince(start);

    std::printf("full refresh of 300 unchanged slots: %.3f ms, %lld property-change signals (must be 0)\n",
        refreshSeconds * 1e3, static_cast<long long>(changes));
    std::printf("  against one GetSceneInfo pass over 300 slots: %.3f ms, ratio %.2f\n", infoSeconds * 1e3,
        refreshSeconds / infoSeconds);
    std::printf("LoadAllScenesFromPath of 300 files: %.1f ms; plain LoadFromFile: %.1f ms; ratio %.2f\n",
        loadAll * 1e3, plainScenes * 1e3, loadAll / plainScenes);
    std::printf("GetSceneDirsAndNames over 999 files: %.1f ms; plain LoadFromFile: %.1f ms; ratio %.2f\n",
        dirs * 1e3, plainMany * 1e3, dirs / plainMany);
    std::printf("log lines: %d (bytes read %lld) %s\n", cLogCounter::Count(), static_cast<long long>(bytes),
        cLogCounter::FirstLine());
    // The verdict rests on counts, not on times or ratios. valid adds up over the rounds, so 50
    // rounds must give 15,000.
    const bool ok = changes == 0 && valid == 300 * rounds && manager.lastImportFailureCount() == 0
        && listing.size() == 999 && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
