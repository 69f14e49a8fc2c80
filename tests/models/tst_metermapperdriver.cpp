/*
 * Tests that a meter mapper turns raw meter messages into gain values for input pairs, groups and
 * auxes. The messages go into a simulated console with SendLocalMessage(), reach the mapper from
 * there, and the tests read the results from its proxies and its mix model. The console is built
 * once and shared, so init() restores the bus counts before each test. A test that needs other
 * counts sets them before it creates its mapper, or sends an NV update afterwards.
 */
#include "LogCapture.h"
#include "MirrorTestSystem.h"

#include "core/protocol/ParamRequests.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "models/MeterMapperDriver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The tests address length bytes: 1056 is 48 input records of 22 bytes. A word holds the gain plus
// 0x8000, so 0x8100 stands for 256.
cBrioMessage meterMessage(UBYTE type, ULONG length)
{
    cBrioMessage message(length, type);
    message.mLongForm = 1;
    message.Clear();
    return message;
}

} // namespace

class tst_MeterMapperDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        mHub = std::make_unique<cMirrorTestSystem>();
        mHub->Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
    }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        mHub->State().mixerConfig.stereoGroups = 4;
        mHub->State().mixerConfig.stereoAuxes = 8;
    }

    void recordOffsetsByPoint_data()
    {
        // An offset of 0 is a valid result for the preamp and also the fallback for an unknown
        // point, so only the log lines tell the two apart.
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("mix");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("channel") << 1 << 10 << 12 << QStringList();
        QTest::newRow("preamp") << 2 << 0 << 0 << QStringList();
        QTest::newRow("gate reduction") << 5 << 16 << 0 << QStringList {"Unknown mix metering point 5"};
        QTest::newRow("GEQ") << 7 << 0 << 6 << QStringList {"Unknown input metering point 7"};
        QTest::newRow("compressor reduction") << 10 << 18 << 16 << QStringList();
        QTest::newRow("PAFL") << 12 << 0 << 0
                              << QStringList {"Unknown input metering point 12", "Unknown mix metering point 12"};
    }
    void recordOffsetsByPoint()
    {
        QFETCH(int, point);
        QFETCH(int, input);
        QFETCH(int, mix);
        QFETCH(QStringList, lines);
        // Capturing starts before the mapper exists, so a line logged by its constructor would be
        // compared too.
        LogCapture cap;
        cMeterMapperDriver mapper(point);
        QCOMPARE(int(mapper.InputRecordOffset()), input);
        QCOMPARE(int(mapper.MixRecordOffset()), mix);
        QCOMPARE(cap.lines(), lines);
    }

    void inputPairsFollowTheInputMessage()
    {
        cMeterMapperDriver mapper(1);
        cBrioMessage message = meterMessage(Ov_MT_INPUT_METERS, 1056);
        // Point 1 lies 10 bytes into an input record, so input 6 is at 142 and input 7 at 164.
        // Both belong to one pair.
        message.WriteUWORD(22 * 6 + 10, 0x8000 - 1000);
        message.WriteUWORD(22 * 7 + 10, 0x8000 - 200);
        QSignalSpy raised(&mapper, &cMeterMapperDriver::inputMeterValuesChanged);
        cMeterPropertyProxy* pair = mapper.propertyProxyForChannelIndex(6);
        QCOMPARE(mapper.propertyProxyForChannelIndex(7), pair);
        // Left and right both change in one message, yet the highest gain may be signalled only
        // once, with its final value.
        QSignalSpy highest(pair, &cMeterPropertyProxy::gainHighestChanged);

        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(raised.size(), 1);
        QCOMPARE(pair->gainLeft(), -1000);
        QCOMPARE(pair->gainRight(), -200);
        QCOMPARE(pair->gainHighest(), -200);
        QCOMPARE(mapper.propertyProxyForChannelIndex(0)->gainLeft(), -32767);

        // The same message again changes no word: no signal.
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(raised.size(), 1);
        QCOMPARE(highest.size(), 1);
    }

    void groupsAndAuxesFeedTheMixModel()
    {
        cMeterMapperDriver mapper(1);
        QAbstractItemModelTester tester(mapper.mixProxies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(mapper.mixProxies()->count(), 24);
        // The model is the parent of its proxies and so deletes them.
        QCOMPARE(mapper.mixProxies()->at(0)->parent(), mapper.mixProxies());
        QSignalSpy changed(mapper.mixProxies(), &QAbstractItemModel::dataChanged);
        cBrioMessage message = meterMessage(Ov_MT_OUTPUT_METERS, 1352);
        // A mix record takes 18 bytes and a stereo bus two records, so group 1 left is at 36 + 12
        // = 48 and right 18 bytes further.
        message.WriteUWORD(48, 0x8100); // group 1 left
        message.WriteUWORD(66, 0x8200); // group 1 right
        message.WriteUWORD(156, 0x7000); // aux 0 left
        message.WriteUWORD(174, 0x7100); // aux 0 right
        mHub->SendLocalMessage(message, nullptr);
        QCoreApplication::processEvents();
        const auto* group1 = mapper.mixProxies()->at(1);
        QCOMPARE(group1->gainLeft(), 256);
        QCOMPARE(group1->gainRight(), 512);
        // The message packs aux 0 right behind the four groups, at 36 * 4 + 12 = 156, but in the
        // model it has row 16 whatever the group count.
        const auto* aux0 = mapper.mixProxies()->at(16);
        QCOMPARE(aux0->gainLeft(), -4096);
        QCOMPARE(aux0->gainRight(), -3840);
        QCOMPARE(aux0->gainHighest(), -3840);
        QVERIFY(changed.size() > 0);
        // Role 260 is gainHighest: the proxy's own properties start at 258 with gainLeft and
        // gainRight.
        QCOMPARE(mapper.mixProxies()->data(mapper.mixProxies()->index(16), 260).toInt(), -3840);
    }

    void moreBusesThanTheConsoleHasAreHeldToTwelve()
    {
        mHub->State().mixerConfig.stereoGroups = 14;
        mHub->State().mixerConfig.stereoAuxes = 20;
        cMeterMapperDriver mapper(1);
        cBrioMessage message = meterMessage(Ov_MT_OUTPUT_METERS, 1352);
        // With the groups held to twelve, aux 0 left is at 36 * 12 + 12 = 444. Fourteen groups
        // would put it at 516 and row 16 would miss the value.
        message.WriteUWORD(36 * 11 + 12, 0x8080); // group 11
        message.WriteUWORD(36 * 12 + 12, 0x8100); // would be group 12; aux 0 with twelve groups
        LogCapture cap;
        mHub->SendLocalMessage(message, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(mapper.mixProxies()->at(11)->gainLeft(), 128);
        QCOMPARE(mapper.mixProxies()->at(16)->gainLeft(), 256);
        QCOMPARE(cap.count(), 0);
    }

    void shortMessageKeepsTheWordsItCannotRead()
    {
        cMeterMapperDriver mapper(1);
        cBrioMessage message = meterMessage(Ov_MT_INPUT_METERS, 1056);
        // Sets each input to gain 0 first, so that a kept word can be told from the 256 sent next.
        for (int i = 0; i < 48; ++i)
            message.WriteUWORD(ULONG(22 * i + 10), 0x8000);
        mHub->SendLocalMessage(message, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(mapper.propertyProxyForChannelIndex(10)->gainLeft(), 0);

        for (int i = 0; i < 48; ++i)
            message.WriteUWORD(ULONG(22 * i + 10), 0x8100);
        message.SetLength(100); // inputs 0 to 3 fit (input 4's word at 98 does too), input 5 at 120 does not
        LogCapture cap;
        mHub->SendLocalMessage(message, nullptr);
        QCoreApplication::processEvents();
        // One line is expected although inputs 5 to 47 all lie past the end. Pair 4/5 is half
        // updated: left takes 256, right keeps 0.
        QCOMPARE(cap.lines(), QStringList {"MsgOffset:120 too large for 100 byte messsage"});
        QCOMPARE(mapper.propertyProxyForChannelIndex(4)->gainLeft(), 256);
        QCOMPARE(mapper.propertyProxyForChannelIndex(4)->gainRight(), 0);
        QCOMPARE(mapper.propertyProxyForChannelIndex(10)->gainLeft(), 0);
    }

    void proxyForChannelIndex_data()
    {
        // Indexes 0 to 47 share 24 stereo pairs and 72 to 105 have 34 mono proxies, the last being
        // 105 - 72 = 33. Just outside these ranges the result is null.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("pair"); // -1: none
        QTest::addColumn<int>("mono");
        QTest::newRow("47") << 47 << 23 << -1;
        QTest::newRow("48") << 48 << -1 << -1;
        QTest::newRow("-1") << -1 << -1 << -1;
        QTest::newRow("72") << 72 << -1 << 0;
        QTest::newRow("105") << 105 << -1 << 33;
        QTest::newRow("106") << 106 << -1 << -1;
    }
    void proxyForChannelIndex()
    {
        QFETCH(int, index);
        QFETCH(int, pair);
        QFETCH(int, mono);
        cMeterMapperDriver mapper(1);
        cMeterPropertyProxy* proxy = mapper.propertyProxyForChannelIndex(index);
        if (pair >= 0) {
            QCOMPARE(proxy, mapper.propertyProxyForChannelIndex(2 * pair));
            QVERIFY(proxy->IsStereo());
        } else if (mono >= 0) {
            QVERIFY(proxy);
            QVERIFY(!proxy->IsStereo());
            QVERIFY(proxy != mapper.propertyProxyForChannelIndex(index == 72 ? 73 : 72));
        } else {
            QCOMPARE(proxy, nullptr);
        }
    }

    void refreshKeysAndOtherMessages()
    {
        cMeterMapperDriver mapper(1);
        // The console is shared, so a size of exactly one also shows that the mappers of earlier
        // tests left no entry behind.
        QCOMPARE(mHub->InformListSize(20, 0), std::size_t(1));
        QCOMPARE(mHub->InformListSize(21, 0), std::size_t(1));
        QCOMPARE(mHub->InformListSize(19, 0), std::size_t(1));
        QCOMPARE(mHub->GetRecipient(DEST_SCENEMANAGER)->InformListSize(3, 0), std::size_t(1));

        // After an NV update the configuration is copied again: two groups move aux 0 to slot 4.
        mHub->State().mixerConfig.stereoGroups = 2;
        cBrioMessage update;
        BuildNVUpdateMessage(update, 3);
        mHub->SendLocalMessage(update, nullptr);
        cBrioMessage message = meterMessage(Ov_MT_OUTPUT_METERS, 1352);
        // Two groups put aux 0 left at 36 * 2 + 12 = 84. With the old count of four that word
        // would belong to group 2, and row 16 would not change.
        message.WriteUWORD(36 * 2 + 12, 0x8300);
        mHub->SendLocalMessage(message, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(mapper.mixProxies()->at(16)->gainLeft(), 768);

        cBrioMessage other(4, Ov_MT_LED_STATE);
        other.Clear();
        LogCapture cap;
        // Called directly, so the result does not depend on which types the console passes on to
        // the mapper.
        mapper.EntrypointMessage(other);
        QCOMPARE(cap.lines(), QStringList {"Unexpected message type 9"});
    }

private:
    std::unique_ptr<cMirrorTestSystem> mHub;
};

QTEST_GUILESS_MAIN(tst_MeterMapperDriver)
#include "tst_metermapperdriver.moc"
