/*
 * Compares the bytes made by FrameMessage, AppendFrame and AppendRawFrame with frames written out
 * in hex. The short form is f7 followed by the seven payload bytes; the long form is 7f, the type,
 * a four-byte length with the low byte first, then the payload. Two helpers turn a byte array into
 * a message and make long payloads, and the data slots feed rows of type, payload and expected
 * frame to the slot of the same name. LogCapture collects the log, so a fallback or a refusal is
 * checked by its exact line as well.
 */
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"

#include "LogCapture.h"

#include <QTest>

#include <string_view>

namespace {

// The size is passed along with the pointer, so payloads with zero bytes arrive whole.
cBrioMessage messageOf(const QByteArray& payload, UBYTE type, bool longForm)
{
    cBrioMessage message(std::string_view(payload.constData(), std::size_t(payload.size())), type);
    message.mLongForm = longForm ? 1 : 0;
    return message;
}

// Byte i is i * 7 + 1 modulo 256. As 7 is odd, the values repeat only after 256 bytes, so a
// payload shifted by less than that does not compare equal.
QByteArray patterned(qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

} // namespace

class tst_BrioFraming : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parameterMessageGoesShort()
    {
        cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
        message[PARAM_BYTE_DEST_AGAIN] = DEST_MIXER;
        message[PARAM_BYTE_DEST] = DEST_MIXER;
        message[PARAM_BYTE_PARAM] = 12;
        message[PARAM_BYTE_CHANNEL] = 3;
        message[PARAM_BYTE_MIX] = 0;
        // The low byte goes first, so 0x8000 ends both expected frames as 00 80.
        message.WriteUWORD(PARAM_BYTE_VALUE_LO, 0x8000);
        LogCapture cap;
        QCOMPARE(FrameMessage(message), QByteArray::fromHex("f707070c03000080"));
        QCOMPARE(cap.count(), 0);

        // The same message with the flag set travels as a long frame.
        message.mLongForm = 1;
        QCOMPARE(FrameMessage(message), QByteArray::fromHex("7f080700000007070c03000080"));
    }

    void longFrame_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("empty sync") << 3 << 0 << QByteArray::fromHex("7f0300000000");
        QTest::newRow("one byte") << 0 << 1 << QByteArray::fromHex("7f0001000000");
        // 1580 is 0x062c, which gives 2c 06 00 00 on the wire.
        QTest::newRow("1580") << 14 << 1580 << QByteArray::fromHex("7f0e2c060000");
        QTest::newRow("8192 mask") << 10 << 8192 << QByteArray::fromHex("7f0a00200000");
        // 131100 is 0x2001c and needs the third length byte; a length cut to 16 bits would fail
        // here.
        QTest::newRow("largest") << 4 << 131100 << QByteArray::fromHex("7f041c000200");
    }
    void longFrame()
    {
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(QByteArray, header);
        const QByteArray payload = patterned(length);
        const QByteArray frame = FrameMessage(messageOf(payload, UBYTE(type), true));
        QCOMPARE(frame.size(), qsizetype(length) + 6);
        QCOMPARE(frame.left(6), header);
        QVERIFY(frame.mid(6) == payload);
    }

    void appendKeepsWhatIsThere()
    {
        QByteArray out("xy");
        AppendFrame(messageOf(QByteArray("\x01\x02", 2), 21, true), out);
        // 78 79 is the "xy" that was there; type 21 is 0x15 and the length is 2.
        QCOMPARE(out, QByteArray::fromHex("78797f15020000000102"));
    }

    // Without a type and a length on the wire, only a seven-byte parameter message may go
    // short; any other would reach the peer as a different message or break its framing.
    void noShortFormForOtherMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("keep-alive") << 5 << QByteArray() << QByteArray::fromHex("7f0500000000");
        // The length fits the short form but the type does not; the two rows after it have the
        // right type and a wrong length, eight and three bytes.
        QTest::newRow("seven bytes, type 3")
            << 3 << QByteArray::fromHex("01020304050607") << QByteArray::fromHex("7f030700000001020304050607");
        QTest::newRow("parameter with bulk data")
            << 8 << QByteArray::fromHex("0000120000000001") << QByteArray::fromHex("7f08080000000000120000000001");
        QTest::newRow("short parameter") << 8 << QByteArray::fromHex("000012")
                                         << QByteArray::fromHex("7f0803000000000012");
    }
    void noShortFormForOtherMessages()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        LogCapture cap;
        QCOMPARE(FrameMessage(messageOf(payload, UBYTE(type), false)), frame);
        QCOMPARE(cap.lines(),
            QStringList(QStringLiteral("AppendFrame - Type:%1 Length:%2 has no short form, sent as a long frame")
                            .arg(type)
                            .arg(payload.size())));
    }

    void rawFrame_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("keep-alive") << QByteArray("\x05", 1) << QByteArray::fromHex("7f0500000000");
        // The first raw byte becomes the type and the rest the payload: 00 f8 c8 gives type 0 and
        // length 2. The frame therefore grows by five bytes, the marker and the length.
        QTest::newRow("port") << QByteArray::fromHex("00f8c8") << QByteArray::fromHex("7f0002000000f8c8");
    }
    void rawFrame()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, frame);
        QByteArray out;
        QVERIFY(AppendRawFrame(reinterpret_cast<const UBYTE*>(raw.constData()), ULONG(raw.size()), out));
        QCOMPARE(out, frame);
        QCOMPARE(out.size(), raw.size() + 5);
    }

    void rawFrameLimits()
    {
        const QByteArray largest = patterned(65535);
        QByteArray out;
        QVERIFY(AppendRawFrame(reinterpret_cast<const UBYTE*>(largest.constData()), 65535, out));
        QCOMPARE(out.size(), qsizetype(65540));
        // The pattern starts with 1, which is taken as the type; the remaining 65534 bytes are
        // 0xfffe, sent as fe ff 00 00.
        QCOMPARE(out.left(6), QByteArray("\x7f\x01\xfe\xff\x00\x00", 6));
        QVERIFY(out.mid(6) == largest.mid(1));

        LogCapture cap;
        const QByteArray tooMany = patterned(65536);
        out.clear();
        QVERIFY(!AppendRawFrame(reinterpret_cast<const UBYTE*>(tooMany.constData()), 65536, out));
        // The pointer is valid here and only the count is 0: without a first byte there is no type
        // to send. Both refusals must leave the output empty.
        QVERIFY(!AppendRawFrame(reinterpret_cast<const UBYTE*>(tooMany.constData()), 0, out));
        QVERIFY(out.isEmpty());
        QCOMPARE(cap.lines(),
            QStringList({QStringLiteral("AppendRawFrame - raw frame of 65536 bytes refused"),
                QStringLiteral("AppendRawFrame - raw frame of 0 bytes refused")}));
    }
};

QTEST_GUILESS_MAIN(tst_BrioFraming)
#include "tst_brioframing.moc"
