/*
 * Sends parameter messages to an analyser recipient and checks which bits of the two analyser
 * records change, what reads back and who is informed. Each test gets a new system from init();
 * messages go in through Receive(), and results come back through GetRTAStatus(),
 * GetNVValueForParam() or the state itself. Comparing copies of the state shows that a message
 * touched nothing beyond its own record.
 */
#include "mirror/meters/RTARecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>

namespace {

cBrioMessage Param(UBYTE param, UBYTE record, UBYTE mix, UWORD value)
{
    return ProcessingTest::ParamMessage(DEST_RTA, param, record, mix, value);
}

} // namespace

class tst_RTARecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cRTARecipient* mRta = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRta = mSystem->Install<cRTARecipient>(DEST_RTA);
    }
    void cleanup() { mSystem.reset(); }

    // Parameter 12 sets both status bytes: the low byte of the value, 5, comes back first and the
    // mix byte, 3, second. Parameter 17 replaces only the second, so its value 0x00FF must leave
    // the 5 alone.
    void statusComesBackAsStored()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_RTA, 12, 1);
        mSystem->Receive(Param(12, 1, 3, 0x0005));
        QCOMPARE(probe.received, 1);
        UBYTE first = 0;
        UBYTE second = 0;
        QVERIFY(mRta->GetRTAStatus(1, first, second));
        QCOMPARE(int(first), 5);
        QCOMPARE(int(second), 3);
        mSystem->Receive(Param(17, 1, 9, 0x00FF));
        QVERIFY(mRta->GetRTAStatus(1, first, second));
        QCOMPARE(int(first), 5);
        QCOMPARE(int(second), 9);

        LogCapture cap;
        QVERIFY(!mRta->GetRTAStatus(2, first, second));
        QCOMPARE(cap.count("cRTARecipient::GetRTAStatus() - Out of range: RTAIndex:2 "), 1);
    }

    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("read");
        // Fields narrower than the value word keep only their low bits: 0x0102 reads back as 0x02,
        // weighting 3 as 1 and peak mode 7 as 3.
        QTest::newRow("stereo mode") << 13 << 0x0102u << 0x02u;
        QTest::newRow("average") << 19 << 0x1234u << 0x1234u;
        QTest::newRow("max") << 20 << 0x4321u << 0x4321u;
        QTest::newRow("opacity") << 21 << 0x00FFu << 0xFFu;
        QTest::newRow("bias") << 22 << 0x8000u << 0x8000u;
        QTest::newRow("weighting") << 24 << 3u << 1u;
        QTest::newRow("bar or line") << 25 << 1u << 1u;
        QTest::newRow("peak mode") << 26 << 7u << 3u;
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(uint, value);
        QFETCH(uint, read);
        // A copy of the second record, to prove that writing record 0 does not spill into it.
        const sNVRta other = mSystem->State().analysers[1];
        mSystem->Receive(Param(UBYTE(param), 0, 0, UWORD(value)));
        QCOMPARE(mRta->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(read));
        QVERIFY(std::memcmp(&other, &mSystem->State().analysers[1], sizeof(sNVRta)) == 0);
    }

    void flagBitsStayApart()
    {
        sNVRta& rta = mSystem->State().analysers[0];
        rta.flags = 0x8B; // bits 0, 1, 3, 7 belong to nobody here
        mSystem->Receive(Param(24, 0, 0, 1));
        mSystem->Receive(Param(25, 0, 0, 1));
        mSystem->Receive(Param(26, 0, 0, 2));
        // Weighting is bit 2, bar or line bit 4, and peak mode bits 5 and 6, so mode 2 becomes
        // 0x40. The flags go from 0x8B to 0xDF, and to 0x9B once weighting and peak mode are
        // cleared.
        QCOMPARE(int(rta.flags), 0x8B | 0x04 | 0x10 | 0x40);
        mSystem->Receive(Param(26, 0, 0, 0));
        mSystem->Receive(Param(24, 0, 0, 0));
        QCOMPARE(int(rta.flags), 0x8B | 0x10);
    }

    // Index 2 is the first past the end and 255 the largest a byte can carry. Both are dropped
    // without an inform, and reading record 2 gives 0.
    void recordsPastTheTwoAnalysersAreRefused()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_RTA, 12);
        mSystem->Receive(Param(12, 2, 3, 5));
        mSystem->Receive(Param(12, 255, 3, 5));
        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(mRta->GetNVValueForParam(2, 0, 19, nullptr), 0u);
    }

    // A parameter without storage is still passed on to listeners, under its record index.
    void unlistedParametersAreInformedAndStoreNothing()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_RTA, 23, 1);
        mSystem->Receive(Param(23, 1, 0, 5));
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
    }
};

QTEST_GUILESS_MAIN(tst_RTARecipient)
#include "tst_rtarecipient.moc"
