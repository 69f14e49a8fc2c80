/*
 * Sends parameter messages to the recipient installed at DEST_COMP and checks the channel's
 * sNVComp record, the values read back, the notices to subscribers and the log. The model number
 * in the record decides which byte or word of modelBlock a parameter uses, or that it uses none,
 * so tests of such parameters call UseModel() before Receive(). A write that the model ignores
 * still informs subscribers, whereas an unknown parameter or a refused channel does not. The later
 * tables pin the ranges per parameter and the default record per model.
 */
#include "mirror/processing/CompRecipient.h"
#include "state/records/NVData.h"
#include "state/records/NVPacking.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

namespace {

constexpr UBYTE kChannel = 12;

UWORD WordAt(const sNVComp& comp, unsigned offset)
{
    // Offsets count bytes, not words, and their meaning changes with the model: offset 4 starts
    // the threshold word on model 0 but is the single attack byte on model 9.
    return NVPacking::GetUWORD(comp.modelBlock + offset);
}

} // namespace

class tst_CompRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cCompRecipient* mRecipient = nullptr;

    sNVComp& Comp() { return mSystem->State().channels[kChannel].comp; }
    // Puts the channel on a model through its reset record, as the console would.
    void UseModel(UBYTE model)
    {
        // Models 0 to 7 have a reset record. Any higher number borrows record 0 and then gets its
        // own number stamped over it, so a test on model 9 starts with record 0's bytes, such as
        // 0x7A00 at offset 4, and must seed the bytes it relies on.
        cCompRecipient::DefaultNVComp(model <= 7 ? model : 0, Comp());
        Comp().model = model;
    }
    ULONG Read(UBYTE param) { return mRecipient->GetNVValueForParam(kChannel, 0, param, nullptr); }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init() before each data row as well as each plain test, so a row never sees
        // what an earlier one stored. mRecipient has to be fetched again here because it belongs
        // to the system just built.
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cCompRecipient>(DEST_COMP);
    }
    void cleanup() { mSystem.reset(); }

    void modelChangeBetweenManualModelsKeepsTheRecord()
    {
        UseModel(0);
        // 0x3000 and the 12 below match neither model's default (0x4440 or 0x553F for the word, 20
        // for the byte). If they survive the change from 0 to 1, no reset record was loaded.
        PutUWORD(Comp().modelBlock + 0, 0x3000);
        Comp().modelBlock[23] = 12;
        Receive(*mSystem, DEST_COMP, 13, kChannel, 0, 1);
        QCOMPARE(Comp().model, UBYTE(1));
        QCOMPARE(WordAt(Comp(), 0), UWORD(0x3000));
        QCOMPARE(WordAt(Comp(), 4), UWORD(0x7A00));
        QCOMPARE(Comp().modelBlock[23], UBYTE(12));
    }

    void modelChangeResetsToTheNewModel()
    {
        UseModel(1);
        // The default record has this switch at 0, so the whole-record comparison below fails
        // unless the model change resets the side chain along with modelBlock.
        Comp().sideChain.in = 1;
        Receive(*mSystem, DEST_COMP, 13, kChannel, 0, 2);
        // Left uninitialised on purpose of the call below, which writes the whole record;
        // defaultRecords() checks that.
        sNVComp opto;
        cCompRecipient::DefaultNVComp(2, opto);
        QVERIFY(std::memcmp(&opto, &Comp(), sizeof opto) == 0);
        // The comparison above has DefaultNVComp() on both sides if the recipient uses it too, so
        // these literals pin the values independently.
        QCOMPARE(WordAt(Comp(), 4), UWORD(0x7200));
        QCOMPARE(Comp().modelBlock[23], UBYTE(30));
        QCOMPARE(Comp().modelBlock[25], UBYTE(1));
        QCOMPARE(Comp().modelBlock[26], UBYTE(1));
        QCOMPARE(Comp().sideChain.frequency, UWORD(0x4197));
        QCOMPARE(Comp().sideChain.type, UBYTE(11));
        QCOMPARE(Comp().carried52, UWORD(0x8000));
        QCOMPARE(Comp().model, UBYTE(2));
    }

    void selectingModelsWithoutResetRecordKeepsThem_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("level amp") << 8;
        QTest::newRow("bus") << 9;
    }
    void selectingModelsWithoutResetRecordKeepsThem()
    {
        QFETCH(int, model);
        LogCapture cap;
        UseModel(3);
        Receive(*mSystem, DEST_COMP, 13, kChannel, 0, UWORD(model));
        QCOMPARE(Comp().model, UBYTE(model));
        QCOMPARE(Read(13), ULONG(model));
        // It is the model number that is kept, not the old block. Record 3 had 0x7280 at this
        // offset, and after the change to 8 or 9 it reads 0, without the log line that model 10
        // gives.
        QCOMPARE(WordAt(Comp(), 4), UWORD(0));
        QCOMPARE(cap.count("Unexpected CompType"), 0);
    }

    void modelOutsideTheTableIsLogged()
    {
        LogCapture cap;
        UseModel(1);
        Receive(*mSystem, DEST_COMP, 13, kChannel, 0, 10);
        QCOMPARE(cap.count("DefaultNVComp Unexpected CompType:10"), 1);
        // The cleared record includes the model field, so after a request for 10 the channel holds
        // model 0, neither the requested number nor the earlier 1.
        const sNVComp zero {};
        QVERIFY(std::memcmp(&zero, &Comp(), sizeof zero) == 0);
    }

    void thresholdByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("model 0 below") << 0 << 0x4000 << 0x5200 << false;
        QTest::newRow("model 0 above") << 0 << 0xA000 << 0x9200 << false;
        QTest::newRow("model 4 inside") << 4 << 0x7000 << 0x7000 << false;
        QTest::newRow("bus 100") << 9 << 100 << 100 << false;
        // The word models clamp (0x4000 becomes 0x5200 on model 0), but the bus model drops a
        // value that is too high and logs it, so the seeded 7 remains.
        QTest::newRow("bus 121 kept") << 9 << 121 << 7 << true;
        // The ducker has its own threshold parameter, 26. Parameter 14 leaves the 0x7900 of its
        // reset record alone.
        QTest::newRow("ducker ignores") << 5 << 0x7000 << 0x7900 << false;
    }
    void thresholdByModel()
    {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(int, expected);
        QFETCH(bool, logged);
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_COMP, 14, kChannel);
        UseModel(UBYTE(model));
        // Seeds the bus threshold byte with a value that no row sends, so a refused write can be
        // told from one that stored a clamped value or 0.
        if (model == 9)
            Comp().modelBlock[3] = 7;

        Receive(*mSystem, DEST_COMP, 14, kChannel, 0, UWORD(value));

        QCOMPARE(subscriber.count(), 1); // informed whether stored or not
        if (model == 9)
            QCOMPARE(Comp().modelBlock[3], UBYTE(expected));
        else
            QCOMPARE(WordAt(Comp(), 4), UWORD(expected));
        // The text names 121, the one refused value in the table. The other rows expect a count of
        // 0, which also shows that clamping and ignoring do not produce this message.
        QCOMPARE(cap.count("cCompRecipient::SetNVValueForParam Bus Threshold out-of-range:121"), logged ? 1 : 0);
    }

    // A parameter on a model: where it lands, or that nothing changes.
    void parametersFollowTheCapabilities_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset"); // -1: nothing stored
        QTest::addColumn<bool>("word");
        QTest::addColumn<int>("expected");
        QTest::newRow("opto attack state 2") << 2 << 20 << 2 << 24 << false << 2;
        // Out-of-range states and ratios are dropped and not clamped: 3 leaves the opto attack
        // state as it was, just as ratio 41 is ignored further down. Level and time words are
        // pulled to the nearest limit instead.
        QTest::newRow("opto attack state 3 ignored") << 2 << 20 << 3 << -1 << false << 0;
        QTest::newRow("opto attack state on model 0") << 0 << 20 << 1 << -1 << false << 0;
        QTest::newRow("opto recovery 3 ignored") << 2 << 21 << 3 << -1 << false << 0;
        QTest::newRow("opto burn") << 2 << 22 << 1 << 27 << false << 1;
        // Record 2 starts with byte 26 at 1, so writing 0 is a real change. The soft knee row on
        // model 3 and the A/B row on model 6 write 0 over a default of 1 for the same reason.
        QTest::newRow("opto transient") << 2 << 23 << 0 << 26 << false << 0;
        QTest::newRow("soft knee on opto ignored") << 2 << 19 << 1 << -1 << false << 0;
        QTest::newRow("soft knee on 16T") << 3 << 19 << 0 << 28 << false << 0;
        QTest::newRow("soft knee on manual") << 1 << 19 << 1 << 28 << false << 1;
        QTest::newRow("ratio 40 on manual") << 0 << 15 << 40 << 23 << false << 40;
        QTest::newRow("ratio 41 ignored") << 0 << 15 << 41 << -1 << false << 0;
        QTest::newRow("ratio on bus") << 9 << 15 << 3 << 2 << false << 3;
        QTest::newRow("ratio on ducker ignored") << 5 << 15 << 3 << -1 << false << 0;
        // 0x7000 lies below the make-up range of 0x8000 to 0x9200 and is raised to 0x8000. On
        // model 8 the same parameter is a plain byte at offset 0, as the next row shows.
        QTest::newRow("make-up clamp") << 0 << 16 << 0x7000 << 6 << true << 0x8000;
        QTest::newRow("make-up on level amp") << 8 << 16 << 77 << 0 << false << 77;
        QTest::newRow("make-up on opto not capable") << 2 << 16 << 0x9000 << -1 << false << 0;
        QTest::newRow("attack clamp") << 1 << 17 << 0x1000 << 0 << true << 0x2261;
        QTest::newRow("attack on bus") << 9 << 17 << 4 << 4 << false << 4;
        QTest::newRow("attack on ducker ignored") << 5 << 17 << 0x3000 << -1 << false << 0;
        QTest::newRow("release clamp") << 0 << 18 << 0xFFFF << 2 << true << 0x92A5;
        QTest::newRow("release on bus") << 9 << 18 << 3 << 5 << false << 3;
        QTest::newRow("ducker attack") << 5 << 24 << 0x9000 << 0 << true << 0x7F79;
        QTest::newRow("ducker release") << 5 << 25 << 0x1000 << 2 << true << 0x6D5C;
        QTest::newRow("ducker threshold") << 5 << 26 << 0x1000 << 4 << true << 0x5200;
        QTest::newRow("ducker depth") << 5 << 27 << 0xC000 << 12 << true << 0xBC00;
        QTest::newRow("ducker hold") << 5 << 28 << 0x1000 << 14 << true << 0x5D18;
        QTest::newRow("ducker hold on manual ignored") << 0 << 28 << 0x6000 << -1 << false << 0;
        QTest::newRow("76 ratio state 4") << 6 << 29 << 4 << 16 << true << 4;
        QTest::newRow("76 ratio state 5 ignored") << 6 << 29 << 5 << -1 << false << 0;
        QTest::newRow("76 attack") << 6 << 30 << 0x1000 << 18 << true << 0xA9E9;
        QTest::newRow("76 release") << 6 << 31 << 0xFFFF << 20 << true << 0x94E4;
        QTest::newRow("A/B on 76") << 6 << 32 << 0 << 22 << false << 0;
        QTest::newRow("A/B on level amp") << 8 << 32 << 1 << 5 << false << 1;
        QTest::newRow("A/B on bus stores nothing") << 9 << 32 << 1 << -1 << false << 0;
        QTest::newRow("in gain on 76") << 6 << 33 << 0x9500 << 8 << true << 0x9200;
        QTest::newRow("out gain on 76") << 6 << 34 << 0x7000 << 10 << true << 0x8000;
        QTest::newRow("out gain on manual ignored") << 0 << 34 << 0x9000 << -1 << false << 0;
        QTest::newRow("signed gain on dyna") << 7 << 35 << 0x6000 << 6 << true << 0x6E00;
        QTest::newRow("signed gain on 16 VU") << 4 << 35 << 0x9000 << 6 << true << 0x9000;
        QTest::newRow("signed gain on level amp ignored") << 8 << 35 << 0x9000 << -1 << false << 0;
        QTest::newRow("dyna detector") << 7 << 36 << 1 << 22 << false << 1;
        QTest::newRow("dyna threshold") << 7 << 37 << 0x5000 << 4 << true << 0x5C00;
        QTest::newRow("dyna release") << 7 << 38 << 0x9000 << 2 << true << 0x8F0A;
        // Only the low byte of the word is stored, so 0x0109 becomes 9.
        QTest::newRow("r37 on any model") << 5 << 39 << 0x0109 << 6 << false << 9;
        QTest::newRow("level-amp limit on any model") << 0 << 40 << 50 << 4 << false << 50;
        QTest::newRow("level-amp peak on any model") << 3 << 41 << 60 << 2 << false << 60;
        QTest::newRow("model above 9 has nothing") << 12 << 17 << 0x3000 << -1 << false << 0;
    }
    void parametersFollowTheCapabilities()
    {
        QFETCH(int, model);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(int, offset);
        QFETCH(bool, word);
        QFETCH(int, expected);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_COMP, UBYTE(param), kChannel);
        UseModel(UBYTE(model));
        // Taken after UseModel(), so the comparison sees nothing but the effect of the message.
        const sNVComp before = Comp();

        Receive(*mSystem, DEST_COMP, UBYTE(param), kChannel, 0, UWORD(value));

        // The notice goes out even when the model ignores the parameter, so subscribers cannot
        // take it as proof that the value was stored.
        QCOMPARE(subscriber.count(), 1);
        if (offset < 0) {
            QVERIFY(std::memcmp(&before, &Comp(), sizeof before) == 0);
            // Ignored rows stop before the read-back, because their expected column is only a
            // filler. After the refused ratio 41, for example, the record still holds 20 and not
            // 0.
            return;
        }
        if (word)
            QCOMPARE(WordAt(Comp(), unsigned(offset)), UWORD(expected));
        else
            QCOMPARE(Comp().modelBlock[offset], UBYTE(expected));
        // Reading goes through the recipient's own choice of offset for the model, so this catches
        // a getter and a setter that disagree about where the value lives.
        QCOMPARE(Read(UBYTE(param)), ULONG(expected));
    }

    void trailerParameters()
    {
        UseModel(5);
        // 0x0200 has a low byte of 0, yet 1 is stored. The switch tests the whole word for
        // non-zero and does not cut it down to a byte.
        Receive(*mSystem, DEST_COMP, 12, kChannel, 0, 0x0200);
        Receive(*mSystem, DEST_COMP, 43, kChannel, 0, 0x3000);
        Receive(*mSystem, DEST_COMP, 45, kChannel, 0, 1);
        Receive(*mSystem, DEST_COMP, 46, kChannel, 0, 1);
        // Parameter 47 lands in carried54 and 48 in carried52, the reverse of their numeric order.
        // The two values differ so that a swap would show.
        Receive(*mSystem, DEST_COMP, 47, kChannel, 0, 0x7000);
        Receive(*mSystem, DEST_COMP, 48, kChannel, 0, 0x6000);
        QCOMPARE(Comp().carried58, UBYTE(1));
        QCOMPARE(Comp().sideChain.frequency, UWORD(0x3000));
        QCOMPARE(Comp().sideChain.in, UBYTE(1));
        QCOMPARE(Comp().carried56, UBYTE(1));
        QCOMPARE(Comp().carried54, UWORD(0x7000));
        QCOMPARE(Comp().carried52, UWORD(0x6000));
        QCOMPARE(Read(12), ULONG(1));
        QCOMPARE(Read(47), ULONG(0x7000));
        QCOMPARE(Read(48), ULONG(0x6000));
    }

    void sideChainTypeKeepsTheFrequencyInRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("expected");
        // Each type has its own frequency limits. For type 11 the rows show both ends: 50000 comes
        // down to 47406 and 1000 goes up to 10699.
        QTest::newRow("high-pass 50000") << 11 << 50000 << 47406;
        QTest::newRow("low-pass 20000") << 10 << 20000 << 22611;
        QTest::newRow("band-pass 60000") << 8 << 60000 << 52014;
        QTest::newRow("high-pass 1000") << 11 << 1000 << 10699;
        QTest::newRow("low-pass inside") << 10 << 30000 << 30000;
    }
    void sideChainTypeKeepsTheFrequencyInRange()
    {
        QFETCH(int, type);
        QFETCH(int, frequency);
        QFETCH(int, expected);
        cRecorder frequencySubscriber;
        cRecorder typeSubscriber;
        mSystem->AddToInformListAt(&frequencySubscriber, DEST_COMP, 43, kChannel);
        mSystem->AddToInformListAt(&typeSubscriber, DEST_COMP, 44, kChannel);
        // Written straight into the state, so no message for parameter 43 is sent and the count
        // below holds only notices caused by the type change.
        Comp().sideChain.frequency = UWORD(frequency);

        Receive(*mSystem, DEST_COMP, 44, kChannel, 0, UWORD(type));

        QCOMPARE(Comp().sideChain.type, UBYTE(type));
        QCOMPARE(Comp().sideChain.frequency, UWORD(expected));
        QCOMPARE(typeSubscriber.count(), 1);
        // A frequency that already fits the new type is left alone and not announced. One that is
        // moved needs its own notice on parameter 43, or its subscribers would keep showing the
        // old value.
        QCOMPARE(frequencySubscriber.count(), expected == frequency ? 0 : 1);
        if (expected != frequency) {
            // A failed QCOMPARE returns from the test, so at this point the list is known to hold
            // one message.
            const QByteArray& notice = frequencySubscriber.messages.first();
            QCOMPARE(UBYTE(notice[1]), UBYTE(DEST_COMP));
            QCOMPARE(UBYTE(notice[2]), UBYTE(43));
            QCOMPARE(UBYTE(notice[3]), kChannel);
            QCOMPARE(frequencySubscriber.lastValue(), UWORD(expected));
        }
    }

    void readsOfParametersAModelDoesNotHave_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("param");
        QTest::newRow("ratio on ducker") << 5 << 15;
        QTest::newRow("threshold on 76") << 6 << 14;
        QTest::newRow("soft knee on opto") << 2 << 19;
        QTest::newRow("signed gain on manual") << 0 << 35;
        QTest::newRow("side-chain source") << 1 << 42;
    }
    void readsOfParametersAModelDoesNotHave()
    {
        QFETCH(int, model);
        QFETCH(int, param);
        LogCapture cap;
        UseModel(UBYTE(model));
        // A parameter that the model lacks reads as 0, which is also a legal value for some
        // parameters. Only the log line checked next tells the two cases apart.
        QCOMPARE(Read(UBYTE(param)), ULONG(0));
        QCOMPARE(cap.count(QString("cCompRecipient::GetNVValueForParam Param:%1 not valid for this type: %2")
                               .arg(param)
                               .arg(model)),
            1);
    }

    void busModelReads()
    {
        UseModel(9);
        Comp().modelBlock[3] = 90;
        Comp().modelBlock[2] = 4;
        // On model 9 parameters 14 and 15 come from bytes 3 and 2 of the block. On the manual
        // models they come from the word at offset 4 and byte 23.
        QCOMPARE(Read(14), ULONG(90));
        QCOMPARE(Read(15), ULONG(4));
    }

    void unknownParameters()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_COMP, 11);
        Receive(*mSystem, DEST_COMP, 11, kChannel, 0, 1);
        // Unlike a known parameter that the model ignores, a number the recipient does not handle
        // informs nobody.
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cCompRecipient SetNVValueForParam Unhandled Param:11"), 1);
        UseModel(1);
        QCOMPARE(Read(49), ULONG(0));
        // An unknown read leaves two log lines: the default branch reports the parameter, and the
        // check for the model reports it again with the model number.
        QCOMPARE(cap.count("cCompRecipient::GetNVValueForParam default! Unhandled Param:49"), 1);
        QCOMPARE(cap.count("cCompRecipient::GetNVValueForParam Param:49 not valid for this type: 1"), 1);
    }

    void channelOutsideTheStateIsRefused()
    {
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_COMP, 13);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_COMP, 44);
        // Copies the entire state, not just one channel, so a write that landed past the channel
        // table but still inside the state would show. The two parameters sent are those that
        // change more than their own field.
        const QByteArray before(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData));
        Receive(*mSystem, DEST_COMP, 13, 122, 0, 2);
        Receive(*mSystem, DEST_COMP, 44, 250, 0, 11);
        QCOMPARE(subscriber.count(), 0);
        QVERIFY(before == QByteArray(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData)));
        QCOMPARE(mRecipient->GetNVValueForParam(122, 0, 13, nullptr), ULONG(0));
    }

    void paramRanges_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("mix");
        QTest::addColumn<uint>("low");
        QTest::addColumn<uint>("high");
        // These parameters share the range 0 to 1. addRow() formats the number into the name,
        // which gives each row a distinct label in the test output.
        for (int p : {12, 19, 22, 23, 32, 36, 45, 46})
            QTest::addRow("switch %d", p) << p << 0 << 0u << 1u;
        QTest::newRow("threshold") << 14 << 0 << 0x5200u << 0x9200u;
        QTest::newRow("ducker threshold") << 26 << 0 << 0x5200u << 0x9200u;
        QTest::newRow("ratio") << 15 << 0 << 0u << 40u;
        // The mix argument carries the model here. With 8 the make-up range is 0 to 100, and with
        // 0 it is 0x8000 to 0x9200, although the channel's stored model is never set in this test.
        QTest::newRow("make-up level amp") << 16 << 8 << 0u << 100u;
        QTest::newRow("make-up") << 16 << 0 << 0x8000u << 0x9200u;
        QTest::newRow("attack bus") << 17 << 9 << 0u << 5u;
        QTest::newRow("attack") << 17 << 0 << 0x2261u << 0x7F79u;
        QTest::newRow("release bus") << 18 << 9 << 0u << 4u;
        QTest::newRow("release") << 18 << 1 << 0x6D5Cu << 0x92A5u;
        QTest::newRow("opto attack state") << 20 << 0 << 0u << 2u;
        QTest::newRow("opto recovery state") << 21 << 0 << 0u << 2u;
        QTest::newRow("ducker attack") << 24 << 0 << 0x2261u << 0x7F79u;
        QTest::newRow("ducker release") << 25 << 0 << 0x6D5Cu << 0x92A5u;
        QTest::newRow("ducker depth") << 27 << 0 << 0x8000u << 0xBC00u;
        QTest::newRow("ducker hold") << 28 << 0 << 0x5D18u << 0x9BE8u;
        QTest::newRow("ratio state") << 29 << 0 << 0u << 4u;
        QTest::newRow("76 attack") << 30 << 0 << 0xA9E9u << 0xC481u;
        QTest::newRow("76 release") << 31 << 0 << 0x73DDu << 0x94E4u;
        QTest::newRow("signed gain") << 35 << 0 << 0x6E00u << 0x9200u;
        QTest::newRow("dyna threshold") << 37 << 0 << 0x5C00u << 0x9200u;
        QTest::newRow("dyna release") << 38 << 0 << 0x5616u << 0x8F0Au;
        QTest::newRow("level-amp peak") << 41 << 0 << 0u << 100u;
        QTest::newRow("dry") << 47 << 0 << 0x2600u << 0x8000u;
        QTest::newRow("wet") << 48 << 0 << 0x2600u << 0x8000u;
        // A range of 0 to 0 means that none is reported, not that writes are unlimited:
        // parametersFollowTheCapabilities() shows 0x9500 clamped to 0x9200 for this parameter.
        QTest::newRow("in gain has none") << 33 << 0 << 0u << 0u;
        QTest::newRow("side-chain frequency has none") << 43 << 0 << 0u << 0u;
    }
    void paramRanges()
    {
        QFETCH(int, param);
        QFETCH(int, mix);
        QFETCH(uint, low);
        QFETCH(uint, high);
        const std::uint64_t range = mRecipient->GetParamRange(UBYTE(param), UWORD(mix), kChannel);
        // The low half of the 64-bit result is the minimum and the high half the maximum, so a
        // ratio range of 0 to 40 arrives as 0x0000002800000000.
        QCOMPARE(uint(range & 0xFFFFFFFF), low);
        QCOMPARE(uint(range >> 32), high);
    }

    void defaultRecords_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("words"); // offset, value pairs
        // Offset and value pairs like words, but for single bytes: {23, 30, 25, 1, 26, 1} sets
        // byte 23 to 30 and bytes 25 and 26 to 1.
        QTest::addColumn<QList<int>>("bytes");
        QTest::newRow("0") << 0 << QList<int> {0, 0x4440, 2, 0x7A8E, 4, 0x7A00, 6, 0x8000} << QList<int> {23, 20};
        QTest::newRow("1") << 1 << QList<int> {0, 0x553F, 2, 0x7A8E, 4, 0x7A00, 6, 0x8000} << QList<int> {23, 20};
        QTest::newRow("2") << 2 << QList<int> {4, 0x7200, 6, 0x8000} << QList<int> {23, 30, 25, 1, 26, 1};
        QTest::newRow("3") << 3 << QList<int> {4, 0x7280, 6, 0x8000} << QList<int> {23, 20, 28, 1};
        QTest::newRow("4") << 4 << QList<int> {4, 0x6EC0, 6, 0x8000} << QList<int> {23, 24};
        QTest::newRow("5") << 5 << QList<int> {0, 0x6833, 2, 0x72D7, 4, 0x7900, 12, 0x9400, 14, 0x7A87}
                           << QList<int> {};
        QTest::newRow("6") << 6 << QList<int> {8, 0x8000, 10, 0x8000, 16, 1, 18, 0xBC6E, 20, 0x825F}
                           << QList<int> {22, 1};
        QTest::newRow("7") << 7 << QList<int> {2, 0x7A32, 4, 0x7600, 6, 0x8000} << QList<int> {};
    }
    void defaultRecords()
    {
        QFETCH(int, model);
        QFETCH(QList<int>, words);
        QFETCH(QList<int>, bytes);
        sNVComp comp;
        // Fills the record with a non-zero pattern first, so a byte that DefaultNVComp() left
        // unwritten would differ from the zeroed expected record.
        std::memset(&comp, 0xEE, sizeof comp);
        cCompRecipient::DefaultNVComp(UBYTE(model), comp);

        sNVComp expected {};
        for (int i = 0; i < words.size(); i += 2)
            PutUWORD(expected.modelBlock + words[i], UWORD(words[i + 1]));
        for (int i = 0; i < bytes.size(); i += 2)
            expected.modelBlock[bytes[i]] = UBYTE(bytes[i + 1]);
        // These last fields are the same for the eight models except for the model number itself,
        // so they are not part of the table.
        expected.model = UBYTE(model);
        expected.sideChain = {0x4197, 11, 0};
        expected.carried52 = 0x8000;
        QVERIFY(std::memcmp(&expected, &comp, sizeof comp) == 0);
    }

    void initDefaults()
    {
        mRecipient->InitDefaults();
        sNVComp expected {};
        PutUWORD(expected.modelBlock + 0, 0x553F);
        PutUWORD(expected.modelBlock + 2, 0x7A8E);
        PutUWORD(expected.modelBlock + 4, 0x7A00);
        PutUWORD(expected.modelBlock + 6, 0x8000);
        // This word is what sets InitDefaults() apart from record 1 in defaultRecords(), which
        // expects 0 at offset 8. The two results are therefore not interchangeable.
        PutUWORD(expected.modelBlock + 8, 0x8000);
        expected.modelBlock[23] = 20;
        expected.sideChain = {0x4197, 11, 0};
        expected.carried52 = 0x8000;
        expected.model = 1;
        for (const sNVChannel& c : mSystem->State().channels)
            QVERIFY(std::memcmp(&expected, &c.comp, sizeof expected) == 0);
    }

private:
    // Declared outside the private slots, because QtTest would otherwise try to run it as a test.
    static void PutUWORD(UBYTE* p, UWORD v) { NVPacking::PutUWORD(p, v); }
};

// Runs the tests without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_CompRecipient)
#include "tst_comprecipient.moc"
