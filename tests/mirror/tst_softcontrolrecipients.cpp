/*
 * Delivers hand-built messages to the recipients for soft keys, soft rotaries, surface options and
 * control slots, then checks what was stored and who was told. Bytes builds a message, the system
 * routes it by its destination byte, and the recipient writes into the shared sNVData and informs
 * the registered probes. The recipients differ in the index they inform on and in whether bad
 * input still informs, and the tests pin down both. Comparing the whole sNVData with an earlier
 * copy shows that a message stored nothing. Soft-key checks also depend on the channel type table,
 * which has to be rebuilt after a stereo link changes and is reset after each test.
 */
#include "mirror/surface/SoftKeyRecipient.h"
#include "mirror/surface/SoftRotaryRecipient.h"
#include "mirror/surface/SurfaceOptionsRecipient.h"
#include "mirror/surface/TZControlRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The payload starts at byte 2 with the parameter, followed by the key, rotary or slot index at
// byte 3.
cBrioMessage Bytes(UBYTE destination, std::vector<UBYTE> payload)
{
    cBrioMessage message(ULONG(2 + payload.size()), Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = destination;
    message[PARAM_BYTE_DEST] = destination;
    for (std::size_t i = 0; i < payload.size(); ++i)
        message[ULONG(2 + i)] = payload[i];
    // Five payload bytes make the ordinary seven-byte message; any other size has to be flagged as
    // long form.
    message.mLongForm = payload.size() != 5;
    return message;
}

} // namespace

// Each test and data row gets a new system, so keys and slots can be set freely without restoring
// them.
class tst_SoftControlRecipients : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // These pointers refer to recipients installed in mSystem and are renewed by init together
    // with it.
    cSoftKeyRecipient* mKeys = nullptr;
    cSoftRotaryRecipient* mRotaries = nullptr;
    cTZControlRecipient* mControl = nullptr;

    // Returns the key inside the running state, so tests can prepare a value and later see what a
    // message did to it. The reference is good only while this system lives.
    sNVSoftKey& Key(UBYTE k) { return mSystem->State().softKeys[k]; }
    // Takes the tab first, whereas a message carries the slot at byte 3 and the tab at byte 4.
    sNVControlSlot& Slot(UBYTE tab, UBYTE slot) { return mSystem->State().controlTabs[tab].slots[slot]; }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mKeys = mSystem->Install<cSoftKeyRecipient>(DEST_SOFTKEY);
        mRotaries = mSystem->Install<cSoftRotaryRecipient>(DEST_SOFTROTARY);
        // No pointer is kept for this one; the test that needs it asks the system by destination.
        mSystem->Install<cSurfaceOptionsRecipient>(DEST_SURF_OPTS);
        mControl = mSystem->Install<cTZControlRecipient>(DEST_TZCONTROL_SETUP);
    }
    // The channel type table does not go away with the system, so a stereo link set by one test
    // would still decide key validity in the next.
    void cleanup()
    {
        mSystem.reset();
        ResetChannelTypeTable();
    }

    void softKeyAssignmentIsStoredAndInformedOnTheKey_data()
    {
        QTest::addColumn<UBYTE>("type");
        QTest::addColumn<UBYTE>("byte5");
        QTest::addColumn<UBYTE>("byte6");
        QTest::addColumn<UBYTE>("subtype");
        QTest::addColumn<UWORD>("value");
        // For type 5 both bytes form one number, low byte first: 0x2B + 0x01 * 256 = 299, and the
        // subtype becomes 0. In the other rows byte 5 is the subtype and byte 6 the value.
        QTest::newRow("recall scene 299") << UBYTE(5) << UBYTE(0x2B) << UBYTE(0x01) << UBYTE(0) << UWORD(299);
        QTest::newRow("tap tempo") << UBYTE(4) << UBYTE(2) << UBYTE(7) << UBYTE(2) << UWORD(7);
        // 0xFF has to arrive as 255, not sign-extended. Assigning stores it as it comes; validity
        // is checked elsewhere.
        QTest::newRow("midi note") << UBYTE(23) << UBYTE(15) << UBYTE(0xFF) << UBYTE(15) << UWORD(255);
    }
    void softKeyAssignmentIsStoredAndInformedOnTheKey()
    {
        QFETCH(UBYTE, type);
        QFETCH(UBYTE, byte5);
        QFETCH(UBYTE, byte6);
        QFETCH(UBYTE, subtype);
        QFETCH(UWORD, value);
        cProbe onKey;
        cProbe onZero;
        // Soft keys inform listeners on the key's own index. The second probe, on index 0, has to
        // stay silent.
        mSystem->AddToInformListAt(&onKey, DEST_SOFTKEY, 12, 9);
        mSystem->AddToInformListAt(&onZero, DEST_SOFTKEY, 12, 0);
        // A nonzero start value makes it visible that an assignment clears this field.
        Key(9).extra = 0xDEADBEEF;
        mSystem->Receive(Bytes(DEST_SOFTKEY, {12, 9, type, byte5, byte6}));
        QCOMPARE(Key(9).type, type);
        QCOMPARE(Key(9).subtype, subtype);
        QCOMPARE(Key(9).value, value);
        QCOMPARE(Key(9).extra, ULONG(0));
        QCOMPARE(onKey.received, 1);
        QCOMPARE(onZero.received, 0);
        // The same assignment again still zeroes the ULONG.
        Key(9).extra = 5;
        mSystem->Receive(Bytes(DEST_SOFTKEY, {12, 9, type, byte5, byte6}));
        QCOMPARE(Key(9).extra, ULONG(0));
        // Serialised back into the same payload.
        cBrioMessage out = ProcessingTest::ParamMessage(DEST_SOFTKEY, 0, 0, 0, 0);
        Key(9).Serialise(9, out);
        // Only type 5 uses byte 6 as a high byte, so 299 splits back into 0x2B and 0x01. For the
        // other types the low byte of the value goes there.
        const std::vector<UBYTE> expected {12, 9, type, byte5, type == 5 ? byte6 : UBYTE(value)};
        for (ULONG i = 0; i < 5; ++i)
            QCOMPARE(out[2 + i], expected[i]);
    }

    void softKeyBadInputIsDropped()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        // Listening on all channels catches an inform under whatever index a bad message names.
        mSystem->AddToAllChannelInformList(&probe, DEST_SOFTKEY, 12);
        mSystem->AddToAllChannelInformList(&probe, DEST_SOFTKEY, 14);
        LogCapture cap;
        // Keys run from 0 to 31, so 32 is the first index outside the array.
        mSystem->Receive(Bytes(DEST_SOFTKEY, {12, 32, 1, 0, 0}));
        mSystem->Receive(Bytes(DEST_SOFTKEY, {12, 255, 1, 0, 0}));
        mSystem->Receive(Bytes(DEST_SOFTKEY, {12, 1, 1, 0})); // six bytes
        mSystem->Receive(Bytes(DEST_SOFTKEY, {14, 1, 1, 0, 0})); // not a soft-key parameter
        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        // Starting from a non-null pointer proves that the call itself sets null for a key out of
        // range.
        const void* data = &before;
        QCOMPARE(mKeys->GetNVValueForParam(32, 0, 12, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(nullptr));
        mKeys->GetNVValueForParam(3, 0, 12, &data);
        // The pointer leads to the key in the running state, not to a copy.
        QCOMPARE(data, static_cast<const void*>(&Key(3)));
    }

    // Parameter 13 reaches the listeners on the key's index but leaves every stored byte as it
    // was.
    void softKeyParameter13OnlyInforms()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SOFTKEY, 13, 4);
        mSystem->Receive(Bytes(DEST_SOFTKEY, {13, 4, 1, 2, 3}));
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
    }

    void softKeyValidity_data()
    {
        QTest::addColumn<UBYTE>("type");
        QTest::addColumn<UBYTE>("subtype");
        QTest::addColumn<UWORD>("value");
        QTest::addColumn<bool>("valid");
        // An unassigned key is valid whatever its subtype and value hold.
        QTest::newRow("unassigned") << UBYTE(0) << UBYTE(9) << UWORD(999) << true;
        QTest::newRow("mute of input 0") << UBYTE(1) << UBYTE(0) << UWORD(0) << true;
        QTest::newRow("mute of channel 122") << UBYTE(1) << UBYTE(0) << UWORD(122) << false;
        // Cut to one byte, 300 would become 44 and look like a low channel, so this row shows that
        // the full 16-bit value is checked.
        QTest::newRow("mute of channel 300") << UBYTE(1) << UBYTE(0) << UWORD(300) << false;
        QTest::newRow("mute group 31") << UBYTE(2) << UBYTE(0) << UWORD(31) << true;
        QTest::newRow("mute group 32") << UBYTE(2) << UBYTE(0) << UWORD(32) << false;
        QTest::newRow("dca mute 8") << UBYTE(3) << UBYTE(0) << UWORD(8) << false;
        // Some types restrict the subtype as well as the value: tap tempo refuses subtype 0 here
        // and accepts 3 below.
        QTest::newRow("tap tempo sub 0") << UBYTE(4) << UBYTE(0) << UWORD(1) << false;
        QTest::newRow("tap tempo sub 3") << UBYTE(4) << UBYTE(3) << UWORD(7) << true;
        QTest::newRow("recall scene 299") << UBYTE(5) << UBYTE(0) << UWORD(299) << true;
        QTest::newRow("recall scene 300") << UBYTE(5) << UBYTE(0) << UWORD(300) << false;
        QTest::newRow("store sub 1") << UBYTE(6) << UBYTE(1) << UWORD(0) << false;
        QTest::newRow("go sub 4") << UBYTE(7) << UBYTE(4) << UWORD(10) << true;
        QTest::newRow("go sub 2") << UBYTE(7) << UBYTE(2) << UWORD(10) << false;
        QTest::newRow("pafl clear") << UBYTE(12) << UBYTE(7) << UWORD(7) << true;
        QTest::newRow("stereo play 6") << UBYTE(13) << UBYTE(0) << UWORD(6) << false;
        QTest::newRow("daw 1") << UBYTE(17) << UBYTE(0) << UWORD(1) << true;
        QTest::newRow("mix select group 72") << UBYTE(19) << UBYTE(0) << UWORD(72) << true;
        // Channel 5 may be muted by a key but cannot be a mix select target, so each type has its
        // own idea of a usable channel.
        QTest::newRow("mix select input 5") << UBYTE(19) << UBYTE(0) << UWORD(5) << false;
        QTest::newRow("amm channel 47") << UBYTE(22) << UBYTE(0) << UWORD(47) << true;
        QTest::newRow("amm channel 48") << UBYTE(22) << UBYTE(0) << UWORD(48) << false;
        QTest::newRow("program change sub 16") << UBYTE(24) << UBYTE(16) << UWORD(0) << false;
        QTest::newRow("midi note 128") << UBYTE(23) << UBYTE(0) << UWORD(128) << false;
        // 255 is accepted as an exception, while 8 in the next row is already too large.
        QTest::newRow("dca spill 255") << UBYTE(25) << UBYTE(0) << UWORD(255) << true;
        QTest::newRow("dca spill 8") << UBYTE(25) << UBYTE(0) << UWORD(8) << false;
        QTest::newRow("select") << UBYTE(26) << UBYTE(0) << UWORD(0) << false;
        QTest::newRow("ch to all mix") << UBYTE(27) << UBYTE(0) << UWORD(0) << false;
        QTest::newRow("28") << UBYTE(28) << UBYTE(0) << UWORD(0) << false;
        // Type 29 is accepted with arbitrary numbers although its neighbours 28 and 30 are
        // refused, so the check cannot be reduced to an upper limit on the type.
        QTest::newRow("29") << UBYTE(29) << UBYTE(3) << UWORD(500) << true;
        QTest::newRow("30") << UBYTE(30) << UBYTE(0) << UWORD(0) << false;
        QTest::newRow("255") << UBYTE(255) << UBYTE(0) << UWORD(0) << false;
    }
    void softKeyValidity()
    {
        QFETCH(UBYTE, type);
        QFETCH(UBYTE, subtype);
        QFETCH(UWORD, value);
        QFETCH(bool, valid);
        QCOMPARE(cSoftKeyRecipient::SoftKeyIsValid(type, subtype, value), valid);
    }

    void stageOneClearsKeysThatAreNoLongerValid()
    {
        // The initialisers run value, type, subtype, extra. This key is type 27 with extra 7, a
        // type that validity refuses.
        Key(0) = {0, 27, 0, 7};
        Key(1) = {0, 29, 0, 0};
        // Type 25 with its exceptional value 255 has to survive the check.
        Key(2) = {255, 25, 0, 0};
        // Type 7 with subtype 2 is refused for its subtype, not for its value.
        Key(3) = {5, 7, 2, 0};
        Key(4) = {10, 1, 0, 0};
        Key(5) = {2, 1, 0, 0};
        // Inputs 2 and 3 linked: channel 3 is the right half and is no channel of its own.
        mSystem->State().SetInputStereoLink(2, true);
        Key(6) = {3, 1, 0, 0};
        // The table has to be rebuilt after the link is set, or channel 3 would still count as a
        // channel and key 6 would survive. Key 5 mutes channel 2, the left half, and stays.
        BuildChannelTypeTable(mSystem->State().mixerConfig, mSystem->Live());
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_SOFTKEY, 12);
        // The refresh stage must leave an invalid key alone; clearing belongs to the check stage
        // sent next.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH, 1);
        QCOMPARE(Key(0).type, UBYTE(27));
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, 1);
        QCOMPARE(Key(0).type, UBYTE(0));
        QCOMPARE(Key(0).extra, ULONG(7)); // the ULONG stays
        QCOMPARE(Key(1).type, UBYTE(29));
        QCOMPARE(Key(2).value, UWORD(255));
        QCOMPARE(Key(3).type, UBYTE(0));
        QCOMPARE(Key(4).type, UBYTE(1));
        QCOMPARE(Key(5).value, UWORD(2));
        QCOMPARE(Key(6).type, UBYTE(0));
        // Clearing resets the value along with the type, so the 3 is gone too.
        QCOMPARE(Key(6).value, UWORD(0));
        // Keys are cleared silently, so a listener on parameter 12 does not learn of it this way.
        QCOMPARE(probe.received, 0);
    }

    void nameTables_data()
    {
        // This number is a position in the tables array of nameTables, so the two have to stay in
        // the same order: types, transport, MMC, DAW, SUB, rotary.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text"); // null: a null text
        QTest::addColumn<QString>("log");
        QTest::newRow("type 0") << 0 << 0 << "Unassigned"
                                << "";
        QTest::newRow("type 19") << 0 << 19 << "Mix select"
                                 << "";
        QTest::newRow("type 27") << 0 << 27 << "Ch to All Mix"
                                 << "";
        // An index past the end yields an empty string, not null, and one log line.
        QTest::newRow("type 28") << 0 << 28 << ""
                                 << "TypeStringFromType(28) Arg too large";
        QTest::newRow("transport 5") << 1 << 5 << "Rec / Stop"
                                     << "";
        // Transport 6 yields a null pointer without a log line, while 28 yields an empty string
        // and the same log text as the type lookup. Code that prints a transport name has to be
        // ready for null.
        QTest::newRow("transport 6") << 1 << 6 << QString() << "";
        QTest::newRow("transport 28") << 1 << 28 << ""
                                      << "TypeStringFromType(28) Arg too large";
        QTest::newRow("mmc 4") << 2 << 4 << "FFwd"
                               << "";
        QTest::newRow("mmc 6") << 2 << 6 << ""
                               << "SoftKeyMMCStringFromIndex(6) Arg too large";
        QTest::newRow("daw 1") << 3 << 1 << "Bank Down"
                               << "";
        QTest::newRow("daw 2") << 3 << 2 << ""
                               << "SoftKeyDAWStringFromIndex(2) Arg too large";
        QTest::newRow("sub 3") << 4 << 3 << "Left & Right"
                               << "";
        QTest::newRow("sub 5") << 4 << 5 << ""
                               << "SoftKeySUBStringFromIndex(5) Arg too large";
        QTest::newRow("rotary 16") << 5 << 16 << "PAFL Listen Level"
                                   << "";
        QTest::newRow("rotary 8") << 5 << 8 << "HPF Frequency"
                                  << "";
        QTest::newRow("rotary 17") << 5 << 17 << ""
                                   << "SoftRotaryTypeStringFromType(17) Arg too large";
    }
    void nameTables()
    {
        QFETCH(int, table);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, log);
        using tName = const char* (*)(UBYTE);
        // The lookups share one signature, so a single test body covers them through function
        // pointers.
        const tName tables[]
            = {cSoftKeyRecipient::SoftKeyTypeStringFromType, cSoftKeyRecipient::SoftKeyTransportStringFromType,
                cSoftKeyRecipient::SoftKeyMMCStringFromIndex, cSoftKeyRecipient::SoftKeyDAWStringFromIndex,
                cSoftKeyRecipient::SoftKeySUBStringFromIndex, cSoftRotaryRecipient::SoftRotaryTypeStringFromType};
        LogCapture cap;
        const char* name = tables[table](UBYTE(index));
        // A default QString is null while one made from "" is merely empty, which is how the rows
        // tell a null result from an empty one.
        if (text.isNull())
            QVERIFY(!name);
        else
            QCOMPARE(QString::fromLatin1(name), text);
        // The full list of lines is compared, so an unexpected extra log line fails the row as
        // well.
        QCOMPARE(cap.lines(), log.isEmpty() ? QStringList() : QStringList {log});
    }

    void typeStringOfAKey()
    {
        // 31 is the last key. Asking for 32 below is logged under this function's own name, before
        // any type could be looked up.
        Key(31).type = 16;
        QCOMPARE(QString::fromLatin1(mKeys->TypeStringFromSoftKey(31)), QStringLiteral("MMC"));
        LogCapture cap;
        QCOMPARE(QString::fromLatin1(mKeys->TypeStringFromSoftKey(32)), QString());
        QCOMPARE(cap.lines(), QStringList {"TypeStringFromSoftKey(32) Arg too large"});
    }

    void softRotaryAssignmentInformsIndexZero()
    {
        cProbe onZero;
        cProbe onThree;
        // Unlike soft keys, rotaries inform on index 0 whichever rotary was assigned, so the probe
        // on index 3 gets nothing.
        mSystem->AddToInformListAt(&onZero, DEST_SOFTROTARY, 14, 0);
        mSystem->AddToInformListAt(&onThree, DEST_SOFTROTARY, 14, 3);
        sNVSoftRotary& rotary = mSystem->State().softRotaries[3];
        // The value belongs to the rotary, not to its assignment, and has to outlast a new
        // assignment. A soft key, in contrast, loses its extra field.
        rotary.value = 77;
        // The four assignment bytes follow the index, which makes this message eight bytes long.
        mSystem->Receive(Bytes(DEST_SOFTROTARY, {14, 3, 9, 8, 7, 6}));
        QCOMPARE(onZero.received, 1);
        QCOMPARE(onThree.received, 0);
        QCOMPARE(rotary.assignment[0], UBYTE(9));
        QCOMPARE(rotary.assignment[3], UBYTE(6));
        QCOMPARE(rotary.value, ULONG(77));
        const void* data = nullptr;
        mRotaries->GetNVValueForParam(3, 0, 14, &data);
        QCOMPARE(data, static_cast<const void*>(&rotary));
        // Eight bytes are needed because the last assignment byte is written at index 7.
        cBrioMessage out(8, Ov_MT_PARAM);
        rotary.Serialise(3, out);
        QCOMPARE(out[2], UBYTE(14));
        QCOMPARE(out[3], UBYTE(3));
        QCOMPARE(out[7], UBYTE(6));
        // Equality looks at the assignment alone: a different value still compares equal, a
        // changed assignment byte does not.
        sNVSoftRotary other = rotary;
        other.value = 1;
        QVERIFY(other == rotary);
        other.assignment[2] = 0;
        QVERIFY(other != rotary);
    }

    void softRotaryBadInputIsDropped()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_SOFTROTARY, 14);
        mSystem->AddToAllChannelInformList(&probe, DEST_SOFTROTARY, 12);
        LogCapture cap;
        mSystem->Receive(Bytes(DEST_SOFTROTARY, {14, 32, 1, 1, 1, 1}));
        // One byte short of the eight an assignment needs, so nothing of it may be stored.
        mSystem->Receive(Bytes(DEST_SOFTROTARY, {14, 3, 1, 1, 1})); // seven bytes
        mSystem->Receive(Bytes(DEST_SOFTROTARY, {12, 3, 1, 1, 1, 1}));
        QCOMPARE(probe.received, 0);
        // Three messages are dropped but two log lines are expected, so not every refusal leaves a
        // trace in the log.
        QCOMPARE(cap.count(), 2);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        const void* data = &before;
        mRotaries->GetNVValueForParam(40, 0, 14, &data);
        QCOMPARE(data, static_cast<const void*>(nullptr));
    }

    void surfaceOptionsAreInformedAndNotStored_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void surfaceOptionsAreInformedAndNotStored()
    {
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        const sNVData before = mSystem->State();
        cProbe probe;
        // The probe listens on index 0 although the messages below carry 5, so these parameters
        // inform on 0 whatever channel they name.
        for (UBYTE param : {12, 16, 29})
            mSystem->AddToInformListAt(&probe, DEST_SURF_OPTS, param, 0);
        for (UBYTE param : {12, 16, 29})
            ProcessingTest::Receive(*mSystem, DEST_SURF_OPTS, param, 5, 1, 0x1234);
        QCOMPARE(probe.received, 3);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        LogCapture cap;
        // This recipient keeps no values, so the base class answers with 0 and logs that nothing
        // overrides it.
        QCOMPARE(mSystem->GetRecipient(DEST_SURF_OPTS)->GetNVValueForParam(0, 0, 12, nullptr), ULONG(0));
        QCOMPARE(cap.lines(), QStringList {"Subclass needs to override cRecipientBase::GetNVValueForParam"});
    }

    void controlSlotAssignmentWritesTheSlot()
    {
        // Tab 5 and slot 47 are the last valid pair; tab 6 and slot 48 are refused in the
        // bad-input rows.
        sNVControlSlot& slot = Slot(5, 47);
        // The message has no field for this byte or for extra, so both have to keep what is put
        // here.
        slot.bytes[3] = 0xAA;
        slot.extra = 0x12345678;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZCONTROL_SETUP, 12, 0);
        // Byte 4 packs two fields: the low three bits are the tab and the upper five go to
        // bytes[1]. 5 | (0x1F << 3) is 0xFD, which splits into tab 5 and 0x1F. The last four bytes
        // are two words, low byte first.
        mSystem->Receive(Bytes(DEST_TZCONTROL_SETUP, {12, 47, UBYTE(5 | (0x1F << 3)), 2, 3, 0x34, 0x12, 0x78, 0x56}));
        QCOMPARE(probe.received, 1);
        QCOMPARE(slot.bytes[0], UBYTE(2));
        QCOMPARE(slot.bytes[1], UBYTE(0x1F));
        QCOMPARE(slot.bytes[2], UBYTE(3));
        QCOMPARE(slot.bytes[3], UBYTE(0xAA));
        QCOMPARE(slot.words[0], UWORD(0x1234));
        QCOMPARE(slot.words[1], UWORD(0x5678));
        QCOMPARE(slot.extra, ULONG(0x12345678));
        // Even for a slot that has just been filled the answer is 0, so slots have to be read from
        // the state.
        QCOMPARE(mControl->GetNVValueForParam(47, 5, 12, nullptr), ULONG(0));
        QCOMPARE(QString::fromLatin1(ControlTypeNames.at(8)), QStringLiteral("Softkey"));
        QCOMPARE(ControlTypeNames.size(), std::size_t(12));
    }

    void controlSetupBadInput_data()
    {
        QTest::addColumn<std::vector<UBYTE>>("payload");
        QTest::addColumn<int>("informed");
        QTest::addColumn<QString>("log");
        // The rows fill %1 and %2 with the tab and slot they expect to see in the log.
        const QString range = "cTZControlRecipient::EntrypointMessage PARAM_TZCONTROL_SETUP_ASSIGN_TO_SLOT Invalid "
                              "Range: Tab:%1, SlotId:%2";
        // An assignment outside the range is logged and not stored, yet listeners are still
        // informed. A wrong length or an unknown parameter informs nobody.
        QTest::newRow("tab 6") << std::vector<UBYTE> {12, 0, 6, 1, 1, 1, 1, 1, 1} << 1 << range.arg(6).arg(0);
        // The low three bits of 0xFF are 7, so the log names tab 7 and not 255.
        QTest::newRow("tab 7 in the low bits")
            << std::vector<UBYTE> {12, 3, 0xFF, 1, 1, 1, 1, 1, 1} << 1 << range.arg(7).arg(3);
        QTest::newRow("slot 48") << std::vector<UBYTE> {12, 48, 0, 1, 1, 1, 1, 1, 1} << 1 << range.arg(0).arg(48);
        QTest::newRow("parameter 14") << std::vector<UBYTE> {14, 9, 0, 1, 1} << 0
                                      << "cTZControlRecipient Unhandled Param:14 Index:9";
        // Eight payload bytes and two destination bytes make ten, one fewer than a slot assignment
        // has.
        QTest::newRow("ten bytes") << std::vector<UBYTE> {12, 0, 0, 1, 1, 1, 1, 1} << 0
                                   << "cTZControlRecipient::EntrypointMessage Unexpected Length:10";
        QTest::newRow("parameter 13") << std::vector<UBYTE> {13, 9, 0, 1, 1} << 1 << "";
    }
    void controlSetupBadInput()
    {
        QFETCH(std::vector<UBYTE>, payload);
        QFETCH(int, informed);
        QFETCH(QString, log);
        const sNVData before = mSystem->State();
        cProbe probe;
        // The parameter comes from the row itself, so the probe hears exactly the message under
        // test.
        mSystem->AddToAllChannelInformList(&probe, DEST_TZCONTROL_SETUP, payload[0]);
        LogCapture cap;
        mSystem->Receive(Bytes(DEST_TZCONTROL_SETUP, payload));
        QCOMPARE(probe.received, informed);
        QCOMPARE(cap.lines(), log.isEmpty() ? QStringList() : QStringList {log});
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
    }
};

QTEST_GUILESS_MAIN(tst_SoftControlRecipients)
#include "tst_softcontrolrecipients.moc"
