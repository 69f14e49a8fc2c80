/*
 * Exercises three routing drivers: one holds the source of a single destination, one holds a
 * parameter of whichever socket feeds a destination, and one reports the sources of a run of
 * destinations. Routes come in as console messages, which the drivers must filter by destination
 * index and type. Routes and values going out leave at a Tick and are compared byte by byte on the
 * hub's link. Several tests look at a driver's inform keys, since these decide which messages
 * reach it.
 */
#include "LogCapture.h"
#include "RoutingTestHub.h"

#include "drivers/DummyParent.h"
#include "drivers/routing/QtRoutingDrivers.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using tKey = cVoDriverBase::sInformKey;

namespace {

constexpr UBYTE kGain = cPreampRecipient::PARAM_PREAMP_GAIN;
constexpr UBYTE kLocal = ROUTING_TYPE_SOURCE_LOCAL;
constexpr UBYTE kChSource = ROUTING_TYPE_SINK_CH_SOURCE;

// The driver holds exactly these keys.
bool holdsExactly(const cVoDriverBase& driver, const std::vector<tKey>& keys)
{
    // Equal sizes rule out extra keys once each expected key is found, provided the expected list
    // names no key twice.
    return driver.InformKeys().size() == keys.size()
        && std::all_of(keys.begin(), keys.end(), [&](const tKey& key) { return driver.HoldsKey(key); });
}

// Flags are left out of the comparison, in line with SetSource, which does not treat a difference
// in flags as a new source.
bool sameRoute(const sNVRouting& a, const sNVRouting& b)
{
    return a.index == b.index && a.type == b.type;
}

// Keeps what the run reports.
class cRecordingTypeDriver : public cRoutingTypeDriver
{
public:
    using cRoutingTypeDriver::cRoutingTypeDriver;
    void UpdateSourceForDst(sNVRouting source, sNVRouting destination) override
    {
        updates.append({source, destination});
    }
    void SourceUpdateFinished() override { ++finished; }

    struct sUpdate
    {
        sNVRouting source;
        sNVRouting destination;
    };
    QList<sUpdate> updates;
    int finished = 0;
};

} // namespace

class tst_RoutingDrivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cRoutingTestHub>(); }
    void cleanup() { mHub.reset(); }

    void routeRefreshesOnlyItsDestination()
    {
        mHub->InputSource(5) = {2, kLocal, 0};
        LogCapture log;
        cQtRoutingDriver source({5, kChSource, 0}, BRIO_OBJ_SCAN_ON_REQUEST);
        // Same index but another sink type: a route to the channel source must leave this one
        // alone.
        cQtRoutingDriver insertReturn({5, ROUTING_TYPE_SINK_CH_INSERT_RETURN, 0}, BRIO_OBJ_SCAN_ON_REQUEST);
        // 261 would be input 5 again if it were cut to a byte.
        cQtRoutingDriver wide({261, kChSource, 0}, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(log.lines(), QStringList {"cRoutingDriver Destination index 261 does not fit in a route message"});
        QVERIFY(sameRoute(source.source(), {2, kLocal, 0}));
        QVERIFY(sameRoute(wide.source(), {}));
        // Built without a parent, this driver is attached to the shared dummy parent, whereas the
        // routed parameter driver further down has none.
        QCOMPARE(source.parent(), QtRoutingDriverDummyParent());
        QCOMPARE(source.GetName(), "cQtRoutingDriver");

        QSignalSpy sourceSpy(&source, &cQtRoutingDriver::sourceChanged);
        QSignalSpy insertSpy(&insertReturn, &cQtRoutingDriver::sourceChanged);
        QSignalSpy wideSpy(&wide, &cQtRoutingDriver::sourceChanged);
        mHub->RouteFromConsole(9, kLocal, 5, kChSource);
        QCOMPARE(sourceSpy.count(), 1);
        QCOMPARE(insertSpy.count(), 0);
        // 261 is 256 + 5, so a destination cut to its low byte would have matched this route to
        // input 5 and signalled.
        QCOMPARE(wideSpy.count(), 0);
        QVERIFY(sameRoute(source.source(), {9, kLocal, 0}));
        QVERIFY(sameRoute(wide.source(), {}));
    }

    void setSourceRoutesAtTheNextTick()
    {
        mHub->InputSource(5) = {2, kLocal, 0};
        cQtRoutingDriver driver({5, kChSource, 0}, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(driver.RouteMessage().GetLength(), ULONG(7));

        // Only the flags differ: no change, nothing sent.
        QVERIFY(!driver.SetSource({2, kLocal, 0x80}));
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        QVERIFY(driver.SetSource({9, kLocal, 0}));
        // The second Tick would expose a route that is sent again instead of once.
        mHub->Tick();
        mHub->Tick();
        // These are the seven bytes of the route message: the destination twice, the parameter,
        // then index and type of the source followed by index and type of the sink.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_ROUTER, DEST_ROUTER, 13, 9, kLocal, 5, kChSource})});
        QVERIFY(sameRoute(mHub->InputSource(5), {9, kLocal, 0}));

        // A source index past a byte is refused rather than cut.
        LogCapture log;
        mHub->link.Clear();
        // The call still reports a change, because 300 differs from 9, but no message may follow.
        // Cut to a byte, 300 would become 44 and route a different socket.
        QVERIFY(driver.SetSource({300, kLocal, 0}));
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(log.lines(), QStringList {"cRoutingDriver Source index 300 does not fit in a route message"});
        QVERIFY(sameRoute(mHub->InputSource(5), {9, kLocal, 0}));
    }

    void gainFollowsTheRoute()
    {
        mHub->FromConsole(DEST_PREAMP, kGain, 2, kLocal, 0x1000);
        mHub->FromConsole(DEST_PREAMP, kGain, 3, kLocal, 0x2000);
        mHub->InputSource(5) = {2, kLocal, 0};
        cQtRoutedParamDriver gain(kGain, DEST_PREAMP, {5, kChSource, 0}, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(gain.value(), UWORD(0x1000));
        QVERIFY(gain.HoldsKey({false, DEST_PREAMP, kGain, 2}));
        QCOMPARE(gain.GetName(), "cQtRoutedParamDriver");
        QCOMPARE(gain.cRoutedParamDriver::GetName(), "cRoutingDestination");
        QCOMPARE(gain.parent(), nullptr);

        QSignalSpy sourceSpy(&gain, &cQtRoutedParamDriver::sourceChanged);
        QSignalSpy valueSpy(&gain, &iQtValueDriverInterface::valueChanged);
        // Following the route takes three steps: the key of socket 2 gives way to that of socket
        // 3, the gain is read again at the new socket, and the message is readdressed. Source and
        // value signal once each, the value going from 0x1000 to 0x2000.
        mHub->RouteFromConsole(3, kLocal, 5, kChSource);
        QVERIFY(gain.HoldsKey({false, DEST_PREAMP, kGain, 3}));
        QVERIFY(!gain.HoldsKey({false, DEST_PREAMP, kGain, 2}));
        QCOMPARE(sourceSpy.count(), 1);
        QCOMPARE(valueSpy.count(), 1);
        QCOMPARE(gain.value(), UWORD(0x2000));
        QCOMPARE(gain.ValueMessage()[PARAM_BYTE_CHANNEL], UBYTE(3));

        // The old socket's gain and the same socket of another type are not this one.
        mHub->FromConsole(DEST_PREAMP, kGain, 2, kLocal, 0x1100);
        // An inform key holds an index but no socket type, so this USB message matches the key for
        // index 3 and has to be turned down by its type byte.
        mHub->FromConsole(DEST_PREAMP, kGain, 3, ROUTING_TYPE_SOURCE_USB, 0x1200);
        QCOMPARE(gain.value(), UWORD(0x2000));
        mHub->FromConsole(DEST_PREAMP, kGain, 3, kLocal, 0x2100);
        QCOMPARE(gain.value(), UWORD(0x2100));

        // The same source again changes nothing.
        sourceSpy.clear();
        valueSpy.clear();
        // The route still reaches the driver, but the source and the gain compare equal to what it
        // holds, so neither signal is due.
        mHub->RouteFromConsole(3, kLocal, 5, kChSource);
        QCOMPARE(sourceSpy.count(), 0);
        QCOMPARE(valueSpy.count(), 0);
    }

    void gainOfAStereoInput_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("socket");
        QTest::addColumn<QList<int>>("channelBytes");
        // A mono input writes its own socket only, even though socket 0 has a partner. A linked
        // input writes the pair 0 and 1, but for socket 58, which has no partner, a single message
        // remains.
        QTest::newRow("mono input") << false << 0 << QList<int> {0};
        QTest::newRow("stereo, paired socket") << true << 0 << QList<int> {0, 1};
        QTest::newRow("stereo, unpaired socket") << true << 58 << QList<int> {58};
    }
    void gainOfAStereoInput()
    {
        QFETCH(bool, linked);
        QFETCH(int, socket);
        QFETCH(QList<int>, channelBytes);
        if (linked)
            mHub->LinkInputs(4);
        mHub->InputSource(4) = {UWORD(socket), kLocal, 0};
        cQtRoutedParamDriver gain(kGain, DEST_PREAMP, {4, kChSource, 0}, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        gain.setValue(0x3456);
        mHub->Tick();
        QList<QByteArray> expected;
        // Each socket gets its own message, in ascending order and with the low byte first: 0x3456
        // becomes 0x56, 0x34.
        for (int channel : channelBytes)
            expected << Bytes({DEST_PREAMP, DEST_PREAMP, kGain, channel, kLocal, 0x56, 0x34});
        QCOMPARE(mHub->link.Sent(), expected);
        // After a write to a pair, the message must again be addressed to the routed socket and
        // not to its partner.
        QCOMPARE(gain.ValueMessage()[PARAM_BYTE_CHANNEL], UBYTE(socket));
    }

    void unassignedSourceSendsNothing()
    {
        mHub->InputSource(5) = {};
        cQtRoutedParamDriver gain(kGain, DEST_PREAMP, {5, kChSource, 0}, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        gain.setValue(0x4000);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        // The driver keeps the written value although there was no socket to send it to.
        QCOMPARE(gain.value(), UWORD(0x4000));
    }

    void setRoutingLeavesExactlyTheNewKeys()
    {
        mHub->InputSource(5) = {2, kLocal, 0};
        mHub->InputSource(6) = {7, kLocal, 0};
        cQtRoutedParamDriver gain(kGain, DEST_PREAMP, {5, kChSource, 0}, 5, BRIO_OBJ_SCAN_ON_REQUEST);
        // Moving from input 5 to input 6 has to drop every key tied to the old one, including that
        // of socket 2, and add the key of socket 7, which feeds input 6. A key left behind would
        // let the old channel's messages change this driver.
        gain.SetRouting({6, kChSource, 0}, 6);
        const std::vector<tKey> keys {{false, DEST_REGISTRY, 4, 6}, {false, DEST_REGISTRY, 5, 6},
            {false, DEST_REGISTRY, 19, 0}, {false, DEST_SCENEMANAGER, 2, 0}, {false, DEST_SCENEMANAGER, 3, 0},
            {false, DEST_ROUTER, 12, 0}, {false, DEST_ROUTER, 13, 0}, {false, DEST_PREAMP, kGain, 7}};
        QVERIFY(holdsExactly(gain, keys));
        QVERIFY(sameRoute(gain.Source(), {7, kLocal, 0}));
        QCOMPARE(gain.ValueMessage()[PARAM_BYTE_CHANNEL], UBYTE(7));
    }

    void typeDriverReportsItsRun()
    {
        cRecordingTypeDriver driver(64, 8, kChSource);
        // A virtual call made while the base class is being constructed would not reach the
        // recording overrides, so the first full report is requested here.
        driver.RefreshAll();
        QCOMPARE(driver.updates.size(), 8);
        // The finish call comes once per pass, after eight updates here, not once per destination.
        QCOMPARE(driver.finished, 1);
        QCOMPARE(driver.updates.first().destination.index, UWORD(64));
        QCOMPARE(driver.updates.last().destination.index, UWORD(71));
        // Updates come in destination order from 64, so position 2 belongs to destination 66.
        QVERIFY(sameRoute(driver.updates.at(2).source, mHub->InputSource(66)));

        // Route messages below the run, just past it or of another type are not its own.
        driver.updates.clear();
        driver.finished = 0;
        mHub->RouteFromConsole(0, ROUTING_TYPE_SOURCE_FXRETURN_L, 63, kChSource);
        mHub->RouteFromConsole(0, ROUTING_TYPE_SOURCE_FXRETURN_L, 72, kChSource);
        mHub->RouteFromConsole(0, ROUTING_TYPE_SOURCE_FXRETURN_L, 65, ROUTING_TYPE_SINK_CH_INSERT_RETURN);
        QCOMPARE(driver.finished, 0);
        mHub->RouteFromConsole(1, ROUTING_TYPE_SOURCE_FXRETURN_L, 65, kChSource);
        // A single route yields one update and one finish; the other seven destinations are not
        // reported again.
        QCOMPARE(driver.updates.size(), 1);
        QCOMPARE(driver.finished, 1);
        QVERIFY(sameRoute(driver.updates.first().source, {1, ROUTING_TYPE_SOURCE_FXRETURN_L, 0}));
        QCOMPARE(driver.GetName(), "cRoutingTypeDriver");
    }

    void emptyTypeDriverStillFinishes()
    {
        // A run of no destinations has nothing to update, but a listener waiting for the finish
        // call must still get it: once for the registry update and once for the scene recall,
        // hence 2.
        cRecordingTypeDriver driver(0, 0, ROUTING_TYPE_SINK_FX_INPUT_L);
        mHub->FromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        cBrioMessage recalled = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        driver.EntrypointMessage(recalled);
        QCOMPARE(driver.finished, 2);
        QVERIFY(driver.updates.isEmpty());
    }

    void typeDriverLogsWhatItCannotRead()
    {
        cRecordingTypeDriver driver(0, 8, ROUTING_TYPE_SINK_FX_INPUT_L);
        LogCapture log;
        // A destination without a route gives an empty source instead of a null access. The log
        // line carries the arguments, 200 being the index and 32 the sink type.
        QVERIFY(sameRoute(driver.GetSourceForDst({200, kChSource, 0}), {}));
        cBrioMessage other = ProcessingTest::ParamMessage(DEST_MIXER, 14, 0, 0, 0);
        driver.EntrypointMessage(other);
        QCOMPARE(log.lines(),
            QStringList({"mRoutingRecipient->GetRoute(200,32,0,0,&pNVRoute,&pNVRouteR) pNVRoute == nullptr",
                "Unexpected destination:7"}));
    }

private:
    std::unique_ptr<cRoutingTestHub> mHub;
};

QTEST_MAIN(tst_RoutingDrivers)
#include "tst_routingdrivers.moc"
