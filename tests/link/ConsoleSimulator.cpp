/*
 * Plays the console's end of a TCP and UDP session on the loopback address and keeps what the
 * client sent for a test to inspect. TCP bytes pass from OnTcpData through the opening check into
 * a recorder, which appends whole messages to a list; OnTcpData then walks the new entries. A port
 * message sets the client's UDP port, which the UDP sends and the keep-alive depend on. Other
 * messages go to the handshake, cue list and recall answers when the console is played, and then
 * to the editor-sync record, which may answer too. Connection state is reset when a new client
 * replaces the last, while recorded messages and counts carry on.
 */
#include "ConsoleSimulator.h"

#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"

#include "state/sockets/SocketMaps.h"

#include <QFile>
#include <QNetworkDatagram>

#include <algorithm>

namespace {

cBrioMessage LongReply(UBYTE type, ULONG length)
{
    cBrioMessage reply(length, type);
    reply.Clear();
    reply.mLongForm = 1;
    return reply;
}

// Destination goes into both of the first two bytes, the parameter into the third. These writes
// are unchecked, so length must be at least 3. A reply of exactly kParamMessageLength keeps the
// short form; other lengths need the long one.
cBrioMessage ParamReply(UBYTE destination, UBYTE param, ULONG length)
{
    cBrioMessage reply(length, Ov_MT_PARAM);
    reply.Clear();
    reply.mLongForm = length != kParamMessageLength;
    reply[0] = destination;
    reply[1] = destination;
    reply[2] = param;
    return reply;
}

// The console's parameter reply to each pull: destination, request, reply and its length.
struct sPullAnswer
{
    UBYTE destination;
    UBYTE request;
    UBYTE reply;
    ULONG length;
};

constexpr sPullAnswer kPullAnswers[] = {
    {DEST_SCENEMANAGER, 32, 33, 7 + 300 * 18},
    {DEST_LIBRARYMANAGER, 37, 38, 10247},
    {DEST_LIBRARYMANAGER, 39, 40, 1487},
    {DEST_LIBRARYMANAGER, 41, 42, 2207},
    {DEST_TZVDRIVE_HOST, 38, 39, 23},
    {DEST_TZVDRIVE_HOST, 32, 28, 7},
    {DEST_TZDRIVE_STEREO, 32, 36, 7},
    {DEST_TZDRIVE_MULTITRACK, 32, 33, 7},
    {DEST_SCENEMANAGER, 36, 37, 15},
};

QByteArray TemplateImage()
{
    return cConsoleSimulator::TemplateStateImage();
}

// The editor-sync requests and their replies, and whether a code-0 reply carries data.
struct sSyncAnswerKind
{
    UBYTE request;
    UBYTE reply;
    ULONG dataLength; // 0: a seven-byte reply; else the bytes after the first seven
};

constexpr ULONG kSimImageBytes = 131072;
constexpr ULONG kSimLibraryBytes = 512;
constexpr ULONG kSimSyncPayloadAt = 7;

// The first three are pushes, acknowledged by a bare seven-byte reply; the last three are pulls,
// whose code-0 reply carries data. Request values must stay distinct, because AnswerEditorSync
// picks its entry by them.
constexpr sSyncAnswerKind kSyncAnswerKinds[] = {
    {19, 20, 0},
    {21, 22, 0},
    {23, 24, 0},
    {25, 26, kSimImageBytes},
    {27, 28, kSimImageBytes},
    {29, 30, kSimLibraryBytes},
};

// The bytes at 7 of a held file, zero-filled or cut to length.
void CopyHeld(cBrioMessage& reply, const QByteArray& held, ULONG length)
{
    // Stops at whichever ends first, so a short held file leaves the tail of the reply as it was.
    // The reply must already have room for 7 + length bytes.
    for (ULONG i = 0; i < length && qsizetype(i) < held.size(); ++i)
        reply[kSimSyncPayloadAt + i] = UBYTE(held[qsizetype(i)]);
}

} // namespace

QByteArray cConsoleSimulator::TemplateStateImage()
{
    QFile file(QStringLiteral(":/TZL.DAT"));
    // An unopenable resource gives an empty array, which turns the sync reply built from it into
    // one without payload.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int cConsoleSimulator::RequestKeyOf(const cBrioMessage& request)
{
    // The length check comes first so that a truncated parameter message is never indexed. Such a
    // message gets its plain type as key, and that cannot match a pull key, because PullKey sets
    // bit 16 and a type fits in 8 bits.
    if (request.mType == Ov_MT_PARAM && request.GetLength() >= kParamMessageLength)
        return sConsoleBehaviour::PullKey(request[PARAM_BYTE_DEST], request[PARAM_BYTE_PARAM]);
    return sConsoleBehaviour::RequestKey(request.mType);
}

std::vector<cBrioMessage> cConsoleSimulator::HandshakeReplies(
    const cBrioMessage& request, const sConsoleBehaviour& behaviour)
{
    const int key = RequestKeyOf(request);
    // Silence is looked up by key, so one pull can be muted while others of the same message type
    // are still answered. It covers only these replies, not the cue list's or the recall report.
    if (behaviour.silentTo.count(key))
        return {};
    std::vector<cBrioMessage> replies;
    switch (request.mType) {
    case Ov_MT_DISCOVERY: {
        cBrioMessage reply = LongReply(Ov_MT_DISCOVERY_REPLY, 10);
        reply[0] = behaviour.boxId;
        reply[1] = behaviour.majorVersion;
        reply[2] = behaviour.featureVersion;
        reply[3] = behaviour.maintenanceVersion;
        reply.WriteULONG(4, behaviour.svnRevision);
        reply[8] = behaviour.busy ? 1 : 0;
        reply[9] = behaviour.extraByte;
        replies.push_back(reply);
        break;
    }
    case Ov_MT_USERS_SYNC: {
        cBrioMessage reply = LongReply(Ov_MT_USERS_SYNC_REPLY, 720);
        const QByteArray& table = behaviour.usersTable;
        // A table over 720 bytes is cut, and a shorter one leaves the rest of the reply untouched.
        for (qsizetype i = 0; i < table.size() && i < 720; ++i)
            reply[ULONG(i)] = UBYTE(table[i]);
        replies.push_back(reply);
        break;
    }
    case Ov_MT_FEATURE_SET: {
        const bool empty = behaviour.featureAnswer == sConsoleBehaviour::FEATURE_EMPTY;
        // The empty answer has no payload at all, so byte 0 may only be written in the other two
        // cases.
        cBrioMessage reply = LongReply(Ov_MT_FEATURE_SET_REPLY, empty ? 0 : 1);
        if (!empty)
            reply[0] = behaviour.featureAnswer == sConsoleBehaviour::FEATURE_ACCEPT ? 1 : 0;
        replies.push_back(reply);
        break;
    }
    case Ov_MT_SOCKET_MAPPER_SYNC: {
        cBrioMessage reply = LongReply(Ov_MT_SOCKET_MAPPER_SYNC_REPLY, ULONG(kSocketMapSyncReplySize));
        FillDefaultPortMaps(reply.GetData(), false);
        replies.push_back(reply);
        break;
    }
    case Ov_MT_MIDI_STRIP_SYNC: replies.push_back(LongReply(Ov_MT_MIDI_STRIP_SYNC_REPLY, 928)); break;
    case Ov_MT_SYNC: {
        const QByteArray image = TemplateImage();
        cBrioMessage reply(std::string_view(image.constData(), size_t(image.size())), Ov_MT_SYNC_REPLY);
        reply.mLongForm = 1;
        replies.push_back(reply);
        break;
    }
    case Ov_MT_PARAM:
        // Taken before the table is searched, because this reply depends on the stored scenes and
        // not just on a length.
        if (key == sConsoleBehaviour::PullKey(DEST_SCENEMANAGER, 32)) {
            replies.push_back(SceneCacheReply(behaviour));
            break;
        }
        for (const sPullAnswer& answer : kPullAnswers) {
            if (key == sConsoleBehaviour::PullKey(answer.destination, answer.request))
                replies.push_back(ParamReply(answer.destination, answer.reply, answer.length));
        }
        break;
    default: break;
    }
    // The limit can only shorten. With a limit of 4 the ten-byte discovery reply keeps its first 4
    // bytes; with a limit of 100 it stays at 10.
    const auto cut = behaviour.shortReplies.find(key);
    if (cut != behaviour.shortReplies.end()) {
        for (cBrioMessage& reply : replies) {
            if (cut->second < reply.GetLength()) {
                // The shortened copy is built as a separate message first, since its bytes come
                // from the buffer of the reply it then replaces.
                cBrioMessage shortened(
                    std::string_view(reinterpret_cast<const char*>(reply.GetData()), cut->second), reply.mType);
                shortened.mLongForm = 1;
                reply = shortened;
            }
        }
    }
    return replies;
}

cBrioMessage cConsoleSimulator::SceneCacheReply(const sConsoleBehaviour& behaviour)
{
    constexpr ULONG kRecord = 18;
    constexpr qsizetype kName = 16;
    cBrioMessage reply = ParamReply(DEST_SCENEMANAGER, 33, kParamMessageLength + 300 * kRecord);
    for (const auto& [slot, name] : behaviour.storedScenes) {
        // The reply has room for 300 records, so a higher slot would be written past its end.
        if (slot >= 300)
            continue;
        // Slot 2 starts at 7 + 2 * 18 = 43: the stored mark is at 43, the name at 44 to 59, and
        // byte 60 is left alone. Slot 299 starts at 5389 and ends at 5406, the last byte of the
        // 5407.
        const ULONG at = kParamMessageLength + slot * kRecord;
        reply[at] = 0x01; // stored
        for (qsizetype i = 0; i < name.size() && i < kName; ++i)
            reply[at + 1 + ULONG(i)] = UBYTE(name[i]);
    }
    return reply;
}

QList<cConsoleSimulator::sReceived> cConsoleSimulator::Requests() const
{
    QList<sReceived> requests;
    for (const sReceived& message : mTcpMessages) {
        if (message.type != Ov_MT_UDP_HANDSHAKE)
            requests.append(message);
    }
    return requests;
}

// The recorders hold pointers to the message lists. The lists are declared before them in the
// class, so they are constructed earlier and destroyed later; keep that order.
cConsoleSimulator::cConsoleSimulator()
    : mTcpRecorder(std::make_unique<cRecorder>(&mTcpMessages))
    , mUdpRecorder(std::make_unique<cRecorder>(&mUdpMessages))
{
    // Port 0 lets the system pick a free port, so the real numbers are known only after these
    // calls, through TcpPort and UdpPort.
    mServer.listen(QHostAddress::LocalHost, 0);
    mUdp.bind(QHostAddress::LocalHost, 0);
    mForeignUdp.bind(QHostAddress::LocalHost, 0);
    connect(&mServer, &QTcpServer::newConnection, this, &cConsoleSimulator::OnNewConnection);
    connect(&mUdp, &QUdpSocket::readyRead, this, &cConsoleSimulator::OnUdpData);
    connect(&mKeepAlive, &QTimer::timeout, this, [this] {
        // Checked at each tick, so the timer may be started before a client exists; ticks send
        // nothing until the port message has arrived.
        if (mClient && !mClientClosed && mClientUdpPort != 0)
            SendUdp(LongFrame(Ov_MT_KEEP_ALIVE, QByteArray()));
    });
}

cConsoleSimulator::~cConsoleSimulator()
{
    // Closes the socket while the members its disconnected handler writes to still exist.
    if (mClient)
        mClient->abort();
}

void cConsoleSimulator::cRecorder::DeliverMessage(cBrioMessage& message)
{
    sReceived received;
    received.type = message.mType;
    received.longForm = message.mLongForm != 0;
    // The payload is copied with its explicit length, so zero bytes inside it are kept and the
    // record outlives the message.
    received.payload = QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
    mInto->append(received);
}

void cConsoleSimulator::OnNewConnection()
{
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        // The client's next connection replaces its last one, closed or about to be.
        if (mClient) {
            // Signals are cut before the abort. OnTcpData reads from mClient and the disconnected
            // handler sets mClientClosed, so a late signal from the old socket would otherwise be
            // taken for the new client's.
            mClient->disconnect(this);
            mClient->abort();
            mClient->deleteLater();
            mClientClosed = false;
            mClientUdpPort = 0;
        }
        mClient = socket;
        mClient->setParent(this);
        // CheckOpening fills the last entry, so each connection needs its own before any data
        // arrives.
        mOpenings.append(QByteArray());
        // A fresh recorder keeps a frame left half received on the old connection from being
        // joined to the new one's bytes. It appends to the same list, so earlier messages remain.
        mTcpRecorder = std::make_unique<cRecorder>(&mTcpMessages);
        connect(mClient, &QTcpSocket::readyRead, this, &cConsoleSimulator::OnTcpData);
        connect(mClient, &QTcpSocket::disconnected, this, [this] { mClientClosed = true; });
    }
}

// The first frame of a connection must be the eight-byte port message 7F 00 02 00 00 00 lo hi.
bool cConsoleSimulator::CheckOpening(const QByteArray& bytes)
{
    QByteArray& opening = mOpenings.last();
    // Taken before the new bytes are added, so the check runs again on each chunk until eight
    // bytes were already held.
    const bool complete = opening.size() >= 8;
    if (!complete)
        opening += bytes.left(8 - opening.size());
    if (complete || !mStrict)
        return true;
    static const QByteArray kPortHeader = QByteArray::fromHex("7F0002000000");
    // Compares only as much as has arrived: 7F 00 02 passes and waits for more, while 7F 01 is
    // refused at once. The two port bytes after the header are not compared.
    if (kPortHeader.startsWith(opening.left(kPortHeader.size())))
        return true;
    ++mRefused;
    mClient->disconnect(this);
    mClient->abort();
    // Set by hand, because the handler that would do it was just disconnected. mClient stays set
    // until the next connection replaces it.
    mClientClosed = true;
    return false;
}

void cConsoleSimulator::OnTcpData()
{
    const QByteArray bytes = mClient->readAll();
    // Stored before the check, so the bytes of a refused connection appear here although they are
    // never parsed into messages.
    mTcpBytes += bytes;
    if (!CheckOpening(bytes))
        return;
    // One read may complete several messages or none; this marks where the new ones begin.
    const qsizetype before = mTcpMessages.size();
    mTcpRecorder->DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    for (qsizetype i = before; i < mTcpMessages.size(); ++i) {
        const sReceived message = mTcpMessages[i];
        if (message.type != Ov_MT_UDP_HANDSHAKE) {
            if (mPlayConsole)
                AnswerRequest(message);
            RecordSync(message);
            continue;
        }
        if (message.payload.size() < 2)
            continue;
        // Low byte first: 34 12 gives 0x1234, port 4660. The port is stored before the answer goes
        // out.
        mClientUdpPort = quint16(UBYTE(message.payload[0]) | (UBYTE(message.payload[1]) << 8));
        if (mAnswerPort)
            SendPortMessage(UdpPort());
    }
}

void cConsoleSimulator::OnUdpData()
{
    // One readyRead may stand for several datagrams, so the queue is drained. Unlike the TCP
    // recorder, the UDP one is kept across connections.
    while (mUdp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mUdp.receiveDatagram();
        const QByteArray bytes = datagram.data();
        mUdpRecorder->DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    }
}

// Rebuilds a message from its record and sends the replies in a fixed order: handshake, cue list,
// scene recall. The cue list therefore sees a recall before its current scene changes.
void cConsoleSimulator::AnswerRequest(const sReceived& received)
{
    cBrioMessage request(
        std::string_view(received.payload.constData(), size_t(received.payload.size())), received.type);
    request.mLongForm = received.longForm;
    for (const cBrioMessage& reply : HandshakeReplies(request, mBehaviour))
        SendTcp(FrameMessage(reply));
    for (const cBrioMessage& report : mCueList.Answer(request))
        SendTcp(FrameMessage(report));
    for (const cBrioMessage& report : SceneRecallReports(request))
        SendTcp(FrameMessage(report));
}

std::vector<cBrioMessage> cConsoleSimulator::SceneRecallReports(const cBrioMessage& request)
{
    constexpr UBYTE kRecall = 19;
    constexpr UBYTE kCurrentScene = 28;
    if (request.mType != Ov_MT_PARAM || request.GetLength() < kParamMessageLength
        || request[PARAM_BYTE_DEST] != DEST_SCENEMANAGER || request[PARAM_BYTE_PARAM] != kRecall)
        return {};
    // Only the low 12 bits name the scene, so 0x1005 means scene 5. If that scene is not stored,
    // nothing is reported and the current scene stays as it was.
    const UWORD scene = request.ReadUWORD(3) & 0x0FFF;
    if (!mBehaviour.storedScenes.count(scene))
        return {};
    mCueList.currentScene = scene;
    cBrioMessage report = ParamReply(DEST_SCENEMANAGER, kCurrentScene, kParamMessageLength);
    report.WriteUWORD(3, scene);
    return {report};
}

void cConsoleSimulator::SetKeepAlive(int intervalMs)
{
    if (intervalMs <= 0) {
        mKeepAlive.stop();
        return;
    }
    // Starting a running timer restarts it with the new interval.
    mKeepAlive.start(intervalMs);
}

int cConsoleSimulator::UdpCount(UBYTE type) const
{
    int count = 0;
    for (const sReceived& message : mUdpMessages)
        count += message.type == type ? 1 : 0;
    return count;
}

// Counts over all connections so far and includes port messages, which Requests leaves out.
int cConsoleSimulator::TcpCount(UBYTE type) const
{
    int count = 0;
    for (const sReceived& message : mTcpMessages)
        count += message.type == type ? 1 : 0;
    return count;
}

void cConsoleSimulator::SendTcp(const QByteArray& bytes)
{
    // Without a client the bytes are dropped silently, so a test must wait for the connection
    // before it sends.
    if (!mClient)
        return;
    mClient->write(bytes);
    // Hands the data to the system now instead of waiting for the event loop.
    mClient->flush();
}

void cConsoleSimulator::SendMessage(const cBrioMessage& message)
{
    SendTcp(FrameMessage(message));
}

void cConsoleSimulator::SendSceneCache()
{
    SendMessage(SceneCacheReply(mBehaviour));
}

void cConsoleSimulator::SendCueList()
{
    SendMessage(mCueList.CueListMessage());
}

// Writes the port low byte first, as OnTcpData reads the client's: 4660 becomes 34 12. The port
// need not be the simulator's own.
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
    // Closes in order once pending data is written, unlike abort, which discards it.
    // SendTcpAndClose relies on this to deliver a partial frame.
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
    // The message is not cleared here, so these two bytes are set explicitly; with the value in
    // bytes 5 and 6 all seven are then defined.
    message[3] = 0;
    message[4] = 0;
    message.WriteUWORD(5, value);
    return FrameMessage(message);
}

// Index and code are written only where the length has room for them. The index field is 16 bits
// wide, so 65537 is sent as 1. ParamReply still needs a length of at least 3.
cBrioMessage cConsoleSimulator::SyncReply(UBYTE param, UBYTE code, ULONG length, ULONG index)
{
    cBrioMessage reply = ParamReply(DEST_SHOWMANAGER, param, length);
    if (length > 4)
        reply.WriteUWORD(3, UWORD(index));
    if (length > 5)
        reply[5] = code;
    return reply;
}

void cConsoleSimulator::RecordSync(const sReceived& received)
{
    if (received.type != Ov_MT_PARAM || received.payload.size() < qsizetype(kParamMessageLength)
        || UBYTE(received.payload[1]) != DEST_SHOWMANAGER)
        return;
    cBrioMessage message(std::string_view(received.payload.constData(), size_t(received.payload.size())), received.type);
    sSyncRequest request;
    request.param = message[PARAM_BYTE_PARAM];
    request.length = message.GetLength();
    // The four bytes at 3 to 6 are covered by the length check above. Requests not named here keep
    // index 0.
    if (request.param == 29)
        request.index = message.ReadULONG(3);
    else if (request.param == 21 || request.param == 23 || request.param == 27)
        request.index = message.ReadUWORD(3);
    mSyncRequests.append(request);
    if (mPlayEditorSync)
        AnswerEditorSync(request, received.payload);
}

sEditorSyncBehaviour::sAnswer cConsoleSimulator::ChooseAnswer(const sSyncRequest& request)
{
    // The count is per parameter and index and yields the value before this request: 0 for the
    // first, 1 for the second. It advances even when the queue supplies the answer.
    const int earlier = mSyncAsked[{request.param, request.index}]++;
    // When the callback is set, queued answers are neither used nor removed.
    if (mEditorSync.chooseAnswer)
        return mEditorSync.chooseAnswer(request.param, request.index, earlier);
    std::deque<sEditorSyncBehaviour::sAnswer>& queue = mEditorSync.queued[request.param];
    if (queue.empty())
        return {};
    const sEditorSyncBehaviour::sAnswer answer = queue.front();
    queue.pop_front();
    return answer;
}

void cConsoleSimulator::AnswerEditorSync(const sSyncRequest& request, const QByteArray& payload)
{
    // This request and 31 follow their own switches and never reach ChooseAnswer, so queued
    // answers and the callback do not affect them.
    if (request.param == 14) {
        if (mEditorSync.answerSyncRequest)
            SendSyncReady();
        return;
    }
    if (request.param == 31) {
        if (mEditorSync.answerSyncEnd)
            SendSyncNext();
        return;
    }
    const sSyncAnswerKind* kind = nullptr;
    for (const sSyncAnswerKind& candidate : kSyncAnswerKinds)
        kind = candidate.request == request.param ? &candidate : kind;
    if (!kind)
        return;
    const sEditorSyncBehaviour::sAnswer answer = ChooseAnswer(request);
    if (answer.silent)
        return;
    // A pull answered with a nonzero code gets the bare seven-byte reply by default, without data.
    const bool data = answer.code == 0 && kind->dataLength != 0;
    const ULONG natural = kParamMessageLength + (data ? kind->dataLength : 0);
    const ULONG length = answer.length >= 0 ? ULONG(answer.length) : natural;
    // Built at the larger of the two lengths so that the copy below always fits, then cut if
    // needed. A state pull is naturally 7 + 131072 = 131079 bytes; an answer length of 20 still
    // builds all of them and keeps the first 20.
    cBrioMessage reply = SyncReply(kind->reply, answer.code, std::max(length, natural), request.index);
    if (data && request.param == 25)
        CopyHeld(reply, mEditorSync.state, kind->dataLength);
    else if (data && request.param == 27 && mEditorSync.scenes.count(UWORD(request.index)))
        CopyHeld(reply, mEditorSync.scenes.at(UWORD(request.index)), kind->dataLength);
    else if (data && request.param == 29 && mEditorSync.libraries.count(request.index))
        CopyHeld(reply, mEditorSync.libraries.at(request.index), kind->dataLength);
    if (length != reply.GetLength()) {
        cBrioMessage cut(std::string_view(reinterpret_cast<const char*>(reply.GetData()), length), Ov_MT_PARAM);
        cut.mLongForm = length != kParamMessageLength;
        reply = cut;
    }
    // A push is kept only when accepted with code 0, and a later one for the same index replaces
    // it. A silent answer returned earlier, so its push is not kept, while one whose reply is
    // dropped below is.
    if (answer.code == 0) {
        const QByteArray file = payload.mid(qsizetype(kSimSyncPayloadAt));
        if (request.param == 19)
            mPushedState = file;
        else if (request.param == 21)
            mPushedScenes[UWORD(request.index)] = file;
        else if (request.param == 23)
            mPushedLibraries[request.index] = file;
    }
    if (answer.dropAfter >= 0) {
        // The count applies to the framed bytes, header included. 0 sends nothing and just closes;
        // a count beyond the frame sends it whole before closing.
        SendTcpAndClose(FrameMessage(reply).left(qsizetype(answer.dropAfter)));
        return;
    }
    SendMessage(reply);
}

QList<UBYTE> cConsoleSimulator::SyncParams() const
{
    QList<UBYTE> params;
    for (const sSyncRequest& request : mSyncRequests)
        params.append(request.param);
    return params;
}

int cConsoleSimulator::SyncCount(UBYTE param) const
{
    int count = 0;
    for (const sSyncRequest& request : mSyncRequests)
        count += request.param == param ? 1 : 0;
    return count;
}

// Serves both as the answer to request 14 and as a note a test sends by itself; code and index are
// 0 either way.
void cConsoleSimulator::SendSyncReady()
{
    SendMessage(SyncReply(13, 0, kParamMessageLength));
}

void cConsoleSimulator::SendSyncNext()
{
    SendMessage(SyncReply(32, 0, kParamMessageLength));
}
