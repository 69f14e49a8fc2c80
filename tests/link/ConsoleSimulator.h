#pragma once

#include "core/BrioConnectionBase.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>

// Plays the console on 127.0.0.1: a TCP server on an ephemeral port that answers
// the client's port message with its own UDP port, and a UDP socket. It records
// every byte and whole message it receives, and can send, stay silent, close
// mid-frame and send datagrams from a foreign port. Lives on the test's thread.
class cConsoleSimulator : public QObject
{
    Q_OBJECT
public:
    struct sReceived
    {
        UBYTE type = 0;
        bool longForm = false;
        QByteArray payload;
    };

    cConsoleSimulator();
    ~cConsoleSimulator() override;

    quint16 TcpPort() const { return mServer.serverPort(); }
    quint16 UdpPort() const { return mUdp.localPort(); }
    // The client's UDP port from its port message; 0 until it arrived.
    quint16 ClientUdpPort() const { return mClientUdpPort; }

    // Answer the client's port message (on by default).
    void SetAnswerPortMessage(bool answer) { mAnswerPort = answer; }

    bool HasClient() const { return mClient != nullptr; }
    // The client closed its end of the TCP connection.
    bool ClientClosed() const { return mClientClosed; }
    QByteArray TcpBytes() const { return mTcpBytes; }
    const QList<sReceived>& TcpMessages() const { return mTcpMessages; }
    const QList<sReceived>& UdpMessages() const { return mUdpMessages; }
    int UdpCount(UBYTE type) const;
    int TcpCount(UBYTE type) const;

    void SendTcp(const QByteArray& bytes);
    void SendPortMessage(quint16 port);
    void SendUdp(const QByteArray& bytes);
    // From a second socket on another port of the same address.
    void SendUdpFromForeignPort(const QByteArray& bytes);
    // Writes the bytes, then closes the client connection.
    void SendTcpAndClose(const QByteArray& bytes);
    void CloseClient();

    static QByteArray LongFrame(UBYTE type, const QByteArray& payload);
    static QByteArray ParamFrame(UBYTE dest, UBYTE param, UWORD value);

private:
    class cRecorder : public cBrioConnectionBase
    {
    public:
        explicit cRecorder(QList<sReceived>* into)
            : mInto(into)
        {}
        void SendMessage(const cBrioMessage&) override {}
        void DeliverMessage(cBrioMessage& message) override;
        QList<sReceived>* mInto;
    };

    void OnNewConnection();
    void OnTcpData();
    void OnUdpData();

    QTcpServer mServer;
    QTcpSocket* mClient = nullptr;
    QUdpSocket mUdp;
    QUdpSocket mForeignUdp;
    bool mAnswerPort = true;
    bool mClientClosed = false;
    quint16 mClientUdpPort = 0;
    QByteArray mTcpBytes;
    QList<sReceived> mTcpMessages;
    QList<sReceived> mUdpMessages;
    std::unique_ptr<cRecorder> mTcpRecorder;
    std::unique_ptr<cRecorder> mUdpRecorder;
};
