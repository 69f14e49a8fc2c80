#include "shows/sync/SyncManager.h"

cSyncManager::cSyncManager(QObject* sceneManager, QObject* libraryManager, QObject* parent)
    : QObject(parent)
{
    ConnectDrivers(sceneManager, libraryManager);
}

cSyncManager::~cSyncManager() = default;

bool cSyncManager::isReady() const
{
    return false;
}

bool cSyncManager::isSyncing() const
{
    return false;
}

bool cSyncManager::isPushComplete() const
{
    return false;
}

bool cSyncManager::isPullComplete() const
{
    return false;
}

QString cSyncManager::failedFileSummary() const
{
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

void cSyncManager::setSyncOperation(bool, bool, bool, bool, UWORD, UWORD)
{
    ClearFailures();
    SetSceneProgress(0);
    SetNvProgress(0);
    SetLibProgress(0);
}

void cSyncManager::resetSyncOperation()
{
    ClearFailures();
}

void cSyncManager::resetDeskRdy()
{
    ClearFailures();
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
    mFailedFileDetails << QString::number(mFailureNumber) + QStringLiteral(". ") + reason;
}

void cSyncManager::ConnectDrivers(QObject*, QObject*) {}
