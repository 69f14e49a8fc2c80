/*
 * Makes one TCP connection to a console and sets up the UDP connection beside it. InitOnThread
 * resolves the host, starts a timer and begins connecting; the outcome arrives in
 * TCPSocketConnected, TCPSocketError or ConnectTimedOut, and each outcome that settles the attempt
 * ends in FinishAttempt. The connected flag has its own mutex and the finished flag is atomic,
 * because the controller reads both from another thread.
 */
#include "link/connection/ClientConnectionThread.h"

#include "core/Logger.h"
#include "link/discovery/HostAddressLookup.h"
#include "link/LinkSettings.h"
#include "link/transport/TCPConnection.h"
#include "link/transport/UDPConnection.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

cClientConnectionThreadWorker::cClientConnectionThreadWorker(std::string host, quint16 port, int connectTimeoutMs)
    : cConnectionThreadWorkerBase(std::move(host))
    , mPort(port)
    , mConnectTimeoutMs(connectTimeoutMs)
{}

cClientConnectionThreadWorker::~cClientConnectionThreadWorker()
{
    CloseTCPConnection();
    CloseUDPConnection();
    // The connected flag is not cleared when a connection ends, so this line is logged for a
    // worker that connected at some time and not for a failed attempt.
    if (IsConnected())
        BRIO_LOG_PRINT("%s Disconnected (OvNet)", HostName().c_str());
}

bool cClientConnectionThreadWorker::IsConnected() const
{
    QMutexLocker lock(&mConnectedMutex);
    return mConnected;
}

void cClientConnectionThreadWorker::InitOnThread()
{
    // Created here and not in the constructor because a Qt socket or timer belongs to the thread
    // that creates it.
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cClientConnectionThreadWorker::TCPSocketConnected);
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cClientConnectionThreadWorker::TCPSocketError);

    QHostAddress address;
    // An unresolved name ends the attempt at once: no timer is started, and IsConnected stays
    // false.
    if (!ResolveHostAddress(HostName(), address)) {
        FinishAttempt();
        return;
    }
    mConnectTimer = new QTimer(this);
    mConnectTimer->setSingleShot(true);
    connect(mConnectTimer, &QTimer::timeout, this, &cClientConnectionThreadWorker::ConnectTimedOut);
    mConnectTimer->start(mConnectTimeoutMs);
    // Unbuffered: the connection reads what the socket holds straight into its own
    // fixed buffer, so a whole-state reply is not first copied into a chunk Qt allocates.
    mSocket->connectToHost(address, mPort, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void cClientConnectionThreadWorker::ConnectTimedOut()
{
    // The time-out may already be waiting when the socket connects or fails; the attempt is then
    // settled and must not be aborted.
    if (IsConnected() || HasFailed())
        return;
    BRIO_LOG_ERROR("TCPSocketError %s", HostName().c_str());
    BRIO_LOG_ERROR("%s - connection attempt timed out after %d ms", "TCPSocketError", mConnectTimeoutMs);
    SetFailed();
    // Disconnected before the abort, so that nothing the socket emits while closing comes back
    // into these slots.
    mSocket->disconnect(this);
    mSocket->abort();
    FinishAttempt();
}

void cClientConnectionThreadWorker::TCPSocketConnected()
{
    if (HasFailed())
        return;
    if (mConnectTimer)
        mConnectTimer->stop();
    {
        QMutexLocker lock(&mConnectedMutex);
        mConnected = true;
    }
    BRIO_LOG_PRINT("Connection made to %s (OvNet)", HostName().c_str());
    // Turns off the delay TCP uses to gather small packets, so short messages leave at once.
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    auto* tcp = new cTCPConnection(mSocket);
    SetTCPConnection(tcp);
    connect(tcp, &cTCPConnection::UDPHandshakeReceived, this, &cClientConnectionThreadWorker::RemoteUDPPortReceived,
        Qt::DirectConnection);
    // Created before the handshake goes out, because its local port is the number being announced
    // to the console.
    auto* udp = new cUDPConnection(mSocket->peerAddress());
    SetUDPConnection(udp);
    tcp->SendUDPPort(udp->LocalPort());

    // Only now may the session start: its first request is queued behind the port
    // message, which a console expects first on a new connection.
    FinishAttempt();
}

void cClientConnectionThreadWorker::RemoteUDPPortReceived(quint16 UDPPort)
{
    if (cUDPConnection* udp = UDPConnection())
        udp->SetRemotePort(UDPPort);
}

// Serves both phases of a connection. Before connecting, an error only fails the attempt;
// afterwards it also reports the disconnection. In that case FinishAttempt runs a second time, so
// receivers of its signal must tolerate a repeat.
void cClientConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError SocketError)
{
    if (mConnectTimer)
        mConnectTimer->stop();
    BRIO_LOG_ERROR("TCPSocketError %s", HostName().c_str());
    BRIO_LOG_ERROR(
        "TCPSocketError TCP Socket could not connect with error: %s", mSocket->errorString().toLocal8Bit().constData());
    SetFailed();
    FinishAttempt();
    if (!IsConnected())
        return;
    BRIO_LOG_ERROR("%s", "TCPSocketError emiting CallDisconnectedSignal()");
    // Stored before the signal, so a receiver can read the error code.
    SetSocketError(int(SocketError));
    Q_EMIT CallDisconnectedSignal();
}

void cClientConnectionThreadWorker::FinishAttempt()
{
    // Set before the signal, so a receiver that asks HasFinishedAttempt gets true.
    mFinishedAttempt.store(true);
    Q_EMIT FinishedAttemptingConnection();
}

cClientConnectionThreadController::cClientConnectionThreadController(const std::string& host)
    : cClientConnectionThreadController(host, GetLinkSettings().consoleTcpPort, GetLinkSettings().connectTimeoutMs)
{}

cClientConnectionThreadController::cClientConnectionThreadController(
    const std::string& host, quint16 port, int connectTimeoutMs)
    : cConnectionThreadControllerBase(
        QThread::LowPriority, new cClientConnectionThreadWorker(host, port, connectTimeoutMs))
    , mHost(host)
{
    // Passes the worker's signal on as the controller's own. The worker emits on its thread, so Qt
    // queues the delivery to the controller's thread.
    connect(Worker(), &cClientConnectionThreadWorker::FinishedAttemptingConnection, this,
        &cClientConnectionThreadController::FinishedAttemptingConnection);
}
