/*
 * Passes platform state to QML through one lazily made instance and opens the help document. The
 * static setters lock the shared mutex, find the instance, store a changed value and emit its
 * signal while still locked. Creating the instance only queues the termination wiring, which runs
 * later from the event loop. Help requests take a separate path without that mutex and report
 * failure through a signal carrying a title and a message.
 */
#include "shell/MainActivity.h"

#include "core/Logger.h"
#include "shell/Application.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <utility>

namespace {

// Guards the instance pointer and the static entry points. The signals of the entry
// points are emitted with it held, so the instance cannot go while they run; their
// receivers must not call the entry points again.
QMutex& mainActivityMutex()
{
    static QMutex mutex;
    return mutex;
}

cMainActivity*& mainActivityPointer()
{
    static cMainActivity* instance = nullptr;
    return instance;
}

cMainActivity::tUrlOpener& urlOpener()
{
    static cMainActivity::tUrlOpener opener;
    return opener;
}

bool OpenHelpUrl(const QUrl& url)
{
    // An empty std::function tests false, which is how clearing the opener brings the desktop
    // handler back.
    const cMainActivity::tUrlOpener& opener = urlOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace

cMainActivity::cMainActivity()
    : QObject(nullptr)
{}

cMainActivity::~cMainActivity()
{
    // Takes the same mutex as the setters, so destruction waits for one that is still emitting.
    // Clearing the pointer turns later setter calls into no-ops and lets Instance() make a new
    // object.
    QMutexLocker lock(&mainActivityMutex());
    if (mainActivityPointer() == this)
        mainActivityPointer() = nullptr;
}

cMainActivity* cMainActivity::Instance()
{
    QMutexLocker lock(&mainActivityMutex());
    if (!mainActivityPointer()) {
        auto* activity = new cMainActivity;
        mainActivityPointer() = activity;
        // Queued: the wiring waits for the first pass of the GUI event loop.
        connect(activity, &cMainActivity::waitForEventLoop, activity, &cMainActivity::eventLoopInitialize,
            Qt::QueuedConnection);
        // The mutex is held here and is not recursive. A direct connection would run the slot
        // inside this call, so anything it reached that calls Instance() would deadlock.
        Q_EMIT activity->waitForEventLoop();
    }
    return mainActivityPointer();
}

QObject* cMainActivity::QmlInstance(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

void cMainActivity::SetUrlOpener(tUrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void cMainActivity::SetAppPaused(bool paused)
{
    QMutexLocker lock(&mainActivityMutex());
    cMainActivity* activity = mainActivityPointer();
    // An unchanged state returns early, so a platform that repeats itself causes no extra signals.
    if (!activity || activity->mAppPaused == paused)
        return;
    activity->mAppPaused = paused;
    Q_EMIT activity->appPausedChanged();
}

void cMainActivity::SetWifiNetworkName(const QString& name)
{
    QMutexLocker lock(&mainActivityMutex());
    cMainActivity* activity = mainActivityPointer();
    if (!activity)
        return;
    QString unquoted = name;
    // Quotes go before the comparison, so "Stage" with quotes followed by Stage without them
    // counts as the same name and signals once.
    unquoted.remove(QLatin1Char('"'));
    if (unquoted == activity->mWifiNetworkName)
        return;
    activity->mWifiNetworkName = unquoted;
    Q_EMIT activity->wifiNetworkNameChanged();
}

void cMainActivity::SetNotificationMessage(const char* message)
{
    QMutexLocker lock(&mainActivityMutex());
    cMainActivity* activity = mainActivityPointer();
    if (!activity)
        return;
    {
        // The reader takes only this inner mutex, so the write needs it as well. The block
        // releases it before the signal, which lets a directly connected receiver read
        // notificationMessage() without deadlocking. Where both mutexes are needed, the instance
        // mutex is taken first.
        QMutexLocker messageLock(&activity->mNotificationMutex);
        // A null pointer is stored as an empty text.
        activity->mNotificationMessage = QString::fromUtf8(message ? message : "");
    }
    Q_EMIT activity->notificationMessageChanged();
}

QString cMainActivity::DeviceName()
{
    QMutexLocker lock(&mainActivityMutex());
    return mainActivityPointer() ? QString() : QStringLiteral("No Device Name");
}

QString cMainActivity::notificationMessage() const
{
    QMutexLocker lock(&mNotificationMutex);
    return mNotificationMessage;
}

QUrl cMainActivity::HelpUrl()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help/Connection_Help.html"));
}

void cMainActivity::openHelp(int X, int Y, int Width, int Height)
{
    BRIO_LOG_ERROR("Opening help(%d,%d,%d,%d)", X, Y, Width, Height);
    const QUrl url = HelpUrl();
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    // Checked before opening so that a missing file gets its own message, distinct from a file the
    // desktop refuses to open.
    if (!QFileInfo::exists(url.toLocalFile())) {
        qDebug() << "Failed to open help from URL:" << url;
        Q_EMIT helpUnavailable(QStringLiteral("Help Not Available"), QStringLiteral("The help file is missing:\n") + path);
        return;
    }
    if (!OpenHelpUrl(url)) {
        qDebug() << "Failed to open help from URL:" << url;
        Q_EMIT helpUnavailable(
            QStringLiteral("Help Not Available"), QStringLiteral("The help file could not be opened:\n") + path);
    }
}

void cMainActivity::closeHelp() {}

QString cMainActivity::androidDeviceName() const
{
    return QString();
}

void cMainActivity::eventLoopInitialize()
{
    // This slot is public and may run more than once; the unique connection keeps one signal from
    // reaching the application twice.
    connect(this, &cMainActivity::appMayTerminate, cApplication::Instance(), &cApplication::AppMayTerminateSlot,
        Qt::UniqueConnection);
}
