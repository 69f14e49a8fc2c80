/*
 * Carries frames to and from the console as datagrams, one frame to each datagram sent. Sends are
 * dropped until SetRemotePort() stores the console's port; after that Transmit() writes the queued
 * frames to it and ReadPendingDatagrams() feeds the matching datagrams to the deframer.
 */
#include "link/transport/UDPConnection.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "link/connection/NetworkConnection.h"

#include <QNetworkDatagram>

cUDPConnection::cUDPConnection(const QHostAddress& peer)
    : mPeer(peer)
{
    // A console on this machine is reached over loopback only; any other over every interface.
    const QHostAddress local
        = peer.isLoopback() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4);
    if (!mSocket.bind(local, 0))
        BRIO_LOG_ERROR("%s - bind failed: %s", "cUDPConnection", mSocket.errorString().toLocal8Bit().constData());
    connect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    // Binding to port 0 lets the system choose a free port, so the number can only be read after
    // the bind; it is 0 if the bind failed.
    mLocalPort = mSocket.localPort();
}

cUDPConnection::~cUDPConnection()
{
    BeginClosing();
}

void cUDPConnection::SetRemotePort(quint16 port)
{
    // Stored before the network connection is told, so a send made in response already finds a
    // port.
    mRemotePort.store(port);
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        network->NewUDPConnection();
}

int cUDPConnection::SendMessageChecked(const cBrioMessage& message)
{
    // Closing is tested first: a closed channel returns 1 even if the console's port was never
    // known.
    if (IsClosing())
        return 1;
    if (mRemotePort.load() == 0)
        return 0;
    return QueueMessage(message);
}

int cUDPConnection::SendRaw(const char* bytes, quint16 length)
{
    if (IsClosing())
        return 1;
    if (mRemotePort.load() == 0)
        return 0;
    return QueueRaw(bytes, length);
}

void cUDPConnection::Close(bool)
{
    if (!BeginClosing())
        return;
    // Cut before the socket closes, so no further readyRead starts a read on it.
    disconnect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    if (mSocket.isOpen())
        mSocket.close();
}

void cUDPConnection::Transmit()
{
    CountTransmit();
    QByteArray frame;
    const quint16 port = mRemotePort.load();
    while (TakeFrame(frame)) {
        // Nothing is retried: a datagram that cannot be written is lost, and the loop goes on with
        // the next frame.
        mSocket.writeDatagram(frame, mPeer, port);
        CountWrite();
    }
}

void cUDPConnection::ReadPendingDatagrams()
{
    while (mSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket.receiveDatagram();
        const quint16 remotePort = mRemotePort.load();
        // The datagram has been taken off the socket before this test, so a rejected one is
        // discarded and cannot keep the loop running. Comparing the addresses as IPv4 numbers
        // makes an IPv4-mapped IPv6 address equal to its plain form.
        if (remotePort == 0 || datagram.senderPort() != int(remotePort)
            || datagram.senderAddress().toIPv4Address() != mPeer.toIPv4Address())
            continue;
        const QByteArray bytes = datagram.data();
        try {
            DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
        } catch (...) {
            // The datagram is lost; the channel goes on with the next one.
            BRIO_LOG_ERROR("%s Exception Caught! NumberOfBytesRxed:%lld", "ReadPendingDatagrams",
                static_cast<long long>(bytes.size()));
        }
    }
}

void cUDPConnection::DeliverMessage(cBrioMessage& message)
{
    PostBrioMessage(message);
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        network->MessageReceived();
}
