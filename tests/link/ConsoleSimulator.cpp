#include "ConsoleSimulator.h"

#include "core/BrioFraming.h"
#include "core/BrioProtocol.h"

#include <QNetworkDatagram>

cConsoleSimulator::cConsoleSimulator()
    : mTcpRecorder(std::make_unique<cRecorder>(&mTcpMessages))
    , mUdpRecorder(std::make_unique<cRecorder>(&mUdpMessages))
{
    mServer.listen(QHostAddress::LocalHost, 0);
    mUdp.bind(QHostAddress::LocalHost, 0);
    mForeignUdp.bind(QHostAddress::LocalHost, 0);
    connect(&mServer, &QTcpServer::newConnection, this, &cConsoleSimulator::OnNewConnection);
    connect(&mUdp, &QUdpSocket::readyRead, this, &cConsoleSimulator::OnUdpData);
}

cConsoleSimulator::~cConsoleSimulator()
{
    if (mClient)
        mClient->abort();
}

void cConsoleSimulator::cRecorder::DeliverMessage(cBrioMessage& message)
{
    sReceived received;
    received.type = message.mType;
    received.longForm = message.mLongForm != 0;
    received.payload = QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
    mInto->append(received);
}

void cConsoleSimulator::OnNewConnection()
{
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        if (mClient) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        mClient = socket;
        mClient->setParent(this);
        connect(mClient, &QTcpSocket::readyRead, this, &cConsoleSimulator::OnTcpData);
        connect(mClient, &QTcpSocket::disconnected, this, [this] { mClientClosed = true; });
    }
}

void cConsoleSimulator::OnTcpData()
{
    const QByteArray bytes = mClient->readAll();
    mTcpBytes += bytes;
    const qsizetype before = mTcpMessages.size();
    mTcpRecorder->DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    for (qsizetype i = before; i < mTcpMessages.size(); ++i) {
        const sReceived& message = mTcpMessages[i];
        if (message.type != Ov_MT_UDP_HANDSHAKE || message.payload.size() < 2)
            continue;
        mClientUdpPort = quint16(UBYTE(message.payload[0]) | (UBYTE(message.payload[1]) << 8));
        if (mAnswerPort)
            SendPortMessage(UdpPort());
    }
}

void cConsoleSimulator::OnUdpData()
{
    while (mUdp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mUdp.receiveDatagram();
        const QByteArray bytes = datagram.data();
        mUdpRecorder->DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    }
}

int cConsoleSimulator::UdpCount(UBYTE type) const
{
    int count = 0;
    for (const sReceived& message : mUdpMessages)
        count += message.type == type ? 1 : 0;
    return count;
}

int cConsoleSimulator::TcpCount(UBYTE type) const
{
    int count = 0;
    for (const sReceived& message : mTcpMessages)
        count += message.type == type ? 1 : 0;
    return count;
}

void cConsoleSimulator::SendTcp(const QByteArray& bytes)
{
    if (!mClient)
        return;
    mClient->write(bytes);
    mClient->flush();
}

void cConsoleSimulator::SendPortMessage(quint16 port)
{
    QByteArray payload;
    payload.append(char(port & 0xFF));
    payload.append(char(port >> 8));
    SendTcp(LongFrame(Ov_MT_UDP_HANDSHAKE, payload));
}

void cConsoleSimulator::SendUdp(const QByteArray& bytes)
{
    mUdp.writeDatagram(bytes, QHostAddress::LocalHost, mClientUdpPort);
}

void cConsoleSimulator::SendUdpFromForeignPort(const QByteArray& bytes)
{
    mForeignUdp.writeDatagram(bytes, QHostAddress::LocalHost, mClientUdpPort);
}

void cConsoleSimulator::SendTcpAndClose(const QByteArray& bytes)
{
    SendTcp(bytes);
    CloseClient();
}

void cConsoleSimulator::CloseClient()
{
    if (!mClient)
        return;
    mClient->flush();
    mClient->disconnectFromHost();
}

QByteArray cConsoleSimulator::LongFrame(UBYTE type, const QByteArray& payload)
{
    cBrioMessage message(std::string_view(payload.constData(), size_t(payload.size())), type);
    message.mLongForm = 1;
    return FrameMessage(message);
}

QByteArray cConsoleSimulator::ParamFrame(UBYTE dest, UBYTE param, UWORD value)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[0] = dest;
    message[1] = dest;
    message[2] = param;
    message[3] = 0;
    message[4] = 0;
    message.WriteUWORD(5, value);
    return FrameMessage(message);
}
