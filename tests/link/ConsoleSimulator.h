#pragma once

#include "SimulatedCueList.h"

#include "core/protocol/BrioConnectionBase.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// How the simulated console answers the session handshake, and where it misbehaves.
struct sConsoleBehaviour
{
    // A request: its message type, or for a parameter pull its destination and parameter.
    static int RequestKey(UBYTE type) { return type; }
    static int PullKey(UBYTE destination, UBYTE param) { return 0x10000 | (destination << 8) | param; }

    enum eFeatureAnswer { FEATURE_ACCEPT, FEATURE_REFUSE, FEATURE_EMPTY };

    UBYTE boxId = 3;
    UBYTE majorVersion = 1;
    UBYTE featureVersion = 6;
    UBYTE maintenanceVersion = 2;
    ULONG svnRevision = 4321;
    bool busy = false;
    UBYTE extraByte = 9;
    eFeatureAnswer featureAnswer = FEATURE_ACCEPT;
    std::set<int> silentTo; // request keys left unanswered
    std::map<int, ULONG> shortReplies; // request key -> payload length the reply is cut to
    QByteArray usersTable; // the users sync reply's payload; empty: every user inactive
    std::map<UWORD, QByteArray> storedScenes; // slot -> name (16 bytes at most) in the scene cache reply
};

// How the simulated console plays its side of an editor sync (the show-manager
// destination): it answers the sync request (14) with the ready note (13), each push
// and pull request (19, 21, 23, 25, 27, 29) with its reply (20, 22, 24, 26, 28, 30)
// and the end of the sync (31) with its acknowledgement (32).
struct sEditorSyncBehaviour
{
    // One answer to a request. Code 0 to a pull carries the held image or record; a
    // length of 0 or more cuts or zero-pads the reply to that many bytes.
    struct sAnswer
    {
        UBYTE code = 0;
        long length = -1; // -1: the reply's own length
        bool silent = false; // no reply at all
        long dropAfter = -1; // 0 or more: only that many bytes of the framed reply, then the connection closes
    };

    bool answerSyncRequest = true; // 13 after 14, else silence
    bool answerSyncEnd = true; // 32 after 31, else silence
    // What the console holds for a pull: its current state (131,072 bytes), its scenes
    // (index -> 131,072-byte image) and its user libraries (index -> 512-byte record).
    // A pull of something not held is answered with zeros.
    QByteArray state;
    std::map<UWORD, QByteArray> scenes;
    std::map<ULONG, QByteArray> libraries;
    // The answer to a request: chooseAnswer when set (it sees the request parameter,
    // the index and how often that parameter and index were asked for before), else the
    // next queued answer for the request parameter, else code 0.
    std::function<sAnswer(UBYTE request, ULONG index, int earlier)> chooseAnswer;
    std::map<UBYTE, std::deque<sAnswer>> queued;
};

// Plays the console on 127.0.0.1: a TCP server on an ephemeral port that answers
// the client's port message with its own UDP port, and a UDP socket. It records
// every byte and whole message it receives, and can send, stay silent, close
// mid-frame and send datagrams from a foreign port. With SetPlayConsole it also
// answers the session handshake as sBehaviour says, and with SetKeepAlive it sends
// the console's regular messages, and plays the console's cue list: its answers to
// the scene manager's cue commands (CueList). A recall of one of the behaviour's stored
// scenes makes it the console's current scene, which it reports (28). A new connection
// replaces the last one. Lives on the test's thread.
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

    // The console's replies to one handshake request (none for the mask, for a
    // silenced request or for anything it does not know).
    static std::vector<cBrioMessage> HandshakeReplies(const cBrioMessage& request, const sConsoleBehaviour& behaviour);
    static int RequestKeyOf(const cBrioMessage& request);
    // The scene cache pull's reply (parameter 33) with the behaviour's stored scenes.
    static cBrioMessage SceneCacheReply(const sConsoleBehaviour& behaviour);

    cConsoleSimulator();
    ~cConsoleSimulator() override;

    quint16 TcpPort() const { return mServer.serverPort(); }
    quint16 UdpPort() const { return mUdp.localPort(); }
    // The client's UDP port from its port message; 0 until it arrived.
    quint16 ClientUdpPort() const { return mClientUdpPort; }

    // Refuse (abort) a connection whose first frame is not the port message, as a
    // strict console does (on by default).
    void SetStrict(bool strict) { mStrict = strict; }
    int RefusedConnections() const { return mRefused; }
    // The first eight bytes of each connection so far, oldest first (fewer when the
    // client sent fewer).
    const QList<QByteArray>& ConnectionOpenings() const { return mOpenings; }

    // Answer the client's port message (on by default).
    void SetAnswerPortMessage(bool answer) { mAnswerPort = answer; }
    // Answer handshake requests on TCP (off by default).
    void SetPlayConsole(bool play) { mPlayConsole = play; }
    sConsoleBehaviour& Behaviour() { return mBehaviour; }
    // The cue list the console plays while it answers requests.
    cSimulatedCueList& CueList() { return mCueList; }
    // One keep-alive by UDP every interval while a client's UDP port is known; 0 stops them.
    void SetKeepAlive(int intervalMs);
    // The received TCP messages other than the port message, in order.
    QList<sReceived> Requests() const;

    // One editor-sync message received: its parameter, the index it names (bytes 3 to
    // 6 for a library pull, 3 and 4 for the other scene and library requests, else 0)
    // and its length.
    struct sSyncRequest
    {
        UBYTE param = 0;
        ULONG index = 0;
        ULONG length = 0;
        bool operator==(const sSyncRequest&) const = default;
    };
    // Plays the console's side of an editor sync on TCP (off by default).
    void SetPlayEditorSync(bool play) { mPlayEditorSync = play; }
    sEditorSyncBehaviour& EditorSync() { return mEditorSync; }
    // Every show-manager message received, in order, whether played or not.
    const QList<sSyncRequest>& SyncRequests() const { return mSyncRequests; }
    QList<UBYTE> SyncParams() const;
    int SyncCount(UBYTE param) const;
    // What pushes delivered with result 0: the state, the scenes and the libraries by index.
    const QByteArray& PushedState() const { return mPushedState; }
    const std::map<UWORD, QByteArray>& PushedScenes() const { return mPushedScenes; }
    const std::map<ULONG, QByteArray>& PushedLibraries() const { return mPushedLibraries; }
    // The console's note that it is ready (13) and that the sync is over (32), unasked.
    void SendSyncReady();
    void SendSyncNext();
    // A show-manager parameter message of the given length with the code in byte 5.
    static cBrioMessage SyncReply(UBYTE param, UBYTE code, ULONG length, ULONG index = 0);
    // The console model's template state image (131,072 bytes) from the resources.
    static QByteArray TemplateStateImage();

    bool HasClient() const { return mClient != nullptr; }
    // The client closed its end of the TCP connection.
    bool ClientClosed() const { return mClientClosed; }
    QByteArray TcpBytes() const { return mTcpBytes; }
    const QList<sReceived>& TcpMessages() const { return mTcpMessages; }
    const QList<sReceived>& UdpMessages() const { return mUdpMessages; }
    int UdpCount(UBYTE type) const;
    int TcpCount(UBYTE type) const;

    void SendTcp(const QByteArray& bytes);
    // One message framed on TCP, as the console reports it.
    void SendMessage(const cBrioMessage& message);
    // The scene cache (with the behaviour's stored scenes) and the whole cue list,
    // unasked, as after a show recall on the console.
    void SendSceneCache();
    void SendCueList();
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
    // False when the connection was refused for its first frame.
    bool CheckOpening(const QByteArray& bytes);
    void OnUdpData();
    void AnswerRequest(const sReceived& received);
    std::vector<cBrioMessage> SceneRecallReports(const cBrioMessage& request);
    void RecordSync(const sReceived& received);
    void AnswerEditorSync(const sSyncRequest& request, const QByteArray& payload);
    sEditorSyncBehaviour::sAnswer ChooseAnswer(const sSyncRequest& request);

    QTcpServer mServer;
    QTcpSocket* mClient = nullptr;
    QUdpSocket mUdp;
    QUdpSocket mForeignUdp;
    QTimer mKeepAlive;
    bool mStrict = true;
    int mRefused = 0;
    QList<QByteArray> mOpenings;
    bool mAnswerPort = true;
    bool mPlayConsole = false;
    sConsoleBehaviour mBehaviour;
    cSimulatedCueList mCueList;
    bool mPlayEditorSync = false;
    sEditorSyncBehaviour mEditorSync;
    QList<sSyncRequest> mSyncRequests;
    std::map<std::pair<UBYTE, ULONG>, int> mSyncAsked;
    QByteArray mPushedState;
    std::map<UWORD, QByteArray> mPushedScenes;
    std::map<ULONG, QByteArray> mPushedLibraries;
    bool mClientClosed = false;
    quint16 mClientUdpPort = 0;
    QByteArray mTcpBytes;
    QList<sReceived> mTcpMessages;
    QList<sReceived> mUdpMessages;
    std::unique_ptr<cRecorder> mTcpRecorder;
    std::unique_ptr<cRecorder> mUdpRecorder;
};
