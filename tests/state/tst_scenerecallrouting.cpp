/*
 * Checks how a recall decides on signal routes and preamps when some of them are protected. The
 * first tests drive cRecallProtection directly; the later ones run complete merges and look at
 * sinks, channel routes and preamp gains. Two rules recur: a protected source stays where it is
 * and is given to no other place, and a channel's insert send is derived from the sink that
 * carries it instead of being copied. Live and scene get different values throughout, so a result
 * tells which side it came from.
 */
#include "state/scenes/SceneRecallMerge.h"
#include "state/scenes/SceneRecallProtection.h"
#include "state/scenes/SceneRecallSinks.h"

#include "LogCapture.h"
#include "RecallFixture.h"

#include <QTest>

using namespace RecallFixture;

// Needed so that routes can be used as test columns and read back with QFETCH.
Q_DECLARE_METATYPE(sNVRouting)

namespace {

// Leaves both inputs untouched and returns the merged copy. Tests that protect through safe
// channels alone can omit the filter.
std::unique_ptr<sNVData> Merged(const sNVData& live, const sNVData& scene, const sSceneFilter& extra = NoFilter())
{
    auto result = std::make_unique<sNVData>(live);
    MergeSceneUnderFilter(*result, scene, extra);
    return result;
}

// Gives all three preamp banks the same gain and the source settings its low byte, so gain 0x1111
// goes with setting 0x11. One number then shows for a socket's gain and setting alike whether they
// are live or recalled.
void FillPreamps(sNVData& s, UWORD gain)
{
    for (sNVPreamp& p : s.localPreamps)
        p.gain = gain;
    for (sNVPreamp& p : s.trunxPreamps)
        p.gain = gain;
    for (sNVPreamp& p : s.ioPortPreamps)
        p.gain = gain;
    std::fill(std::begin(s.trunxSourceSettings), std::end(s.trunxSourceSettings), UBYTE(gain));
    std::fill(std::begin(s.ioSourceSettings), std::end(s.ioSourceSettings), UBYTE(gain));
}

// The low bytes differ as well, so the two stay distinct after being cut to a settings byte.
constexpr UWORD kLiveGain = 0x1111;
constexpr UWORD kSceneGain = 0x2222;

// Turns type, index and flags into one text, so a single QCOMPARE covers all three and prints them
// readably when they differ.
QString RouteText(const sNVRouting& r)
{
    return QString("(%1, %2, %3)").arg(r.type).arg(r.index).arg(r.flags);
}

} // namespace

class tst_SceneRecallRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The merge consults a channel type table shared by the whole process, so it is rebuilt before
    // each test and data row and reset once at the end.
    void init() { BuildTemplateChannelTable(); }
    void cleanupTestCase() { ResetChannelTypeTable(); }

    void sourceAdoption_data()
    {
        QTest::addColumn<sNVRouting>("live");
        QTest::addColumn<sNVRouting>("scene");
        QTest::addColumn<sNVRouting>("expected");
        QTest::addColumn<int>("adoption");
        // Insert send left of channel 3 is the protected source.
        QTest::newRow("same source, other flags")
            << Route(1, 4, 0x01) << Route(1, 4, 0x00) << Route(1, 4, 0x01) << int(cRecallProtection::ADOPTION_KEPT);
        // A protected live source wins although the scene names a free one.
        QTest::newRow("live source protected")
            << Route(5, 3) << Route(1, 9) << Route(5, 3) << int(cRecallProtection::ADOPTION_KEPT);
        // The scene asks for a source that has to stay elsewhere, so the sink ends up without one.
        // Type and index become 0 while the live flags 0x81 remain.
        QTest::newRow("scene source protected")
            << Route(1, 2, 0x81) << Route(5, 3) << Route(0, 0, 0x81) << int(cRecallProtection::ADOPTION_UNASSIGNED);
        // Nothing is protected here, so the flags come along too: 0x01 gives way to 0x80.
        QTest::newRow("scene source taken whole")
            << Route(1, 2, 0x01) << Route(2, 7, 0x80) << Route(2, 7, 0x80) << int(cRecallProtection::ADOPTION_TAKEN);
        // 259 is 256 + 3. If the lookup used only the low byte, this would be mistaken for the
        // protected channel 3.
        QTest::newRow("index beyond the sets")
            << Route(1, 2) << Route(5, 259) << Route(5, 259) << int(cRecallProtection::ADOPTION_TAKEN);
    }

    void sourceAdoption()
    {
        QFETCH(sNVRouting, live);
        QFETCH(sNVRouting, scene);
        QFETCH(sNVRouting, expected);
        QFETCH(int, adoption);
        cRecallProtection p;
        p.Protect(ROUTING_TYPE_SOURCE_CH_INSERTSEND_L, 3);
        // An index or type outside the sets must be dropped without marking another entry. The
        // rows above would notice if 259 had been folded onto 3 or treated as protected.
        p.Protect(ROUTING_TYPE_SOURCE_CH_INSERTSEND_L, 259); // outside the sets: ignored
        p.Protect(47, 3); // no such type: ignored
        QVERIFY(!p.IsProtected(47, 3));
        // AdoptSource changes its first argument in place and returns the reason, so the route and
        // the outcome are checked separately.
        QCOMPARE(int(p.AdoptSource(live, scene)), adoption);
        QCOMPARE(RouteText(live), RouteText(expected));
    }

    void insertSendsAreCountedPerChannel()
    {
        // Has to exist before SetInsertSend is called with the unknown channel, or the message
        // would be missed.
        LogCapture log;
        auto state = EmptyState();
        cRecallProtection p;
        // Type 5 is the left insert send and type 6 the right one; the index names the channel.
        // Two sinks take the left send of channel 3, so its count becomes 2 and the channel
        // remembers the later one, VK socket 2, as route (27, 2).
        p.SetInsertSend(*state, Route(5, 3), ROUTING_TYPE_SINK_LOCAL, 8);
        p.SetInsertSend(*state, Route(5, 3), ROUTING_TYPE_SINK_VK, 2);
        p.SetInsertSend(*state, Route(6, 3), ROUTING_TYPE_SINK_USB, 1);
        p.SetInsertSend(*state, Route(1, 3), ROUTING_TYPE_SINK_USB, 4); // not an insert send
        QCOMPARE(RouteText(state->channels[3].routing[NV_ROUTING_INSERT_SEND_L]), RouteText(Route(27, 2)));
        QCOMPARE(RouteText(state->channels[3].routing[NV_ROUTING_INSERT_SEND_R]), RouteText(Route(29, 1)));
        QCOMPARE(p.InsertSendCount(3, false), 2u);
        QCOMPARE(p.InsertSendCount(3, true), 1u);
        // The channel number comes from the low byte of the index: 0x1C8 & 0xFF = 0xC8 = 200. No
        // such channel exists, so the call must log a message instead of writing past the channel
        // array.
        p.SetInsertSend(*state, Route(5, 0x1C8), ROUTING_TYPE_SINK_LOCAL, 0); // channel 200
        QCOMPARE(log.count("insert send of channel 200 does not exist"), 1);
    }

    // A safe channel's insert send stays with the sink that has it and goes to no other.
    void safeChannelInsertSendIsNeitherTakenNorGiven()
    {
        auto live = EmptyState();
        auto scene = EmptyState();
        live->channels[3].flags |= kNVChannelSafe;
        // Sink 8 carries the safe channel's send in the live state and the scene wants to replace
        // it. Sink 7 is the opposite case: the scene wants to hand it that same send.
        live->localSinks[8] = Route(5, 3);
        scene->localSinks[8] = Route(1, 9);
        live->localSinks[7] = Route(1, 2, 0x01);
        scene->localSinks[7] = Route(5, 3);
        const auto result = Merged(*live, *scene);
        QCOMPARE(RouteText(result->localSinks[8]), RouteText(Route(5, 3)));
        // Sink 7 gets no source at all instead of its old one, and its live flags 0x01 stay.
        QCOMPARE(RouteText(result->localSinks[7]), RouteText(Route(0, 0, 0x01)));
        // The channel's own entry points back at the sink that kept the send: local socket 8, type
        // 26.
        QCOMPARE(RouteText(result->channels[3].routing[NV_ROUTING_INSERT_SEND_L]), RouteText(Route(26, 8)));
    }

    void outputSocketKinds_data()
    {
        // The rows come from kRecallSinkKinds itself, so a kind added to that table is tested
        // without a change here.
        QTest::addColumn<int>("kind");
        for (int k = 0; k < int(kRecallSinkKinds.size()); ++k)
            QTest::addRow("kind %d", int(kRecallSinkKinds[k].type)) << k;
    }

    // The sinks of a protected kind keep their sources (and their settings bytes); every
    // other kind follows the scene. An insert send a protected sink holds is given to
    // no other sink.
    void outputSocketKinds()
    {
        QFETCH(int, kind);
        const sRecallSinkKind protectedKind = kRecallSinkKinds[kind];
        auto live = EmptyState();
        auto scene = EmptyState();
        // Each sink starts with source 1 in the live state and source 2 in the scene, so an index
        // is enough to tell them apart. SinkSources hands out references into the state, which is
        // why assigning to r changes it.
        for (const sRecallSinkKind& k : kRecallSinkKinds) {
            for (sNVRouting& r : SinkSources(*live, k.type))
                r = Route(1, 1);
            for (sNVRouting& r : SinkSources(*scene, k.type))
                r = Route(1, 2);
        }
        std::fill(std::begin(live->trunxSinkSettings), std::end(live->trunxSinkSettings), UBYTE(0x11));
        std::fill(std::begin(scene->trunxSinkSettings), std::end(scene->trunxSinkSettings), UBYTE(0x22));
        std::fill(std::begin(live->ioSinkSettings), std::end(live->ioSinkSettings), UBYTE(0x11));
        std::fill(std::begin(scene->ioSinkSettings), std::end(scene->ioSinkSettings), UBYTE(0x22));
        SinkSources(*live, protectedKind.type)[1] = Route(5, 20);
        // Takes the next kind in the table; the remainder wraps the last one round to the first.
        const eRoutingType other = kRecallSinkKinds[(kind + 1) % kRecallSinkKinds.size()].type;
        // The scene moves the insert send of channel 20 to a kind that is not protected, while the
        // live state has it on the protected one. Both cannot have it, so the protected sink must
        // win.
        SinkSources(*scene, other)[3] = Route(5, 20);
        sSceneFilter filter = NoFilter();
        filter.outputSockets = protectedKind.filterBit;
        const auto result = Merged(*live, *scene, filter);

        for (const sRecallSinkKind& k : kRecallSinkKinds) {
            const auto sinks = SinkSources(*result, k.type);
            // One filter bit protects exactly one kind; the first sink of each other kind must
            // show the scene's source.
            const bool kept = k.type == protectedKind.type;
            QCOMPARE(RouteText(sinks[0]), RouteText(kept ? Route(1, 1) : Route(1, 2)));
        }
        QCOMPARE(RouteText(SinkSources(*result, protectedKind.type)[1]), RouteText(Route(5, 20)));
        // Sink 3 of the other kind is left unassigned rather than falling back to its live source
        // (1, 1).
        QCOMPARE(RouteText(SinkSources(*result, other)[3]), RouteText(Route(0, 0)));
        QCOMPARE(
            RouteText(result->channels[20].routing[NV_ROUTING_INSERT_SEND_L]), RouteText(Route(protectedKind.type, 1)));
        // Trunx and I/O sinks have a settings byte, and it stays with the sinks: 0x11 when their
        // own kind is protected, 0x22 in the other rows.
        QCOMPARE(result->trunxSinkSettings[0], UBYTE(protectedKind.type == ROUTING_TYPE_SINK_TRUNX ? 0x11 : 0x22));
        QCOMPARE(result->ioSinkSettings[0], UBYTE(protectedKind.type == ROUTING_TYPE_SINK_IOPORT ? 0x11 : 0x22));
    }

    // A sink whose source could not be taken from the scene keeps its own settings byte.
    void sinkSettingsOnlyComeWithTheScenesSource()
    {
        auto live = EmptyState();
        auto scene = EmptyState();
        live->channels[4].flags |= kNVChannelSafe;
        live->trunxSinks[0] = Route(1, 1);
        scene->trunxSinks[0] = Route(5, 4); // protected: unassigned instead
        live->trunxSinks[1] = Route(1, 1);
        scene->trunxSinks[1] = Route(1, 1); // the same source
        live->trunxSinkSettings[0] = live->trunxSinkSettings[1] = 0x11;
        // Both sinks start from 0x11 against 0x22, so their different sources alone decide which
        // setting survives.
        scene->trunxSinkSettings[0] = scene->trunxSinkSettings[1] = 0x22;
        const auto result = Merged(*live, *scene);
        QCOMPARE(result->trunxSinkSettings[0], UBYTE(0x11));
        // Equal sources count as the scene's source having arrived, so the setting is recalled
        // even though the route did not change.
        QCOMPARE(result->trunxSinkSettings[1], UBYTE(0x22));
    }

    void protectedFxPatch()
    {
        auto live = EmptyState();
        auto scene = EmptyState();
        // Unit 2 is the protected one and holds the insert send of channel 30. Unit 3 has no
        // filter bit and shows that the protection is per unit.
        live->fxInputs[2].source = Route(5, 30);
        scene->fxInputs[2].source = Route(1, 5);
        live->fxInputs[3].source = Route(1, 6);
        scene->fxInputs[3].source = Route(1, 7);
        // Types 22 and 23 with index 2 are returns of the protected unit. Channel 64 uses one in
        // the live state and must keep it, while channel 65 asks for the other in the scene and
        // must not get it.
        live->channels[64].routing[NV_ROUTING_INPUT_SOURCE] = Route(22, 2);
        scene->channels[64].routing[NV_ROUTING_INPUT_SOURCE] = Route(22, 3);
        scene->channels[65].routing[NV_ROUTING_INPUT_SOURCE] = Route(23, 2);
        scene->localSinks[0] = Route(5, 30);
        sSceneFilter filter = NoFilter();
        filter.fxRecords[2] = kSceneFilterFxPatch;
        // The filter has more FX records than there are FX units, so a bit beyond the last unit
        // must be ignored and not used as an index into fxInputs.
        filter.fxRecords[9] = kSceneFilterFxPatch; // not an FX unit
        const auto result = Merged(*live, *scene, filter);
        QCOMPARE(RouteText(result->fxInputs[2].source), RouteText(Route(5, 30)));
        QCOMPARE(RouteText(result->fxInputs[3].source), RouteText(Route(1, 7)));
        QCOMPARE(RouteText(result->channels[64].routing[0]), RouteText(Route(22, 2)));
        QCOMPARE(RouteText(result->channels[65].routing[0]), RouteText(Route(0, 0)));
        QCOMPARE(RouteText(result->localSinks[0]), RouteText(Route(0, 0)));
        // Derived from the kept FX input: the send of channel 30 goes to input 2 of type 43, not
        // to the local socket that the scene named.
        QCOMPARE(RouteText(result->channels[30].routing[NV_ROUTING_INSERT_SEND_L]), RouteText(Route(43, 2)));
    }

    void protectedChannelRoutes_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("route");
        QTest::newRow("patch") << int(SF_PATCH) << int(NV_ROUTING_INPUT_SOURCE);
        // Protecting the preamp keeps the input source as well, since a kept gain would be of no
        // use to a channel that moved to another socket.
        QTest::newRow("preamps") << int(SF_PREAMP) << int(NV_ROUTING_INPUT_SOURCE);
        QTest::newRow("insert return") << int(SF_INSERT_RETURN) << int(NV_ROUTING_INSERT_RETURN);
        QTest::newRow("gate side-chain") << int(SF_GATE_SIDECHAIN_SOURCE) << int(NV_ROUTING_GATE_SIDECHAIN);
        QTest::newRow("compressor side-chain") << int(SF_COMP_SIDECHAIN_SOURCE) << int(NV_ROUTING_COMP_SIDECHAIN);
    }

    void protectedChannelRoutes()
    {
        QFETCH(int, bit);
        QFETCH(int, route);
        auto live = EmptyState();
        auto scene = EmptyState();
        // Live routes have indexes 10 to 13 and scene routes 20 to 23, so the index shows both the
        // side and the position. Channel 11 gets the scene values without a filter bit, as a check
        // on the neighbours.
        for (int r = 0; r < 4; ++r) {
            live->channels[9].routing[r] = Route(4, UWORD(10 + r));
            scene->channels[9].routing[r] = Route(4, UWORD(20 + r));
            scene->channels[11].routing[r] = Route(4, UWORD(20 + r));
        }
        // Insert sends that belong with socket returns, so the repair leaves the returns.
        live->localSinks[0] = scene->localSinks[0] = Route(5, 9);
        live->localSinks[1] = scene->localSinks[1] = Route(5, 11);
        sSceneFilter filter = NoFilter();
        filter.SetChannelBit(9, unsigned(bit));
        const auto result = Merged(*live, *scene, filter);
        for (int r = 0; r < 4; ++r) {
            // Of the four routes just the one belonging to the filter bit keeps its live index.
            // For position 1 that means 11 if protected and 21 if not.
            const UWORD expected = UWORD(r == route ? 10 + r : 20 + r);
            QCOMPARE(result->channels[9].routing[r].index, expected);
            QCOMPARE(result->channels[11].routing[r].index, UWORD(20 + r));
        }
    }

    void protectedPreamps_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("channel");
        QTest::addColumn<sNVRouting>("source");
        QTest::addColumn<QList<int>>("keptSockets");
        QTest::newRow("input, mono") << int(SF_PREAMP) << int(NV_ROUTING_INPUT_SOURCE) << 0 << Route(1, 5)
                                     << QList<int> {5};
        // Channel 40 is a stereo pair, so the socket after the named one belongs to it too and
        // both preamps are kept.
        QTest::newRow("input, stereo pair")
            << int(SF_PREAMP) << int(NV_ROUTING_INPUT_SOURCE) << 40 << Route(1, 5) << QList<int> {5, 6};
        // Keeping the route does not keep the gain: the patch bit leaves the preamp to the scene.
        QTest::newRow("patch alone") << int(SF_PATCH) << int(NV_ROUTING_INPUT_SOURCE) << 0 << Route(1, 5)
                                     << QList<int> {};
        QTest::newRow("insert return, Trunx")
            << int(SF_INSERT_RETURN_PREAMP) << int(NV_ROUTING_INSERT_RETURN) << 0 << Route(2, 10) << QList<int> {10};
        QTest::newRow("gate side-chain, I/O")
            << int(SF_GATE_SIDECHAIN_PREAMP) << int(NV_ROUTING_GATE_SIDECHAIN) << 0 << Route(4, 7) << QList<int> {7};
        // Also a stereo channel, but there is no local preamp after 58, so the second half of the
        // pair must be dropped instead of reaching past the bank.
        QTest::newRow("compressor side-chain, last local")
            << int(SF_COMP_SIDECHAIN_PREAMP) << int(NV_ROUTING_COMP_SIDECHAIN) << 40 << Route(1, 58) << QList<int> {58};
        QTest::newRow("USB has no preamps")
            << int(SF_PREAMP) << int(NV_ROUTING_INPUT_SOURCE) << 0 << Route(3, 5) << QList<int> {};
    }

    // A protected preamp keeps its values (and, for Trunx and I/O sockets, the socket's
    // source settings byte); its neighbours follow the scene.
    void protectedPreamps()
    {
        QFETCH(int, bit);
        QFETCH(int, route);
        QFETCH(int, channel);
        QFETCH(sNVRouting, source);
        QFETCH(QList<int>, keptSockets);
        auto live = EmptyState();
        auto scene = EmptyState();
        FillPreamps(*live, kLiveGain);
        FillPreamps(*scene, kSceneGain);
        // The same source on both sides, so the preamps are the one thing that differs.
        live->channels[channel].routing[route] = source;
        scene->channels[channel].routing[route] = source;
        sSceneFilter filter = NoFilter();
        filter.SetChannelBit(unsigned(channel), unsigned(bit));
        const auto result = Merged(*live, *scene, filter);
        // Looks at one socket before the source and two after it. For source 5 that is 4 to 7: a
        // stereo channel keeps 5 and 6, while 4 and 7 must follow the scene. The lower end is held
        // at 0.
        for (int s = std::max(0, int(source.index) - 1); s <= source.index + 2; ++s) {
            const sNVPreamp* p = result->Preamp(eRoutingType(source.type), UWORD(s));
            // A null pointer means that the type or index has no preamp, as with USB, and there is
            // nothing to compare.
            if (!p)
                continue;
            const bool kept = keptSockets.contains(s);
            QCOMPARE(p->gain, kept ? kLiveGain : kSceneGain);
            // The setting was filled with the low byte of the gain, so the same kept flag decides
            // it. Source types without such a byte give null and are skipped.
            if (UBYTE* setting = result->SourceSocketSetting(eRoutingType(source.type), UWORD(s)))
                QCOMPARE(*setting, UBYTE(kept ? kLiveGain : kSceneGain));
        }
        // The same index in the other banks must follow the scene, which catches a protection
        // stored without its type. For the USB row this covers all three banks.
        for (eRoutingType other : {ROUTING_TYPE_SOURCE_LOCAL, ROUTING_TYPE_SOURCE_TRUNX, ROUTING_TYPE_SOURCE_IOPORT}) {
            if (other != source.type)
                QCOMPARE(result->Preamp(other, source.index)->gain, kSceneGain);
        }
    }

    // With tie-line preamps protected, a source socket that feeds a sink while no channel
    // uses it keeps its preamp; the talkback and PAFL external sources always do.
    void tieLineAndGlobalPreamps_data()
    {
        QTest::addColumn<bool>("tieLines");
        QTest::newRow("tie lines recalled") << false;
        QTest::newRow("tie lines protected") << true;
    }

    void tieLineAndGlobalPreamps()
    {
        QFETCH(bool, tieLines);
        auto live = EmptyState();
        auto scene = EmptyState();
        FillPreamps(*live, kLiveGain);
        FillPreamps(*scene, kSceneGain);
        // Both states get identical routes, so which sockets count as tie lines does not depend on
        // the side the merge reads.
        for (sNVData* s : {live.get(), scene.get()}) {
            // Socket 9 feeds a sink and no channel, which makes it a tie line. Socket 10 feeds a
            // sink as well, but channel 0 uses it, so the tie-line bit does not protect it.
            s->localSinks[3] = Route(1, 9);
            s->ioPortSinks[4] = Route(1, 10);
            s->channels[0].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 10);
            s->globalSources[4] = Route(1, 12);
            s->globalSources[2] = Route(2, 3);
            s->globalSources[3] = Route(1, 13); // counts as in use, but protects nothing
        }
        sSceneFilter filter = NoFilter();
        if (tieLines)
            filter.global = kSceneFilterTieLinePreamps;
        const auto result = Merged(*live, *scene, filter);
        QCOMPARE(result->localPreamps[9].gain, tieLines ? kLiveGain : kSceneGain);
        QCOMPARE(result->localPreamps[10].gain, kSceneGain);
        // Sockets 12 and 3 are external sources listed in globalSources[4] and [2]; their preamps
        // stay live with and without the tie-line bit.
        QCOMPARE(result->localPreamps[12].gain, kLiveGain);
        QCOMPARE(result->trunxPreamps[3].gain, kLiveGain);
        QCOMPARE(result->localPreamps[13].gain, kSceneGain);
    }

    void insertRepair_data()
    {
        QTest::addColumn<int>("sinkType");
        QTest::addColumn<sNVRouting>("insertReturn");
        QTest::addColumn<bool>("survives");
        // A return has to fit the place the insert send goes to. FX unit 2 accepts its own return,
        // index 2, but neither another unit's nor a socket's.
        QTest::newRow("FX unit, its own return") << int(ROUTING_TYPE_SINK_FX_INPUT_L) << Route(24, 2) << true;
        QTest::newRow("FX unit, another unit's return") << int(ROUTING_TYPE_SINK_FX_INPUT_L) << Route(24, 3) << false;
        QTest::newRow("FX unit, socket return") << int(ROUTING_TYPE_SINK_FX_INPUT_L) << Route(1, 2) << false;
        QTest::newRow("local socket") << int(ROUTING_TYPE_SINK_LOCAL) << Route(1, 4) << true;
        QTest::newRow("Trunx socket") << int(ROUTING_TYPE_SINK_TRUNX) << Route(2, 4) << true;
        QTest::newRow("USB socket") << int(ROUTING_TYPE_SINK_USB) << Route(3, 4) << true;
        QTest::newRow("I/O socket") << int(ROUTING_TYPE_SINK_IOPORT) << Route(4, 4) << true;
        // A VK socket carries the send but no return fits it, so even a plain local return is
        // removed.
        QTest::newRow("VK socket") << int(ROUTING_TYPE_SINK_VK) << Route(1, 4) << false;
        QTest::newRow("socket, FX return") << int(ROUTING_TYPE_SINK_LOCAL) << Route(24, 2) << false;
        // Sink type 0 stands for no insert send; a return alone cannot stay.
        QTest::newRow("no send, a return") << 0 << Route(1, 4) << false;
        QTest::newRow("no send, no return") << 0 << Route(0, 0) << true;
    }

    void insertRepair()
    {
        QFETCH(int, sinkType);
        QFETCH(sNVRouting, insertReturn);
        QFETCH(bool, survives);
        auto live = EmptyState();
        auto scene = EmptyState();
        scene->channels[10].routing[NV_ROUTING_INSERT_RETURN] = insertReturn;
        scene->channels[10].insert.in = false;
        live->channels[10].routing[NV_ROUTING_INSERT_SEND_L] = Route(27, 9); // rebuilt, not kept
        // FX inputs keep their source in fxInputs, outside the lists that SinkSources serves, so
        // they need a branch of their own.
        if (sinkType == ROUTING_TYPE_SINK_FX_INPUT_L)
            scene->fxInputs[2].source = Route(5, 10);
        else if (sinkType != 0)
            SinkSources(*scene, eRoutingType(sinkType))[2] = Route(5, 10);
        const auto result = Merged(*live, *scene);
        const sNVChannel& c = result->channels[10];
        // The live entry (27, 9) must be gone in each row: the send is rebuilt from the merged
        // sinks, here sink 2 of the row's type, or (0, 0) when no sink carries it.
        QCOMPARE(RouteText(c.routing[NV_ROUTING_INSERT_SEND_L]), RouteText(Route(UBYTE(sinkType), sinkType ? 2 : 0)));
        QCOMPARE(RouteText(c.routing[NV_ROUTING_INSERT_RETURN]), RouteText(survives ? insertReturn : Route(0, 0)));
        // The scene has the insert switched out. Removing the return sets insert.in to true, while
        // a return that fits, or none to begin with, leaves it false.
        QCOMPARE(c.insert.in, !survives);
    }

    // Each recall builds its own protections: what one recall protected or marked does
    // not reach the next.
    void protectionsBelongToOneRecall()
    {
        auto live = EmptyState();
        FillPreamps(*live, kLiveGain);
        live->channels[3].flags |= kNVChannelSafe;
        live->channels[0].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 5);
        auto first = EmptyState();
        first->localSinks[7] = Route(5, 3);
        first->channels[0].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 5);
        FillPreamps(*first, kSceneGain);
        sSceneFilter filter = NoFilter();
        filter.SetChannelBit(0, SF_PREAMP);
        // Merges into live itself, so the second recall starts from the outcome of the first.
        MergeSceneUnderFilter(*live, *first, filter);
        // Channel 3 is safe in this recall and keeps its insert send to itself, so local sink 7
        // stays without a source.
        QCOMPARE(RouteText(live->localSinks[7]), RouteText(Route(0, 0)));
        QCOMPARE(live->localPreamps[5].gain, kLiveGain);

        // The safe flag survived the first merge along with the rest of the channel and has to be
        // cleared by hand before the second.
        live->channels[3].flags &= UBYTE(~kNVChannelSafe);
        auto second = EmptyState();
        second->localSinks[7] = Route(5, 3);
        second->channels[0].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 5);
        // A third gain, different from both earlier ones, shows that the value comes from the
        // second scene.
        FillPreamps(*second, 0x3333);
        MergeSceneUnderFilter(*live, *second, NoFilter());
        // With nothing protected any more, the same request for the insert send now succeeds and
        // the preamp of socket 5 follows the scene.
        QCOMPARE(RouteText(live->localSinks[7]), RouteText(Route(5, 3)));
        QCOMPARE(live->localPreamps[5].gain, UWORD(0x3333));
    }
};

QTEST_GUILESS_MAIN(tst_SceneRecallRouting)
#include "tst_scenerecallrouting.moc"
