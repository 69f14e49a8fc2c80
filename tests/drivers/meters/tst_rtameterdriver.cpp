/*
 * Checks the three analyser drivers, which handle a meter message in two steps: dispatch takes it
 * in, and a conversion on the GUI thread fills the levels, maxima and dominant bands of three sets
 * and emits GuiGainsUpdated. A test that sends a message therefore lets the event loop run before
 * it reads the converted values. Each test gets a new hub and new drivers, the drivers being
 * created and destroyed under the system lock. The hub delivers an analyser message to all three
 * drivers, so log lines come in threes.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/threads/SyscallThread.h"
#include "drivers/meters/RtaMeterDriver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The values index mDrivers and the name list in kindsAreNamed(), whose order has to match.
enum eKind { STD, PEQ, GEQ };

// An analyser message whose word w holds the level w (0x8000 + w), so every converted
// value names the word it came from and every dominant band the word's low byte.
cBrioMessage CountingMessage(ULONG length = cRtaMeterDriver::kMinimumLength)
{
    cBrioMessage message(length, Ov_MT_RTA_METERS);
    message.mLongForm = 1;
    message.Clear();
    // The condition asks for both bytes of a word, so an odd length leaves its last byte
    // unwritten. At the default 1164 bytes the words run from 0 to 581.
    for (ULONG word = 0; 2 * word + 1 < length; ++word)
        message.WriteUWORD(2 * word, UWORD(0x8000 + word));
    return message;
}

// Words of 0 read as no signal, and a dominant band taken from one is 0, which can be told from
// the 255 that blanking sets.
cBrioMessage ZeroMessage()
{
    cBrioMessage message(cRtaMeterDriver::kMinimumLength, Ov_MT_RTA_METERS);
    message.mLongForm = 1;
    message.Clear();
    return message;
}

} // namespace

class tst_RtaMeterDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        cBrioSystemLocker lock;
        mDrivers[STD] = std::make_unique<cRtaSTDMeterDriver>();
        mDrivers[PEQ] = std::make_unique<cRtaPEQMeterDriver>();
        mDrivers[GEQ] = std::make_unique<cRtaGEQMeterDriver>();
    }
    void cleanup()
    {
        {
            // The drivers are destroyed while the hub still exists, and the inner block ends the
            // lock before the hub itself goes.
            cBrioSystemLocker lock;
            for (auto& driver : mDrivers)
                driver.reset();
        }
        mHub.reset();
    }

    void kindsAreNamed()
    {
        const char* names[] = {"cRtaSTDMeterDriver", "cRtaPEQMeterDriver", "cRtaGEQMeterDriver"};
        for (int kind = STD; kind <= GEQ; ++kind) {
            cRtaMeterDriver& driver = *mDrivers[kind];
            QCOMPARE(driver.objectName(), QString::fromLatin1(names[kind]));
            QCOMPARE(driver.GetName(), names[kind]);
            // qt_metacast returns null for a class outside the chain of bases, so these two lines
            // check the inheritance.
            QVERIFY(driver.qt_metacast("cRtaMeterDriver"));
            QVERIFY(driver.qt_metacast("cVoDriverBase"));
            QCOMPARE(driver.BandCount(), UWORD(61));
            // Without a parent the unique_ptr is the sole owner of the driver.
            QVERIFY(!driver.parent());
            QCOMPARE(driver.GuiLevels(0)[0], GAIN(-32767));
            QCOMPARE(driver.GuiMaxima(2)[60], GAIN(-32767));
        }
    }

    // Where a band's level and maximum come from: byte offsets into the message.
    void bandLayouts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("levelByte");
        QTest::addColumn<int>("maximumByte");
        // Levels start at byte 640 in rows of 33 words, or 66 bytes, and the maxima follow 264
        // bytes later, after four rows. Band 40 is column 40 - 32 = 8 of row 0, so its level is at
        // 640 + 16 = 656 and its maximum at 920.
        QTest::newRow("STD set 1 band 40: row 0 column 8") << int(STD) << 0 << 40 << 656 << 920;
        QTest::newRow("STD set 1 band 31: row 0 column 31") << int(STD) << 0 << 31 << 702 << 966;
        QTest::newRow("STD set 2 band 60: row 1 column 28") << int(STD) << 1 << 60 << 762 << 1026;
        // Set 3 spreads its bands over two rows: band b is in column b / 2, even bands in the
        // first row and odd ones in the second. Band 5 is row 1 column 2, 640 + 66 + 4 = 710.
        QTest::newRow("STD set 3 band 5: row 1 column 2") << int(STD) << 2 << 5 << 710 << 974;
        QTest::newRow("STD set 3 band 60: row 0 column 30") << int(STD) << 2 << 60 << 700 << 964;
        // PEQ alternates in the same way between rows 2 and 3: band 59 is row 3 column 29, 640 +
        // 198 + 58 = 896.
        QTest::newRow("PEQ set 1 band 0: row 2 column 0") << int(PEQ) << 0 << 0 << 772 << 1036;
        QTest::newRow("PEQ set 2 band 59: row 3 column 29") << int(PEQ) << 1 << 59 << 896 << 1160;
        QTest::newRow("PEQ set 3 band 60: row 2 column 30") << int(PEQ) << 2 << 60 << 832 << 1096;
        // Sets 1 and 2 run straight on from word 66, the start of row 2, across the end of that
        // row: band 60 is word 126, 640 + 252 = 892. Set 3 alternates between two rows instead.
        QTest::newRow("GEQ set 1 band 0: word 66") << int(GEQ) << 0 << 0 << 772 << 1036;
        QTest::newRow("GEQ set 2 band 60: word 126, row 3") << int(GEQ) << 1 << 60 << 892 << 1156;
        QTest::newRow("GEQ set 3 band 7: row 1 column 3") << int(GEQ) << 2 << 7 << 712 << 976;
    }
    void bandLayouts()
    {
        QFETCH(int, kind);
        QFETCH(int, set);
        QFETCH(int, band);
        QFETCH(int, levelByte);
        QFETCH(int, maximumByte);
        cRtaMeterDriver& driver = *mDrivers[kind];
        QSignalSpy updated(&driver, &cRtaMeterDriver::GuiGainsUpdated);
        cBrioMessage message = CountingMessage();
        mHub->SendLocalMessage(message, nullptr);
        // Nothing reaches the GUI arrays before the GUI thread converts.
        QCOMPARE(driver.GuiLevels(set)[band], GAIN(-32767));
        QTRY_COMPARE(updated.count(), 1);
        // In a counting message the level equals the word number, so half the byte offset is the
        // expected value: 656 gives 328.
        QCOMPARE(int(driver.GuiLevels(set)[band]), levelByte / 2);
        QCOMPARE(int(driver.GuiMaxima(set)[band]), maximumByte / 2);
    }

    // The dominant band of each set is the low byte of one word of the level region.
    void dominantBands_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("words");
        // The level region starts at word 320, so row 0 column 31 is word 351, row 1 column 31 is
        // 384 and row 0 column 32 is 352.
        QTest::newRow("STD: row 0/1 column 31, row 0 column 32") << int(STD) << QList<int> {351, 384, 352};
        QTest::newRow("PEQ: row 2 column 32") << int(PEQ) << QList<int> {418, 418, 418};
        QTest::newRow("GEQ: row 2 column 31") << int(GEQ) << QList<int> {417, 417, 417};
    }
    void dominantBands()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, words);
        cRtaMeterDriver& driver = *mDrivers[kind];
        cBrioMessage message = CountingMessage();
        mHub->SendLocalMessage(message, nullptr);
        // The spy can be created after sending, because the conversion waits for the event loop
        // and its signal cannot have been missed.
        QSignalSpy updated(&driver, &cRtaMeterDriver::GuiGainsUpdated);
        QVERIFY(updated.wait(1000));
        // Word 351 holds 0x815F, so the band is 0x5F = 95. Values above the last band, 60, come
        // through unchanged.
        for (int set = 0; set < 3; ++set)
            QCOMPARE(int(driver.GuiDominantBand(set)), words[set] & 0xFF);
    }

    // No signal reads as -32767; after a recall or an NV update the bands are blank
    // and no band is dominant, until the next analyser message.
    void blankingAfterRecalls_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("blanks");
        QTest::newRow("NV update") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE) << 2 << true;
        QTest::newRow("scene manager 2") << int(DEST_SCENEMANAGER) << 2 << 0 << true;
        QTest::newRow("scene manager 3") << int(DEST_SCENEMANAGER) << 3 << 0 << true;
        QTest::newRow("other scene manager parameter") << int(DEST_SCENEMANAGER) << 4 << 0 << false;
    }
    void blankingAfterRecalls()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(bool, blanks);
        // The zero message gives a known start with dominant band 0. The bands read -32767 both
        // before and after the trigger, so the dominant band going from 0 to 255 is what shows the
        // blanking.
        cBrioMessage zero = ZeroMessage();
        mHub->SendLocalMessage(zero, nullptr);
        QCoreApplication::processEvents();
        for (auto& driver : mDrivers) {
            for (int set = 0; set < 3; ++set) {
                for (int band = 0; band < 61; ++band) {
                    QCOMPARE(driver->GuiLevels(set)[band], GAIN(-32767));
                    QCOMPARE(driver->GuiMaxima(set)[band], GAIN(-32767));
                }
                QCOMPARE(driver->GuiDominantBand(set), UBYTE(0));
            }
        }
        // As the recipients inform it (a recall's own message carries the scene).
        cBrioMessage trigger = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), 0, 0, UWORD(value));
        for (auto& driver : mDrivers)
            driver->EntrypointMessage(trigger);
        QCoreApplication::processEvents();
        for (auto& driver : mDrivers) {
            for (int set = 0; set < 3; ++set) {
                QCOMPARE(driver->GuiLevels(set)[17], GAIN(-32767));
                QCOMPARE(driver->GuiMaxima(set)[60], GAIN(-32767));
                QCOMPARE(driver->GuiDominantBand(set), blanks ? UBYTE(255) : UBYTE(0));
            }
        }
    }

    // A message too short for the words the kinds read is dropped whole and logged
    // once for a run of them; what was shown stays.
    void shortMessagesAreIgnored()
    {
        cRtaMeterDriver& driver = *mDrivers[PEQ];
        cBrioMessage good = CountingMessage();
        mHub->SendLocalMessage(good, nullptr);
        QCoreApplication::processEvents();
        // The maximum of band 59 in set 2 is at byte 1160, hence 580.
        QCOMPARE(int(driver.GuiMaxima(1)[59]), 580);

        LogCapture log;
        QSignalSpy updated(&driver, &cRtaMeterDriver::GuiGainsUpdated);
        // Its words are 0, so a conversion by mistake would turn the 580 into -32767.
        cBrioMessage shortOne = ZeroMessage();
        // One byte less cuts the last word, 581, in half.
        shortOne.SetLength(cRtaMeterDriver::kMinimumLength - 1);
        mHub->SendLocalMessage(shortOne, nullptr);
        cBrioMessage empty(0, Ov_MT_RTA_METERS);
        mHub->SendLocalMessage(empty, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), 0);
        QCOMPARE(int(driver.GuiMaxima(1)[59]), 580);
        // One line per driver for the run of two.
        QCOMPARE(log.count(QStringLiteral("RTA message of 1163 bytes, 1164 expected: ignored")), 3);
        QCOMPARE(log.count(), 3);

        // A good message ends the run, so the next short one is logged again by the three drivers.
        // The lines come during dispatch, before the event loop runs.
        mHub->SendLocalMessage(good, nullptr);
        mHub->SendLocalMessage(shortOne, nullptr);
        QCOMPARE(log.count(), 6);
    }

    // Messages dispatched faster than the GUI thread converts cost one conversion,
    // of the latest message.
    void conversionsDoNotPileUp()
    {
        cRtaMeterDriver& driver = *mDrivers[STD];
        QSignalSpy updated(&driver, &cRtaMeterDriver::GuiGainsUpdated);
        cBrioMessage zero = ZeroMessage();
        cBrioMessage counting = CountingMessage();
        // Even rounds send the counting message, so the fifth and last is one. Had a zero message
        // won, band 40 would read -32767 instead of 656 / 2 = 328.
        for (int i = 0; i < 5; ++i)
            mHub->SendLocalMessage(i % 2 ? zero : counting, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(int(driver.GuiLevels(0)[40]), 328);
        // A message that comes after the conversion has to request a new one, or the arrays would
        // stay at the old levels.
        mHub->SendLocalMessage(zero, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), 2);
        QCOMPARE(driver.GuiLevels(0)[40], GAIN(-32767));
    }

    // Messages from the dispatch thread reach the GUI arrays on the GUI thread.
    void dispatchThreadToGuiThread()
    {
        cRtaMeterDriver& driver = *mDrivers[GEQ];
        QThread* guiThread = QThread::currentThread();
        int updates = 0;
        bool offGui = false;
        connect(&driver, &cRtaMeterDriver::GuiGainsUpdated, this, [&] {
            ++updates;
            offGui = offGui || QThread::currentThread() != guiThread;
        });
        cSyscallThread dispatch;
        dispatch.Start();
        PostBrioMessage(CountingMessage());
        QTRY_COMPARE(updates, 1);
        // Band 60 of set 2 has its level at byte 892, hence 446.
        QCOMPARE(int(driver.GuiLevels(1)[60]), 446);
        // The second message waits for the first update. Posted together, the two could be merged
        // into one conversion and updates would stay at 1.
        PostBrioMessage(ZeroMessage());
        QTRY_COMPARE(updates, 2);
        QCOMPARE(driver.GuiLevels(1)[60], GAIN(-32767));
        dispatch.Stop();
        QVERIFY(!offGui);
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    // Indexed by eKind. Being declared after the hub, the drivers would also be destroyed before
    // it if cleanup() had not emptied them.
    std::unique_ptr<cRtaMeterDriver> mDrivers[3];
};

QTEST_MAIN(tst_RtaMeterDriver)
#include "tst_rtameterdriver.moc"
