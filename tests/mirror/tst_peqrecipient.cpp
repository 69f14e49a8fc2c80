/*
 * Covers the PEQ recipient in three ways: single parameter messages, the check stage of a recall
 * and the default values. Message results are looked up in the channel's record, read back through
 * GetNVValueForParam and matched with the number of subscriber calls. A type message is stored
 * without a check of the type, while the check stage rejects a type the band does not allow and
 * resets the whole record. Certain types also make the recipient send gain subscribers a flat
 * value that it does not store.
 */
#include "mirror/processing/PEQRecipient.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_PEQRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cPEQRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cPEQRecipient>(DEST_PEQ);
    }
    void cleanup() { mSystem.reset(); }

    void fields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        // Byte offsets for parameters 12 to 25, paired by position with the widths below. A band
        // takes six bytes: gain at 0, frequency at 2, width at 4 and type at 5. Bytes 11 and 17,
        // the types of bands 2 and 3, have no parameter, so 16 continues at offset 6 and 19 at 12.
        const int offsets[] = {0, 2, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 23};
        const bool words[] = {true, true, false, false, true, true, false, true, true, false, true, true, false, false};
        for (int i = 0; i < 14; ++i)
            QTest::addRow("param %d", 12 + i) << 12 + i << offsets[i] << words[i];
    }
    void fields()
    {
        QFETCH(int, param);
        QFETCH(int, offset);
        QFETCH(bool, word);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_PEQ, UBYTE(param), 80);
        // The two bytes differ, so a one-byte field shows that it takes the low byte, 0x03, and a
        // word field shows that both bytes arrive. For parameter 25 this stores type 3, which the
        // check stage would reject.
        Receive(*mSystem, DEST_PEQ, UBYTE(param), 80, 0, 0x5A03);
        const auto* record = reinterpret_cast<const UBYTE*>(&mSystem->State().channels[80].peq);
        const ULONG expected = word ? 0x5A03 : 0x03;
        QCOMPARE(ULONG(record[offset] | (word ? record[offset + 1] << 8 : 0)), expected);
        QCOMPARE(mRecipient->GetNVValueForParam(80, 0, UBYTE(param), nullptr), expected);
        QCOMPARE(subscriber.count(), 1);
    }

    void eqInIsStoredAsZeroOrOne()
    {
        // The low byte is zero on purpose: the whole word has to be tested, as the byte alone
        // would turn 0x0200 into 0.
        Receive(*mSystem, DEST_PEQ, 26, 3, 0, 0x0200);
        QCOMPARE(mSystem->State().channels[3].peq.in, UBYTE(1));
        Receive(*mSystem, DEST_PEQ, 26, 3, 0, 0);
        QCOMPARE(mRecipient->GetNVValueForParam(3, 0, 26, nullptr), ULONG(0));
    }

    void filterBandTypeShowsAFlatGain_data()
    {
        QTest::addColumn<int>("typeParam");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gainParam");
        QTest::addColumn<bool>("notice");
        QTest::newRow("band 1 high-pass") << 15 << 11 << 12 << true;
        QTest::newRow("band 1 low shelf") << 15 << 6 << 12 << false;
        // The same type can count as a filter on one band and not on another: 10 gives a notice on
        // band 4 but none on band 1.
        QTest::newRow("band 1 low-pass is no filter band") << 15 << 10 << 12 << false;
        QTest::newRow("band 4 low-pass") << 25 << 10 << 22 << true;
        QTest::newRow("band 4 high shelf") << 25 << 7 << 22 << false;
    }
    void filterBandTypeShowsAFlatGain()
    {
        QFETCH(int, typeParam);
        QFETCH(int, type);
        QFETCH(int, gainParam);
        QFETCH(bool, notice);
        cRecorder gain;
        cRecorder typeSubscriber;
        mSystem->AddToInformListAt(&gain, DEST_PEQ, UBYTE(gainParam), 5);
        mSystem->AddToInformListAt(&typeSubscriber, DEST_PEQ, UBYTE(typeParam), 5);
        const unsigned band = typeParam == 15 ? 0 : 3;
        // A gain that is not flat, so the value in the notice can be told from the stored one.
        mSystem->State().channels[5].peq.bands[band].gain = 0x9000;

        Receive(*mSystem, DEST_PEQ, UBYTE(typeParam), 5, 0, UWORD(type));

        QCOMPARE(mRecipient->GetNVValueForParam(5, 0, UBYTE(typeParam), nullptr), ULONG(type));
        QCOMPARE(mSystem->State().channels[5].peq.bands[band].gain, UWORD(0x9000));
        QCOMPARE(typeSubscriber.count(), 1);
        QCOMPARE(gain.count(), notice ? 1 : 0);
        if (notice) {
            QCOMPARE(UBYTE(gain.messages.first()[2]), UBYTE(gainParam));
            QCOMPARE(UBYTE(gain.messages.first()[3]), UBYTE(5));
            // Subscribers are shown 0x8000 while the state still holds 0x9000, so choosing a
            // filter type does not lose the gain that was set.
            QCOMPARE(gain.lastValue(), UWORD(0x8000));
        }
    }

    void recallValidatesEveryChannel_data()
    {
        QTest::addColumn<int>("field"); // 0 byte 48, 1 band 1 type, 2 band 2 type, 3 band 3 type, 4 band 4 type
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("reset");
        QTest::newRow("band 4 type 3") << 4 << 3 << true;
        QTest::newRow("band 4 low-pass") << 4 << 10 << false;
        QTest::newRow("band 1 type 7") << 1 << 7 << true;
        QTest::newRow("band 1 high-pass") << 1 << 11 << false;
        // Band 2 is refused type 6, which is a low shelf on band 1, so the allowed types have to
        // be looked up for each band.
        QTest::newRow("band 2 shelf") << 2 << 6 << true;
        QTest::newRow("band 3 type 1") << 3 << 1 << true;
        QTest::newRow("byte 48 set") << 0 << 1 << true;
    }
    void recallValidatesEveryChannel()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(bool, reset);
        sNVPEQ& peq = mSystem->State().channels[5].peq;
        // These values are not the defaults, so a reset of the record shows in all four bands and
        // not just in the one with the bad field.
        for (sNVPEQBand& band : peq.bands)
            band = {0x9100, 0x5000, 0x20, 0};
        peq.in = 0;
        if (field == 0)
            peq.carried48 = UBYTE(value);
        else
            peq.bands[field - 1].type = UBYTE(value);
        const sNVPEQ before = peq;

        // The refresh stage must leave even a bad record alone. Validation belongs to the check
        // stage sent next.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        QVERIFY(std::memcmp(&before, &peq, sizeof peq) == 0);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);

        if (!reset) {
            QVERIFY(std::memcmp(&before, &peq, sizeof peq) == 0);
            return;
        }
        sNVPEQ expected;
        ProcessingDefaults::DefaultNVPEQ(expected);
        QVERIFY(std::memcmp(&expected, &peq, sizeof peq) == 0);
        // One bad field replaces everything, here even the in switch, which was 0 before.
        QCOMPARE(peq.in, UBYTE(1));
        QCOMPARE(peq.bands[3].frequency, UWORD(0xCB30));
        QCOMPARE(peq.bands[0].width, UBYTE(0x10));
    }

    void badInput()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PEQ, 15);
        // Parameter 12 is watched as well because type 11 on band 1 would also send a gain notice.
        // For channel 122 neither may go out.
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PEQ, 12);
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PEQ, 11);
        Receive(*mSystem, DEST_PEQ, 15, 122, 0, 11);
        Receive(*mSystem, DEST_PEQ, 11, 1, 0, 1);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cPEQRecipient::SetNVValueForParam Unhandled Param:11"), 1);
        // Parameter 26 is handled, 27 is not: the read gives 0 and a log line, and the null out
        // pointer does no harm.
        QCOMPARE(mRecipient->GetNVValueForParam(1, 0, 27, nullptr), ULONG(0));
        QCOMPARE(cap.count("cPEQRecipient::GetNVValueForParam Unhandled Param:27"), 1);
    }

    void initDefaults()
    {
        mRecipient->InitDefaults();
        const UWORD frequencies[] = {0x4797, 0x6811, 0xA72E, 0xCB30};
        for (const sNVChannel& c : mSystem->State().channels) {
            for (unsigned band = 0; band < kNVPEQBands; ++band) {
                QCOMPARE(c.peq.bands[band].gain, UWORD(0x8000));
                QCOMPARE(c.peq.bands[band].frequency, frequencies[band]);
                QCOMPARE(c.peq.bands[band].width, UBYTE(0x10));
            }
            QCOMPARE(c.peq.bands[0].type, UBYTE(0));
            QCOMPARE(c.peq.bands[3].type, UBYTE(0));
            // This differs from the record that a failed check writes, where in is 1. The two sets
            // of defaults are not interchangeable.
            QCOMPARE(c.peq.in, UBYTE(0));
        }
    }
};

QTEST_GUILESS_MAIN(tst_PEQRecipient)
#include "tst_peqrecipient.moc"
