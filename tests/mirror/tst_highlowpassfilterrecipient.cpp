/*
 * Checks how the high and low pass filter recipient stores its parameters 12 to 17, refuses bad
 * ones and repairs recalled filters. Each test runs on a new system with the recipient installed
 * under DEST_HPF_LPF. Parameter messages enter through Receive and are read back through
 * GetNVValueForParam. The repair test instead writes the state directly, as a recall would, and
 * then sends the NV update that triggers the check.
 */
#include "mirror/processing/FilterRecipient.h"
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_HighLowPassFilterRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cHighLowPassFilterRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cHighLowPassFilterRecipient>(DEST_HPF_LPF);
    }
    void cleanup() { mSystem.reset(); }

    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // Some values are wider than their field to show what is kept: the slope takes the low
        // byte of 0x0203, which is 3, while a frequency keeps all 16 bits.
        QTest::newRow("12 HPF in") << 12 << 0x0101 << 1;
        QTest::newRow("13 HPF frequency") << 13 << 0x6000 << 0x6000;
        QTest::newRow("14 HPF slope") << 14 << 0x0203 << 3;
        QTest::newRow("15 LPF in") << 15 << 1 << 1;
        QTest::newRow("16 LPF frequency") << 16 << 0xB000 << 0xB000;
        QTest::newRow("17 LPF type") << 17 << 1 << 1;
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(int, expected);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_HPF_LPF, UBYTE(param), 90);
        Receive(*mSystem, DEST_HPF_LPF, UBYTE(param), 90, 0, UWORD(value));
        QCOMPARE(subscriber.count(), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(90, 0, UBYTE(param), nullptr), ULONG(expected));
    }

    void badInput()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_HPF_LPF, 13);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_HPF_LPF, 18);
        // Channel 122 is refused for a known parameter, and 18 is the first parameter past the LPF
        // type.
        Receive(*mSystem, DEST_HPF_LPF, 13, 122, 0, 1);
        Receive(*mSystem, DEST_HPF_LPF, 18, 1, 0, 1);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cHighLowPassFilterRecipient::SetNVValueForParam Unhandled Param:18"), 1);
        // 11 lies just below the first known parameter and reads 0 with a log line.
        QCOMPARE(mRecipient->GetNVValueForParam(1, 0, 11, nullptr), ULONG(0));
        QCOMPARE(cap.count("cHighLowPassFilterRecipient::GetNVValueForParam Unhandled Param:11"), 1);
    }

    // An HPF slope of 1 to 3 and an LPF type of 1 are kept. The two filters are judged apart, so
    // no row repairs both.
    void recallRepairsFilters_data()
    {
        QTest::addColumn<int>("hpfType");
        QTest::addColumn<int>("lpfType");
        QTest::addColumn<bool>("hpfRepaired");
        QTest::addColumn<bool>("lpfRepaired");
        QTest::newRow("slope 0") << 0 << 1 << true << false;
        QTest::newRow("slope 4") << 4 << 1 << true << false;
        QTest::newRow("slope 3 kept") << 3 << 1 << false << false;
        QTest::newRow("slope 1, LPF type 0") << 1 << 0 << false << true;
        QTest::newRow("LPF type 2") << 2 << 2 << false << true;
    }
    void recallRepairsFilters()
    {
        QFETCH(int, hpfType);
        QFETCH(int, lpfType);
        QFETCH(bool, hpfRepaired);
        QFETCH(bool, lpfRepaired);
        sNVChannel& c = mSystem->State().channels[7];
        // Both filters start switched on and with frequencies unlike the repair values, so a
        // repaired filter can be told from one left alone.
        c.hpf = {0x7000, UBYTE(hpfType), 1};
        c.lpf = {0x9000, UBYTE(lpfType), 1};

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH, NV_UPDATE_POWERON); // only the check stage repairs
        QCOMPARE(c.hpf.type, UBYTE(hpfType));
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);

        // A repair replaces the whole filter, not just the bad type. For slope 4 the HPF ends as
        // 0x5396, type 1, off, while the LPF stays at 0x9000, type 1, on.
        QCOMPARE(c.hpf.frequency, UWORD(hpfRepaired ? 0x5396 : 0x7000));
        QCOMPARE(c.hpf.type, UBYTE(hpfRepaired ? 1 : hpfType));
        QCOMPARE(c.hpf.in, UBYTE(hpfRepaired ? 0 : 1));
        QCOMPARE(c.lpf.frequency, UWORD(lpfRepaired ? 47406 : 0x9000));
        QCOMPARE(c.lpf.type, UBYTE(lpfRepaired ? 1 : lpfType));
        QCOMPARE(c.lpf.in, UBYTE(lpfRepaired ? 0 : 1));
    }
};

QTEST_GUILESS_MAIN(tst_HighLowPassFilterRecipient)
#include "tst_highlowpassfilterrecipient.moc"
