/*
 * Checks the preamp model recipient field by field, then the channels and parameters it refuses,
 * and last its defaults. A message is stored at a fixed place in the channel's record, as a word
 * or as the low byte of the value, and informs its subscriber once. Refused messages change
 * nothing and inform nobody. Parameter 19 can be read but not written, so its test sets the state
 * directly.
 */
#include "mirror/processing/PreampModelRecipient.h"
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_PreampModelRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cPreampModelRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cPreampModelRecipient>(DEST_PREMODEL);
    }
    void cleanup() { mSystem.reset(); }

    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        // Parameter numbers do not follow the layout: 12 lies at byte 25 and 16 at byte 0.
        // Parameter 19 is absent because a message cannot write it.
        QTest::newRow("12 valve in") << 12 << 25 << false;
        QTest::newRow("13 mode") << 13 << 24 << false;
        QTest::newRow("14") << 14 << 7 << false;
        QTest::newRow("15") << 15 << 8 << false;
        QTest::newRow("16") << 16 << 0 << true;
        QTest::newRow("17") << 17 << 10 << false;
        QTest::newRow("18") << 18 << 9 << false;
        QTest::newRow("20 valve trim") << 20 << 4 << true;
        QTest::newRow("21 valve type") << 21 << 11 << false;
        QTest::newRow("22 valve drive") << 22 << 12 << false;
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(int, offset);
        QFETCH(bool, word);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_PREMODEL, UBYTE(param), 3);
        // A byte field keeps 0x41 and a word field 0x7B41. This holds for parameter 12 too, which
        // is stored as sent and not reduced to 0 or 1.
        Receive(*mSystem, DEST_PREMODEL, UBYTE(param), 3, 0, 0x7B41);
        QCOMPARE(subscriber.count(), 1);

        const auto* record = reinterpret_cast<const UBYTE*>(&mSystem->State().channels[3].preampModel);
        const ULONG expected = word ? 0x7B41 : 0x41;
        QCOMPARE(ULONG(record[offset] | (word ? record[offset + 1] << 8 : 0)), expected);
        QCOMPARE(mRecipient->GetNVValueForParam(3, 0, UBYTE(param), nullptr), expected);
    }

    void channelsWithoutAPreampModelAreRefused_data()
    {
        QTest::addColumn<int>("channel");
        // Channels 64 and 72 do have a model record in the state, so the refusal goes by the kind
        // of channel and not by a missing record.
        QTest::newRow("FX return 64") << 64;
        QTest::newRow("group 72") << 72;
        QTest::newRow("unused input 50") << 50;
        QTest::newRow("past the state 200") << 200;
    }
    void channelsWithoutAPreampModelAreRefused()
    {
        QFETCH(int, channel);
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PREMODEL, 22);
        // The whole state is copied as bytes, so a write to the wrong channel would be noticed
        // too.
        const QByteArray before(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData));
        Receive(*mSystem, DEST_PREMODEL, 22, UBYTE(channel), 0, 9);
        QCOMPARE(subscriber.count(), 0);
        QVERIFY(before == QByteArray(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData)));
    }

    void readOnlyAndUnknownParameters()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PREMODEL, 19);
        mSystem->State().channels[2].preampModel.param19 = 0x1234;
        Receive(*mSystem, DEST_PREMODEL, 19, 2, 0, 5);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cPreampModelRecipient::SetNVValueForParam Unhandled Param:19"), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 19, nullptr), ULONG(0x1234));
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 11, nullptr), ULONG(0));
        QCOMPARE(cap.count("cPreampModelRecipient::GetNVValueForParam Unhandled Param:11"), 1);
    }

    void shortMessageIsDropped()
    {
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PREMODEL, 22);
        cBrioMessage message = ParamMessage(DEST_PREMODEL, 22, 1, 0, 7);
        // Five bytes are two short of a full parameter header, so the message has to be dropped
        // before any field is stored.
        message.SetLength(5);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(subscriber.count(), 0);
    }

    void initDefaults()
    {
        // The fill makes it visible which fields InitDefaults writes and which it leaves as they
        // are.
        for (sNVChannel& c : mSystem->State().channels)
            std::memset(&c.preampModel, 0x33, sizeof c.preampModel);
        mRecipient->InitDefaults();
        const sNVData& state = mSystem->State();
        for (unsigned channel = 0; channel < kNVInputCount; ++channel) {
            const sNVPreampModel& m = state.channels[channel].preampModel;
            QCOMPARE(m.param12, UBYTE(0));
            QCOMPARE(m.param22, UBYTE(0));
            QCOMPARE(m.param20, UWORD(0x6800));
            QCOMPARE(m.param21, UBYTE(0));
            // Channel 14 is the exception and starts in mode 2; the other inputs start in mode 0.
            QCOMPARE(m.param13, UBYTE(channel == 14 ? 2 : 0));
            // Parameter 14 is not among the defaults, so it still holds the fill.
            QCOMPARE(m.param14, UBYTE(0x33));
        }
        // The defaults stop at the inputs, so channel 64 keeps both fill bytes, 0x3333 and not
        // 0x6800.
        QCOMPARE(state.channels[64].preampModel.param20, UWORD(0x3333));
    }
};

QTEST_GUILESS_MAIN(tst_PreampModelRecipient)
#include "tst_preampmodelrecipient.moc"
