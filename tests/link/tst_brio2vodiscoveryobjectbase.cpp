/*
 * Drives the connection handshake without a network and checks its states, requests, callbacks and
 * error codes. sHandshakeHub records the requests and sends simulated replies back through the
 * dispatcher, while ActionTick stands for time, so waits are counted in ticks. cProbeHandshake
 * records the callbacks of the class under test. Each test declares its hub before the handshake,
 * because the hub installs the global system and link and has to be destroyed after it. Data
 * tables supply the failing checks, the timeouts and the unexpected replies.
 */
#include "HandshakeTestHub.h"
#include "LogCapture.h"

#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"
#include "link/handshake/Brio2VoDiscoveryObjectBase.h"
#include "link/handshake/HandshakeRequests.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using tHandshake = cBrio2VoDiscoveryObjectBase;

// The handshake with its callbacks recorded.
class cProbeHandshake : public cBrio2VoDiscoveryObjectBase
{
public:
    // The arguments of one DiscoveryComplete call. The fields keep the order of its parameters,
    // because the callback fills them by position.
    struct sComplete
    {
        UBYTE boxId;
        ULONG hw;
        UBYTE feature;
        UBYTE maintenance;
        ULONG svn;
    };
    explicit cProbeHandshake(int sessionType)
        : cBrio2VoDiscoveryObjectBase(sessionType)
    {}
    // The three callbacks only record and never touch the handshake, so the states a test sees are
    // the work of the base class alone.
    void DiscoveryComplete(UBYTE boxId, ULONG hw, UBYTE feature, UBYTE maintenance, ULONG svn) override
    {
        completes.push_back({boxId, hw, feature, maintenance, svn});
    }
    void SyncComplete() override { ++syncs; }
    void DiscoveryError(int code) override { errors.push_back(code); }

    std::vector<sComplete> completes;
    int syncs = 0;
    std::vector<int> errors;
};

// Keeps a copy of each message it is told of, so a test can check the number and the bytes after
// the run.
class cSubscriber : public cBrioObject
{
public:
    cSubscriber()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage& message) override { received.push_back(message); }
    std::vector<cBrioMessage> received;
};

// Ticks and answers until the handshake rests; returns every state it passed through.
std::vector<int> Run(sHandshakeHub& hub, tHandshake& handshake, const sConsoleBehaviour& behaviour = {})
{
    // The state before the first tick is noted too: a started handshake gives 3 here.
    std::vector<int> states {handshake.DiscoveryState()};
    // Adds a state only when it differs from the last one, so ticks spent waiting leave no
    // repeats. Two changes inside one ActionTick would show only the second.
    auto note = [&] {
        if (handshake.DiscoveryState() != states.back())
            states.push_back(handshake.DiscoveryState());
    };
    // The limit ends the loop if the handshake never rests. States are noted after both calls
    // because a reply moves the handshake during Answer: the tick that sends the discovery request
    // gives 4, the answer gives 5 and the next tick gives 6.
    for (int tick = 0; tick < 2000; ++tick) {
        handshake.ActionTick();
        note();
        hub.Answer(behaviour);
        note();
        if (states.back() == tHandshake::STATE_IDLE || states.back() == tHandshake::STATE_FAILED)
            break;
    }
    return states;
}

// Both ends are included: Range(3, 5) gives 3, 4, 5. A start above the end gives an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> states;
    for (int s = from; s <= to; ++s)
        states.push_back(s);
    return states;
}

// Keeps the order given and drops nothing, so jumps in the state sequence can be written out:
// Range(3, 4) and {2, 0} give 3, 4, 2, 0.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Expected frames have two forms. A long one is 7f, the type, a four-byte length with the low byte
// first, then the payload: 7f0b020000000200 is type 11 with the two bytes 02 00. A short one is f7
// and the seven bytes of a parameter message.
QByteArray Frame(const cBrioMessage& message)
{
    return FrameMessage(message);
}

// A long-form message with a cleared payload, which the caller fills where the content matters.
// Length 0 gives a reply of a type alone.
cBrioMessage Reply(UBYTE type, ULONG length)
{
    cBrioMessage message(length, type);
    message.Clear();
    message.mLongForm = 1;
    return message;
}

// The destination goes in bytes 0 and 1 and the parameter in byte 2, as in the requests:
// f702022000000000 is destination 2, parameter 0x20 = 32.
cBrioMessage ParamReply(UBYTE destination, UBYTE param)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message.Clear();
    message[0] = message[1] = destination;
    message[2] = param;
    return message;
}

// The row of a destination starts at kSyncParamMaskRow times its number. Nothing is bounds-checked
// here, so the caller keeps the destination below kRegistryDestinationCount.
bool RowIsZero(const UBYTE* mask, unsigned destination)
{
    for (std::size_t i = 0; i < kSyncParamMaskRow; ++i) {
        if (mask[kSyncParamMaskRow * destination + i])
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// once if there is none.
class tst_Brio2VoDiscoveryObjectBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalSessionRunsTheWholeSequence();
    void editorSyncStopsAfterTheFactoryFxLibrary();
    void normalMaskAsksPresentRecipientsOnly();
    void failedChecks_data();
    void failedChecks();
    void silenceTimesOutWithTheStepCode_data();
    void silenceTimesOutWithTheStepCode();
    void timeOutFallsOnTheLastTickOfTheWait();
    void replyInTheWrongStateIsLoggedAndIgnored_data();
    void replyInTheWrongStateIsLoggedAndIgnored();
    void lateDiscoveryReplyOverwritesTheIdentity();
    void otherParametersOfReplyDestinationsAreIgnored();
};

void tst_Brio2VoDiscoveryObjectBase::normalSessionRunsTheWholeSequence()
{
    sHandshakeHub hub;
    // Set beforehand so that the offline check at the end shows the session itself cleared the
    // flag.
    hub.system->SetOffline(true);
    cSubscriber updates;
    hub.system->AddToInformList(&updates, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();
    sConsoleBehaviour console;
    // Differs from box 3, which the simulator reports by default, so the value checked later must
    // have come through this reply.
    console.boxId = 2;

    const std::vector<int> states = Run(hub, handshake, console);

    // The numbers do not simply count up: 15 to 17 and 21 are left out, and 43 to 45 run before 34
    // to 42. The run closes with 2 and then 0, the idle state.
    QCOMPARE(states,
        Join({Range(3, 14), Range(18, 20), Range(22, 33), Range(43, 45), Range(34, 42), Range(46, 51), {2, 0}}));
    // One frame for each request, in order. The mask directly follows the feature set request, and
    // both requests to destination 0x1a = 26 go out before those to 29 and 30.
    const std::vector<QByteArray> expected = {
        Hex("7f0100000000"),
        Hex("7f1400000000"),
        Hex("7f0b020000000200"),
        QByteArray(), // the mask, checked below
        Hex("7f0d00000000"),
        Hex("7f0f00000000"),
        Hex("f702022000000000"),
        Hex("f704042500000000"),
        Hex("f704042700000000"),
        Hex("f704042900000000"),
        Hex("f71a1a2600000000"),
        Hex("f71a1a2000000000"),
        Hex("f71d1d2000000000"),
        Hex("f71e1e2000000000"),
        Hex("f702022400000000"),
        Hex("7f0300000000"),
    };
    QCOMPARE(hub.link.sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i].isEmpty())
            QCOMPARE(Frame(hub.link.sent[i]).toHex(), expected[i].toHex());
    }
    const cBrioMessage& mask = hub.link.sent[3];
    // The length bytes 00 20 00 00, low byte first, make 0x2000 = 8192, the size of the mask.
    QCOMPARE(Frame(mask).left(6).toHex(), QByteArray("7f0a00200000"));
    QCOMPARE(mask.GetLength(), ULONG(kSyncParamMaskLength));

    // A full run reports the console once, completes once and gives no error. The same box id and
    // revision must also have reached the system's box info.
    QCOMPARE(handshake.errors.size(), 0u);
    QCOMPARE(handshake.syncs, 1);
    QCOMPARE(handshake.completes.size(), 1u);
    QCOMPARE(handshake.completes[0].boxId, UBYTE(2));
    QCOMPARE(handshake.completes[0].hw, ULONG(1));
    QCOMPARE(handshake.completes[0].feature, UBYTE(6));
    QCOMPARE(handshake.completes[0].maintenance, UBYTE(2));
    QCOMPARE(handshake.completes[0].svn, ULONG(4321));
    QCOMPARE(hub.system->BoxInfo()->GetBoxId(), UBYTE(2));
    QCOMPARE(hub.system->BoxInfo()->SvnRevision(), ULONG(4321));
    QCOMPARE(hub.system->BoxInfo()->ExtraByte(), UBYTE(9));
    QVERIFY(!hub.system->IsOffline());
    QVERIFY(!hub.system->IsEditorSync());
    // The one local NV update, announcing a show.
    QCOMPARE(updates.received.size(), 1u);
    // Destination 0, parameter 0x13 = 19, and 1 in the byte after it.
    QCOMPARE(Frame(updates.received[0]).toHex(), QByteArray("f700001301000000"));
    // The subscriber goes out of scope before the hub, so it leaves the list while both still
    // exist.
    hub.system->RemoveFromInformList(&updates, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
}

void tst_Brio2VoDiscoveryObjectBase::editorSyncStopsAfterTheFactoryFxLibrary()
{
    sHandshakeHub hub;
    cSubscriber updates;
    hub.system->AddToInformList(&updates, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    cProbeHandshake handshake(BRIO_SESSION_EDITOR_SYNC);
    handshake.Start();

    const std::vector<int> states = Run(hub, handshake);

    // After state 11 the sequence jumps to 22, which skips the socket map and MIDI steps, and it
    // ends after 33 without the final sync request.
    QCOMPARE(states, Join({Range(3, 11), Range(22, 33), {2, 0}}));
    std::vector<UBYTE> types;
    for (const cBrioMessage& sent : hub.link.sent)
        types.push_back(sent.mType);
    // Types 1, 20, 11 and 10 are the discovery, users, feature set and mask messages; the four of
    // type 8 are parameter pulls.
    QCOMPARE(types, (std::vector<UBYTE> {1, 20, 11, 10, 8, 8, 8, 8}));
    // The payload starts with 3 here, where a normal session sends 2.
    QCOMPARE(Frame(hub.link.sent[2]).toHex(), QByteArray("7f0b020000000300"));
    QCOMPARE(Frame(hub.link.sent[7]).toHex(), QByteArray("f704042900000000"));
    // The shortened sequence still counts as a complete sync, but no NV update is sent.
    QCOMPARE(handshake.syncs, 1);
    QCOMPARE(updates.received.size(), 0u);
    QVERIFY(hub.system->IsEditorSync());
    QVERIFY(hub.system->IsOffline()); // an editor sync leaves the offline flag alone

    // In an editor sync only these four destinations may have bits in the mask. For them the row
    // is checked only if the recipient is present, as a missing one has nothing to ask for.
    const UBYTE* mask = hub.link.sent[3].GetData();
    for (unsigned d = 0; d < kRegistryDestinationCount; ++d) {
        const bool asked
            = d == DEST_SCENEMANAGER || d == DEST_LIBRARYMANAGER || d == DEST_SHOWMANAGER || d == DEST_USERS;
        if (!asked)
            QVERIFY2(RowIsZero(mask, d), qPrintable(QString::number(d)));
        else if (hub.system->IsRecipientPresent(UBYTE(d)))
            QVERIFY2(!RowIsZero(mask, d), qPrintable(QString::number(d)));
    }
    hub.system->RemoveFromInformList(&updates, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
}

void tst_Brio2VoDiscoveryObjectBase::normalMaskAsksPresentRecipientsOnly()
{
    sHandshakeHub hub;
    // Filled with a value other than zero, so a byte that FillSyncParamMask leaves unwritten
    // cannot pass for a cleared one.
    std::vector<UBYTE> mask(kSyncParamMaskLength, 0xAB);
    FillSyncParamMask(*hub.system, false, mask.data());
    int present = 0;
    for (unsigned d = 0; d < kRegistryDestinationCount; ++d) {
        if (!hub.system->IsRecipientPresent(UBYTE(d))) {
            QVERIFY2(RowIsZero(mask.data(), d), qPrintable(QString::number(d)));
            continue;
        }
        ++present;
        // The expected row comes from the recipient itself, so the test follows any change in what
        // a recipient asks for and checks only where the row is placed.
        std::vector<UBYTE> row(kSyncParamMaskRow, 0);
        hub.system->GetRecipient(UBYTE(d))->GetSyncParamMask(row.data(), row.size(), false);
        QVERIFY(std::equal(row.begin(), row.end(), mask.begin() + kSyncParamMaskRow * d));
    }
    // Keeps the test from passing on a system with hardly any recipients, where nearly every row
    // would just be zero.
    QVERIFY(present > 4);
    // The end of the mask has to be written as zeros too.
    for (std::size_t i = 3840; i < kSyncParamMaskLength; ++i)
        QCOMPARE(mask[i], UBYTE(0));
}

void tst_Brio2VoDiscoveryObjectBase::failedChecks_data()
{
    QTest::addColumn<int>("boxId");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("feature");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("featureAnswer");
    // A value of 10 leaves the simulator's reply as it is; a smaller one makes the reply that
    // short.
    QTest::addColumn<int>("discoveryLength");
    QTest::addColumn<int>("code"); // -1: accepted
    QTest::addColumn<int>("endState");
    QTest::addColumn<QString>("log");
    // Held as int because Qt Test requires the type of a streamed value to match its column, and
    // the enum would not.
    const int accept = sConsoleBehaviour::FEATURE_ACCEPT;
    QTest::newRow("box 4") << 4 << 1 << 6 << false << accept << 10 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("box 5") << 5 << 1 << 6 << false << accept << 10 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("box 6") << 6 << 1 << 6 << false << accept << 10 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("box 8") << 8 << 1 << 6 << false << accept << 10 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("box 0") << 0 << 1 << 6 << false << accept << 10 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("box 7 accepted") << 7 << 1 << 6 << false << accept << 10 << -1 << 0 << "";
    QTest::newRow("box 1 accepted") << 1 << 1 << 6 << false << accept << 10 << -1 << 0 << "";
    QTest::newRow("version 1.7") << 3 << 1 << 7 << false << accept << 10 << 1 << 1 << "Version mixmatch";
    QTest::newRow("version 2.6") << 3 << 2 << 6 << false << accept << 10 << 1 << 1 << "Version mixmatch";
    // The box id and the version are wrong here as well, yet code 2 is expected: the busy flag is
    // checked before both.
    QTest::newRow("busy before all") << 4 << 1 << 7 << true << accept << 10 << 2 << 1 << "Show Manager Busy";
    QTest::newRow("busy") << 3 << 1 << 6 << true << accept << 10 << 2 << 1 << "Show Manager Busy";
    QTest::newRow("refused") << 3 << 1 << 6 << false << int(sConsoleBehaviour::FEATURE_REFUSE) << 10 << 3 << 1 << "";
    QTest::newRow("empty feature reply") << 3 << 1 << 6 << false << int(sConsoleBehaviour::FEATURE_EMPTY) << 10 << 3
                                         << 1 << "";
    // The console is busy, but code 0 is expected instead of 2. Nothing is taken from a reply
    // shorter than 10 bytes, so the box id stays invalid and the busy flag is never seen.
    QTest::newRow("discovery reply of 9 bytes") << 3 << 1 << 6 << true << accept << 9 << 0 << 1 << "Invalid Box Id";
    QTest::newRow("empty discovery reply") << 3 << 1 << 6 << false << accept << 0 << 0 << 1 << "Invalid Box Id";
}

void tst_Brio2VoDiscoveryObjectBase::failedChecks()
{
    QFETCH(int, boxId);
    QFETCH(int, major);
    QFETCH(int, feature);
    QFETCH(bool, busy);
    QFETCH(int, featureAnswer);
    QFETCH(int, discoveryLength);
    QFETCH(int, code);
    QFETCH(int, endState);
    QFETCH(QString, log);
    LogCapture capture;
    sHandshakeHub hub;
    sConsoleBehaviour console;
    console.boxId = UBYTE(boxId);
    console.majorVersion = UBYTE(major);
    console.featureVersion = UBYTE(feature);
    console.busy = busy;
    console.featureAnswer = sConsoleBehaviour::eFeatureAnswer(featureAnswer);
    if (discoveryLength < 10)
        console.shortReplies[Ov_MT_DISCOVERY] = ULONG(discoveryLength);
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();

    Run(hub, handshake, console);

    // A failed check rests in state 1, unlike a timeout, which goes back to idle.
    QCOMPARE(handshake.DiscoveryState(), endState);
    // In an accepted row the whole handshake has run, so it must have synced and stored the box
    // id.
    if (code < 0) {
        QCOMPARE(handshake.errors.size(), 0u);
        QCOMPARE(handshake.syncs, 1);
        QCOMPARE(hub.system->BoxInfo()->GetBoxId(), UBYTE(boxId));
        return;
    }
    // One error and no sync: a failed check reports once and ends the handshake.
    QCOMPARE(handshake.errors, std::vector<int> {code});
    QCOMPARE(handshake.syncs, 0);
    if (!log.isEmpty())
        QCOMPARE(capture.count(log), 1);
    // A console refused at the checks never reaches the box info.
    QCOMPARE(handshake.completes.size(), code == 3 ? 1u : 0u);
    // Code 3 comes from the feature set reply, after the console was already reported as found.
    // The mask would be the next message, so the feature set request must be the last one sent.
    if (code == 3)
        QCOMPARE(hub.link.sent.back().mType, UBYTE(Ov_MT_FEATURE_SET));
}

void tst_Brio2VoDiscoveryObjectBase::silenceTimesOutWithTheStepCode_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("code");
    // Ticks from the one that sends the request to the one that reports the error, the sending
    // tick not counted.
    QTest::addColumn<int>("wait");
    using K = sConsoleBehaviour;
    QTest::newRow("discovery") << K::RequestKey(Ov_MT_DISCOVERY) << 4 << 250;
    QTest::newRow("users") << K::RequestKey(Ov_MT_USERS_SYNC) << 5 << 250;
    QTest::newRow("feature set") << K::RequestKey(Ov_MT_FEATURE_SET) << 6 << 250;
    QTest::newRow("socket maps") << K::RequestKey(Ov_MT_SOCKET_MAPPER_SYNC) << 7 << 500;
    QTest::newRow("midi") << K::RequestKey(Ov_MT_MIDI_STRIP_SYNC) << 9 << 250;
    QTest::newRow("scene cache") << K::PullKey(2, 32) << 10 << 500;
    QTest::newRow("library cache") << K::PullKey(4, 37) << 11 << 500;
    QTest::newRow("factory processing") << K::PullKey(4, 39) << 12 << 500;
    QTest::newRow("factory fx") << K::PullKey(4, 41) << 13 << 500;
    // The codes do not follow the order of the requests: the drive info and USB host pulls, codes
    // 16 and 17, are sent before the stereo and multitrack pulls, codes 14 and 15.
    QTest::newRow("stereo list") << K::PullKey(29, 32) << 14 << 500;
    QTest::newRow("multitrack list") << K::PullKey(30, 32) << 15 << 500;
    QTest::newRow("drive info") << K::PullKey(26, 38) << 16 << 500;
    QTest::newRow("usb host") << K::PullKey(26, 32) << 17 << 500;
    QTest::newRow("scene manager status") << K::PullKey(2, 36) << 18 << 250;
    QTest::newRow("sync") << K::RequestKey(Ov_MT_SYNC) << 19 << 500;
    // With -1 no request is left unanswered. The test cuts the socket map reply short instead and
    // expects the handshake to finish.
    QTest::newRow("short socket map reply") << -1 << 7 << 500;
}

void tst_Brio2VoDiscoveryObjectBase::silenceTimesOutWithTheStepCode()
{
    QFETCH(int, request);
    QFETCH(int, code);
    QFETCH(int, wait);
    LogCapture capture;
    sHandshakeHub hub;
    sConsoleBehaviour console;
    // The simulator answers all requests but this one, so the handshake reaches the step under
    // test by its normal path.
    if (request >= 0)
        console.silentTo.insert(request);
    else // a socket map reply the system refuses still tells the handshake
        console.shortReplies[Ov_MT_SOCKET_MAPPER_SYNC] = 100;
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();

    int ticksSinceRequest = -1;
    std::size_t sentBefore = 0;
    // Stops at the first error or at completion; the tick limit covers a handshake that does
    // neither.
    for (int tick = 0; tick < 5000 && handshake.errors.empty() && handshake.syncs == 0; ++tick) {
        handshake.ActionTick();
        // A longer list means this tick sent something, so the count starts again at 0. Hence the
        // final count belongs to the last request, the unanswered one. Answer comes after the
        // counting, so a reply takes effect from the next tick.
        if (hub.link.sent.size() != sentBefore) {
            sentBefore = hub.link.sent.size();
            ticksSinceRequest = 0;
        } else {
            ++ticksSinceRequest;
        }
        hub.Answer(console);
    }
    if (request < 0) {
        // The refused maps still told the handshake, which went on to the end.
        QVERIFY(handshake.errors.empty());
        QCOMPARE(handshake.syncs, 1);
        return;
    }
    QCOMPARE(handshake.errors, std::vector<int> {code});
    QCOMPARE(ticksSinceRequest, wait);
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_IDLE));
    // Confirms that the handshake stopped at the silenced request and not at an earlier or later
    // step.
    QCOMPARE(cConsoleSimulator::RequestKeyOf(hub.link.sent.back()), request);
}

void tst_Brio2VoDiscoveryObjectBase::timeOutFallsOnTheLastTickOfTheWait()
{
    sHandshakeHub hub;
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();
    handshake.ActionTick(); // sends the discovery request
    // With the sending tick this makes 250 ticks, one short of the timeout.
    for (int i = 0; i < 249; ++i)
        handshake.ActionTick();
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_WAITING_DISCOVERY_REPLY));
    QVERIFY(handshake.errors.empty());
    // A reply that arrives before the last tick of the wait is still accepted.
    hub.Answer();
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_CHECK_DISCOVERY_REPLY));

    // Its request stays unanswered, because Answer is not called again.
    cProbeHandshake silent(BRIO_SESSION_NORMAL);
    silent.Start();
    // One tick sends the request and 249 wait, so there is no error yet. The next tick is the
    // 250th of the wait and reports code 4.
    for (int i = 0; i < 250; ++i)
        silent.ActionTick();
    QVERIFY(silent.errors.empty());
    silent.ActionTick();
    QCOMPARE(silent.errors, std::vector<int> {4});
    QCOMPARE(silent.DiscoveryState(), int(tHandshake::STATE_IDLE));
}

void tst_Brio2VoDiscoveryObjectBase::replyInTheWrongStateIsLoggedAndIgnored_data()
{
    // Type 8 is a parameter message, the only kind for which the destination and parameter columns
    // are used.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dest");
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("log");
    QTest::newRow("discovery") << 2 << 0 << 0 << "Unexpected Ov_MT_DISCOVERY_REPLY this:";
    QTest::newRow("users") << 21 << 0 << 0 << "Unexpected Ov_MT_USERS_SYNC_REPLY DiscoveryState():0";
    QTest::newRow("feature set") << 12 << 0 << 0 << "Unexpected Ov_MT_FEATURE_SET_REPLY mCurrentState:0";
    QTest::newRow("socket maps") << 14 << 0 << 0 << "Unexpected Ov_MT_SOCKET_MAPPER_SYNC_REPLY DiscoveryState():0";
    QTest::newRow("midi") << 16 << 0 << 0 << "Unexpected Ov_MT_MIDI_STRIP_SYNC_REPLY DiscoveryState():0";
    QTest::newRow("sync") << 4 << 0 << 0 << "Unexpected Ov_MT_SYNC_REPLY DiscoveryState():0";
    QTest::newRow("scene cache") << 8 << 2 << 33
                                 << "Unexpected PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY DiscoveryState():0";
    QTest::newRow("status") << 8 << 2 << 37 << "Unexpected PARAM_SCENEMANAGER_STATUS_PULL_REPLY DiscoveryState():0";
    QTest::newRow("lib cache") << 8 << 4 << 38
                               << "Unexpected PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY DiscoveryState():0";
    QTest::newRow("factory proc") << 8 << 4 << 40
                                  << "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY DiscoveryState():0";
    QTest::newRow("factory fx") << 8 << 4 << 42
                                << "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY DiscoveryState():0";
    // A reply's parameter is not always one above its request's. Destination 2 answers 32 with 33,
    // but here 29 answers 32 with 36, and below 26 answers 32 with 28.
    QTest::newRow("stereo") << 8 << 29 << 36
                            << "Unexpected PARAM_TZD_HOST_STEREO_REC_REMOTE_PULL_REPLY DiscoveryState():0";
    QTest::newRow("multi") << 8 << 30 << 33 << "Unexpected PARAM_TZD_HOST_MULTI_REMOTE_PULL_REPLY DiscoveryState():0";
    QTest::newRow("drive info") << 8 << 26 << 39
                                << "Unexpected STATE_WAITING_TZDRIVEINFO_PULL_REPLY DiscoveryState():0";
    QTest::newRow("usb host") << 8 << 26 << 28 << "Unexpected STATE_WAITING_TZDRIVEINFO_PULL_REPLY DiscoveryState():0";
}

void tst_Brio2VoDiscoveryObjectBase::replyInTheWrongStateIsLoggedAndIgnored()
{
    QFETCH(int, type);
    QFETCH(int, dest);
    QFETCH(int, param);
    QFETCH(QString, log);
    sHandshakeHub hub;
    // Timed out at the discovery step: idle from then on.
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();
    // One tick to send and 250 to time out, which leaves one error recorded.
    for (int i = 0; i < 251; ++i)
        handshake.ActionTick();
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_IDLE));

    // Created only now, so that nothing logged during the timeout is counted.
    LogCapture capture;
    cBrioMessage reply = type == Ov_MT_PARAM ? ParamReply(UBYTE(dest), UBYTE(param)) : Reply(UBYTE(type), 0);
    // Handed over directly, so the result does not depend on how the dispatcher delivers messages.
    handshake.EntrypointMessage(reply);
    QCOMPARE(capture.count(log), 1);
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_IDLE));
    // A further tick shows that the reply did not restart the sequence. The single error is the
    // one from the timeout.
    handshake.ActionTick();
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_IDLE));
    QCOMPARE(handshake.errors.size(), 1u);
    QCOMPARE(handshake.syncs, 0);
}

void tst_Brio2VoDiscoveryObjectBase::lateDiscoveryReplyOverwritesTheIdentity()
{
    LogCapture capture;
    sHandshakeHub hub;
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    handshake.Start();
    handshake.ActionTick();
    hub.Answer();
    handshake.ActionTick(); // checked and accepted: box 3
    handshake.ActionTick(); // users sync sent: state 7
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_WAITING_USERS_SYNC_REPLY));
    // Ten bytes long, as a shorter reply would not be read. Box 7 with version 1.6 would also pass
    // the checks.
    cBrioMessage late = Reply(Ov_MT_DISCOVERY_REPLY, 10);
    late[0] = 7;
    late[1] = 1;
    late[2] = 6;
    hub.system->SendLocalMessage(late, nullptr);
    // The identity is overwritten although the state does not move, so BoxId() may change after
    // the checks have passed.
    QCOMPARE(handshake.BoxId(), UBYTE(7));
    // The 7 in this text is the state, waiting for the users reply, and not the new box id.
    QCOMPARE(capture.count(QStringLiteral("DiscoveryState():7")), 1);
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_WAITING_USERS_SYNC_REPLY));

    // A users reply while waiting for the feature set stays unexpected.
    hub.Answer();
    // The first tick handles the users reply and the second sends the feature set request, which
    // leads to state 10.
    handshake.ActionTick();
    handshake.ActionTick();
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_WAITING_FEATURE_SET_REPLY));
    cBrioMessage users = Reply(Ov_MT_USERS_SYNC_REPLY, 720);
    hub.system->SendLocalMessage(users, nullptr);
    QCOMPARE(capture.count(QStringLiteral("Unexpected Ov_MT_USERS_SYNC_REPLY DiscoveryState():10")), 1);
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_WAITING_FEATURE_SET_REPLY));
}

void tst_Brio2VoDiscoveryObjectBase::otherParametersOfReplyDestinationsAreIgnored()
{
    sHandshakeHub hub;
    cProbeHandshake handshake(BRIO_SESSION_NORMAL);
    LogCapture capture;
    // These destinations do send replies the handshake waits for, but none of them under parameter
    // 34. Such a message is passed over without a log line, unlike a real reply at the wrong time.
    for (UBYTE dest : {UBYTE(2), UBYTE(4), UBYTE(26), UBYTE(29), UBYTE(30)}) {
        cBrioMessage other = ParamReply(dest, 34);
        handshake.EntrypointMessage(other);
    }
    // Shorter than a parameter message, so it must be ignored rather than read as one.
    cBrioMessage tooShort(3, Ov_MT_PARAM);
    tooShort.Clear();
    handshake.EntrypointMessage(tooShort);
    // A type that has no part in the handshake.
    cBrioMessage meters = Reply(Ov_MT_RTA_METERS, 4);
    handshake.EntrypointMessage(meters);
    QCOMPARE(capture.count(QStringLiteral("Unexpected")), 0);
    QCOMPARE(handshake.DiscoveryState(), int(tHandshake::STATE_IDLE));
}

// The tests need an event loop at most and no windows, so the main function creates a
// QCoreApplication. The moc file is included below because the Q_OBJECT class is declared in a
// source file.
QTEST_GUILESS_MAIN(tst_Brio2VoDiscoveryObjectBase)
#include "tst_brio2vodiscoveryobjectbase.moc"
