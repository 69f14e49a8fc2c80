#pragma once

#include "channels/menus/MenuModel.h"
#include "shell/settings/CustomStripStore.h"
#include "shell/settings/PersistentSetting.h"
#include "shell/settings/WindowGeometry.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QJSEngine;
class QQmlEngine;
class QTimer;
class QWindow;

// Everything the program keeps on this computer between runs, as the QML singleton
// PersistentLocalSettings and, for other code, through Instance(). Settings are kept
// under Qt's application name, which carries the version, so each version keeps its own.
// Every setting object writes its changes at once; the main window's geometry is
// followed in memory and written when the object goes.
class cPersistentLocalSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* availableSettings READ availableSettings CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* eulaAccepted READ eulaAccepted CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lockBankScrolling READ lockBankScrolling CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* masterFaderListenMode READ masterFaderListenMode CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* showRTA READ showRTA CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* showLineRTA READ showLineRTA CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* rtaFollowMe READ rtaFollowMe CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* mixFaderLocked READ mixFaderLocked CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* mixLock READ mixLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* peqLock READ peqLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* geqLock READ geqLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* compressorLock READ compressorLock CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followSelectChannel READ followSelectChannel CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followSelectMix READ followSelectMix CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* displayMixName READ displayMixName CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* offlineMetering READ offlineMetering CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* doubleClickMenu READ doubleClickMenu CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* ioPatchButton READ ioPatchButton CONSTANT)
    Q_PROPERTY(cPersistentSettingString* lastConnectedHost READ lastConnectedHost CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOffline READ lastSessionWasOffline CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* lastSessionWasOther READ lastSessionWasOther CONSTANT)
    Q_PROPERTY(cPersistentSettingInt* numberOfChannelsInTray READ numberOfChannelsInTray CONSTANT)
    Q_PROPERTY(cPersistentSettingString* workingShowDir READ workingShowDir CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* otaHideMessage READ otaHideMessage CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* otaHideTabIndicator READ otaHideTabIndicator CONSTANT)
    Q_PROPERTY(cPersistentSettingBool* followDeskLayers READ followDeskLayers CONSTANT)
    Q_PROPERTY(int windowX READ windowX NOTIFY windowXChanged)
    Q_PROPERTY(int windowY READ windowY NOTIFY windowYChanged)
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(int offlineBoxID READ offlineBoxID WRITE setOfflineBoxID NOTIFY offlineBoxIDChanged)
    Q_PROPERTY(bool showTips READ showTips WRITE setShowTips NOTIFY showTipsChanged)
    Q_PROPERTY(int showTipCount READ showTipCount WRITE setShowTipCount NOTIFY showTipCountChanged)

public:
    static constexpr int kGeometrySettleMs = 500;
    static constexpr int kTipCount = 3;

    explicit cPersistentLocalSettings(QObject* parent = nullptr);
    // Writes the window geometry.
    ~cPersistentLocalSettings() override;

    // The one object, made on the first call without a parent; also the QML singleton.
    // Once the object is deleted (the QML engine owns it), the next call makes a new one.
    static cPersistentLocalSettings* Instance();
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Earlier versions' settings that can be taken over.
    cMenuModel* availableSettings() const { return mAvailableSettings; }

    cPersistentSettingBool* eulaAccepted() const { return mEulaAccepted; }
    cPersistentSettingBool* lockBankScrolling() const { return mLockBankScrolling; }
    // The master fader's mode while a console is connected: true listen level, false mix master.
    cPersistentSettingBool* masterFaderListenMode() const { return mMasterFaderListenMode; }
    cPersistentSettingBool* showRTA() const { return mShowRTA; }
    cPersistentSettingBool* showLineRTA() const { return mShowLineRTA; }
    // The analyser follows the selected channel.
    cPersistentSettingBool* rtaFollowMe() const { return mRtaFollowMe; }
    cPersistentSettingBool* mixFaderLocked() const { return mMixFaderLocked; }
    cPersistentSettingBool* mixLock() const { return mMixLock; }
    cPersistentSettingBool* peqLock() const { return mPeqLock; }
    cPersistentSettingBool* geqLock() const { return mGeqLock; }
    cPersistentSettingBool* compressorLock() const { return mCompressorLock; }
    // The selected channel and mix follow the console's selection.
    cPersistentSettingBool* followSelectChannel() const { return mFollowSelectChannel; }
    cPersistentSettingBool* followSelectMix() const { return mFollowSelectMix; }
    cPersistentSettingBool* displayMixName() const { return mDisplayMixName; }
    cPersistentSettingBool* offlineMetering() const { return mOfflineMetering; }
    cPersistentSettingBool* doubleClickMenu() const { return mDoubleClickMenu; }
    cPersistentSettingBool* ioPatchButton() const { return mIoPatchButton; }
    cPersistentSettingString* lastConnectedHost() const { return mLastConnectedHost; }
    cPersistentSettingBool* lastSessionWasOffline() const { return mLastSessionWasOffline; }
    cPersistentSettingBool* lastSessionWasOther() const { return mLastSessionWasOther; }
    cPersistentSettingInt* numberOfChannelsInTray() const { return mNumberOfChannelsInTray; }
    cPersistentSettingString* workingShowDir() const { return mWorkingShowDir; }
    cPersistentSettingBool* otaHideMessage() const { return mOtaHideMessage; }
    cPersistentSettingBool* otaHideTabIndicator() const { return mOtaHideTabIndicator; }
    cPersistentSettingBool* followDeskLayers() const { return mFollowDeskLayers; }

    // Every setting object in creation order.
    const QList<cPersistentSetting*>& Settings() const { return mSettings; }

    int windowX() const { return mGeometry.x; }
    int windowY() const { return mGeometry.y; }
    int windowWidth() const { return mGeometry.width; }
    int windowHeight() const { return mGeometry.height; }
    int windowState() const { return mGeometry.state; }

    // The console model simulated offline: 1 TZ-S, 2 TZ-M, 3 TZ-L, 7 TZ-X. Any other
    // stored id reads as 3; setting any other id logs an error and changes nothing.
    int offlineBoxID() const;
    void setOfflineBoxID(int id);
    static bool IsOfflineBoxID(int id);

    // True while tips are on and the counter is above 0.
    bool showTips() const;
    void setShowTips(bool show);
    int showTipCount() const { return mShowTipCounter; }
    // Writes and signals on every call; 0 or less switches the tips off.
    void setShowTipCount(int count);

    // Re-reads the store into every setting and signals what changed, then settingsReset.
    // The window geometry and the tips are not re-read.
    Q_INVOKABLE void reloadAll();

    // Puts the window into the stored state, and from then on follows its state.
    Q_INVOKABLE void restoreWindowState();
    // Clears this version's whole store; with reInit every setting falls back to its default.
    Q_INVOKABLE void resetSettings(bool reInit);
    Q_INVOKABLE void resetSettings() { resetSettings(true); }
    // Takes over an earlier version's settings (a name of availableSettings): clears this
    // version's store, copies every earlier key through the version updaters, copies the
    // earlier archived current show and re-reads everything. False, with nothing changed,
    // for any other name, this version's own included.
    Q_INVOKABLE bool upgradeSettingsFromVersion(const QString& settingsString);
    // The settings names of the program's versions found in storage.
    QStringList previousVersionSettingsNames() const;

    void storeCustomStrip(SWORD index, const QString& name, SWORD typeId, const QList<tCustomStripChannel>& channels);
    bool retrieveCustomStrip(SWORD index, QString& name, SWORD& typeId, QList<tCustomStripChannel>& channels);

public Q_SLOTS:
    void WindowStateChanged(Qt::WindowState state);
    void SetWindowX(int X);
    void SetWindowY(int Y);
    void SetWindowWidth(int Width);
    void SetWindowHeight(int Height);
    // After the window has rested: a normal window's geometry becomes the one kept.
    void ApplyGeometryChange();

Q_SIGNALS:
    void windowXChanged();
    void windowYChanged();
    void windowWidthChanged();
    void windowHeightChanged();
    void offlineBoxIDChanged();
    void showTipsChanged();
    void showTipCountChanged();
    void settingsReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename T, typename D> T* AddSetting(const char* key, const D& defaultValue);
    // At a first start (agreement not yet accepted): takes over the newest earlier
    // version up to 1.6.0 whose agreement was accepted.
    void importPreviousVersion();
    void FillAvailableSettings();
    void loadWindowGeometry();
    void saveWindowGeometry() const;
    // The first top-level window, or, before there is one, a watch for it.
    void FollowFirstWindow();
    void ConnectWindow(QWindow* window);
    void SetPending(int sWindowGeometry::*field, int value);

    cMenuModel* mAvailableSettings = nullptr;
    cPersistentSettingBool* mEulaAccepted = nullptr;
    cPersistentSettingBool* mLockBankScrolling = nullptr;
    cPersistentSettingBool* mMasterFaderListenMode = nullptr;
    cPersistentSettingBool* mShowRTA = nullptr;
    cPersistentSettingBool* mShowLineRTA = nullptr;
    cPersistentSettingBool* mRtaFollowMe = nullptr;
    cPersistentSettingBool* mMixFaderLocked = nullptr;
    cPersistentSettingBool* mMixLock = nullptr;
    cPersistentSettingBool* mPeqLock = nullptr;
    cPersistentSettingBool* mGeqLock = nullptr;
    cPersistentSettingBool* mCompressorLock = nullptr;
    cPersistentSettingBool* mFollowSelectChannel = nullptr;
    cPersistentSettingBool* mFollowSelectMix = nullptr;
    cPersistentSettingBool* mDisplayMixName = nullptr;
    cPersistentSettingBool* mOfflineMetering = nullptr;
    cPersistentSettingBool* mDoubleClickMenu = nullptr;
    cPersistentSettingBool* mIoPatchButton = nullptr;
    cPersistentSettingString* mLastConnectedHost = nullptr;
    cPersistentSettingBool* mLastSessionWasOffline = nullptr;
    cPersistentSettingBool* mLastSessionWasOther = nullptr;
    cPersistentSettingInt* mNumberOfChannelsInTray = nullptr;
    cPersistentSettingString* mWorkingShowDir = nullptr;
    cPersistentSettingBool* mOtaHideMessage = nullptr;
    cPersistentSettingBool* mOtaHideTabIndicator = nullptr;
    cPersistentSettingBool* mFollowDeskLayers = nullptr;
    bool mShowTips = true;
    // The geometry kept, and the one the window reports while it moves.
    sWindowGeometry mGeometry;
    sWindowGeometry mPending;
    int mShowTipCounter = kTipCount;
    int mOfflineBoxID = 3;
    bool mIgnoreWindowState = true;
    QTimer* mGeometryTimer = nullptr;
    QList<cPersistentSetting*> mSettings;
    QPointer<QWindow> mWindow;
    bool mWatchingForWindow = false;
};
