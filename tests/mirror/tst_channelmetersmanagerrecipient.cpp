/*
 * Sends parameter messages for the channel meters manager through a test system and checks the
 * stored meter points, the values read back and which subscribers are told. Parameters 12, 13 and
 * 14 address the level and the two settings of points 0 to 4, and 15 restores the defaults. init()
 * builds a new system and recipient before each test row and cleanup() drops them, so state and
 * subscriptions don't carry over. Probes must be subscribed before Receive() runs, because they
 * count what is delivered during that call.
 */
#include "mirror/meters/ChannelMetersManagerRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <memory>
#include <set>
#include <utility>

namespace {

cBrioMessage Param(UBYTE param, UWORD point, UWORD value)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = DEST_CHANNEL_METERS_MANAGER;
    message[PARAM_BYTE_DEST] = DEST_CHANNEL_METERS_MANAGER;
    message[PARAM_BYTE_PARAM] = param;
    message.WriteUWORD(PARAM_BYTE_CHANNEL, point);
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    return message;
}

// Remembers the (parameter, point) of every message it is told.
class cKeyProbe : public cBrioObject
{
public:
    cKeyProbe()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage& message) override
    {
        // The set merges repeated keys while received counts each message, so equal totals prove
        // that no key was sent twice. One byte of the point word is enough to tell points 0 to 4
        // apart.
        keys.insert({message[PARAM_BYTE_PARAM], message[PARAM_BYTE_CHANNEL]});
        ++received;
    }
    std::set<std::pair<int, int>> keys;
    int received = 0;
};

} // namespace

class tst_ChannelMetersManagerRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cChannelMetersManagerRecipient* mMeters = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mMeters = mSystem->Install<cChannelMetersManagerRecipient>(DEST_CHANNEL_METERS_MANAGER);
    }
    void cleanup() { mSystem.reset(); }

    void restoringTheDefaultsInformsFifteenKeys()
    {
        sNVMeterPoint& point4 = mSystem->State().meterPoints[4];
        // Each value differs from the default expected below (0x4E00, 7 and 2), so a field that
        // the restore skipped would show. point4 refers to the live state and therefore sees the
        // write.
        point4 = {0x1111, 9, 0};
        cKeyProbe probe;
        for (UBYTE param = 12; param <= 15; ++param)
            mSystem->AddToAllChannelInformList(&probe, DEST_CHANNEL_METERS_MANAGER, param);
        mSystem->Receive(Param(15, 0, 0));
        // Three parameters times five points make 15 keys, which the loop below looks up one by
        // one. The sixteenth is a further key under parameters 12 to 15 that the loop does not
        // name.
        QCOMPARE(probe.received, 16);
        QCOMPARE(int(probe.keys.size()), 16);
        for (int param = 12; param <= 14; ++param) {
            for (int point = 0; point < 5; ++point)
                QVERIFY(probe.keys.count({param, point}));
        }
        QCOMPARE(point4.level, UWORD(0x4E00));
        QCOMPARE(point4.setting1, UWORD(7));
        QCOMPARE(point4.setting2, UWORD(2));
        QCOMPARE(mMeters->GetNVValueForParam(0, 0, 12, nullptr), 0x8C00u);
        QCOMPARE(mMeters->GetNVValueForParam(2, 0, 13, nullptr), 5u);
    }

    void pointWords_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("point");
        QTest::newRow("level of point 0") << 12 << 0;
        QTest::newRow("setting of point 4") << 13 << 4;
        QTest::newRow("second setting of point 2") << 14 << 2;
    }
    void pointWords()
    {
        QFETCH(int, param);
        QFETCH(int, point);
        cProbe probe;
        cProbe otherPoint;
        cProbe everyPoint;
        mSystem->AddToInformListAt(&probe, DEST_CHANNEL_METERS_MANAGER, UBYTE(param), UWORD(point));
        // The neighbour wraps round, so point 4 is paired with point 0 and the subscription stays
        // on a valid point.
        mSystem->AddToInformListAt(&otherPoint, DEST_CHANNEL_METERS_MANAGER, UBYTE(param), UWORD((point + 1) % 5));
        mSystem->AddToAllChannelInformList(&everyPoint, DEST_CHANNEL_METERS_MANAGER, UBYTE(param));
        // The two bytes differ, so a swapped or lost byte would show. 0x0A0B also lies outside the
        // ranges that ranges() expects for these parameters, so reading it back shows that the
        // write is stored unclamped.
        mSystem->Receive(Param(UBYTE(param), UWORD(point), 0x0A0B));
        QCOMPARE(probe.received, 1);
        QCOMPARE(otherPoint.received, 0);
        QCOMPARE(everyPoint.received, 1);
        QCOMPARE(mMeters->GetNVValueForParam(UWORD(point), 0, UBYTE(param), nullptr), 0x0A0Bu);
    }

    void pointsPastFiveAreRefused_data()
    {
        QTest::addColumn<int>("point");
        QTest::newRow("5") << 5;
        // 0x0100 has a low byte of 0 and would pass for point 0 if the high byte were dropped. The
        // log must name it as 256.
        QTest::newRow("0x0100: the high byte counts") << 0x0100;
    }
    void pointsPastFiveAreRefused()
    {
        QFETCH(int, point);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_CHANNEL_METERS_MANAGER, 12);
        LogCapture cap;
        mSystem->Receive(Param(12, UWORD(point), 0x5000));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count(QStringLiteral("Meter point:%1 out of range").arg(point)), 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(mMeters->GetNVValueForParam(UWORD(point), 0, 12, nullptr), 0u);
    }

    void ranges_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("min");
        QTest::addColumn<uint>("max");
        QTest::newRow("level") << 12 << 0x4E00u << 0xBC00u;
        QTest::newRow("setting") << 13 << 0u << 9u;
        QTest::newRow("second setting") << 14 << 0u << 2u;
        QTest::newRow("defaults") << 15 << 0u << 0u;
    }
    void ranges()
    {
        QFETCH(int, param);
        QFETCH(uint, min);
        QFETCH(uint, max);
        // The minimum fills the low 32 bits and the maximum the high 32, so the level range packs
        // to 0x0000BC0000004E00. max is widened first because shifting a 32-bit value by 32 is
        // undefined.
        QCOMPARE(mMeters->GetParamRange(UBYTE(param), 0, 0), std::uint64_t(min) | (std::uint64_t(max) << 32));
    }
};

QTEST_GUILESS_MAIN(tst_ChannelMetersManagerRecipient)
#include "tst_channelmetersmanagerrecipient.moc"
