#pragma once

#include "shell/PersistentSetting.h"

#include <QList>
#include <QObject>

class QJSEngine;
class QQmlEngine;

// Everything the program keeps on this computer between runs, as the QML singleton
// PersistentLocalSettings and, for other code, through Instance(). Settings are kept
// under Qt's application name, which carries the version, so each version keeps its own.
class cPersistentLocalSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cPersistentSettingBool* offlineMetering READ offlineMetering CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOffline READ lastSessionWasOffline CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOther READ lastSessionWasOther CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* rtaFollowMe READ rtaFollowMe CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* masterFaderListenMode READ masterFaderListenMode CONSTANT)
    Q_PROPERTY(cPersistentSettingString* lastConnectedHost READ lastConnectedHost CONSTANT)
    Q_PROPERTY(int offlineBoxID READ offlineBoxID WRITE setOfflineBoxID NOTIFY offlineBoxIDChanged)

public:
    explicit cPersistentLocalSettings(QObject* parent = nullptr);
    ~cPersistentLocalSettings() override;

    // The one object, made on the first call without a parent; also the QML singleton.
    // Once the object is deleted (the QML engine owns it), the next call makes a new one.
    static cPersistentLocalSettings* Instance();
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    cPersistentSettingBool* offlineMetering() const { return mOfflineMetering; }
    cPersistentSettingBool* lastSessionWasOffline() const { return mLastSessionWasOffline; }
    cPersistentSettingBool* lastSessionWasOther() const { return mLastSessionWasOther; }
    // The analyser follows the selected channel.
    cPersistentSettingBool* rtaFollowMe() const { return mRtaFollowMe; }
    cPersistentSettingString* lastConnectedHost() const { return mLastConnectedHost; }
    // The master fader's mode while a console is connected: true listen level, false mix master.
    cPersistentSettingBool* masterFaderListenMode() const { return mMasterFaderListenMode; }

    // The console model simulated offline: 1 TZ-S, 2 TZ-M, 3 TZ-L, 7 TZ-X. Any other
    // stored id reads as 3; setting any other id logs an error and changes nothing.
    int offlineBoxID() const;
    void setOfflineBoxID(int id);
    static bool IsOfflineBoxID(int id);

    // Re-reads the store into every setting and signals what changed, then settingsReset.
    Q_INVOKABLE void reloadAll();

Q_SIGNALS:
    void offlineBoxIDChanged();
    void settingsReset();

private:
    template <typename T, typename D> T* AddSetting(const char* key, const D& defaultValue);

    int mOfflineBoxID = 3;
    cPersistentSettingBool* mOfflineMetering = nullptr;
    cPersistentSettingBool* mLastSessionWasOffline = nullptr;
    cPersistentSettingBool* mLastSessionWasOther = nullptr;
    cPersistentSettingBool* mRtaFollowMe = nullptr;
    cPersistentSettingBool* mMasterFaderListenMode = nullptr;
    cPersistentSettingString* mLastConnectedHost = nullptr;
    // Every setting object in creation order.
    QList<cPersistentSetting*> mSettings;
};
