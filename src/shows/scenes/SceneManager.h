#pragma once

#include "channels/menus/MenuModel.h"
#include "shows/files/QtWorkingFSManager.h"
#include "shows/scenes/SceneManagerBase.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class cQtSceneDriver;
class cQtUserPermissionManager;
class cScene;
class cSceneCueList;
class cSceneFileTransfer;
class cSceneMenuItem;

// The user's view of the console's 300 scene slots: one entry per slot (all of them,
// and those of the logged-in user's scene range), the cue entries, the current and
// next scene names. Scene actions become commands of the scene driver it owns; the
// console's reports (offline the responder's) update the entries. It reads and writes
// scene files, one per stored slot, and while not online mirrors every slot change
// into the current-show folder. The cue side (cSceneCueList) and the moves between
// the working SCENES folder and the slots (cSceneFileTransfer) are delegated.
//
// Every entry is made once and changed in place; every setter signals only a real
// change. GUI thread only; the slot cache is reached under the dispatch lock.
class cSceneManager : public QObject, public cSceneManagerBase
{
    Q_OBJECT
    Q_PROPERTY(int maxNumberOfScenes READ maxNumberOfScenes CONSTANT)
    Q_PROPERTY(int nextActiveIndex READ nextActiveIndex NOTIFY nextActiveIndexChanged)
    Q_PROPERTY(int lastImportFailureCount READ lastImportFailureCount NOTIFY lastImportFailureCountChanged)
    Q_PROPERTY(cMenuModel* fullSceneMenuModel READ fullSceneMenuModel NOTIFY fullSceneMenuModelChanged)
    Q_PROPERTY(cMenuModel* filteredSceneMenuModel READ filteredSceneMenuModel NOTIFY filteredSceneMenuModelChanged)
    Q_PROPERTY(cMenuModel* filteredCueMenuModel READ filteredCueMenuModel NOTIFY filteredCueMenuModelChanged)
    Q_PROPERTY(cMenuModel* storageSceneMenuModel READ storageSceneMenuModel NOTIFY storageSceneMenuModelChanged)
    Q_PROPERTY(bool cueListActive READ cueListActive WRITE setCueListActive NOTIFY cueListActiveChanged)
    Q_PROPERTY(bool autoIncrement READ autoIncrement WRITE setAutoIncrement NOTIFY autoIncrementChanged)
    Q_PROPERTY(QString currentScene READ currentScene NOTIFY currentSceneChanged)
    Q_PROPERTY(QString nextScene READ nextScene NOTIFY nextSceneChanged)
    Q_PROPERTY(
        int cueEditorCueIndex READ cueEditorCueIndex WRITE setCueEditorCueIndex NOTIFY cueEditorCueIndexChanged)
    Q_PROPERTY(int cueEditorSceneIndex READ cueEditorSceneIndex WRITE setCueEditorSceneIndex NOTIFY
            cueEditorSceneIndexChanged)
    Q_PROPERTY(int sceneFrom READ sceneFrom NOTIFY sceneRangeChanged)
    Q_PROPERTY(int sceneTo READ sceneTo NOTIFY sceneRangeChanged)

public:
    enum eSceneStatus {
        EMPTY = 0,
        STORED = 1,
        ACTIVE = 2,
    };
    Q_ENUM(eSceneStatus)

    enum eSceneEvent {
        BAD_DATA = -3,
        NOT_FOUND = -2,
        OUT_OF_RANGE = -1,
        SUCCESS = 0,
        EXISTS = 1,
    };
    Q_ENUM(eSceneEvent)

    // What writing one slot to a file came to.
    enum class eSceneWrite {
        Written,
        NothingToWrite, // the slot is empty, or its data is not held here
        WriteFailed, // logged; the previous file is untouched
    };

    static constexpr UWORD kNoRange = 0xFFFF;
    static inline const QString kFilterIcon = QStringLiteral("qrc:/FilterIcon");

    cSceneManager(cQtWorkingFSManager* workingFS, cQtUserPermissionManager* users, QObject* parent);
    ~cSceneManager() override;

    static int SceneImageSize();
    cQtSceneDriver* SceneDriver() const { return mSceneDriver; }

    int maxNumberOfScenes() const { return kSceneSlots; }
    int nextActiveIndex() const;
    int lastImportFailureCount() const { return mLastImportFailureCount; }
    cMenuModel* fullSceneMenuModel() const { return mFullSceneMenuModel; }
    cMenuModel* filteredSceneMenuModel() const { return mFilteredSceneMenuModel; }
    cMenuModel* filteredCueMenuModel() const { return mFilteredCueMenuModel; }
    cMenuModel* storageSceneMenuModel() const { return mStorageSceneMenuModel; }
    cMenuModel* CueMenuModel() const { return mCueMenuModel; }
    bool cueListActive() const { return mCueListActive; }
    void setCueListActive(bool active);
    bool autoIncrement() const { return mAutoIncrement; }
    void setAutoIncrement(bool on);
    QString currentScene() const { return mCurrentScene; }
    QString nextScene() const { return mNextScene; }
    int cueEditorCueIndex() const { return mCueEditorCueIndex; }
    void setCueEditorCueIndex(int index);
    int cueEditorSceneIndex() const { return mCueEditorSceneIndex; }
    void setCueEditorSceneIndex(int index);
    int sceneFrom() const { return mSceneFrom; }
    int sceneTo() const { return mSceneTo; }

    // The scene entry of a slot, null without one.
    cSceneMenuItem* SceneEntry(int index) const;

    Q_INVOKABLE void setCrossFade(int listIndex, UWORD XFade);
    Q_INVOKABLE void shareSceneFromFile(const QUrl& Url);
    Q_INVOKABLE void shareSceneFromIndex(int Index);
    Q_INVOKABLE void deleteScene(int SceneIndex);
    Q_INVOKABLE void recallScene(int SceneIndex);
    Q_INVOKABLE void recallSpecificScene(int SceneIndex);
    Q_INVOKABLE int storeScene(int SceneIndex, const QString& Name, bool bForceStore = true);
    Q_INVOKABLE void renameScene(const QString& SceneName, int SceneIndex);
    Q_INVOKABLE int sceneIndexFromListIndex(int ListIndex) const;
    Q_INVOKABLE int typeIndexFromListIndex(int ListIndex) const;
    Q_INVOKABLE int listIndexFromActiveIndex(int SceneIndex) const;
    Q_INVOKABLE void setNextActiveIndex(int SceneIndex);

    // Cue list: positions in the filtered cue list unless said otherwise; cue numbers
    // and increments in hundredths.
    Q_INVOKABLE void moveCueUp(UWORD CurrentListIndex);
    Q_INVOKABLE void moveCueDown(UWORD CurrentListIndex);
    // Without a cue at the position the console is sent 0xFFFF.
    Q_INVOKABLE void addCue(UWORD CurrentListIndex);
    // The scene of a position in the filtered scene list, then a cue position.
    Q_INVOKABLE void insertCue(UWORD CurrentSceneListIndex, UWORD CurrentCueListIndex);
    // The row goes at once.
    Q_INVOKABLE void removeCue(UWORD CurrentListindex);
    Q_INVOKABLE void removeAllCues();
    Q_INVOKABLE void renumberCueRange(int StartIndex, int EndIndex, UWORD CueNum, UWORD CueInc);
    // The cue number of a position in hundredths (what the renumber dialog starts at);
    // -1 outside the list.
    Q_INVOKABLE int cueNumberFromListIndex(int ListIndex) const;

    // Scene files of the working SCENES folder: working positions are rows of
    // storageSceneMenuModel, local positions rows of filteredSceneMenuModel.
    Q_INVOKABLE bool copyWorkingToLocal(int WorkingIndex);
    Q_INVOKABLE bool copyLocalToWorking(int LocalIndex);
    Q_INVOKABLE void overwriteWorking(int DestWorkingIndex, int SourceLocalIndex);
    Q_INVOKABLE void overwriteLocal(int DestLocalIndex, int SourceWorkingIndex);
    Q_INVOKABLE void deleteWorking(int DestWorkingIndex);
    // The first free scene file number of a folder, -1 when none is left below 999.
    static int NextFreeSceneFileNumber(const QString& folder);

    // Scene files. "SCENE%1.DAT" with at least three digits.
    static QString SceneFileName(int number);
    // The folder's files named like "SCENE???.DAT" holding "SCENE" and three digits,
    // sorted by name.
    static QStringList GetSceneFileNames(const QString& folder);
    // Reads at most one byte more than a scene image: SUCCESS (the scene's valid flag
    // tells whether it is usable; a file of another size leaves it not valid) or
    // NOT_FOUND when the file cannot be read.
    static int InitSceneFromPath(cScene* scene, const QString& path);
    // The same for ":/" + name of the program's resources.
    static int InitSceneFromResource(cScene* scene, const QString& name);
    static void GetSceneDirsAndNames(
        const QString& folder, QList<cQtWorkingFSManager::sWorkingFSEntry>& list, bool sort);
    // folder must end with "/"; nothing is written for a fileIndex below 0.
    eSceneWrite SaveLocalSceneToPath(const QString& folder, int sceneIndex, int fileIndex);
    // SUCCESS, OUT_OF_RANGE, NOT_FOUND or BAD_DATA; only SUCCESS changes the slot.
    int AddLocalSceneFromFileToIndex(const QString& path, unsigned sceneIndex);
    // Show hooks. SaveAllScenesToPath (folder ending in "/") writes every held slot,
    // then removes the files of the slots that are now empty; false when a file could
    // not be written or removed.
    bool SaveAllScenesToPath(const QString& folder);
    void LoadAllScenesFromPath(const QString& folder);
    void ClearAllScenes();
    // The current-show mirror of one slot, while not online.
    void ArchiveScene(int index);
    void DeleteArchivedScene(int index);

    // Cue entries and the filtered cue list.
    void RefreshCueMenuModelElementFromScene(int index);
    void RebuildFilteredCueList();
    void SortFilteredCueList();
    int FilteredCueListIndexOfCue(int cueIndex) const;

Q_SIGNALS:
    void fullSceneMenuModelChanged();
    void filteredSceneMenuModelChanged();
    void filteredCueMenuModelChanged();
    void storageSceneMenuModelChanged();
    void sceneMenuModelChanged();
    void sceneManagerWillDestruct();
    void nextActiveIndexChanged();
    void lastImportFailureCountChanged();
    void cueListActiveChanged();
    void autoIncrementChanged();
    void crossFadeChanged();
    void currentSceneChanged();
    void nextSceneChanged();
    void cueEditorCueIndexChanged();
    void cueEditorSceneIndexChanged();
    void sceneRangeChanged();
    void driverCacheUpdated();

public Q_SLOTS:
    void RefreshSceneMenuModelFromSceneArray();
    void RefreshShowSpecificData();
    void SendLocalInitFromNvSlot(UBYTE NVUpdateType);
    void RefreshSceneAfterBackendChange(int Index);
    void SceneStoreDoneSlot(UWORD Index, bool Success, bool Rename, bool HasFilter, QString Name);
    void SceneStoreClearSlot(UWORD Index, bool Success);
    void SceneFilterChangedSlot(UWORD Index, bool FilterIn);
    void SceneRangeChangedSlot(int From, int To);
    void CrossFadeSlot(int SceneIndex, UWORD CrossFade);
    void CurrentSceneUpdateSlot(UWORD Index, QString Name);
    void NextSceneUpdateSlot(UWORD Index, QString Name);
    void CachePullCompleteSlot(bool IsOnlineIgnoreSceneData);
    void CueListActiveSlot(UBYTE ActiveState);
    void AutoIncrementSlot(UBYTE State);
    void CueListAddedSlot(UWORD CueIndex, UWORD SceneIndex);
    void CueListRemovedSlot(UWORD CueIndex);
    void CueDataUpdateSlot(int CueIndex);
    void RefreshCueMenuModelFromSceneArray();
    void RebuildStorageSceneModelAtPath(const QString& WorkingScenePath, bool bClear = false);

private:
    void RefreshSceneMenuModelElementFromScene(int index);
    static void SetSceneFilterIcon(cSceneMenuItem* entry, bool stored, bool hasFilter);
    // The scene entry a console report names; null (logged) for an index without a slot.
    cSceneMenuItem* ReportedSceneEntry(const char* report, int index) const;
    cSceneMenuItem* FilteredSceneEntry(int listIndex) const;
    bool IsOnline() const;
    static QString ArchiveFolder();
    // In scene mode, when the slot is the next scene: the title bar's next scene takes
    // its entry's name (empty for an empty slot).
    void NameNextSceneAt(int SceneIndex);

    cQtSceneDriver* mSceneDriver = nullptr;
    cMenuModel* mStorageSceneMenuModel = nullptr;
    cMenuModel* mFullSceneMenuModel = nullptr;
    cMenuModel* mCueMenuModel = nullptr;
    cMenuModel* mFilteredSceneMenuModel = nullptr;
    cMenuModel* mFilteredCueMenuModel = nullptr;
    cQtUserPermissionManager* mUsers = nullptr;
    bool mAutoIncrement = false;
    bool mCueListActive = false;
    int mLastImportFailureCount = 0;
    cQtWorkingFSManager* mWorkingFS = nullptr;
    QString mCurrentScene = QStringLiteral("No Scene");
    QString mNextScene;
    int mCueEditorCueIndex = -1;
    int mCueEditorSceneIndex = -1;
    int mSceneFrom = kNoRange;
    int mSceneTo = kNoRange;
    std::unique_ptr<cSceneCueList> mCueList;
    std::unique_ptr<cSceneFileTransfer> mFileTransfer;
};
