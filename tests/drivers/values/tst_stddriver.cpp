/*
 * Checks cStdDriver, which handles values of up to 32 bits, and cQtWideValueDriver, which offers
 * such a value to QML as a property. Tests act from three sides: a local Set or setValue, a
 * message given to the driver or sent through the hub, and a change made directly in State() that
 * no message announces. The last kind shows whether a driver reads again, since its value can't
 * move otherwise. For an on-request cStdDriver the sending path is Set, RequestScanIfOnDemand,
 * then Tick.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/protocol/ParamRequests.h"
#include "drivers/DummyParent.h"
#include "drivers/values/QtWideValueDriver.h"
#include "mirror/mixing/MixerConfigRecipient.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kInputStereo = PARAM_MIXER_CONFIG_INPUT_STEREO; // low-data
constexpr UBYTE kMixStereo = PARAM_MIXER_CONFIG_MIX_STEREO; // low-data, informed
constexpr UBYTE kSendLevel = PARAM_MIXER_SEND_LEVEL;

// Copies the message's bytes, so the result doesn't depend on the message afterwards.
QByteArray Sent(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
}

} // namespace

class tst_StdDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cMixerConfigRecipient>(DEST_MIXER_CONFIG, &mHub->Live());
        // A known zero, so that Set(0x123456) in the layout test is a real change.
        mHub->State().inputStereoLinks[0] = 0;
    }
    void cleanup() { mHub.reset(); }

    // The same 0x123456 is sent through both layouts, low byte first. Low data takes bytes 3 to 6
    // for 56 34 12 00. In the other row bytes 3 and 4 carry channel 5 and mix 2, so only the low
    // 16 bits fit, as 56 34.
    void sendsTheValueInItsLayout_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("low-data: 32 bits in 3-6")
            << int(DEST_MIXER_CONFIG) << int(kInputStereo) << Bytes({1, 1, kInputStereo, 0x56, 0x34, 0x12, 0x00});
        QTest::newRow("16 bits in 5-6") << int(DEST_MIXER) << int(kSendLevel)
                                        << Bytes({7, 7, kSendLevel, 5, 2, 0x56, 0x34});
    }
    void sendsTheValueInItsLayout()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(QByteArray, expected);
        // useChannel is true for the mixer row alone, because a low-data parameter would refuse it
        // and log.
        cStdDriver driver(
            UBYTE(param), eRegistryDest(dest), 5, 2, 255, dest == DEST_MIXER, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QVERIFY(driver.Set(0x123456, false));
        driver.RequestScanIfOnDemand();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {expected});
        // Emptied so that the second request is judged alone: for low data, a value the recipient
        // already holds isn't sent again.
        mHub->link.Clear();
        driver.RequestScanIfOnDemand();
        mHub->Tick(); // the recipient holds it now
        if (dest == DEST_MIXER_CONFIG)
            QVERIFY(mHub->link.Sent().isEmpty());
    }

    void lowDataRefusesChannelAndMixFilter()
    {
        LogCapture cap;
        // Channel 5 is refused with the flags, so the key sits on channel 0.
        cStdDriver driver(kMixStereo, DEST_MIXER_CONFIG, 5, 2, 255, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(cap.count("cStdDriver Ch:5 Mix:2 Param:14 Dest:1 - LowData Params can't have a channel"), 1);
        QCOMPARE(cap.count("cStdDriver Ch:5 Mix:2 Param:14 Dest:1 - LowData Params can't filter mix"), 1);
        QVERIFY(!driver.UseChannel());
        QVERIFY(!driver.FilterMix());
        QVERIFY(driver.HoldsKey({false, DEST_MIXER_CONFIG, kMixStereo, 0}));
        QVERIFY(!driver.HoldsKey({false, DEST_MIXER_CONFIG, kMixStereo, 5}));
        // Any mix byte is taken.
        cBrioMessage word = ProcessingTest::ParamMessage(DEST_MIXER_CONFIG, kMixStereo, 0, 9, 0);
        // The word covers bytes 3 to 6 and so overwrites the 9 given as mix. 0x00000500 leaves
        // 0x05 in byte 4, which isn't the driver's mix 2 either, and the message is still taken.
        word.WriteULONG(3, 0x00000500);
        mHub->SendLocalMessage(word, nullptr);
        QCOMPARE(driver.Get(), ULONG(0x00000500));
    }

    void refreshMessages_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("library recall") << int(DEST_REGISTRY) << int(PARAM_BASE_LIB_RECALL) << 5 << true;
        QTest::newRow("copy/paste/reset") << int(DEST_REGISTRY) << int(PARAM_BASE_COPY_PASTE_RESET) << 5 << true;
        QTest::newRow("channel data") << int(DEST_REGISTRY) << int(PARAM_BASE_GANG) << 5 << true;
        QTest::newRow("NV update") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE) << 0 << true;
        QTest::newRow("scene recall") << int(DEST_SCENEMANAGER) << 3 << 0 << true;
        QTest::newRow("other scene-manager parameter") << int(DEST_SCENEMANAGER) << 12 << 0 << false;
    }
    void refreshMessages()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(int, channel);
        QFETCH(bool, refreshes);
        cStdDriver driver(kSendLevel, DEST_MIXER, 5, 2, 5, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
        // No message tells of this write, so Get() shows 0x4321 only if the message below makes
        // the driver read again.
        mHub->State().sends[5][2].level = 0x4321; // behind the driver's back
        cBrioMessage message = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), UBYTE(channel), 0, 0);
        if (param == PARAM_BASE_COPY_PASTE_RESET)
            message.WriteUWORD(PARAM_BYTE_VALUE_LO, UWORD(channel));
        driver.EntrypointMessage(message);
        // One comparison serves both kinds of row: the new value must show where a refresh is
        // expected and must not show where it isn't.
        QCOMPARE(driver.Get() == 0x4321, refreshes);
    }

    void retargetOffHearsNothingAndSendsNothing()
    {
        cStdDriver driver(kSendLevel, DEST_MIXER, 5, 2, 5, true, true, BRIO_OBJ_SCAN_ON_TICK_1);
        driver.Retarget(5, 2, 5, false);
        QVERIFY(driver.InformKeys().empty());
        const ULONG before = driver.Get();
        // One more than the held value is sure to differ from it, even if it wraps to 0, so a read
        // by mistake would show.
        mHub->State().sends[5][2].level = UWORD(before + 1);
        cBrioMessage update;
        BuildNVUpdateMessage(update, NV_UPDATE_SCENE);
        mHub->SendLocalMessage(update, nullptr);
        // Unlike cParamDriver, which still follows NV updates when switched off, this driver
        // ignores them.
        QCOMPARE(driver.Get(), before);
        driver.Set(0x1111, false);
        // BRIO_OBJ_SCAN_ON_TICK_1 needs no request, so the silence comes from being switched off.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        // Back on at a new address, it reads that address.
        mHub->State().sends[6][3].level = 0x2222;
        driver.Retarget(6, 3, 6, true);
        QCOMPARE(driver.Get(), ULONG(0x2222));
        QCOMPARE(Sent(driver.PreparedMessage()).left(5), Bytes({7, 7, kSendLevel, 6, 3}));
    }

    void wideValueDriverFollowsQmlAndConsole()
    {
        cQtWideValueDriver driver(kMixStereo, DEST_MIXER_CONFIG, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(driver.parent(), QtWideValueDummyParent());
        QCOMPARE(driver.GetName(), "cQtWideValueDriver");
        const ULONG held = mHub->Held(DEST_MIXER_CONFIG, kMixStereo, 0, 0);
        QCOMPARE(driver.property("value").value<ULONG>(), held);
        QSignalSpy changed(&driver, &iQtWideValueInterface::valueChanged);
        driver.setValue(held);
        QCOMPARE(changed.count(), 0);
        // Sets the highest and the lowest bit, so a cut to 16 bits anywhere between the property
        // and the link would show. Low byte first it must read 01 00 00 80.
        driver.setProperty("value", QVariant::fromValue(ULONG(0x80000001u)));
        QCOMPARE(changed.count(), 1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({1, 1, kMixStereo, 0x01, 0x00, 0x00, 0x80})});
        QCOMPARE(changed.count(), 1); // not told of its own message
        cBrioMessage word = ProcessingTest::ParamMessage(DEST_MIXER_CONFIG, kMixStereo, 0, 0, 0);
        word.WriteULONG(3, 0x3000);
        mHub->SendLocalMessage(word, nullptr);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(driver.value(), ULONG(0x3000));
    }

    void foreignDestinationIsLogged()
    {
        LogCapture cap;
        cStdDriver driver(kSendLevel, DEST_MIXER, 5, 2, 5, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_GATE, 3, 5, 0, 0);
        // Both messages go straight to EntrypointMessage, past the inform lists. The first names a
        // destination the driver doesn't handle; the second has 3 bytes and ends before channel,
        // mix and value. Each must give one log line.
        driver.EntrypointMessage(message);
        cBrioMessage shortMessage(3, Ov_MT_PARAM);
        driver.EntrypointMessage(shortMessage);
        QCOMPARE(cap.count("Unexpected destination:15"), 1);
        QCOMPARE(cap.count("cStdDriver Unexpected Length:3"), 1);
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_StdDriver)
#include "tst_stddriver.moc"
