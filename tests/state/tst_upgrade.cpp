/*
 * Checks how a state stored by an older version is brought up to date. MarkedState builds a
 * template state, stamps a version on it and plants a marker for each of six steps. After
 * UpgradeNVData has run, StepsRun reads the markers back as a bit mask, which tells the steps that
 * ran from those that were skipped. Two tests pass a scene filter and show that protected items
 * keep their values, and the last one looks at the wider resets made without a filter.
 */
#include "state/live/LiveState.h"

#include "state/live/TemplateState.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// One marker per upgrade step, each undone only by its own step.
enum eStep { STEP1 = 1, STEP2 = 2, STEP3 = 4, STEP4 = 8, STEP5 = 16, STEP6 = 32 };

std::unique_ptr<sNVData> MarkedState(UBYTE major, UBYTE minor, UBYTE patch)
{
    auto s = std::make_unique<sNVData>();
    BuildTemplateState(*s, 3);
    s->version[0] = major;
    s->version[1] = minor;
    s->version[2] = patch;
    // Starts at 7 so that the 1 expected after the upgrade must have been written by it.
    s->version[3] = 7;
    s->amm.param15 = 9; // step 1 resets it to 2
    // The result of step 2 depends on these bytes: 7 and 1 lead to 2 in byte 3, while 7 and 0 lead
    // to 1, as the protected rotary test expects.
    s->softRotaries[0].assignment[0] = 7; // step 2 writes byte 3
    s->softRotaries[0].assignment[1] = 1;
    s->softRotaries[0].assignment[3] = 0;
    s->gangs[0].value = 5; // step 3 clears it
    s->fxUnits[0].fxType = 29; // step 4 writes the link state
    s->fxUnits[0].params[36] = 0x1234;
    // Ten characters and no terminator; the zero that step 5 puts at index 6 leaves ABCDEF.
    std::memcpy(s->channels[0].name, "ABCDEFGHIJ", 10); // step 5 cuts it
    s->channels[0].routing[NV_ROUTING_INPUT_SOURCE].flags = 0x03; // step 6 clears bit 0
    return s;
}

int StepsRun(const sNVData& s)
{
    // Each check looks for the exact value a step leaves behind. The markers in MarkedState must
    // differ from these values, or a skipped step would count as run.
    int steps = 0;
    if (s.amm.param15 == 2)
        steps |= STEP1;
    if (s.softRotaries[0].assignment[3] == 2)
        steps |= STEP2;
    if (s.gangs[0].value == 0)
        steps |= STEP3;
    if (s.fxUnits[0].params[36] == 0x8000)
        steps |= STEP4;
    if (s.channels[0].name[6] == 0)
        steps |= STEP5;
    if (s.channels[0].routing[NV_ROUTING_INPUT_SOURCE].flags == 0x02)
        steps |= STEP6;
    return steps;
}

} // namespace

class tst_Upgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void protectedRotaryKeepsItsAssignment();
    void linkStateOnlyAtItsSlot();
    void unfilteredStepSixResetsTabsAndStereoItems();
};

void tst_Upgrade::steps_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<int>("steps");
    // Each later version drops the steps it no longer needs: 1.2 skips step 1 and 1.3 also step 2.
    // The patch number counts too, since 1.4.1 still runs step 4 and 1.4.2 does not.
    QTest::newRow("1.0") << 1 << 0 << 0 << (STEP1 | STEP2 | STEP3 | STEP4 | STEP5 | STEP6);
    QTest::newRow("1.2") << 1 << 2 << 0 << (STEP2 | STEP3 | STEP4 | STEP5 | STEP6);
    QTest::newRow("1.3") << 1 << 3 << 0 << (STEP3 | STEP4 | STEP5 | STEP6);
    QTest::newRow("1.4.1") << 1 << 4 << 1 << (STEP4 | STEP5 | STEP6);
    QTest::newRow("1.4.2") << 1 << 4 << 2 << (STEP5 | STEP6);
    // A lone enumerator has type eStep, but the column holds int, so it needs the cast. Values
    // joined with | are int already.
    QTest::newRow("1.5.3") << 1 << 5 << 3 << int(STEP6);
    QTest::newRow("1.6.0") << 1 << 6 << 0 << 0;
    // A different major version, higher or lower, runs no step, yet steps() still expects the
    // version to end up as 1.6.1.1.
    QTest::newRow("2.0") << 2 << 0 << 0 << 0;
    QTest::newRow("0.9") << 0 << 9 << 0 << 0;
}

void tst_Upgrade::steps()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    auto s = MarkedState(UBYTE(major), UBYTE(minor), UBYTE(patch));
    cNVData::UpgradeNVData(*s, nullptr);
    QTEST(StepsRun(*s), "steps");
    QCOMPARE(s->version[0], UBYTE(1));
    QCOMPARE(s->version[1], UBYTE(6));
    QCOMPARE(s->version[2], UBYTE(1));
    QCOMPARE(s->version[3], UBYTE(1));
}

void tst_Upgrade::protectedRotaryKeepsItsAssignment()
{
    // Version 1.2 lets steps 2 to 6 run. Rotaries 2 and 3 get the same bytes, so the filter alone
    // makes the difference: 2 is rewritten to 1 and 3 keeps 9.
    auto s = MarkedState(1, 2, 0);
    for (unsigned j : {2u, 3u}) {
        s->softRotaries[j].assignment[0] = 7;
        s->softRotaries[j].assignment[1] = 0;
        s->softRotaries[j].assignment[3] = 9;
    }
    auto filter = std::make_unique<sSceneFilter>();
    filter->Clear();
    filter->softRotaries[3] = kSceneFilterRotaryAssignment;
    s->systemSettings.flags10 = 0x30;
    cNVData::UpgradeNVData(*s, filter.get());
    QCOMPARE(s->softRotaries[2].assignment[3], UBYTE(1));
    QCOMPARE(s->softRotaries[3].assignment[3], UBYTE(9));
    QCOMPARE(s->systemSettings.flags10 & 0x30, 0x30); // only without a filter
    QCOMPARE(s->channels[0].name[6], UBYTE(0)); // names are cut under a filter too
}

void tst_Upgrade::linkStateOnlyAtItsSlot()
{
    auto s = MarkedState(1, 4, 0);
    s->fxUnits[1].fxType = 30;
    s->fxUnits[2].fxType = 28; // another program: untouched
    s->fxUnits[9].fxType = 29; // past the console's eight units: untouched
    // Filling each parameter with 0x1111 exposes a write to a wrong slot as well as one to a wrong
    // unit.
    for (unsigned u : {1u, 2u, 9u}) {
        for (UWORD& p : s->fxUnits[u].params)
            p = 0x1111;
    }
    auto filter = std::make_unique<sSceneFilter>();
    filter->Clear();
    filter->fxRecords[0] = kSceneFilterFxRecord; // unit 0 protected
    cNVData::UpgradeNVData(*s, filter.get());
    // Unit 0 has the matching type 29, so it keeps 0x1234 only because the filter protects it.
    QCOMPARE(s->fxUnits[0].params[36], UWORD(0x1234));
    QCOMPARE(s->fxUnits[1].params[36], UWORD(0x8000));
    QCOMPARE(s->fxUnits[1].params[0], UWORD(0x1111));
    for (unsigned u : {2u, 9u}) {
        for (UWORD p : s->fxUnits[u].params)
            QCOMPARE(p, UWORD(0x1111));
    }
}

void tst_Upgrade::unfilteredStepSixResetsTabsAndStereoItems()
{
    auto s = MarkedState(1, 5, 0);
    // The fill leaves no terminator in the name, so reading back exactly Tab 3 proves that the
    // upgrade wrote one.
    std::memset(s->controlTabs[2].name, 'x', sizeof s->controlTabs[2].name);
    s->controlTabs[2].slots[0].bytes[3] = 0x44;
    // Cleared beforehand, so the filter bits checked at the end must come from the upgrade.
    s->recallFilter.Clear();
    // SetMixStereo takes a mix number but MixIsStereo a channel number, hence the
    // kNVFirstMixChannel offset in the check below.
    s->SetMixStereo(47, true);
    s->cues[5].cueNumber = 77;
    cNVData::UpgradeNVData(*s, nullptr);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(s->controlTabs[2].name)), QByteArray("Tab 3"));
    // The slot is reset in parts: byte 2 and word 1 become all ones, while byte 3 keeps its 0x44.
    QCOMPARE(s->controlTabs[2].slots[0].bytes[2], UBYTE(0xFF));
    QCOMPARE(s->controlTabs[2].slots[0].bytes[3], UBYTE(0x44));
    QCOMPARE(s->controlTabs[2].slots[0].words[1], UWORD(0xFFFF));
    QVERIFY(!s->MixIsStereo(kNVFirstMixChannel + 47));
    // The cue number goes back to its index plus one, so 77 at index 5 becomes 6.
    QCOMPARE(s->cues[5].cueNumber, UWORD(6));
    // The stereo items and the control-tab item, written back as whole items.
    QVERIFY(s->recallFilter.global & kSceneFilterInputStereo);
    QVERIFY(s->recallFilter.global & kSceneFilterMixStereo);
    QVERIFY(s->recallFilter.global & kSceneFilterControlTabs);
    QVERIFY(s->recallFilter.ChannelHas(10, SF_STEREO_LINK));
    QVERIFY(s->recallFilter.ChannelHas(90, SF_STEREO_LINK));
    QVERIFY(!s->recallFilter.ChannelHas(104, SF_STEREO_LINK)); // the mains are not in the mix item
}

// This main creates no application object, so code called from these tests cannot rely on one.
QTEST_APPLESS_MAIN(tst_Upgrade)
#include "tst_upgrade.moc"
