/*
 * Tests how the driver turns the console's selection messages into channel and mix signals, and
 * when it asks the console for the current selection. Channel selections are passed on as often as
 * they come, whereas a repeated mix is reported once. Mix numbers depend on the numbers of auxes
 * and groups in the shared hub's state, so init sets these again for each new driver. Recalls work
 * the other way: they mark a query as due, and the next tick sends it.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/protocol/BoxInfo.h"
#include "drivers/channels/QtFollowSelDriver.h"
#include "mirror/mixing/LayerRecipient.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kSelectChannel = cQtFollowSelDriver::PARAM_LAYER_SELECT_CHANNEL;
constexpr UBYTE kSelectMix = cQtFollowSelDriver::PARAM_LAYER_SELECT_MIX;
// The one message the driver is expected to send here: parameter 47 with its remaining bytes zero.
const QByteArray kQuery = Bytes({DEST_LAYER, DEST_LAYER, 47, 0, 0, 0, 0});
} // namespace

// The driver on the TZ-M (24 strips per layer) with the layer recipient passing the
// console's selection messages on.
class tst_QtFollowSelDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cQtFollowSelDriver> mDriver;

    void SelectMix(int mix) { mHub->FromConsole(DEST_LAYER, kSelectMix, UBYTE(mix), 0, 0); }
    // Imitates both sources of a refresh: a scene recall goes to the scene manager's subscribers,
    // and anything else is delivered as a local message.
    void Recalled(UBYTE dest, UBYTE param)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(dest, param, 0, 0, 0);
        cBrioSystemLocker lock;
        if (dest == DEST_SCENEMANAGER)
            mHub->sceneManager->Inform(message, nullptr); // as once a scene is in the state
        else
            mHub->SendLocalMessage(message, nullptr);
    }

private Q_SLOTS:
    void initTestCase()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cLayerRecipient>(DEST_LAYER);
        // The model fixes where the master strip is. With 24 strips per layer, positions 0 to 23
        // are faders and 24 is the master.
        mHub->SetBoxInfo(BOX_ID_TZM, 1, 6, 1, 0, 0);
    }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        mHub->link.Clear();
        // badSelectionsAreDropped changes these counts in the shared hub, so they are set again
        // before each test.
        mHub->State().mixerConfig.stereoAuxes = 6;
        mHub->State().mixerConfig.stereoGroups = 4;
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtFollowSelDriver>();
    }
    void cleanup()
    {
        cBrioSystemLocker lock;
        mDriver.reset();
    }

    void channelSelection_data()
    {
        QTest::addColumn<int>("strip");
        QTest::addColumn<bool>("master");
        QTest::newRow("last fader strip") << 23 << false;
        QTest::newRow("the master strip") << 24 << true;
        // 32 is the highest position accepted, and it is not taken for the master on this model.
        QTest::newRow("position 32") << 32 << false;
    }
    void channelSelection()
    {
        QFETCH(int, strip);
        QFETCH(bool, master);
        QSignalSpy selected(mDriver.get(), &cQtFollowSelDriver::SelChannelSignal);
        for (int repeat = 0; repeat < 2; ++repeat)
            mHub->FromConsole(
                DEST_LAYER, kSelectChannel, UBYTE(strip), 0, UWORD(cLayerRecipient::STRIP_CHANNEL | (70 << 8)));
        // The value word holds type 1 in its low byte and index 70 in its high byte, and the
        // signal hands them on as separate arguments.
        QCOMPARE(selected.count(), 2); // repeated whether or not it changed
        QCOMPARE(selected.last().at(0).value<UBYTE>(), UBYTE(1));
        QCOMPARE(selected.last().at(1).value<UBYTE>(), UBYTE(70));
        QCOMPARE(selected.last().at(2).toBool(), master);
    }

    void mixMapping_data()
    {
        QTest::addColumn<int>("mix");
        QTest::addColumn<int>("channel");
        // With 6 auxes and 4 groups, mixes 0 to 5 are auxes from channel 88, 6 to 9 are groups
        // from 72, and 10 is the main mix. From 11 to 25 the channel is the mix number plus 96, so
        // 25 gives 121.
        QTest::newRow("first aux") << 0 << 88;
        QTest::newRow("last aux") << 5 << 93;
        QTest::newRow("first group") << 6 << 72;
        QTest::newRow("last group") << 9 << 75;
        QTest::newRow("main LR") << 10 << 104;
        QTest::newRow("first FX send") << 11 << 107;
        QTest::newRow("last matrix") << 25 << 121;
    }
    void mixMapping()
    {
        QFETCH(int, mix);
        QFETCH(int, channel);
        QSignalSpy selected(mDriver.get(), &cQtFollowSelDriver::SelMixSignal);
        SelectMix(mix);
        SelectMix(mix);
        // The driver is new for each row and remembers no earlier mix, so the first message counts
        // as a change.
        QCOMPARE(selected.count(), 1); // a repeat emits nothing
        QCOMPARE(selected.first().first().value<UBYTE>(), UBYTE(channel));
    }

    void badSelectionsAreDropped()
    {
        LogCapture log;
        QSignalSpy channel(mDriver.get(), &cQtFollowSelDriver::SelChannelSignal);
        QSignalSpy mix(mDriver.get(), &cQtFollowSelDriver::SelMixSignal);
        mHub->FromConsole(DEST_LAYER, kSelectChannel, 33, 0, 1);
        // 26 is the first number past the last matrix: 6 auxes, 4 groups, the main mix and 15 more
        // use up 0 to 25.
        SelectMix(26);
        SelectMix(200);
        // The parameter is one the driver accepts from the registry, so it is the destination
        // alone that gets this message refused.
        cBrioMessage other = ProcessingTest::ParamMessage(40, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        mDriver->EntrypointMessage(other);
        QCOMPARE(channel.count(), 0);
        QCOMPARE(mix.count(), 0);
        QCOMPARE(log.lines(),
            (QStringList {"cQtFollowSelDriver::EntrypointMessage - Strip:33 out of range: ignored",
                "cQtFollowSelDriver::EntrypointMessage - Mix:26 names no mix channel (auxes 6, groups 4): ignored",
                "cQtFollowSelDriver::EntrypointMessage - Mix:200 names no mix channel (auxes 6, groups 4): ignored",
                "Unexpected destination:40"}));
        // A refused number is not remembered: the same mix valid later still emits.
        mHub->State().mixerConfig.stereoAuxes = 12;
        mHub->State().mixerConfig.stereoGroups = 0;
        // Now 12 auxes and no groups put the main mix at 12 and the first FX send at 13. Mix 26 is
        // 13 further on, so its channel is 107 + 13 = 120.
        SelectMix(26);
        QCOMPARE(mix.count(), 1);
        QCOMPARE(mix.first().first().value<UBYTE>(), UBYTE(120));
    }

    // Recalls and NV updates between two ticks cost one selection query.
    void recallsAskForTheSelectionOnce()
    {
        // Building the driver does not ask for the selection, so the first tick sends nothing.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        Recalled(DEST_SCENEMANAGER, 3);
        Recalled(DEST_SCENEMANAGER, 2);
        Recalled(DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {kQuery});
        mHub->Tick();
        // Sending the query also settles the request, so a further tick adds nothing to the one
        // message already there.
        QCOMPARE(mHub->link.Sent().size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_QtFollowSelDriver)
#include "tst_qtfollowseldriver.moc"
