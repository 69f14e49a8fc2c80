/*
 * Checks how an insert recipient keeps a channel's send and return routes consistent with the
 * tables of sinks and sources. Routes messages change a channel's routing and insert records, and
 * taking over a sink also changes the channel that held it. Offline the recipient updates the
 * socket and FX tables and resets the preamp itself; online it leaves sockets to the console and
 * acts only on received messages. The router is installed next to it, and a recorder sits at
 * DEST_PREAMP to catch what is sent there. A system is offline until a test calls
 * SetOffline(false).
 */
#include "mirror/processing/InsertRecipient.h"
#include "mirror/mixing/RoutingRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Bytes 5 and 6 form one value with byte 5 low, so 5 and 26 become 0x1A05, that is index 5 and
// type 26 of a route.
cBrioMessage Param(UBYTE destination, UBYTE param, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6)
{
    return ProcessingTest::ParamMessage(destination, param, b3, b4, UWORD(b5 | (b6 << 8)));
}

sNVRouting Route(UWORD index, UBYTE type)
{
    return sNVRouting {index, type, 0};
}

// The routes message: sends and return at 7, 11 and 15, the insert at 19.
cBrioMessage Routes(UBYTE channel, sNVRouting left, sNVRouting right, sNVRouting ret, UBYTE setting, UBYTE in)
{
    cBrioMessage message(cInsertRecipient::kRoutesMessageLength, Ov_MT_PARAM);
    // Cleared first so that the bytes not written below are zero.
    message.Clear();
    message[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
    message[PARAM_BYTE_DEST] = DEST_INSERT;
    message[PARAM_BYTE_PARAM] = 13;
    message[PARAM_BYTE_CHANNEL] = channel;
    // Each packed route takes four bytes, which is why the next one starts at 11, the return at 15
    // and the setting at 19.
    PackRecord(left, message.GetData() + 7);
    PackRecord(right, message.GetData() + 11);
    PackRecord(ret, message.GetData() + 15);
    message[19] = setting;
    message[20] = in;
    message[21] = 0;
    return message;
}

// Records what reaches a destination.
class cRecorder : public cBrioRecipient
{
public:
    explicit cRecorder(cNVData* state)
        : cBrioRecipient(state, 30, 256)
    {}
    void EntrypointMessage(cBrioMessage& message, cBrioObject*) override
    {
        // Keeps a copy of the bytes, because the message belongs to the caller and need not
        // outlive this call.
        messages.push_back(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    std::vector<QByteArray> messages;
};

} // namespace

class tst_InsertRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cInsertRecipient* mInsert = nullptr;
    cRoutingRecipient* mRouter = nullptr;
    cRecorder* mPreamp = nullptr;

    sNVChannel& Channel(unsigned c) { return mSystem->State().channels[c]; }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        // Both recipients work from the maps of the same system, so they agree on which channels
        // and sockets exist.
        mRouter = mSystem->Install<cRoutingRecipient>(DEST_ROUTER, &mSystem->Maps());
        mInsert = mSystem->Install<cInsertRecipient>(DEST_INSERT, &mSystem->Maps());
        mPreamp = mSystem->Install<cRecorder>(DEST_PREAMP);
    }
    void cleanup() { mSystem.reset(); }

    // The columns are routing types, not indices, and 0 means no route. The row names show 43 and
    // 44 as FX sends and 24 as an FX return. A mono insert is broken when just one end is set or
    // when only one end is FX, and it is assigned when both ends are set and match. With neither
    // end set it is neither broken nor assigned.
    void brokenAndAssignedTables_data()
    {
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("ret");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("assigned");
        // mono: right unused
        QTest::newRow("mono FX pair") << false << 43 << 0 << 24 << false << true;
        QTest::newRow("mono FX send, socket return") << false << 43 << 0 << 5 << true << false;
        QTest::newRow("mono nothing") << false << 0 << 0 << 0 << false << false;
        QTest::newRow("mono send without return") << false << 7 << 0 << 0 << true << false;
        QTest::newRow("mono FX return, socket send") << false << 26 << 0 << 24 << true << false;
        QTest::newRow("mono socket pair") << false << 26 << 0 << 1 << false << true;
        QTest::newRow("mono return without send") << false << 0 << 0 << 1 << true << false;
        // An FX pair does not need a right send, but the socket loop below does: 7, 0, 3 counts as
        // broken.
        QTest::newRow("stereo FX pair") << true << 43 << 0 << 24 << false << true;
        QTest::newRow("stereo FX sends, socket return") << true << 43 << 44 << 3 << true << false;
        QTest::newRow("stereo socket loop") << true << 7 << 8 << 3 << false << true;
        QTest::newRow("stereo loop without right") << true << 7 << 0 << 3 << true << false;
        // Broken and assigned are not opposites. A socket on the left with an FX send on the right
        // gives true for both, so a caller cannot derive one from the other.
        QTest::newRow("stereo right FX send") << true << 26 << 44 << 1 << true << true;
        QTest::newRow("stereo sends without return") << true << 26 << 26 << 0 << true << false;
    }
    void brokenAndAssignedTables()
    {
        QFETCH(bool, stereo);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, ret);
        QFETCH(bool, broken);
        QFETCH(bool, assigned);
        if (stereo) {
            QCOMPARE(cInsertRecipient::IsStereoInsertBroken(UBYTE(left), UBYTE(right), UBYTE(ret)), broken);
            QCOMPARE(cInsertRecipient::IsStereoInsertAssigned(UBYTE(left), UBYTE(right), UBYTE(ret)), assigned);
        } else {
            QCOMPARE(cInsertRecipient::IsInsertBroken(UBYTE(left), UBYTE(ret)), broken);
            QCOMPARE(cInsertRecipient::IsInsertAssigned(UBYTE(left), UBYTE(ret)), assigned);
        }
    }

    void channelWithoutInsertIsNeverAssigned()
    {
        sNVChannel& fxReturn = Channel(64);
        // These are the same socket routes that make channel 3 count as assigned, so only the
        // channel number can explain the different answer.
        fxReturn.routing[NV_ROUTING_INSERT_SEND_L] = Route(2, 26);
        fxReturn.routing[NV_ROUTING_INSERT_RETURN] = Route(2, 1);
        QVERIFY(!mInsert->IsChannelInsertAssigned(64));
        Channel(3).routing[NV_ROUTING_INSERT_SEND_L] = Route(2, 26);
        Channel(3).routing[NV_ROUTING_INSERT_RETURN] = Route(2, 1);
        QVERIFY(mInsert->IsChannelInsertAssigned(3));
        // A channel number past the end is answered with false.
        QVERIFY(!mInsert->IsChannelInsertAssigned(200));
    }

    void localRoutesChangeNothingUntilTheEcho()
    {
        mSystem->SetOffline(false);
        cProbe driver;
        cProbe other;
        mSystem->AddToInformListAt(&other, DEST_INSERT, 13, 3);
        // The request is const and the local message a copy, so the very same bytes can come back
        // later as the console's echo.
        const cBrioMessage request = Routes(3, Route(5, 26), {}, Route(12, 1), 7, 1);
        const sNVChannel before = Channel(3);
        cBrioMessage local = request;
        mSystem->SendLocalMessage(local, &driver);
        // The whole channel record is compared, so a change to any route or to the insert itself
        // would be noticed, not only one to the left send.
        QVERIFY(std::memcmp(&before, &Channel(3), sizeof(sNVChannel)) == 0);
        QCOMPARE(other.received, 0);

        mSystem->Receive(request);
        QCOMPARE(other.received, 1);
        QCOMPARE(Channel(3).routing[NV_ROUTING_INSERT_SEND_L], Route(5, 26));
        QCOMPARE(Channel(3).insert.setting, UBYTE(7));
        // Online the console routes the sockets itself.
        QVERIFY(mPreamp->messages.empty());
    }

    void aChangedInSwitchIsDeliveredAsParameter12()
    {
        mSystem->SetOffline(false);
        // Starts from off so that the first message, which carries 1, is a change. The second
        // carries the same value, and the count stays at 1 because nothing changed.
        Channel(3).insert.in = false;
        cProbe inSubscriber;
        mSystem->AddToInformListAt(&inSubscriber, DEST_INSERT, 12, 3);
        mSystem->Receive(Routes(3, {}, {}, {}, 0, 1));
        QCOMPARE(inSubscriber.received, 1);
        QCOMPARE(mInsert->GetNVValueForParam(3, 0, 12, nullptr), 1u);
        mSystem->Receive(Routes(3, {}, {}, {}, 0, 1));
        QCOMPARE(inSubscriber.received, 1);
    }

    void offlineReassignmentTakesTheSinkFromTheOtherChannel()
    {
        sNVData& state = mSystem->State();
        // Socket 5 belongs to channel 9 in both places that record it: the channel's own send and
        // the socket table. Offline, both have to follow when channel 3 takes the socket, or the
        // two would contradict each other.
        Channel(9).routing[NV_ROUTING_INSERT_SEND_L] = Route(5, 26);
        Channel(9).routing[NV_ROUTING_INSERT_RETURN] = Route(10, 1);
        state.localSinks[5] = Route(9, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L);
        Channel(3).routing[NV_ROUTING_INSERT_SEND_L] = {};

        mSystem->Receive(Routes(3, Route(5, 26), {}, Route(12, 1), 0, 1));

        QCOMPARE(Channel(9).routing[NV_ROUTING_INSERT_SEND_L], sNVRouting {});
        QCOMPARE(state.localSinks[5], Route(3, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L));
        QCOMPARE(Channel(3).routing[NV_ROUTING_INSERT_SEND_L], Route(5, 26));
        QCOMPARE(Channel(3).routing[NV_ROUTING_INSERT_RETURN], Route(12, 1));
        // The return socket's preamp is reset: gain, pad, phantom.
        QVERIFY(mSystem->Maps().SourceHasGain(ROUTING_TYPE_SOURCE_LOCAL, 12));
        QCOMPARE(int(mPreamp->messages.size()), 3);
        // Byte 2 is the preamp parameter, bytes 3 and 4 the socket 12 and its type 1, and bytes 5
        // and 6 the value, low byte first. The gain is thus 0x9400, the pad 1 and the phantom 0.
        // The length 7 is passed because the strings hold zero bytes, at which a plain C string
        // would end.
        QCOMPARE(mPreamp->messages[0], QByteArray("\x10\x0C\x0C\x0C\x01\x00\x94", 7));
        QCOMPARE(mPreamp->messages[1], QByteArray("\x10\x0C\x0E\x0C\x01\x01\x00", 7));
        QCOMPARE(mPreamp->messages[2], QByteArray("\x10\x0C\x0D\x0C\x01\x00\x00", 7));
    }

    // Online the former owner still loses its send, but the socket table keeps naming channel 9,
    // because that entry is not the recipient's to write here.
    void onlineReassignmentClearsTheOtherSendOnly()
    {
        mSystem->SetOffline(false);
        sNVData& state = mSystem->State();
        Channel(9).routing[NV_ROUTING_INSERT_SEND_L] = Route(5, 26);
        state.localSinks[5] = Route(9, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L);
        mSystem->Receive(Routes(3, Route(5, 26), {}, Route(12, 1), 0, 1));
        QCOMPARE(Channel(9).routing[NV_ROUTING_INSERT_SEND_L], sNVRouting {});
        QCOMPARE(state.localSinks[5], Route(9, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L));
    }

    void fxReturnGetsItsChannelSourceClearedOffline()
    {
        // Channel 66 listens to the return of FX unit 2. When channel 3 takes the unit as its
        // insert, that source is emptied, and the unit's input is fed by the insert send of
        // channel 3 instead.
        Channel(66).routing[NV_ROUTING_INPUT_SOURCE] = Route(2, ROUTING_TYPE_SOURCE_FXRETURN_L);
        mSystem->Receive(Routes(3, Route(2, 43), {}, Route(2, ROUTING_TYPE_SOURCE_FXINSERT_L), 0, 1));
        QCOMPARE(Channel(66).routing[NV_ROUTING_INPUT_SOURCE], sNVRouting {});
        QCOMPARE(mSystem->State().fxInputs[2].source, Route(3, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L));
        QCOMPARE(Channel(3).routing[NV_ROUTING_INSERT_RETURN], Route(2, ROUTING_TYPE_SOURCE_FXINSERT_L));
    }

    void removeSend_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("removed");
        QTest::newRow("send left") << int(ROUTING_TYPE_SOURCE_CH_INSERTSEND_L) << true;
        QTest::newRow("send right") << int(ROUTING_TYPE_SOURCE_CH_INSERTSEND_R) << true;
        QTest::newRow("not an insert send") << int(ROUTING_TYPE_SOURCE_MIXSEND1_L) << false;
    }
    void removeSend()
    {
        QFETCH(int, type);
        QFETCH(bool, removed);
        mSystem->SetOffline(false);
        Channel(9).routing[NV_ROUTING_INSERT_SEND_L] = Route(5, 26);
        Channel(9).routing[NV_ROUTING_INSERT_SEND_R] = Route(6, 26);
        Channel(9).insert.setting = 4;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_INSERT, 14, 9);
        // The type in byte 4 alone picks the side. The message names route 5, 26 even in the row
        // for the right send, which holds 6, 26 and is cleared all the same.
        mSystem->Receive(Param(DEST_INSERT, 14, 9, UBYTE(type), 5, 26));
        QCOMPARE(probe.received, removed ? 1 : 0);
        const bool left = type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L;
        const bool right = type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_R;
        QCOMPARE(Channel(9).routing[NV_ROUTING_INSERT_SEND_L], left ? sNVRouting {} : Route(5, 26));
        QCOMPARE(Channel(9).routing[NV_ROUTING_INSERT_SEND_R], right ? sNVRouting {} : Route(6, 26));
        // Removing either send also resets the setting to 0, while a type that is no insert send
        // leaves the setting alone and informs nobody.
        QCOMPARE(Channel(9).insert.setting, UBYTE(removed ? 0 : 4));
    }

    // A recalled send is believed only if the socket table names the same channel. Socket 5 names
    // channel 9, so channel 3 loses its send and its insert is reset. Socket 6 names channel 4, so
    // that channel keeps everything, including setting 9.
    void validationAfterAShowRecall()
    {
        sNVData& state = mSystem->State();
        Channel(3).routing[NV_ROUTING_INSERT_SEND_L] = Route(5, 26);
        Channel(3).routing[NV_ROUTING_INSERT_RETURN] = Route(12, 1);
        Channel(3).insert = sNVInsert {9, false, {}, 3};
        state.localSinks[5] = Route(9, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L); // fed by another channel
        Channel(4).routing[NV_ROUTING_INSERT_SEND_L] = Route(6, 26);
        Channel(4).routing[NV_ROUTING_INSERT_RETURN] = Route(13, 1);
        Channel(4).insert = sNVInsert {9, false, {}, 3};
        state.localSinks[6] = Route(4, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L);

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);

        QCOMPARE(Channel(3).routing[NV_ROUTING_INSERT_SEND_L], sNVRouting {});
        QCOMPARE(Channel(3).insert.setting, UBYTE(0));
        // The insert was recalled as off, and the reset turns it on, so on is the neutral state.
        QCOMPARE(Channel(3).insert.in, true);
        QCOMPARE(Channel(3).insert.value, ULONG(0));
        QCOMPARE(Channel(4).routing[NV_ROUTING_INSERT_SEND_L], Route(6, 26));
        QCOMPARE(Channel(4).insert.setting, UBYTE(9));
    }

    // Sinks and sources are packed with the index in the low 16 bits and the type above them:
    // index 5 of type 26 is 0x1A0005. The answer 0 stands for no source and also covers an index
    // past a table, such as FX input 16, and a type that has no table.
    void sinkSources_data()
    {
        QTest::addColumn<ULONG>("sink");
        QTest::addColumn<ULONG>("source");
        QTest::newRow("local 5") << ULONG(5 | 26 << 16) << ULONG(9 | 5 << 16);
        QTest::newRow("local 44: past the table") << ULONG(44 | 26 << 16) << ULONG(0);
        QTest::newRow("insert return of channel 3") << ULONG(3 | 33 << 16) << ULONG(12 | 1 << 16);
        QTest::newRow("FX input 15") << ULONG(15 | 43 << 16) << ULONG(4 | 21 << 16);
        QTest::newRow("FX input 16") << ULONG(16 | 43 << 16) << ULONG(0);
        QTest::newRow("channel source: no table") << ULONG(3 | 32 << 16) << ULONG(0);
    }
    void sinkSources()
    {
        QFETCH(ULONG, sink);
        QFETCH(ULONG, source);
        sNVData& state = mSystem->State();
        // The third field is set to show that it is left out of the packed source.
        state.localSinks[5] = sNVRouting {9, 5, 0x01};
        Channel(3).routing[NV_ROUTING_INSERT_RETURN] = Route(12, 1);
        state.fxInputs[15].source = Route(4, 21);
        QCOMPARE(mInsert->GetSinkSource(sink), source);
    }

    void badInputIsDropped()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_INSERT, 12);
        mSystem->AddToAllChannelInformList(&probe, DEST_INSERT, 13);
        LogCapture cap;
        mSystem->Receive(Param(DEST_INSERT, 12, 130, 0, 0, 0));
        cBrioMessage shortRoutes = Routes(3, Route(5, 26), {}, Route(12, 1), 7, 0);
        // Twenty bytes end right after the setting, so the in switch at byte 20 is cut off. The
        // message is dropped as a whole, and neither its routes nor its setting 7 are stored.
        shortRoutes.SetLength(20);
        mSystem->Receive(shortRoutes);
        mSystem->Receive(Param(DEST_INSERT, 15, 3, 0, 0, 0));
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("Channel:130 out of range"), 1);
        QCOMPARE(cap.count("Routes message too short:20"), 1);
        QCOMPARE(cap.count("EntrypointMessage unhandled param:15"), 1);
        // Parameter 13 is a message of several records, so it cannot be read back as one value and
        // is logged as unhandled.
        mInsert->GetNVValueForParam(0, 0, 13, nullptr);
        QCOMPARE(cap.count("cInsertRecipient::GetNVValueForParam Unhandled Param:13"), 1);
    }
};

QTEST_GUILESS_MAIN(tst_InsertRecipient)
#include "tst_insertrecipient.moc"
