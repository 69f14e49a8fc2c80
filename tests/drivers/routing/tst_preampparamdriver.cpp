/*
 * Exercises a driver that holds one preamp parameter of whichever socket feeds an input channel,
 * with a test hub playing the console. The setup gives local sockets 7 and 9 different gains and
 * feeds input 3 from socket 7, so the value alone tells which socket a driver is reading. Reads
 * are driven by routes and values injected through the hub; writes are driven by setValue followed
 * by a Tick, after which the bytes are read from the hub's link. Each driver is a local of its
 * test, so it is gone before cleanup destroys the hub.
 */
#include "LogCapture.h"
#include "RoutingTestHub.h"

#include "drivers/routing/PreampParamDriver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kGain = cPreampRecipient::PARAM_PREAMP_GAIN;
constexpr UBYTE kLocal = ROUTING_TYPE_SOURCE_LOCAL;
constexpr UBYTE kUsb = ROUTING_TYPE_SOURCE_USB;
constexpr UBYTE kChSource = ROUTING_TYPE_SINK_CH_SOURCE;
} // namespace

class tst_PreampParamDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cRoutingTestHub>();
        mHub->FromConsole(DEST_PREAMP, kGain, 7, kLocal, 0x1000);
        mHub->FromConsole(DEST_PREAMP, kGain, 9, kLocal, 0x2000);
        mHub->InputSource(3) = {7, kLocal, 0};
    }
    void cleanup() { mHub.reset(); }

    void followsTheChannelsSocket()
    {
        // The value and source are read from the state during construction: input 3 is fed by
        // socket 7, so 0x1000 and index 7 are there before any message arrives.
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 3, 3, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(gain.value(), UWORD(0x1000));
        QCOMPARE(gain.sourceIndex(), UBYTE(7));
        QVERIFY(gain.HoldsKey({false, DEST_PREAMP, kGain, 7}));
        QVERIFY(gain.HoldsKey({false, DEST_REGISTRY, PARAM_BASE_GANG, 3}));
        QCOMPARE(gain.GetName(), "cQtPreampParamDriver");
        // The qualified call bypasses virtual dispatch, which is how the base class's own name can
        // be checked on a derived object.
        QCOMPARE(gain.cPreampParamDriver::GetName(), "cPreampParamDriver");

        QSignalSpy indexSpy(&gain, &cQtPreampParamDriver::sourceIndexChanged);
        QSignalSpy typeSpy(&gain, &cQtPreampParamDriver::sourceTypeChanged);
        QSignalSpy valueSpy(&gain, &cQtPreampParamDriver::valueChanged);
        // The new route has to swap the inform key of socket 7 for that of socket 9, or the driver
        // would go on listening to a socket that no longer feeds the channel. Both sockets are
        // local, so index and value signal once and the type stays silent.
        mHub->RouteFromConsole(9, kLocal, 3, kChSource);
        QVERIFY(!gain.HoldsKey({false, DEST_PREAMP, kGain, 7}));
        QVERIFY(gain.HoldsKey({false, DEST_PREAMP, kGain, 9}));
        QCOMPARE(gain.value(), UWORD(0x2000));
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(typeSpy.count(), 0);
        QCOMPARE(valueSpy.count(), 1);
        // The prepared message has to follow the route as well, so that a later write is addressed
        // to socket 9.
        QCOMPARE(gain.PreparedMessage()[PARAM_BYTE_CHANNEL], UBYTE(9));

        // Another socket type's value at the same index is not the channel's.
        mHub->FromConsole(DEST_PREAMP, kGain, 9, kUsb, 0x3000);
        QCOMPARE(gain.value(), UWORD(0x2000));

        // Only the type changes.
        indexSpy.clear();
        mHub->RouteFromConsole(9, kUsb, 3, kChSource);
        QCOMPARE(typeSpy.count(), 1);
        QCOMPARE(indexSpy.count(), 0);
        QCOMPARE(gain.sourceType(), UBYTE(kUsb));
    }

    void stereoInputSendsToBothSockets()
    {
        mHub->LinkInputs(4);
        // Only socket 8 is routed; its partner 9 is worked out by the driver because the input is
        // linked.
        mHub->InputSource(4) = {8, kLocal, 0};
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 4, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        gain.setValue(0x2345);
        mHub->Tick();
        // One message goes out per socket, with the value's low byte first: 0x2345 becomes 0x45,
        // 0x23.
        QCOMPARE(mHub->link.Sent(),
            QList<QByteArray>({Bytes({DEST_PREAMP, DEST_PREAMP, kGain, 8, kLocal, 0x45, 0x23}),
                Bytes({DEST_PREAMP, DEST_PREAMP, kGain, 9, kLocal, 0x45, 0x23})}));
        // Sending to the partner must not leave the prepared message addressed to socket 9.
        QCOMPARE(gain.PreparedMessage()[PARAM_BYTE_CHANNEL], UBYTE(8));
    }

    void writingTheHeldValueDoesNothing()
    {
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 3, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy valueSpy(&gain, &cQtPreampParamDriver::valueChanged);
        // 0x1000 is what socket 7 already holds, so the write is neither signalled nor sent.
        gain.setValue(0x1000);
        mHub->Tick();
        QCOMPARE(valueSpy.count(), 0);
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void unassignedSourceSendsNothing()
    {
        // An empty route has type 0 and so names no socket to address.
        mHub->InputSource(3) = {};
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 3, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        gain.setValue(0x4000);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void libraryRecallOfOtherKindsIsNotHeard_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("kind 1") << 1 << true;
        QTest::newRow("kind 2") << 2 << true;
        QTest::newRow("kind 3") << 3 << false;
    }
    void libraryRecallOfOtherKindsIsNotHeard()
    {
        QFETCH(int, kind);
        QFETCH(bool, refreshed);
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 3, 3, BRIO_OBJ_SCAN_ON_REQUEST);
        // Writing straight into the state tells the driver nothing. It keeps 0x1000 until a recall
        // message makes it read again, so the final value shows whether the message was acted on.
        mHub->State().Preamp(eRoutingType(kLocal), 7)->gain = 0x1500;
        // As the library recall announces it.
        cBrioMessage recalled = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 3, UBYTE(kind), 0);
        mHub->Inform(recalled, nullptr);
        QCOMPARE(gain.value(), UWORD(refreshed ? 0x1500 : 0x1000));
    }

    void otherDestinationsAreLogged()
    {
        cQtPreampParamDriver gain(kGain, DEST_PREAMP, 3, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        // Capturing starts once the driver is built, so the exact comparison covers this one
        // message only.
        LogCapture log;
        cBrioMessage other = ProcessingTest::ParamMessage(DEST_MIXER, 14, 3, 0, 0);
        gain.EntrypointMessage(other);
        QCOMPARE(log.lines(), QStringList {"Unexpected destination:7"});
    }

private:
    std::unique_ptr<cRoutingTestHub> mHub;
};

QTEST_MAIN(tst_PreampParamDriver)
#include "tst_preampparamdriver.moc"
