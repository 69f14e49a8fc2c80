/*
 * Sends parameter messages for DEST_AMM through a mirror test system and checks what cAMMRecipient
 * stores, reports and logs. Param() and LowData() build the two message forms, Receive() delivers
 * them, and the result is read from the state through Amm() or through GetNVValueForParam(). Each
 * test starts from a new system with the defaults of DefaultNVAMM(). Several tests also put a
 * probe on the inform lists, because this recipient passes on messages that it did not store.
 */
#include "mirror/processing/AMMRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <memory>

namespace {

// Builds a message with the slot in the channel byte and a 16-bit value; for parameter 12 the slot
// argument carries the number of the AMM instead.
cBrioMessage Param(UBYTE param, UBYTE slot, UWORD value)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = DEST_AMM;
    message[PARAM_BYTE_DEST] = DEST_AMM;
    message[PARAM_BYTE_PARAM] = param;
    message[PARAM_BYTE_CHANNEL] = slot;
    message[PARAM_BYTE_MIX] = 0;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    return message;
}

// Builds a message whose 32-bit value starts at the channel byte and so covers the slot, the mix
// byte and the 16-bit value. The zeros given to Param() are overwritten.
cBrioMessage LowData(UBYTE param, ULONG value)
{
    cBrioMessage message = Param(param, 0, 0);
    message.WriteULONG(PARAM_BYTE_CHANNEL, value);
    return message;
}

// The cast comes before the shift because slots run up to 47, and shifting a 32-bit one that far
// would be undefined. The slot must stay below 64.
std::uint64_t Bit(unsigned slot)
{
    return std::uint64_t(1) << slot;
}

} // namespace

class tst_AMMRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Points to the recipient installed by init(); it is stale once cleanup() has dropped the
    // system.
    cAMMRecipient* mAmm = nullptr;

    sNVAmm& Amm() { return mSystem->State().amm; }
    // Every slot assigned to input 3 with weight 0x7000.
    void FillSlots()
    {
        for (unsigned slot = 0; slot < cAMMRecipient::kSlots; ++slot) {
            Amm().weightMask |= Bit(slot);
            Amm().channelMask |= Bit(slot);
            Amm().weights[slot] = 0x7000;
            Amm().channelList[slot] = 3;
        }
    }
    // Wants all four traces of an assignment gone. A slot freed with parameter 14 would not pass,
    // since that leaves the channelList entry in place.
    bool SlotCleared(unsigned slot)
    {
        return !(Amm().weightMask & Bit(slot)) && !(Amm().channelMask & Bit(slot)) && Amm().weights[slot] == 0x8000
            && Amm().channelList[slot] == 0;
    }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mAmm = mSystem->Install<cAMMRecipient>(DEST_AMM);
        cAMMRecipient::DefaultNVAMM(Amm());
    }
    void cleanup()
    {
        mSystem.reset();
        // The channel type table does not belong to the system object. Without this reset, the
        // pair 6 and 7 made by a linked row would still be refused as mono inputs in a later test.
        ResetChannelTypeTable();
    }

    void assignTakesOnlyMonoInputs_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<QString>("log");
        QTest::newRow("mono input 7") << 7 << false << true << QString();
        QTest::newRow("right half 7 of a pair")
            << 7 << true << false << "PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:7 Type:0 Stereo:0";
        QTest::newRow("left half 6 of a pair")
            << 6 << true << false << "PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:6 Type:1 Stereo:1";
        QTest::newRow("a group") << 72 << false << false
                                 << "PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:72 Type:3 Stereo:";
    }
    void assignTakesOnlyMonoInputs()
    {
        QFETCH(int, input);
        QFETCH(bool, linked);
        QFETCH(bool, assigned);
        QFETCH(QString, log);
        if (linked) {
            mSystem->State().SetInputStereoLink(6, true);
            // The link is written straight into the state, so the table has to be rebuilt here
            // before the recipient can see the pair.
            BuildChannelTypeTable(mSystem->State().mixerConfig, mSystem->Live());
        }
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_AMM, 13, 3);
        LogCapture cap;
        mSystem->Receive(Param(13, 3, UWORD(input)));
        // The listener at slot 3 hears the message in the refused rows too: a refusal leaves the
        // state alone but does not stop the inform.
        QCOMPARE(probe.received, 1);
        QCOMPARE(bool(Amm().weightMask & Bit(3)), assigned);
        QCOMPARE(bool(Amm().channelMask & Bit(3)), assigned);
        QCOMPARE(int(Amm().channelList[3]), assigned ? input : 0);
        if (!log.isEmpty())
            QCOMPARE(cap.count("SetNVValueForParam " + log), 1);
    }

    void unassignedWeightReads0x8000()
    {
        // A weight is planted in a slot without an assignment. Reading must give 0x8000 and not
        // the stored 0x1234.
        Amm().weights[5] = 0x1234;
        QCOMPARE(mAmm->GetNVValueForParam(5, 0, 17, nullptr), 0x8000u);
        mSystem->Receive(Param(17, 5, 0x2222)); // refused for an unassigned slot
        QCOMPARE(Amm().weights[5], UWORD(0x1234));
        // Parameter 13 assigns input 2 to slot 5, and from here on the same weight message is
        // accepted.
        mSystem->Receive(Param(13, 5, 2));
        mSystem->Receive(Param(17, 5, 0x2222));
        QCOMPARE(mAmm->GetNVValueForParam(5, 0, 17, nullptr), 0x2222u);
        mSystem->Receive(Param(16, 5, 0));
        QCOMPARE(mAmm->GetNVValueForParam(5, 0, 16, nullptr), 0u);
        mSystem->Receive(Param(14, 5, 0));
        QCOMPARE(mAmm->GetNVValueForParam(5, 0, 17, nullptr), 0x8000u);
        QCOMPARE(Amm().channelList[5], UBYTE(2)); // the list entry stays
    }

    // A change of the count in either direction clears slots 24 to 47 and keeps slots 0 to 23. It
    // also sets enabled[1]: true when going to one AMM, false when going to two. The default count
    // is 2, so the test first goes down to 1.
    void oneToTwoAmmsAndBack()
    {
        mSystem->Receive(LowData(15, 1));
        QCOMPARE(int(Amm().param15), 1);
        QCOMPARE(Amm().enabled[1], true);
        FillSlots();
        Amm().enabled[1] = true;

        mSystem->Receive(LowData(15, 2));
        QCOMPARE(int(Amm().param15), 2);
        for (unsigned slot = 0; slot < 24; ++slot)
            QVERIFY(!SlotCleared(slot));
        for (unsigned slot = 24; slot < 48; ++slot)
            QVERIFY(SlotCleared(slot));
        QCOMPARE(Amm().enabled[1], false);

        // The upper half was cleared by the last change and is filled again, so that the way back
        // has something to clear.
        FillSlots();
        mSystem->Receive(LowData(15, 1));
        QCOMPARE(int(Amm().param15), 1);
        for (unsigned slot = 0; slot < 24; ++slot)
            QVERIFY(!SlotCleared(slot));
        for (unsigned slot = 24; slot < 48; ++slot)
            QVERIFY(SlotCleared(slot));
        QCOMPARE(Amm().enabled[1], true);
    }

    void countOutsideOneAndTwoIsIgnored_data()
    {
        QTest::addColumn<uint>("count");
        QTest::newRow("3") << 3u;
        QTest::newRow("0") << 0u;
        // The lower 16 bits of 0x10001 are 1, so a check on a shortened value would take it for a
        // valid count.
        QTest::newRow("0x10001") << 0x10001u;
    }
    void countOutsideOneAndTwoIsIgnored()
    {
        QFETCH(uint, count);
        FillSlots();
        const sNVAmm before = Amm();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_AMM, 15);
        mSystem->Receive(LowData(15, count));
        QCOMPARE(probe.received, 1);
        // Comparing the whole structure also shows that no slot was cleared on the way, although
        // the probe was informed.
        QVERIFY(std::memcmp(&before, &Amm(), sizeof(sNVAmm)) == 0);
    }

    void aStoredCountOfZeroStartsAfresh_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0;
        QTest::newRow("200") << 200;
    }
    void aStoredCountOfZeroStartsAfresh()
    {
        QFETCH(int, stored);
        FillSlots();
        // The count is planted directly because a message with 0 or 200 would be ignored. Slot 30
        // would be cleared by a change from 1 to 2; coming from an invalid count it must survive.
        Amm().param15 = UBYTE(stored);
        mSystem->Receive(LowData(15, 2));
        QCOMPARE(int(Amm().param15), 2);
        QVERIFY(!SlotCleared(30));
    }

    void bypassOnlyForExistingAmms()
    {
        mSystem->Receive(LowData(15, 1));
        // Going to one AMM has just set enabled[1], so both flags are cleared by hand to make the
        // effect of the next two messages visible.
        Amm().enabled[0] = false;
        Amm().enabled[1] = false;
        mSystem->Receive(Param(12, 0, 1));
        mSystem->Receive(Param(12, 1, 1)); // AMM 1 does not exist with one AMM
        QCOMPARE(Amm().enabled[0], true);
        QCOMPARE(Amm().enabled[1], false);
        LogCapture cap;
        mSystem->Receive(Param(12, 2, 1));
        QCOMPARE(cap.count("SetNVValueForParam PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (2)"), 1);
        QCOMPARE(mAmm->GetNVValueForParam(2, 0, 12, nullptr), 0u);
    }

    void slotsPastTheListAreRefused()
    {
        const sNVData before = mSystem->State();
        LogCapture cap;
        mSystem->Receive(Param(13, 48, 3));
        mSystem->Receive(Param(14, 64, 0));
        mSystem->Receive(Param(16, 48, 1));
        // Slots 64 and 255 also lie beyond the 64 bits of the masks, so the range check has to
        // come before any shift.
        mSystem->Receive(Param(17, 255, 1));
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(cap.count("SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN AMMChannel out of range (48)"), 1);
        // Just two of the four refusals write a line, those of parameters 13 and 14; parameters 16
        // and 17 are dropped silently.
        QCOMPARE(cap.count(), 2);
        QVERIFY(cap.lines().contains("PARAM_AUTO_MIC_MIXER_UNASSIGN AMMChannel out of range (64)"));
        QCOMPARE(mAmm->GetNVValueForParam(200, 0, 17, nullptr), 0x8000u);
        QCOMPARE(mAmm->GetNVValueForParam(200, 0, 16, nullptr), 0u);
    }

    void filterCodesOnlyInsideTheirRanges_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("HPF lowest") << 18 << 10699u << true;
        QTest::newRow("HPF below") << 18 << 10698u << false;
        QTest::newRow("HPF highest") << 18 << 47406u << true;
        QTest::newRow("HPF above") << 18 << 47407u << false;
        QTest::newRow("LPF lowest") << 19 << 22611u << true;
        QTest::newRow("LPF below") << 19 << 22610u << false;
        QTest::newRow("LPF highest") << 19 << 56622u << true;
        // The sum is 95536. Its lower 16 bits are 30000, inside the range, so the limits have to
        // be applied to the full 32-bit value.
        QTest::newRow("LPF above in the high half") << 19 << 0x10000u + 30000u << false;
    }
    void filterCodesOnlyInsideTheirRanges()
    {
        QFETCH(int, param);
        QFETCH(uint, value);
        QFETCH(bool, stored);
        const ULONG before = mAmm->GetNVValueForParam(0, 0, UBYTE(param), nullptr);
        mSystem->Receive(LowData(UBYTE(param), value));
        // A refused code must leave the former value in place; it is not clamped to the nearest
        // limit.
        QCOMPARE(mAmm->GetNVValueForParam(0, 0, UBYTE(param), nullptr), stored ? ULONG(value) : before);
    }

    void parametersWithoutState()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_AMM, 21);
        mSystem->AddToAllChannelInformList(&probe, DEST_AMM, 27);
        mSystem->Receive(Param(21, 0, 5));
        mSystem->Receive(Param(27, 0, 5));
        QCOMPARE(probe.received, 2);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        LogCapture cap;
        mSystem->Receive(Param(11, 0, 5));
        QCOMPARE(cap.count("cAMMRecipient::SetNVValueForParam Unhandled Param:11"), 1);
        // Parameter numbers run from 0 to 27 by the recipient table, so 28 is the first one past
        // the end.
        mAmm->GetNVValueForParam(0, 0, 28, nullptr);
        QCOMPARE(cap.count("cAMMRecipient::GetNVValueForParam Unhandled Param:28"), 1);
    }

    void defaults()
    {
        sNVAmm amm;
        // Filling with 0xFF first makes a field that DefaultNVAMM() forgot stand out, as leftover
        // zeros could pass for defaults.
        std::memset(&amm, 0xFF, sizeof(amm));
        cAMMRecipient::DefaultNVAMM(amm);
        QCOMPARE(amm.weightMask, std::uint64_t(0));
        QCOMPARE(amm.weights[47], UWORD(0x8000));
        // In decimal these are 27490 and 47406, inside the ranges that
        // filterCodesOnlyInsideTheirRanges() tests for parameters 18 and 19.
        QCOMPARE(amm.param18, UWORD(0x6B62));
        QCOMPARE(amm.param19, UWORD(0xB92E));
        QCOMPARE(amm.channelList[0], UBYTE(0));
        QCOMPARE(int(amm.param15), 2);
        QCOMPARE(amm.enabled[0], false);
        QCOMPARE(amm.param20, true);
        QCOMPARE(amm.extra, ULONG(0));
    }
};

QTEST_GUILESS_MAIN(tst_AMMRecipient)
#include "tst_ammrecipient.moc"
