/*
 * Loads the stored settings at construction, keeps them in step with the store and follows the
 * main window's geometry. The constructor's order matters: setting objects come first, then a
 * possible import from an earlier version, then the geometry, and only then is a window followed.
 * Window signals collect in a pending geometry, which a timer moves into the kept one once the
 * window rests; the destructor writes the kept one. Imports and resets change the store first and
 * then use reloadAll() to bring the objects in memory up to date.
 */
#include "shell/settings/PersistentLocalSettings.h"

#include "channels/menus/MenuModel.h"
#include "core/Logger.h"
#include "shell/settings/SettingsMigration.h"
#include "shell/settings/SettingsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// These keys are used for both reading and writing; with a changed name, the value already stored
// would no longer be found.
const QString kOfflineBoxIDKey = QStringLiteral("OfflineBoxID");
const QString kShowTipsKey = QStringLiteral("ShowTips");
const QString kShowTipCounterKey = QStringLiteral("ShowTipCounter");
const QString kWindowGeometryKey = QStringLiteral("WindowGeometry");
constexpr int kDefaultOfflineBoxID = 3;

QMutex& settingsInstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Returned by reference so that callers can assign it; they must hold settingsInstanceMutex()
// while they do.
cPersistentLocalSettings*& settingsInstancePointer()
{
    static cPersistentLocalSettings* instance = nullptr;
    return instance;
}

// Null without a GUI application, for example under a plain QCoreApplication, and while no window
// exists yet.
QWindow* firstTopLevelWindow()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace

cPersistentLocalSettings::cPersistentLocalSettings(QObject* parent)
    : QObject(parent)
{
    auto reads = std::make_unique<cSettingsReadBatch>(); // every key below, from one QSettings
    mShowTipCounter = cSettingsStore::Read(kShowTipCounterKey, kTipCount).toInt();
    mOfflineBoxID = cSettingsStore::Read(kOfflineBoxIDKey, kDefaultOfflineBoxID).toInt();
    mShowTips = cSettingsStore::Read(kShowTipsKey, true).toBool();

    // The order of these calls is the order of Settings() and the order in which reloadAll()
    // re-reads them.
    mEulaAccepted = AddSetting<cPersistentSettingBool>("EULAAccepted", false);
    mLockBankScrolling = AddSetting<cPersistentSettingBool>("LockBankScroll", false);
    mMixLock = AddSetting<cPersistentSettingBool>("MixLock", false);
    mPeqLock = AddSetting<cPersistentSettingBool>("PeqLock", false);
    mGeqLock = AddSetting<cPersistentSettingBool>("GeqLock", false);
    mCompressorLock = AddSetting<cPersistentSettingBool>("CompLock", false);
    mFollowSelectChannel = AddSetting<cPersistentSettingBool>("FollowChannelSelect", false);
    mFollowSelectMix = AddSetting<cPersistentSettingBool>("FollowMixSelect", false);
    mDisplayMixName = AddSetting<cPersistentSettingBool>("DisplayMixName", false);
    mOfflineMetering = AddSetting<cPersistentSettingBool>("OfflineMetering", false);
    mLastSessionWasOffline = AddSetting<cPersistentSettingBool>("LastSessionWasOffline", true);
    mLastSessionWasOther = AddSetting<cPersistentSettingBool>("LastSessionWasOther", false);
    mIoPatchButton = AddSetting<cPersistentSettingBool>("IOPatchButton", true);
    mShowRTA = AddSetting<cPersistentSettingBool>("ShowRTA", false);
    mShowLineRTA = AddSetting<cPersistentSettingBool>("ShowLineRTA", false);
    mRtaFollowMe = AddSetting<cPersistentSettingBool>("RTAFollowMe", false);
    mMixFaderLocked = AddSetting<cPersistentSettingBool>("MixFaderLock", false);
    mMasterFaderListenMode = AddSetting<cPersistentSettingBool>("MasterFaderListenMode", false);
    mLastConnectedHost = AddSetting<cPersistentSettingString>("LastConnectedHost", QString());
    mWorkingShowDir = AddSetting<cPersistentSettingString>("WorkingShowDir", QString());
    mNumberOfChannelsInTray = AddSetting<cPersistentSettingInt>("NumChannelsInTray", 8);
    mFollowDeskLayers = AddSetting<cPersistentSettingBool>("FollowDeskLayers", false);
    BRIO_LOG_TRACE(
        "%s Settings application name: %s", "cPersistentLocalSettings", qUtf8Printable(QSettings().applicationName()));
    mOtaHideMessage = AddSetting<cPersistentSettingBool>("NewFWMsgFlag", false);
    mOtaHideTabIndicator = AddSetting<cPersistentSettingBool>("NewFWTabFlag", false);
    mDoubleClickMenu = AddSetting<cPersistentSettingBool>("DoubleClickMenu", false);

    // The setting objects must exist by now, because a successful import ends in reloadAll(),
    // which goes through them.
    if (!mEulaAccepted->value())
        importPreviousVersion();
    mAvailableSettings = new cMenuModel(QStringLiteral("AvailableSettings"), this);
    FillAvailableSettings();

    mGeometry = sWindowGeometry();
    // Both start equal, so when only one field changes later, the other three are copied back
    // unchanged.
    mPending = mGeometry;
    mIgnoreWindowState = true;
    // The timer must exist before a window is connected, since each move or resize starts it
    // through SetPending().
    mGeometryTimer = new QTimer(this);
    mGeometryTimer->setSingleShot(true);
    connect(mGeometryTimer, &QTimer::timeout, this, &cPersistentLocalSettings::ApplyGeometryChange);
    // Comes after the import, so a geometry copied from an earlier version is the one loaded.
    loadWindowGeometry();
    FollowFirstWindow();

    // A used-up counter also turns the flag off, so a later setShowTips(true) counts as a change
    // and refills the counter.
    if (mShowTipCounter <= 0)
        mShowTips = false;
    reads.reset();
    // Marks this version's store as set up: the next start finds the value true and skips the
    // import.
    mEulaAccepted->setValue(true);
}

cPersistentLocalSettings::~cPersistentLocalSettings()
{
    saveWindowGeometry();
    // Taken after the geometry is written, as only the shared pointer needs the lock. The
    // constructor is public, so an object other than the shared one can end here and must leave
    // the pointer alone.
    QMutexLocker lock(&settingsInstanceMutex());
    if (settingsInstancePointer() == this)
        settingsInstancePointer() = nullptr;
}

cPersistentLocalSettings* cPersistentLocalSettings::Instance()
{
    // The lock is held during construction and is not recursive: code reached from the constructor
    // must not call Instance(), or it would wait for itself.
    QMutexLocker lock(&settingsInstanceMutex());
    if (!settingsInstancePointer())
        settingsInstancePointer() = new cPersistentLocalSettings(nullptr);
    return settingsInstancePointer();
}

QObject* cPersistentLocalSettings::QmlInstance(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

// The new object is a child of this one, so Qt deletes it; the list only refers to it. The
// template is defined in this source file and can be used only here.
template <typename T, typename D> T* cPersistentLocalSettings::AddSetting(const char* key, const D& defaultValue)
{
    T* setting = new T(QString::fromLatin1(key), defaultValue, this);
    mSettings.append(setting);
    return setting;
}

QStringList cPersistentLocalSettings::previousVersionSettingsNames() const
{
    return cSettingsMigration::StoredSettingsNames();
}

void cPersistentLocalSettings::importPreviousVersion()
{
    // Asks the store itself rather than the setting object, so an agreement already stored stops
    // the import.
    if (cSettingsStore::Read(QStringLiteral("EULAAccepted"), false).toBool())
        return;
    const QString source = cSettingsMigration::AutomaticImportSource(previousVersionSettingsNames());
    if (!source.isEmpty())
        upgradeSettingsFromVersion(source);
}

void cPersistentLocalSettings::FillAvailableSettings()
{
    // This version's own store is never offered: taking it over would clear the very
    // settings it reads from.
    const QString own = QCoreApplication::applicationName();
    for (const QString& name : previousVersionSettingsNames()) {
        if (name != own)
            mAvailableSettings->addMenuItem(name, QString(), 0, 0);
    }
}

bool cPersistentLocalSettings::upgradeSettingsFromVersion(const QString& settingsString)
{
    // Only an earlier version's store that exists may be taken over: the name also
    // names a folder, and this version's own would be cleared before it is read.
    if (!cSettingsMigration::IsSettingsName(settingsString) || settingsString == QCoreApplication::applicationName()
        || !previousVersionSettingsNames().contains(settingsString)) {
        BRIO_LOG_ERROR("%s refused '%s': not an earlier version's settings", "upgradeSettingsFromVersion",
            qUtf8Printable(settingsString));
        return false;
    }
    // The store is emptied before copying so that no old value mixes with the imported ones. The
    // setting objects still hold their former values until reloadAll() at the end.
    cSettingsStore::Clear();
    mEulaAccepted->setValue(true);
    cSettingsMigration::CopySettings(settingsString);
    cSettingsMigration::CopyCurrentShow(settingsString);
    reloadAll();
    return true;
}

// Window geometry ----------------------------------------------------------------

void cPersistentLocalSettings::loadWindowGeometry()
{
    const QByteArray stored = cSettingsStore::Read(kWindowGeometryKey, QByteArray()).toByteArray();
    // With nothing stored, the default geometry set in the constructor stays.
    if (!stored.isEmpty()) {
        mGeometry = sWindowGeometry::Decoded(stored);
        // A window last kept as minimised comes back as a normal one instead of starting out of
        // sight.
        if (mGeometry.state == Qt::WindowMinimized)
            mGeometry.state = Qt::WindowNoState;
    }
    // Without a GUI application or a screen there is no area to fit the window into, so the
    // geometry stays as loaded.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen()) {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas.append(screen->availableGeometry());
        mGeometry.KeepOnScreen(areas, QGuiApplication::primaryScreen()->availableGeometry());
    }
    mPending = mGeometry;
}

void cPersistentLocalSettings::saveWindowGeometry() const
{
    cSettingsStore::Write(kWindowGeometryKey, mGeometry.Encoded());
}

void cPersistentLocalSettings::FollowFirstWindow()
{
    if (QWindow* window = firstTopLevelWindow()) {
        ConnectWindow(window);
        return;
    }
    // Made before any window: the first one that receives an event is followed.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !mWatchingForWindow) {
        mWatchingForWindow = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
}

// While installed on the application, this sees the events of every object in the main thread, so
// it tests the flag first and removes itself once a window is found. It only observes: the base
// class's result lets each event go on to its receiver.
bool cPersistentLocalSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (mWatchingForWindow && qobject_cast<QWindow*>(watched)) {
        if (QWindow* window = firstTopLevelWindow()) {
            mWatchingForWindow = false;
            QCoreApplication::instance()->removeEventFilter(this);
            ConnectWindow(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void cPersistentLocalSettings::ConnectWindow(QWindow* window)
{
    // A QPointer, so it turns null by itself if the window is deleted first.
    mWindow = window;
    connect(window, &QWindow::windowStateChanged, this, &cPersistentLocalSettings::WindowStateChanged);
    connect(window, &QWindow::xChanged, this, &cPersistentLocalSettings::SetWindowX);
    connect(window, &QWindow::yChanged, this, &cPersistentLocalSettings::SetWindowY);
    connect(window, &QWindow::widthChanged, this, &cPersistentLocalSettings::SetWindowWidth);
    connect(window, &QWindow::heightChanged, this, &cPersistentLocalSettings::SetWindowHeight);
}

void cPersistentLocalSettings::restoreWindowState()
{
    // Set while state changes are still ignored, so changes reported before or during this call
    // cannot overwrite the stored state. Without a window only the following starts.
    if (mWindow)
        mWindow->setWindowState(Qt::WindowState(mGeometry.state));
    mIgnoreWindowState = false;
}

void cPersistentLocalSettings::WindowStateChanged(Qt::WindowState state)
{
    if (mIgnoreWindowState)
        return;
    if (int(state) != mGeometry.state)
        mGeometry.state = int(state);
}

// The one path for all four fields, chosen by member pointer. Each call restarts the single-shot
// timer: changes at 0, 200 and 400 ms lead to one ApplyGeometryChange() at about 900 ms.
void cPersistentLocalSettings::SetPending(int sWindowGeometry::*field, int value)
{
    if (value == mGeometry.*field)
        return;
    mPending.*field = value;
    mGeometryTimer->start(kGeometrySettleMs);
}

void cPersistentLocalSettings::SetWindowX(int X)
{
    SetPending(&sWindowGeometry::x, X);
}

void cPersistentLocalSettings::SetWindowY(int Y)
{
    SetPending(&sWindowGeometry::y, Y);
}

void cPersistentLocalSettings::SetWindowWidth(int Width)
{
    SetPending(&sWindowGeometry::width, Width);
}

void cPersistentLocalSettings::SetWindowHeight(int Height)
{
    SetPending(&sWindowGeometry::height, Height);
}

void cPersistentLocalSettings::ApplyGeometryChange()
{
    if (mGeometry.state != Qt::WindowNoState) {
        // Moves and resizes while maximised or full screen leave the normal geometry.
        mPending = mGeometry;
        return;
    }
    // All four values are stored before the first signal, so a handler reads a consistent
    // rectangle. Every signal is sent, even if only one field changed.
    mGeometry.x = mPending.x;
    mGeometry.y = mPending.y;
    mGeometry.width = mPending.width;
    mGeometry.height = mPending.height;
    Q_EMIT windowXChanged();
    Q_EMIT windowYChanged();
    Q_EMIT windowWidthChanged();
    Q_EMIT windowHeightChanged();
}

// Tips -------------------------------------------------------------------------

bool cPersistentLocalSettings::showTips() const
{
    return mShowTips && mShowTipCounter > 0;
}

void cPersistentLocalSettings::setShowTips(bool show)
{
    if (show == mShowTips)
        return;
    mShowTips = show;
    cSettingsStore::Write(kShowTipsKey, mShowTips);
    // Switching on refills the counter to 3, since showTips() would stay false at 0. The call
    // cannot come back here, because 3 is above 0. Switching off leaves the counter alone.
    if (show)
        setShowTipCount(kTipCount);
    Q_EMIT showTipsChanged();
}

void cPersistentLocalSettings::setShowTipCount(int count)
{
    // Set before the tips are switched off, so handlers of showTipsChanged already see the new
    // count. Going from 1 to 0 writes the flag and signals it, then writes and signals the count.
    // Raising the count does not switch the tips on again.
    mShowTipCounter = count;
    if (count <= 0)
        setShowTips(false);
    cSettingsStore::Write(kShowTipCounterKey, mShowTipCounter);
    Q_EMIT showTipCountChanged();
}

// Offline console model ----------------------------------------------------------

bool cPersistentLocalSettings::IsOfflineBoxID(int id)
{
    // Only the low byte decides: 259 is 0x103, its low byte is 3, so it is accepted.
    switch (id & 0xFF) {
    case 1:
    case 2:
    case 3:
    case 7: return true;
    default: return false;
    }
}

int cPersistentLocalSettings::offlineBoxID() const
{
    // A stored 259 reads as 3 through its low byte; a stored 5 is no known model and reads as 3 by
    // default.
    return IsOfflineBoxID(mOfflineBoxID) ? (mOfflineBoxID & 0xFF) : kDefaultOfflineBoxID;
}

void cPersistentLocalSettings::setOfflineBoxID(int id)
{
    if (!IsOfflineBoxID(id)) {
        BRIO_LOG_ERROR("%s(%d) Cannot set BoxID", "setOfflineBoxID", id);
        return;
    }
    if (id == mOfflineBoxID)
        return;
    mOfflineBoxID = id;
    cSettingsStore::Write(kOfflineBoxIDKey, mOfflineBoxID);
    Q_EMIT offlineBoxIDChanged();
}

// Store as a whole -----------------------------------------------------------------

void cPersistentLocalSettings::reloadAll()
{
    // Taken over unchecked, because offlineBoxID() replaces an unknown id when it is read.
    const int stored = cSettingsStore::Read(kOfflineBoxIDKey, kDefaultOfflineBoxID).toInt();
    if (stored != mOfflineBoxID) {
        mOfflineBoxID = stored;
        Q_EMIT offlineBoxIDChanged();
    }
    for (cPersistentSetting* setting : std::as_const(mSettings))
        setting->reload(true);
    // Sent last, so listeners find every setting object already re-read.
    Q_EMIT settingsReset();
}

void cPersistentLocalSettings::resetSettings(bool reInit)
{
    cSettingsStore::Clear();
    // Without reInit the setting objects keep their values in memory although the store is empty.
    if (reInit)
        reloadAll();
    // The reload has put the agreement back to its default of false; setting it again keeps the
    // next start from importing an earlier version.
    mEulaAccepted->setValue(true);
}

// Custom strips go straight to their own store class; they are not among the setting objects, so
// reloadAll() does not touch them.
void cPersistentLocalSettings::storeCustomStrip(
    SWORD index, const QString& name, SWORD typeId, const QList<tCustomStripChannel>& channels)
{
    cCustomStripStore::Store(index, name, typeId, channels);
}

bool cPersistentLocalSettings::retrieveCustomStrip(
    SWORD index, QString& name, SWORD& typeId, QList<tCustomStripChannel>& channels)
{
    return cCustomStripStore::Retrieve(index, name, typeId, channels);
}
