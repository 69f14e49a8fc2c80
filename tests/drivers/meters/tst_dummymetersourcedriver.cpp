/*
 * Exercises a source of generated input meter messages, from the formula for one meter word up to
 * delivery. Most tests hand the driver its timer events through step, so one call stands for one
 * timer tick and no time has to pass. A posted message stays in the system's queue, where it can
 * be counted, until ProcessMessages delivers it to the listener and the meters. The next frame
 * position is shared by the driver's instances and outlives a test, so tests read NextFrame first
 * instead of assuming 0.
 */
#include "core/system/BrioSystem.h"
#include "drivers/meters/DummyMeterSourceDriver.h"
#include "drivers/meters/MeteringDriver.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Keeps a copy of every input meter message that the system delivers.
class cMeterListener : public cBrioObject
{
public:
    cMeterListener()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    // The copy lets a test compare the message after ProcessMessages has returned.
    void EntrypointMessage(cBrioMessage& message) override { received.push_back(message); }
    std::vector<cBrioMessage> received;
};

bool sameBytes(const cBrioMessage& a, const cBrioMessage& b)
{
    // The lengths are compared before memcmp, so that it reads past the end of neither buffer.
    return a.mType == b.mType && a.GetLength() == b.GetLength()
        && std::memcmp(a.GetData(), b.GetData(), a.GetLength()) == 0;
}

UWORD word(const cBrioMessage& message, int input, int word)
{
    // Records of equal size follow one another from byte 0. With 1056 bytes for 48 inputs a record
    // has 22 bytes, so word 10 of input 47 starts at 47 * 22 + 20 = 1054 and is the last in the
    // message.
    return message.ReadUWORD(ULONG(input * cDummyMeterSourceDriver::kRecordBytes + 2 * word));
}

} // namespace

class tst_DummyMeterSourceDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        mSystem->SetRecipient(DEST_SCENEMANAGER, new cRecipientBase(nullptr, 51, 300));
        // Made the current system before a listener or driver is created.
        SetBrioSystem(mSystem.get());
        mListener = std::make_unique<cMeterListener>();
        mSystem->AddToInformList(mListener.get(), DEST_REGISTRY, cRegistryRecipient::REG_INFORM_INPUT_METERS);
        mGateOpen = true;
        // The driver posts only while this flag is set, so it is on by default and one test turns
        // it off.
        SetEventLoopRunning(true);
    }
    void cleanup()
    {
        SetEventLoopRunning(false);
        // The listener goes while its system is still alive and current; the system itself is
        // deleted last.
        mListener.reset();
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void meterWord_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("word");
        QTest::newRow("0 dB") << 0.0 << 0x8000;
        // A word is 0x8000 plus 256 for each dB: 0x8000 - 20 * 256 = 0x6C00.
        QTest::newRow("-20 dB") << -20.0 << 0x6C00;
        QTest::newRow("-10 dB") << -10.0 << 0x7600;
        // -0.999 * 256 is -255.744. Cutting off the fraction gives -255, where rounding down would
        // give -256.
        QTest::newRow("truncated toward zero") << -0.999 << 0x8000 - 255;
        QTest::newRow("+2 dB") << 2.0 << 0x8200;
        // The formula alone would give 0x8000 - 32767 = 1, so this level is a case of its own that
        // yields 0.
        QTest::newRow("no-signal value gives 0") << -32767.0 / 256.0 << 0;
    }
    void meterWord()
    {
        QFETCH(double, level);
        QFETCH(int, word);
        QCOMPARE(int(cDummyMeterSourceDriver::MeterWord(level)), word);
    }

    void frameWords_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("wordIndex");
        QTest::addColumn<int>("expected");
        // At frame 0 input 0 is reduced by 10 dB, 0x8000 - 2560 = 0x7600, and input 47 not at all.
        // By frame 29 the reduction is gone.
        QTest::newRow("frame 0 input 0 compressor reduction -10 dB") << 0 << 0 << 9 << 0x7600;
        QTest::newRow("frame 0 input 47 compressor reduction 0 dB") << 0 << 47 << 9 << 0x8000;
        QTest::newRow("frame 29 compressor reduction 0 dB") << 29 << 13 << 9 << 0x8000;
        QTest::newRow("gate reduction 0 dB") << 17 << 30 << 8 << 0x8000;
        QTest::newRow("mic mixer send no signal") << 5 << 47 << 10 << 0;
    }
    void frameWords()
    {
        QFETCH(int, frame);
        QFETCH(int, input);
        QFETCH(int, wordIndex);
        QFETCH(int, expected);
        // The message comes back as a plain pointer that the caller has to delete, hence the
        // unique_ptr.
        std::unique_ptr<cBrioMessage> message(cDummyMeterSourceDriver::MakeInputMeterMessage(frame, 30));
        QCOMPARE(message->mType, UBYTE(Ov_MT_INPUT_METERS));
        QCOMPARE(message->GetLength(), ULONG(1056));
        QCOMPARE(message->mLongForm, UBYTE(1));
        QCOMPARE(int(word(*message, input, wordIndex)), expected);
    }

    void levelsStayInRange()
    {
        // Every level word of every frame lies between about -22 dB and +2 dB (the
        // compressor words lower by at most 10 dB); on the last frame the channel
        // meter equals the preamp meter, since nothing is reduced.
        for (int frame = 0; frame < 30; ++frame) {
            std::unique_ptr<cBrioMessage> message(cDummyMeterSourceDriver::MakeInputMeterMessage(frame, 30));
            for (int input = 0; input < 48; ++input) {
                // The limits for these words are 0x8000 - 22 * 256 = 0x6A00 and 0x8200.
                for (int w : {0, 1, 2, 3, 6, 7}) {
                    const UWORD value = word(*message, input, w);
                    QVERIFY2(value >= 0x8000 - 22 * 256 && value <= 0x8000 + 2 * 256,
                        qPrintable(
                            QStringLiteral("frame %1 input %2 word %3: %4").arg(frame).arg(input).arg(w).arg(value)));
                }
                // The floor is 22 + 10 = 32 dB down here, which is 0x6000.
                QVERIFY(word(*message, input, 5) >= 0x8000 - 32 * 256);
                if (frame == 29)
                    QCOMPARE(word(*message, input, 5), word(*message, input, 0));
            }
        }
    }

    void postsOnlyWhileLoopRunsAndGateIsOpen_data()
    {
        QTest::addColumn<bool>("eventLoop");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<int>("posted");
        QTest::newRow("both") << true << true << 3;
        QTest::newRow("setting off") << true << false << 0;
        QTest::newRow("no event loop") << false << true << 0;
    }
    void postsOnlyWhileLoopRunsAndGateIsOpen()
    {
        QFETCH(bool, eventLoop);
        QFETCH(bool, gate);
        QFETCH(int, posted);
        // The gate is a function that is asked again later, not a value fixed at construction, so
        // changing mGateOpen after the start still takes effect.
        cDummyMeterSourceDriver driver(nullptr, [this] { return mGateOpen; });
        driver.SetRunning(true);
        // Both conditions change only after SetRunning, so the rows test what is checked at a step
        // and not at the start.
        SetEventLoopRunning(eventLoop);
        mGateOpen = gate;
        for (int i = 0; i < 3; ++i)
            step(driver);
        // Nothing empties the queue in this test, so its length is the number of frames posted.
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(posted));
    }

    void framesGoRoundRobinAndContinueAcrossInstances()
    {
        // Earlier tests may have moved the shared position, so the expected frames are counted
        // from here.
        const int first = cDummyMeterSourceDriver::NextFrame();
        std::vector<int> expected;
        {
            cDummyMeterSourceDriver driver(nullptr, [] { return true; });
            driver.SetRunning(true);
            // 31 steps go one past the 30 frames and so cover the wrap: starting at 28, the order
            // is 28, 29, 0 and so on, and the last step shows frame 28 again.
            for (int i = 0; i < 31; ++i) {
                step(driver);
                mSystem->ProcessMessages();
                QCOMPARE(mListener->received.size(), std::size_t(i + 1));
                QVERIFY2(sameBytes(mListener->received.back(), driver.Frame((first + i) % 30)),
                    qPrintable(QStringLiteral("step %1").arg(i)));
            }
            // Stopping and starting must not reset the position: the next step is the 32nd and
            // shows frame (first + 31) % 30.
            driver.SetRunning(false);
            driver.SetRunning(true);
            step(driver);
            mSystem->ProcessMessages();
            QVERIFY(sameBytes(mListener->received.back(), driver.Frame((first + 31) % 30)));
        }
        // A new instance goes on with the next frame position.
        QCOMPARE(cDummyMeterSourceDriver::NextFrame(), (first + 32) % 30);
    }

    void framesReachTheInputMeters()
    {
        cMeteringDriver reduction(cMeteringDriverBase::METER_SOURCE_INPUT, 0,
            cMeteringDriverBase::METER_POINT_COMP_REDUCTION, cMeteringDriverBase::SIDE_LEFT);
        cMeteringDriver gate(
            cMeteringDriverBase::METER_SOURCE_INPUT, 3, cMeteringDriverBase::METER_POINT_GATE_REDUCTION, 0);
        cDummyMeterSourceDriver driver(nullptr, [] { return true; });
        driver.SetRunning(true);
        // Read before step, which moves the position on.
        const int frame = cDummyMeterSourceDriver::NextFrame();
        step(driver);
        mSystem->ProcessMessages();
        QCOMPARE(reduction.gain(), int(cMeteringDriverBase::GainFromMeterWord(word(driver.Frame(frame), 0, 9))));
        // A gain of 0 agrees with the gate reduction of 0 dB, word 0x8000, in frameWords.
        QCOMPARE(gate.gain(), 0);
    }

    void realTimerPostsAboutEvery40ms()
    {
        cDummyMeterSourceDriver driver(nullptr, [] { return true; });
        QVERIFY(!driver.IsRunning());
        driver.SetRunning(true);
        driver.SetRunning(true); // a second start keeps the one timer
        // Waiting this way runs the event loop, without which the timer would not fire.
        QTRY_VERIFY_WITH_TIMEOUT(mSystem->QueuedMessageCount() >= 3, 2000);
        driver.SetRunning(false);
        QVERIFY(!driver.IsRunning());
        const ULONG stopped = mSystem->QueuedMessageCount();
        // Three periods of 40 ms: a timer that outlived the stop, such as one added by the second
        // start, could make the queue grow here.
        QTest::qWait(120);
        QCOMPARE(mSystem->QueuedMessageCount(), stopped);
    }

    void deepQueueSkipsTheStepAndLogsOnce()
    {
        cDummyMeterSourceDriver driver(nullptr, [] { return true; });
        driver.SetRunning(true);
        cBrioMessage filler(7, Ov_MT_KEEP_ALIVE);
        filler.mLongForm = 1;
        // 204 waiting messages are over the driver's limit, so the two steps below post nothing.
        // The frame position stays as well, so the sequence later goes on without a gap.
        for (int i = 0; i < 204; ++i)
            PostBrioMessage(filler);
        const int next = cDummyMeterSourceDriver::NextFrame();
        LogCapture cap;
        step(driver);
        step(driver);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(204));
        QCOMPARE(cDummyMeterSourceDriver::NextFrame(), next);
        // Two steps were skipped but only the first is logged.
        QCOMPARE(cap.lines(), QStringList {QStringLiteral("NumberOfMessagesInBuffer exceeds max! (204)")});

        // With the queue empty the next step posts again, and the log still holds one line.
        mSystem->ProcessMessages();
        step(driver);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));
        QCOMPARE(cap.count(), 1);
    }

private:
    static void step(cDummyMeterSourceDriver& driver)
    {
        // The event carries the driver's current timer id, so SetRunning(true) has to come first.
        // The id is fetched on each call because a restart may change it.
        QTimerEvent event(driver.TimerId());
        QCoreApplication::sendEvent(&driver, &event);
    }

    std::unique_ptr<cBrioSystem> mSystem;
    std::unique_ptr<cMeterListener> mListener;
    bool mGateOpen = true;
};

QTEST_GUILESS_MAIN(tst_DummyMeterSourceDriver)
#include "tst_dummymetersourcedriver.moc"
