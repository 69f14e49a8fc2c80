#pragma once

#include "channels/menus/MenuModel.h"
#include "core/BrioTypes.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/sync/SyncManager.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class cLibraryManager;
class cQtBrio2OfflineDiscoveryObject;
class cQtShowManagerDriver;
class cScene;
class cSceneManager;
class QQuickItem;

// The show manager: the shows of the working folder, the archive of the current show,
// the console-model templates, and the owner of the editor sync, the offline console
// and the console show-manager driver.
//
// A show is the folder SHOWS/SHOWnnnn of the working folder (four digits): its show
// file "SHOW.DAT" (512 bytes, the name in bytes 0 to 15, byte 16 and everything after
// it zero), its state file "NVDATA.DAT" (the packed live state), and the scene and
// library files their managers write. A folder is written in the order show file,
// scenes, libraries, state file; every file goes through a save beside the target that
// replaces it only once it is whole. A show is stored or overwritten whole into a
// folder beside its place and then put there by renames, so a show folder holds one
// show, old or new, whatever stops the program. No file is written through a symbolic
// link, and folders that are links are not listed.
//
// The archive, the folder "CurrentShow" of the per-user data folder, holds the
// offline editor's state, libraries and scenes between runs; its state becomes the
// show the offline console recalls when it starts.
class cShowManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* defaultShowTypes READ defaultShowTypes NOTIFY defaultShowTypesChanged)
    Q_PROPERTY(cSyncManager* syncManager READ syncManager CONSTANT)
    Q_PROPERTY(cMenuModel* shows READ shows CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString busyReason READ busyReason NOTIFY busyReasonChanged)

public:
    enum eShowResult {
        SUCCESS = 0,
        OUT_OF_RANGE = -1,
        NOT_FOUND = -2,
        INVALID_DATA = -3,
        VERSION_NOT_SUPPORTED = -4,
        STORAGE_FULL = -5,
        CANNOT_WRITE = -6,
        UNKNOWN_ERROR = -7,
    };
    Q_ENUM(eShowResult)

    static constexpr const char* kArchiveShowName = "Current";
    static constexpr int kShowFileSize = 512;
    // Bytes 0 to 16 of the show file: up to 16 name characters and their terminator.
    static constexpr int kShowNameBytes = 17;
    static constexpr int kMaxShowNumbers = 100;

    // The managers are not owned; any of them may be null (its part is then left out
    // and logged).
    cShowManager(QObject* sceneManager = nullptr, QObject* libraryManager = nullptr,
        cQtWorkingFSManager* workingFSManager = nullptr, QObject* parent = nullptr);
    ~cShowManager() override;

    cMenuModel* defaultShowTypes() const { return mDefaultShowTypes; }
    cSyncManager* syncManager() const { return mSyncManager; }
    cMenuModel* shows() const { return mShows; }
    bool busy() const { return mBusy; }
    QString busyReason() const { return mBusyReason; }
    cQtShowManagerDriver* ShowManagerDriver() const { return mDriver; }
    cQtBrio2OfflineDiscoveryObject* OfflineDiscoveryObject() const { return mOfflineDiscovery; }
    // The working folder's "SHOWS" folder; empty without a working folder.
    QString ShowsPath() const;

    Q_INVOKABLE QString stringFromShowResult(int Result) const;
    Q_INVOKABLE bool evaluateWorkingShowDirIsValid();
    // 0; -6 when "SHOWS" is not a writable folder; -5 when SHOW0000 to SHOW0099 are taken.
    Q_INVOKABLE int freeShowSlotAvailable() const;
    // The new show's number; -2 without a writable "SHOWS", -5 when no number is free,
    // -6 (-5 when the disk is full) when the show could not be written whole: no
    // folder is left behind then.
    Q_INVOKABLE int saveCurrentShowToWorkingFolder(const QString& Name);
    // 0; -1 bad index; -2 no state file; -3 a damaged state; -4 a state the live state
    // refuses. Anything but 0 leaves the live state, scenes, libraries and archive.
    Q_INVOKABLE int recallShow(int Index);
    Q_INVOKABLE void recallDefaultShow(int Index);
    Q_INVOKABLE void renameShow(const QString& ShowName, int Index);
    // 0; -1 bad index; -6 (-5 when the disk is full) when the show could not be
    // written whole: the show folder then keeps the old show.
    Q_INVOKABLE int overwriteShow(int Index);
    // 0; -1 bad index; -6 when the folder is not a writable folder or was not removed.
    Q_INVOKABLE int deleteShow(int Index);
    Q_INVOKABLE void archiveCurrentShow();
    Q_INVOKABLE void archiveCurrentState();
    Q_INVOKABLE int shareShow(int Index, QQuickItem* parentItem);

    // The offline console becomes that model (only while the system is offline); the id
    // is stored as "OfflineBoxID".
    void setOfflineBoxId(UBYTE BoxId);
    // The show number of a show-list entry; -1 (logged) outside the list.
    int ShowNumberFromMenuIndex(int index) const;
    // The archive's state as the registered show scene (not valid without one).
    void LoadArchivedState();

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

Q_SIGNALS:
    void defaultShowTypesChanged();
    void rebuiltShowModelSignal();
    void recallFailedSignal();
    void recallSuccessSignal();
    void busyChanged();
    void busyReasonChanged();

public Q_SLOTS:
    void ScenePullCompleteSlot();
    void offlineModeDisconnectSlot();
    void offlineModeConnectedSlot();
    void PersistentSettingsChangedSlot();
    void ResetBusySlot();
    void RebuildShowModelAtPath(const QString& WorkingShowPath, bool bClear);
    void RebuildShowModelAtPath(const QString& WorkingShowPath);
    void UpdatePickerIndexForOfflineBoxIdSlot();

protected:
    // The scene and library steps of SaveShowToPath.
    virtual bool SaveScenesToPath(const QString& folder);
    virtual bool SaveLibrariesToPath(const QString& folder);

private:
    // 0, -5 or -6: the show folder SHOWnnnn written whole beside its place, then put
    // there. Without a show file the old folder's show file (and any other file an
    // overwrite does not write) is carried over.
    int StoreShowToFolder(int number, const QString& name, const QString& showsPath, bool writeShowFile);
    // -5 when the folder's volume has no room for a state file, else -6.
    static int WriteFailureResult(const QString& folder);
    // 0, or -2 / -4 with recallFailedSignal.
    int RecallSceneAsShow(const cScene* scene);
    int RecallShowFromFolder(const QString& folder);
    // Writes the archive; false (logged) when a part failed.
    bool ArchiveScene(const cScene& scene, bool withScenes, bool withLibraries);
    bool ArchiveLiveState(bool withScenes);
    void RegisterShowScene(const cScene& scene);
    void SetBusy(const QString& reason);
    cSceneManager* Scenes() const;
    cLibraryManager* Libraries() const;
    void ClearShowList();

    bool mBusy = false;
    QString mBusyReason;
    QObject* mSceneManager = nullptr;
    QObject* mLibraryManager = nullptr;
    cMenuModel* mDefaultShowTypes = nullptr;
    cMenuModel* mShows = nullptr;
    cQtShowManagerDriver* mDriver = nullptr;
    cQtWorkingFSManager* mWorkingFS = nullptr;
    cSyncManager* mSyncManager = nullptr;
    cQtBrio2OfflineDiscoveryObject* mOfflineDiscovery = nullptr;
};
