#include "shell/ConnectionInterface.h"

#include "core/BrioObject.h"
#include "drivers/QtResetMixSettingsDriver.h"
#include "link/NetworkConnection.h"
#include "shell/Application.h"
#include "shell/ConnectionStatus.h"
#include "shell/RTACoreDriver.h"

#include <QMutexLocker>
#include <QQmlEngine>

namespace {
cConnectionInterface* gMade = nullptr;
}

cConnectionInterface* cConnectionInterface::Existing()
{
    return gMade;
}

cConnectionInterface::cConnectionInterface(QObject* networkConnection)
    : cConnectionInterfaceBase(networkConnection)
    , mSceneManager(new cSceneManager(this))
    , mSceneFilterManager(new cQtSceneFilterManager(channelManager()))
{
    mIndicators = new cIndicatorManager(this);
    {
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
    connect(connectionManager()->normalConnection(), &cConnectionStatus::currentStateChanged, this,
        &cConnectionInterface::NormalConnectionStateChanged);
    mGangManager = new cQtGangManager(channelManager(), BRIO_OBJ_SCAN_ON_REQUEST);
}

void cConnectionInterface::resetMixSettings(UBYTE Type, UBYTE BoxId)
{
    mResetMixSettingsDriver->Reset(Type, BoxId);
}

cConnectionInterface::~cConnectionInterface()
{
    delete mSceneFilterManager;
    delete mGangManager;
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
    auto* created = new cConnectionInterface(cNetworkConnection::Instance());
    SetInstance(created);
    gMade = created;
    return created;
}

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
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
