/*
 * Sends hand-built name and colour messages to the recipient in a new test system and checks what
 * is stored, what is read back and whether subscribers are told. Message builds the bytes, Send
 * passes them on locally, and Field reads a stored name as raw bytes. Names live in a fixed field
 * of 13 bytes that keeps at most six characters; a colour is a 32-bit value with an index. An item
 * without a field still informs its subscribers, but the whole state must stay as it was.
 */
#include "mirror/surface/MidiRecipient.h"
#include "mirror/mixing/NameAndColorRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// A name or colour message: byte 3 the item type, byte 4 the index, the payload from byte 7.
cBrioMessage Message(UBYTE param, UBYTE type, UBYTE index, const QByteArray& payload)
{
    cBrioMessage message(ULONG(kParamMessageLength + payload.size()), Ov_MT_PARAM);
    message.Clear();
    // Only a payload makes the message long. With none it is a bare header, which the tests below
    // use to clear a stored name or colour.
    message.mLongForm = payload.isEmpty() ? 0 : 1;
    message[0] = DEST_NAMECOLOUR;
    message[1] = DEST_NAMECOLOUR;
    message[2] = param;
    message[3] = type;
    message[4] = index;
    std::memcpy(message.GetData() + kParamMessageLength, payload.constData(), std::size_t(payload.size()));
    return message;
}

// Copies the full field with its padding, so a comparison also sees bytes left over behind the
// text. Null gives an empty array, which the table of names uses for an item without a name field.
QByteArray Field(const UBYTE* name)
{
    return name ? QByteArray(reinterpret_cast<const char*>(name), int(kNVNameLength)) : QByteArray();
}

} // namespace

class tst_NameAndColorRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cNameAndColorRecipient* mNames = nullptr;
    cMidiRecipient* mMidi = nullptr;

    void Send(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mNames = mSystem->Install<cNameAndColorRecipient>(DEST_NAMECOLOUR);
        mMidi = mSystem->Install<cMidiRecipient>(DEST_MIDI);
    }
    void cleanup() { mSystem.reset(); }

    void names_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("stored"); // empty: the item has no name field
        // Six characters plus seven zeros make up the 13 bytes. Vocals2 loses its seventh
        // character whether or not a terminator follows it.
        const QByteArray six = QByteArray("Vocals", 6) + QByteArray(7, '\0');
        QTest::newRow("channel, seven characters") << 0 << 5 << QByteArray("Vocals2\0", 8) << six;
        QTest::newRow("channel, no terminator") << 0 << 121 << QByteArray("Vocals2") << six;
        QTest::newRow("channel, no text") << 0 << 7 << QByteArray() << QByteArray(13, '\0');
        QTest::newRow("short text") << 1 << 7 << QByteArray("Dr", 2) << QByteArray("Dr", 2) + QByteArray(11, '\0');
        QTest::newRow("mute group") << 2 << 0 << QByteArray("Band\0", 5) << QByteArray("Band") + QByteArray(9, '\0');
        QTest::newRow("MIDI strip") << 3 << 31 << QByteArray("Keys\0", 5) << QByteArray("Keys") + QByteArray(9, '\0');
        // Channel 121 above still has a name field and 122 does not, so the limit lies between
        // them. DCA 7 and DCA 8 mark the same kind of limit.
        QTest::newRow("channel 122") << 0 << 122 << QByteArray("X\0", 2) << QByteArray();
        QTest::newRow("mute group 9") << 2 << 9 << QByteArray("X\0", 2) << QByteArray();
        QTest::newRow("DCA 8") << 1 << 8 << QByteArray("X\0", 2) << QByteArray();
        QTest::newRow("MIDI strip 40") << 3 << 40 << QByteArray("X\0", 2) << QByteArray();
    }
    void names()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, stored);
        // The non-zero fill shows that the recipient clears the rest of the field behind a short
        // text. It has to come before the state is copied, so that only the message can make a
        // difference.
        if (UBYTE* field = mNames->GetNamePointer(UBYTE(type), UWORD(index)))
            std::memset(field, 'z', kNVNameLength);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_NAMECOLOUR, 7, UWORD(index));
        Send(Message(7, UBYTE(type), UBYTE(index), payload));
        QCOMPARE(probe.received, 1); // informed even where nothing is stored

        const void* data = nullptr;
        // The length is 13 even for DCA 8, which has no name, so a caller has to test the pointer
        // to learn that there is none.
        QCOMPARE(mNames->GetNVValueForParam(UWORD(index), UBYTE(type), 7, &data), ULONG(13));
        QCOMPARE(Field(static_cast<const UBYTE*>(data)), stored);
        if (stored.isEmpty())
            QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
    }

    void nameFromDestinationZero()
    {
        // The console's answer to a name request arrives on destination 0, parameter 7.
        cBrioMessage answer = Message(7, 0, 3, QByteArray("Guitar\0", 7));
        answer[1] = DEST_REGISTRY;
        cProbe request;
        mSystem->AddToInformListAt(&request, DEST_NAMECOLOUR, 12, 3);
        // Called directly, so the result does not depend on how the system would route a message
        // whose byte 1 names another destination.
        mNames->EntrypointMessage(answer, nullptr);
        QCOMPARE(Field(mNames->GetNamePointer(0, 3)), QByteArray("Guitar") + QByteArray(7, '\0'));

        const QByteArray name = Field(mNames->GetNamePointer(0, 4));
        // Parameter 12 carries text here as well, but it must not reach the name field: the name
        // of channel 4 is read first and has to survive.
        Send(Message(12, 0, 4, QByteArray("Other\0", 6)));
        QCOMPARE(Field(mNames->GetNamePointer(0, 4)), name);
        QCOMPARE(request.received, 0);
    }

    void colours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("stored");
        QTest::newRow("input") << 0 << 2 << true;
        QTest::newRow("main mix") << 0 << 104 << true;
        QTest::newRow("DCA 7") << 1 << 7 << true;
        QTest::newRow("DCA 8") << 1 << 8 << false;
        QTest::newRow("channel 122") << 0 << 122 << false;
        // Mute groups take names but have no colour, so type 2 is refused here even for a low
        // index.
        QTest::newRow("mute group") << 2 << 1 << false;
    }
    void colours()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, stored);
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_NAMECOLOUR, 13, UWORD(index));
        // The first four bytes are the value with the lowest byte first, so 11 22 33 44 reads back
        // as 0x44332211. The fifth byte is the index, 5.
        Send(Message(13, UBYTE(type), UBYTE(index), QByteArray("\x11\x22\x33\x44\x05", 5)));
        QCOMPARE(probe.received, 1);
        // Capturing starts after the message, so the count covers the read alone. Asking for the
        // colour of an item that has none must not log either.
        LogCapture cap;
        const void* data = nullptr;
        const ULONG colourIndex = mNames->GetNVValueForParam(UWORD(index), UBYTE(type), 13, &data);
        QCOMPARE(cap.count(), 0);
        if (!stored) {
            QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
            return;
        }
        QCOMPARE(colourIndex, ULONG(5));
        QCOMPARE(static_cast<const sNVColour*>(data)->value, ULONG(0x44332211));

        // An empty payload is a valid message that sets value and index to zero, unlike the
        // two-byte payload in the next test.
        Send(Message(13, UBYTE(type), UBYTE(index), QByteArray()));
        QCOMPARE(mNames->GetNVValueForParam(UWORD(index), UBYTE(type), 13, &data), ULONG(0));
        QCOMPARE(static_cast<const sNVColour*>(data)->value, ULONG(0));
    }

    // A payload that is neither empty nor complete is dropped as a whole: it is logged once,
    // nobody is informed and the old colour stays.
    void shortColourIsDropped()
    {
        const sNVColour before = mSystem->State().channels[2].colour;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_NAMECOLOUR, 13, 2);
        LogCapture cap;
        Send(Message(13, 0, 2, QByteArray("\x11\x22", 2)));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("colour of 2 bytes dropped"), 1);
        QVERIFY(std::memcmp(&before, &mSystem->State().channels[2].colour, sizeof before) == 0);
    }

    void unhandledParamsAndTypes()
    {
        LogCapture cap;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_NAMECOLOUR, 9, 0);
        Send(Message(9, 0, 0, QByteArray()));
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count("cNameAndColorRecipient SetNVValueForParam Unhandled Param:9"), 1);
        QCOMPARE(mNames->GetNVValueForParam(0, 0, 9, nullptr), ULONG(0));
        QCOMPARE(cap.count("cNameAndColorRecipient GetNVValueForParam Unhandled Param:9"), 1);
        QVERIFY(!mNames->GetNamePointer(4, 0));
        QCOMPARE(cap.count("cNameAndColorRecipient::GetNamePointer - Unhandled Type (4)"), 1);
        QVERIFY(!mNames->GetColorPointer(2, 0));
        QCOMPARE(cap.count("cNameAndColorRecipient::GetColorPointer - Unhandled Type (2)"), 1);
    }

    void writerAndDefaults()
    {
        // WriteName cuts like a message does: the sixth character kept is the space after Drums.
        QVERIFY(mNames->WriteName(1, 0, "Drums and more"));
        QCOMPARE(Field(mNames->GetNamePointer(1, 0)), QByteArray("Drums ") + QByteArray(7, '\0'));
        QVERIFY(!mNames->WriteName(2, 8, "x"));

        // Only the channels of the table are cleared.
        QVERIFY(GetChannelType(0) != CH_TYPE_INVALID);
        QCOMPARE(GetChannelType(121), CH_TYPE_INVALID);
        // Both channels start from a non-default index. Channel 0 has a type and goes from 3 to 0,
        // while channel 121 lies in the state without a type and keeps its 3.
        mSystem->State().channels[0].colour.index = 3;
        mSystem->State().channels[121].colour.index = 3;
        mNames->InitDefaults();
        QCOMPARE(int(mSystem->State().channels[0].colour.index), 0);
        QCOMPARE(int(mSystem->State().channels[121].colour.index), 3);
    }
};

QTEST_GUILESS_MAIN(tst_NameAndColorRecipient)
#include "tst_nameandcolorrecipient.moc"
