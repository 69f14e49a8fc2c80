/*
 * Drives a cMixerRecipient inside a cMirrorTestSystem and checks what DEST_MIXER messages and NV
 * updates do to the shared sNVData state. Messages arrive by one of two roads: PostBrioMessage
 * followed by ProcessMessages, or SendLocalMessage, whose effects are checked straight after the
 * call. Most tests seed the state with values the message should change, subscribe a cProbe, send,
 * then compare the stored field, the value read back by GetNVValueForParam, the probe count and
 * the captured log. The stereo link tests use SendNVUpdate instead, where the order of stages
 * matters because link changes are found against a copy taken earlier.
 */
#include "mirror/mixing/MixerRecipient.h"
#include "state/records/ChannelTable.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// A DEST_MIXER parameter message: channel, mix and a 16-bit value.
cBrioMessage mixerMessage(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
{
    return ProcessingTest::ParamMessage(DEST_MIXER, param, channel, mix, value);
}

// A low-data DEST_MIXER message: the ULONG at bytes 3 to 6.
cBrioMessage lowDataMessage(UBYTE param, ULONG value)
{
    // The zeros only fill the message; the ULONG then overwrites channel, mix and value together,
    // so a low-data parameter has no channel of its own.
    cBrioMessage message = mixerMessage(param, 0, 0, 0);
    message.WriteULONG(PARAM_BYTE_CHANNEL, value);
    return message;
}

// Where a parameter of the table lands in the state.
enum eField {
    FIELD_MUTE,
    FIELD_SEND_ASSIGN,
    FIELD_SEND_LEVEL,
    FIELD_SEND_PRE,
    FIELD_SEND_PAN,
    FIELD_BALANCE,
    FIELD_LEVEL,
    FIELD_MUTEGROUP_ASSIGN,
    FIELD_DCA_MUTE,
    FIELD_DCA_ASSIGN,
    FIELD_DCA_FADER,
    FIELD_MUTEGROUP_MUTE,
    FIELD_SEND_SOURCE,
};

// Reads the raw state without going through the recipient, so a test can tell a wrong write from a
// wrong read. Channel and mix fall back to element 0 when out of range, which keeps the two
// references valid. The DCA and mute group cases index with the channel as given, so their rows
// must stay within those tables.
ULONG fieldOf(const sNVData& s, int field, int channel, int mix)
{
    const sNVChannel& ch = s.channels[channel < 122 ? channel : 0];
    const sNVMixSend& send = s.sends[channel < 122 ? channel : 0][mix < 50 ? mix : 0];
    switch (field) {
    // Mute is bit 1 of the channel flags. In the send flags, bit 1 is the assignment and bit 0 is
    // pre-fader, so send flags of 0x06 mean assigned and post-fader, with bit 2 set besides.
    case FIELD_MUTE: return (ch.flags >> 1) & 1;
    case FIELD_SEND_ASSIGN: return (send.flags >> 1) & 1;
    case FIELD_SEND_LEVEL: return send.level;
    case FIELD_SEND_PRE: return send.flags & 1;
    case FIELD_SEND_PAN: return send.pan;
    case FIELD_BALANCE: return ch.mixSetting;
    case FIELD_LEVEL: return ch.level;
    case FIELD_MUTEGROUP_ASSIGN: return ch.muteGroupAssign;
    case FIELD_DCA_MUTE: return s.dcas[channel].mute;
    case FIELD_DCA_ASSIGN: return ch.dcaAssign;
    case FIELD_DCA_FADER: return s.dcas[channel].level;
    case FIELD_MUTEGROUP_MUTE: return s.muteGroups[channel].mute;
    case FIELD_SEND_SOURCE: return ch.sendSource;
    // A field without a case gives a value no row expects, so the comparison fails instead of
    // passing on a plausible 0.
    default: return 0xDEADBEEF;
    }
}

// Pair p covers channels 2p and 2p + 1, so these two are pair 5. The left channel must be even,
// and SetInputStereoLink is given the left channel, not the pair number.
constexpr int kInputL = 10;
constexpr int kInputR = 11;

} // namespace

class tst_MixerRecipient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // state or subscriptions left by another.
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mMixer = mSystem->Install<cMixerRecipient>(DEST_MIXER);
    }
    void cleanup()
    {
        // The channel type table is reset through a free function, apart from the system object,
        // so dropping the system is not relied on to restore it for the next test.
        mSystem.reset();
        ResetChannelTypeTable();
    }

    // Received from the console: posted into the ring and dispatched.
    void sendLevelInformsTheChannelKey()
    {
        // The send level has both a channel and a mix, and either could be the inform key. The
        // probe at 3 sits on the channel and the one at 16 on the mix number, so a swapped key
        // would show in both counts.
        cProbe exact, byMix, all;
        QVERIFY(mSystem->AddToInformListAt(&exact, DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3));
        QVERIFY(mSystem->AddToInformListAt(&byMix, DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 16));
        QVERIFY(mSystem->AddToAllChannelInformList(&all, DEST_MIXER, PARAM_MIXER_SEND_LEVEL));
        // Seeded with something other than 0x8000, so the comparison below proves that the message
        // wrote the level.
        mSystem->State().sends[3][16].level = 0x1234;

        PostBrioMessage(mixerMessage(PARAM_MIXER_SEND_LEVEL, 3, 16, 0x8000));
        mSystem->ProcessMessages();

        QCOMPARE(mSystem->State().sends[3][16].level, UWORD(0x8000));
        QCOMPARE(mMixer->GetNVValueForParam(3, 16, PARAM_MIXER_SEND_LEVEL, nullptr), ULONG(0x8000));
        QCOMPARE(exact.received, 1);
        QCOMPARE(byMix.received, 0);
        QCOMPARE(all.received, 1);
    }

    // The stored column is the raw field as fieldOf sees it, and the read column is what
    // GetNVValueForParam returns. They differ for memberships, which are kept as bit masks: mute
    // group 31 is stored as 1 << 31 = 0x80000000 and DCA 4 as 1 << 4 = 0x10, yet both read back as
    // 1.
    void parametersWriteTheirFields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mix");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("field");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("read");
        // The low byte of 0x0100 is zero, so this row fails if mute is taken from the low byte
        // alone. The balance row is the reverse case: 0x0112 is stored as 0x12.
        QTest::newRow("12 mute, any non-zero sets") << 12 << 7 << 0 << 0x0100 << int(FIELD_MUTE) << 1u << 1u;
        QTest::newRow("12 mute cleared") << 12 << 7 << 0 << 0 << int(FIELD_MUTE) << 0u << 0u;
        QTest::newRow("13 assigned") << 13 << 3 << 40 << 5 << int(FIELD_SEND_ASSIGN) << 1u << 1u;
        // Channel 121 and mix 49 are the last valid indexes, the counterpart of the refusals at
        // 122 and 50 further down.
        QTest::newRow("14 level") << 14 << 121 << 49 << 0x8A00 << int(FIELD_SEND_LEVEL) << 0x8A00u << 0x8A00u;
        QTest::newRow("15 pre-fader") << 15 << 0 << 0 << 1 << int(FIELD_SEND_PRE) << 1u << 1u;
        QTest::newRow("16 pan") << 16 << 20 << 16 << 0x4A << int(FIELD_SEND_PAN) << 0x4Au << 0x4Au;
        QTest::newRow("17 balance, low byte") << 17 << 88 << 0 << 0x0112 << int(FIELD_BALANCE) << 0x12u << 0x12u;
        QTest::newRow("18 send source of an aux") << 18 << 88 << 0 << 4 << int(FIELD_SEND_SOURCE) << 4u << 4u;
        QTest::newRow("25 channel level") << 25 << 5 << 0 << 0x7700 << int(FIELD_LEVEL) << 0x7700u << 0x7700u;
        QTest::newRow("26 mute group mute") << 26 << 31 << 0 << 1 << int(FIELD_MUTEGROUP_MUTE) << 1u << 1u;
        QTest::newRow("27 mute group member") << 27 << 9 << 31 << 1 << int(FIELD_MUTEGROUP_ASSIGN) << 0x80000000u << 1u;
        QTest::newRow("28 DCA mute") << 28 << 31 << 0 << 1 << int(FIELD_DCA_MUTE) << 1u << 1u;
        QTest::newRow("29 DCA member") << 29 << 9 << 4 << 1 << int(FIELD_DCA_ASSIGN) << 0x10u << 1u;
        QTest::newRow("30 DCA fader") << 30 << 2 << 0 << 0x2600 << int(FIELD_DCA_FADER) << 0x2600u << 0x2600u;
    }
    void parametersWriteTheirFields()
    {
        QFETCH(int, param);
        QFETCH(int, channel);
        QFETCH(int, mix);
        QFETCH(int, value);
        QFETCH(int, field);
        QFETCH(quint32, stored);
        QFETCH(quint32, read);
        sNVData& s = mSystem->State();
        // Start from the opposite of what the message leaves.
        s.channels[channel].flags = stored ? 0 : kNVChannelMute;
        // The value 3 sets both the pre-fader and the assigned bit, so a message that clears
        // either one has something to clear.
        s.sends[channel][mix].flags = stored ? 0 : 3;
        // The membership words start empty because the rows expect exactly one bit in the whole
        // word.
        s.channels[channel].muteGroupAssign = 0;
        s.channels[channel].dcaAssign = 0;
        cProbe probe;
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_MIXER, UBYTE(param), UWORD(channel)));

        cBrioMessage message = mixerMessage(UBYTE(param), UBYTE(channel), UBYTE(mix), UWORD(value));
        // A null sender excludes nobody from being informed, so the probe must count this message.
        mSystem->SendLocalMessage(message, nullptr);

        QCOMPARE(quint32(fieldOf(s, field, channel, mix)), stored);
        // For the membership parameters the mix argument selects the bit to test, so the getter
        // needs the same mix as the message.
        QCOMPARE(quint32(mMixer->GetNVValueForParam(UWORD(channel), UBYTE(mix), UBYTE(param), nullptr)), read);
        QCOMPARE(probe.received, 1);
    }

    // The getter returns the single membership bit but points data at the whole word. With
    // dcaAssign 0x5, bit 2 is set and DCA 2 gives 1; with muteGroupAssign 0x2, bit 0 is clear and
    // group 0 gives 0. The pointer is set in both cases.
    void membershipsGiveTheirWord()
    {
        sNVChannel& ch = mSystem->State().channels[12];
        ch.dcaAssign = 0x5;
        ch.muteGroupAssign = 0x2;
        const void* data = nullptr;
        QCOMPARE(mMixer->GetNVValueForParam(12, 2, PARAM_MIXER_DCA_ASSIGN, &data), ULONG(1));
        QCOMPARE(data, static_cast<const void*>(&ch.dcaAssign));
        QCOMPARE(mMixer->GetNVValueForParam(12, 0, PARAM_MIXER_MUTEGROUP_ASSIGN, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(&ch.muteGroupAssign));
    }

    // The channel must be a mix of a type that has a send source: aux, FX send and PAFL accept
    // one, while group, main and input refuse. The value is cut to its low byte before the range
    // test, so 0x0103 counts as 3 and is stored, while 5 is refused.
    void sendSourceOnlyWhereTheMixAllowsIt_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("group refuses") << 72 << 2 << false;
        QTest::newRow("input refuses") << 0 << 2 << false;
        QTest::newRow("aux takes 2") << 88 << 2 << true;
        QTest::newRow("aux refuses 5") << 88 << 5 << false;
        QTest::newRow("aux: low byte only") << 88 << 0x0103 << true;
        QTest::newRow("FX send takes 0") << 107 << 0 << true;
        QTest::newRow("PAFL takes 4") << 106 << 4 << true;
        QTest::newRow("main refuses") << 104 << 2 << false;
        QTest::newRow("channel past the state") << 200 << 2 << false;
    }
    void sendSourceOnlyWhereTheMixAllowsIt()
    {
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(bool, stored);
        // The seed 1 is stored by none of the rows, so an unchanged field can be told from a
        // written one. Channel 200 has no entry in the state and must not be indexed here or in
        // the last check.
        if (channel < 122)
            mSystem->State().channels[channel].sendSource = 1;
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, PARAM_MIXER_SEND_SOURCE));
        LogCapture cap;

        PostBrioMessage(mixerMessage(PARAM_MIXER_SEND_SOURCE, UBYTE(channel), 0, UWORD(value)));
        mSystem->ProcessMessages();

        // Refused or not, subscribers hear of it.
        QCOMPARE(probe.received, 1);
        const QString text = QStringLiteral("Channel:%1 cannot set PARAM_MIXER_SEND_SOURCE").arg(channel);
        QCOMPARE(cap.count(text), stored ? 0 : 1);
        if (channel < 122)
            QCOMPARE(int(mSystem->State().channels[channel].sendSource), stored ? (value & 0xFF) : 1);
    }

    // Low-data switches come on the direct road: the lowest byte of the ULONG decides.
    void globalSwitchesTakeTheLowestByte_data()
    {
        // The before and after columns hold the whole switch byte, which shows that the other bits
        // survive: 0x1F with bit 1 cleared is 0x1D, and 0xFF with bit 4 cleared is 0xEF. Bits do
        // not follow parameter order, since 22 owns bit 3 and 23 owns bit 2.
        QTest::addColumn<int>("param");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("read");
        QTest::newRow("20 as 1 sets bit 1") << 20 << 1u << 0x00 << 0x02 << 1;
        QTest::newRow("20 as 0x100 clears bit 1") << 20 << 0x100u << 0x1F << 0x1D << 0;
        QTest::newRow("21 sets bit 0") << 21 << 0xFFu << 0x00 << 0x01 << 1;
        QTest::newRow("22 sets bit 3") << 22 << 1u << 0x00 << 0x08 << 1;
        QTest::newRow("23 sets bit 2") << 23 << 1u << 0x00 << 0x04 << 1;
        QTest::newRow("24 clears bit 4, field kept") << 24 << 0u << 0xFF << 0xEF << 0;
    }
    void globalSwitchesTakeTheLowestByte()
    {
        QFETCH(int, param);
        QFETCH(quint32, value);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, read);
        mSystem->State().globalSettings.mixerSwitches = UBYTE(before);
        // The message carries no channel, so subscribers are informed under index 0.
        cProbe atZero;
        QVERIFY(mSystem->AddToInformListAt(&atZero, DEST_MIXER, UBYTE(param), 0));

        PostBrioMessage(lowDataMessage(UBYTE(param), value));
        mSystem->ProcessMessages();

        QCOMPARE(int(mSystem->State().globalSettings.mixerSwitches), after);
        QCOMPARE(mMixer->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(read));
        QCOMPARE(atZero.received, 1);
    }

    // Of 0x00AB0107 just the last byte, 7, is kept. The non-zero bytes above it would show up in
    // the stored value if a wider part were read.
    void globalSettingTakesTheLowestByte()
    {
        cProbe atZero;
        QVERIFY(mSystem->AddToInformListAt(&atZero, DEST_MIXER, PARAM_MIXER_GLOBAL_SETTING, 0));
        PostBrioMessage(lowDataMessage(PARAM_MIXER_GLOBAL_SETTING, 0x00AB0107));
        mSystem->ProcessMessages();
        QCOMPARE(int(mSystem->State().globalSettings.mixerParam19), 7);
        QCOMPARE(mMixer->GetNVValueForParam(0, 0, PARAM_MIXER_GLOBAL_SETTING, nullptr), ULONG(7));
        QCOMPARE(atZero.received, 1);
    }

    // An index past the mute groups behaves differently here from the refusals tested further
    // down: the write is skipped and logged under the parameter's own text, but subscribers are
    // still informed.
    void muteGroupPastTheTableLogsAndInforms()
    {
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, PARAM_MIXER_MUTEGROUP_MUTE));
        // Comparing a copy of the whole state also catches a write that landed in some
        // neighbouring field, which a check of one field would miss.
        const sNVData before = mSystem->State();
        LogCapture cap;

        PostBrioMessage(mixerMessage(PARAM_MIXER_MUTEGROUP_MUTE, 40, 0, 1));
        mSystem->ProcessMessages();

        QCOMPARE(cap.count(QStringLiteral("PARAM_MIXER_MUTEGROUP_MUTE Channel too big (40)")), 1);
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
        QCOMPARE(mMixer->GetNVValueForParam(40, 0, PARAM_MIXER_MUTEGROUP_MUTE, nullptr), ULONG(0));
    }

    // Whether a value is accepted depends on the type of the mix. Mix m is channel 72 + m in the
    // send source rows, so mix 16 is aux channel 88 and mix 35 is FX send channel 107. The value 2
    // passes for a main with parameter 31 and for a group with parameter 32, but for an aux with
    // neither.
    void mixWideSwitchesAreValidatedOnly_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("mix");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("31 aux, 2") << 31 << 16 << 2 << false;
        QTest::newRow("31 aux, 1") << 31 << 16 << 1 << true;
        QTest::newRow("31 group, 2") << 31 << 0 << 2 << false;
        QTest::newRow("31 main, 2") << 31 << 32 << 2 << true;
        QTest::newRow("32 aux, 2") << 32 << 16 << 2 << false;
        QTest::newRow("32 aux, 0") << 32 << 16 << 0 << true;
        QTest::newRow("32 group, 2") << 32 << 0 << 2 << true;
        QTest::newRow("32 FX send, 2") << 32 << 35 << 2 << false;
        QTest::newRow("31 mix past the state") << 31 << 50 << 1 << false;
    }
    void mixWideSwitchesAreValidatedOnly()
    {
        QFETCH(int, param);
        QFETCH(int, mix);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, UBYTE(param)));
        const sNVData before = mSystem->State();

        cBrioMessage message = mixerMessage(UBYTE(param), 0, UBYTE(mix), UWORD(value));
        mSystem->SendLocalMessage(message, nullptr);

        // Being informed is the one visible effect of acceptance, because the state stays the same
        // in either case.
        QCOMPARE(probe.received, accepted ? 1 : 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
    }

    // Out-of-range indexes are refused whole: nothing written, nobody informed.
    void indexesPastTheStateAreRefused_data()
    {
        // Each row breaks one index and keeps the other valid, so it shows which check is at work.
        // The limits are 122 channels, 50 mixes, and 32 DCAs and mute groups; several rows use the
        // first value past the limit.
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mix");
        QTest::newRow("12 channel 122") << 12 << 122 << 0;
        QTest::newRow("13 mix 50") << 13 << 0 << 50;
        QTest::newRow("14 channel 255") << 14 << 255 << 0;
        QTest::newRow("14 mix 255") << 14 << 0 << 255;
        QTest::newRow("15 mix 50") << 15 << 121 << 50;
        QTest::newRow("16 channel 122") << 16 << 122 << 49;
        QTest::newRow("17 channel 122") << 17 << 122 << 0;
        QTest::newRow("25 channel 200") << 25 << 200 << 0;
        QTest::newRow("27 mute group 32") << 27 << 0 << 32;
        QTest::newRow("27 channel 122") << 27 << 122 << 0;
        QTest::newRow("28 DCA 32") << 28 << 32 << 0;
        QTest::newRow("29 DCA 32") << 29 << 0 << 32;
        QTest::newRow("30 DCA 255") << 30 << 255 << 0;
    }
    void indexesPastTheStateAreRefused()
    {
        QFETCH(int, param);
        QFETCH(int, channel);
        QFETCH(int, mix);
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, UBYTE(param)));
        const sNVData before = mSystem->State();
        LogCapture cap;

        // The value 0x7FFF is non-zero in both bytes, so a write that slipped through would set a
        // switch or change a level.
        PostBrioMessage(mixerMessage(UBYTE(param), UBYTE(channel), UBYTE(mix), 0x7FFF));
        mSystem->ProcessMessages();

        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
        // Counted before the getter is called, so that only the line logged for the message itself
        // is included.
        QCOMPARE(cap.count(QStringLiteral("out of range")), 1);
        QCOMPARE(mMixer->GetNVValueForParam(UWORD(channel), UBYTE(mix), UBYTE(param), nullptr), ULONG(0));
    }

    void unhandledParametersAreLoggedAndRefused_data()
    {
        QTest::addColumn<int>("param");
        QTest::newRow("shared id 11") << 11;
        QTest::newRow("past the table") << 33;
        QTest::newRow("far past the table") << 200;
    }
    void unhandledParametersAreLoggedAndRefused()
    {
        QFETCH(int, param);
        cProbe probe;
        // No subscription is made for parameters from 33 up. For those rows the two log lines and
        // the zero read carry the check.
        if (param < 33)
            QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, UBYTE(param)));
        LogCapture cap;
        cBrioMessage message = mixerMessage(UBYTE(param), 1, 1, 1);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(probe.received, 0);
        QCOMPARE(cap.count(QStringLiteral("cMixerRecipient SetNVValueForParam Unhandled Param:%1").arg(param)), 1);
        QCOMPARE(mMixer->GetNVValueForParam(1, 1, UBYTE(param), nullptr), ULONG(0));
        QCOMPARE(cap.count(QStringLiteral("cMixerRecipient GetNVValueForParam Unhandled Param:%1").arg(param)), 1);
    }

    // Parameters 31 and 32 are accepted by the setter but have nothing stored, so the getter
    // treats them like unknown ones: it returns 0 and logs a line for each.
    void mixWideSwitchesHaveNoValueToRead()
    {
        LogCapture cap;
        QCOMPARE(mMixer->GetNVValueForParam(0, 16, PARAM_MIXER_ASSIGN_ALL, nullptr), ULONG(0));
        QCOMPARE(mMixer->GetNVValueForParam(0, 16, PARAM_MIXER_PRE_ALL, nullptr), ULONG(0));
        QCOMPARE(cap.count(QStringLiteral("cMixerRecipient GetNVValueForParam Unhandled Param:31")), 1);
        QCOMPARE(cap.count(QStringLiteral("cMixerRecipient GetNVValueForParam Unhandled Param:32")), 1);
    }

    // Both probes listen on the same parameter and channel, so the sender passed with the message
    // is the one thing that sets them apart. It is skipped, the other is informed, and the change
    // is stored all the same.
    void aLocalSenderIsNotToldItsOwnChange()
    {
        cProbe sender, other;
        QVERIFY(mSystem->AddToInformListAt(&sender, DEST_MIXER, PARAM_MIXER_MUTE, 4));
        QVERIFY(mSystem->AddToInformListAt(&other, DEST_MIXER, PARAM_MIXER_MUTE, 4));
        cBrioMessage message = mixerMessage(PARAM_MIXER_MUTE, 4, 0, 1);
        mSystem->SendLocalMessage(message, &sender);
        QCOMPARE(sender.received, 0);
        QCOMPARE(other.received, 1);
        QVERIFY(mSystem->State().channels[4].flags & kNVChannelMute);
    }

    // A range packs the maximum in the upper 32 bits and the minimum in the lower 32, and 0 means
    // that no range is given. The pan maximum 0x4A is 74, which makes 37 the centre that the
    // stereo repair uses below.
    void rangesAndLowData_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<quint64>("range");
        QTest::addColumn<bool>("lowData");
        // The cast has to come before the shift, because shifting a 32-bit integer by 32 is
        // undefined in C++.
        QTest::newRow("14 send level") << 14 << (quint64(0x8A00) << 32 | 0x2600) << false;
        QTest::newRow("25 channel level") << 25 << (quint64(0x8A00) << 32 | 0x2600) << false;
        QTest::newRow("30 DCA fader") << 30 << (quint64(0x8A00) << 32 | 0x2600) << false;
        QTest::newRow("16 pan") << 16 << (quint64(0x4A) << 32) << false;
        QTest::newRow("17 balance") << 17 << (quint64(0x4A) << 32) << false;
        QTest::newRow("18 send source") << 18 << quint64(0) << false;
        QTest::newRow("19 global") << 19 << quint64(0) << true;
        QTest::newRow("24 global") << 24 << quint64(0) << true;
        QTest::newRow("26 mute group") << 26 << quint64(0) << false;
    }
    void rangesAndLowData()
    {
        QFETCH(int, param);
        QFETCH(quint64, range);
        QFETCH(bool, lowData);
        QCOMPARE(quint64(mMixer->GetParamRange(UBYTE(param), 0, 0)), range);
        QCOMPARE(mMixer->IsLowDataParam(UBYTE(param)), lowData);
    }

    // On linking, the left channel keeps its levels and flags and the right one falls silent in
    // every mix, while both pans go to the centre, 37. The channel settings of the right side are
    // not touched.
    void linkingAPairRepairsItsSends()
    {
        sNVData& s = mSystem->State();
        s.SetInputStereoLink(kInputL, false);
        // This update makes the recipient copy the links while the pair is still unlinked. Without
        // it, the later check would not be comparing against a known unlinked state.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_MIXERCONFIG);
        for (int m = 0; m < 50; ++m) {
            // The fields are level, pan, flags and setting. Levels vary with the mix and differ
            // between the sides, so a value taken from the wrong mix or channel is noticed.
            s.sends[kInputL][m] = {UWORD(0x7000 + m), 10, 0x07, 9};
            s.sends[kInputR][m] = {UWORD(0x6000 + m), 60, 0x07, 8};
        }
        const sNVChannel rightBefore = s.channels[kInputR];

        s.SetInputStereoLink(kInputL, true);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);

        for (int m = 0; m < 50; ++m) {
            const sNVMixSend& l = s.sends[kInputL][m];
            const sNVMixSend& r = s.sends[kInputR][m];
            QCOMPARE(l.pan, UWORD(37));
            QCOMPARE(l.level, UWORD(0x7000 + m));
            QCOMPARE(l.flags, UBYTE(0x07));
            QCOMPARE(r.level, UWORD(0));
            QCOMPARE(r.pan, UWORD(37));
            QCOMPARE(r.flags, UBYTE(0x04)); // pre-fader and assigned cleared, the rest kept
            QCOMPARE(r.setting, UBYTE(8));
        }
        QVERIFY(std::memcmp(&rightBefore, &s.channels[kInputR], sizeof rightBefore) == 0);
        // Other pairs are left alone.
        QCOMPARE(s.sends[kInputL + 2][0].pan, UWORD(37));
    }

    // On unlinking, the right channel takes over the left one's sends and channel settings so that
    // both carry on alike, but it keeps its own name. Pans are centred on both sides, so the left
    // pan of 10 also becomes 37.
    void unlinkingAPairCopiesTheLeftToTheRight()
    {
        sNVData& s = mSystem->State();
        s.SetInputStereoLink(kInputL, true);
        // The refresh stage copies the links too, here with the pair linked, so that clearing the
        // link afterwards counts as a change.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH, NV_UPDATE_POWERON);
        for (int m = 0; m < 50; ++m) {
            s.sends[kInputL][m] = {UWORD(0x7000 + m), 10, 0x06, 9};
            s.sends[kInputR][m] = {0, 37, 0, 0};
        }
        sNVChannel& l = s.channels[kInputL];
        sNVChannel& r = s.channels[kInputR];
        l.trim = 0x8400;
        l.level = 0x7100;
        l.hpf.frequency = 0x1234;
        l.delayTime = 77;
        // The lengths 5 and 6 include the terminating zero, which the QByteArray built from the
        // name at the end needs to find its end.
        std::memcpy(l.name, "LEFT", 5);
        std::memcpy(r.name, "RIGHT", 6);
        r.trim = 0x8000;
        r.level = 0x8000;

        s.SetInputStereoLink(kInputL, false);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);

        for (int m = 0; m < 50; ++m) {
            const sNVMixSend expected {UWORD(0x7000 + m), 37, 0x06, 9};
            QVERIFY(std::memcmp(&s.sends[kInputL][m], &expected, sizeof expected) == 0);
            QVERIFY(std::memcmp(&s.sends[kInputR][m], &expected, sizeof expected) == 0);
        }
        QCOMPARE(r.trim, UWORD(0x8400));
        QCOMPARE(r.level, UWORD(0x7100));
        QCOMPARE(r.hpf.frequency, UWORD(0x1234));
        QCOMPARE(r.delayTime, UWORD(77));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.name)), QByteArray("RIGHT"));
    }

    // Only a mixer-configuration update repairs pairs; the copy follows stages 0 and 2.
    void linksAreRepairedOnlyOnAMixerConfigurationUpdate()
    {
        // Level 0x8000 on the right send is the marker: a repair after linking would set it to 0.
        // The link is changed after the copy was taken, so a difference is pending while first the
        // wrong update type and then the wrong stage are tried.
        sNVData& s = mSystem->State();
        s.SetInputStereoLink(kInputL, false);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        s.sends[kInputR][3].level = 0x8000;
        s.SetInputStereoLink(kInputL, true);

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        QCOMPARE(s.sends[kInputR][3].level, UWORD(0x8000));
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_SCENE_RECALLED, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(s.sends[kInputR][3].level, UWORD(0x8000));

        // This refresh brings the copy up to date without repairing anything, and so uses up the
        // pending difference.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        QCOMPARE(mMixer->LinkCopy()[0], s.inputStereoLinks[0]);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(s.sends[kInputR][3].level, UWORD(0x8000)); // no change against the copy
    }

    // No earlier update has taken a copy of the links here, so a link that is already set counts
    // as newly made and its pair is repaired.
    void aFirstUpdateTreatsEveryLinkAsNew()
    {
        sNVData& s = mSystem->State();
        std::memset(s.inputStereoLinks, 0, sizeof s.inputStereoLinks);
        // Each word holds 32 pairs, so pair 60 is word 60 / 32 = 1, bit 60 - 32 = 28. It is the
        // last pair, since channel 121 is the last channel.
        s.inputStereoLinks[1] = 1u << 28; // pair 60: channels 120 and 121
        s.sends[121][5].level = 0x8000;
        s.sends[120][5].pan = 3;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(s.sends[121][5].level, UWORD(0));
        QCOMPARE(s.sends[120][5].pan, UWORD(37));
    }

    // FixInputStereo takes a pair number and doubles it: pair 61 gives channel 122, the first one
    // past the end. Doubling 0x80000000 in 32 bits wraps to 0, so this call shows that such a
    // number is refused and not taken for pair 0.
    void pairsPastTheStateAreNotRepaired()
    {
        sNVData& s = mSystem->State();
        const sNVData before = s;
        LogCapture cap;
        mMixer->FixInputStereo(61, true);
        mMixer->FixInputStereo(0x80000000u, false);
        QCOMPARE(cap.count(QStringLiteral("FixInputStereo Channel 122 too high!")), 1);
        QCOMPARE(cap.count(QStringLiteral("too high!")), 2);
        QVERIFY(std::memcmp(&before, &s, sizeof before) == 0);

        // Bits beyond pair 60 in the link words are ignored by the update.
        s.inputStereoLinks[3] = 0xFFFFFFFF;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(cap.count(QStringLiteral("too high!")), 2);
    }

    // The conversion applies to channels that are mixes under the current configuration and
    // touches the value 1 alone. Aux 88 and group 72 go from 1 to 2, aux 89 keeps its 3, and
    // channels 76 and 5 keep their 1.
    void aShowUpdateTurnsSendSourceOneIntoTwo()
    {
        sNVData& s = mSystem->State();
        // These two checks pin the configuration that the expectations rest on; with another
        // channel layout, 76 could be a mix and would then be converted.
        QCOMPARE(GetChannelType(88), CH_TYPE_AUX);
        QCOMPARE(GetChannelType(76), CH_TYPE_INVALID);
        s.channels[88].sendSource = 1;
        s.channels[72].sendSource = 1;
        s.channels[76].sendSource = 1;
        s.channels[89].sendSource = 3;
        s.channels[5].sendSource = 1;

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);

        QCOMPARE(mMixer->GetNVValueForParam(88, 0, PARAM_MIXER_SEND_SOURCE, nullptr), ULONG(2));
        QCOMPARE(int(s.channels[72].sendSource), 2);
        QCOMPARE(int(s.channels[76].sendSource), 1); // no such mix under this configuration
        QCOMPARE(int(s.channels[89].sendSource), 3);
        QCOMPARE(int(s.channels[5].sendSource), 1); // not a mix
    }

    // Five bytes end right after the mix, so the 16-bit value at bytes 5 and 6 is absent. The
    // recipient must notice this before it reads the value, and then neither write nor inform.
    void shortMessagesAreDropped()
    {
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, PARAM_MIXER_MUTE));
        cBrioMessage full = mixerMessage(PARAM_MIXER_MUTE, 1, 0, 1);
        cBrioMessage shortMessage(std::string_view(reinterpret_cast<const char*>(full.GetData()), 5), Ov_MT_PARAM);
        LogCapture cap;
        // Called directly, without the ring or the system's dispatch, so the length check under
        // test is the recipient's own.
        mMixer->EntrypointMessage(shortMessage, nullptr);
        QCOMPARE(probe.received, 0);
        QVERIFY(!(mSystem->State().channels[1].flags & kNVChannelMute));
        QVERIFY(cap.count() >= 1);
    }

private:
    std::unique_ptr<cMirrorTestSystem> mSystem;
    cMixerRecipient* mMixer = nullptr;
};

// Supplies a main without a GUI application. The moc file has to be included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_MixerRecipient)
#include "tst_mixerrecipient.moc"
