/*
 * Follows a diagnostics record from the console to the properties read by the GUI. A posted
 * message is handled on the dispatch thread, where the recipient passes the record on and the
 * driver compares it with the previous one, emitting an internal signal for what changed. The GUI
 * thread then takes the values over and emits the public signals. Because the two halves run on
 * different threads, the tests wait for the first with drain() and for the second with retrying
 * compares.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/threads/SyscallThread.h"
#include "drivers/system/QtDiagnosticsDriver.h"
#include "mirror/meters/DiagnosticsRecipient.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// A diagnostics record as the console packs it, all zero until set.
class cRecord
{
public:
    cRecord() { std::memset(mBytes, 0, sizeof(mBytes)); }
    // The setters copy bytewise, so an offset needs no alignment, and return the record so that
    // calls can be chained. The caller keeps offset and size within the packed record.
    cRecord& Float(std::size_t offset, float value)
    {
        std::memcpy(mBytes + offset, &value, sizeof(value));
        return *this;
    }
    cRecord& Long(std::size_t offset, qint32 value)
    {
        std::memcpy(mBytes + offset, &value, sizeof(value));
        return *this;
    }
    // Writes consecutive bytes from the offset on: Bytes(80, {10, 1, 2, 3}) fills 80 to 83.
    cRecord& Bytes(std::size_t offset, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            mBytes[offset++] = UBYTE(b);
        return *this;
    }
    cRecord& Temperature(float current, float minimum, float maximum)
    {
        return Float(4, current).Float(8, minimum).Float(12, maximum);
    }
    // A smaller recordLength yields a truncated record, as zeroRecordAndShortRecord needs. It may
    // not exceed kPackedSize, because that many bytes are copied out of mBytes.
    cBrioMessage Message(std::size_t recordLength = sDiagnosticsRecord::kPackedSize) const
    {
        cBrioMessage message
            = ProcessingTest::ParamMessage(DEST_DIAGNOSTICS, cDiagnosticsRecipient::PARAM_DIAGNOSTICS_RECORD, 0, 0, 0,
                ULONG(cDiagnosticsRecipient::kRecordOffset + recordLength));
        std::memcpy(message.GetData() + cDiagnosticsRecipient::kRecordOffset, mBytes, recordLength);
        return message;
    }

private:
    UBYTE mBytes[sDiagnosticsRecord::kPackedSize];
};

} // namespace

class tst_QtDiagnosticsDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cDiagnosticsRecipient>(DEST_DIAGNOSTICS);
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
        // The dispatch thread is already running here, so the driver is created under the system
        // lock.
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtDiagnosticsDriver>(nullptr);
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        // The dispatch thread goes after the driver but before the hub whose messages it handles.
        mDispatch.reset();
        mHub.reset();
    }

    // From the console through the recipient on the dispatch thread to the GUI thread.
    void aRecordReachesTheProperties()
    {
        QSignalSpy mac(mDriver.get(), &cQtDiagnosticsDriver::macAddress1Changed);
        QSignalSpy fx(mDriver.get(), &cQtDiagnosticsDriver::fxTempChanged);
        const cRecord record = cRecord()
                                   .Temperature(45.0f, 30.0f, 60.0f)
                                   .Float(16, 1.0f)
                                   .Float(20, 0.95f)
                                   .Float(24, 1.05f)
                                   .Bytes(56, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88})
                                   .Bytes(64, {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5})
                                   .Bytes(80, {10, 1, 2, 3})
                                   .Bytes(88, {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x99})
                                   .Long(100, 2400)
                                   .Long(104, -1)
                                   .Float(108, 0.425f)
                                   .Float(112, 1.0f)
                                   .Bytes(137, {1});
        PostBrioMessage(record.Message());
        // The values arrive by queued calls, so the first check has to run the event loop until
        // they are there.
        QTRY_COMPARE(mDriver->dnaValid(), true);
        QCOMPARE(mDriver->currentCPUTemp(), 45.0f);
        QCOMPARE(mDriver->minCPUTemp(), 30.0f);
        QCOMPARE(mDriver->maxCPUTemp(), 60.0f);
        QCOMPARE(mDriver->currentCPUVolts(), 1.0f);
        QCOMPARE(mDriver->minCPUVolts(), 0.95f);
        QCOMPARE(mDriver->maxCPUVolts(), 1.05f);
        // The first six of the eight bytes are shown, last one first; 0x77 and 0x88 do not appear.
        QCOMPARE(mDriver->macAddress1(), QStringLiteral("66:55:44:33:22:11"));
        QCOMPARE(mDriver->macAddress2(), QStringLiteral("f5:e4:d3:c2:b1:a0"));
        QCOMPARE(mDriver->hostIPAddress(), QStringLiteral("10.1.2.3"));
        // Seven of the eight bytes are shown in reverse order, starting with 0x67 at offset 94.
        // The 0x99 at offset 95 is left out.
        QCOMPARE(mDriver->dna(), QStringLiteral("6745-2301-EFCD-AB"));
        QCOMPARE(mDriver->fanRPM1(), 2400);
        QCOMPARE(mDriver->fanRPM2(), -1);
        // The record holds a fraction and the property a percentage: 0.425 becomes 42.5.
        QCOMPARE(mDriver->fanPWM1(), 0.425f * 100.0f);
        QCOMPARE(mDriver->fanPWM2(), 100.0f);
        QCOMPARE(mac.count(), 1);
        // Nothing in the record feeds these.
        QCOMPARE(fx.count(), 0);
        QCOMPARE(mDriver->currentFXTemp(), 0.0f);
        QCOMPARE(mDriver->tftPWM(), 0.0f);

        // The same record again: nothing changes, so nothing is emitted.
        QSignalSpy temp(mDriver.get(), &cQtDiagnosticsDriver::CpuTempChangedInternal);
        QSignalSpy internalMac(mDriver.get(), &cQtDiagnosticsDriver::MacAddress1ChangedInternal);
        QSignalSpy dna(mDriver.get(), &cQtDiagnosticsDriver::DnaChangedInternal);
        PostBrioMessage(record.Message());
        drain();
        // QSignalSpy records directly on the emitting thread, so the counts of the internal
        // signals are final once drain() returns.
        QCOMPARE(temp.count() + internalMac.count() + dna.count(), 0);
        QCOMPARE(mac.count(), 1);

        // A byte the text does not show still counts as a change.
        cRecord hidden = record;
        // Offset 95 is the eighth byte of the dna and 62 the seventh of the first MAC address,
        // neither of which is in the text.
        hidden.Bytes(95, {0x98}).Bytes(62, {0});
        PostBrioMessage(hidden.Message());
        drain();
        QCOMPARE(dna.count(), 1);
        QCOMPARE(internalMac.count(), 1);
        // The public signal is emitted on the GUI thread, so it needs the event loop, unlike the
        // internal counts above.
        QTRY_COMPARE(mac.count(), 2);
        QCOMPARE(mDriver->macAddress1(), QStringLiteral("66:55:44:33:22:11"));
    }

    // The rows bracket the tolerance: a step of 0.0001 from 45.5 is ignored, a step of 0.01 is
    // not.
    void temperatureComparesWithTolerance_data()
    {
        QTest::addColumn<float>("next");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("repeat") << 45.5f << false;
        QTest::newRow("within tolerance") << 45.5001f << false;
        QTest::newRow("beyond tolerance") << 45.51f << true;
        QTest::newRow("to zero") << 0.0f << true;
    }
    void temperatureComparesWithTolerance()
    {
        QFETCH(float, next);
        QFETCH(bool, emitted);
        QSignalSpy temp(mDriver.get(), &cQtDiagnosticsDriver::CpuTempChangedInternal);
        PostBrioMessage(cRecord().Temperature(45.0f, 40.0f, 50.0f).Message());
        PostBrioMessage(cRecord().Temperature(45.5f, 40.0f, 50.0f).Message());
        // Minimum and maximum alone are no change.
        PostBrioMessage(cRecord().Temperature(45.5f, 10.0f, 90.0f).Message());
        PostBrioMessage(cRecord().Temperature(next, 40.0f, 50.0f).Message());
        drain();
        // Zero to 45 and 45 to 45.5 give two signals, the changed limits none, and the last record
        // a third if it is beyond the tolerance.
        QCOMPARE(temp.count(), emitted ? 3 : 2);
        QCOMPARE(temp.at(1).at(0).toFloat(), 45.5f);
        // The GUI thread takes the values a moment later; a current value of zero is
        // also what it reads before the first update, so wait on the minimum too.
        QTRY_COMPARE(mDriver->minCPUTemp(), 40.0f);
        QTRY_COMPARE(mDriver->currentCPUTemp(), emitted ? next : 45.5f);
    }

    // A first record of zeros emits nothing: the previous record starts at zero.
    void zeroRecordAndShortRecord()
    {
        QSignalSpy temp(mDriver.get(), &cQtDiagnosticsDriver::CpuTempChangedInternal);
        QSignalSpy ip(mDriver.get(), &cQtDiagnosticsDriver::HostIPAddressChangedIntenal);
        PostBrioMessage(cRecord().Message());
        drain();
        QCOMPARE(temp.count() + ip.count(), 0);

        LogCapture log;
        // Cut to 100 bytes, the record still contains the temperatures and the address at 80, yet
        // nothing of it is used.
        PostBrioMessage(cRecord().Temperature(50.0f, 1.0f, 2.0f).Bytes(80, {192, 168, 0, 1}).Message(100));
        drain();
        QCOMPARE(temp.count() + ip.count(), 0);
        QVERIFY(log.contains(QStringLiteral("Diagnostics record too short")));
    }

    void namesAndKeys()
    {
        QCOMPARE(mDriver->GetName(), "cQtDiagnosticsDriver");
        QCOMPARE(mDriver->ScanStyle(), BRIO_OBJ_SCAN_NEVER);
        QVERIFY(mDriver->HoldsKey({false, DEST_DIAGNOSTICS, 12, 0}));
        // qt_metacast returns null for a class that is not among the object's bases, so this
        // checks the inheritance by name.
        QVERIFY(mDriver->qt_metacast("cVoDriverBase"));
        // The meta-object looks members up by their exact text, so these spellings must stay as
        // they are.
        QVERIFY(mDriver->metaObject()->indexOfSignal("HostIPAddressChangedIntenal(QString)") >= 0);
        QVERIFY(mDriver->metaObject()->indexOfSlot("HostIPAddressChangedIntenalSlot(QString)") >= 0);
    }

private:
    // Waits until the dispatch thread has finished with all posted messages. An empty queue only
    // says that the last message was taken out; acquiring the system lock then waits for its
    // handling to end. Signals queued to the GUI thread may still be pending afterwards.
    void drain()
    {
        QTRY_COMPARE_WITH_TIMEOUT(mHub->QueuedMessageCount(), ULONG(0), 5000);
        cBrioSystemLocker lock;
    }

    // Declared in the order of construction, so destruction without cleanup() would also run
    // driver, dispatch thread, hub.
    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cSyscallThread> mDispatch;
    std::unique_ptr<cQtDiagnosticsDriver> mDriver;
};

QTEST_GUILESS_MAIN(tst_QtDiagnosticsDriver)
#include "tst_qtdiagnosticsdriver.moc"
