/*
 * Feeds byte streams into the receiving side of a connection and compares the deliveries and log
 * lines with what is expected. Two frame forms occur: 0xF7 with seven payload bytes, and 0x7F with
 * a type, a four-byte length, low byte first, and that many bytes. For random streams the
 * expectation comes from the stream's builder, from feeding it whole, or from a plain
 * byte-at-a-time deframer. The crash-pattern match is shared by all connections, so it is reset
 * before each case and again between runs whose log lines are compared.
 */
#include "core/protocol/BrioConnectionBase.h"
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include "LogCapture.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string_view>

namespace {

// One delivery as type, long-form flag and payload bytes, so lists of them compare and print.
QByteArray describe(const cBrioMessage& message)
{
    QByteArray out;
    out.append(char(message.mType));
    out.append(char(message.mLongForm));
    out.append(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
    return out;
}

// Builds the expected side in the same layout as the overload above; a change to one needs the
// same change in the other.
QByteArray describe(UBYTE type, bool longForm, const QByteArray& payload)
{
    return QByteArray(1, char(type)) + QByteArray(1, char(longForm ? 1 : 0)) + payload;
}

class cRecordingConnection : public cBrioConnectionBase
{
public:
    // Only the receiving side is under test, so sending does nothing.
    void SendMessage(const cBrioMessage&) override {}
    void DeliverMessage(cBrioMessage& message) override
    {
        deliveries.append(describe(message));
        // The capacity shows whether an announced length has made the receive buffer grow.
        capacities.append(message.GetCapacity());
    }

    void Feed(const QByteArray& bytes)
    {
        DataReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), ULONG(bytes.size()));
    }
    void FeedByteByByte(const QByteArray& bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            Feed(bytes.mid(i, 1));
    }

    QList<QByteArray> deliveries;
    QList<ULONG> capacities;
};

QByteArray longFrame(UBYTE type, const QByteArray& payload)
{
    cBrioMessage message(std::string_view(payload.constData(), std::size_t(payload.size())), type);
    // The flag asks for the long form, which matters for a seven-byte parameter message, as that
    // exists in both forms.
    message.mLongForm = 1;
    return FrameMessage(message);
}

// Writes the header by hand so that a test can announce a length without supplying the bytes. The
// low byte goes first: 131101 is 0x2001D and becomes 1D 00 02 00.
QByteArray longHeader(UBYTE type, ULONG length)
{
    QByteArray header("\x7f", 1);
    header.append(char(type));
    for (int i = 0; i < 4; ++i)
        header.append(char(length >> (8 * i)));
    return header;
}

const QByteArray kShortPayload = QByteArray::fromHex("07070c03000080");
const QByteArray kShortFrame = QByteArray::fromHex("f7") + kShortPayload;

// The crash-pattern counter is process-wide: start each case from no partial match.
void resetPattern()
{
    // 0xFF does not occur in the pattern, so it ends a partial match and can't begin a new one.
    cBrioConnectionBase::CheckPattern(0xFF);
}

// The byte-at-a-time walk of the deframer, kept plain as the reference for the
// one that takes payloads in runs. The crash-pattern detector is the program's own
// one-byte step.
class cReferenceDeframer
{
public:
    explicit cReferenceDeframer(const LogCapture* capture)
        : mCapture(capture)
    {}
    void Feed(const QByteArray& bytes)
    {
        for (char c : bytes)
            Byte(UBYTE(c));
    }
    QList<QByteArray> deliveries;
    // The number of log lines present at each delivery. Comparing these pins the order between
    // logging and delivering, which two separate lists would not show.
    QList<int> linesBefore;

private:
    void Byte(UBYTE b)
    {
        // Runs before the state is looked at, so a pattern line comes ahead of any line or
        // delivery the same byte causes.
        cBrioConnectionBase::CheckPattern(b);
        switch (mState) {
        case cBrioConnectionBase::Idle:
            if (b == 0x7F) {
                mState = cBrioConnectionBase::Header;
                mPosition = 0;
                mLongForm = true;
            } else if (b == 0xF7) {
                // The short form carries neither type nor length, so the walk goes straight to the
                // body with both filled in.
                mState = cBrioConnectionBase::Body;
                mExpected = 7;
                mType = Ov_MT_PARAM;
                mPayload.clear();
                mLongForm = false;
            } else {
                // The state stays Idle: each stray byte costs one line, and the next frame-start
                // byte is picked up as usual.
                BRIO_LOG_ERROR("BRIO_NO_MESSAGE_BEING_RXED - Unexpected byte:0x%02X", b);
            }
            break;
        case cBrioConnectionBase::Header:
            if (mPosition == 0) {
                mType = b;
                // Cleared here because the length bytes are OR-ed in one at a time; bits of the
                // previous frame would survive.
                mExpected = 0;
                ++mPosition;
                break;
            }
            // Positions 1 to 4 give shifts of 0, 8, 16 and 24. The bytes 1D 00 02 00 add up to
            // 0x1D + 0x20000 = 131101.
            mExpected |= ULONG(b) << (8 * (mPosition - 1));
            if (++mPosition <= 4)
                break;
            mPosition = 0;
            mSkipped = 0;
            mPayload.clear();
            // Length is tested before type, so an oversized frame of unknown type logs the one
            // "too long" line and none per byte.
            if (mExpected > cBrioConnectionBase::kMaxFrameLength) {
                BRIO_LOG_ERROR("Message too long Type:%d Length:%u, skipped", mType, mExpected);
                mQuiet = true;
                mState = cBrioConnectionBase::Skip;
            } else if (mType > 26) {
                BRIO_LOG_ERROR("Unknown MsgType:%d", mType);
                mQuiet = false;
                mState = cBrioConnectionBase::Skip;
                // With length 0 no further byte belongs to this frame. Staying in Skip would
                // swallow the first byte of the next one, so the closing line is logged and the
                // state reset right here.
                if (mExpected == 0) {
                    BRIO_LOG_ERROR("Unknown message %u bytes received", mExpected);
                    mState = cBrioConnectionBase::Idle;
                }
            } else if (mExpected == 0) {
                // An empty message is complete with its header; waiting for a body byte would take
                // one from the next frame.
                Deliver();
            } else {
                mState = cBrioConnectionBase::Body;
            }
            break;
        case cBrioConnectionBase::Body:
            mPayload.append(char(b));
            // Equality is enough because the payload grows by one byte per call and the length is
            // at least 1 in this state.
            if (ULONG(mPayload.size()) == mExpected)
                Deliver();
            break;
        default:
            ++mSkipped;
            if (!mQuiet)
                BRIO_LOG_ERROR("BRIO_UNKNOWN_MESSAGE_BEING_RXED Type:%d", mType);
            // The byte that brings the count up to the announced length is the frame's last, so
            // the following byte is read as Idle again.
            if (mSkipped < mExpected)
                break;
            if (!mQuiet)
                BRIO_LOG_ERROR("Unknown message %u bytes received", mExpected);
            mState = cBrioConnectionBase::Idle;
            break;
        }
    }
    void Deliver()
    {
        mState = cBrioConnectionBase::Idle;
        deliveries.append(describe(mType, mLongForm, mPayload));
        linesBefore.append(mCapture->count());
    }

    // Not owned; the capture must outlive the walk and be the one that receives its log lines.
    const LogCapture* mCapture;
    int mState = cBrioConnectionBase::Idle;
    UBYTE mType = 0;
    bool mLongForm = false;
    bool mQuiet = false;
    ULONG mExpected = 0;
    ULONG mPosition = 0;
    ULONG mSkipped = 0;
    QByteArray mPayload;
};

} // namespace

class tst_BrioConnectionBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { resetPattern(); }

    void framesWholeAndByteByByte()
    {
        const QByteArray stream = kShortFrame + longFrame(Ov_MT_SYNC_REPLY, "state bytes")
            + longFrame(Ov_MT_TIME_REPLY, QByteArray()) + longFrame(Ov_MT_PARAM, kShortPayload);
        // The first and last entries carry the same type and payload and differ only in the
        // long-form flag, so mixing up the forms would show.
        const QList<QByteArray> expected = {
            describe(Ov_MT_PARAM, false, kShortPayload),
            describe(Ov_MT_SYNC_REPLY, true, "state bytes"),
            describe(Ov_MT_TIME_REPLY, true, QByteArray()),
            describe(Ov_MT_PARAM, true, kShortPayload),
        };
        LogCapture cap;
        cRecordingConnection whole;
        whole.Feed(stream);
        QCOMPARE(whole.deliveries, expected);
        QCOMPARE(whole.RxState(), cBrioConnectionBase::Idle);

        cRecordingConnection bytewise;
        bytewise.FeedByteByByte(stream);
        QCOMPARE(bytewise.deliveries, expected);
        QCOMPARE(cap.count(), 0);
    }

    void emptyLongFrameAtItsSixthByte()
    {
        cRecordingConnection connection;
        const QByteArray frame = longHeader(Ov_MT_SYNC, 0);
        // A long header is 1 + 1 + 4 = 6 bytes. Five must deliver nothing, and the sixth must
        // deliver without waiting for more.
        for (int i = 0; i < 5; ++i) {
            connection.Feed(frame.mid(i, 1));
            QVERIFY(connection.deliveries.isEmpty());
        }
        connection.Feed(frame.mid(5, 1));
        QCOMPARE(connection.deliveries, QList<QByteArray>({describe(Ov_MT_SYNC, true, QByteArray())}));
        QCOMPARE(connection.RxState(), cBrioConnectionBase::Idle);
    }

    void unknownTypeSkippedByLength_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        // 26 is the highest type accepted, so 27 is the first unknown one.
        QTest::newRow("27, empty") << 27 << 0;
        QTest::newRow("27, one byte") << 27 << 1;
        QTest::newRow("27, five bytes") << 27 << 5;
        QTest::newRow("255, three bytes") << 255 << 3;
    }
    void unknownTypeSkippedByLength()
    {
        QFETCH(int, type);
        QFETCH(int, length);
        // The skipped bytes look like frame starts; none may be read as one.
        const QByteArray skipped(length, char(0xF7));
        // A valid frame right behind the skipped bytes shows that the skip ended neither a byte
        // early nor a byte late.
        const QByteArray next = longFrame(Ov_MT_TIME_REPLY, "12345678");

        LogCapture cap;
        cRecordingConnection connection;
        connection.Feed(longHeader(UBYTE(type), ULONG(length)) + skipped + next);

        // One line for the type, one for each skipped byte and a closing one: five bytes give
        // seven lines, an empty frame gives two.
        QStringList expected(QStringLiteral("Unknown MsgType:%1").arg(type));
        for (int i = 0; i < length; ++i)
            expected.append(QStringLiteral("BRIO_UNKNOWN_MESSAGE_BEING_RXED Type:%1").arg(type));
        expected.append(QStringLiteral("Unknown message %1 bytes received").arg(length));
        QCOMPARE(cap.lines(), expected);
        QCOMPARE(connection.deliveries, QList<QByteArray>({describe(Ov_MT_TIME_REPLY, true, "12345678")}));
        QCOMPARE(connection.RxState(), cBrioConnectionBase::Idle);
    }

    void strayByteBeforeShortFrame()
    {
        LogCapture cap;
        cRecordingConnection connection;
        connection.Feed(QByteArray("\x55", 1) + kShortFrame);
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("BRIO_NO_MESSAGE_BEING_RXED - Unexpected byte:0x55")));
        QCOMPARE(connection.deliveries, QList<QByteArray>({describe(Ov_MT_PARAM, false, kShortPayload)}));
    }

    void crashPattern_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("found");
        QTest::newRow("pattern") << QByteArray::fromHex("020000000000000c") << 1;
        // The second 02 breaks the match and is not taken as a new first byte, so the correct
        // bytes after it don't count. The matcher is therefore not a plain substring search, and
        // replacing it with one would fail here.
        QTest::newRow("restart ends the match") << QByteArray::fromHex("02020000000000000c") << 0;
        QTest::newRow("twice in a row") << QByteArray::fromHex("020000000000000c020000000000000c") << 2;
        QTest::newRow("one zero short") << QByteArray::fromHex("0200000000000c") << 0;
        // Seven zeros instead of six: the extra one breaks the match just before the final 0C.
        QTest::newRow("after other bytes") << QByteArray::fromHex("0c0c02000000000000000c") << 0;
        QTest::newRow("behind other bytes") << QByteArray::fromHex("0c0c020000000000000c") << 1;
    }
    void crashPattern()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, found);
        // Carried in a frame so that no other line is logged: detection only logs, and the
        // bytes still arrive as the frame's payload.
        LogCapture cap;
        cRecordingConnection connection;
        connection.Feed(longFrame(Ov_MT_DISCOVERY, payload));
        // The total and the count of this text must agree, so no other line may appear beside the
        // pattern lines.
        QCOMPARE(cap.count(), found);
        QCOMPARE(cap.count(QStringLiteral("CheckPattern Crash Pattern Found: 2,0,0,0,0,0,0,C,")), found);
        QCOMPARE(connection.deliveries, QList<QByteArray>({describe(Ov_MT_DISCOVERY, true, payload)}));
    }

    void crashPatternOutsideFrames()
    {
        LogCapture cap;
        cRecordingConnection connection;
        connection.Feed(QByteArray::fromHex("020000000000000c"));
        const QStringList lines = cap.lines();
        // Eight stray bytes log a line each and the pattern adds one. It completes on the eighth
        // byte and is logged before that byte's own line, hence index 7.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(7), QStringLiteral("CheckPattern Crash Pattern Found: 2,0,0,0,0,0,0,C,"));
        QCOMPARE(lines.at(8), QStringLiteral("BRIO_NO_MESSAGE_BEING_RXED - Unexpected byte:0x0C"));
    }

    // A peer may announce any length up to 4 GB. Beyond the largest message the frame is
    // skipped by its length with one line, the receive buffer is never grown, and the
    // next frame is read.
    void oversizeFrameSkipped_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("known type") << int(Ov_MT_SYNC_REPLY);
        QTest::newRow("unknown type") << 27;
    }
    void oversizeFrameSkipped()
    {
        QFETCH(int, type);
        const ULONG length = cBrioConnectionBase::kMaxFrameLength + 1;
        LogCapture cap;
        cRecordingConnection connection;
        // The body consists of 0x7F, so one byte read outside the skip would open a false long
        // frame and swallow the short frame behind it.
        connection.Feed(longHeader(UBYTE(type), length) + QByteArray(qsizetype(length), char(0x7F)) + kShortFrame);
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("Message too long Type:%1 Length:131101, skipped").arg(type)));
        QCOMPARE(connection.deliveries, QList<QByteArray>({describe(Ov_MT_PARAM, false, kShortPayload)}));
        // Recorded at the short frame's delivery, after the oversized one has passed: the buffer
        // still has its usual size.
        QCOMPARE(connection.capacities, QList<ULONG>({cBrioConnectionBase::kMaxFrameLength}));
        QCOMPARE(connection.RxState(), cBrioConnectionBase::Idle);
    }

    void largestFrameDelivered()
    {
        QByteArray payload(qsizetype(cBrioConnectionBase::kMaxFrameLength), Qt::Uninitialized);
        // A period of 251 does not line up with power-of-two offsets, so a block copied to such a
        // wrong place would show. The rising values also contain no crash pattern, which keeps the
        // log empty.
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = char(i % 251);
        LogCapture cap;
        cRecordingConnection connection;
        connection.Feed(longFrame(Ov_MT_SYNC_REPLY, payload));
        QCOMPARE(connection.deliveries.size(), 1);
        QVERIFY(connection.deliveries.first() == describe(Ov_MT_SYNC_REPLY, true, payload));
        QCOMPARE(connection.capacities, QList<ULONG>({cBrioConnectionBase::kMaxFrameLength}));
        QCOMPARE(cap.count(), 0);
    }

    void hugeAnnouncedLength()
    {
        LogCapture cap;
        cRecordingConnection connection;
        // The largest length four bytes can hold. It must be kept unsigned, both in the comparison
        // with the limit and in the log line.
        connection.Feed(longHeader(Ov_MT_SYNC_REPLY, 0xFFFFFFFFu));
        connection.Feed(QByteArray(4096, char(0xF7)));
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("Message too long Type:4 Length:4294967295, skipped")));
        // 4096 bytes are far from the announced length, so the connection is still skipping and
        // has read none of the 0xF7 bytes as a frame.
        QCOMPARE(connection.RxState(), cBrioConnectionBase::Skip);
        QVERIFY(connection.deliveries.isEmpty());
    }

    // A stream of mixed frames and bad input, cut at random points, gives the same
    // deliveries and the same log lines as when it arrives whole.
    void randomSplits()
    {
        // A fixed seed gives the same stream on each run with the same standard library, so a
        // failure can be repeated.
        std::mt19937 random(20240101);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto bytes = [&](int length) {
            QByteArray out(length, Qt::Uninitialized);
            for (char& c : out)
                c = char(pick(0, 255));
            return out;
        };

        QByteArray stream;
        QList<QByteArray> expected;
        for (int i = 0; i < 300; ++i) {
            // Of 40 equally likely kinds, 16 are short frames, 16 long ones up to 3000 bytes, 2
            // large ones, 2 stray bytes, 3 unknown types and 1 an oversized frame. Only the first
            // three add to the expected deliveries; the others just log.
            const int kind = pick(0, 39);
            if (kind < 16) {
                const QByteArray payload = bytes(7);
                stream += QByteArray("\xf7", 1) + payload;
                expected.append(describe(Ov_MT_PARAM, false, payload));
            } else if (kind < 32) {
                const UBYTE type = UBYTE(pick(0, 26));
                // Half the payloads have at most 16 bytes, which packs many frame boundaries into
                // the stream.
                const QByteArray payload = bytes(pick(0, 1) ? pick(0, 16) : pick(17, 3000));
                stream += longFrame(type, payload);
                expected.append(describe(type, true, payload));
            } else if (kind < 34) {
                const UBYTE type = UBYTE(pick(0, 26));
                const QByteArray payload = bytes(pick(1581, int(cBrioConnectionBase::kMaxFrameLength)));
                stream += longFrame(type, payload);
                expected.append(describe(type, true, payload));
            } else if (kind < 36) {
                stream += QByteArray("\x55", 1);
            } else if (kind < 39) {
                const int length = pick(0, 12);
                stream += longHeader(UBYTE(pick(27, 255)), ULONG(length)) + bytes(length);
            } else {
                const ULONG length = ULONG(pick(131101, 131200));
                stream += longHeader(UBYTE(pick(0, 255)), length) + bytes(int(length));
            }
        }

        QStringList wholeLines;
        {
            LogCapture cap;
            cRecordingConnection whole;
            whole.Feed(stream);
            QCOMPARE(whole.deliveries.size(), expected.size());
            QVERIFY(whole.deliveries == expected);
            QCOMPARE(whole.RxState(), cBrioConnectionBase::Idle);
            wholeLines = cap.lines();
        }
        // Without bad input in the stream, comparing log lines below would prove nothing.
        QVERIFY(!wholeLines.isEmpty());

        for (int round = 0; round < 10; ++round) {
            // The previous run may have ended in the middle of a pattern, which could add or hide
            // a line at the start of this one.
            resetPattern();
            LogCapture cap;
            cRecordingConnection split;
            for (qsizetype at = 0; at < stream.size();) {
                // Three in four pieces are 1 to 12 bytes long and cut inside headers and short
                // frames; the rest can span many frames. The minimum trims the last piece so the
                // loop ends exactly at the stream's end.
                const qsizetype chunk
                    = std::min<qsizetype>(pick(0, 3) ? pick(1, 12) : pick(13, 70000), stream.size() - at);
                split.Feed(stream.mid(at, chunk));
                at += chunk;
            }
            QCOMPARE(split.deliveries.size(), expected.size());
            QVERIFY2(split.deliveries == expected, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(cap.lines(), wholeLines);
        }
    }

    // Payloads are taken in runs: a stream full of crash-pattern pieces, frame starts
    // and bytes of unknown and oversized frames must give the deliveries, the log
    // lines and the order between the two of the byte-at-a-time walk, fed whole, in
    // random pieces and a byte per call.
    void runsMatchTheByteWalk()
    {
        std::mt19937 random(20261217);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const QByteArray pattern = QByteArray::fromHex("020000000000000c");
        // Purely random bytes would hardly ever form the pattern. About a third of the steps add
        // its first 1 to 8 bytes and a fifth a lone 02 or 00, so full, broken and restarted
        // matches are common. The final cut may split one more.
        auto bytes = [&](int length) {
            QByteArray out;
            while (out.size() < length) {
                const int kind = pick(0, 9);
                if (kind < 3)
                    out += pattern.left(pick(1, 8));
                else if (kind < 5)
                    out += char(pick(0, 1) ? 0x02 : 0x00);
                else
                    out += char(pick(0, 255));
            }
            return out.left(length);
        };
        QByteArray stream;
        for (int i = 0; i < 400; ++i) {
            const int kind = pick(0, 19);
            if (kind < 6)
                stream += QByteArray("\xf7", 1) + bytes(7);
            else if (kind < 14)
                stream += longFrame(UBYTE(pick(0, 26)), bytes(pick(0, 1) ? pick(0, 20) : pick(21, 2000)));
            else if (kind < 16)
                stream += pattern.left(pick(1, 8));
            else if (kind < 18) {
                const int length = pick(0, 10);
                stream += longHeader(UBYTE(pick(27, 255)), ULONG(length)) + bytes(length);
            } else {
                const ULONG length = ULONG(pick(131101, 131300));
                stream += longHeader(UBYTE(pick(0, 255)), length) + bytes(int(length));
            }
        }

        // Each delivery with the number of lines logged before it.
        struct sRun
        {
            QList<QByteArray> deliveries;
            QList<int> linesBefore;
            QStringList lines;
        };
        class cOrderConnection : public cRecordingConnection
        {
        public:
            explicit cOrderConnection(LogCapture* capture)
                : mCapture(capture)
            {}
            void DeliverMessage(cBrioMessage& message) override
            {
                // The base class logs nothing, so the count taken afterwards is still the number
                // of lines before this delivery.
                cRecordingConnection::DeliverMessage(message);
                linesBefore.append(mCapture->count());
            }
            QList<int> linesBefore;

        private:
            LogCapture* mCapture;
        };
        // Feeds the stream to a fresh connection and returns what it recorded. A piece of 0 means
        // the whole stream at once, a positive value a fixed size, and a negative one random
        // sizes.
        auto run = [&](int piece) {
            resetPattern();
            LogCapture cap;
            cOrderConnection connection(&cap);
            for (qsizetype at = 0; at < stream.size();) {
                qsizetype chunk = piece == 0 ? stream.size() : piece;
                if (piece < 0)
                    chunk = pick(0, 2) ? pick(1, 9) : pick(10, 40000);
                chunk = std::min<qsizetype>(chunk, stream.size() - at);
                connection.Feed(stream.mid(at, chunk));
                at += chunk;
            }
            return sRun {connection.deliveries, connection.linesBefore, cap.lines()};
        };
        sRun reference;
        {
            resetPattern();
            LogCapture cap;
            cReferenceDeframer walk(&cap);
            walk.Feed(stream);
            reference = {walk.deliveries, walk.linesBefore, cap.lines()};
        }
        // Guards the comparison itself: with few patterns or deliveries in the stream, equal
        // results would say little about the runs.
        QVERIFY(reference.lines.filter(QStringLiteral("Crash Pattern Found")).size() > 50);
        QVERIFY(reference.deliveries.size() > 200);
        // The two random passes cut differently because the generator carries on between them.
        // Pieces of 7 drift against the eight-byte short frames, so cuts fall at changing places.
        for (int piece : {0, -1, -1, 7, 1}) {
            const sRun other = run(piece);
            QVERIFY(other.deliveries == reference.deliveries);
            QCOMPARE(other.linesBefore, reference.linesBefore);
            QCOMPARE(other.lines, reference.lines);
        }
    }
};

QTEST_GUILESS_MAIN(tst_BrioConnectionBase)
#include "tst_brioconnectionbase.moc"
