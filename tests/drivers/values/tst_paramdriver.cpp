/*
 * Checks cParamDriver, which keeps one 16-bit console parameter in step with a value that can also
 * be set locally. FromConsole plays a message from the console, setValue plays the user's side,
 * Tick lets scans run, and link.Sent() shows what went out. Each test starts with a fresh hub
 * holding two known levels and builds its drivers as locals, so they are gone before cleanup()
 * drops the hub. A local write shows in the driver at once but reaches the link only with a tick,
 * so a test that expects silence has to tick before it looks.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/DummyParent.h"
#include "core/protocol/ParamRequests.h"
#include "drivers/values/ParamDriver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using tKey = cVoDriverBase::sInformKey;
// QFETCH and addColumn carry the key lists through QVariant, which needs the type declared as a
// metatype.
Q_DECLARE_METATYPE(std::vector<tKey>)

namespace {

constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;
constexpr UBYTE kLowData = PARAM_MIXER_GLOBAL_SETTING;

// Puts keys in one fixed order, by allChannel, dest, param and then channel, so a comparison
// doesn't depend on the order in which the driver made them. The expected lists must be written in
// the same order, for example params 4, 5 and 8 of the registry before the mixer key.
std::vector<tKey> sorted(std::vector<tKey> keys)
{
    std::sort(keys.begin(), keys.end(), [](const tKey& a, const tKey& b) {
        return std::tie(a.allChannel, a.dest, a.param, a.channel) < std::tie(b.allChannel, b.dest, b.param, b.channel);
    });
    return keys;
}

} // namespace

class tst_ParamDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The hub must exist before a driver is built, because a driver joins inform lists and
        // reads its first value while it is being constructed.
        mHub = std::make_unique<cDriverTestHub>();
        // A known console value at the driver's address and its neighbour.
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x6000);
        mHub->FromConsole(DEST_MIXER, kLevel, 3, 0, 0x5000);
    }
    void cleanup() { mHub.reset(); }

    // A key is {allChannel, dest, param, channel}. Recall channel 255 adds no recall keys, while
    // 12 adds registry params 4 and 5 on channel 12. Without useChannel the recall channel is
    // ignored and the mixer key falls to channel 0, but registry param 8 still follows the
    // driver's own channel 5.
    void keysOfPrepareMessage_data()
    {
        QTest::addColumn<bool>("useChannel");
        QTest::addColumn<int>("recallChannel");
        QTest::addColumn<std::vector<tKey>>("keys");
        QTest::newRow("channel, no recall") << true << 255
                                            << std::vector<tKey> {{false, DEST_REGISTRY, 8, 5}, {false, DEST_MIXER, kLevel, 5}};
        QTest::newRow("channel, recall 12")
            << true << 12
            << std::vector<tKey> {{false, DEST_REGISTRY, 4, 12}, {false, DEST_REGISTRY, 5, 12},
                   {false, DEST_REGISTRY, 8, 5}, {false, DEST_MIXER, kLevel, 5}};
        QTest::newRow("no channel, recall 12") << false << 12
                                               << std::vector<tKey> {{false, DEST_REGISTRY, 8, 5}, {false, DEST_MIXER, kLevel, 0}};
    }
    void keysOfPrepareMessage()
    {
        QFETCH(bool, useChannel);
        QFETCH(int, recallChannel);
        QFETCH(std::vector<tKey>, keys);
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, UBYTE(recallChannel), useChannel, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QVERIFY(sorted(driver.InformKeys()) == keys);
        // The three common keys sit in the lists but not in the driver's own set.
        QCOMPARE(mHub->InformListSize(PARAM_BASE_NV_UPDATE, 0), std::size_t(1));
        QCOMPARE(mHub->sceneManager->InformListSize(2, 0), std::size_t(1));
        QCOMPARE(mHub->sceneManager->InformListSize(3, 0), std::size_t(1));
        // Right after construction the message holds its address, but its value bytes are still 0,
        // although value() already reads 0x6000. That is why left(5) cuts off 0x00, 0x60 and two
        // zeros take their place.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(driver.PreparedMessage().GetData()), 7),
            Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0, 0x00, 0x60}).left(5) + QByteArray(2, 0));
        QCOMPARE(driver.value(), UWORD(0x6000));
        QCOMPARE(driver.GetName(), "cParamDriver");
        QCOMPARE(driver.parent(), QtParamDummyParent());
    }

    void setReportsChangeOrInitial()
    {
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        // Set returns true for a change, or when its second argument marks the call as initial.
        // The second call repeats 7 and is true only through that flag; the third repeats it
        // without the flag and is false.
        QVERIFY(driver.Set(7, true));
        QVERIFY(driver.Set(7, true));
        QVERIFY(!driver.Set(7, false));
    }

    void builtOnZeroDbReadsIt()
    {
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x8000);
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(driver.value(), UWORD(0x8000));
    }

    void writingTheHeldValueDoesNothing()
    {
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        driver.setValue(0x6000);
        mHub->Tick();
        QCOMPARE(changed.count(), 0);
        QVERIFY(mHub->link.Sent().isEmpty());

        driver.setValue(100);
        // Both writes change the driver's value, so the signal comes twice. The comparison with
        // the console is made at the tick, when 0x6000 meets 0x6000, so nothing is sent; the 100
        // in between is never seen outside.
        driver.setValue(0x6000); // back to the console's value before the tick
        mHub->Tick();
        QCOMPARE(changed.count(), 2);
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void manyWritesOneMessage()
    {
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        // A second driver on the same address plays another listener. With BRIO_OBJ_SCAN_NEVER it
        // can't send, so the one message on the link must come from the first driver.
        cParamDriver other(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_NEVER);
        QSignalSpy told(&other, &iQtValueDriverInterface::valueChanged);
        for (UWORD v = 0x1000; v <= 0x1400; v += 0x100)
            driver.setValue(v);
        // Made after the five writes, so it counts only signals caused by the ticks.
        QSignalSpy selfTold(&driver, &iQtValueDriverInterface::valueChanged);
        mHub->Tick();
        // The second tick shows that one scan uses up the request and the message isn't repeated.
        mHub->Tick();
        // The value goes out low byte first, so 0x1400 becomes 0x00, 0x14. The earlier values,
        // 0x1000 to 0x1300, never leave the driver.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0, 0x00, 0x14})});
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 5, 0), ULONG(0x1400));
        QCOMPARE(selfTold.count(), 0); // the sender is not informed of its own message
        QCOMPARE(told.count(), 1);
        QCOMPARE(other.value(), UWORD(0x1400));
    }

    void consoleChangeEmitsOnce()
    {
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        // Repeats the value from init(), so there is no change to signal.
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x6000);
        QCOMPARE(changed.count(), 0);
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x7000);
        mHub->FromConsole(DEST_MIXER, kLevel, 3, 0, 0x7100); // another channel
        QCOMPARE(changed.count(), 1);
        QCOMPARE(driver.value(), UWORD(0x7000));
        // A value that came from the console must not be sent back to it.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void filterMixConsumesOtherMixes()
    {
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 2, 0x6100);
        // The second true turns on the mix filter. Keys carry no mix, so a message for mix 3
        // arrives under the same channel 5 key, and the driver itself has to drop it: 0x1234 is
        // ignored, 0x2345 for mix 2 is taken.
        cParamDriver driver(kLevel, DEST_MIXER, 5, 2, 255, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 3, 0x1234);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(driver.value(), UWORD(0x6100));
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 2, 0x2345);
        QCOMPARE(driver.value(), UWORD(0x2345));
    }

    void lowDataParameter()
    {
        LogCapture log;
        // In a low-data message the value starts at byte 3, where other messages carry channel and
        // mix. Neither can be used, so the constructor logs both and switches them off, although
        // both flags are passed as true.
        cParamDriver driver(kLowData, DEST_MIXER, 5, 2, 255, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(log.lines(),
            QStringList({QStringLiteral("cParamDriverBase Ch:5 Mix:2 Param:19 Dest:7 - LowData Params can't have a channel"),
                QStringLiteral("cParamDriverBase Ch:5 Mix:2 Param:19 Dest:7 - LowData Params can't filter mix")}));
        QVERIFY(!driver.UseChannel());
        QVERIFY(!driver.FilterMix());
        QVERIFY(driver.HoldsKey({false, DEST_MIXER, kLowData, 0}));
        QVERIFY(!driver.HoldsKey({false, DEST_MIXER, kLowData, 5}));

        // Flipping two bits gives a value that differs from the held one whatever the hub starts
        // with; an equal value would not be sent.
        const UWORD next = UWORD(driver.value() ^ 0x3);
        driver.setValue(next);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLowData, next & 0xFF, next >> 8, 0, 0})});
        QCOMPARE(mHub->Held(DEST_MIXER, kLowData, 0, 0), ULONG(next));
    }

    void retarget()
    {
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 5, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QSignalSpy changed(&driver, &iQtValueDriverInterface::valueChanged);
        // The move swaps the keys and reads the value already held for channel 3, so 0x5000 and
        // its one signal come without any console message.
        driver.Retarget(3, 0, 3, true);
        QCOMPARE(driver.value(), UWORD(0x5000));
        QCOMPARE(changed.count(), 1);
        QVERIFY(sorted(driver.InformKeys())
            == (std::vector<tKey> {{false, DEST_REGISTRY, 4, 3}, {false, DEST_REGISTRY, 5, 3}, {false, DEST_REGISTRY, 8, 3},
                {false, DEST_MIXER, kLevel, 3}}));
        QCOMPARE(mHub->mixer->InformListSize(kLevel, 5), std::size_t(0));

        // Switching off drops the keys but doesn't take the new address: channel 3 and mix 0 stay,
        // not 7 and 1.
        driver.Retarget(7, 1, 7, false);
        QVERIFY(driver.InformKeys().empty());
        QCOMPARE(driver.Channel(), UBYTE(3));
        QCOMPARE(driver.Mix(), UBYTE(0));
        QVERIFY(!driver.IsEnabled());
        // Still refreshed by NV updates, from the old address.
        mHub->FromConsole(DEST_MIXER, kLevel, 3, 0, 0x5500);
        QCOMPARE(driver.value(), UWORD(0x5000));
        cBrioMessage update;
        BuildNVUpdateMessage(update, NV_UPDATE_SHOW);
        // The NV update arrives through one of the three common keys, which InformKeys() leaves
        // out and switching off doesn't remove.
        mHub->SendLocalMessage(update, nullptr);
        QCOMPARE(driver.value(), UWORD(0x5500));
    }

    // A disabled driver no longer speaks for its address, so it never writes a
    // stale value over the console's; a style-0 driver never sends at all.
    void silentDrivers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("disabled, scanned on tick") << int(BRIO_OBJ_SCAN_ON_TICK_1) << false;
        QTest::newRow("never scanned") << int(BRIO_OBJ_SCAN_NEVER) << true;
    }
    void silentDrivers()
    {
        QFETCH(int, style);
        QFETCH(bool, enabled);
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, eBrioObjectScanStyle(style));
        // Differs from the console's 0x6000, so the tick would send it if this driver were allowed
        // to send.
        driver.setValue(0x1111);
        if (!enabled)
            driver.Retarget(5, 0, 255, false);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 5, 0), ULONG(0x6000));
    }

    void destroyedDriverLeavesEveryList()
    {
        // Recall channel 12 puts the driver on lists 4 and 5 too, so that leftovers there can be
        // checked as well.
        auto driver = std::make_unique<cParamDriver>(kLevel, DEST_MIXER, 5, 0, 12, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        driver->setValue(0x4444); // a pending scan dies with the driver
        driver.reset();
        QCOMPARE(mHub->mixer->InformListSize(kLevel, 5), std::size_t(0));
        QCOMPARE(mHub->InformListSize(5, 12), std::size_t(0));
        QCOMPARE(mHub->InformListSize(4, 12), std::size_t(0));
        QCOMPARE(mHub->InformListSize(8, 5), std::size_t(0));
        QCOMPARE(mHub->InformListSize(PARAM_BASE_NV_UPDATE, 0), std::size_t(0));
        // A scan request left behind would make this tick call into the destroyed driver.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_ParamDriver)
#include "tst_paramdriver.moc"
