/*
 * Drives a delay recipient through a mirror system built afresh for each test. A message enters
 * through the system, and the tests then compare three results: how often the subscribers were
 * informed, what the shared state holds, and what GetNVValueForParam reads back. Qt Test runs init
 * before each test function and cleanup after it, so no stored value or subscription carries over.
 */
#include "mirror/processing/DelayRecipient.h"
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_DelayRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Borrowed from Install and not deleted here; init sets it again before each test.
    cDelayRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cDelayRecipient>(DEST_DELAY);
    }
    void cleanup() { mSystem.reset(); }

    void channelDelay()
    {
        cRecorder in;
        cRecorder time;
        mSystem->AddToInformListAt(&in, DEST_DELAY, 12, 100);
        mSystem->AddToInformListAt(&time, DEST_DELAY, 13, 100);
        Receive(*mSystem, DEST_DELAY, 12, 100, 0, 1);
        Receive(*mSystem, DEST_DELAY, 13, 100, 0, 0x0480);
        QCOMPARE(in.count(), 1);
        QCOMPARE(time.count(), 1);
        QCOMPARE(mSystem->State().channels[100].delayIn, UBYTE(1));
        QCOMPARE(mRecipient->GetNVValueForParam(100, 0, 13, nullptr), ULONG(0x0480));
    }

    void paflTimeIsLowData()
    {
        cRecorder atZero;
        // Listens on 0x34, the low byte of the long sent below, so it would count a message whose
        // low byte was taken for a channel.
        cRecorder atByte3;
        mSystem->AddToInformListAt(&atZero, DEST_DELAY, 14, 0);
        mSystem->AddToInformListAt(&atByte3, DEST_DELAY, 14, 0x34);
        cBrioMessage message = ParamMessage(DEST_DELAY, 14, 0, 0, 0);
        // The value starts at the channel byte, so this parameter carries no channel; index 0 is
        // informed instead.
        message.WriteULONG(PARAM_BYTE_CHANNEL, 0x00001234);
        mSystem->SendLocalMessage(message, nullptr);

        QCOMPARE(atZero.count(), 1);
        QCOMPARE(atByte3.count(), 0);
        QCOMPARE(mSystem->State().globalSettings.delayParam14, UWORD(0x1234));
        // Channel 99 was never written; the value is global, so the channel argument doesn't
        // matter.
        QCOMPARE(mRecipient->GetNVValueForParam(99, 0, 14, nullptr), ULONG(0x1234));
    }

    void badInput()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_DELAY, 13);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_DELAY, 11);
        // A known parameter with channel 122 and an unknown parameter with valid channel 1:
        // neither may inform.
        Receive(*mSystem, DEST_DELAY, 13, 122, 0, 9);
        Receive(*mSystem, DEST_DELAY, 11, 1, 0, 9);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cDelayRecipient::EntrypointMessage Unknown Param:11"), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(1, 0, 15, nullptr), ULONG(0xFFFFFFFF));
        QCOMPARE(cap.count("cDelayRecipient::GetNVValueForParam Unhandled Param:15"), 1);
    }

    void initDefaults()
    {
        // Starts from non-zero values, so an InitDefaults that skipped a channel would fail.
        for (sNVChannel& c : mSystem->State().channels) {
            c.delayIn = 1;
            c.delayTime = 77;
        }
        mRecipient->InitDefaults();
        for (const sNVChannel& c : mSystem->State().channels) {
            QCOMPARE(c.delayIn, UBYTE(0));
            QCOMPARE(c.delayTime, UWORD(0));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DelayRecipient)
#include "tst_delayrecipient.moc"
