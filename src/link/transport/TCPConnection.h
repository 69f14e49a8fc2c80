#pragma once

#include "link/transport/ConnectionBaseQt.h"

#include <QIODevice>

#include <memory>

// The byte stream to the console over the connected TCP socket, which belongs to
// the connection worker. A type-0 message from the console carries its UDP port
// and goes nowhere else; every other message is queued to the system.
class cTCPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    // The most one read hands to the deframer.
    static constexpr qint64 kReadChunk = 256 * 1024;

    explicit cTCPConnection(QIODevice* socket);

    // Drops the message (returning non-zero) once sends are blocked; 0 otherwise.
    int SendMessageChecked(const cBrioMessage& message);
    int SendRaw(const char* bytes, quint16 length);
    void SendMessage(const cBrioMessage& message) override { SendMessageChecked(message); }
    void SendUDPPort(quint16 port);

    // First call only: closes the socket, or (closeSocket false) blocks further sends
    // and leaves the socket open; then reports TCPConnectionDisconnected().
    void Close(bool closeSocket);

    void DeliverMessage(cBrioMessage& message) override;

Q_SIGNALS:
    void TCPConnectionDisconnected();
    void UDPHandshakeReceived(quint16 RemoteUDPPort);

public Q_SLOTS:
    void Transmit() override;
    void Receive();

private:
    void ReportReadFailure();

    QIODevice* mSocket;
    std::unique_ptr<UBYTE[]> mReadBuffer; // kReadChunk bytes, made once
    std::atomic<bool> mSendsBlocked {false};
    bool mReceiveStopped = false;
    bool mReadFailureReported = false;
};
