/*
 * Drives a GEQ recipient with parameter messages and compares the stored state, the values read
 * back and the subscriber counts. Each test gets its own system from init, which installs the
 * recipient under DEST_GEQ. Receive then feeds messages in, and GetNVValueForParam reads them back
 * with the channel first and the band second. Refused input has to leave both the state and the
 * subscribers untouched.
 */
#include "mirror/processing/GEQRecipient.h"
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_GEQRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cGEQRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cGEQRecipient>(DEST_GEQ);
    }
    void cleanup() { mSystem.reset(); }

    // Bands 30 and 0 are the two ends of the range. Reading both after both writes shows that
    // neither overwrote the other.
    void bandGainInTheMixByte()
    {
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_GEQ, 14, 2);
        Receive(*mSystem, DEST_GEQ, 14, 2, 30, 0x8C00);
        Receive(*mSystem, DEST_GEQ, 14, 2, 0, 0x7000);
        QCOMPARE(subscriber.count(), 2);
        QCOMPARE(mSystem->State().channels[2].geqGains[30], UWORD(0x8C00));
        QCOMPARE(mRecipient->GetNVValueForParam(2, 30, 14, nullptr), ULONG(0x8C00));
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 14, nullptr), ULONG(0x7000));
    }

    void inAndType()
    {
        // 0x0100 has a zero low byte and still reads back as 1, whereas the type keeps only the
        // low byte, 0x0203 giving 3.
        Receive(*mSystem, DEST_GEQ, 12, 9, 0, 0x0100);
        Receive(*mSystem, DEST_GEQ, 13, 9, 0, 0x0203);
        QCOMPARE(mRecipient->GetNVValueForParam(9, 0, 12, nullptr), ULONG(1));
        QCOMPARE(mRecipient->GetNVValueForParam(9, 0, 13, nullptr), ULONG(3));
    }

    void badInput()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_GEQ, 14);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_GEQ, 11);
        // The whole state is copied as bytes, so a stray write to another channel or field shows
        // up too.
        const QByteArray before(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData));
        Receive(*mSystem, DEST_GEQ, 14, 2, 31, 0x1111);
        Receive(*mSystem, DEST_GEQ, 14, 2, 255, 0x1111);
        Receive(*mSystem, DEST_GEQ, 14, 122, 0, 0x1111);
        Receive(*mSystem, DEST_GEQ, 11, 2, 0, 0x1111);
        QCOMPARE(subscriber.count(), 0);
        QVERIFY(before == QByteArray(reinterpret_cast<const char*>(&mSystem->State()), sizeof(sNVData)));
        QCOMPARE(cap.count("cGEQRecipient::EntrypointMessage PARAM_GEQ_TYPE Unknown Param:11"), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(2, 31, 14, nullptr), ULONG(0));
        // An unknown parameter reads as all ones and is logged, unlike band 31 of a known
        // parameter, which reads 0.
        QCOMPARE(mRecipient->GetNVValueForParam(2, 0, 15, nullptr), ULONG(0xFFFFFFFF));
        QCOMPARE(cap.count("cGEQRecipient::GetNVValueForParam Unhandled Param:15"), 1);
    }

    void defaultsAndInit()
    {
        sNVChannel& c = mSystem->State().channels[4];
        for (UWORD& gain : c.geqGains)
            gain = 0x1234;
        c.geqSpare = 0x77;
        c.geqType = 5;
        c.geqIn = 0;
        cGEQRecipient::DefaultNVGEQ(c);
        for (UWORD gain : c.geqGains)
            QCOMPARE(gain, UWORD(0x8000));
        QCOMPARE(c.geqSpare, UBYTE(0x77));
        QCOMPARE(c.geqType, UBYTE(0));
        QCOMPARE(c.geqIn, UBYTE(1));

        // InitDefaults leaves geqIn at 0, while DefaultNVGEQ above sets it to 1.
        mRecipient->InitDefaults();
        for (const sNVChannel& channel : mSystem->State().channels) {
            QCOMPARE(channel.geqGains[15], UWORD(0x8000));
            QCOMPARE(channel.geqIn, UBYTE(0));
            QCOMPARE(channel.geqType, UBYTE(0));
        }
    }
};

QTEST_GUILESS_MAIN(tst_GEQRecipient)
#include "tst_geqrecipient.moc"
