/*
 * Creates the managers behind the user interface's connection root, keeps the global pointer to
 * that root and answers version and connection-state queries. The pointer is read and written
 * under one recursive mutex, which the derived class also holds while making or deleting the
 * instance. Box info comes from the console system and may be null. Recalls reported by the
 * channel manager end in ChannelManagerReadySlot, which decides what becomes of the selection.
 */
#include "shell/ConnectionInterfaceBase.h"

#include "core/protocol/BoxInfo.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "shell/Application.h"

#include <QSysInfo>

#include <random>

namespace {
const char kVersionString[] = "V1.6.1";
constexpr int kRevisionNumber = 92418;

cConnectionInterfaceBase* gConnectionInterface = nullptr;

// Gives null when there is no console system, so callers must allow for that.
cBoxInfo* SystemBoxInfo()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? system->BoxInfo() : nullptr;
}

UWORD RandomBandState()
{
    std::random_device device;
    std::mt19937 generator(device());
    // Keeps the upper half of the generator's 32-bit output, so the result covers 0 to 65535:
    // 0x12345678 becomes 0x1234, which is 4660.
    return static_cast<UWORD>(generator() >> 16);
}
} // namespace

cConnectionInterfaceBase::cConnectionInterfaceBase(QObject* networkConnection)
    : QObject(nullptr)
{
    cBoxInfo* boxInfo = SystemBoxInfo();
    // The cast also gives null for a null box info, and then no change signal is connected.
    // Otherwise BoxInfoChanged is passed on as boxVersionChanged, which makes QML read boxVersion
    // again.
    if (auto* qtBoxInfo = dynamic_cast<cQtBoxInfo*>(boxInfo))
        connect(qtBoxInfo, &cQtBoxInfo::BoxInfoChanged, this, &cConnectionInterfaceBase::boxVersionChanged);
    mUserPermissionManager = CreateUserPermissionManager(this);
    mUnitsHelper = new cUnitsHelper(this);
    mChannelManager = new cChannelManager(boxInfo, this);
    mConnectionManager = new cConnectionManager(networkConnection, boxInfo, this);
    // The slot is virtual, so an override in the derived class runs when the signal arrives,
    // although the connection is made here.
    connect(mChannelManager, &cChannelManager::recalledSignal, this, &cConnectionInterfaceBase::ChannelManagerReadySlot);
}

cConnectionInterfaceBase::~cConnectionInterfaceBase()
{
    QMutexLocker lock(&InstanceMutex());
    // An object that was never registered, or has been replaced, must not clear another's
    // registration.
    if (gConnectionInterface == this)
        gConnectionInterface = nullptr;
}

std::recursive_mutex& cConnectionInterfaceBase::InstanceMutex()
{
    // Made on first use, which C++ guarantees to happen once even when several threads arrive
    // together.
    static std::recursive_mutex mutex;
    return mutex;
}

cConnectionInterfaceBase* cConnectionInterfaceBase::Instance()
{
    QMutexLocker lock(&InstanceMutex());
    if (!gConnectionInterface)
        BRIO_LOG_ERROR("%s No Instance available", "Instance");
    return gConnectionInterface;
}

cConnectionInterfaceBase* cConnectionInterfaceBase::Existing()
{
    QMutexLocker lock(&InstanceMutex());
    return gConnectionInterface;
}

void cConnectionInterfaceBase::SetInstance(cConnectionInterfaceBase* instance)
{
    QMutexLocker lock(&InstanceMutex());
    // Stores the pointer without taking ownership; an earlier instance is not deleted.
    gConnectionInterface = instance;
}

void cConnectionInterfaceBase::setGuiResizing(bool resizing)
{
    if (resizing == mGuiResizing)
        return;
    mGuiResizing = resizing;
    Q_EMIT guiResizingChanged();
}

QString cConnectionInterfaceBase::versionString() const
{
    return QString::fromLatin1(kVersionString);
}

QString cConnectionInterfaceBase::revisionNumber() const
{
    return QString::number(kRevisionNumber);
}

QString cConnectionInterfaceBase::boxVersion() const
{
    const cBoxInfo* boxInfo = SystemBoxInfo();
    // Before a console system exists the version is an empty string.
    return boxInfo ? QString::fromStdString(boxInfo->VersionText()) : QString();
}

QString cConnectionInterfaceBase::sysInfoProductVersion() const
{
    return QSysInfo::productVersion();
}

QString cConnectionInterfaceBase::sysInfoProductType() const
{
    return QSysInfo::productType();
}

QString cConnectionInterfaceBase::sysInfoPrettyProductName() const
{
    return QSysInfo::prettyProductName();
}

void cConnectionInterfaceBase::refreshUnitFinder()
{
    cApplication::Instance()->RefreshUnitFinder();
}

UWORD cConnectionInterfaceBase::getPEQBandState(int) const
{
    return RandomBandState();
}

UWORD cConnectionInterfaceBase::getGEQBandState(int) const
{
    return RandomBandState();
}

bool cConnectionInterfaceBase::IsOnlineConnected() const
{
    const cConnectionStatus* normal = mConnectionManager->normalConnection();
    // An offline session also reaches ConnectedState, so the state alone does not show that a
    // console is there.
    return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState && !normal->isOffline();
}

bool cConnectionInterfaceBase::IsOfflineSessionActive() const
{
    const cConnectionStatus* normal = mConnectionManager->normalConnection();
    // The sync connection must be fully disconnected: while it is in a state between disconnected
    // and connected, the answer is already false.
    return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState && normal->isOffline()
        && mConnectionManager->syncConnection()->currentState() == cConnectionInterfaceStateMachine::DisconnectedState;
}

void cConnectionInterfaceBase::ChannelManagerReadySlot(UBYTE NVUpdateType)
{
    cSelectionManager* selection = mChannelManager->selected();
    if (!selection)
        return;
    // These two recall types reset the selection whatever it was. Other types leave it alone,
    // except that in offline mode a selected softkey array gives way to the main LR channel.
    if (NVUpdateType == NV_UPDATE_SHOW || NVUpdateType == NV_UPDATE_MIXERCONFIG) {
        selection->ResetSelection();
        return;
    }
    const cChannel* channel = selection->channel();
    if (mConnectionManager->offlineMode() && channel && channel->uiChannelType() == cChannel::SOFTKEY_ARRAY)
        selection->setChannelWithStrip(mChannelManager->mainLRChannel(), true);
}
