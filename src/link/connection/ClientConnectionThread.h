#pragma once

#include "link/connection/ConnectionThreadBase.h"

#include <QAbstractSocket>
#include <QHostAddress>

class QTcpSocket;
class QTimer;

// One connection attempt to a console and, when it succeeds, the connection's
// socket traffic, all on the worker's own thread. An attempt that has neither
// connected nor failed within the time-out fails.
class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT
public:
    cClientConnectionThreadWorker(std::string host, quint16 port, int connectTimeoutMs);
    ~cClientConnectionThreadWorker() override;

    bool IsConnected() const;
    // True once the attempt has ended, connected or not.
    bool HasFinishedAttempt() const { return mFinishedAttempt.load(); }

    void InitOnThread() override;

Q_SIGNALS:
    void FinishedAttemptingConnection();

public Q_SLOTS:
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError SocketError);
    void RemoteUDPPortReceived(quint16 UDPPort);

private:
    void ConnectTimedOut();
    void FinishAttempt();

    const quint16 mPort;
    const int mConnectTimeoutMs;
    QTcpSocket* mSocket = nullptr;
    QTimer* mConnectTimer = nullptr;
    mutable QMutex mConnectedMutex;
    bool mConnected = false;
    std::atomic<bool> mFinishedAttempt {false};
};

// The main-thread face of one client connection thread. Every operation but the
// host text forwards to the worker under the lock of the member concerned.
class cClientConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT
public:
    // Port and time-out default to the link settings.
    explicit cClientConnectionThreadController(const std::string& host);
    cClientConnectionThreadController(const std::string& host, quint16 port, int connectTimeoutMs);

    bool IsConnected() const { return Worker()->IsConnected(); }
    bool HasFinishedAttempt() const { return Worker()->HasFinishedAttempt(); }
    std::string HostName() const { return mHost; }
    bool HasFailed() const { return Worker()->HasFailed(); }
    int SocketError() const { return Worker()->SocketError(); }
    void SetCloseSocketsOnDisconnect(bool close) { Worker()->SetCloseSocketsOnDisconnect(close); }
    void SendMessageTCP(const cBrioMessage& message) { Worker()->SendMessageTCP(message); }
    void SendMessageUDP(const cBrioMessage& message) { Worker()->SendMessageUDP(message); }
    void SendRawUDP(const char* bytes, quint16 length) { Worker()->SendRawUDP(bytes, length); }

Q_SIGNALS:
    void FinishedAttemptingConnection();

private:
    cClientConnectionThreadWorker* Worker() const { return static_cast<cClientConnectionThreadWorker*>(mWorker); }

    const std::string mHost;
};
