/*
 * Exercises cBrioMessage on its own: construction, copying, length against capacity, the
 * little-endian accessors and a failed allocation. Length and capacity are checked apart, because
 * a message keeps its buffer when it shrinks and takes a new one only when the capacity is too
 * small. Buffer addresses are compared before and after a call to tell reuse from reallocation. A
 * replaced allocation function makes huge requests fail, which lets the last test follow SetLength
 * through its error path without using up memory.
 */
#include "core/protocol/BrioMessage.h"

#include "LogCapture.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <new>

// Allocations of a GiB or more fail in this test program, so the allocation failure
// of SetLength can be shown. Smaller ones go to the usual allocator.
namespace {
// 2 to the power of 30, or 1073741824 bytes. The 4294967295 bytes asked for below lie above it,
// the other lengths far under it.
constexpr std::size_t kRefusedAllocation = std::size_t(1) << 30;
}

// Replaces the nothrow array form for the whole program. Being noexcept, it must turn an exception
// from the ordinary operator into a null pointer, as one that escaped would end the program. The
// memory comes from the ordinary operator new[], so the matching delete[] can free it.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (size >= kRefusedAllocation)
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// Takes GetLength() bytes, not the capacity, and copies them, so the result stays as it was when
// the message changes later.
QByteArray payloadOf(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
}

} // namespace

class tst_BrioMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction()
    {
        const cBrioMessage empty;
        QCOMPARE(empty.GetLength(), 0u);
        QCOMPARE(empty.GetCapacity(), 0u);
        QVERIFY(!empty.GetData());
        QCOMPARE(int(empty.mLongForm), 0);
        QCOMPARE(empty.mSpare, 0u);
        QCOMPARE(int(empty.mType), 0);

        const cBrioMessage sized(40, 9);
        QCOMPARE(sized.GetLength(), 40u);
        QCOMPARE(sized.GetCapacity(), 40u);
        QCOMPARE(int(sized.mType), 9);
        QCOMPARE(int(sized.mLongForm), 0);
        QCOMPARE(sized.mSpare, 0u);

        // The explicit 7 matters: without it the view would end at the first zero byte, after four
        // bytes.
        const cBrioMessage bytes(std::string_view("\x07\x07\x0c\x03\x00\x00\x80", 7), 8);
        QCOMPARE(payloadOf(bytes), QByteArray::fromHex("07070c03000080"));
        QCOMPARE(int(bytes.mType), 8);
        QCOMPARE(int(bytes.mLongForm), 0);
    }

    void copyTakesEverything()
    {
        cBrioMessage source(std::string_view("abcdef"), 4);
        // Values other than the defaults, so a field left out of the copy shows up.
        source.mLongForm = 1;
        source.mSpare = 0x12345678;

        const cBrioMessage copy(source);
        QCOMPARE(payloadOf(copy), QByteArray("abcdef"));
        QVERIFY(copy.GetData() != source.GetData());
        QCOMPARE(int(copy.mType), 4);
        QCOMPARE(int(copy.mLongForm), 1);
        QCOMPARE(copy.mSpare, 0x12345678u);

        // A large enough target keeps its buffer; a small one gets a new one.
        cBrioMessage big(100, 0);
        const UBYTE* bigBuffer = big.GetData();
        big = source;
        QCOMPARE(big.GetData(), bigBuffer);
        QCOMPARE(big.GetCapacity(), 100u);
        QCOMPARE(payloadOf(big), QByteArray("abcdef"));
        QCOMPARE(int(big.mType), 4);
        QCOMPARE(int(big.mLongForm), 1);
        QCOMPARE(big.mSpare, 0x12345678u);

        cBrioMessage small(2, 0);
        small = source;
        QCOMPARE(small.GetCapacity(), 6u);
        QCOMPARE(payloadOf(small), QByteArray("abcdef"));

        cBrioMessage emptied(std::string_view("xyz"), 1);
        // Assigning an empty message sets the length to 0 but gives no memory back: the capacity
        // stays 3.
        emptied = cBrioMessage();
        QCOMPARE(emptied.GetLength(), 0u);
        QCOMPARE(emptied.GetCapacity(), 3u);
        QCOMPARE(int(emptied.mType), 0);
    }

    void setLengthShrinkAndGrow()
    {
        cBrioMessage message(std::string_view("0123456789"), 8);
        const UBYTE* buffer = message.GetData();

        // Only the length drops. Bytes 4 to 9 stay in the buffer behind it, which the growth back
        // to 10 relies on.
        QCOMPARE(message.SetLength(4), 4u);
        QCOMPARE(message.GetCapacity(), 10u);
        QCOMPARE(message.GetData(), buffer);
        QCOMPARE(payloadOf(message), QByteArray("0123"));

        // Growing back within the capacity keeps the buffer and what it held.
        QCOMPARE(message.SetLength(10), 10u);
        QCOMPARE(message.GetData(), buffer);
        QCOMPARE(payloadOf(message), QByteArray("0123456789"));

        // Beyond the capacity: a buffer of exactly the new length.
        QCOMPARE(message.SetLength(11), 11u);
        QCOMPARE(message.GetCapacity(), 11u);
        QVERIFY(message.GetData());
    }

    void clearZeroesOnlyTheLength()
    {
        cBrioMessage message(std::string_view("ABCDEFGH"), 1);
        message.SetLength(5);
        message.Clear();
        QCOMPARE(message.GetLength(), 5u);
        QCOMPARE(message.GetCapacity(), 8u);
        message.SetLength(8);
        // Clear ran with a length of 5, so F, G and H lay beyond it and survived. The size is
        // given because the literal begins with zeros.
        QCOMPARE(payloadOf(message), QByteArray("\0\0\0\0\0FGH", 8));
    }

    void littleEndianHelpers()
    {
        cBrioMessage message(8, 8);
        message.Clear();
        message.WriteUWORD(0, 0x8000);
        message.WriteULONG(2, 0x80000302u);
        // 0x8000 becomes 00 80 and 0x80000302 at offset 2 becomes 02 03 00 80; the last two bytes
        // are still zero from Clear. The set top bits would also show a sign extension on reading
        // back.
        QCOMPARE(payloadOf(message), QByteArray::fromHex("0080020300800000"));
        QCOMPARE(message.ReadUWORD(0), UWORD(0x8000));
        QCOMPARE(message.ReadULONG(2), 0x80000302u);
    }

    void allocationFailureEmptiesAndThrows()
    {
        LogCapture cap;
        cBrioMessage message(std::string_view("abc"), 2);
        const char* thrown = nullptr;
        try {
            message.SetLength(0xFFFFFFFFu);
        } catch (const char* what) {
            thrown = what;
        }
        QVERIFY(thrown);
        QCOMPARE(QByteArray(thrown), QByteArray("ValueInStackException"));
        // The old three bytes are given up too: after the failure the message is as empty as a
        // default-constructed one.
        QCOMPARE(message.GetLength(), 0u);
        QCOMPARE(message.GetCapacity(), 0u);
        QVERIFY(!message.GetData());

        // The error line, then the stack-value chain: FuncSelecta and one digit function
        // per hexadecimal digit of the length, and the final FuncSelecta of 0.
        const QStringList lines = cap.lines();
        // One error line, two lines for each of the eight digits of 0xFFFFFFFF, and the closing
        // line: 1 + 16 + 1.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.first(), QStringLiteral("Error allocating new message NewLength:4294967295"));
        QCOMPARE(lines.at(1), QStringLiteral("FuncSelecta vTag:0 Val:4294967295"));
        // One hexadecimal digit has been taken off: 4294967295 / 16 is 268435455.
        QCOMPARE(lines.at(2), QStringLiteral("Func_F vTag:0 Val:268435455"));
        QCOMPARE(lines.last(), QStringLiteral("FuncSelecta vTag:0 Val:0"));

        // The message is usable again.
        QCOMPARE(message.SetLength(3), 3u);
        QCOMPARE(message.GetCapacity(), 3u);
        std::memcpy(message.GetData(), "xyz", 3);
        QCOMPARE(payloadOf(message), QByteArray("xyz"));
    }
};

QTEST_GUILESS_MAIN(tst_BrioMessage)
#include "tst_briomessage.moc"
