/*
 * Moves framed bytes between the connection worker's socket and the system. Outgoing messages are
 * queued and then written by Transmit(); readyRead runs Receive(), which feeds the deframer, and
 * whole messages come back through DeliverMessage(). Close() and the exception path in Receive()
 * both pass through BeginClosing(), so the disconnect is signalled once.
 */
#include "link/transport/TCPConnection.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "link/connection/NetworkConnection.h"

#include <QAbstractSocket>

cTCPConnection::cTCPConnection(QIODevice* socket)
    : mSocket(socket)
    , mReadBuffer(std::make_unique<UBYTE[]>(kReadChunk))
{
    connect(mSocket, &QIODevice::readyRead, this, &cTCPConnection::Receive);
}

int cTCPConnection::SendMessageChecked(const cBrioMessage& message)
{
    if (mSendsBlocked.load())
        return 1;
    return QueueMessage(message);
}

int cTCPConnection::SendRaw(const char* bytes, quint16 length)
{
    if (mSendsBlocked.load())
        return 1;
    return QueueRaw(bytes, length);
}

void cTCPConnection::SendUDPPort(quint16 port)
{
    // The port goes low byte first: 50000 (0xC350) is sent as 0x50, 0xC3 after the type byte.
    const char bytes[3] = {char(Ov_MT_UDP_HANDSHAKE), char(port & 0xFF), char(port >> 8)};
    SendRaw(bytes, sizeof bytes);
}

void cTCPConnection::Close(bool closeSocket)
{
    if (!BeginClosing())
        return;
    if (closeSocket) {
        if (mSocket->isOpen())
            mSocket->close();
    } else {
        // Only new sends are refused from here on; Transmit() does not check this flag, so frames
        // already queued can still be written.
        mSendsBlocked.store(true);
    }
    SetDisconnected();
    Q_EMIT TCPConnectionDisconnected();
}

void cTCPConnection::Transmit()
{
    CountTransmit();
    if (!mSocket->isOpen())
        return;
    QByteArray frame;
    while (TakeFrame(frame)) {
        const char* data = frame.constData();
        qint64 left = frame.size();
        // The socket may accept part of a frame: if it takes 600 of 1000 bytes, the next pass
        // writes the remaining 400, which keeps the stream in frame order.
        while (left > 0) {
            const qint64 written = mSocket->write(data, left);
            CountWrite();
            if (written <= 0)
                return; // the socket reports its error to the worker; later frames stay queued
            data += written;
            left -= written;
        }
    }
}

void cTCPConnection::Receive()
{
    if (mReceiveStopped)
        return;
    UBYTE* const buffer = mReadBuffer.get();
    qint64 count = 0;
    try {
        for (;;) {
            // What the socket holds, up to one whole state reply and more, in one read.
            count = mSocket->read(reinterpret_cast<char*>(buffer), kReadChunk);
            // A negative count is a failed read, while zero only means that nothing is waiting;
            // both end the loop.
            if (count < 0)
                ReportReadFailure();
            if (count <= 0)
                return;
            DataReceived(buffer, ULONG(count));
        }
    } catch (...) {
        BRIO_LOG_ERROR("%s Exception Caught! NumberOfBytesRxed:%lld", "Receive", static_cast<long long>(count));
        // Set before the socket is closed, so a later readyRead cannot feed the deframer again.
        mReceiveStopped = true;
        if (BeginClosing()) {
            if (mSocket->isOpen())
                mSocket->close();
            SetDisconnected();
            Q_EMIT TCPConnectionDisconnected();
        }
    }
}

// An unbuffered socket learns that the console closed (or reset) the connection only
// from a read, and then says nothing: it is passed on as the socket's own error, the
// way a buffered socket reports it, once.
void cTCPConnection::ReportReadFailure()
{
    auto* socket = qobject_cast<QAbstractSocket*>(mSocket);
    if (!socket || !(socket->openMode() & QIODevice::Unbuffered) || mReadFailureReported)
        return;
    // Set before the emit, so a slot that leads back to a read cannot cause a second report.
    mReadFailureReported = true;
    Q_EMIT socket->errorOccurred(socket->error());
}

void cTCPConnection::DeliverMessage(cBrioMessage& message)
{
    if (message.mType == Ov_MT_UDP_HANDSHAKE) {
        // The port takes two bytes, so a shorter message is dropped before ReadUWORD() reads them.
        if (message.GetLength() < 2) {
            BRIO_LOG_ERROR("%s - port message of %u bytes dropped", "cTCPConnection", message.GetLength());
            return;
        }
        Q_EMIT UDPHandshakeReceived(message.ReadUWORD(0));
        return;
    }
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        network->MessageReceived();
    PostBrioMessage(message);
}
