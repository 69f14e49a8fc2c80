/*
 * Checks the byte layout of source and sink map records, and the readers that turn a buffer of
 * them into a 128-entry table. The first tests move single records both ways against hex literals,
 * so a changed offset, width or byte order fails at once. The fill functions for default records
 * are checked next, and the table reader tests then use them to build their input. Tables start
 * out holding a marker value, which shows how many entries a reader wrote, and captured log lines
 * show how it treated the length.
 */
#include "state/sockets/SocketMapper.h"
#include "state/sockets/SocketMaps.h"

#include "LogCapture.h"

#include <QTest>

#include <vector>

namespace {

QByteArray bytesOf(const UBYTE* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the literals only
// group the fields.
std::vector<UBYTE> fromHex(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return std::vector<UBYTE>(bytes.begin(), bytes.end());
}

// A marker entry that tells whether a reader touched it.
constexpr ULONG kUntouched = 0xDEADBEEF;

} // namespace

class tst_SocketMapRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceRecordRoundTrip()
    {
        // Flags, attrA and device take bytes 0 to 2. The four fields from byte 4 on are 32 bits
        // wide, low byte first, so 2a000000 reads as 42.
        const std::vector<UBYTE> record = fromHex("b7 02 09 00 2a000000 03000000 01000000 01000000");
        sSourceMap entry;
        DeserialiseSourceMapRecord(record.data(), entry);
        QCOMPARE(entry.flags, UBYTE(0xB7));
        QCOMPARE(entry.attrA, 2u);
        QCOMPARE(entry.device, 9u);
        QCOMPARE(entry.channel, 42u);
        QCOMPARE(entry.attrB, 3u);
        QCOMPARE(entry.attrC, 1u);
        QCOMPARE(entry.attrD, 1u);

        // The 0xEE prefill exposes a byte that the writer leaves out, including byte 3, which must
        // come out as 00.
        std::vector<UBYTE> written(kSourceMapRecordSize, 0xEE);
        SerialiseSourceMapRecord(entry, written.data());
        QCOMPARE(written, record);
    }

    void sourceRecordWritesOneByteFields()
    {
        // attrA and device are one byte on the wire; byte 3 is always zero.
        sSourceMap entry {0x10, 0x1FF, 0x1234, 0x01020304, 0, 0, 0xFFFFFFFF};
        // Only the low byte of the narrow fields survives: 0x1FF goes out as ff and 0x1234 as 34,
        // while channel 0x01020304 keeps all four bytes as 04 03 02 01.
        std::vector<UBYTE> written(kSourceMapRecordSize, 0xEE);
        SerialiseSourceMapRecord(entry, written.data());
        QCOMPARE(written, fromHex("10 ff 34 00 04030201 00000000 00000000 ffffffff"));
    }

    void sinkRecordCarriesThreeFlagBits()
    {
        // The reader merges flags instead of copying them, which makes the entry's earlier flags
        // an input: they must be initialised before the call.
        sSinkMap entry {0xF8, kUntouched, kUntouched, kUntouched};
        const std::vector<UBYTE> record = fromHex("ff 05 aa bb 07000000 01000000");
        DeserialiseSinkMapRecord(record.data(), entry);
        QCOMPARE(entry.flags, UBYTE(0xFF)); // bits 0-2 from the record, the rest kept
        QCOMPARE(entry.device, 5u);
        QCOMPARE(entry.channel, 7u);
        QCOMPARE(entry.attr, 1u);

        // The upper five flag bits stay off the wire, so 0xFF goes out as 07, and zeros are
        // written where the record read above held aa bb.
        std::vector<UBYTE> written(kSinkMapRecordSize, 0xEE);
        SerialiseSinkMapRecord(entry, written.data());
        QCOMPARE(written, fromHex("07 05 00 00 07000000 01000000"));

        // A zero record clears bits 0 to 2 but not the rest. The case above would also pass with a
        // plain copy of ff; this one would not.
        entry.flags = 0xF8;
        DeserialiseSinkMapRecord(fromHex("00 00 00 00 00000000 00000000").data(), entry);
        QCOMPARE(entry.flags, UBYTE(0xF8));
    }

    void defaultWireRecords()
    {
        // Three records of 20 bytes plus 7 spare make 67 bytes. The size argument is in bytes and
        // need not be a multiple of the record size.
        std::vector<UBYTE> sources(3 * kSourceMapRecordSize + 7, 0xEE);
        FillDefaultSourceMapRecords(sources.data(), sources.size());
        // A default record carries its own index as channel, so record 2 also proves that the fill
        // advances by the right stride.
        QCOMPARE(bytesOf(sources.data() + 2 * kSourceMapRecordSize, kSourceMapRecordSize),
            QByteArray::fromHex("37020000020000000000000000000000 00000000"));
        QCOMPARE(sources.back(), UBYTE(0xEE)); // only whole records are written

        // The 11 spare bytes are one short of another sink record.
        std::vector<UBYTE> sinks(2 * kSinkMapRecordSize + 11, 0xEE);
        FillDefaultSinkMapRecords(sinks.data(), sinks.size());
        QCOMPARE(bytesOf(sinks.data() + kSinkMapRecordSize, kSinkMapRecordSize),
            QByteArray::fromHex("030000000100000000000000"));
        QCOMPARE(sinks.back(), UBYTE(0xEE));
    }

    void defaultPortMaps_data()
    {
        QTest::addColumn<bool>("vk");
        QTest::newRow("no vk") << false;
        QTest::newRow("vk") << true;
    }

    void defaultPortMaps()
    {
        QFETCH(bool, vk);
        std::vector<UBYTE> reply(kSocketMapSyncReplySize, 0xEE);
        FillDefaultPortMaps(reply.data(), vk);
        const QByteArray vkByte(1, vk ? '\x01' : '\x00');
        QCOMPARE(bytesOf(reply.data(), 4), QByteArray("\x02", 1) + vkByte + QByteArray(2, '\0'));
        // The explicit length of 3 is needed because the literal holds a zero byte, where
        // QByteArray would otherwise stop. Offset 4100 equals 4 bytes plus 128 source records of
        // 20 and 128 sink records of 12.
        QCOMPARE(bytesOf(reply.data() + 4100, 4), QByteArray("\x01\x00\x02", 3) + vkByte);

        // Both blocks hold a source map followed by a sink map. The last record of each, 127 or
        // 7f, shows that the map is filled to its end.
        for (std::size_t block : {kSyncTrunxBlock, kSyncIOBlock}) {
            const UBYTE* base = reply.data() + block;
            QCOMPARE(bytesOf(base + 127 * kSourceMapRecordSize, 8), QByteArray::fromHex("370200007f000000"));
            QCOMPARE(bytesOf(base + kSourceMapBlockSize + 127 * kSinkMapRecordSize, kSinkMapRecordSize),
                QByteArray::fromHex("030000007f00000000000000"));
        }
    }

    // Lengths given to the table readers: how many records are read and what is logged.
    void deserialiseSourceMap_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("recordsRead");
        QTest::addColumn<QString>("log");

        QTest::newRow("empty") << 0 << 0 << QString();
        QTest::newRow("one record") << 20 << 1 << QString();
        // 30 bytes hold one whole record and half of the next: the whole one is still read and the
        // rest is logged.
        QTest::newRow("partial second record") << 30 << 1 << "DeserialiseSourceMap pBuf ends inside a record: 30 bytes";
        QTest::newRow("whole map") << 2560 << 128 << QString();
        // 2580 bytes hold 129 records, one more than the table has room for, so reading stops at
        // 128.
        QTest::newRow("one record too many") << 2580 << 128 << "DeserialiseSourceMap pBuf too large: 2580 bytes";
    }

    void deserialiseSourceMap()
    {
        QFETCH(int, length);
        QFETCH(int, recordsRead);
        QFETCH(QString, log);

        // The buffer is exactly length bytes, so the sanitizer sees any read beyond it.
        std::vector<UBYTE> records(std::size_t(length), 0);
        FillDefaultSourceMapRecords(records.data(), records.size());
        tSourceMapTable map;
        // A default record sets attrA to 2, so this field shows for each entry whether it was
        // read.
        map.fill(sSourceMap {0, kUntouched});

        LogCapture cap;
        // data() of an empty vector need not be null, so the empty row passes null explicitly:
        // with length 0 the reader must accept it and log nothing.
        cSocketMapperObject::DeserialiseSourceMap(map, records.empty() ? nullptr : records.data(), UWORD(length));
        QCOMPARE(cap.lines(), log.isEmpty() ? QStringList() : QStringList {log});
        for (int n = 0; n < 128; ++n)
            QCOMPARE(map[n].attrA, n < recordsRead ? 2u : kUntouched);
        // The guard avoids index -1 in the empty row.
        if (recordsRead)
            QCOMPARE(map[recordsRead - 1].channel, ULONG(recordsRead - 1));
    }

    void deserialiseSinkMap_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("recordsRead");
        QTest::addColumn<QString>("log");

        QTest::newRow("two records") << 24 << 2 << QString();
        QTest::newRow("partial record") << 11 << 0 << "DeserialiseSinkMap pBuf ends inside a record: 11 bytes";
        QTest::newRow("whole map") << 1536 << 128 << QString();
        // 1537 is one byte over 128 records. Just the size message is expected, not the
        // partial-record one as well.
        QTest::newRow("too large") << 1537 << 128 << "DeserialiseSinkMap pBuf too large: 1537 bytes";
    }

    void deserialiseSinkMap()
    {
        QFETCH(int, length);
        QFETCH(int, recordsRead);
        QFETCH(QString, log);

        std::vector<UBYTE> records(std::size_t(length), 0);
        FillDefaultSinkMapRecords(records.data(), records.size());
        tSinkMapTable map;
        map.fill(sSinkMap {0, kUntouched, kUntouched, kUntouched});

        LogCapture cap;
        cSocketMapperObject::DeserialiseSinkMap(map, records.data(), UWORD(length));
        QCOMPARE(cap.lines(), log.isEmpty() ? QStringList() : QStringList {log});
        for (int n = 0; n < 128; ++n) {
            QCOMPARE(map[n].device, n < recordsRead ? 0u : kUntouched);
            // flags starts at 0, so merging the low three bits leaves exactly the default 3.
            QCOMPARE(map[n].flags, UBYTE(n < recordsRead ? 3 : 0));
        }
    }
};

// Q_OBJECT in a source file needs its moc output included after the class. The guiless main
// creates a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(tst_SocketMapRecords)
#include "tst_socketmaprecords.moc"
