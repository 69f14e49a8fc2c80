/*
 * Builds the outermost connection object on top of its base's managers and hands it to QML as a
 * process-wide singleton. GetOrCreate makes it under the shared instance mutex and records it
 * twice, with the base and in gMade; DestroyInstance undoes both. The constructor adds the file,
 * scene and layer objects, then a set of drivers that are made and deleted under the console
 * system lock.
 */
#include "shell/ConnectionInterface.h"

#include "channels/FollowSelectSettings.h"
#include "channels/SelectionManager.h"
#include "core/BoxInfo.h"
#include "core/BrioObject.h"
#include "core/BrioSystem.h"
#include "drivers/QtResetMixSettingsDriver.h"
#include "link/NetworkConnection.h"
#include "processing/SelectedAudioChannelDriverHolder.h"
#include "shell/Application.h"
#include "shell/ConnectionStatus.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/QtLayerManager.h"
#include "shell/RTACoreDriver.h"
#include "shell/ShellShowsEnvironment.h"

#include <QMutexLocker>
#include <QPointer>
#include <QQmlEngine>

namespace {
// Keeps the derived type, so the base's pointer needs no cast. It is changed only while
// InstanceMutex() is held.
cConnectionInterface* gMade = nullptr;

// The selection follows the console as the program's two settings say.
class cConnectionFollowSelectSettings : public QObject, public iFollowSelectSettings
{
public:
    cConnectionFollowSelectSettings(cSelectionManager* selection, QObject* parent)
        : QObject(parent)
        , mSelection(selection)
    {
        // Both settings are fetched before SetFollowSettings hands this object over, because the
        // two Follow methods dereference them.
        cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
        mChannel = settings->followSelectChannel();
        mMix = settings->followSelectMix();
        connect(
            mChannel, &cPersistentSetting::valueChanged, selection, &cSelectionManager::FollowSelectChannelChangedSlot);
        connect(mMix, &cPersistentSetting::valueChanged, selection, &cSelectionManager::FollowSelectMixChangedSlot);
        selection->SetFollowSettings(this);
    }
    ~cConnectionFollowSelectSettings() override
    {
        // The selection may already be gone; the QPointer then reads null and the call is skipped.
        // If it is still there, it must not keep a pointer to this deleted object.
        if (mSelection)
            mSelection->SetFollowSettings(nullptr);
    }

    bool FollowChannelSelect() const override { return mChannel->value(); }
    bool FollowMixSelect() const override { return mMix->value(); }

private:
    QPointer<cSelectionManager> mSelection;
    cPersistentSettingBool* mChannel;
    cPersistentSettingBool* mMix;
};
} // namespace

// Takes no lock itself: GetOrCreate calls it with the mutex already held.
cConnectionInterface* cConnectionInterface::Existing()
{
    return gMade;
}

cConnectionInterface::cConnectionInterface(QObject* networkConnection)
    : cConnectionInterfaceBase(networkConnection)
    , mShowsEnvironment(std::make_unique<cShellShowsEnvironment>())
{
    cShowsEnvironment::Install(mShowsEnvironment.get());
    mFileIO = new cFileIO(this);
    mWorkingFSManager = new cQtWorkingFSManager(mFileIO, this);
    mSceneManager = new cSceneManager(mWorkingFSManager, userPermissionManager(), this);
    mSceneFilterManager = new cQtSceneFilterManager(channelManager());
    cBrioSystem* system = GetBrioSystem();
    // With no system, or a box info of another type, mBoxInfo keeps its initial value. This has to
    // come before the layer manager, which is given mBoxInfo.
    if (system && dynamic_cast<cQtBoxInfo*>(system->BoxInfo()))
        mBoxInfo = system->BoxInfo();
    mLayerManager = new cQtLayerManager(channelManager(), mBoxInfo, this);
    mIndicators = new cIndicatorManager(this);
    {
        // The inner block limits the lock to making the drivers; it is released before the
        // connection and the gang manager below are set up.
        cBrioSystemLocker lock;
        mDiagnostics = new cQtDiagnosticsDriver(nullptr);
        mMonitorFaderModeDriver = new cQtMonitorFaderModeDriver(connectionManager());
        mResetMixSettingsDriver = new cQtResetMixSettingsDriver;
        mDevDriver = new cQtDevDriver;
        mCopyPasteResetDriver = new cCopyPasteResetDriver;

        for (std::size_t index = 0; index < mRtaCoreDrivers.size(); ++index)
            mRtaCoreDrivers[index]
                = new cRTACoreDriver(UBYTE(index), connectionManager(), channelManager(), userPermissionManager());
    }
    // Connected after the drivers exist, since the slot dereferences mCopyPasteResetDriver.
    connect(connectionManager()->normalConnection(), &cConnectionStatus::currentStateChanged, this,
        &cConnectionInterface::NormalConnectionStateChanged);
    mGangManager = new cQtGangManager(channelManager(), BRIO_OBJ_SCAN_ON_REQUEST);
    if (cSelectionManager* selection = channelManager()->selected())
        new cConnectionFollowSelectSettings(selection, this);
}

void cConnectionInterface::InstallSelectionHolderFactory()
{
    cSelectionManager::SetHolderFactory(cSelectedAudioChannelDriverHolder::Factory());
}

void cConnectionInterface::resetMixSettings(UBYTE Type, UBYTE BoxId)
{
    mResetMixSettingsDriver->Reset(Type, BoxId);
}

cConnectionInterface::~cConnectionInterface()
{
    // These two are deleted by hand while the channel manager they were given still exists: it is
    // a child of this object, and QObject deletes children after this body has run.
    delete mSceneFilterManager;
    delete mGangManager;
    // Held to the end of the body, so the drivers are deleted under the same lock they were made
    // under.
    cBrioSystemLocker lock;
    for (cRTACoreDriver*& driver : mRtaCoreDrivers) {
        delete driver;
        driver = nullptr;
    }
    delete mCopyPasteResetDriver;
    mCopyPasteResetDriver = nullptr;
    delete mDevDriver;
    delete mResetMixSettingsDriver;
    delete mMonitorFaderModeDriver;
    delete mDiagnostics;
}

void cConnectionInterface::NormalConnectionStateChanged()
{
    if (connectionManager()->normalConnection()->currentState() == cConnectionInterfaceStateMachine::ConnectedState)
        mCopyPasteResetDriver->ClearPendingAction();
}

cApplication* cConnectionInterface::application() const
{
    return cApplication::Instance();
}

QString cConnectionInterface::deviceName() const
{
    return cApplication::Instance()->deviceName();
}

void cConnectionInterface::ChannelManagerReadySlot(UBYTE NVUpdateType)
{
    cConnectionInterfaceBase::ChannelManagerReadySlot(NVUpdateType);
}

cConnectionInterface* cConnectionInterface::GetOrCreate()
{
    QMutexLocker lock(&InstanceMutex());
    if (cConnectionInterface* existing = Existing())
        return existing;
    InstallSelectionHolderFactory();
    auto* created = new cConnectionInterface(cNetworkConnection::Instance());
    // Registered after the constructor returns, so during construction the base's Instance() still
    // gives null.
    SetInstance(created);
    gMade = created;
    return created;
}

void cConnectionInterface::DestroyInstance()
{
    QMutexLocker lock(&InstanceMutex());
    cConnectionInterface* instance = gMade;
    // Cleared before the delete, while the base's pointer is cleared later by the base destructor.
    // That destructor locks the same mutex again on this thread, which works because the mutex is
    // recursive. With no instance made, the delete does nothing.
    gMade = nullptr;
    delete instance;
}

QObject* cConnectionInterface::QmlInstance(QQmlEngine*, QJSEngine*)
{
    cConnectionInterface* instance = GetOrCreate();
    // QML would otherwise take ownership of a singleton returned by its factory and delete it with
    // the engine, and DestroyInstance would then delete it a second time.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
