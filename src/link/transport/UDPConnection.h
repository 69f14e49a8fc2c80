#pragma once

#include "link/transport/ConnectionBaseQt.h"

#include <QHostAddress>
#include <QUdpSocket>

// The datagram channel to the console's UDP port, with the same framing as TCP.
// Inactive until the console's port is known; only datagrams from the console's
// address and port are read.
class cUDPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    explicit cUDPConnection(const QHostAddress& peer);
    ~cUDPConnection() override;

    quint16 LocalPort() const { return mLocalPort; }
    quint16 RemotePort() const { return mRemotePort.load(); }
    // Stores the console's port and starts the keep-alive and the time-to-live watch.
    void SetRemotePort(quint16 port);

    // Non-zero when closing, 0 (and dropped) before the console's port is known.
    int SendMessageChecked(const cBrioMessage& message);
    int SendRaw(const char* bytes, quint16 length);
    void SendMessage(const cBrioMessage& message) override { SendMessageChecked(message); }

    void Close(bool closeSocket);
    void DeliverMessage(cBrioMessage& message) override;

public Q_SLOTS:
    void Transmit() override;
    void ReadPendingDatagrams();

private:
    QUdpSocket mSocket;
    QHostAddress mPeer;
    quint16 mLocalPort = 0;
    std::atomic<quint16> mRemotePort {0};
};
