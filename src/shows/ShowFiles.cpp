// The show folders of the working folder and the two files the show manager itself
// writes and reads in them: the show file and the state file.
#include "shows/ShowManager.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "shows/FileIO.h"
#include "shows/LibraryManager.h"
#include "shows/SceneManager.h"
#include "state/live/LiveState.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kShowDatLeafName = QStringLiteral("SHOW.DAT");
const QString kShowStateLeafName = QStringLiteral("NVDATA.DAT");

// A show's file is written only where no link stands: a save through a link would
// land wherever the link points. An absent file is fine (it is made).
bool IsShowFileTargetSafe(const char* operation, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && (!info.exists() || info.isFile()))
        return true;
    BRIO_LOG_ERROR("%s Refused path that is not a plain file: %s", operation, path.toLatin1().constData());
    return false;
}

// "SHOW" and four decimal digits. The wildcard keeps the length; the expression,
// whose \d would also take other scripts' digits, is backed by an ASCII test.
bool IsShowFolderName(const QString& name)
{
    static const QRegularExpression kShowName(QStringLiteral("SHOW\\d{4}"));
    if (name.size() != 8 || !name.contains(kShowName))
        return false;
    return std::all_of(name.cbegin() + 4, name.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString cShowManager::ShowFolderName(int number)
{
    return QStringLiteral("SHOW%1").arg(number, 4, 10, QLatin1Char('0'));
}

QByteArray cShowManager::EncodeShowName(const QString& name)
{
    QByteArray bytes(kShowNameBytes, '\0');
    int length = 0;
    for (const char32_t c : name.toUcs4()) {
        if (length == kShowNameBytes)
            break;
        bytes[length++] = c <= 0xFF ? char(c) : '?';
    }
    for (char& byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value != 0 && (value < 0x20 || value > 0x7E))
            byte = '.';
    }
    bytes[kShowNameBytes - 1] = '\0';
    return bytes;
}

QString cShowManager::DecodeShowName(const QByteArray& bytes)
{
    const qsizetype limit = std::min<qsizetype>(bytes.size(), kShowNameBytes - 1);
    qsizetype length = 0;
    while (length < limit && bytes[length] != '\0')
        ++length;
    QString name = QString::fromUtf8(bytes.constData(), length);
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control)
            c = u'.';
    }
    return name;
}

bool cShowManager::SaveShowFileToFile(const QString& name, const QString& folder)
{
    QByteArray bytes(kShowFileSize, '\0');
    bytes.replace(0, kShowNameBytes, EncodeShowName(name));
    const QString path = folder + QLatin1Char('/') + kShowDatLeafName;
    if (IsShowFileTargetSafe("SaveShowFileToFile", path) && cFileIO::SaveToFile(bytes, path) == cFileIO::SUCCESS)
        return true;
    BRIO_LOG_ERROR("%s Failed to save show:%s", "SaveShowFileToFile", name.toLatin1().constData());
    return false;
}

void cShowManager::LoadShowFileFromFile(QByteArray& bytes, const QString& folder)
{
    if (bytes.size() < kShowFileSize)
        bytes.resize(kShowFileSize, '\0');
    // Only a regular file is read: opening a pipe would wait for a writer.
    const QString path = folder + QLatin1Char('/') + kShowDatLeafName;
    if (!QFileInfo(path).isFile() || cFileIO::LoadFromFile(bytes, path, kShowFileSize) != cFileIO::SUCCESS)
        BRIO_LOG_ERROR("%s(FileBytes,%s) FAILED", "LoadShowFileFromFile", folder.toLatin1().constData());
}

QString cShowManager::GetShowName(const QString& folder)
{
    QByteArray bytes;
    LoadShowFileFromFile(bytes, folder);
    return DecodeShowName(bytes);
}

int cShowManager::RenameShowFile(const QString& name, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + kShowDatLeafName;
    const QFileInfo info(path);
    QByteArray bytes;
    // Only the first 512 bytes are a show file; a missing file starts from zeros.
    const bool readable = cFileIO::IsWritableDirectory(folder) && !info.isSymLink()
        && (!info.exists() || (info.isFile() && cFileIO::LoadFromFile(bytes, path, kShowFileSize) == cFileIO::SUCCESS));
    if (!readable) {
        BRIO_LOG_ERROR("%s Cannot open path: %s", "RenameShowFile", path.toLatin1().constData());
        return -1;
    }
    if (bytes.size() < kShowFileSize)
        bytes.resize(kShowFileSize, '\0');
    bytes.replace(0, kShowNameBytes, EncodeShowName(name));
    return cFileIO::SaveToFile(bytes, path) == cFileIO::SUCCESS ? 0 : -1;
}

bool cShowManager::SaveCurrentStateToPath(const QString& folder)
{
    const QString path = folder + kShowStateLeafName;
    QByteArray image;
    {
        cBrioSystemLocker lock;
        cBrioSystem* system = GetBrioSystem();
        if (cNVData* live = system ? system->GetLiveState() : nullptr) {
            // Packing brings the live image up to date for a later push as well.
            live->UpdateImage();
            image.resize(qsizetype(cScene::kImageSize));
            if (!live->CopyImage(reinterpret_cast<UBYTE*>(image.data()), cScene::kImageSize))
                image.clear();
        }
    }
    if (!image.isEmpty() && IsShowFileTargetSafe("SaveCurrentStateToPath", path)
        && cFileIO::SaveToFile(image, path) == cFileIO::SUCCESS)
        return true;
    BRIO_LOG_ERROR("%s Failed to save scene:%s", "SaveCurrentStateToPath", path.toLatin1().constData());
    return false;
}

int cShowManager::GetCurrentStateFromFilePath(cScene& scene, const QString& path)
{
    // As for the show file, a pipe or device is never opened.
    if (!QFileInfo(path).isFile() || cSceneManager::InitSceneFromPath(&scene, path) != cSceneManager::SUCCESS) {
        BRIO_LOG_ERROR("%s NVDATA.DAT not found!", "GetCurrentStateFromFilePath");
        return -2;
    }
    if (!scene.IsValid()) {
        BRIO_LOG_ERROR("%s Sentinel or checksum error", "GetCurrentStateFromFilePath");
        return -3;
    }
    return 0;
}

bool cShowManager::SaveShowToPath(
    const QString& name, const QString& folder, bool writeShowFile, bool writeScenes, bool writeLibraries)
{
    bool ok = true;
    if (writeShowFile)
        ok = SaveShowFileToFile(name, folder) && ok;
    if (writeScenes)
        ok = SaveScenesToPath(folder) && ok;
    if (writeLibraries)
        ok = SaveLibrariesToPath(folder) && ok;
    // The state file last: a folder with a new state file holds everything else new.
    return SaveCurrentStateToPath(folder) && ok;
}

bool cShowManager::SaveScenesToPath(const QString& folder)
{
    cSceneManager* scenes = Scenes();
    if (!scenes) {
        BRIO_LOG_ERROR("%s - no scene manager: %s", "SaveScenesToPath", folder.toLatin1().constData());
        return false;
    }
    return scenes->SaveAllScenesToPath(folder);
}

bool cShowManager::SaveLibrariesToPath(const QString& folder)
{
    cLibraryManager* libraries = Libraries();
    if (!libraries) {
        BRIO_LOG_ERROR("%s - no library manager: %s", "SaveLibrariesToPath", folder.toLatin1().constData());
        return false;
    }
    return libraries->SaveAllLibrariesToPath(folder);
}

QStringList cShowManager::ListShowFolders(const QString& showsPath)
{
    const QStringList candidates = QDir(showsPath).entryList({QStringLiteral("SHOW????")},
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::CaseSensitive, QDir::Name);
    QStringList folders;
    for (const QString& name : candidates) {
        if (IsShowFolderName(name))
            folders << name;
    }
    return folders;
}

void cShowManager::GetShowDirsAndNames(
    const QString& showsPath, QList<cQtWorkingFSManager::sWorkingFSEntry>& list, bool sort)
{
    list.clear();
    for (const QString& folder : ListShowFolders(showsPath))
        list.append({GetShowName(showsPath + QLatin1Char('/') + folder), folder, 0, true});
    if (sort)
        cQtWorkingFSManager::SortByName(list);
}

int cShowManager::FirstFreeShowNumber(const QString& showsPath)
{
    // Every entry with a show's name, listed or not.
    const QStringList names = QDir(showsPath).entryList({QStringLiteral("SHOW????")},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::Name);
    QList<int> numbers;
    for (const QString& name : names) {
        if (IsShowFolderName(name))
            numbers << cQtWorkingFSManager::NumberFromName(name);
    }
    if (numbers.isEmpty())
        return 0;
    std::sort(numbers.begin(), numbers.end());
    int previous = -1;
    for (const int number : numbers) {
        if (number > previous + 1)
            return previous + 1;
        previous = number;
    }
    return previous + 1 < kMaxShowNumbers ? previous + 1 : -1;
}
