/*
 * Tests how local changes are answered in the console's place when the system is offline, and
 * which of those answers also occur online. A test sets the mode, puts recorders on inform lists,
 * and sends a parameter message as a driver would; the system stores the change, passes it to the
 * console link and shows it to the responder chain, whose replies reach the recorders before the
 * send returns. Tests then compare the recorded bytes, and often the live state, with hand-built
 * values. State and inform lists are shared with the dispatch thread, so they are touched under
 * the system lock.
 */
#include "core/system/BrioSystem.h"
#include "core/threads/SyscallThread.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/responders/DestinationResponder.h"
#include "mirror/processing/FXRecipient.h"
#include "mirror/processing/InsertRecipient.h"
#include "mirror/meters/RTARecipient.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/library/FXParamTable.h"
#include "state/live/LiveState.h"
#include "state/records/NVPacking.h"

#include "DispatchLocked.h"
#include "LogCapture.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

using ProcessingTest::cRecorder;

// A destination the console family leaves to the null recipient.
constexpr UBYTE kFreeDestination = 100;
using ProcessingTest::ParamMessage;

// Records the NV updates every recipient is handed.
class cUpdateRecorder : public cRecipientBase
{
public:
    // Takes the place of a recipient in the system and keeps, in order, byte 2 and the 32-bit
    // number at byte 3 of each update it is handed.
    cUpdateRecorder()
        : cRecipientBase(nullptr, 1, 1)
    {}
    void NVUpdate(cBrioMessage& message) override { updates.push_back({message[2], message.ReadULONG(3)}); }
    std::vector<std::pair<int, ULONG>> updates;
};

// Stands in for the console link: keeps what would go to the console.
class cConsoleLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        // The bytes are copied, so what was sent can be compared after the message itself is gone.
        sent.append(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    QList<QByteArray> sent;
};

// Builds an expected message. It takes ints so that rows can mix constants, channel numbers and
// plain bytes; each is cut to its low eight bits.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

QByteArray Bytes(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength()));
}

// The insert routes message: sends and return at 7, 11 and 15, the insert at 19.
cBrioMessage InsertRoutes(UBYTE channel, UBYTE setting)
{
    // The length is given explicitly because the message outgrows a plain parameter message, and
    // clearing it first leaves zeros in the bytes not set below.
    cBrioMessage message(cInsertRecipient::kRoutesMessageLength, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = 1;
    // Parameter messages carry the destination twice, in bytes 0 and 1, which is why the expected
    // byte lists here mostly open with a repeated number.
    message[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
    message[PARAM_BYTE_DEST] = DEST_INSERT;
    message[PARAM_BYTE_PARAM] = cInsertRecipient::PARAM_INSERT_ROUTES;
    message[PARAM_BYTE_CHANNEL] = channel;
    // Records sit four bytes apart: 7, 11 and 15, so the third ends right before the setting at
    // 19.
    PackRecord(sNVRouting {5, 26, 0}, message.GetData() + 7);
    PackRecord(sNVRouting {}, message.GetData() + 11);
    PackRecord(sNVRouting {12, 1, 0}, message.GetData() + 15);
    // This is the value the test reads back from the live state to see that the routes took
    // effect.
    message[19] = setting;
    message[20] = 1;
    return message;
}

// Mixes are also channels, numbered from 72, so the type of mix m is the type of channel 72 + m.
// With no match it returns 0xFF, which the caller catches by comparing with kNVMixCount.
UBYTE FirstMixOfType(eChannelType type)
{
    for (UBYTE m = 0; m < kNVMixCount; ++m) {
        if (GetChannelType(72u + m) == type)
            return m;
    }
    return 0xFF;
}

} // namespace

// The offline responder chain as the factory builds it, on the real console system
// with its dispatch thread running; local changes come from a driver-like sender.
class tst_OfflineResponders : public QObject
{
    Q_OBJECT

    cTZBrio2System* mSystem = nullptr;
    // Remade for each row by init and torn down in a fixed order by cleanup.
    std::unique_ptr<cSyscallThread> mDispatch;
    std::unique_ptr<cProbe> mDriver;

    // Returns a reference into the live state, not a copy, so the callers hold the system lock for
    // as long as they use it.
    sNVData& State() { return mSystem->GetLiveState()->State(); }

    // A local object's change: stored, sent to the console, shown to the chain.
    void Send(cBrioMessage message) { mDriver->SendMessage(message); }
    void Send(UBYTE destination, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        Send(ParamMessage(destination, param, channel, mix, value));
    }
    // Subscribes the object to one parameter on whatever channel it is sent for. The list refers
    // to the object itself, so each test takes its recorder off again before the recorder goes out
    // of scope.
    void Listen(cBrioObject* object, UBYTE destination, UBYTE param)
    {
        cBrioSystemLocker lock;
        QVERIFY(mSystem->AddToAllChannelInformList(object, destination, param));
    }
    void Forget(cBrioObject* object, UBYTE destination, UBYTE param)
    {
        cBrioSystemLocker lock;
        // Takes the lock itself. Tests that already hold it at their end make this call directly
        // instead.
        mSystem->RemoveFromAllChannelInformList(object, destination, param);
    }

private Q_SLOTS:
    // Runs before each test and each data row, so state changed by one row is not seen by the
    // next. The system comes first because the thread and the driver both work on it.
    void init()
    {
        mSystem = dynamic_cast<cTZBrio2System*>(CreateProtocolSystem());
        QVERIFY(mSystem);
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
        mDriver = std::make_unique<cProbe>();
    }
    void cleanup()
    {
        // Reverse of the order in init: the driver and the dispatch thread must be gone before the
        // system they use is deleted.
        mDriver.reset();
        mDispatch.reset();
        delete mSystem;
        mSystem = nullptr;
    }

    void factoryBuildsTheResponders()
    {
        // The cast doubles as a check that the factory installed this kind of root and not some
        // other responder.
        auto* root = dynamic_cast<cTZMessageResponder*>(mSystem->ResponderChain());
        QVERIFY(root);
        const std::pair<UBYTE, const char*> expected[] = {{DEST_COMP, "cCompResponder"}, {DEST_GATE, "cGateResponder"},
            {DEST_NAMECOLOUR, "cNameAndColourResponder"}, {DEST_COPYPASTERESET, "cCopyPasteResetResponder"},
            {DEST_MIXER_CONFIG, "cMixerConfigResponder"}, {DEST_MIXER, "cMixerResponder"},
            {DEST_SCENEMANAGER, "cSceneManagerResponder"}, {DEST_LIBRARYMANAGER, "cLibraryManagerResponder"},
            {DEST_FX, "cFXResponder"}, {DEST_MONITOR, "cMonitorResponder"}, {DEST_INSERT, "cInsertResponder"},
            {DEST_RTA, "cRTAResponder"}};
        for (const auto& [destination, name] : expected) {
            cDestinationResponder* responder = root->Responder(destination);
            // Stops before the pointer is used, and puts the name of the absent responder into the
            // failure text.
            QVERIFY2(responder, name);
            QCOMPARE(responder->GetName(), name);
            QCOMPARE(responder->Destination(), int(destination));
            QCOMPARE(responder->ScanStyle(), BRIO_OBJ_SCAN_NEVER);
        }
    }

    void sideChainSourceBecomesARoute_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QByteArray>("expected");
        // The change goes to channel 5, so source 5 means keying from itself. That gives router
        // parameter 12 on channel 5, where a different source gives parameter 13 on the source's
        // channel, as with 9 in the next row. Byte 5 holds the keyed channel, and the last byte is
        // 36 for the compressor and 34 for the gate.
        QTest::newRow("comp keys itself") << int(DEST_COMP) << 42 << 5 << true << Bytes({11, 11, 12, 5, 0, 5, 36});
        QTest::newRow("comp keyed by 9") << int(DEST_COMP) << 42 << 9 << true << Bytes({11, 11, 13, 9, 13, 5, 36});
        // An empty byte array means that no route may appear: online the console answers, and
        // other parameters have no route to make.
        QTest::newRow("comp online") << int(DEST_COMP) << 42 << 9 << false << QByteArray();
        QTest::newRow("comp other param") << int(DEST_COMP) << 41 << 9 << true << QByteArray();
        QTest::newRow("gate keys itself") << int(DEST_GATE) << 19 << 5 << true << Bytes({11, 11, 12, 5, 0, 5, 34});
        QTest::newRow("gate keyed by 9") << int(DEST_GATE) << 19 << 9 << true << Bytes({11, 11, 13, 9, 13, 5, 34});
        QTest::newRow("gate online") << int(DEST_GATE) << 19 << 9 << false << QByteArray();
    }
    void sideChainSourceBecomesARoute()
    {
        QFETCH(int, destination);
        QFETCH(int, param);
        QFETCH(int, source);
        QFETCH(bool, offline);
        QFETCH(QByteArray, expected);
        mSystem->SetOffline(offline);
        cRecorder router;
        Listen(&router, DEST_ROUTER, 12);
        Listen(&router, DEST_ROUTER, 13);
        cConsoleLink console;
        iUnitLink* realLink = GetUnitLink();
        // The link is global and this one is a local object, so the real link is put back before
        // the first comparison, which may return early.
        SetUnitLink(&console);
        Send(UBYTE(destination), UBYTE(param), 5, 0, UWORD(source));
        SetUnitLink(realLink);
        // The route stands in for the console's answer: it never goes to the console.
        QCOMPARE(console.sent.size(), 1);
        // No waiting is needed: a reply is recorded before Send returns.
        QCOMPARE(router.count(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty())
            QCOMPARE(router.messages.first(), expected);
        Forget(&router, DEST_ROUTER, 12);
        Forget(&router, DEST_ROUTER, 13);
    }

    void nameRequestIsAnsweredAsDestinationZero_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("online") << false;
    }
    void nameRequestIsAnsweredAsDestinationZero()
    {
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        cRecorder names;
        {
            cBrioSystemLocker lock;
            // Listens at index 4, which is the request's byte 4 and not the 2 in its byte 3.
            QVERIFY(mSystem->AddToInformListAt(&names, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 4));
        }
        // Sixteen bytes follow the usual parameter part to hold the name.
        cBrioMessage request(kParamMessageLength + 16, Ov_MT_PARAM);
        request.Clear();
        request.mLongForm = 1;
        const char name[] = "Kick In";
        // sizeof counts the closing zero, so "Kick In" copies eight bytes; the other eight stay
        // zero from Clear.
        for (ULONG i = 0; i < sizeof(name); ++i)
            request[kParamMessageLength + i] = UBYTE(name[i]);
        request[0] = request[1] = DEST_NAMECOLOUR;
        request[2] = 12;
        request[3] = 2;
        request[4] = 4;
        Send(request);
        QCOMPARE(names.count(), offline ? 1 : 0);
        if (offline) {
            QByteArray expected = Bytes(request);
            // The answer is the request with two bytes changed. Byte 0 keeps DEST_NAMECOLOUR; byte
            // 1 and the parameter change, and the name comes back untouched.
            expected[1] = char(DEST_REGISTRY);
            expected[2] = char(PARAM_BASE_NAME_COLOUR);
            QCOMPARE(names.messages.first(), expected);
        }
        cBrioSystemLocker lock;
        mSystem->RemoveFromInformListAt(&names, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 4);
    }

    void mixerConfigurationChangeAnnouncesTheUpdate_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("online") << false;
    }
    void mixerConfigurationChangeAnnouncesTheUpdate()
    {
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        // Allocated with new because the system takes it over. It stays readable here, since the
        // system is not deleted until cleanup.
        auto* updates = new cUpdateRecorder;
        cRecorder drivers;
        {
            cBrioSystemLocker lock;
            mSystem->SetRecipient(kFreeDestination, updates); // owned by the system from here
        }
        Listen(&drivers, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        UWORD current = 0;
        {
            cBrioSystemLocker lock;
            // Reads the value now in force so that the send below repeats it: the announcement
            // must come even when nothing changes.
            current = UWORD(mSystem->GetRecipient(DEST_MIXER_CONFIG)->GetNVValueForParam(0, 0, 13, nullptr));
        }
        Send(DEST_MIXER_CONFIG, 13, 0, 0, current);
        using tUpdates = std::vector<std::pair<int, ULONG>>;
        if (offline) {
            // Recipients get the update twice, as 1 and then 2, while the driver listening below
            // hears of it once.
            QCOMPARE(updates->updates, (tUpdates {{1, NV_UPDATE_MIXERCONFIG}, {2, NV_UPDATE_MIXERCONFIG}}));
            QCOMPARE(drivers.count(), 1);
            QCOMPARE(drivers.messages.first(), Bytes({0, 0, 19, 3, 0, 0, 0}));
        } else {
            QCOMPARE(updates->updates, tUpdates {});
            QCOMPARE(drivers.count(), 0);
        }
        Forget(&drivers, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }

    void mixWideSwitchesExpandPerChannel_data()
    {
        QTest::addColumn<int>("mixType");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("expands");
        // Parameter 31 assigns with 0 and unassigns with 1; parameter 32 is pre-fader with 1 and
        // post-fader with 0. Unlike most replies in these tests, the expansion happens online as
        // well.
        QTest::newRow("assign aux offline") << int(CH_TYPE_AUX) << 31 << 0 << true << true;
        QTest::newRow("assign aux online") << int(CH_TYPE_AUX) << 31 << 0 << false << true;
        QTest::newRow("unassign aux") << int(CH_TYPE_AUX) << 31 << 1 << true << true;
        QTest::newRow("assign FX send") << int(CH_TYPE_FX_SEND) << 31 << 0 << true << true;
        QTest::newRow("assign group") << int(CH_TYPE_GROUP) << 31 << 0 << true << true;
        // A type without the switch must produce no per-channel message at all.
        QTest::newRow("assign main: no such switch") << int(CH_TYPE_MAIN) << 31 << 0 << true << false;
        QTest::newRow("pre-fader aux") << int(CH_TYPE_AUX) << 32 << 1 << true << true;
        QTest::newRow("post-fader aux online") << int(CH_TYPE_AUX) << 32 << 0 << false << true;
        QTest::newRow("pre-fader group: no such switch") << int(CH_TYPE_GROUP) << 32 << 1 << true << false;
    }
    void mixWideSwitchesExpandPerChannel()
    {
        QFETCH(int, mixType);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(bool, offline);
        QFETCH(bool, expands);
        mSystem->SetOffline(offline);
        const UBYTE mix = FirstMixOfType(eChannelType(mixType));
        // Also catches the 0xFF that stands for no mix of this type, before it is used as an
        // index.
        QVERIFY(mix < kNVMixCount);
        const bool assign = param == 31;
        // One mix-wide message becomes many channel messages: 31 turns into parameter 13, and 32
        // into parameter 15.
        const UBYTE perChannel = assign ? 13 : 15;
        const UBYTE flag = assign ? kNVSendAssigned : kNVSendPreFader;
        const UBYTE sendFlag = assign ? CH_SEND_ASSIGN : CH_SEND_PRE_FADER;
        // Start from the opposite of what the switch asks for, so every write shows.
        {
            cBrioSystemLocker lock;
            const bool want = assign ? value == 0 : value == 1;
            for (unsigned c = 0; c < kNVChannelCount; ++c) {
                UBYTE& f = State().sends[c][mix].flags;
                // To test assigning, the flag is first cleared on each channel; to test
                // unassigning, it is first set. A channel that was skipped would then keep the
                // wrong value.
                f = UBYTE(want ? (f & ~flag) : (f | flag));
            }
        }
        cRecorder sends;
        Listen(&sends, DEST_MIXER, perChannel);
        Send(DEST_MIXER, UBYTE(param), 0, mix, UWORD(value));

        cBrioSystemLocker lock;
        std::vector<QByteArray> expected;
        // For an FX send mix, channel mix + 29 is that effect's own return.
        const UBYTE fxReturn = UBYTE(mix + 29);
        // Rebuilds the expected messages from channel 0 upwards. When nothing should expand, the
        // loop does not run and the list stays empty.
        for (unsigned c = 0; c < kNVChannelCount && expands; ++c) {
            // Channels whose type has no such send to this type of mix are passed over, so they
            // must not show up in the recording either.
            if (!(ChannelSendFlags(GetChannelType(c), ULONG(mixType)) & sendFlag))
                continue;
            UBYTE on = assign ? (value == 0) : (value == 1);
            // Assigning the mix leaves the effect's own return out: it still gets a message, but
            // with 0.
            if (assign && mixType == CH_TYPE_FX_SEND && c == fxReturn)
                on = 0;
            expected.push_back(Bytes({DEST_MIXER, DEST_MIXER, perChannel, int(c), mix, on, 0}));
            QCOMPARE(bool(State().sends[c][mix].flags & flag), bool(on));
        }
        // Compared before the loop below, which indexes both lists with the same number.
        QCOMPARE(sends.count(), int(expected.size()));
        for (int i = 0; i < sends.count(); ++i)
            QCOMPARE(sends.messages[i], expected[std::size_t(i)]);
        if (expands) {
            // Input 0 always has the switch; the mix itself never sends to itself.
            QCOMPARE(sends.messages.first()[3], char(0));
            for (const QByteArray& m : sends.messages)
                QVERIFY(UBYTE(m[3]) != 72 + mix);
        }
        if (assign && mixType == CH_TYPE_FX_SEND && value == 0) {
            QVERIFY(!(State().sends[fxReturn][mix].flags & kNVSendAssigned));
            // The next channel is assigned as usual, which shows that the exception covers a
            // single return.
            QVERIFY(State().sends[fxReturn + 1][mix].flags & kNVSendAssigned);
        }
        // The lock taken above is still held here, so the list is changed directly and not through
        // Forget.
        mSystem->RemoveFromAllChannelInformList(&sends, DEST_MIXER, perChannel);
    }

    void mixWideSwitchOfAMixPastTheStateIsDropped()
    {
        LogCapture log;
        cRecorder sends;
        Listen(&sends, DEST_MIXER, 13);
        // The mode is left as it is, because these switches expand online and offline alike. Both
        // mixes lie past the stored ones, so each send must end in a log line and no channel
        // message.
        Send(DEST_MIXER, 31, 0, 50, 0);
        Send(DEST_MIXER, 32, 0, 255, 1);
        QCOMPARE(sends.count(), 0);
        QCOMPARE(log.count(QStringLiteral("cMixerResponder::EntrypointMessage - mix 50 out of range")), 1);
        QCOMPARE(log.count(QStringLiteral("cMixerResponder::EntrypointMessage - mix 255 out of range")), 1);
        Forget(&sends, DEST_MIXER, 13);
    }

    void lockingATapDelaySetsItsDelayTimes_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("replies");
        // A reply count of 2 stands for the two delay times, held in parameter slots 0 and 1.
        QTest::newRow("tap delay locked") << 2 << int(FX_PROG_DELAY) << true << true << 2;
        // The rack's units are numbered 0 to 15, so this is the upper edge.
        QTest::newRow("tap delay, last unit") << 15 << int(FX_PROG_DELAY) << true << true << 2;
        QTest::newRow("tap delay locked online") << 2 << int(FX_PROG_DELAY) << true << false << 0;
        QTest::newRow("tap delay unlocked") << 2 << int(FX_PROG_DELAY) << false << true << 0;
        QTest::newRow("another program") << 2 << int(FX_PROG_ECHO) << true << true << 0;
    }
    void lockingATapDelaySetsItsDelayTimes()
    {
        QFETCH(int, unit);
        QFETCH(int, program);
        QFETCH(bool, locked);
        QFETCH(bool, offline);
        QFETCH(int, replies);
        mSystem->SetOffline(offline);
        const UBYTE lockSlot = cFXRecipient::GetParameterIndexFromProgType(FX_PROG_DELAY, FX_PARAM_LOCK_GLOBAL);
        // Slots 0 and 1 are the delay times; were the lock one of them, the driver's own message
        // could pass for a reply.
        QVERIFY(lockSlot > 1);
        // Locked is the parameter's highest value, so one less serves as the unlocked case.
        const UWORD lockedValue = cFXParamTable::GetDescriptor(FX_PARAM_LOCK_GLOBAL).max;
        // The two bytes differ, so a swapped order would show: the message carries 0x34 and then
        // 0x12.
        const UWORD tempo = 0x1234;
        {
            cBrioSystemLocker lock;
            State().fxUnits[unit].fxType = UBYTE(program);
            // Zeroed so that the checks at the end can tell a stored tempo from a left-over value.
            State().fxUnits[unit].params[0] = State().fxUnits[unit].params[1] = 0;
            // The tempo that a locking unit copies into its delay times.
            State().monitorSetting = tempo;
        }
        cRecorder fx;
        Listen(&fx, DEST_FX, 12);
        cConsoleLink console;
        iUnitLink* realLink = GetUnitLink();
        SetUnitLink(&console);
        Send(DEST_FX, 12, UBYTE(unit), lockSlot, locked ? lockedValue : UWORD(lockedValue - 1));
        SetUnitLink(realLink);
        // What the driver sent comes first; it reaches the other subscribers too. The
        // delay times go to the console as well, as a driver's change would.
        QCOMPARE(fx.count(), 1 + replies);
        // Unlike the side-chain route, these replies do go to the console, so both recordings hold
        // one message more than there are replies.
        QCOMPARE(console.sent.size(), 1 + replies);
        for (int i = 0; i < replies; ++i) {
            QCOMPARE(fx.messages[1 + i], Bytes({DEST_FX, DEST_FX, 12, unit, i, 0x34, 0x12}));
            QCOMPARE(console.sent[1 + i], fx.messages[1 + i]);
        }
        cBrioSystemLocker lock;
        // The replies are stored too, not just sent; rows without replies must leave the zeros in
        // place.
        QCOMPARE(State().fxUnits[unit].params[0], replies ? tempo : UWORD(0));
        QCOMPARE(State().fxUnits[unit].params[1], replies ? tempo : UWORD(0));
        mSystem->RemoveFromAllChannelInformList(&fx, DEST_FX, 12);
    }

    void fxParameterOfAUnitPastTheRackIsLogged()
    {
        LogCapture log;
        cRecorder fx;
        Listen(&fx, DEST_FX, 12);
        const UBYTE lockSlot = cFXRecipient::GetParameterIndexFromProgType(FX_PROG_DELAY, FX_PARAM_LOCK_GLOBAL);
        // Unit 16 is the first past the last one, 15. The value is the locking one, so the unit
        // number alone has to stop the reply.
        Send(DEST_FX, 12, 16, lockSlot, cFXParamTable::GetDescriptor(FX_PARAM_LOCK_GLOBAL).max);
        QCOMPARE(log.count(QStringLiteral("cFXResponder::EntrypointMessage - FX Index(Channel:16)  out of bounds")), 1);
        QVERIFY(fx.count() <= 1); // at most what the driver sent itself
        Forget(&fx, DEST_FX, 12);
    }

    void globalTempoReachesEveryLockedTapDelay_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("online") << false;
    }
    void globalTempoReachesEveryLockedTapDelay()
    {
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        const UBYTE lockSlot = cFXRecipient::GetParameterIndexFromProgType(FX_PROG_DELAY, FX_PARAM_LOCK_GLOBAL);
        const UWORD lockedValue = cFXParamTable::GetDescriptor(FX_PARAM_LOCK_GLOBAL).max;
        {
            cBrioSystemLocker lock;
            // Gives each unit a program that ignores the tempo, so that the ones set below are the
            // only candidates.
            for (sNVFXUnit& unit : State().fxUnits)
                unit.fxType = FX_PROG_ECHO;
            for (int u : {3, 9, 12})
                State().fxUnits[u].fxType = FX_PROG_DELAY;
            // Written straight into the state, so no responder reacts to the locks before the
            // tempo is sent.
            State().fxUnits[3].params[lockSlot] = lockedValue;
            State().fxUnits[9].params[lockSlot] = UWORD(lockedValue - 1); // runs free
            State().fxUnits[12].params[lockSlot] = lockedValue;
            State().fxUnits[5].params[lockSlot] = lockedValue; // not a tap delay
        }
        cRecorder fx;
        Listen(&fx, DEST_FX, 12);
        cBrioMessage tempo = ParamMessage(DEST_MONITOR, 34, 0, 0, 0);
        // The tempo is a 32-bit number that starts at the channel byte, so it overwrites the
        // channel, mix and value bytes that ParamMessage filled with zeros.
        tempo.WriteULONG(PARAM_BYTE_CHANNEL, 0x0456);
        Send(tempo);
        if (!offline) {
            QCOMPARE(fx.count(), 0);
        } else {
            // Units 3 and 12 answer, in unit order and with slot 0 before slot 1. Unit 9 is not
            // locked and unit 5 runs another program, so neither appears.
            const std::vector<QByteArray> expected {Bytes({23, 23, 12, 3, 0, 0x56, 0x04}),
                Bytes({23, 23, 12, 3, 1, 0x56, 0x04}), Bytes({23, 23, 12, 12, 0, 0x56, 0x04}),
                Bytes({23, 23, 12, 12, 1, 0x56, 0x04})};
            QCOMPARE(std::vector<QByteArray>(fx.messages.begin(), fx.messages.end()), expected);
            cBrioSystemLocker lock;
            // Checks the last reply's effect on the state, which shows that the replies were
            // stored as well as sent.
            QCOMPARE(State().fxUnits[12].params[1], UWORD(0x0456));
        }
        Forget(&fx, DEST_FX, 12);
    }

    void insertRoutesTakeEffectThroughTheEcho()
    {
        // Online the console's echo, which arrives through the dispatch thread.
        mSystem->SetOffline(false);
        cProbe routes;
        {
            cBrioSystemLocker lock;
            QVERIFY(mSystem->AddToInformListAt(&routes, DEST_INSERT, 13, 3));
            // Starts from 0 so that the 7 and the 9 sent below are both visible as changes.
            State().channels[3].insert.setting = 0;
        }
        Send(InsertRoutes(3, 7));
        // Online the driver's own message changes nothing for listeners yet; the routes count once
        // the console has repeated them.
        QCOMPARE(routes.received, 0);
        // Plays the console's part by posting the same message to the dispatch thread.
        PostBrioMessage(InsertRoutes(3, 7));
        // The count is raised on the dispatch thread, so it is read under the lock and polled
        // until it gets there.
        QTRY_COMPARE(DispatchLocked([&] { return routes.received; }), 1);
        {
            cBrioSystemLocker lock;
            QCOMPARE(State().channels[3].insert.setting, UBYTE(7));
        }
        // Offline the responder plays the echo at once.
        mSystem->SetOffline(true);
        // A new setting, 9, so that the 7 left by the first half cannot pass for this result.
        Send(InsertRoutes(3, 9));
        cBrioSystemLocker lock;
        // The total now includes the one from the online half, so 2 means one more delivery, and
        // it is there without any waiting.
        QCOMPARE(routes.received, 2);
        QCOMPARE(State().channels[3].insert.setting, UBYTE(9));
        mSystem->RemoveFromInformListAt(&routes, DEST_INSERT, 13, 3);
    }

    void analyserStatusRequestIsAnswered_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("answered");
        QTest::newRow("analyser 0") << 0 << true << true;
        QTest::newRow("analyser 1") << 1 << true << true;
        // There are two analysers, 0 and 1, so index 2 is the first that gets no answer.
        QTest::newRow("analyser 2") << 2 << true << false;
        QTest::newRow("online") << 1 << false << false;
    }
    void analyserStatusRequestIsAnswered()
    {
        QFETCH(int, index);
        QFETCH(bool, offline);
        QFETCH(bool, answered);
        mSystem->SetOffline(offline);
        LogCapture log;
        cRecorder status;
        Listen(&status, DEST_RTA, 12);
        // Give each analyser a status to tell the bytes apart.
        for (UBYTE r = 0; r < 2; ++r)
            Send(DEST_RTA, 12, r, UBYTE(0x40 + r), UWORD(0x20 + r));
        // Setting the statuses was recorded too; dropping those messages leaves just the answer to
        // be counted.
        status.messages.clear();
        UBYTE first = 0;
        UBYTE second = 0;
        {
            cBrioSystemLocker lock;
            auto* rta = dynamic_cast<cRTARecipient*>(mSystem->GetRecipient(DEST_RTA));
            QVERIFY(rta);
            // Fetches the bytes that the answer should carry, and checks that an index past the
            // second analyser is turned down.
            QCOMPARE(rta->GetRTAStatus(UBYTE(index), first, second), index < 2);
        }
        // The request is parameter 27, but the answer comes as parameter 12, the one that is
        // listened for.
        Send(DEST_RTA, 27, UBYTE(index), 0, 0);
        QCOMPARE(status.count(), answered ? 1 : 0);
        // The second byte fetched comes before the first in the message: byte 4 holds second and
        // byte 5 holds first.
        if (answered)
            QCOMPARE(status.messages.first(), Bytes({52, 52, 12, index, second, first, 0}));
        Forget(&status, DEST_RTA, 12);
    }
};

QTEST_GUILESS_MAIN(tst_OfflineResponders)
#include "tst_offlineresponders.moc"
