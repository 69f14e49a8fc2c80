#pragma once

#include "channels/QtAmmManager.h"
#include "channels/packages/QtGangManager.h"
#include "drivers/channels/CopyPasteResetDriver.h"
#include "drivers/system/QtDevDriver.h"
#include "drivers/system/QtDiagnosticsDriver.h"
#include "models/IndicatorManager.h"
#include "processing/QtSceneFilterManager.h"
#include "processing/SurfaceOptionsDriverHolder.h"
#include "shell/connection/ConnectionInterfaceBase.h"
#include "shell/pages/MenuManager.h"
#include "shell/pages/QtLayerManager.h"
#include "shell/pages/QtMonitorFaderModeDriver.h"
#include "shell/pages/RTACoreDriver.h"
#include "shows/files/FileIO.h"
#include "shows/libraries/LibraryManager.h"
#include "shows/files/QtWorkingFSManager.h"
#include "shows/scenes/SceneManager.h"
#include "shows/ShowManager.h"

#include <array>
#include <memory>

class cApplication;
class cBoxInfo;
class cQtResetMixSettingsDriver;
class cQtUTCDriver;
class cShellShowsEnvironment;
class QJSEngine;
class QQmlEngine;

// The QML singleton ConnectionInterface: the connection root with every manager and
// driver the pages use, made in a fixed order and owned until shut-down. The drivers
// that subscribe to the console system are made and deleted under its dispatch lock.
// The copy/paste/reset driver forgets any request still outstanding whenever the
// normal connection reaches the connected state.
class cConnectionInterface : public cConnectionInterfaceBase
{
    Q_OBJECT
    Q_PROPERTY(cApplication* application READ application CONSTANT)
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(cFileIO* fileIO READ fileIO CONSTANT)
    Q_PROPERTY(cQtWorkingFSManager* workingFSManager READ workingFSManager CONSTANT)
    Q_PROPERTY(cSceneManager* sceneManager READ sceneManager CONSTANT)
    Q_PROPERTY(cLibraryManager* libraryManager READ libraryManager CONSTANT)
    Q_PROPERTY(cShowManager* showManager READ showManager CONSTANT)
    Q_PROPERTY(cQtSceneFilterManager* sceneFilterManager READ sceneFilterManager CONSTANT)
    Q_PROPERTY(cMenuManager* menu READ menu CONSTANT)
    Q_PROPERTY(cQtDiagnosticsDriver* diagnostics READ diagnostics CONSTANT)
    Q_PROPERTY(cQtMonitorFaderModeDriver* monitorFaderModeDriver READ monitorFaderModeDriver NOTIFY
            monitorFaderModeDriverChanged)
    Q_PROPERTY(cQtDevDriver* devDriver READ devDriver CONSTANT)
    Q_PROPERTY(
        cCopyPasteResetDriver* copyPasteResetDriver READ copyPasteResetDriver NOTIFY copyPasteResetDriverChanged)
    Q_PROPERTY(cIndicatorManager* indicators READ indicators CONSTANT)
    Q_PROPERTY(cQtGangManager* gangManager READ gangManager NOTIFY gangManagerChanged)
    Q_PROPERTY(QString debugText READ debugText NOTIFY debugTextChanged)
    Q_PROPERTY(cRTACoreDriver* rtaCoreDriver READ rtaCoreDriver CONSTANT)
    Q_PROPERTY(cRTACoreDriver* rtaPEQCoreDriver READ rtaPEQCoreDriver CONSTANT)
    Q_PROPERTY(cQtLayerManager* layerManager READ layerManager CONSTANT)
    Q_PROPERTY(cQtAmmManager* ammManager READ ammManager CONSTANT)
    Q_PROPERTY(cSurfaceOptionsDriverHolder* surfaceOptionsDriver READ surfaceOptionsDriver CONSTANT)

public:
    explicit cConnectionInterface(QObject* networkConnection);
    ~cConnectionInterface() override;

    cApplication* application() const;
    QString deviceName() const;
    // The file operations and the working folders; children, made before the scene manager.
    cFileIO* fileIO() const { return mFileIO; }
    cQtWorkingFSManager* workingFSManager() const { return mWorkingFSManager; }
    cSceneManager* sceneManager() const { return mSceneManager; }
    // The user and factory libraries and library files, with its QML helper; a child.
    cLibraryManager* libraryManager() const { return mLibraryManager; }
    cQtSceneFilterManager* sceneFilterManager() const { return mSceneFilterManager; }
    // The main page's navigation and the processing tabs of the selected channel; a child.
    cMenuManager* menu() const { return mMenu; }
    cQtDiagnosticsDriver* diagnostics() const { return mDiagnostics; }
    cQtMonitorFaderModeDriver* monitorFaderModeDriver() const { return mMonitorFaderModeDriver; }
    cQtDevDriver* devDriver() const { return mDevDriver; }
    // The console model information when the console system has the Qt-facing kind,
    // else null; the managers that size themselves by the model are given it.
    cBoxInfo* BoxInfo() const { return mBoxInfo; }
    // The fader banks, desk layers and custom strips; a child.
    cQtLayerManager* layerManager() const { return mLayerManager; }
    // The automatic mic mixer's slots and switches; a child, made with the channel manager.
    cQtAmmManager* ammManager() const { return mAmmManager; }
    // The console surface's brightness options; owned by the hub, without a parent.
    cSurfaceOptionsDriverHolder* surfaceOptionsDriver() const { return mSurfaceOptionsDriver; }
    // Answers the console's time requests while the hub lives.
    cQtUTCDriver* UTCDriver() const { return mUTCDriver; }
    cQtResetMixSettingsDriver* ResetMixSettingsDriver() const { return mResetMixSettingsDriver; }
    // The shows of the working folder and the archive of the offline editor's show,
    // with the editor sync; a child, made after the library manager.
    cShowManager* showManager() const { return mShowManager; }
    QString debugText() const { return mDebugText; }

    // Resets the mixer to the defaults of a role (0 standard, 1 monitor) for a
    // console model (box id 1, 2, 3 or 7); nothing once the driver is gone.
    Q_INVOKABLE void resetMixSettings(UBYTE Type, UBYTE BoxId);
    cCopyPasteResetDriver* copyPasteResetDriver() const { return mCopyPasteResetDriver; }
    cIndicatorManager* indicators() const { return mIndicators; }
    // The gang editor, made with the channel manager.
    cQtGangManager* gangManager() const { return mGangManager; }

    // The two analysers: 0 on the meter page (automatic source the PAFL bus), 1 on the
    // EQ pages (automatic source the selected channel).
    cRTACoreDriver* rtaCoreDriver() const { return mRtaCoreDrivers[0]; }
    cRTACoreDriver* rtaPEQCoreDriver() const { return mRtaCoreDrivers[1]; }
    // The band levels of the analyser displays, for the graph items: the indicators own them.
    cRtaMeterDriver* RtaPEQMeterDriver() const { return mIndicators->RtaPEQMeterDriver(); }
    cRtaMeterDriver* RtaSTDMeterDriver() const { return mIndicators->RtaSTDMeterDriver(); }
    cRtaMeterDriver* RtaGEQMeterDriver() const { return mIndicators->RtaGEQMeterDriver(); }

    // The singleton's factory: makes the one instance on first use, with the
    // network connection object, and hands the same object out afterwards. The
    // instance stays with this program, not with the engine.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The instance the factory made, made now when there is none yet.
    static cConnectionInterface* GetOrCreate();
    // Deletes the instance, if one was made; the program does this before it
    // deletes the console system.
    static void DestroyInstance();
    // The selection's holder of the selected audio channel's processing drivers is
    // made through this program's holders; done before the instance is made.
    static void InstallSelectionHolderFactory();

Q_SIGNALS:
    void copyPasteResetDriverChanged();
    void monitorFaderModeDriverChanged();
    void gangManagerChanged();
    void debugTextChanged();

public Q_SLOTS:
    // After the base's selection refresh: offline, a scene recall or a mixer
    // configuration change keeps the current state through the show manager.
    void ChannelManagerReadySlot(UBYTE NVUpdateType) override;
    // The processing tabs follow the selected channel and the offline flag.
    void OfflineChangeSlot();
    void ChannelChangeSlot();
    // A connection ended: the main LR is selected and the menu starts over.
    void CleanupSlot();
    // Queued from the normal connection: once connected, no copy/paste/reset request
    // still waits for its reply.
    void ConnectionStateChanged();

private:
    static cConnectionInterface* Existing();

    // What the shows layer reaches of the program, installed while the hub lives.
    std::unique_ptr<cShellShowsEnvironment> mShowsEnvironment;
    cFileIO* mFileIO = nullptr;
    cQtWorkingFSManager* mWorkingFSManager = nullptr;
    cSceneManager* mSceneManager = nullptr;
    cLibraryManager* mLibraryManager = nullptr;
    cShowManager* mShowManager = nullptr;
    cBoxInfo* mBoxInfo = nullptr;
    cQtLayerManager* mLayerManager = nullptr;
    cQtAmmManager* mAmmManager = nullptr;
    // Owned by the hub, without a parent.
    cQtSceneFilterManager* mSceneFilterManager = nullptr;
    cMenuManager* mMenu = nullptr;
    // A child; it makes and deletes its drivers under the system lock itself.
    cIndicatorManager* mIndicators = nullptr;

    // Made and deleted under the system lock, in this order; owned by the hub.
    cQtUTCDriver* mUTCDriver = nullptr;
    cQtDiagnosticsDriver* mDiagnostics = nullptr;
    cCopyPasteResetDriver* mCopyPasteResetDriver = nullptr;
    // Parented to the connection manager, still deleted by the hub.
    cQtMonitorFaderModeDriver* mMonitorFaderModeDriver = nullptr;
    cQtResetMixSettingsDriver* mResetMixSettingsDriver = nullptr;
    cQtGangManager* mGangManager = nullptr;
    cQtDevDriver* mDevDriver = nullptr;
    cSurfaceOptionsDriverHolder* mSurfaceOptionsDriver = nullptr;
    std::array<cRTACoreDriver*, 2> mRtaCoreDrivers {};

    QString mDebugText;
};
