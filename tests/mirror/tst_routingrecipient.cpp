/*
 * Drives a routing recipient with parameter messages and full route checks, then compares what it
 * leaves in the mirrored state, in the log and in the informs it sends. init() builds a new system
 * for each test or data row, so no test sees routes left by another. A test usually prepares
 * routes directly in State(), triggers the recipient through Receive(), SendNVUpdate() or
 * UpdateAllRoutes(), and reads the same state back. Probes have to be registered before the
 * message they are to count. The channel type table lives outside the system, so cleanup() resets
 * it separately.
 */
#include "mirror/mixing/RoutingRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>

namespace {

// For the route parameters 12 and 13, b3 and b4 carry the source index and type, b5 and b6 the
// sink index and type. Param(12, 4, ROUTING_TYPE_SOURCE_LOCAL, 2, ROUTING_TYPE_SINK_LOCAL) asks
// for local socket 4 at local sink 2. Other parameters use the same four bytes differently.
cBrioMessage Param(UBYTE param, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6)
{
    // b5 is the low byte and b6 the high byte of the value word: b5 = 30 with b6 = 1 gives 0x011E.
    return ProcessingTest::ParamMessage(DEST_ROUTER, param, b3, b4, UWORD(b5 | (b6 << 8)));
}

sNVRouting Route(UWORD index, UBYTE type)
{
    return sNVRouting {index, type, 0};
}

} // namespace

class tst_RoutingRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Belongs to the current system. Start() sets it again, so a copy taken before a second
    // Start() must not be used afterwards.
    cRoutingRecipient* mRouter = nullptr;

    void Start(const char* templateName = "TZL.DAT", UBYTE boxId = 3)
    {
        // The old system is destroyed before the new one is built. Assigning alone would construct
        // the second while the first still exists.
        mSystem.reset();
        mSystem = std::make_unique<cMirrorTestSystem>(templateName, boxId);
        mRouter = mSystem->Install<cRoutingRecipient>(DEST_ROUTER, &mSystem->Maps());
    }
    // As if received from the console: queued and dispatched without a sender.
    void LinkInputs(unsigned left)
    {
        // The link is stored first because the table is built from the live state afterwards. A
        // test that skipped the rebuild would leave the channel types as they were before the
        // link. left is the lower channel of the pair: 0 links inputs 0 and 1, 4 links inputs 4
        // and 5.
        mSystem->State().SetInputStereoLink(left, true);
        BuildChannelTypeTable(mSystem->State().mixerConfig, mSystem->Live());
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row too, so a row never starts from the
    // routes of the row before it.
    void init() { Start(); }
    void cleanup()
    {
        mSystem.reset();
        ResetChannelTypeTable();
    }

    void requestFromTheConsoleIsStoredAndInformedOnChannel0_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void requestFromTheConsoleIsStoredAndInformedOnChannel0()
    {
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        cProbe probe;
        // The probe listens at index 0 although the request is for sink 2: route changes are
        // informed under channel 0, not under the sink number.
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_ROUTER, 12, 0));
        mSystem->Receive(Param(12, 4, ROUTING_TYPE_SOURCE_LOCAL, 2, ROUTING_TYPE_SINK_LOCAL));
        QCOMPARE(mSystem->State().localSinks[2], Route(4, ROUTING_TYPE_SOURCE_LOCAL));
        QCOMPARE(probe.received, 1);
    }

    // The stored route must survive in both rows; only the inform differs. Online the refused
    // request is still passed on, offline it ends without an inform.
    void invalidLocalSocketIsInformedOnlyOnline_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("informs");
        QTest::newRow("online: informed") << false << 1;
        QTest::newRow("offline: dropped") << true << 0;
    }
    void invalidLocalSocketIsInformedOnlyOnline()
    {
        QFETCH(bool, offline);
        QFETCH(int, informs);
        Start("TZS.DAT", 1);
        // Guards the premise: the test means something only if socket 20 does not exist with this
        // template and box. With the default setup from init() that is not established.
        QVERIFY(!mSystem->Maps().SocketIsValid(ROUTING_TYPE_SOURCE_LOCAL, 20));
        mSystem->SetOffline(offline);
        const sNVRouting before = mSystem->State().localSinks[2];
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_ROUTER, 13, 0);
        mSystem->Receive(Param(13, 20, ROUTING_TYPE_SOURCE_LOCAL, 2, ROUTING_TYPE_SINK_LOCAL));
        QCOMPARE(mSystem->State().localSinks[2], before);
        QCOMPARE(probe.received, informs);
    }

    void linkedInputPairTakesBothSockets_data()
    {
        QTest::addColumn<int>("socket");
        QTest::addColumn<int>("right");
        QTest::newRow("paired socket 2") << 2 << 3;
        QTest::newRow("unpaired talk socket 58") << 58 << 58;
    }
    // The request names only channel 0, yet channel 1 must follow because the two are linked. The
    // right side gets the next socket, 2 giving 3, unless the socket has no partner: 58 then goes
    // to both sides.
    void linkedInputPairTakesBothSockets()
    {
        QFETCH(int, socket);
        QFETCH(int, right);
        LinkInputs(0);
        mSystem->Receive(Param(12, UBYTE(socket), ROUTING_TYPE_SOURCE_LOCAL, 0, ROUTING_TYPE_SINK_CH_SOURCE));
        QCOMPARE(mSystem->State().channels[0].routing[NV_ROUTING_INPUT_SOURCE],
            Route(UWORD(socket), ROUTING_TYPE_SOURCE_LOCAL));
        QCOMPARE(mSystem->State().channels[1].routing[NV_ROUTING_INPUT_SOURCE],
            Route(UWORD(right), ROUTING_TYPE_SOURCE_LOCAL));
    }

    void stereoInputWithAnOddSocketRefusesRequests()
    {
        LinkInputs(0);
        // A reference, so the last comparison reads what the recipient left in the state and not
        // an earlier copy.
        sNVRouting& source = mSystem->State().channels[0].routing[NV_ROUTING_INPUT_SOURCE];
        source = Route(1, ROUTING_TYPE_SOURCE_LOCAL);
        sNVRouting* route = nullptr;
        sNVRouting* routeR = nullptr;
        // The requested socket 4 is even and would suit a pair. The refusal comes from the route
        // already stored, whose socket 1 is odd. On refusal both output pointers stay null, so a
        // caller has to test the result before using them.
        QVERIFY(!mRouter->GetRoute(0, ROUTING_TYPE_SINK_CH_SOURCE, 4, ROUTING_TYPE_SOURCE_LOCAL, &route, &routeR));
        QVERIFY(!route);
        QVERIFY(!routeR);
        mSystem->Receive(Param(12, 4, ROUTING_TYPE_SOURCE_LOCAL, 0, ROUTING_TYPE_SINK_CH_SOURCE));
        QCOMPARE(source, Route(1, ROUTING_TYPE_SOURCE_LOCAL));
    }

    void fullCheckOfInputRoutes_data()
    {
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<int>("routing");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("log");
        // Plain ints, because a data row accepts only values of exactly the column's type and the
        // columns are declared as int.
        const int src = NV_ROUTING_INPUT_SOURCE;
        const int ret = NV_ROUTING_INSERT_RETURN;
        // Each row is one stored route and whether the check keeps it. A mono input may hold odd
        // socket 3, while a linked one loses it, since the pair has to start on an even socket.
        // Type 24 is checked against the FX units, where 3 passes and 9 does not.
        QTest::newRow("mono source socket 3") << false << src << 1 << 3 << true << QString();
        QTest::newRow("mono source socket 200") << false << src << 1 << 200 << false << QString();
        QTest::newRow("stereo source odd socket") << true << src << 1 << 3 << false << QString();
        QTest::newRow("stereo source even socket") << true << src << 1 << 2 << true << QString();
        QTest::newRow("return FX unit 3") << false << ret << 24 << 3 << true << QString();
        QTest::newRow("return FX unit 9") << false << ret << 24 << 9 << false << QString();
        QTest::newRow("stereo return odd socket") << true << ret << 1 << 5 << false << QString();
        QTest::newRow("return from a mix send")
            << false << ret << 7 << 0 << false << "Invalid routing source type 7 to insert return. \r\n";
    }
    void fullCheckOfInputRoutes()
    {
        QFETCH(bool, stereo);
        QFETCH(int, routing);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, kept);
        QFETCH(QString, log);
        if (stereo)
            LinkInputs(0);
        sNVRouting& route = mSystem->State().channels[0].routing[routing];
        route = Route(UWORD(index), UBYTE(type));
        LogCapture cap;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        // A rejected route is reset as a whole, type included, and not just given another index.
        QCOMPARE(route, kept ? Route(UWORD(index), UBYTE(type)) : sNVRouting {});
        // Rows with an empty log column make no claim about logging; they do not prove that the
        // check was silent.
        if (!log.isEmpty())
            QCOMPARE(cap.count(log), 1);
    }

    void vkOnTrunxRemapsSockets20To60()
    {
        sNVData& state = mSystem->State();
        // Here the on/off value travels in b4, not in b5 as it does for parameters 14, 15 and 21.
        mSystem->Receive(Param(19, 0, 1, 0, 0));
        QVERIFY(mRouter->VkOnTrunx());
        const UBYTE bad = 200; // no local socket has this number
        mSystem->Receive(Param(13, bad, ROUTING_TYPE_SOURCE_LOCAL, 30, ROUTING_TYPE_SINK_TRUNX));
        // Accepted although the source is invalid: with VK on Trunx, sink 30 lies in the range
        // given over to VK and is not checked as a Trunx sink. The same source is refused for VK
        // sink 30 and for Trunx sink 61, which lies just past the range.
        QCOMPARE(state.trunxSinks[30], Route(bad, ROUTING_TYPE_SOURCE_LOCAL));
        const sNVRouting vkBefore = state.vkSinks[30];
        const sNVRouting trunx61Before = state.trunxSinks[61];
        mSystem->Receive(Param(13, bad, ROUTING_TYPE_SOURCE_LOCAL, 30, ROUTING_TYPE_SINK_VK));
        QCOMPARE(state.vkSinks[30], vkBefore);
        mSystem->Receive(Param(13, bad, ROUTING_TYPE_SOURCE_LOCAL, 61, ROUTING_TYPE_SINK_TRUNX));
        QCOMPARE(state.trunxSinks[61], trunx61Before);

        // The full check looks at VK route 30 and leaves Trunx route 30 alone.
        state.vkSinks[30] = Route(bad, ROUTING_TYPE_SOURCE_LOCAL);
        // Trunx sink 70 is outside the remapped range, so it shows that the full check still
        // clears ordinary Trunx routes while VK is on.
        state.trunxSinks[70] = Route(bad, ROUTING_TYPE_SOURCE_LOCAL);
        mRouter->UpdateAllRoutes(false);
        QCOMPARE(state.trunxSinks[30], Route(bad, ROUTING_TYPE_SOURCE_LOCAL));
        QCOMPARE(state.vkSinks[30], sNVRouting {});
        QCOMPARE(state.trunxSinks[70], sNVRouting {});
    }

    void vkSinkOutsideTheVkSocketsHasNoRoute()
    {
        sNVRouting* route = nullptr;
        sNVRouting* routeR = nullptr;
        QVERIFY(!mRouter->GetRoute(10, ROUTING_TYPE_SINK_VK, 0, 0, &route, &routeR));
        QVERIFY(!route);
        // VK sinks are indexed by their socket number, without an offset: socket 20 is
        // vkSinks[20]. The pointer returned leads into the live state, so writing through it
        // changes the mirror.
        QVERIFY(mRouter->GetRoute(20, ROUTING_TYPE_SINK_VK, 0, 0, &route, &routeR));
        QCOMPARE(route, &mSystem->State().vkSinks[20]);
        // The successful call before left a valid address here. Without this reset the last check
        // could not tell whether the failing call had left the pointer alone.
        route = nullptr;
        QVERIFY(!mRouter->GetRoute(44, ROUTING_TYPE_SINK_LOCAL, 0, 0, &route, &routeR));
        QVERIFY(!route);
    }

    void ioPortNoteSetsTheVkFlag_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("vk");
        QTest::newRow("Trunx option card") << 40 << true;
        QTest::newRow("Dante card") << 32 << false;
    }
    // The card number is in b4. Card 40 turns the flag on and card 32 does not.
    void ioPortNoteSetsTheVkFlag()
    {
        QFETCH(int, card);
        QFETCH(bool, vk);
        mSystem->Receive(Param(20, 1, UBYTE(card), 0, 1));
        QCOMPARE(mRouter->VkOnIOPort(), vk);
    }

    void fxReturnIsLockedToItsUnit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("logs");
        // The casts are needed because the column is int and an enum value would not match its
        // type.
        QTest::newRow("own unit") << int(ROUTING_TYPE_SOURCE_FXRETURN_L) << 2 << true << 0;
        QTest::newRow("another unit") << int(ROUTING_TYPE_SOURCE_FXRETURN_L) << 3 << false << 1;
        QTest::newRow("a socket") << int(ROUTING_TYPE_SOURCE_LOCAL) << 0 << false << 0;
    }
    // Channel 66 is FX return 2, so only FX unit 2 may feed it. Both other sources are cleared,
    // but only the wrong FX unit is logged; a socket is removed without a message.
    void fxReturnIsLockedToItsUnit()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, kept);
        QFETCH(int, logs);
        sNVRouting& source = mSystem->State().channels[66].routing[NV_ROUTING_INPUT_SOURCE];
        source = Route(UWORD(index), UBYTE(type));
        LogCapture cap;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_SCENE_RECALLED, NV_UPDATE_SCENE);
        QCOMPARE(source, kept ? Route(UWORD(index), UBYTE(type)) : sNVRouting {});
        // The short text occurs in the full message, so a count of 0 shows that the silent rows
        // logged no lock message at all. The full wording is compared only where one is expected.
        QCOMPARE(cap.count("FX Returns are locked"), logs);
        if (logs)
            QCOMPARE(cap.count("FX Return 2 and FX Unit 3 are invalid assignments. FX Returns are locked to their "
                               "respective FX Units. \r\n \r\n"),
                1);
    }

    void sideChainsAfterARecall_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a local socket") << int(ROUTING_TYPE_SOURCE_LOCAL) << 3 << false;
        QTest::newRow("insert send left of input 4") << int(ROUTING_TYPE_SOURCE_CH_INSERTSEND_L) << 4 << true;
        QTest::newRow("insert send left of invalid channel 60")
            << int(ROUTING_TYPE_SOURCE_CH_INSERTSEND_L) << 60 << false;
        QTest::newRow("a right-hand tap") << int(ROUTING_TYPE_SOURCE_CH_INSERTSEND_R) << 4 << false;
    }
    // Only a left insert send of a valid channel survives a recall as a side chain source. The
    // gate and compressor routes get the same value, so a check that handled just one of them
    // would fail here.
    void sideChainsAfterARecall()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, kept);
        sNVChannel& input = mSystem->State().channels[2];
        input.routing[NV_ROUTING_GATE_SIDECHAIN] = Route(UWORD(index), UBYTE(type));
        input.routing[NV_ROUTING_COMP_SIDECHAIN] = Route(UWORD(index), UBYTE(type));
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_SCENE_RECALLED, NV_UPDATE_SCENE);
        const sNVRouting expected = kept ? Route(UWORD(index), UBYTE(type)) : sNVRouting {};
        QCOMPARE(input.routing[NV_ROUTING_GATE_SIDECHAIN], expected);
        QCOMPARE(input.routing[NV_ROUTING_COMP_SIDECHAIN], expected);
    }

    // A right-hand signal is written differently for linked and mono inputs. Inputs 4 and 5 are
    // linked, so input 5 left becomes the right side of 4. Input 8 is mono, so its right side
    // becomes input 9 left.
    void inputDirectFollowsTheStereoLinkAfterAShowLoad()
    {
        LinkInputs(4);
        sNVData& state = mSystem->State();
        state.localSinks[0] = Route(5, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L);
        state.usbSinks[1] = Route(8, ROUTING_TYPE_SOURCE_INPUT_DIRECT_R); // input 8 is mono
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        QCOMPARE(state.localSinks[0], Route(4, ROUTING_TYPE_SOURCE_INPUT_DIRECT_R));
        QCOMPARE(state.usbSinks[1], Route(9, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L));
    }

    void invalidMixExternalInIsLoggedAndCleared()
    {
        sNVChannel& aux = mSystem->State().channels[88];
        // Makes the fixed number 88 fail here, with a clear cause, if the channel layout should
        // change.
        QCOMPARE(GetChannelType(88), CH_TYPE_AUX);
        aux.routingSetting = 0;
        aux.routing[NV_ROUTING_INPUT_SOURCE] = Route(200, ROUTING_TYPE_SOURCE_LOCAL);
        LogCapture cap;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        QCOMPARE(aux.routing[NV_ROUTING_INPUT_SOURCE], sNVRouting {});
        // The channel type is filled in from the enum, so the expected text follows its value. The
        // index 200 is the one rejected.
        QCOMPARE(cap.count(QStringLiteral("Invalid mix external in source in NVData, route will be muted. Channel 88, "
                                          "ChType %1, SrcType 1, SrcIndex 200")
                               .arg(int(CH_TYPE_AUX))),
            1);
    }

    void fxSendsAreLockedToTheirUnits()
    {
        // The source number is read from the channel table and not written out, so the test keeps
        // addressing the send at channel 108.
        const UBYTE sendOfUnit1 = ChannelTypeEntry(108).mixSourceNumber;
        QCOMPARE(GetChannelType(108), CH_TYPE_FX_SEND);
        LogCapture cap;
        mSystem->Receive(Param(13, sendOfUnit1, ROUTING_TYPE_SOURCE_MIXER_MIX, 0, ROUTING_TYPE_SINK_FX_INPUT_L));
        // A request with the wrong send is logged but still stored. Only the full check below
        // clears it.
        QCOMPARE(mSystem->State().fxInputs[0].source, Route(sendOfUnit1, ROUTING_TYPE_SOURCE_MIXER_MIX));
        // Count this before the full check runs: its message contains the same words, and the
        // count would then include both.
        QCOMPARE(cap.count("FX Send 1 and FX Unit 0 are invalid assignments. FX Sends are locked to their respective "
                           "FX Units"),
            1);
        mRouter->UpdateAllRoutes(false);
        QCOMPARE(mSystem->State().fxInputs[0].source, sNVRouting {});
        // Includes the line ends, which the message of the single request does not have, so the
        // count is 1 although both have been logged.
        QCOMPARE(cap.count("FX Send 1 and FX Unit 0 are invalid assignments. FX Sends are locked to their respective "
                           "FX Units. \r\n \r\n"),
            1);
    }

    void polarityInvertOnlyForSocketSinks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("socket");
        QTest::addColumn<bool>("set");
        QTest::newRow("local 3") << int(ROUTING_TYPE_SINK_LOCAL) << 3 << true;
        QTest::newRow("local 44: past the table") << int(ROUTING_TYPE_SINK_LOCAL) << 44 << false;
        QTest::newRow("Trunx 127") << int(ROUTING_TYPE_SINK_TRUNX) << 127 << true;
        QTest::newRow("VK 30: no polarity") << int(ROUTING_TYPE_SINK_VK) << 30 << false;
    }
    // b3 is the socket, b4 the sink type and b5 the polarity. The inform goes out under the socket
    // number even when nothing can be stored, as for local socket 44 or a VK sink; reading back
    // then gives 0.
    void polarityInvertOnlyForSocketSinks()
    {
        QFETCH(int, type);
        QFETCH(int, socket);
        QFETCH(bool, set);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_ROUTER, 21, UWORD(socket));
        mSystem->Receive(Param(21, UBYTE(socket), UBYTE(type), 1, 0));
        QCOMPARE(probe.received, 1);
        QCOMPARE(mRouter->GetNVValueForParam(UWORD(socket), UBYTE(type), 21, nullptr), set ? 1u : 0u);
        // Comparing the whole state also catches a write that landed in a neighbouring table,
        // which a look at one sink would miss.
        if (!set)
            QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
    }

    void channelParametersAreBounded_data()
    {
        QTest::addColumn<int>("param");
        QTest::newRow("signal generator in") << 14;
        QTest::newRow("mix option") << 15;
    }
    // Channel 200 must be refused without a write or an inform and with one log line. Channel 80
    // then passes, which shows that the silence came from the range check and not from a wrongly
    // registered probe.
    void channelParametersAreBounded()
    {
        QFETCH(int, param);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_ROUTER, UBYTE(param));
        LogCapture cap;
        mSystem->Receive(Param(UBYTE(param), 200, 0, 1, 0));
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("Channel:200 out of range"), 1);

        mSystem->Receive(Param(UBYTE(param), 80, 0, 1, 0));
        QCOMPARE(probe.received, 1);
        const sNVChannel& mix = mSystem->State().channels[80];
        // Parameter 14 writes routingSetting and parameter 15 writes mixOption.
        QCOMPARE(param == 14 ? mix.routingSetting : mix.mixOption, UBYTE(1));
    }

    void signalGeneratorInInformsByChannel()
    {
        cProbe probe;
        // Unlike the route parameters, this one is informed under the channel it changes, here 90.
        mSystem->AddToInformListAt(&probe, DEST_ROUTER, 14, 90);
        mSystem->Receive(Param(14, 90, 0, 1, 0));
        QCOMPARE(probe.received, 1);
        QCOMPARE(mRouter->GetNVValueForParam(90, 0, 14, nullptr), 1u);
    }

    void unhandledParameterIsLoggedAndNotInformed()
    {
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_ROUTER, 11);
        LogCapture cap;
        mSystem->Receive(Param(11, 0, 0, 0, 0));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("EntrypointMessage Unhandled param 11"), 1);
        // Reading has its own list of handled parameters and its own log text, so it is tested
        // apart from the message path.
        mRouter->GetNVValueForParam(0, 0, 16, nullptr);
        QCOMPARE(cap.count("GetNVValueForParam Unhandled param 16"), 1);
    }

    void sideChainRouteAddressComesThroughData()
    {
        const void* data = nullptr;
        // A route does not fit the returned number, so its address is handed out through data. For
        // channel 200 the pointer must stay untouched, or a caller would read past the channels.
        mRouter->GetNVValueForParam(5, ROUTING_TYPE_SINK_COMP_SC_L, 12, &data);
        QCOMPARE(data, static_cast<const void*>(&mSystem->State().channels[5].routing[NV_ROUTING_COMP_SIDECHAIN]));
        data = nullptr;
        mRouter->GetNVValueForParam(200, ROUTING_TYPE_SINK_GATE_SC_L, 12, &data);
        QVERIFY(!data);
    }

    void routePairPayload()
    {
        // The order is source index, source type, destination index, destination type. Flags are
        // not in the payload: FromPayload() has to keep the 0x80 set before it, and ToPayload()
        // leaves it out.
        const UBYTE in[4] = {7, 1, 30, 26};
        sRoutePair pair;
        pair.source.flags = 0x80;
        pair.FromPayload(in);
        QCOMPARE(pair.source, (sNVRouting {7, 1, 0x80}));
        QCOMPARE(pair.destination, Route(30, 26));
        UBYTE out[4] = {};
        pair.ToPayload(out);
        QVERIFY(std::memcmp(in, out, 4) == 0);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_RoutingRecipient)
#include "tst_routingrecipient.moc"
