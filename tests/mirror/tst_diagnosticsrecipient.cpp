/*
 * Checks how diagnostics records are accepted and unpacked. Messages built by Record go through a
 * fresh mirror system, where a probe counts what is passed on, while the unpacking tests call the
 * static UnpackDiagnostics on raw bytes without sending a message. Parameter 12 carries the record
 * and needs its full length; parameter 13 is passed on without one.
 */
#include "mirror/meters/DiagnosticsRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds a parameter 12 message with recordLength payload bytes counting 1, 2, 3 and so on. A
// length of 0 leaves just the bytes before kRecordOffset, which the short-record and
// other-parameter tests rely on.
cBrioMessage Record(std::size_t recordLength)
{
    cBrioMessage message(ULONG(cDiagnosticsRecipient::kRecordOffset + recordLength), Ov_MT_PARAM);
    message.Clear();
    message[PARAM_BYTE_DEST_AGAIN] = DEST_DIAGNOSTICS;
    message[PARAM_BYTE_DEST] = DEST_DIAGNOSTICS;
    message[PARAM_BYTE_PARAM] = 12;
    for (std::size_t i = 0; i < recordLength; ++i)
        message[ULONG(cDiagnosticsRecipient::kRecordOffset + i)] = UBYTE(i + 1);
    return message;
}

} // namespace

class tst_DiagnosticsRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mSystem->Install<cDiagnosticsRecipient>(DEST_DIAGNOSTICS);
    }
    void cleanup() { mSystem.reset(); }

    void aWholeRecordIsInformedAndNotStored()
    {
        // A full copy taken before the message, so the byte comparison below notices a change in
        // whichever field it falls.
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_DIAGNOSTICS, 12, 0);
        mSystem->Receive(Record(sDiagnosticsRecord::kPackedSize));
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
    }

    void aShortRecordIsLoggedAndDropped()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_DIAGNOSTICS, 12, 0);
        LogCapture cap;
        // One record that stops partway and one with no payload; each must log once, hence the
        // count of 2.
        mSystem->Receive(Record(100));
        mSystem->Receive(Record(0));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("Diagnostics record too short"), 2);
    }

    void otherParametersAreInformed()
    {
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_DIAGNOSTICS, 13);
        // Parameter 13 is sent with an empty record to show that the length check belongs to
        // parameter 12 alone.
        cBrioMessage message = Record(0);
        message[PARAM_BYTE_PARAM] = 13;
        mSystem->Receive(message);
        QCOMPARE(probe.received, 1);
    }

    void unpackReadsTheFieldsInOrder()
    {
        // The offsets set below pin the packed layout. A float takes four bytes, so groups[0][1]
        // at 8 puts groups[0][0] at 4, and flags2[2] at 137 puts flags2[0] at 135.
        std::vector<UBYTE> packed(sDiagnosticsRecord::kPackedSize, 0);
        const float temperature = 41.5f;
        std::memcpy(&packed[8], &temperature, sizeof(float)); // group 0, minimum
        packed[56] = 0xAA;
        packed[80] = 192;
        // Words are packed low byte first: 0x10 + 0x27 * 256 = 16 + 9984 = 10000.
        packed[100] = 0x10;
        packed[101] = 0x27; // 10000
        // Flags take one byte, and a value other than 1 must still read as true, as 7 here and 2
        // below.
        packed[116] = 7;
        packed[137] = 2;
        packed[139] = 0x5A;
        sDiagnosticsRecord record;
        QVERIFY(cDiagnosticsRecipient::UnpackDiagnostics(packed.data(), packed.size(), record));
        QCOMPARE(record.groups[0][1], temperature);
        QCOMPARE(record.address1[0], UBYTE(0xAA));
        QCOMPARE(record.hostAddress[0], UBYTE(192));
        QCOMPARE(record.words[1], ULONG(10000));
        QCOMPARE(record.flags1[0], true);
        QCOMPARE(record.flags2[2], true);
        QCOMPARE(record.bytes3[1], UBYTE(0x5A));
    }

    // Length 58 ends two bytes into address1, which starts at 56. Length 139 lacks just the last
    // byte, bytes3[1], and must still be refused.
    void unpackNeverReadsPastTheLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("0") << 0;
        QTest::newRow("mid-field 58") << 58;
        QTest::newRow("139") << 139;
    }
    void unpackNeverReadsPastTheLength()
    {
        QFETCH(int, length);
        // An exact-size heap block, so a read past it is caught by the sanitiser.
        std::unique_ptr<UBYTE[]> packed(new UBYTE[std::size_t(length) + 0]);
        std::memset(packed.get(), 0xFF, std::size_t(length));
        sDiagnosticsRecord record;
        // A short record returns false but may already have filled the fields that fit.
        QVERIFY(!cDiagnosticsRecipient::UnpackDiagnostics(packed.get(), std::size_t(length), record));
        // Fields the record does not reach stay zero.
        QCOMPARE(record.bytes3[1], UBYTE(0));
        // The header was reached and keeps its 0xFF. Bytes 56 and 57 were present too, yet
        // address1 stays zero: a field is taken whole or not at all.
        if (length == 58) {
            QCOMPARE(record.header[0], UBYTE(0xFF));
            QCOMPARE(record.address1[0], UBYTE(0));
        }
        // A null pointer must be refused even when the length given with it is sufficient.
        QVERIFY(!cDiagnosticsRecipient::UnpackDiagnostics(nullptr, 140, record));
    }
};

QTEST_GUILESS_MAIN(tst_DiagnosticsRecipient)
#include "tst_diagnosticsrecipient.moc"
