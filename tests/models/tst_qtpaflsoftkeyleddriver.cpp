/*
 * Sends LED status messages through one shared hub and checks what the soft key and PAFL LED
 * driver makes of them: signals, proxy values, flashing and log lines. A test fills an sStatus,
 * turns it into a message and sends it; delivery is synchronous, so results are compared on the
 * next line. The driver reports only differences from the status before, which is why tests edit
 * and resend the same sStatus. Flash tests stop the timer and set its phase by hand, except the
 * last case, which runs the real timer and a dispatch thread.
 */
#include "LogCapture.h"
#include "MirrorTestSystem.h"

#include "core/threads/SyscallThread.h"
#include "drivers/surface/QtGlobalFlashTimer.h"
#include "models/QtPaflSoftKeyLedDriver.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

using tDriver = cQtPaflSoftKeyLedDriver;

// A status message; every byte not written is 0.
struct sStatus
{
    // One bit per DCA, DCA 0 in bit 0.
    ULONG dcaPafl = 0;
    // Channel c has bit c % 8 of byte c / 8, so a[4] = 0x10 is channel 36. A bit set only in a
    // means steady, only in b short flash, in both long flash.
    UBYTE a[32] = {};
    UBYTE b[32] = {};
    // A whole byte per soft key: its colour state, not a set of bits.
    UBYTE keys[32] = {};

    // Lays the parts out back to back: 4 bytes of DCA word, then a from byte 4, b from 36 and keys
    // from 68, 100 in all. A smaller length cuts the tail, so 99 loses just keys[31] and 0 writes
    // nothing.
    cBrioMessage Message(ULONG length = 100) const
    {
        cBrioMessage message(length, Ov_MT_LED_STATE);
        message.mLongForm = 1;
        message.Clear();
        // Shifts put the low byte first on any host: 0x0202 becomes 2, 2, 0, 0.
        const UBYTE dca[4] = {UBYTE(dcaPafl), UBYTE(dcaPafl >> 8), UBYTE(dcaPafl >> 16), UBYTE(dcaPafl >> 24)};
        for (ULONG i = 0; i < length; ++i) {
            if (i < 4)
                message[i] = dca[i];
            else if (i < 36)
                message[i] = a[i - 4];
            else if (i < 68)
                message[i] = b[i - 36];
            else if (i < 100)
                message[i] = keys[i - 68];
        }
        return message;
    }
};

int paflValue(const tDriver& driver, int channel)
{
    return driver.paflProxies()->at(channel)->value();
}

// Records what the default operations of the base are told.
class cRecordingLedDriver : public cSoftKeyLedDriverBase
{
public:
    using cSoftKeyLedDriverBase::cSoftKeyLedDriverBase;
    QStringList calls;
    // Asks the base for the last bytes during the call, so the text shows whether the new ones
    // were stored already; if they were, both pairs of numbers would be equal. The base's own
    // version is not called.
    void PaflElementChanged(UBYTE index, UBYTE a, UBYTE b) override
    {
        calls << QString("pafl %1 %2 %3 (was %4 %5)")
                     .arg(index)
                     .arg(a)
                     .arg(b)
                     .arg(LastPaflA(index))
                     .arg(LastPaflB(index));
    }
};

} // namespace

// Drivers are made inside the cases and end with them, so none outlives the hub and a message
// meets only the driver of the running case.
class tst_QtPaflSoftKeyLedDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mHub = std::make_unique<cMirrorTestSystem>(); }
    void cleanupTestCase() { mHub.reset(); }

    // The first byte is first / 8 and the end byte is limit / 8 rounded up, exclusive. For 17 and
    // 25 that gives 2 and 4, so bytes 2 and 3 are watched although channel 16 and channels 25 to
    // 31 lie outside the limits.
    void watchedPaflBytes_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("firstByte");
        QTest::addColumn<int>("endByte");
        QTest::newRow("the program's") << 0 << 122 << 0 << 16;
        QTest::newRow("one byte") << 16 << 24 << 2 << 3;
        QTest::newRow("limit rounded up") << 17 << 25 << 2 << 4;
        // (255 + 7) / 8 is 32 only when the sum is wider than a byte; wrapped to 6 it would give
        // 0.
        QTest::newRow("highest") << 255 << 255 << 31 << 32;
        QTest::newRow("none") << 0 << 0 << 0 << 0;
    }
    void watchedPaflBytes()
    {
        QFETCH(int, first);
        QFETCH(int, limit);
        QFETCH(int, firstByte);
        QFETCH(int, endByte);
        cRecordingLedDriver driver {UBYTE(first), UBYTE(limit)};
        QCOMPARE(driver.FirstPaflByte(), firstByte);
        QCOMPARE(driver.EndPaflByte(), endByte);
        // Every byte set: exactly the watched ones are reported.
        sStatus status;
        // Only a is filled, hence the 0 for b in each expected line.
        for (UBYTE& byte : status.a)
            byte = 0xFF;
        cBrioMessage message = status.Message();
        mHub->SendLocalMessage(message, nullptr);
        // Reports are expected in ascending byte order. For the row with equal byte limits the
        // loop adds nothing, so a single call would fail the case.
        QStringList expected;
        for (int g = firstByte; g < endByte; ++g)
            expected << QString("pafl %1 255 0 (was 0 0)").arg(g);
        QCOMPARE(driver.calls, expected);
    }

    void baseReportsChangesBeforeStoringAndLogsItsDefaults()
    {
        cRecordingLedDriver driver(0, 122);
        sStatus status;
        status.dcaPafl = 0x10;
        status.a[1] = 0x81;
        status.keys[2] = 3;
        cBrioMessage first = status.Message();
        LogCapture log;
        mHub->SendLocalMessage(first, nullptr);
        // The PAFL change is missing from the log because the recording driver overrides that
        // operation; it appears in calls instead.
        QCOMPARE(
            log.lines(), QStringList({"DcaPaflChanged(0x0010) Override Me!", "SoftKeyChanged(0x03, 2) Override Me!"}));
        // Only b changes, yet the report carries both bytes. The previous pair now reads 129 0
        // (0x81 is 129), so the first message was stored after it had been reported.
        status.b[1] = 0x01;
        cBrioMessage second = status.Message();
        mHub->SendLocalMessage(second, nullptr);
        QCOMPARE(driver.calls, QStringList({"pafl 1 129 0 (was 0 0)", "pafl 1 129 1 (was 129 0)"}));
        // Other message types are not read.
        cBrioMessage meters(100, Ov_MT_INPUT_METERS);
        // Read as a status, this zeroed message of the same length would take byte 1 from 129 1
        // back to 0 0 and add a third call.
        meters.Clear();
        mHub->SendLocalMessage(meters, nullptr);
        QCOMPARE(driver.calls.size(), 2);
    }

    void proxiesForQml()
    {
        cQtGlobalFlashTimer flash;
        tDriver driver(0, 122, &flash);
        QCOMPARE(driver.paflProxies()->count(), 122);
        QCOMPARE(driver.dcaPaflProxies()->count(), 8);
        QCOMPARE(driver.softKeyColorProxies()->count(), 32);
        // Checks the list against the rules of Qt's item models and turns a breach into a test
        // failure.
        QAbstractItemModelTester tester(driver.paflProxies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The limit 122 is exclusive, so 121 is the last proxy. The driver is its QObject parent
        // and deletes it.
        QCOMPARE(driver.paflProxies()->at(121)->parent(), &driver);
        // Transparent black, a valid colour, is what a key shows until its first change.
        QCOMPARE(driver.softKeyColorProxies()->at(31)->color(), QColor(0, 0, 0, 0));
        QCOMPARE(paflValue(driver, 0), 0);
        QCOMPARE(driver.GetName(), "cSoftKeyLedDriverBase");
    }

    // A0 = 0x01, B0 = 0x02: channel 0 steady, channel 1 short flash; with A0 bit 2 and
    // B0 bit 2, channel 2 long flash. Each phase of the flash timer lights its own set.
    void flashPhases()
    {
        // Declared before the driver, so it is destroyed after the driver that was given its
        // address.
        cQtGlobalFlashTimer flash;
        // With the timer stopped, the phase changes only through SetFlashState and the values
        // cannot move between two comparisons.
        flash.Timer()->stop();
        tDriver driver(0, 122, &flash);
        sStatus status;
        status.a[0] = 0x01 | 0x04;
        status.b[0] = 0x02 | 0x04;
        cBrioMessage message = status.Message();
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(int(driver.PaflState(0)), 1);
        QCOMPARE(int(driver.PaflState(1)), 2);
        QCOMPARE(int(driver.PaflState(2)), 3);
        // The mark has one bit per flashing channel of the group: 0x02 for channel 1 and 0x04 for
        // channel 2. Steady channel 0 has none.
        QCOMPARE(int(driver.FlashMark(0)), 0x06);
        // Flashing channels start dark.
        QCOMPARE(paflValue(driver, 0), 1);
        QCOMPARE(paflValue(driver, 1), 0);
        QCOMPARE(paflValue(driver, 2), 0);

        struct sPhase
        {
            int phase, steady, shortFlash, longFlash;
        };
        // Phase 0 lights both kinds of flash, phase 1 the long one alone, phase 2 neither. The
        // return to 0 checks that dark channels light up again, and the steady channel must hold 1
        // throughout.
        const sPhase phases[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {2, 1, 0, 0}, {0, 1, 1, 1}};
        for (const sPhase& p : phases) {
            flash.SetFlashState(p.phase);
            QCOMPARE(paflValue(driver, 0), p.steady);
            QCOMPARE(paflValue(driver, 1), p.shortFlash);
            QCOMPARE(paflValue(driver, 2), p.longFlash);
        }
    }

    void channelChangesAndFlashMarks()
    {
        cQtGlobalFlashTimer flash;
        flash.Timer()->stop();
        tDriver driver(0, 122, &flash);
        sStatus status;
        status.b[0] = 0x02; // channel 1 short flash
        status.b[3] = 0x01; // channel 24 short flash
        cBrioMessage flashing = status.Message();
        mHub->SendLocalMessage(flashing, nullptr);
        // Flashing channels start dark, so a phase has to be set before channel 1 can be seen lit.
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
        QCOMPARE(paflValue(driver, 1), 1);

        // Short flash to steady: lit at once and no longer blinking.
        status.a[0] = 0x02;
        // The bit moves from b to a within one message, taking channel 1 from state 2 straight to
        // state 1 without passing through off.
        status.b[0] = 0x00;
        cBrioMessage steady = status.Message();
        mHub->SendLocalMessage(steady, nullptr);
        QCOMPARE(int(driver.PaflState(1)), 1);
        QCOMPARE(paflValue(driver, 1), 1);
        QCOMPARE(int(driver.FlashMark(0)), 0);
        // This phase darkens short flashes. Channel 24 going dark proves that it was applied, and
        // channel 1 staying lit proves that its mark is gone.
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_LONG_ON);
        QCOMPARE(paflValue(driver, 1), 1);
        QCOMPARE(paflValue(driver, 24), 0);

        // A group whose B byte returns to 0 keeps no mark; off turns the channel dark
        // and the next phase leaves it so.
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
        QCOMPARE(paflValue(driver, 24), 1);
        status.b[3] = 0x00;
        cBrioMessage off = status.Message();
        mHub->SendLocalMessage(off, nullptr);
        QCOMPARE(int(driver.FlashMark(3)), 0);
        QCOMPARE(paflValue(driver, 24), 0);
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
        QCOMPARE(paflValue(driver, 24), 0);
    }

    void repeatedStatusIsSilent()
    {
        cQtGlobalFlashTimer flash;
        flash.Timer()->stop();
        tDriver driver(0, 122, &flash);
        sStatus status;
        status.dcaPafl = 0x05;
        status.a[4] = 0x10;
        status.b[7] = 0x80;
        status.keys[9] = 2;
        cBrioMessage message = status.Message();
        mHub->SendLocalMessage(message, nullptr);
        // The spies are made after the first message, which does bring changes, so they count the
        // repeats alone.
        QSignalSpy pafl(&driver, &tDriver::PaflChangedSignal);
        QSignalSpy dca(&driver, &tDriver::DcaPaflChangedSignal);
        QSignalSpy keys(&driver, &tDriver::SoftKeyChangedSignal);
        for (int i = 0; i < 3; ++i)
            mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(pafl.size() + dca.size() + keys.size(), 0);
        // Silence must not mean reset: channel 36, bit 4 of a[4], is still lit.
        QCOMPARE(paflValue(driver, 36), 1);
    }

    void dcaWordBits()
    {
        // No flash timer is passed; the DCA word needs none.
        tDriver driver(0, 122, nullptr);
        QSignalSpy dca(&driver, &tDriver::DcaPaflChangedSignal);
        sStatus status;
        // 10 is binary 1010, so bits 1 and 3 give two signals, the lower DCA first.
        status.dcaPafl = 10;
        cBrioMessage on = status.Message();
        mHub->SendLocalMessage(on, nullptr);
        QCOMPARE(dca.size(), 2);
        QCOMPARE(dca.at(0), QVariantList({QVariant::fromValue(UBYTE(1)), true}));
        QCOMPARE(dca.at(1), QVariantList({QVariant::fromValue(UBYTE(3)), true}));
        QCOMPARE(driver.dcaPaflProxies()->at(1)->value(), 1);
        QCOMPARE(driver.dcaPaflProxies()->at(3)->value(), 1);
        QCOMPARE(driver.dcaPaflProxies()->at(2)->value(), 0);

        // Bit 3 off and bit 9 on: DCA 3 goes dark; there is no DCA 9.
        status.dcaPafl = 2 | (1u << 9);
        cBrioMessage next = status.Message();
        LogCapture log;
        mHub->SendLocalMessage(next, nullptr);
        // From 10 to 0x0202 only bits 3 and 9 differ, which adds two signals to the first two. Bit
        // 1 is set in both words and is not reported again. The change of bit 9 is still passed
        // on, and the slot logs it for want of a proxy.
        QCOMPARE(dca.size(), 4);
        QCOMPARE(dca.at(2), QVariantList({QVariant::fromValue(UBYTE(3)), false}));
        QCOMPARE(driver.dcaPaflProxies()->at(3)->value(), 0);
        QCOMPARE(driver.dcaPaflProxies()->at(1)->value(), 1);
        QCOMPARE(log.lines(), QStringList({"UpdateDcaPaflSlot DcaChannel too high! Ch:9 PaflState:1)"}));
    }

    void softKeyColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("colour");
        // A colour that no state produces, so an untouched proxy can be told from one that was
        // set.
        const QColor before(1, 2, 3);
        QTest::newRow("white") << 0 << QColor(255, 255, 255);
        QTest::newRow("cyan") << 1 << QColor(0, 255, 255);
        QTest::newRow("magenta") << 2 << QColor(255, 0, 255);
        QTest::newRow("blue") << 3 << QColor(0, 0, 255);
        QTest::newRow("yellow") << 4 << QColor(255, 255, 0);
        // The darker green of the SVG colour names, not Qt::green, which is 0, 255, 0.
        QTest::newRow("green") << 5 << QColor(0, 128, 0);
        QTest::newRow("red") << 6 << QColor(255, 0, 0);
        QTest::newRow("off") << 7 << QColor(0, 0, 0, 0);
        QTest::newRow("8 changes nothing") << 8 << before;
        QTest::newRow("9 changes nothing") << 9 << before;
    }
    void softKeyColours()
    {
        QFETCH(int, state);
        QFETCH(QColor, colour);
        tDriver driver(0, 122, nullptr);
        cQtColorProxy* key3 = driver.softKeyColorProxies()->at(3);
        sStatus status;
        // Only a change is reported: come from another state.
        status.keys[3] = state == 0 ? 1 : 0;
        cBrioMessage before = status.Message();
        mHub->SendLocalMessage(before, nullptr);
        // Set after the first message, which might otherwise overwrite the marker colour.
        key3->SetColourFromOwner(QColor(1, 2, 3));
        status.keys[3] = UBYTE(state);
        cBrioMessage message = status.Message();
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(key3->color(), colour);
        // Key 2 has held 0 from the start and was never reported, so it stays transparent although
        // a change to 0 gives white.
        QCOMPARE(driver.softKeyColorProxies()->at(2)->color(), QColor(0, 0, 0, 0));
    }

    // The slots take what the signals carry; numbers beyond the proxies are logged.
    void outOfRangeInTheSlots_data()
    {
        // Each number equals the count of its proxies, the first index past the end: 122 channels,
        // 8 DCAs, 32 soft keys.
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("line");
        QTest::newRow("channel") << QByteArray("UpdatePaflSlot") << 122
                                 << "UpdatePaflSlot Channel too high! Ch:122 PaflState:2)";
        QTest::newRow("DCA") << QByteArray("UpdateDcaPaflSlot") << 8
                             << "UpdateDcaPaflSlot DcaChannel too high! Ch:8 PaflState:1)";
        QTest::newRow("soft key") << QByteArray("UpdateSoftKeySlot") << 32
                                  << "UpdateSoftKeySlot Index too high! SoftKey:32 LedState:2)";
    }
    void outOfRangeInTheSlots()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, number);
        QFETCH(QString, line);
        tDriver driver(0, 122, nullptr);
        LogCapture log;
        const UBYTE n = UBYTE(number);
        // invokeMethod looks the slot up by name and argument types and returns false when none
        // matches. The driver lives in this thread, so the slot has run, and its line is logged,
        // when the call returns.
        bool invoked = false;
        if (slot == "UpdatePaflSlot")
            invoked = QMetaObject::invokeMethod(&driver, slot.constData(), Q_ARG(UBYTE, n), Q_ARG(UBYTE, UBYTE(2)),
                Q_ARG(UBYTE, UBYTE(15)), Q_ARG(UBYTE, UBYTE(0x04)));
        else if (slot == "UpdateDcaPaflSlot")
            invoked = QMetaObject::invokeMethod(&driver, slot.constData(), Q_ARG(UBYTE, n), Q_ARG(bool, true));
        else
            invoked = QMetaObject::invokeMethod(&driver, slot.constData(), Q_ARG(UBYTE, n), Q_ARG(UBYTE, UBYTE(2)));
        QVERIFY(invoked);
        QCOMPARE(log.lines(), QStringList({line}));
        // The rejected number must not end up on some other channel either.
        for (int c = 0; c < 122; ++c)
            QCOMPARE(paflValue(driver, c), 0);
    }

    // Channels 120 to 127 share the last watched byte; 122 to 127 have no proxy.
    void lastGroupBeyondTheChannels()
    {
        cQtGlobalFlashTimer flash;
        flash.Timer()->stop();
        tDriver driver(0, 122, &flash);
        sStatus status;
        // Byte 15 starts at channel 120; 0x41 has bits 0 and 6, hence 120 and 126.
        status.b[15] = 0x41; // channel 120 and channel 126 short flash
        cBrioMessage message = status.Message();
        LogCapture log;
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(log.lines(), QStringList({"UpdatePaflSlot Channel too high! Ch:126 PaflState:2)"}));
        // The mark keeps bit 6 although channel 126 has no proxy to light.
        QCOMPARE(int(driver.FlashMark(15)), 0x41);
        log.clear();
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_LONG_ON);
        // Six lines are expected, not just one for the marked channel 126: a phase change steps
        // through the whole group of eight and logs each channel that has no proxy.
        QStringList offsets;
        for (int c = 122; c < 128; ++c)
            offsets << QString("FlashChannelMatchingState Offset too large! (%1)").arg(c);
        QCOMPARE(log.lines(), offsets);
        flash.SetFlashState(cQtGlobalFlashTimer::FLASH_STATE_BOTH_ON);
        // The neighbours without a proxy do not keep channel 120 from flashing.
        QCOMPARE(paflValue(driver, 120), 1);
    }

    void shortStatusIsIgnored()
    {
        tDriver driver(0, 122, nullptr);
        QSignalSpy keys(&driver, &tDriver::SoftKeyChangedSignal);
        sStatus status;
        status.keys[0] = 5;
        status.a[0] = 1;
        LogCapture log;
        for (int i = 0; i < 2; ++i) {
            // Only keys[31] is cut off, and both bytes set above are present. No change at all
            // therefore means the message was dropped whole, not read as far as it went.
            cBrioMessage cut = status.Message(99);
            mHub->SendLocalMessage(cut, nullptr);
        }
        QCOMPARE(keys.size(), 0);
        QCOMPARE(paflValue(driver, 0), 0);
        // One line for a run of short messages.
        QCOMPARE(log.lines(),
            QStringList(
                {"cSoftKeyLedDriverBase::EntrypointMessage Status message of 99 bytes, 100 expected: ignored"}));
        // The short messages stored nothing, so the same contents still count as a change here.
        cBrioMessage whole = status.Message(100);
        mHub->SendLocalMessage(whole, nullptr);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(paflValue(driver, 0), 1);
        // The whole message ended the run of short ones, so this one is logged again and the count
        // becomes 2.
        cBrioMessage empty(0, Ov_MT_LED_STATE);
        mHub->SendLocalMessage(empty, nullptr);
        QCOMPARE(log.count(), 2);
    }

    // The console's message on the dispatch thread, the proxies on the GUI thread,
    // the real flash timer running.
    void realThreadsAndFlashTimer()
    {
        cQtGlobalFlashTimer flash;
        // Held by pointer so that the case can destroy it before the hub's last message.
        auto driver = std::make_unique<tDriver>(0, 122, &flash);
        QThread* gui = QThread::currentThread();
        QList<QThread*> seen;
        cQtDriverProxy* channel9 = static_cast<cQtDriverProxy*>(driver->paflProxies()->at(9));
        // A direct connection runs the lambda in whichever thread emits, so seen records the real
        // one. A queued call would run in the GUI thread every time and prove nothing.
        connect(
            channel9, &iQtValueDriverInterface::valueChanged, this, [&] { seen.append(QThread::currentThread()); },
            Qt::DirectConnection);
        cSyscallThread dispatch;
        dispatch.Start();
        sStatus status;
        status.b[1] = 0x02; // channel 9 short flash
        status.keys[0] = 6;
        PostBrioMessage(status.Message());
        // The waiting macros run the event loop, which the queued calls and the flash timer need
        // to get through.
        QTRY_COMPARE(driver->softKeyColorProxies()->at(0)->color(), QColor(255, 0, 0));
        // Lit for the short phase of each second, then dark again.
        QTRY_COMPARE_WITH_TIMEOUT(channel9->value(), UWORD(1), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(channel9->value(), UWORD(0), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(channel9->value(), UWORD(1), 3000);
        // Stopped before the list is read and the driver destroyed, so the dispatch thread
        // delivers nothing more.
        dispatch.Stop();
        for (QThread* thread : seen)
            QCOMPARE(thread, gui);
        {
            // The driver is destroyed with the system lock held; the inner block releases it
            // before the hub is used again.
            cBrioSystemLocker lock;
            driver.reset();
        }
        // Gone from the subscriptions.
        cBrioMessage after = status.Message();
        // Nothing is compared: the check is that this send does not reach the destroyed driver.
        mHub->SendLocalMessage(after, nullptr);
    }

private:
    std::unique_ptr<cMirrorTestSystem> mHub;
};

// Creates a QCoreApplication only, which is enough for timers and queued calls. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_QtPaflSoftKeyLedDriver)
#include "tst_qtpaflsoftkeyleddriver.moc"
