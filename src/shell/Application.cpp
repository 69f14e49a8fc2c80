/*
 * Holds the single application object, which is made on first use and owns the console search, the
 * action tick, the offline meter source and the syscall thread. The constructor wires them up and
 * starts the search, while the syscall thread and the tick have start methods of their own.
 * Suspending and returning to the foreground switch the search off and on. When the Qt application
 * is about to quit, an active offline session is archived.
 */
#include "shell/Application.h"

#include "core/Logger.h"
#include "core/threads/SyscallThread.h"
#include "drivers/meters/DummyMeterSourceDriver.h"
#include "link/discovery/MultiUnitFinder.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/settings/PersistentLocalSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The query text of the console search.
const QString kUnitQuery = QStringLiteral("TZ Find");

QMutex gInstanceMutex;
cApplication* gInstance = nullptr;

// The user's "OfflineMetering" setting, which gates the offline meter source.
bool OfflineMeteringSetting()
{
    return cPersistentLocalSettings::Instance()->offlineMetering()->value();
}

} // namespace

// The constructor runs while the mutex is held, and QMutex is not recursive, so nothing it calls
// on this thread may come back to Instance() or HasInstance().
cApplication* cApplication::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        gInstance = new cApplication;
    return gInstance;
}

bool cApplication::HasInstance()
{
    QMutexLocker lock(&gInstanceMutex);
    return gInstance != nullptr;
}

void cApplication::DestroyInstance()
{
    cApplication* instance = nullptr;
    {
        QMutexLocker lock(&gInstanceMutex);
        instance = gInstance;
        gInstance = nullptr;
    }
    // Deleting outside the lock lets the destructor's code call HasInstance() without a deadlock.
    // A second call deletes null, which does nothing, but a later Instance() makes a new object.
    delete instance;
}

cApplication::cApplication()
    : QObject(nullptr)
{
    mEventFilter.SetSink(this);
    mSyscallThread = new cSyscallThread;
    mUnitFinder = new cMultiUnitFinder(this);
    cMultiUnitFinder::SetGlobal(mUnitFinder);
    mUnitFinder->AddFinder(kUnitQuery);
    BRIO_LOG_PRINT("%s", "Application Started");
    mActionTick = new cActionTickController(this);
    mDummyMeterSource = new cDummyMeterSourceDriver(this, &OfflineMeteringSetting);
    // The quit signal and the native events are hooked up only if the Qt application already
    // exists when the first Instance() call comes.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &cApplication::AppMayTerminateSlot);
        app->installNativeEventFilter(&mEventFilter);
    }
    qDebug().nospace().noquote() << "deviceName() -> " << deviceName();
}

cApplication::~cApplication()
{
    delete mActionTick; // the tick thread ends first
    mActionTick = nullptr;
    delete mDummyMeterSource;
    mDummyMeterSource = nullptr;
    delete mSyscallThread; // stops the dispatch thread
    mSyscallThread = nullptr;
    // The Qt application may already be gone here, and then there is no filter to remove.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(&mEventFilter);
    mEventFilter.SetSink(nullptr);
}

void cApplication::ErrorMessage(const QString& titleText, const QString& messageText)
{
    BRIO_LOG_ERROR("%s(%s,%s)", "ErrorMessage", titleText.toLatin1().constData(), messageText.toLatin1().constData());
    // The signal carries the full texts, while the log line loses characters outside Latin-1.
    // Going through Instance() creates the application if there is none.
    Q_EMIT Instance()->errorMessage(titleText, messageText);
}

void cApplication::StartSyscallThread()
{
    mSyscallThread->Start();
}

void cApplication::StartActionTick()
{
    mActionTick->Start();
}

void cApplication::SetDummyMetering(bool on)
{
    mDummyMeterSource->SetRunning(on);
}

void cApplication::ShareFile(const QString&) {}

QString cApplication::deviceName() const
{
    return QHostInfo::localHostName();
}

void cApplication::OnActionTick() {}

void cApplication::VolumeNotice(const sVolumeNotice& notice)
{
    QString drive;
    // VolumeNoticeDrive both decides whether the notice counts and fills in the drive; other
    // notices are dropped.
    if (VolumeNoticeDrive(notice, drive))
        Q_EMIT DeviceVolumeChangedSignal(drive, notice.arrival);
}

void cApplication::RefreshUnitFinder()
{
    // A search that is switched off, as during a suspend, is not started by a refresh.
    if (mUnitFinder->FinderCount(kUnitQuery) == 0)
        return;
    mUnitFinder->RemoveAllFinders();
    mUnitFinder->AddFinder(kUnitQuery);
}

void cApplication::AppWillSuspendSlot()
{
    // The search is stopped before the signal, so its listeners already find it off.
    mUnitFinder->RemoveAllFinders();
    Q_EMIT AppWillSuspendSignal();
}

void cApplication::AppWillEnterForegroundSlot()
{
    // The count keeps a return to the foreground without a suspend before it from adding a second
    // finder for the same query.
    if (mUnitFinder->FinderCount(kUnitQuery) == 0)
        mUnitFinder->AddFinder(kUnitQuery);
}

void cApplication::AppMayTerminateSlot()
{
    // The cast gives null both when there is no interface and when the existing one is of another
    // class.
    auto* root = qobject_cast<cConnectionInterface*>(cConnectionInterfaceBase::Existing());
    if (!root) {
        BRIO_LOG_ERROR("%s", "AppDestroyed Called before connectionInterface exists");
        return;
    }
    // An offline edit is kept in the archive for the next start.
    if (root->IsOfflineSessionActive() && root->showManager())
        root->showManager()->archiveCurrentState();
}
