/*
 * Checks how a cMonitorRecipient stores, reads back and announces DEST_MONITOR parameters. Each
 * test passes a message to the system's Receive and then looks at the shared state, at
 * GetNVValueForParam and at cProbe subscribers. Parameters come in two layouts, one with a channel
 * byte and a 16-bit value and one with a single ULONG over the same bytes, and a test must build
 * the layout that IsLowDataParam reports. A fresh system and recipient are made before each test
 * and data row.
 */
#include "mirror/mixing/MonitorRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>

namespace {

// Channel byte 3 and value bytes 5 and 6; a low-data parameter reads bytes 3 to 6.
cBrioMessage Param(UBYTE param, UBYTE channel, UWORD value)
{
    return ProcessingTest::ParamMessage(DEST_MONITOR, param, channel, 0, value);
}

// Writing the ULONG last replaces the zero channel and value bytes, so the whole number reaches
// the recipient.
cBrioMessage LowData(UBYTE param, ULONG value)
{
    cBrioMessage message = Param(param, 0, 0);
    message.WriteULONG(PARAM_BYTE_CHANNEL, value);
    return message;
}

} // namespace

class tst_MonitorRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cMonitorRecipient* mMonitor = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mMonitor = mSystem->Install<cMonitorRecipient>(DEST_MONITOR);
    }
    void cleanup() { mSystem.reset(); }

    // All seven switches share the byte monitorSwitches. Bits do not follow parameter order: 17,
    // 18 and 19 own bits 6, 5 and 4.
    void switchesUseBitZeroOfTheValue_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("bit");
        QTest::newRow("additive") << 14 << 1;
        QTest::newRow("selection follows") << 15 << 2;
        QTest::newRow("main to PAFL") << 16 << 3;
        QTest::newRow("input AFL") << 19 << 4;
        QTest::newRow("output AFL") << 18 << 5;
        QTest::newRow("follows mix") << 17 << 6;
        QTest::newRow("input overrides") << 20 << 7;
    }
    void switchesUseBitZeroOfTheValue()
    {
        QFETCH(int, param);
        QFETCH(int, bit);
        UBYTE& byte = mSystem->State().globalSettings.monitorSwitches;
        // Bit 0 belongs to none of the parameters tested and must survive both messages. For
        // parameter 14 the byte goes from 0x01 to 0x03 and back.
        byte = 0x01;
        mSystem->Receive(LowData(UBYTE(param), 1));
        QCOMPARE(int(byte), 0x01 | (1 << bit));
        QCOMPARE(mMonitor->GetNVValueForParam(0, 0, UBYTE(param), nullptr), 1u);
        // The value 2 is non-zero but its bit 0 is clear, so it must switch off. A plain test for
        // non-zero would leave the switch on.
        mSystem->Receive(LowData(UBYTE(param), 2));
        QCOMPARE(int(byte), 0x01);
        QCOMPARE(mMonitor->GetParamRange(UBYTE(param), 0, 0), std::uint64_t(1) << 32);
    }

    // The values are wider than what is kept, to show the cut: 0x12349000 is stored as its low
    // word 0x9000, a mute of 3 as its bit 0, and 0x000101F4 as 0x01F4, which is 500.
    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("lowData");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("stored");
        QTest::newRow("external trim") << 22 << true << 0x12349000u << 0x9000u;
        QTest::newRow("external mute") << 23 << true << 3u << 1u;
        QTest::newRow("PAFL output trim") << 24 << true << 0x8A00u << 0x8A00u;
        QTest::newRow("PAFL trim") << 25 << true << 0x7000u << 0x7000u;
        QTest::newRow("generator type") << 27 << false << 0x0102u << 0x02u;
        QTest::newRow("generator frequency") << 28 << false << 10699u << 10699u;
        QTest::newRow("generator level") << 29 << false << 0x9200u << 0x9200u;
        QTest::newRow("generator mute") << 30 << false << 1u << 1u;
        QTest::newRow("tap tempo") << 34 << true << 0x000101F4u << 500u;
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(bool, lowData);
        QFETCH(uint, value);
        QFETCH(uint, stored);
        QCOMPARE(mMonitor->IsLowDataParam(UBYTE(param)), lowData);
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_MONITOR, UBYTE(param));
        // The layout follows the lowData column, which was compared with the recipient's own
        // answer first.
        mSystem->Receive(lowData ? LowData(UBYTE(param), value) : Param(UBYTE(param), 0, UWORD(value)));
        QCOMPARE(probe.received, 1);
        QCOMPARE(mMonitor->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(stored));
    }

    // Parameter 12 passes through to the subscribers of its channel without leaving a trace in the
    // state. Reading 12 or 13 gives 0xFFFFFFFF, which differs from the 0 returned for unhandled
    // parameters.
    void paflOfAChannelIsInformedByChannelAndNotStored()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_MONITOR, 12, 7);
        mSystem->Receive(Param(12, 7, 1));
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(mMonitor->GetNVValueForParam(7, 0, 12, nullptr), 0xFFFFFFFFu);
        QCOMPARE(mMonitor->GetNVValueForParam(0, 0, 13, nullptr), 0xFFFFFFFFu);
    }

    void lowDataInformsIndexZero()
    {
        cProbe zero;
        cProbe five;
        mSystem->AddToInformListAt(&zero, DEST_MONITOR, 14, 0);
        mSystem->AddToInformListAt(&five, DEST_MONITOR, 14, 5);
        // Byte 3 holds 5, but for a low-data parameter it is part of the value and not a channel.
        // Subscribers at index 0 are informed and those at 5 are not.
        mSystem->Receive(Param(14, 5, 0));
        QCOMPARE(zero.received, 1);
        QCOMPARE(five.received, 0);
    }

    // These numbers lie below or between the handled ones, so a handler that accepted a whole span
    // of parameters would fail here.
    void unhandledParameters_data()
    {
        QTest::addColumn<int>("param");
        QTest::newRow("21") << 21;
        QTest::newRow("26") << 26;
        QTest::newRow("31") << 31;
        QTest::newRow("11") << 11;
    }
    void unhandledParameters()
    {
        QFETCH(int, param);
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_MONITOR, UBYTE(param));
        LogCapture cap;
        mSystem->Receive(LowData(UBYTE(param), 1));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count(QStringLiteral("SetNVValueForParam Unhandled Param:%1").arg(param)), 1);
        QCOMPARE(mMonitor->GetNVValueForParam(0, 0, UBYTE(param), nullptr), 0u);
        QCOMPARE(cap.count(QStringLiteral("GetNVValueForParam Unhandled Param:%1").arg(param)), 1);
    }

    // The minimum is in the low half of the result and the maximum in the high half. Both are 0
    // where no range is given, as for the generator frequency, even though it accepts values such
    // as 10699.
    void ranges_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("min");
        QTest::addColumn<uint>("max");
        QTest::newRow("external trim") << 22 << 0x6800u << 0x9800u;
        QTest::newRow("external mute") << 23 << 0u << 0u;
        QTest::newRow("PAFL output trim") << 24 << 0u << 0x8A00u;
        QTest::newRow("PAFL trim") << 25 << 0x6800u << 0x8000u;
        QTest::newRow("generator frequency") << 28 << 0u << 0u;
    }
    void ranges()
    {
        QFETCH(int, param);
        QFETCH(uint, min);
        QFETCH(uint, max);
        QCOMPARE(mMonitor->GetParamRange(UBYTE(param), 0, 0), std::uint64_t(min) | (std::uint64_t(max) << 32));
    }
};

QTEST_GUILESS_MAIN(tst_MonitorRecipient)
#include "tst_monitorrecipient.moc"
