/*
 * Checks how a library record is written to and read from its 512-byte image, when a record is
 * refused, and how one processing block is taken over into a channel. Helpers fill a record with a
 * byte pattern and hand it to cLibrary, whose Image() gives the packed form; the tests compare
 * that form, change bytes in it and read it back. After a change to bytes 20 to 507, StoreCRC()
 * has to run, or a checked read fails on the checksum and not on the case under test. LogCapture
 * shows that refusals are logged and clean reads are silent.
 */
#include "state/library/Library.h"

#include "LogCapture.h"
#include "NVPatternFill.h"
#include "core/Crc32.h"
#include "state/records/NVPacking.h"

#include <QTest>

#include <cstddef>
#include <cstring>
#include <vector>

using NVPacking::PutULONG;

namespace {

constexpr std::size_t kRecord = kLibraryRecordSize;

// Makes a deep copy, so the result outlives the cLibrary whose image it came from, as ImageOf()
// needs.
QByteArray Bytes(const UBYTE* p, std::size_t n)
{
    return QByteArray(reinterpret_cast<const char*>(p), qsizetype(n));
}

// Borrows the array's memory, so the array must outlive the pointer and stay unchanged. An empty
// array still gives a non-null pointer, which is why readsOrRefuses() passes nullptr itself.
const UBYTE* Data(const QByteArray& bytes)
{
    return reinterpret_cast<const UBYTE*>(bytes.constData());
}

// A library of the type whose every byte holds a pattern, with the bools made valid,
// a version the reader accepts and the terminator the reader restores.
sLibrary PatternLibrary(eLibraryType type, UBYTE seed)
{
    sLibrary library;
    // The pattern goes in first and the fixed fields after it, as the fill covers the whole
    // record. A bool must be set again because a patterned byte may be neither 0 nor 1, and
    // reading such a bool is undefined.
    FillPattern(library, seed);
    library.version[0] = 1;
    library.version[1] = 6;
    library.kind = 4;
    library.type = type;
    library.nameTerminator = 0;
    // The payload forms share their memory, so the channel bools are set just for types that use
    // the channel form; for FX or permissions this would overwrite patterned payload bytes.
    if (LibraryHasChannelForm(type)) {
        library.payload.channel.hasPreamp = true;
        library.payload.channel.channel.insert.in = true;
    }
    return library;
}

QByteArray ImageOf(const sLibrary& library)
{
    const cLibrary written(library);
    return Bytes(written.Image(), kRecord);
}

// The word at 508 lies outside the bytes summed, so storing it does not spoil the result.
void StoreCRC(QByteArray& record)
{
    PutULONG(
        reinterpret_cast<UBYTE*>(record.data()) + kLibraryCrcOffset, cLibrary::CalcLibraryCRC(Data(record), kRecord));
}

// Takes the record's memory, padding included, and not its packed image, so it also shows changes
// in fields that the image leaves out, such as an unflagged preamp.
QByteArray Snapshot(const sLibrary& library)
{
    return QByteArray(reinterpret_cast<const char*>(&library), sizeof library);
}

sNVChannel PatternChannel(UBYTE seed)
{
    sNVChannel channel;
    FillPattern(channel, seed);
    channel.insert.in = true;
    channel.comp.model = COMP_TYPE_MANUAL_RMS;
    return channel;
}

// Packs into the form DeserialiseProcessing() reads, so the expected blocks can be given as byte
// offsets, independent of the padding in memory.
std::vector<UBYTE> Packed(const sNVChannel& channel)
{
    auto packed = FilledBuffer(sNVChannel::kPackedSize);
    PackRecord(channel, packed.data());
    return packed;
}

} // namespace

class tst_Library : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole record byte by byte: header as the state image has it, the type byte,
    // the payload, the name and its terminator, fill everywhere else, CRC of 20..507.
    void writesTheRecordLayout()
    {
        sLibrary library {};
        // Values wider than their slot show what is cut off: 0x1B5 is stored as 0xB5 and 0x1207
        // below as 0x07.
        library.marker = 0x1B5;
        library.headerByte1 = 0x1207;
        library.headerByte2 = 0xFE;
        library.headerByte3 = 0x33;
        library.headerWord4 = -2;
        library.headerWord6 = 0x1234;
        library.headerLong8 = 0xA1B2C3D4;
        const UBYTE version[4] = {1, 6, 1, 1};
        std::memcpy(library.version, version, 4);
        library.kind = 4;
        library.type = LIB_USERPERMISSIONS;
        for (ULONG w = 0; w < kLibraryPermissionWords; ++w)
            library.payload.permissions[w] = 0x11223340 + w;
        // Sixteen characters fill the name completely, so the end mark has to come from the
        // separate byte at 384.
        std::memcpy(library.name, "ABCDEFGHIJKLMNOP", kLibraryNameLength);

        // Starting from the fill, the bytes not replaced below, such as 21 to 23 and 56 to 367,
        // are checked as gaps.
        QByteArray expected(kRecord, char(0xFF));
        // Multi-byte values are little-endian: -2 becomes FE FF and 0xA1B2C3D4 becomes D4 C3 B2
        // A1.
        const UBYTE header[20]
            = {0xB5, 0x07, 0xFE, 0x33, 0xFE, 0xFF, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 1, 6, 1, 1, 4, 0, 0, 0};
        expected.replace(0, 20, Bytes(header, 20));
        expected[20] = 9;
        for (int w = 0; w < 8; ++w) {
            const UBYTE word[4] = {UBYTE(0x40 + w), 0x33, 0x22, 0x11};
            expected.replace(24 + 4 * w, 4, Bytes(word, 4));
        }
        expected.replace(368, 16, "ABCDEFGHIJKLMNOP");
        expected[384] = 0;
        // Computed once the other bytes are in place; 20 + 488 = 508, so the sum ends just before
        // its own slot.
        const ULONG crc = CRC32OfBuffer(Data(expected) + 20, 488);
        const UBYTE crcBytes[4] = {UBYTE(crc), UBYTE(crc >> 8), UBYTE(crc >> 16), UBYTE(crc >> 24)};
        expected.replace(508, 4, Bytes(crcBytes, 4));

        const cLibrary written(library);
        QVERIFY(written.IsValid());
        QCOMPARE(Bytes(written.Image(), kRecord), expected);
        QCOMPARE(written.StoredCRC(), crc);
        QVERIFY(cLibrary::IsCRCValid(written.Image(), kRecord));
    }

    void roundTripsEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("payloadBytes");
        QTest::addRow("LIB_NULL") << int(LIB_NULL) << 0;
        // These types share one form of 341 bytes: preamp and channel, with the flag byte last, at
        // 24 + 340 = 364. The loop relies on the enumerators being consecutive.
        for (int type = int(LIB_INPUTCHANNEL); type <= int(LIB_COMP); ++type)
            QTest::addRow("%s", LibraryTypeShortName(eLibraryType(type))) << type << 341;
        QTest::addRow("FX") << int(LIB_FX) << 154;
        QTest::addRow("User") << int(LIB_USERPERMISSIONS) << 32;
        QTest::addRow("IpPatch") << int(LIB_INPUTPATCH) << 256;
    }

    // Write, read back with the CRC check, write again: the same 512 bytes. The payload
    // uses only its own bytes; the rest of the payload area keeps the fill.
    void roundTripsEachType()
    {
        QFETCH(int, type);
        QFETCH(int, payloadBytes);
        const QByteArray image = ImageOf(PatternLibrary(eLibraryType(type), 0x21));
        // The payload area is 24 to 367; for FX with 154 bytes the fill must start at 178.
        for (int i = 24 + payloadBytes; i < 368; ++i)
            QVERIFY2(UBYTE(image[i]) == 0xFF, qPrintable(QString("byte %1").arg(i)));

        LogCapture cap;
        const cLibrary read(Data(image), kRecord, true);
        QVERIFY(read.IsValid());
        QCOMPARE(read.ErrorText(), std::string());
        QCOMPARE(int(read.Library().type), type);
        QCOMPARE(Bytes(read.Image(), kRecord), image);
        // Image() returns the bytes that were kept; writing the fields out again shows that they
        // were read as well.
        QCOMPARE(ImageOf(read.Library()), image);
        QCOMPARE(cap.count(), 0);
    }

    // Without the has-preamp flag the preamp bytes keep the fill and reading keeps the
    // preamp the record had; any non-zero flag byte brings the preamp in.
    void channelFormCarriesThePreampOnlyWhenFlagged()
    {
        sLibrary source = PatternLibrary(LIB_INPUTCHANNEL, 0x35);
        source.payload.channel.hasPreamp = false;
        QByteArray image = ImageOf(source);
        QCOMPARE(image.mid(24, 4), QByteArray(4, char(0xFF)));
        QCOMPARE(int(image[364]), 0);

        sLibrary held = PatternLibrary(LIB_INPUTCHANNEL, 0x47);
        held.payload.channel.preamp = {0x9C00, 1, 0};
        cLibrary target(held);
        QVERIFY(target.Deserialise(Data(image), kRecord, true));
        // Refers into the target, so the checks after the second Deserialise() see the new values
        // without fetching them again.
        const sLibraryChannel& form = target.Library().payload.channel;
        QVERIFY(!form.hasPreamp);
        QCOMPARE(form.preamp.gain, UWORD(0x9C00));
        QCOMPARE(form.preamp.phantom, UBYTE(1));

        const UBYTE preamp[4] = {0x00, 0xA0, 0x01, 0x01};
        image.replace(24, 4, Bytes(preamp, 4));
        image[364] = 5;
        StoreCRC(image);
        QVERIFY(target.Deserialise(Data(image), kRecord, true));
        QVERIFY(form.hasPreamp);
        QCOMPARE(form.preamp.gain, UWORD(0xA000));
        QCOMPARE(form.preamp.pad, UBYTE(1));

        // The payload alone, as the live state applies it: no preamp to fill is fine, a
        // payload shorter than the channel form is refused.
        sNVChannel channel {};
        // The payload begins at 24, and 341 bytes reach the flag byte; with 340 it is missing and
        // the call must leave the channel alone.
        QVERIFY(cLibrary::DeserialiseChannel(Data(image) + 24, 341, nullptr, channel));
        QCOMPARE(channel.insert.in, true);
        LogCapture cap;
        sNVChannel untouched = channel;
        QVERIFY(!cLibrary::DeserialiseChannel(Data(image) + 24, 340, nullptr, untouched));
        QVERIFY(std::memcmp(&untouched, &channel, sizeof channel) == 0);
        QCOMPARE(cap.count(), 1);
    }

    // The CRC covers bytes 20 to 507 and the word at 508 holds it; the header is outside.
    void crcCoversBytes20To507()
    {
        const QByteArray image = ImageOf(PatternLibrary(LIB_FX, 0x13));
        for (int i = 0; i < int(kRecord); ++i) {
            QByteArray changed = image;
            // One bit is flipped at a time: a CRC-32 detects a single-bit change wherever it
            // falls, and a flip in 508 to 511 makes the stored value wrong instead.
            changed[i] = char(changed[i] ^ 0x40);
            QVERIFY2(cLibrary::IsCRCValid(Data(changed), kRecord) == (i < 20), qPrintable(QString("byte %1").arg(i)));
        }

        LogCapture cap;
        QCOMPARE(cLibrary::CalcLibraryCRC(nullptr, kRecord), ULONG(0xFFFFFFFF));
        QVERIFY(!cLibrary::IsCRCValid(nullptr, kRecord));
        // Two lines, because IsCRCValid() passes the null on to CalcLibraryCRC() as well; the
        // short record below adds the third.
        QCOMPARE(cap.count("CalcLibraryCRC: pBuf is nullptr"), 2);
        QVERIFY(!cLibrary::IsCRCValid(Data(image), kRecord - 1));
        QCOMPARE(cap.count(), 3);
    }

    void readsOrRefuses_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("length"); // -1: no record at all
        QTest::addColumn<bool>("checkCRC");
        QTest::addColumn<QString>("failure"); // empty: accepted
        QTest::addColumn<QString>("firstLog"); // a line logged before the refusal

        const QByteArray good = ImageOf(PatternLibrary(LIB_INPUTCHANNEL, 0x29));
        auto withVersion = [&](UBYTE major, UBYTE minor, UBYTE patch) {
            QByteArray r = good; // the version is in the header, outside the CRC
            r[12] = char(major);
            r[13] = char(minor);
            r[14] = char(patch);
            return r;
        };
        // Byte 20 is the first one under the CRC, so the checksum is renewed here, unlike in
        // withVersion().
        auto withType = [&](UBYTE type) {
            QByteArray r = good;
            r[20] = char(type);
            StoreCRC(r);
            return r;
        };
        QByteArray terminated = good;
        terminated[384] = 'A';
        StoreCRC(terminated);
        QByteArray badCRC = good;
        PutULONG(reinterpret_cast<UBYTE*>(badCRC.data()) + kLibraryCrcOffset, 0xABCD);

        QTest::addRow("1.6") << good << 512 << true << QString() << QString();
        QTest::addRow("1.0") << withVersion(1, 0, 0) << 512 << true << QString() << QString();
        QTest::addRow("terminator byte not read") << terminated << 512 << true << QString() << QString();
        QTest::addRow("bad CRC, unchecked") << badCRC << 512 << false << QString() << QString();
        // An unchecked read gets by with the first 388 bytes, which include the name and its end
        // mark, while a checked one needs the CRC word and so the full 512; 387 and 511 below are
        // one byte too few.
        QTest::addRow("store reply body, unchecked") << good.left(388) << 388 << false << QString() << QString();
        QTest::addRow("bad CRC") << badCRC << 512 << true << "Library contains invalid checksum: 0xabcd" << QString();
        // The refused versions lie on both sides of the accepted 1.0 and 1.6: a higher minor, a
        // higher major and a lower major.
        QTest::addRow("1.7") << withVersion(1, 7, 0) << 512 << true << "Incompatible library version:1.7.0"
                             << QString();
        QTest::addRow("2.0") << withVersion(2, 0, 0) << 512 << true << "Incompatible library version:2.0.0"
                             << QString();
        QTest::addRow("0.0") << withVersion(0, 0, 0) << 512 << true << "Incompatible library version:0.0.0"
                             << QString();
        // A type this program does not know is logged and read without a payload.
        QTest::addRow("type 11") << withType(11) << 512 << true << QString()
                                 << "DeserialiseData Unexpected LibType (11)";
        QTest::addRow("type 255") << withType(255) << 512 << true << QString()
                                  << "DeserialiseData Unexpected LibType (255)";
        // Two conditions in one record fix the order: the unknown type is logged first, then the
        // version refuses the record, and the held data must still be untouched.
        QByteArray type11At17 = withVersion(1, 7, 0);
        type11At17[20] = char(11);
        StoreCRC(type11At17);
        QTest::addRow("type 11, 1.7") << type11At17 << 512 << true << "Incompatible library version:1.7.0"
                                      << "DeserialiseData Unexpected LibType (11)";
        QTest::addRow("short, checked") << good.left(511) << 511 << true << "Library record too short: 511 bytes"
                                        << QString();
        QTest::addRow("short, unchecked")
            << good.left(387) << 387 << false << "Library record too short: 387 bytes" << QString();
        QTest::addRow("null") << QByteArray() << -1 << true << "No library record" << QString();
    }

    // Every refusal is one logged reason kept as the error text, and the held record
    // stays exactly as it was; an accepted record is taken whole.
    void readsOrRefuses()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, length);
        QFETCH(bool, checkCRC);
        QFETCH(QString, failure);
        QFETCH(QString, firstLog);

        // Another seed than the records use, so old and new contents differ. The target starts
        // valid, so a refusal has to turn IsValid() off although the held record is kept.
        cLibrary target(PatternLibrary(LIB_INPUTCHANNEL, 0x61));
        const QByteArray before = Snapshot(target.Library());
        const UBYTE* data = length < 0 ? nullptr : Data(record);

        LogCapture cap;
        const bool read = target.Deserialise(data, std::size_t(qMax(length, 0)), checkCRC);
        QCOMPARE(read, failure.isEmpty());
        QCOMPARE(target.IsValid(), read);
        QCOMPARE(QString::fromStdString(target.ErrorText()), failure);
        QStringList expected;
        if (!firstLog.isEmpty())
            expected << firstLog;
        if (read) {
            QCOMPARE(cap.lines(), expected);
            QCOMPARE(target.Library().nameTerminator, UBYTE(0));
            if (UBYTE(record[20]) <= kLibraryLastType) {
                // Compared up to byte 383: the one at 384 is written as 0 whatever the record had
                // there, and the CRC depends on it.
                QCOMPARE(ImageOf(target.Library()).left(384), record.left(384));
                return;
            }
            // Everything but the payload is read; the payload stays as it was.
            QCOMPARE(ImageOf(target.Library()).left(24), record.left(24));
            QCOMPARE(ImageOf(target.Library()).mid(368, 16), record.mid(368, 16));
            // The offset picks the payload out of the memory snapshot; the pattern made with seed
            // 0x61 must still be there.
            QCOMPARE(Snapshot(target.Library()).mid(offsetof(sLibrary, payload), sizeof(uLibrary)),
                before.mid(offsetof(sLibrary, payload), sizeof(uLibrary)));
            return;
        }
        // The refusal is logged as the error text with a prefix, after anything logged while
        // reading.
        expected << "Deserialise Msg:" + failure;
        QCOMPARE(cap.lines(), expected);
        QCOMPARE(Snapshot(target.Library()), before);
    }

    // A refused record still becomes the image through SetImage; a short one does not.
    // Built from a record, the image is kept only when asked.
    void keepsTheImage()
    {
        const cLibrary empty;
        QVERIFY(!empty.IsValid());
        QCOMPARE(Bytes(empty.Image(), kRecord), QByteArray(kRecord, 0));

        QByteArray image = ImageOf(PatternLibrary(LIB_GEQ, 0x17));
        QCOMPARE(Bytes(cLibrary(Data(image), kRecord, true).Image(), kRecord), image);
        const cLibrary notKept(Data(image), kRecord, false);
        QVERIFY(notKept.IsValid());
        QCOMPARE(Bytes(notKept.Image(), kRecord), QByteArray(kRecord, 0));

        LogCapture cap;
        // Without StoreCRC() the flipped bit leaves a record of full length with a wrong checksum.
        image[100] = char(image[100] ^ 1);
        cLibrary target(PatternLibrary(LIB_COMP, 0x44));
        const QByteArray held = Bytes(target.Image(), kRecord);
        QVERIFY(!target.SetImage(Data(image), kRecord - 1, true));
        QCOMPARE(Bytes(target.Image(), kRecord), held);
        // The result tells whether the record was accepted, not whether the image changed: here it
        // is false and the new bytes are in place.
        QVERIFY(!target.SetImage(Data(image), kRecord, true));
        QCOMPARE(Bytes(target.Image(), kRecord), image);

        std::vector<UBYTE> out(kRecord);
        QVERIFY(!target.CopyImage(out.data(), kRecord - 1));
        QVERIFY(target.CopyImage(out.data(), kRecord));
        QCOMPARE(Bytes(out.data(), kRecord), image);
    }

    void appliesOneProcessingBlock_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("ranges"); // [first, end) pairs of packed channel bytes
        QTest::addRow("preamp model") << int(LIB_PREAMPMODEL) << QList<int> {56, 82};
        QTest::addRow("gate") << int(LIB_GATE) << QList<int> {92, 124};
        // PEQ owns two ranges, and bytes 88 to 91 after the first stay as held; ends are
        // exclusive, so 124 belongs to PEQ and not to Gate.
        QTest::addRow("HPF and PEQ") << int(LIB_PEQ) << QList<int> {84, 88, 124, 176};
        QTest::addRow("GEQ") << int(LIB_GEQ) << QList<int> {176, 242};
        QTest::addRow("compressor") << int(LIB_COMP) << QList<int> {244, 304};
        // An empty list marks a type that must be refused.
        QTest::addRow("input channel") << int(LIB_INPUTCHANNEL) << QList<int> {};
        QTest::addRow("FX") << int(LIB_FX) << QList<int> {};
    }

    // Only the type's block changes; every other type is logged and changes nothing.
    void appliesOneProcessingBlock()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, ranges);
        const sNVChannel held = PatternChannel(0x31);
        const std::vector<UBYTE> from = Packed(PatternChannel(0x52));
        const std::vector<UBYTE> heldPacked = Packed(held);

        LogCapture cap;
        sNVChannel channel = held;
        const bool applied = cLibrary::DeserialiseProcessing(from.data(), from.size(), channel, eLibraryType(type));
        QCOMPARE(applied, !ranges.isEmpty());
        if (!applied) {
            QCOMPARE(cap.lines(), QStringList {QString("Unexpected LibType (%1)").arg(type)});
            QVERIFY(std::memcmp(&channel, &held, sizeof held) == 0);
            return;
        }
        const std::vector<UBYTE> result = Packed(channel);
        for (int i = 0; i < int(result.size()); ++i) {
            bool inBlock = false;
            // The list is read two numbers at a time; for PEQ, byte 87 is inside a range and byte
            // 88 is outside.
            for (int r = 0; r < ranges.size(); r += 2)
                inBlock = inBlock || (i >= ranges[r] && i < ranges[r + 1]);
            QVERIFY2(result[i] == (inBlock ? from[i] : heldPacked[i]), qPrintable(QString("byte %1").arg(i)));
        }
        QCOMPARE(cap.count(), 0);
    }

    void shortNames()
    {
        // The position is the type number; the last entry, 11, is past the known types and falls
        // back to the name of type 0.
        const QStringList expected = {
            "LIB_NULL", "IpCh", "MixCh", "PreMod", "Gate", "PEQ", "GEQ", "Comp", "FX", "User", "IpPatch", "LIB_NULL"};
        for (int type = 0; type < expected.size(); ++type)
            QCOMPARE(QString(LibraryTypeShortName(eLibraryType(type))), expected[type]);
    }
};

QTEST_GUILESS_MAIN(tst_Library)
#include "tst_library.moc"
