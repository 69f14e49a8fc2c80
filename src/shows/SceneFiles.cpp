// The scene manager's scene files: naming, listing, reading and writing one file per
// slot, the current-show mirror and the show hooks.
#include "shows/SceneManager.h"

#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "core/Logger.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/FileIO.h"
#include "state/scenes/Scene.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// Overwrites the first byte of each image that SaveLocalSceneToPath writes.
constexpr UBYTE kStoredSceneMarker = 161;

// The defaults describe a file that could not be read: not valid, no filter, no name.
struct sSceneFileInfo
{
    bool valid = false;
    bool hasFilter = false;
    QString name;
};

// Loads the whole image into a temporary scene, so listing a folder leaves the scene cache
// untouched.
sSceneFileInfo ReadSceneFileInfo(const QString& path)
{
    sSceneFileInfo info;
    auto scene = std::make_unique<cScene>();
    if (cSceneManager::InitSceneFromPath(scene.get(), path) != cSceneManager::SUCCESS)
        return info;
    info.valid = scene->IsValid();
    info.hasFilter = scene->HasFilter();
    info.name = QString::fromStdString(scene->GetName());
    return info;
}

} // namespace

// Ends in a slash because SaveLocalSceneToPath joins folder and file name without adding one.
QString cSceneManager::ArchiveFolder()
{
    return cFileIO::CurrentShowPath() + QLatin1Char('/');
}

// Pads to three digits, so 7 becomes SCENE007.DAT and sorting by name also sorts by number.
QString cSceneManager::SceneFileName(int number)
{
    return QStringLiteral("SCENE%1.DAT").arg(number, 3, 10, QLatin1Char('0'));
}

// Filters twice: the wildcard accepts any three characters, so SCENEabc.DAT gets through it and is
// then logged and dropped by the digit check. NextFreeSceneFileNumber depends on the name order
// asked for here.
QStringList cSceneManager::GetSceneFileNames(const QString& folder)
{
    if (!cFileIO::IsReadableDirectory(folder)) {
        BRIO_LOG_ERROR("%s Cannot read folder: %s", "GetSceneFileNames", folder.toLatin1().constData());
        return {};
    }
    static const QRegularExpression kSceneName(QStringLiteral("SCENE\\d{3}.DAT"));
    const QStringList candidates
        = QDir(folder).entryList({QStringLiteral("SCENE???.DAT")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QStringList names;
    for (const QString& name : candidates) {
        if (kSceneName.match(name).hasMatch())
            names.append(name);
        else
            BRIO_LOG_ERROR("%s Not a scene file name: %s", "GetSceneFileNames", name.toLatin1().constData());
    }
    return names;
}

// SUCCESS means the file was read, not that it holds a scene: a wrong size marks the scene invalid
// and still returns SUCCESS. Callers must check IsValid() as well.
int cSceneManager::InitSceneFromPath(cScene* scene, const QString& path)
{
    QByteArray bytes;
    // One byte more than an image tells a longer file from a whole one.
    if (!scene || cFileIO::LoadFromFile(bytes, path, qint64(cScene::kImageSize) + 1) != cFileIO::SUCCESS) {
        BRIO_LOG_ERROR("%s(Scene,%s) FAILED", "InitSceneFromPath", path.toLatin1().constData());
        return NOT_FOUND;
    }
    if (std::size_t(bytes.size()) != cScene::kImageSize) {
        // Reading stops one byte past an image, so the true size of a longer file is unknown; the
        // message then says more than the image size.
        BRIO_LOG_ERROR("%s(Scene,%s) Not a scene image: %s%lld bytes", "InitSceneFromPath",
            path.toLatin1().constData(), std::size_t(bytes.size()) > cScene::kImageSize ? "more than " : "",
            static_cast<long long>(std::min<qsizetype>(bytes.size(), qsizetype(cScene::kImageSize))));
        scene->SetValid(false);
        return SUCCESS;
    }
    scene->SetImage(reinterpret_cast<const UBYTE*>(bytes.constData()), std::size_t(bytes.size()), true);
    return SUCCESS;
}

// Qt resource paths begin with a colon and slash, so resources pass through the same size check as
// files.
int cSceneManager::InitSceneFromResource(cScene* scene, const QString& name)
{
    return InitSceneFromPath(scene, QStringLiteral(":/") + name);
}

// Invalid files stay in the list with their flag false, so the user interface can show them.
// Without sort the order is that of the file names.
void cSceneManager::GetSceneDirsAndNames(
    const QString& folder, QList<cQtWorkingFSManager::sWorkingFSEntry>& list, bool sort)
{
    list.clear();
    for (const QString& file : GetSceneFileNames(folder)) {
        const QString path = folder + QLatin1Char('/') + file;
        const sSceneFileInfo info = ReadSceneFileInfo(path);
        if (!info.valid)
            BRIO_LOG_ERROR("%s Invalid scene found at path:%s", "GetSceneDirsAndNames", path.toLatin1().constData());
        list.append({info.name, file, 0, info.valid});
    }
    if (sort)
        cQtWorkingFSManager::SortByName(list);
}

// The folder must end in a separator. NothingToWrite and WriteFailed are kept apart because
// ArchiveScene deletes the old file on the first and keeps it on the second.
cSceneManager::eSceneWrite cSceneManager::SaveLocalSceneToPath(const QString& folder, int sceneIndex, int fileIndex)
{
    if (fileIndex < 0)
        return eSceneWrite::NothingToWrite;
    const QString path = folder + SceneFileName(fileIndex);
    QByteArray image(qsizetype(cScene::kImageSize), char(0xFF));
    // Refuses a slot that is out of range, invalid or without its data. The image is copied out
    // here, so the lock taken inside the call is released before the file is written.
    if (!CopySceneImageFromCache(reinterpret_cast<UBYTE*>(image.data()), sceneIndex))
        return eSceneWrite::NothingToWrite;
    image[0] = char(kStoredSceneMarker);
    if (cFileIO::SaveToFile(image, path) != cFileIO::SUCCESS) {
        BRIO_LOG_ERROR("%s Failed to save scene:%s", "SaveLocalSceneToPath", path.toLatin1().constData());
        return eSceneWrite::WriteFailed;
    }
    return eSceneWrite::Written;
}

// The slot changes only after the file has been read and found valid, so a failed load leaves the
// old scene in place. A caller's -1 arrives as a huge unsigned value and fails the range check.
int cSceneManager::AddLocalSceneFromFileToIndex(const QString& path, unsigned sceneIndex)
{
    if (sceneIndex >= unsigned(kSceneSlots)) {
        BRIO_LOG_ERROR("%s(%s,%u) No scene slot", "AddLocalSceneFromFileToIndex", path.toLatin1().constData(),
            sceneIndex);
        return OUT_OF_RANGE;
    }
    auto scene = std::make_unique<cScene>();
    if (InitSceneFromPath(scene.get(), path) == NOT_FOUND)
        return NOT_FOUND;
    if (!scene->IsValid()) {
        BRIO_LOG_ERROR("%s(%s,%d) Scene->IsValid() -> false", "AddLocalSceneFromFileToIndex",
            path.toLatin1().constData(), int(sceneIndex));
        return BAD_DATA;
    }
    if (!StoreSceneToCache(*scene, int(sceneIndex)))
        return OUT_OF_RANGE;
    // The menu entry follows the cache, so it never announces a scene the cache refused.
    if (cSceneMenuItem* entry = SceneEntry(int(sceneIndex))) {
        entry->setButtonText(QString::fromStdString(scene->GetName()));
        entry->setType(STORED);
        entry->setSubtext(path);
        SetSceneFilterIcon(entry, true, scene->HasFilter());
    }
    return SUCCESS;
}

// Mirrors one slot into the current show's folder under the slot's own number. While online it
// does nothing.
void cSceneManager::ArchiveScene(int index)
{
    if (IsOnline() || index < 0 || index >= kSceneSlots)
        return;
    // A failed write keeps the file that was there: only a slot with nothing to write loses it.
    if (SaveLocalSceneToPath(ArchiveFolder(), index, index) == eSceneWrite::NothingToWrite)
        DeleteArchivedScene(index);
}

void cSceneManager::DeleteArchivedScene(int index)
{
    if (index < 0 || index >= kSceneSlots)
        return;
    cFileIO::DeleteFile(ArchiveFolder() + SceneFileName(index));
}

// Files found beforehand whose slot now has nothing to write are deleted at the end: with
// SCENE000.DAT and SCENE004.DAT present and slot 4 empty, the second goes. A failed write or
// delete makes the result false but does not stop the loop.
bool cSceneManager::SaveAllScenesToPath(const QString& folder)
{
    const QStringList before = GetSceneFileNames(folder);
    // New files first; a file goes only once every slot has been written.
    QSet<QString> kept;
    bool ok = true;
    const int count = mFullSceneMenuModel->items()->count();
    for (int i = 0; i < count; ++i) {
        const eSceneWrite written = SaveLocalSceneToPath(folder, i, i);
        // A failed write counts as kept too, so the clean-up below does not delete the earlier
        // file of that slot.
        if (written != eSceneWrite::NothingToWrite)
            kept.insert(SceneFileName(i));
        ok = ok && written != eSceneWrite::WriteFailed;
    }
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    for (const QString& name : before) {
        if (kept.contains(name))
            continue;
        const QString path = folder + separator + name;
        if (cFileIO::DeleteFile(path) != cFileIO::SUCCESS) {
            BRIO_LOG_ERROR("Delete %s FAILED!", path.toLatin1().constData());
            ok = false;
        }
    }
    return ok;
}

// Drops the valid flags in the cache as well as the menu entries; otherwise the old scenes could
// still be saved or listed as valid. The files on disk are left alone.
void cSceneManager::ClearAllScenes()
{
    const int count = mFullSceneMenuModel->items()->count();
    for (int i = 0; i < count; ++i) {
        if (cSceneMenuItem* entry = SceneEntry(i)) {
            entry->setButtonText(QString());
            entry->setType(EMPTY);
            SetSceneFilterIcon(entry, false, false);
        }
    }
    ClearSceneCacheValid();
    if (mSceneDriver)
        mSceneDriver->RequestSceneCachePull();
}

// Clears first, so a slot without a file ends up empty. The number in the name picks the slot:
// SCENE012.DAT goes to slot 12, and a number beyond the slots counts as a failure.
void cSceneManager::LoadAllScenesFromPath(const QString& folder)
{
    ClearAllScenes();
    int failures = 0;
    for (const QString& name : GetSceneFileNames(folder)) {
        if (AddLocalSceneFromFileToIndex(folder + QLatin1Char('/') + name,
                unsigned(cQtWorkingFSManager::NumberFromName(name)))
            != SUCCESS)
            ++failures;
    }
    // Signals only a changed count: two loads in a row with 3 failures each emit once.
    if (failures != mLastImportFailureCount) {
        mLastImportFailureCount = failures;
        Q_EMIT lastImportFailureCountChanged();
    }
    // ClearAllScenes asked for a pull before the slots were filled; this one comes after the files
    // are loaded.
    if (mSceneDriver)
        mSceneDriver->RequestSceneCachePull();
}
