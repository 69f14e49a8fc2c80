#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class cQtFileSyncDriver;
class cQtShowSyncDriver;

// The editor sync for QML: owns the six file-sync drivers and the show-sync driver
// that runs them, and turns their reports into progress, the current file, the
// ready/syncing/complete flags and the list of files that failed to arrive. Lives on
// the GUI thread; the drivers report from the dispatch thread, queued.
class cSyncManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float currentProgress READ currentProgress NOTIFY currentProgressChanged)
    Q_PROPERTY(float sceneProgress READ sceneProgress NOTIFY sceneProgressChanged)
    Q_PROPERTY(float nvProgress READ nvProgress NOTIFY nvProgressChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(bool isPushComplete READ isPushComplete NOTIFY isPushCompleteChanged)
    Q_PROPERTY(bool isPullComplete READ isPullComplete NOTIFY isPullCompleteChanged)
    Q_PROPERTY(QString currentFile READ currentFile NOTIFY currentFileChanged)
    // Built afresh on every read; no change signal.
    Q_PROPERTY(QString failedFileSummary READ failedFileSummary)
    Q_PROPERTY(QStringList failedFileDetails READ failedFileDetails)

public:
    // The scene manager (a cSceneManager) rebuilds its scene list after a scene pull,
    // the library manager (a cLibraryManager) its models after a library pull; either
    // may be null. Creates the drivers under the dispatch lock.
    explicit cSyncManager(QObject* sceneManager, QObject* libraryManager, QObject* parent = nullptr);
    // Deletes the drivers under the dispatch lock.
    ~cSyncManager() override;

    float currentProgress() const { return mCurrentProgress; }
    float sceneProgress() const { return mSceneProgress; }
    float nvProgress() const { return mNvProgress; }
    float libProgress() const { return mLibProgress; }
    bool isReady() const;
    bool isSyncing() const;
    bool isPushComplete() const;
    bool isPullComplete() const;
    QString currentFile() const { return mCurrentFile; }
    // "" when nothing failed, else "Some: " + the failing kinds (scene, library,
    // current-state) + " files failed to sync.".
    QString failedFileSummary() const;
    // One numbered line per file that failed to arrive, in arrival order.
    QStringList failedFileDetails() const { return mFailedFileDetails; }

    // Starts a sync: clears the failures and the progress, then hands the operation
    // to the show-sync driver. bDirectionToHost: push (editor to console).
    Q_INVOKABLE void setSyncOperation(
        bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex, UWORD Length);
    // Clears the failures and the operation; a sync in progress is aborted.
    Q_INVOKABLE void resetSyncOperation();
    // Clears the failures and forgets that the console reported ready.
    Q_INVOKABLE void resetDeskRdy();

    // The show-sync driver with its file-sync drivers; owned.
    cQtShowSyncDriver* ShowSyncDriver() const { return mShowSyncDriver; }

Q_SIGNALS:
    void currentProgressChanged();
    void sceneProgressChanged();
    void nvProgressChanged();
    void libProgressChanged();
    void isReadyChanged();
    void isSyncingChanged();
    void isPushCompleteChanged();
    void isPullCompleteChanged();
    void currentFileChanged();
    // The pulled current state was refused.
    void recallFailSignal();
    void syncFailSignal(QString reason);
    void syncTimeOutSignal();

public Q_SLOTS:
    void currentFileSlot(QString currentFile);
    void SetLibProgress(float Progress);
    void SetSceneProgress(float Progress);
    void SetNvProgress(float Progress);
    void SetCurrentProgress(float Progress);

private:
    enum eFailureKind { FAILURE_SCENE, FAILURE_LIBRARY, FAILURE_CURRENT_STATE };

    void ClearFailures();
    void AddFailure(eFailureKind kind, const QString& reason);
    // Current-state push and pull, scene push and pull, library push and pull.
    using tFileDrivers = std::array<cQtFileSyncDriver*, 6>;
    void ConnectDrivers(QObject* sceneManager, QObject* libraryManager, const tFileDrivers& drivers);

    float mSceneProgress = 0;
    float mNvProgress = 0;
    float mLibProgress = 0;
    float mCurrentProgress = 0;
    cQtShowSyncDriver* mShowSyncDriver = nullptr;
    QString mCurrentFile;
    QStringList mFailedFileDetails;
    int mLibraryFailures = 0;
    int mSceneFailures = 0;
    int mCurrentStateFailures = 0;
    int mFailureNumber = 0;
    bool mAnyFailure = false;
};
