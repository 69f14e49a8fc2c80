/*
 * Turns the user interface's connection requests into signals on a state machine and relays the
 * machine's progress back. The requests that start a connection first set the address or the
 * offline flag and then emit the start signal, because directly connected slots run during the
 * emit. Settings remember the last session for normal and offline connects. The console list
 * supplies addresses and names.
 */
#include "shell/ConnectionStatus.h"

#include "core/Logger.h"
#include "core/SessionInfo.h"
#include "link/connection/NetworkConnection.h"
#include "shell/Application.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/UnitFinderModel.h"

namespace {
// The placeholder takes the method's name. Logging this does not stop the call, which carries on
// afterwards.
const char kMisuseText[] = "%s This  should never need to happen. Why are you doing this?";
}

cConnectionStatus::cConnectionStatus(QObject* parent, QObject* networkConnection, bool isEditorConnection)
    : cConnectionStatusBase(parent, isEditorConnection)
    , mStateMachine(new cConnectionInterfaceStateMachine(this, qobject_cast<cNetworkConnection*>(networkConnection)))
{
    using M = cConnectionInterfaceStateMachine;
    connect(mStateMachine, &M::currentStateChanged, this, &cConnectionStatus::currentStateChanged);
    // The manager creates this object in its own constructor body, where the cast already
    // recognises its type. With another parent these relays are left out.
    if (cConnectionManager* manager = Manager()) {
        // Cleanup is reported to the manager for the normal connection only, whereas discovery is
        // reported for both.
        if (!isEditorConnection)
            connect(mStateMachine, &M::CleanupCompleteSignal, manager, &cConnectionManager::cleanupSignal);
        connect(mStateMachine, &M::DiscoveryCompleteSignal, manager, &cConnectionManager::DiscoveryCompleteSlot);
    }
    connect(mStateMachine, &M::DataSyncCompleteSignal, this, &cConnectionStatus::connectionProcceedSignal);
    mUnitFinderModel = new cUnitFinderModel(
        QStringLiteral("TZ Find"), isEditorConnection ? QString() : QStringLiteral("Offline"), this);
    connect(cApplication::Instance(), &cApplication::AppWillSuspendSignal, this,
        &cConnectionStatus::AppWillSuspendSlot);
}

cConnectionStatus::~cConnectionStatus() = default;

cConnectionManager* cConnectionStatus::Manager() const
{
    return qobject_cast<cConnectionManager*>(parent());
}

int cConnectionStatus::OfflineBoxId() const
{
    return cPersistentLocalSettings::Instance()->offlineBoxID();
}

void cConnectionStatus::connectToHostByIpAddress(const QString& HostIPAddress, bool bOther)
{
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    // Saved when the attempt starts, not when it succeeds, so a failed attempt also replaces the
    // last host.
    settings->lastConnectedHost()->setValue(HostIPAddress);
    settings->lastSessionWasOffline()->setValue(false);
    settings->lastSessionWasOther()->setValue(bOther);
    SetHostIPAddress(HostIPAddress);
    setIsOffline(false);
    Q_EMIT mStateMachine->StartConnectToUnitSignal();
    Q_EMIT startingConnectionSignal();
}

bool cConnectionStatus::connectToUnit(int UnitIndex)
{
    const QString address = mUnitFinderModel->ipStringFromIndex(UnitIndex);
    // An entry without an address cannot be connected to: nothing is saved or started. A result of
    // true means that an attempt has begun, not that it succeeded.
    if (address.isEmpty())
        return false;
    connectToHostByIpAddress(address, false);
    return true;
}

void cConnectionStatus::connectToDemoUnit()
{
    if (isEditorConnection())
        BRIO_LOG_ERROR(kMisuseText, "connectToDemoUnit");
    // The last host's address is left untouched, so an offline session does not lose it.
    cPersistentLocalSettings::Instance()->lastSessionWasOffline()->setValue(true);
    setIsOffline(true);
    Q_EMIT mStateMachine->StartConnectToUnitSignal();
    Q_EMIT startingEditorSignal();
}

void cConnectionStatus::quickConnect(const QString& HostIPAddress)
{
    // Unlike connectToHostByIpAddress, this saves nothing in the settings and does not emit
    // startingConnectionSignal.
    SetHostIPAddress(HostIPAddress);
    setIsOffline(false);
    Q_EMIT mStateMachine->StartQuickConnect();
}

void cConnectionStatus::cancelConnectionAttempt()
{
    Q_EMIT mStateMachine->UserCancelledConnectionAttemptSignal();
}

void cConnectionStatus::disconnectFromHost()
{
    // Emitted ahead of the disconnect, so direct listeners run before the state machine reacts.
    // The manager relays it for the normal connection.
    if (isOffline())
        Q_EMIT offlineModeDisconnectSignal();
    Q_EMIT mStateMachine->UserDisconnectedSignal();
}

void cConnectionStatus::AppWillSuspendSlot()
{
    // An offline session is left running when the application is suspended.
    if (!isOffline())
        Q_EMIT mStateMachine->UserDisconnectedSignal();
}

void cConnectionStatus::disconnectForSync()
{
    Q_EMIT mStateMachine->StartSyncFromStagio();
}

void cConnectionStatus::endSyncAndGoToEditor()
{
    if (isEditorConnection())
        BRIO_LOG_ERROR(kMisuseText, "endSyncAndGoToEditor");
    setIsOffline(true);
    Q_EMIT mStateMachine->EndSyncAndGoToEditor();
    // The manager's signal is raised directly here; its other source is DiscoveryCompleteSlot.
    if (cConnectionManager* manager = Manager())
        Q_EMIT manager->offlineModeConnectedSignal();
}

bool cConnectionStatus::isHostRemebered(const QString& HostIPAddress) const
{
    cConnectionManager* manager = Manager();
    if (!manager)
        return false;
    const cSessionInfo* remembered = manager->remembered();
    // The empty test comes first because two empty addresses would compare equal. A matching
    // address is not enough: a user name and a user ID other than -1 must be stored too.
    return !remembered->unitIP().isEmpty() && remembered->unitIP() == HostIPAddress
        && !remembered->userName().isEmpty() && remembered->userID() != -1;
}

bool cConnectionStatus::isHostAvailable(const QString& HostIPAddress) const
{
    // The fixed entries have no address: an empty one names no console.
    return !HostIPAddress.isEmpty() && mUnitFinderModel->model()->indexForSubtext(HostIPAddress) >= 0;
}

QString cConnectionStatus::nameFromIP(const QString& HostIPAddress) const
{
    return mUnitFinderModel->NameForAddress(HostIPAddress);
}
