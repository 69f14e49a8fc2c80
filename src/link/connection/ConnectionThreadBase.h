#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/threads/ThreadController.h"

#include <QMutex>

#include <atomic>
#include <string>

class cTCPConnection;
class cUDPConnection;

// What a connection worker holds whatever its role: the host text, both
// connections (owned, each under a lock of its own) and how the link ended.
// Other threads send through it; the connections live on the worker's thread.
class cConnectionThreadWorkerBase : public cThreadWorker
{
    Q_OBJECT
public:
    explicit cConnectionThreadWorkerBase(std::string host);
    // Closes and deletes both connections, on the worker's thread.
    ~cConnectionThreadWorkerBase() override;

    virtual std::string HostName() const { return mHost; }

    bool HasFailed() const;
    int SocketError() const;
    void SetCloseSocketsOnDisconnect(bool close);

    void SendMessageTCP(const cBrioMessage& message);
    void SendMessageUDP(const cBrioMessage& message);
    void SendRawUDP(const char* bytes, quint16 length);

Q_SIGNALS:
    void ConnectionThreadDisconnected();
    void CallDisconnectedSignal();

public Q_SLOTS:
    void CallDisconnectedSlot();

protected:
    void SetTCPConnection(cTCPConnection* connection);
    void SetUDPConnection(cUDPConnection* connection);
    cTCPConnection* TCPConnection();
    cUDPConnection* UDPConnection();
    void CloseTCPConnection();
    void CloseUDPConnection();
    void SetFailed();
    void SetSocketError(int error);
    bool CloseSocketsOnDisconnect() const;

private:
    const std::string mHost;
    mutable QMutex mCloseMutex;
    bool mCloseSocketsOnDisconnect = false;
    bool mDisconnectReported = false; // worker thread only
    QMutex mTCPMutex;
    cTCPConnection* mTCP = nullptr;
    QMutex mUDPMutex;
    cUDPConnection* mUDP = nullptr;
    mutable QMutex mFailMutex;
    bool mFailed = false;
    int mSocketError = -1;
};

// The controller of one connection thread; it lives on the main thread.
class cConnectionThreadControllerBase : public cThreadController
{
    Q_OBJECT
public:
    cConnectionThreadControllerBase(int priority, cConnectionThreadWorkerBase* worker);

    void Start() { cThreadController::Start(mWorker); }

Q_SIGNALS:
    void ConnectionThreadDisconnected();

protected:
    cConnectionThreadWorkerBase* mWorker;
};
