#pragma once

#include "shows/QtWorkingFSManager.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class cScene;
class cSceneManager;

// The show manager: stores and recalls shows in the working folders.
//
// A show is the folder SHOWS/SHOWnnnn of the working folder (four digits): its show
// file "SHOW.DAT" (512 bytes, the name in bytes 0 to 15, byte 16 and everything after
// it zero), its state file "NVDATA.DAT" (the packed live state), and the scene and
// library files their managers write. A folder is written in the order show file,
// scenes, libraries, state file; every file goes through a save beside the target that
// replaces it only once it is whole. No file is written through a symbolic link, and
// folders that are links are not listed.
class cShowManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kArchiveShowName = "Current";
    static constexpr int kShowFileSize = 512;
    // Bytes 0 to 16 of the show file: up to 16 name characters and their terminator.
    static constexpr int kShowNameBytes = 17;
    static constexpr int kMaxShowNumbers = 100;

    // Writes the library files of a show folder (ending in "/"); false when one failed.
    using tLibrarySaver = std::function<bool(const QString& folder)>;

    explicit cShowManager(QObject* parent = nullptr);

    // Copies the live state into a new scene under the dispatch lock and stores it
    // as the show "Current" in the archive folder. False when there is no live
    // state or the show could not be written.
    bool archiveCurrentState();

    // The per-user folder that holds the archived show.
    static QString archiveFolder();

    // The managers whose files a show folder holds besides its own two; not owned.
    void SetSceneManager(cSceneManager* scenes) { mSceneManager = scenes; }
    void SetLibrarySaver(tLibrarySaver saver) { mLibrarySaver = std::move(saver); }

    // "SHOW%1" with the number in four digits.
    static QString ShowFolderName(int number);
    // Bytes 0 to 16 of a show file for a name: Latin-1 ("?" for a character without
    // one), at most 17 bytes, NUL-padded, every byte other than NUL and 0x20 to 0x7E
    // made ".", byte 16 NUL.
    static QByteArray EncodeShowName(const QString& name);
    // The name of a show file's bytes: up to the first NUL, at most 16 bytes, read as
    // UTF-8; control characters (only a file made elsewhere holds them) read as ".".
    static QString DecodeShowName(const QByteArray& bytes);

    // SHOW.DAT of the folder with the name and zeros; false (logged) when not saved.
    static bool SaveShowFileToFile(const QString& name, const QString& folder);
    // At most 512 bytes of the folder's SHOW.DAT; bytes is first made 512 bytes long,
    // so a file that cannot be read leaves zeros (an empty name).
    static void LoadShowFileFromFile(QByteArray& bytes, const QString& folder);
    static QString GetShowName(const QString& folder);
    // Puts the name into bytes 0 to 16 of the folder's SHOW.DAT and keeps bytes 17 to
    // 511; a missing or short file becomes a whole 512-byte one. 0, or -1 (logged)
    // when the file cannot be opened, read or saved.
    static int RenameShowFile(const QString& name, const QString& folder);
    // The live state packed under the dispatch lock into folder + "NVDATA.DAT" (the
    // folder ends in "/"); false (logged) when there is no live state or it was not saved.
    static bool SaveCurrentStateToPath(const QString& folder);
    // 0; -2 when the file cannot be read; -3 when it is not a whole, valid state image.
    static int GetCurrentStateFromFilePath(cScene& scene, const QString& path);
    // The show folder (ending in "/") in its fixed order: show file, scenes, libraries
    // when asked, the state file always. Every step runs; false when one failed.
    bool SaveShowToPath(const QString& name, const QString& folder, bool writeShowFile, bool writeScenes,
        bool writeLibraries);
    // The sub-folders named "SHOW" and four digits, by name; links are left out.
    static QStringList ListShowFolders(const QString& showsPath);
    // One entry per listed folder: the show file's name, the folder's name, type 0, valid.
    static void GetShowDirsAndNames(
        const QString& showsPath, QList<cQtWorkingFSManager::sWorkingFSEntry>& list, bool sort);
    // The first number without a show, or the one after the last below 100; -1 when
    // 0 to 99 are all taken. A name of a show held by a file or a link counts as taken,
    // so that a new show is never written through it.
    static int FirstFreeShowNumber(const QString& showsPath);

protected:
    // Writes one show folder; show files come with the show store.
    virtual bool StoreShow(const cScene& scene, const QString& folder, const QString& name);
    // The scene and library steps of SaveShowToPath.
    virtual bool SaveScenesToPath(const QString& folder);
    virtual bool SaveLibrariesToPath(const QString& folder);

private:
    cSceneManager* mSceneManager = nullptr;
    tLibrarySaver mLibrarySaver;
};
