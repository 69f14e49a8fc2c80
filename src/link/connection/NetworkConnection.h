#pragma once

#include "core/system/BrioObject.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <mutex>
#include <string>

class cClientConnectionThreadController;
class cLostCommsReceiverController;
class cLostCommsSenderController;

// The one owner of the link to the console: a single connection slot (one attempt
// or one connection at a time), the keep-alive sender and the time-to-live
// receiver. Created and deleted on the main thread; sends from any thread.
class cNetworkConnection : public QObject, public iUnitLink
{
    Q_OBJECT
public:
    static cNetworkConnection* Instance();
    // The instance if it exists, never creating it; any thread.
    static cNetworkConnection* Existing();
    static void DeleteInstance();

    void InitialiseLostComms();
    void UninitialiseLostComms();

    bool AcquireConnection();
    void ReleaseConnection();

    // Null when the slot is in use.
    cClientConnectionThreadController* StartConnection(const std::string& host);
    void RequestDisconnect();

    void SendMessageTCP(const cBrioMessage& message);
    void SendMessageUDP(const cBrioMessage& message);
    void SendRawUDP(const char* bytes, quint16 length);
    void SendMessageToUnit(const cBrioMessage& message) override { SendMessageTCP(message); }

    std::string HostName();

    void MessageReceived();
    void NewUDPConnection();
    void LostComms();

    // ReceivedMessageSlot() calls the time-to-live thread has run, for the link benchmark.
    quint64 LostCommsReceivedCalls();

Q_SIGNALS:
    void LostCommsSignal();
    void ConnectionDisconnected(QString HostName, bool ErrorOccured, int Error);
    void CallDisconnect();
    void NumberOfConnectionsChanged(UBYTE NumberOfConnections);
    void SocketConnected(bool Connected);
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

public Q_SLOTS:
    void ConnectionThreadHasDisconnected();
    void Disconnect();
    void ClientThreadFinishedAttemptingConnectionSlot();

private:
    cNetworkConnection();
    ~cNetworkConnection() override;

    void CloseConnection();
    void EndPendingAttempt();

    cClientConnectionThreadController* mCurrentConnection = nullptr;
    cClientConnectionThreadController* mPendingConnectionThread = nullptr;
    UBYTE mInUse = 0;
    UBYTE mNumberOfConnections = 0;
    cLostCommsSenderController* mLostCommsSender = nullptr;
    cLostCommsReceiverController* mLostCommsReceiver = nullptr;
    QMutex mLostCommsMutex;
    // A standard recursive mutex: Qt's locks out of line, where the thread
    // sanitizer cannot see it.
    std::recursive_mutex mConnectionMutex;
};

// The unit-link factory: the network connection singleton as the system's link.
iUnitLink* CreateNetworkUnitLink();
