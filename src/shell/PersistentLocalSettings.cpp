/*
 * Holds the program's local settings in one shared object backed by the settings store. Most
 * values are setting objects made by AddSetting and kept in a list, so a reload can walk them all.
 * The offline box id is handled apart from them: its raw value is kept as read and checked each
 * time it is asked for. Changes to it are written to the store before the signal goes out.
 */
#include "shell/PersistentLocalSettings.h"

#include "core/Logger.h"
#include "shell/SettingsStore.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {

const QString kOfflineBoxIDKey = QStringLiteral("OfflineBoxID");
constexpr int kDefaultOfflineBoxID = 3;

QMutex& localSettingsMutex()
{
    static QMutex mutex;
    return mutex;
}

cPersistentLocalSettings*& localSettingsPointer()
{
    static cPersistentLocalSettings* instance = nullptr;
    return instance;
}

} // namespace

cPersistentLocalSettings::cPersistentLocalSettings(QObject* parent)
    : QObject(parent)
{
    // Kept unchecked: text that is no number becomes 0 here, and offlineBoxID() then reports the
    // default 3.
    mOfflineBoxID = cSettingsStore::Read(kOfflineBoxIDKey, kDefaultOfflineBoxID).toInt();

    mOfflineMetering = AddSetting<cPersistentSettingBool>("OfflineMetering", false);
    mLastSessionWasOffline = AddSetting<cPersistentSettingBool>("LastSessionWasOffline", true);
    mLastSessionWasOther = AddSetting<cPersistentSettingBool>("LastSessionWasOther", false);
    mRtaFollowMe = AddSetting<cPersistentSettingBool>("RTAFollowMe", false);
    mMasterFaderListenMode = AddSetting<cPersistentSettingBool>("MasterFaderListenMode", false);
    mLastConnectedHost = AddSetting<cPersistentSettingString>("LastConnectedHost", QString());
    BRIO_LOG_TRACE(
        "%s Settings application name: %s", "cPersistentLocalSettings", qUtf8Printable(QSettings().applicationName()));
}

cPersistentLocalSettings::~cPersistentLocalSettings()
{
    // Only the shared object clears the pointer; an object constructed separately leaves it alone.
    QMutexLocker lock(&localSettingsMutex());
    if (localSettingsPointer() == this)
        localSettingsPointer() = nullptr;
}

cPersistentLocalSettings* cPersistentLocalSettings::Instance()
{
    // The lock is held while the constructor runs, so nothing in the constructor may call
    // Instance(), or it would deadlock.
    QMutexLocker lock(&localSettingsMutex());
    if (!localSettingsPointer())
        localSettingsPointer() = new cPersistentLocalSettings(nullptr);
    return localSettingsPointer();
}

QObject* cPersistentLocalSettings::QmlInstance(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

// Defined in this source file, so it can be instantiated only from here. Appending to the list is
// what makes reloadAll() reach the setting; one created without this helper would be left out.
template <typename T, typename D> T* cPersistentLocalSettings::AddSetting(const char* key, const D& defaultValue)
{
    T* setting = new T(QString::fromLatin1(key), defaultValue, this);
    mSettings.append(setting);
    return setting;
}

bool cPersistentLocalSettings::IsOfflineBoxID(int id)
{
    // Only the low byte counts: 258 is 0x102, its low byte is 2, and so it is accepted as model 2.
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
    return IsOfflineBoxID(mOfflineBoxID) ? (mOfflineBoxID & 0xFF) : kDefaultOfflineBoxID;
}

void cPersistentLocalSettings::setOfflineBoxID(int id)
{
    if (!IsOfflineBoxID(id)) {
        BRIO_LOG_ERROR("%s(%d) Cannot set BoxID", "setOfflineBoxID", id);
        return;
    }
    // Compares with the raw value, not the reported one. If 5 was stored, offlineBoxID() reports
    // 3, yet setting 3 still differs from 5 and so replaces the bad entry.
    if (id == mOfflineBoxID)
        return;
    mOfflineBoxID = id;
    cSettingsStore::Write(kOfflineBoxIDKey, mOfflineBoxID);
    // Sent last, so receivers that read the id or the store already find the new value.
    Q_EMIT offlineBoxIDChanged();
}

void cPersistentLocalSettings::reloadAll()
{
    const int stored = cSettingsStore::Read(kOfflineBoxIDKey, kDefaultOfflineBoxID).toInt();
    if (stored != mOfflineBoxID) {
        mOfflineBoxID = stored;
        Q_EMIT offlineBoxIDChanged();
    }
    // The const view keeps the loop from detaching Qt's shared list and copying it.
    for (cPersistentSetting* setting : std::as_const(mSettings))
        setting->reload(true);
    Q_EMIT settingsReset();
}
