/*
 * Builds, wires up and takes down the hub that gives QML its managers and drivers. GetOrCreate
 * registers the holder factories, then runs the constructor, which makes the managers in
 * dependency order, connects them to the connection manager's signals and makes the console
 * drivers under the system lock. While the hub runs, slots keep the processing tabs, selection,
 * menu and offline archive in step with connection and channel changes. The destructor withdraws
 * the instance pointers first, then deletes the unparented objects under the same lock; QObject
 * children go after its body. InstanceMutex guards both creation and destruction.
 */
#include "shell/connection/ConnectionInterface.h"

#include "channels/FollowSelectSettings.h"
#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/scenes/QtResetMixSettingsDriver.h"
#include "drivers/system/UTCDriver.h"
#include "link/connection/NetworkConnection.h"
#include "processing/SelectedAudioChannelDriverHolder.h"
#include "processing/StripHolderFactory.h"
#include "processing/render/RtaIndicatorAccess.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionStatus.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/pages/QtLayerManager.h"
#include "shell/pages/RTACoreDriver.h"
#include "shell/connection/ShellShowsEnvironment.h"
#include "shows/ShowManager.h"

#include <QMutexLocker>
#include <QPointer>
#include <QQmlEngine>

namespace {
// The instance as this class's own type, kept beside the base's instance pointer. GetOrCreate sets
// it, so a hub constructed directly is not recorded here.
cConnectionInterface* gMade = nullptr;

// The library helper tells tabs and pages apart by their ids.
static_assert(cTZLibraryQmlHelper::kPageProcessing == cMenuManager::Processing);
static_assert(cTZLibraryQmlHelper::kPageIOPatch == cMenuManager::IOPatch);
static_assert(cTZLibraryQmlHelper::kTabChannel == cProcessingType::CHANNEL);
static_assert(cTZLibraryQmlHelper::kTabGate == cProcessingType::GATE);
static_assert(cTZLibraryQmlHelper::kTabInsert == cProcessingType::INSERT);
static_assert(cTZLibraryQmlHelper::kTabPEQ == cProcessingType::PEQ);
static_assert(cTZLibraryQmlHelper::kTabCompressor == cProcessingType::COMPRESSOR);
static_assert(cTZLibraryQmlHelper::kTabGEQ == cProcessingType::GEQ);
static_assert(cTZLibraryQmlHelper::kTabHPF == cProcessingType::HPF);

// The selection follows the console as the program's two settings say.
class cConnectionFollowSelectSettings : public QObject, public iFollowSelectSettings
{
public:
    // The two setting objects stay with the persistent settings; this class only borrows them.
    // Their change signals go straight to the selection manager, which can then ask the getters
    // below for the new value.
    cConnectionFollowSelectSettings(cSelectionManager* selection, QObject* parent)
        : QObject(parent)
        , mSelection(selection)
    {
        cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
        mChannel = settings->followSelectChannel();
        mMix = settings->followSelectMix();
        connect(
            mChannel, &cPersistentSetting::valueChanged, selection, &cSelectionManager::FollowSelectChannelChangedSlot);
        connect(mMix, &cPersistentSetting::valueChanged, selection, &cSelectionManager::FollowSelectMixChangedSlot);
        // Handed over last, because the getters dereference mChannel and mMix and the selection
        // may ask from here on.
        selection->SetFollowSettings(this);
    }
    // This object is a child of the hub, so it is deleted late, when the selection manager may
    // already be gone. The QPointer is null in that case and the call is skipped.
    ~cConnectionFollowSelectSettings() override
    {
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

// Takes no lock itself; GetOrCreate calls it with InstanceMutex already held.
cConnectionInterface* cConnectionInterface::Existing()
{
    return gMade;
}

cConnectionInterface::cConnectionInterface(QObject* networkConnection)
    : cConnectionInterfaceBase(networkConnection)
    , mShowsEnvironment(std::make_unique<cShellShowsEnvironment>())
{
    // Installed first, so the environment is in place before the file, scene, library and show
    // managers are made.
    cShowsEnvironment::Install(mShowsEnvironment.get());
    // The order here is fixed by the constructor arguments: the file operations go into the folder
    // manager, that one into the scene and library managers, and all of these but the file
    // operations into the show manager. A line moved above its argument's creation would pass on a
    // null pointer.
    mFileIO = new cFileIO(this);
    mWorkingFSManager = new cQtWorkingFSManager(mFileIO, this);
    mSceneManager = new cSceneManager(mWorkingFSManager, userPermissionManager(), this);
    mLibraryManager = new cLibraryManager(mWorkingFSManager, this);
    auto* libraryHelper = new cTZLibraryQmlHelper(mLibraryManager);
    mLibraryManager->SetQmlHelper(libraryHelper);
    // After a connection ends the library popup opens on the factory list, nothing picked.
    connect(connectionManager(), &cConnectionManager::cleanupSignal, libraryHelper, &cTZLibraryQmlHelper::ResetSlot);
    mShowManager = new cShowManager(mSceneManager, mLibraryManager, mWorkingFSManager, this);
    // A connection that ends leaves no show operation waiting.
    connect(connectionManager(), &cConnectionManager::cleanupSignal, mShowManager, &cShowManager::ResetBusySlot);
    // Only the Qt-facing model information is handed on; without it the managers
    // size themselves from the channel manager's model.
    cBrioSystem* system = GetBrioSystem();
    if (system && dynamic_cast<cQtBoxInfo*>(system->BoxInfo()))
        mBoxInfo = system->BoxInfo();
    mLayerManager = new cQtLayerManager(channelManager(), mBoxInfo, this);
    mAmmManager = new cQtAmmManager(channelManager(), this);
    mSceneFilterManager = new cQtSceneFilterManager(channelManager());
    // The processing tabs exist before any page binds to them.
    mMenu = new cMenuManager(this);
    // Another offline model is applied through the show manager.
    mMenu->editorSettings()->SetShowManager(mShowManager);
    // Fills the tabs once for the current selection, since channelChanged only reports later
    // changes. It uses mMenu, so it cannot move above the menu's creation.
    ChannelChangeSlot();
    if (cSelectionManager* selection = channelManager()->selected())
        connect(selection, &cSelectionManager::channelChanged, this, &cConnectionInterface::ChannelChangeSlot);
    mIndicators = new cIndicatorManager(this);
    // The analyser graph items take their band drivers from these while the hub lives.
    cRtaIndicatorAccess::Install(mIndicators);
    // Connected after the library helper's and the show manager's resets. Qt runs directly
    // connected slots in connection order, so those two are done before the selection and menu
    // start over.
    connect(connectionManager(), &cConnectionManager::cleanupSignal, this, &cConnectionInterface::CleanupSlot);
    // Queued, so the slot runs from the event loop once the emitting code has returned, and it
    // sees the state that holds by then.
    connect(connectionManager()->normalConnection(), &cConnectionStatus::currentStateChanged, this,
        &cConnectionInterface::ConnectionStateChanged, Qt::QueuedConnection);
    // The offline editor's scenes and libraries come from the archive when it begins,
    // and go back there when it ends.
    connect(connectionManager(), &cConnectionManager::offlineModeDisconnectSignal, mShowManager,
        &cShowManager::offlineModeDisconnectSlot);
    connect(connectionManager(), &cConnectionManager::offlineModeConnectedSignal, mShowManager,
        &cShowManager::offlineModeConnectedSlot);
    connect(
        connectionManager(), &cConnectionManager::offlineModeChanged, this, &cConnectionInterface::OfflineChangeSlot);
    {
        cBrioSystemLocker lock;
        mUTCDriver = new cQtUTCDriver;
        mDiagnostics = new cQtDiagnosticsDriver(nullptr);
        mCopyPasteResetDriver = new cCopyPasteResetDriver;
        mMonitorFaderModeDriver = new cQtMonitorFaderModeDriver(connectionManager());
        mResetMixSettingsDriver = new cQtResetMixSettingsDriver;
        mGangManager = new cQtGangManager(channelManager(), BRIO_OBJ_SCAN_ON_REQUEST);
        mDevDriver = new cQtDevDriver;
        mSurfaceOptionsDriver = new cSurfaceOptionsDriverHolder(nullptr);
        // The array position decides the role: index 0 is handed out by rtaCoreDriver() and index
        // 1 by rtaPEQCoreDriver(). Each driver gets the same index as its first argument, so the
        // two must stay in step.
        for (std::size_t index = 0; index < mRtaCoreDrivers.size(); ++index)
            mRtaCoreDrivers[index]
                = new cRTACoreDriver(UBYTE(index), connectionManager(), channelManager(), userPermissionManager());
    }
    // No pointer is kept, as the parent link deletes the object with the hub.
    if (cSelectionManager* selection = channelManager()->selected())
        new cConnectionFollowSelectSettings(selection, this);
}

// Has to run before the constructor, which uses the channel manager and its selection straight
// away.
void cConnectionInterface::InstallSelectionHolderFactory()
{
    cSelectionManager::SetHolderFactory(cSelectedAudioChannelDriverHolder::Factory());
    cChannelManager::SetHolderFactory(cStripHolderFactory::Instance());
}

void cConnectionInterface::resetMixSettings(UBYTE Type, UBYTE BoxId)
{
    if (mResetMixSettingsDriver)
        mResetMixSettingsDriver->Reset(Type, BoxId);
}

namespace {
// Empties a property the pages bind to, tells them while the old object still
// lives, then deletes it.
template <typename T, typename Signal>
void ReleaseBound(cConnectionInterface* hub, T*& member, Signal changed)
{
    T* old = member;
    // Nulled before the signal, so a binding that reads the getter again gets null and not the
    // object about to be deleted.
    member = nullptr;
    Q_EMIT(hub->*changed)();
    delete old;
}

template <typename T>
void DeleteOwned(T*& member)
{
    delete member;
    member = nullptr;
}
} // namespace

cConnectionInterface::~cConnectionInterface()
{
    {
        // Nobody reaches a hub that is going away.
        QMutexLocker lock(&InstanceMutex());
        // DestroyInstance has already cleared gMade, but a direct delete has not. Comparing with
        // this keeps one hub from wiping the entry of another.
        if (gMade == this)
            gMade = nullptr;
        if (cConnectionInterfaceBase::Existing() == this)
            SetInstance(nullptr);
    }
    // The indicators are a child and still alive here; access to them ends before they are
    // deleted.
    cRtaIndicatorAccess::Clear(mIndicators);
    {
        cBrioSystemLocker lock;
        // These three back properties with a change signal, so bindings must be told. The objects
        // below are constant properties or none at all and are simply deleted.
        ReleaseBound(this, mCopyPasteResetDriver, &cConnectionInterface::copyPasteResetDriverChanged);
        // Deleting a QObject takes it off its parent's child list, so the connection manager will
        // not delete this one a second time.
        ReleaseBound(this, mMonitorFaderModeDriver, &cConnectionInterface::monitorFaderModeDriverChanged);
        ReleaseBound(this, mGangManager, &cConnectionInterface::gangManagerChanged);
        DeleteOwned(mResetMixSettingsDriver);
        DeleteOwned(mSceneFilterManager);
        DeleteOwned(mDiagnostics);
        for (cRTACoreDriver*& driver : mRtaCoreDrivers)
            DeleteOwned(driver);
        DeleteOwned(mDevDriver);
        DeleteOwned(mSurfaceOptionsDriver);
        DeleteOwned(mUTCDriver);
    }
    mDebugText.clear();
}

// Reads the state anew instead of relying on the one that caused the signal. A connection that was
// reached and lost again before delivery clears nothing.
void cConnectionInterface::ConnectionStateChanged()
{
    if (mCopyPasteResetDriver
        && connectionManager()->normalConnection()->currentState() == cConnectionInterfaceStateMachine::ConnectedState)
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

// The base handles each update type first. Archiving then needs both the offline mode and one of
// the two types: NV_UPDATE_SCENE archives offline, while the same update from a console does not.
void cConnectionInterface::ChannelManagerReadySlot(UBYTE NVUpdateType)
{
    cConnectionInterfaceBase::ChannelManagerReadySlot(NVUpdateType);
    if (mShowManager && connectionManager()->offlineMode()
        && (NVUpdateType == NV_UPDATE_SCENE || NVUpdateType == NV_UPDATE_MIXERCONFIG))
        mShowManager->archiveCurrentState();
}

void cConnectionInterface::OfflineChangeSlot()
{
    ChannelChangeSlot();
}

// Reads both the channel and the offline flag on each call, so either signal can trigger it.
// Without a selection the menu is given a null channel.
void cConnectionInterface::ChannelChangeSlot()
{
    cSelectionManager* selection = channelManager()->selected();
    mMenu->UpdateProcessingTypes(selection ? selection->channel() : nullptr, connectionManager()->offlineMode());
}

void cConnectionInterface::CleanupSlot()
{
    // Selecting comes before the menu reset: if it changes the channel, ChannelChangeSlot updates
    // the tabs first and the reset has the last word.
    if (cSelectionManager* selection = channelManager()->selected())
        selection->SelectMainLR();
    mMenu->ResetPageState();
}

// The mutex covers both the test and the creation, so two threads cannot each make a hub. gMade is
// set only after the constructor returns; code called from the constructor must not ask for the
// instance here, because it would find none.
cConnectionInterface* cConnectionInterface::GetOrCreate()
{
    QMutexLocker lock(&InstanceMutex());
    if (cConnectionInterface* existing = Existing())
        return existing;
    InstallSelectionHolderFactory();
    auto* created = new cConnectionInterface(cNetworkConnection::Instance());
    SetInstance(created);
    gMade = created;
    return created;
}

// The delete runs with the mutex held and the destructor locks it again on the same thread, which
// requires a recursive mutex. Without an instance this does nothing.
void cConnectionInterface::DestroyInstance()
{
    QMutexLocker lock(&InstanceMutex());
    cConnectionInterface* instance = gMade;
    gMade = nullptr;
    delete instance;
}

QObject* cConnectionInterface::QmlInstance(QQmlEngine*, QJSEngine*)
{
    cConnectionInterface* instance = GetOrCreate();
    // An engine takes a singleton object as its own and deletes it with itself unless C++
    // ownership is set explicitly.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
