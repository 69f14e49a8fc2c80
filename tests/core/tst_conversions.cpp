/*
 * Checks the conversions between codes and frequencies or times, and the CRC-32 routines, against
 * fixed numbers and against each other. Qt Test pairs a test slot with the slot of the same name
 * plus _data: the data slot fills a table, and the test slot runs once per row and fetches the
 * columns by name, so names and types must agree on both sides. The CRC tests compute each value
 * twice, folded byte by byte and over the whole buffer.
 */
#include "core/protocol/Conversions.h"
#include "core/Crc32.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

class tst_Conversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Equal frequency ratios take equal code steps: 4 Hz is code 0 and an octave is 4608 codes. So
    // 20 Hz gives log2(20 / 4) * 4608, about 10699.4, cut to 10699.
    void freqToCode_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("code");
        QTest::newRow("4 Hz") << 4.0 << 0;
        QTest::newRow("8 Hz") << 8.0 << 4608;
        QTest::newRow("20 Hz") << 20.0 << 10699;
        QTest::newRow("1 kHz") << 1000.0 << 36706;
        QTest::newRow("20 kHz") << 20000.0 << 56621;
        // log2(3.9 / 4) * 4608 is about -168.3, and rounding down would give -169. The result is a
        // plain int and may leave the range of a code.
        QTest::newRow("below 4 Hz, toward zero") << 3.9 << -168;
        // The logarithm of 0 is minus infinity, which ends at the lowest int, while a negative or
        // NaN input gives 0.
        QTest::newRow("0 Hz") << 0.0 << std::numeric_limits<int>::min();
        QTest::newRow("negative") << -1.0 << 0;
        QTest::newRow("NaN") << std::nan("") << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
    }
    void freqToCode()
    {
        QFETCH(double, hz);
        QFETCH(int, code);
        QCOMPARE(FreqToUWORD(hz), code);
    }

    void codeToFreq_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("0") << 0 << 4.0 << 0.0;
        QTest::newRow("4608") << 4608 << 8.0 << 0.0;
        // A little below the 1000 Hz that yields this code, because the fraction was cut off on
        // the way there.
        QTest::newRow("36706") << 36706 << 999.95 << 0.005;
        QTest::newRow("65535") << 65535 << 76438.15 << 0.01;
    }
    void codeToFreq()
    {
        QFETCH(int, code);
        QFETCH(double, hz);
        QFETCH(double, tolerance);
        const double actual = UWORDToFreq(UWORD(code));
        QVERIFY2(std::fabs(actual - hz) <= tolerance, qPrintable(QString::number(actual, 'f', 6)));
    }

    // Code 1 is 1 us, and a factor of 1000 takes 17873 codes: 1 + 17873 = 17874 for 1 ms, and
    // 17874 + 17873 = 35747 for 1 s. Zero has no logarithm and takes code 0 for itself.
    void timeToCode_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("code");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("1 us") << 0.000001 << 1;
        QTest::newRow("1 ms") << 0.001 << 17874;
        QTest::newRow("1 s") << 1.0 << 35747;
        QTest::newRow("negative") << -1.0 << 0;
        QTest::newRow("NaN") << std::nan("") << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
    }
    void timeToCode()
    {
        QFETCH(double, seconds);
        QFETCH(int, code);
        QCOMPARE(TimeToUWORD(seconds), code);
    }

    void codeToTime()
    {
        // QCOMPARE allows doubles a relative error, which shrinks to nothing against 0, so this
        // result must be exact.
        QCOMPARE(UWORDToTime(0), 0.0);
        QCOMPARE(UWORDToTime(1), 0.000001);
        QVERIFY(std::fabs(UWORDToTime(65535) - 99923.0) < 1.0);
        // The two directions meet: a code's time converts back to the same code or the one
        // below it (truncation of a value that rounds just under).
        for (int code : {2, 100, 17874, 35747, 65535}) {
            const int back = TimeToUWORD(UWORDToTime(UWORD(code)));
            QVERIFY2(back == code || back == code - 1, qPrintable(QString::number(code)));
        }
    }

    void crc_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("crc");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
        QTest::newRow("abc") << QByteArray("abc") << 0x352441C2u;
        QTest::newRow("one zero") << QByteArray(1, '\0') << 0xD202EF8Du;
    }
    void crc()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, crc);
        // The byte step takes and returns finished CRC values: folding starts at 0, needs no
        // inversion at the end, and leaves 0 for empty input.
        ULONG folded = 0;
        for (char c : bytes)
            folded = CRC32UpdateByte(folded, UBYTE(c));
        QCOMPARE(folded, crc);
        QCOMPARE(CRC32OfBuffer(reinterpret_cast<const UBYTE*>(bytes.constData()), std::size_t(bytes.size())), crc);
    }

    // Whole buffers are computed several bytes at a time: they must agree with the
    // byte step at every length and alignment, and over a whole state image.
    void crcOfBufferMatchesFolding_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("patterned 4096") << 4096 << 0 << 0u;
        // The seeds differ from row to row and start at 1 * 7 + 0 = 7, so none is the 0 that
        // selects the fixed pattern.
        for (int length : {1, 3, 7, 8, 15, 16, 31, 33, 255, 1000, 4099})
            for (int offset : {0, 1, 3})
                QTest::addRow("random %d at +%d", length, offset) << length << offset << quint32(length * 7 + offset);
        QTest::newRow("random state image") << 131072 << 0 << 20u;
        // Starts 20 bytes in and ends at byte 131068, 4 short of the full image in the row above.
        QTest::newRow("random image CRC range") << 131048 << 20 << 21u;
    }
    void crcOfBufferMatchesFolding()
    {
        QFETCH(int, length);
        QFETCH(int, offset);
        QFETCH(quint32, seed);
        QByteArray bytes(offset + length, Qt::Uninitialized);
        QRandomGenerator random(seed);
        // Seed 0 selects a fixed pattern: byte 8 is (8 * 131) ^ 1 = 1049, which keeps 25 in eight
        // bits.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = seed ? char(random.bounded(256)) : char((i * 131) ^ (i >> 3));
        // The offset shifts the start against the buffer's own alignment; the bytes in front of it
        // enter neither CRC.
        const char* begin = bytes.constData() + offset;
        ULONG folded = 0;
        for (int i = 0; i < length; ++i)
            folded = CRC32UpdateByte(folded, UBYTE(begin[i]));
        QCOMPARE(CRC32OfBuffer(reinterpret_cast<const UBYTE*>(begin), std::size_t(length)), folded);
    }
};

QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
