#pragma once

#include "link/connection/ConnectionInterfaceStateMachine.h"
#include "link/connection/ConnectionStatusBase.h"
#include "shell/UnitFinderModel.h"

#include <QObject>
#include <QString>

class cConnectionManager;

// One connection as the user interface sees it (the normal one or the editor-sync
// one): its state machine's state, the console list and the operations connect,
// connect offline, connect by address, quick connect, cancel, disconnect,
// disconnect for a sync and back to the editor. A child of the connection manager.
class cConnectionStatus : public cConnectionStatusBase
{
    Q_OBJECT
    Q_PROPERTY(cConnectionInterfaceStateMachine::eCurrentState currentState READ currentState NOTIFY
            currentStateChanged)
    Q_PROPERTY(cUnitFinderModel* unitFinderModel READ unitFinderModel CONSTANT)

public:
    cConnectionStatus(QObject* parent, QObject* networkConnection, bool isEditorConnection);
    ~cConnectionStatus() override;

    cConnectionInterfaceStateMachine::eCurrentState currentState() const { return mStateMachine->currentState(); }
    cConnectionInterfaceStateMachine* StateMachine() const { return mStateMachine; }
    cUnitFinderModel* unitFinderModel() const { return mUnitFinderModel; }

    int OfflineBoxId() const override;

    Q_INVOKABLE void cancelConnectionAttempt();
    Q_INVOKABLE bool connectToUnit(int UnitIndex);
    Q_INVOKABLE void connectToDemoUnit();
    Q_INVOKABLE void connectToHostByIpAddress(const QString& HostIPAddress, bool bOther);
    Q_INVOKABLE bool isHostRemebered(const QString& HostIPAddress) const;
    Q_INVOKABLE void disconnectForSync();
    Q_INVOKABLE void quickConnect(const QString& HostIPAddress);
    Q_INVOKABLE void endSyncAndGoToEditor();
    Q_INVOKABLE bool isHostAvailable(const QString& HostIPAddress) const;
    Q_INVOKABLE QString nameFromIP(const QString& HostIPAddress) const;

Q_SIGNALS:
    void currentStateChanged();
    void connectionProcceedSignal();
    void startingConnectionSignal();
    void startingEditorSignal();
    void logoutSignal();
    void offlineModeDisconnectSignal();

public Q_SLOTS:
    void disconnectFromHost();
    void AppWillSuspendSlot();

private:
    cConnectionManager* Manager() const;

    cConnectionInterfaceStateMachine* mStateMachine;
    cUnitFinderModel* mUnitFinderModel;
};
