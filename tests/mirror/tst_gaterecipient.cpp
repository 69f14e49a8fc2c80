/*
 * Tests the gate recipient by sending parameter messages through a fresh mirror system and
 * checking subscribers, stored bytes and read-back values. Most parameters map to one field of a
 * channel's gate record. Parameter 21 has a side effect: changing the side-chain type can move the
 * stored frequency into the new type's range, which then sends a notice of its own as parameter
 * 20. Parameters 13 and 19 are passed on but store nothing.
 */
#include "mirror/processing/GateRecipient.h"
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_GateRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Set by init from the system it has just built and valid until cleanup destroys that system.
    cGateRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cGateRecipient>(DEST_GATE);
    }
    void cleanup() { mSystem.reset(); }

    // The offset is the field's byte position in the gate record, and word tells whether it takes
    // two bytes or one. Parameters 13, 19 and 21 behave differently and have their own tests.
    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        QTest::newRow("12 in") << 12 << 29 << false;
        QTest::newRow("14 threshold") << 14 << 6 << true;
        QTest::newRow("15 depth") << 15 << 8 << true;
        QTest::newRow("16 attack") << 16 << 0 << true;
        QTest::newRow("17 release") << 17 << 2 << true;
        QTest::newRow("18 hold") << 18 << 4 << true;
        QTest::newRow("20 side-chain frequency") << 20 << 24 << true;
        QTest::newRow("22 side-chain in") << 22 << 27 << false;
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(int, offset);
        QFETCH(bool, word);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_GATE, UBYTE(param), 40);
        // Both bytes of the value are non-zero, so the field widths differ in the result: a byte
        // field keeps 0x01 and a word field the full 0x6A01.
        Receive(*mSystem, DEST_GATE, UBYTE(param), 40, 0, 0x6A01);
        QCOMPARE(subscriber.count(), 1);
        // Reads raw bytes instead of named members, so moving a field in the record fails the test
        // even if the recipient still compiles.
        const auto* record = reinterpret_cast<const UBYTE*>(&mSystem->State().channels[40].gate);
        const ULONG expected = word ? 0x6A01 : 0x01;
        // Words are stored low byte first: 0x01 | 0x6A << 8 = 0x6A01.
        QCOMPARE(ULONG(record[offset] | (word ? record[offset + 1] << 8 : 0)), expected);
        QCOMPARE(mRecipient->GetNVValueForParam(40, 0, UBYTE(param), nullptr), expected);
    }

    // Frequencies are in the stored scale, not in Hz. For type 11 the limits are 10699 and 47406,
    // so 50000 becomes 47406, 5000 becomes 10699 and 20000 stays. Types 8 and 10 share the lower
    // limit 22611 but differ in the upper one. Types 9 and 0 leave the value alone.
    void sideChainTypeKeepsTheFrequencyInRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("expected");
        QTest::newRow("high-pass above 5 kHz") << 11 << 50000 << 47406;
        QTest::newRow("high-pass below 20 Hz") << 11 << 5000 << 10699;
        QTest::newRow("high-pass inside") << 11 << 20000 << 20000;
        QTest::newRow("band-pass above 10 kHz") << 8 << 60000 << 52014;
        QTest::newRow("band-pass below 120 Hz") << 8 << 100 << 22611;
        QTest::newRow("low-pass above 20 kHz") << 10 << 60000 << 56622;
        QTest::newRow("low-pass below 120 Hz") << 10 << 20000 << 22611;
        QTest::newRow("type 9 unbounded") << 9 << 60000 << 60000;
        QTest::newRow("type 0 unbounded") << 0 << 100 << 100;
    }
    void sideChainTypeKeepsTheFrequencyInRange()
    {
        QFETCH(int, type);
        QFETCH(int, frequency);
        QFETCH(int, expected);
        cRecorder frequencySubscriber;
        cRecorder typeSubscriber;
        cRecorder otherChannel;
        mSystem->AddToInformListAt(&frequencySubscriber, DEST_GATE, 20, 6);
        mSystem->AddToInformListAt(&typeSubscriber, DEST_GATE, 21, 6);
        // Channel 0 must stay silent, which shows that the frequency notice carries the channel of
        // the type message.
        mSystem->AddToInformListAt(&otherChannel, DEST_GATE, 20, 0);
        // Written straight into the state, so no frequency message is sent and the subscriber's
        // count starts at 0.
        mSystem->State().channels[6].gate.sideChain.frequency = UWORD(frequency);

        Receive(*mSystem, DEST_GATE, 21, 6, 0, UWORD(type));

        const sNVFilter& sideChain = mSystem->State().channels[6].gate.sideChain;
        QCOMPARE(sideChain.type, UBYTE(type));
        QCOMPARE(sideChain.frequency, UWORD(expected));
        QCOMPARE(typeSubscriber.count(), 1);
        QCOMPARE(otherChannel.count(), 0);
        // A frequency already in range must not cause a notice.
        if (expected == frequency) {
            QCOMPARE(frequencySubscriber.count(), 0);
            return;
        }
        QCOMPARE(frequencySubscriber.count(), 1);
        // The notice has the form of an ordinary parameter message: destination in byte 1,
        // parameter 20 in byte 2, channel 6 in byte 3, and the limited value rather than the one
        // set before.
        const QByteArray& notice = frequencySubscriber.messages.first();
        QCOMPARE(notice.size(), 7);
        QCOMPARE(UBYTE(notice[1]), UBYTE(DEST_GATE));
        QCOMPARE(UBYTE(notice[2]), UBYTE(20));
        QCOMPARE(UBYTE(notice[3]), UBYTE(6));
        QCOMPARE(UBYTE(notice[4]), UBYTE(0));
        QCOMPARE(frequencySubscriber.lastValue(), UWORD(expected));
    }

    void noticeAndSideChainSourceStoreNothing()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_GATE, 13, 2);
        mSystem->AddToInformListAt(&subscriber, DEST_GATE, 19, 2);
        // Copies the whole state, so a write to any channel or global setting would show in the
        // comparison below.
        const QByteArray before(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData));
        Receive(*mSystem, DEST_GATE, 13, 2, 0, 0x1234);
        Receive(*mSystem, DEST_GATE, 19, 2, 0, 0x1234);
        QCOMPARE(subscriber.count(), 2);
        QVERIFY(before == QByteArray(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData)));
        // Both parameters read as 0, but only 13 is checked for a log line naming it as unhandled.
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 13, nullptr), ULONG(0));
        QCOMPARE(cap.count("cGateRecipient::GetNVValueForParam Unhandled Param:13"), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 19, nullptr), ULONG(0));
    }

    void badInput()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_GATE, 14);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_GATE, 21);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_GATE, 11);
        // Channels 122 and 255 are refused for known parameters. The parameter 21 case matters
        // because its range adjustment would otherwise touch a channel's frequency as well.
        // Parameter 11 has a valid channel and is refused for its number.
        Receive(*mSystem, DEST_GATE, 14, 122, 0, 1);
        Receive(*mSystem, DEST_GATE, 21, 255, 0, 11);
        Receive(*mSystem, DEST_GATE, 11, 0, 0, 1);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cGateRecipient::SetNVValueForParam Unhandled Param:11"), 1);
    }

    void initDefaults()
    {
        mRecipient->InitDefaults();
        // Every channel gets the same defaults, compared in their stored scale; the gate starts
        // switched out.
        for (const sNVChannel& c : mSystem->State().channels) {
            QCOMPARE(c.gate.in, UBYTE(0));
            QCOMPARE(c.gate.threshold, UWORD(0x6200));
            QCOMPARE(c.gate.depth, UWORD(0x9400));
            QCOMPARE(c.gate.attack, UWORD(12966));
            QCOMPARE(c.gate.release, UWORD(31584));
            QCOMPARE(c.gate.hold, UWORD(30840));
        }
    }
};

QTEST_GUILESS_MAIN(tst_GateRecipient)
#include "tst_gaterecipient.moc"
