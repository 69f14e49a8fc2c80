/*
 * Builds the sync drivers, wires their signals together and keeps the results that QML reads. The
 * constructor makes six file-sync drivers, gives them to one show-sync driver and connects them
 * all. A request clears the failures and progress and then goes on to the show-sync driver, whose
 * flags the getters read straight through. Reports come back as signals: progress goes to one
 * setter for each kind and on to a shared current value, and files refused by the pull drivers are
 * counted and listed until the next request or reset.
 */
#include "shows/sync/SyncManager.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "shows/LibraryManager.h"
#include "shows/SceneManager.h"
#include "shows/sync/LibraryPullSyncDriver.h"
#include "shows/sync/LibraryPushSyncDriver.h"
#include "shows/sync/NVPullSyncDriver.h"
#include "shows/sync/NVPushSyncDriver.h"
#include "shows/sync/QtShowSyncDriver.h"
#include "shows/sync/ScenePullSyncDriver.h"
#include "shows/sync/ScenePushSyncDriver.h"

cSyncManager::cSyncManager(QObject* sceneManager, QObject* libraryManager, QObject* parent)
    : QObject(parent)
{
    // Declared outside the locked block because ConnectDrivers needs the pointers after it; the
    // dispatch lock is held only while the drivers are made, not while their signals are
    // connected.
    tFileDrivers drivers {};
    {
        // The drivers join the system's tick lists as they are made.
        cBrioSystemLocker lock;
        auto* nvPush = new cNVPushSyncDriver;
        auto* nvPull = new cNVPullSyncDriver;
        auto* scenePush = new cScenePushSyncDriver;
        auto* scenePull = new cScenePullSyncDriver;
        auto* libraryPush = new cLibraryPushSyncDriver;
        auto* libraryPull = new cLibraryPullSyncDriver;
        mShowSyncDriver = new cQtShowSyncDriver(nvPush, nvPull, scenePush, scenePull, libraryPush, libraryPull);
        // ConnectDrivers unpacks this array by position. All six entries have the same pointer
        // type there, so a swapped pair would still compile but send progress or failures to the
        // wrong kind.
        drivers = {nvPush, nvPull, scenePush, scenePull, libraryPush, libraryPull};
    }
    ConnectDrivers(sceneManager, libraryManager, drivers);
}

cSyncManager::~cSyncManager()
{
    cBrioSystemLocker lock;
    // The show-sync driver took over the file-sync drivers and deletes them itself, so deleting
    // them here as well would free them twice.
    delete mShowSyncDriver;
}

bool cSyncManager::isReady() const
{
    return mShowSyncDriver->isReady();
}

bool cSyncManager::isSyncing() const
{
    return mShowSyncDriver->isSyncing();
}

bool cSyncManager::isPushComplete() const
{
    return mShowSyncDriver->isPushComplete();
}

bool cSyncManager::isPullComplete() const
{
    return mShowSyncDriver->isPullComplete();
}

QString cSyncManager::failedFileSummary() const
{
    // AddFailure sets this flag together with one of the three counters, so the list of kinds
    // below has at least one entry. Two scene failures and one current-state failure give "Some:
    // scene, current-state files failed to sync."
    if (!mAnyFailure)
        return QString();
    QStringList kinds;
    if (mSceneFailures > 0)
        kinds << QStringLiteral("scene");
    if (mLibraryFailures > 0)
        kinds << QStringLiteral("library");
    if (mCurrentStateFailures > 0)
        kinds << QStringLiteral("current-state");
    return QStringLiteral("Some: ") + kinds.join(QStringLiteral(", ")) + QStringLiteral(" files failed to sync.");
}

void cSyncManager::setSyncOperation(
    bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex, UWORD Length)
{
    ClearFailures();
    // Going through the setters, rather than assigning the fields, tells QML about each value that
    // really falls back to 0 and resets the shared current progress too.
    SetSceneProgress(0);
    SetNvProgress(0);
    SetLibProgress(0);
    mShowSyncDriver->SetSyncOperation(bNV, bScenes, bLibs, bDirectionToHost, StartIndex, Length, true);
}

void cSyncManager::resetSyncOperation()
{
    // Only the failures are cleared; the progress values keep their last reading until the next
    // setSyncOperation or driver report.
    ClearFailures();
    mShowSyncDriver->ClearSyncOperation();
}

void cSyncManager::resetDeskRdy()
{
    ClearFailures();
    mShowSyncDriver->SetRemoteReady(false);
}

void cSyncManager::currentFileSlot(QString currentFile)
{
    mCurrentFile = currentFile;
    Q_EMIT currentFileChanged();
}

void cSyncManager::SetLibProgress(float Progress)
{
    if (Progress != mLibProgress) {
        mLibProgress = Progress;
        Q_EMIT libProgressChanged();
    }
    // Stays outside the check because the three kinds share one current value. If scenes ended at
    // 1 and the libraries then report 0 while mLibProgress is already 0, no libProgressChanged
    // goes out, yet the current progress still drops from 1 to 0.
    SetCurrentProgress(Progress);
}

void cSyncManager::SetSceneProgress(float Progress)
{
    if (Progress != mSceneProgress) {
        mSceneProgress = Progress;
        Q_EMIT sceneProgressChanged();
    }
    SetCurrentProgress(Progress);
}

void cSyncManager::SetNvProgress(float Progress)
{
    if (Progress != mNvProgress) {
        mNvProgress = Progress;
        Q_EMIT nvProgressChanged();
    }
    SetCurrentProgress(Progress);
}

void cSyncManager::SetCurrentProgress(float Progress)
{
    if (Progress == mCurrentProgress)
        return;
    mCurrentProgress = Progress;
    Q_EMIT currentProgressChanged();
}

void cSyncManager::ClearFailures()
{
    mLibraryFailures = mSceneFailures = mCurrentStateFailures = 0;
    mFailureNumber = 0;
    mAnyFailure = false;
    mFailedFileDetails.clear();
}

void cSyncManager::AddFailure(eFailureKind kind, const QString& reason)
{
    switch (kind) {
    case FAILURE_SCENE:
        ++mSceneFailures;
        break;
    case FAILURE_LIBRARY:
        ++mLibraryFailures;
        break;
    case FAILURE_CURRENT_STATE:
        ++mCurrentStateFailures;
        break;
    }
    mAnyFailure = true;
    ++mFailureNumber;
    // The number runs across all kinds and restarts after ClearFailures, so a refused scene
    // followed by a refused library is listed as "1. " and "2. " plus their reasons.
    mFailedFileDetails << QString::number(mFailureNumber) + QStringLiteral(". ") + reason;
}

void cSyncManager::ConnectDrivers(QObject* sceneManager, QObject* libraryManager, const tFileDrivers& drivers)
{
    auto [nvPush, nvPull, scenePush, scenePull, libraryPush, libraryPull] = drivers;
    for (cQtFileSyncDriver* driver : {nvPush, nvPull})
        connect(driver, &iQtProgress::progressChanged, this, &cSyncManager::SetNvProgress);
    for (cQtFileSyncDriver* driver : {scenePush, scenePull})
        connect(driver, &iQtProgress::progressChanged, this, &cSyncManager::SetSceneProgress);
    for (cQtFileSyncDriver* driver : {libraryPush, libraryPull})
        connect(driver, &iQtProgress::progressChanged, this, &cSyncManager::SetLibProgress);

    // A null manager is skipped silently, while an object of another class makes the cast return
    // null and is logged. Either way the remaining connections are still made.
    if (auto* scenes = qobject_cast<cSceneManager*>(sceneManager)) {
        connect(scenePull, &cQtFileSyncDriver::completeSignal, scenes,
            &cSceneManager::RefreshSceneMenuModelFromSceneArray);
        // A failed pull refreshes the list just as a completed one does, so scenes that arrived
        // before the failure can show up.
        connect(scenePull, &cQtFileSyncDriver::failSignal, scenes,
            &cSceneManager::RefreshSceneMenuModelFromSceneArray);
    } else if (sceneManager) {
        BRIO_LOG_ERROR("%s sceneManager is no scene manager", "cSyncManager");
    }
    if (auto* libraries = qobject_cast<cLibraryManager*>(libraryManager)) {
        connect(libraryPull, &cQtFileSyncDriver::completeSignal, libraries, &cLibraryManager::RebuildUserLibModelsSlot);
        connect(libraryPull, &cQtFileSyncDriver::failSignal, libraries, &cLibraryManager::RebuildUserLibModelsSlot);
    } else if (libraryManager) {
        BRIO_LOG_ERROR("%s libraryManager is no library manager", "cSyncManager");
    }

    // All six drivers feed one slot, so mCurrentFile names the file of whichever driver reported
    // last.
    for (cQtFileSyncDriver* driver : drivers)
        connect(driver, &iQtProgress::currentFileChanged, this, &cSyncManager::currentFileSlot);

    // These are forwarded signal to signal with nothing stored here; a QML binding that reacts
    // calls the getter, which asks the driver for its value at that moment.
    connect(mShowSyncDriver, &cQtShowSyncDriver::isReadyChanged, this, &cSyncManager::isReadyChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isSyncingChanged, this, &cSyncManager::isSyncingChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isPullCompleteChanged, this, &cSyncManager::isPullCompleteChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::isPushCompleteChanged, this, &cSyncManager::isPushCompleteChanged);
    connect(mShowSyncDriver, &cQtShowSyncDriver::syncFailSignal, this, &cSyncManager::syncFailSignal);
    connect(mShowSyncDriver, &cQtShowSyncDriver::syncTimeOutSignal, this, &cSyncManager::syncTimeOutSignal);

    // The reason text is dropped on this path, since recallFailSignal takes no argument; the next
    // connection records it.
    connect(nvPull, &cQtFileSyncDriver::invalidFile, this, &cSyncManager::recallFailSignal);
    // Passing this as the context object makes the lambda run on this object's thread and ends the
    // connection when the object dies. The counters can therefore do without a lock. Only pull
    // drivers are connected, so a push adds no failures.
    connect(nvPull, &cQtFileSyncDriver::invalidFile, this,
        [this](const QString& reason) { AddFailure(FAILURE_CURRENT_STATE, reason); });
    connect(scenePull, &cQtFileSyncDriver::invalidFile, this,
        [this](const QString& reason) { AddFailure(FAILURE_SCENE, reason); });
    connect(libraryPull, &cQtFileSyncDriver::invalidFile, this,
        [this](const QString& reason) { AddFailure(FAILURE_LIBRARY, reason); });
}
