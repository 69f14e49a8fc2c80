/*
 * Checks how channels joined in a gang follow one another, by sending parameter messages into a
 * complete system and reading the result from its state, its gang table and the messages that
 * listeners pick up. A fresh fixture is built for each test row, so a gang formed in one row never
 * reaches the next. The order inside a test matters: online or offline is chosen before the
 * message it should affect, and a listener records just what is sent after it was added.
 */
#include "OfflineChainFixture.h"

#include "LogCapture.h"
#include "state/records/GangWireForm.h"

#include <QTest>

#include <initializer_list>
#include <memory>

namespace {

// The record is filled, serialised behind the parameter header, and the length applied last, so
// length 23 gives the usual layout without its final byte. The list must fit the member array,
// since the copy does not check it.
cBrioMessage GangSettingsMessage(UBYTE gang, ULONG flags, std::initializer_list<UBYTE> members, ULONG length = 24)
{
    sGangSettings settings {};
    settings.flags.value = flags;
    settings.memberCount = UBYTE(members.size());
    std::fill(std::begin(settings.members), std::end(settings.members), kGangNoMember);
    std::copy(members.begin(), members.end(), settings.members);
    cBrioMessage message(24, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = 1;
    message[PARAM_BYTE_DEST_AGAIN] = DEST_GANG_MANAGER;
    message[PARAM_BYTE_DEST] = DEST_GANG_MANAGER;
    message[PARAM_BYTE_PARAM] = PARAM_GANG_SETTINGS;
    message[PARAM_BYTE_CHANNEL] = gang;
    cGangManagerRecipient::SerialiseGangSettings(settings, message.GetData() + kParamMessageLength);
    message.SetLength(length);
    return message;
}

constexpr ULONG Flag(eGangLinkFlag flag)
{
    return 1u << flag;
}

// Members 3, 5 and 9 of gang 0 (inputs in the large template), with distinct values.
void MakeMembersDiffer(sNVData& state)
{
    for (UBYTE c : {3, 5, 9}) {
        state.channels[c].trim = UWORD(0x7000 + c);
        state.channels[c].peq.bands[0].gain = UWORD(0x6000 + c);
        // Steps of 64 per channel keep the levels apart: channel 3 starts at 0x50C0, channel 5 at
        // 0x5140 and channel 9 at 0x5240, so a level found later tells where it came from.
        for (unsigned m = 0; m < kNVMixCount; ++m)
            state.sends[c][m].level = UWORD(0x5000 + c * 64 + m);
    }
}

} // namespace

class tst_GangManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mFixture = std::make_unique<cOfflineChainFixture>(); }
    // Destroyed here and not by the next init(), where make_unique would build the new fixture
    // while the old one still existed.
    void cleanup() { mFixture.reset(); }

    void settingsTakeTheFirstMembersLinkedGroupsOnlyOffline_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("online") << false;
    }
    // Offline, channels 3 and 9 take the linked groups from channel 5. Online the gang is formed
    // just the same, but no values move.
    void settingsTakeTheFirstMembersLinkedGroupsOnlyOffline()
    {
        QFETCH(bool, offline);
        cTZBrio2System& system = mFixture->System();
        sNVData& state = mFixture->State();
        MakeMembersDiffer(state);
        const sNVData before = state;
        system.SetOffline(offline);
        cLocalObject copies;
        system.AddToAllChannelInformList(&copies, DEST_REGISTRY, PARAM_BASE_GANG);

        cLocalObject driver;
        // Channel 5 is named first although 3 is the lowest, which separates two orders: values
        // come from the first member in the message, while the table is sorted.
        cBrioMessage message = GangSettingsMessage(0, Flag(GANG_LINK_TRIM) | Flag(GANG_LINK_FADER), {5, 3, 9});
        driver.SendMessage(message);

        for (UBYTE c : {3, 5, 9})
            QCOMPARE(state.channels[c].gangIndex, UBYTE(0));
        QCOMPARE(state.gangs[0].value, Flag(GANG_LINK_TRIM) | Flag(GANG_LINK_FADER));
        const sGangSettings& gang = mFixture->Gangs().GangTable().gangs[0];
        QCOMPARE(gang.memberCount, UBYTE(3));
        QCOMPARE(gang.members[0], UBYTE(3)); // ascending channel order
        QCOMPARE(gang.members[2], UBYTE(9));
        QCOMPARE(copies.messages.size(), offline ? 2 : 0);
        for (UBYTE c : {3, 9}) {
            // The channel whose former value is expected: channel 3 ends with trim 0x7005 offline
            // and keeps 0x7003 online.
            const UBYTE from = offline ? 5 : c;
            QCOMPARE(state.channels[c].trim, before.channels[from].trim);
            QCOMPARE(state.channels[c].peq.bands[0].gain, before.channels[c].peq.bands[0].gain);
            for (unsigned m = 0; m < kNVMixCount; ++m) {
                // Mix m is channel kNVFirstMixChannel + m, and its type decides which link covers
                // the send. The fader link set here reaches sends to a main; a group send would
                // need the routing link.
                const eChannelType type = GetChannelType(kNVFirstMixChannel + m);
                if (type == CH_TYPE_MAIN) {
                    QCOMPARE(state.sends[c][m].level, before.sends[from][m].level);
                } else if (type != CH_TYPE_INVALID) {
                    QCOMPARE(state.sends[c][m].level, before.sends[c][m].level);
                } else if (offline) {
                    // A mix that does not exist: the member's send goes out cleared.
                    QCOMPARE(state.sends[c][m].level, UWORD(0));
                    QCOMPARE(state.sends[c][m].pan, UWORD(37));
                    QCOMPARE(state.sends[c][m].flags, UBYTE(0));
                }
            }
        }
        QCOMPARE(state.channels[5].trim, before.channels[5].trim);
    }

    void changesOfAMemberRepeatOnTheOthersByLinkFlag_data()
    {
        QTest::addColumn<ULONG>("flags");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("mixChannel"); // -1: mix byte 0; else the mix of this channel type
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("repeated");
        const ULONG peq = Flag(GANG_LINK_PEQ);
        const ULONG fader = Flag(GANG_LINK_FADER);
        const ULONG routing = Flag(GANG_LINK_ROUTING);
        QTest::newRow("PEQ gain, PEQ linked") << peq << int(DEST_PEQ) << 12 << -1 << true << true;
        QTest::newRow("PEQ gain, PEQ not linked") << Flag(GANG_LINK_GATE) << int(DEST_PEQ) << 12 << -1 << true << false;
        QTest::newRow("PEQ gain, online") << peq << int(DEST_PEQ) << 12 << -1 << false << false;
        // All link bits are set, so the missing repeat cannot come from a flag: this parameter is
        // left out of ganging itself.
        QTest::newRow("comp side-chain source never") << ~0u << int(DEST_COMP) << 42 << -1 << true << false;
        QTest::newRow("gate side-chain source never") << ~0u << int(DEST_GATE) << 19 << -1 << true << false;
        QTest::newRow("comp threshold") << Flag(GANG_LINK_COMPRESSOR) << int(DEST_COMP) << 14 << -1 << true << true;
        // Mixer parameter 14 appears in four rows, because the link that governs it depends on the
        // mix: fader for a main, routing for a group.
        QTest::newRow("main level follows fader") << fader << int(DEST_MIXER) << 14 << int(CH_TYPE_MAIN) << true << true;
        QTest::newRow("main level not routing") << routing << int(DEST_MIXER) << 14 << int(CH_TYPE_MAIN) << true
                                                << false;
        QTest::newRow("group level follows routing") << routing << int(DEST_MIXER) << 14 << int(CH_TYPE_GROUP) << true
                                                     << true;
        QTest::newRow("group level not fader") << fader << int(DEST_MIXER) << 14 << int(CH_TYPE_GROUP) << true
                                               << false;
        QTest::newRow("mute") << Flag(GANG_LINK_MUTE) << int(DEST_MIXER) << 12 << -1 << true << true;
        QTest::newRow("trim") << Flag(GANG_LINK_TRIM) << int(DEST_PREAMP) << 15 << -1 << true << true;
    }
    void changesOfAMemberRepeatOnTheOthersByLinkFlag()
    {
        QFETCH(ULONG, flags);
        QFETCH(int, destination);
        QFETCH(int, param);
        QFETCH(int, mixChannel);
        QFETCH(bool, offline);
        QFETCH(bool, repeated);
        cTZBrio2System& system = mFixture->System();
        system.SetOffline(false); // no gang copy now: only the repeats are seen
        cLocalObject settingsDriver;
        cBrioMessage settings = GangSettingsMessage(2, flags, {5, 3, 9});
        settingsDriver.SendMessage(settings);
        system.SetOffline(offline);
        UBYTE mix = 0;
        if (mixChannel >= 0) {
            // The mix byte counts from the first mix channel, hence the subtraction below. The
            // check stands before it because a negative result would wrap when narrowed to UBYTE.
            const int channel = cOfflineChainFixture::FirstOfType(eChannelType(mixChannel), int(kNVFirstMixChannel));
            QVERIFY(channel >= 0);
            mix = UBYTE(channel - int(kNVFirstMixChannel));
        }
        cLocalObject seen;
        system.AddToAllChannelInformList(&seen, UBYTE(destination), UBYTE(param));

        cLocalObject driver;
        driver.Send(UBYTE(destination), UBYTE(param), 3, mix, 0x1234);

        QList<int> channels;
        for (const QByteArray& m : seen.messages)
            channels.append(UBYTE(m[PARAM_BYTE_CHANNEL]));
        // The order is part of the check: the original change on channel 3 is heard first, then
        // the repeats on 5 and 9. Channel 3 gets no second message.
        QCOMPARE(channels, repeated ? (QList<int> {3, 5, 9}) : (QList<int> {3}));
        for (const QByteArray& m : seen.messages)
            QCOMPARE(UBYTE(m[PARAM_BYTE_MIX]), mix);
    }

    // Sweeps the 65536 pairs of destination and parameter. The total catches a pair added or lost,
    // and the single checks pin down some of the pairs; a change to the linked parameters
    // therefore needs a new total here.
    void theResponderMarksExactlyTheLinkedPairs()
    {
        cGangManagerFilteredResponder responder;
        int marked = 0;
        for (unsigned d = 0; d < 256; ++d) {
            for (unsigned p = 0; p < 256; ++p)
                marked += responder.IsPairMarked(UBYTE(d), UBYTE(p)) ? 1 : 0;
        }
        QCOMPARE(marked, 79);
        QVERIFY(!responder.IsPairMarked(DEST_COMP, 42));
        QVERIFY(!responder.IsPairMarked(DEST_GATE, 19));
        QVERIFY(responder.IsPairMarked(DEST_GATE, 22));
        QVERIFY(responder.IsPairMarked(DEST_MIXER, 25));
        QVERIFY(!responder.IsPairMarked(DEST_MIXER, 17));
    }

    // A settings message replaces the former gang as a whole: count zero releases channels 7 and
    // 8, and the flags it carries are stored, so the delay link takes the place of the pan link.
    void countZeroEmptiesTheGangAndKeepsItsFlags()
    {
        sNVData& state = mFixture->State();
        cLocalObject driver;
        cBrioMessage make = GangSettingsMessage(4, Flag(GANG_LINK_PAN), {7, 8});
        driver.SendMessage(make);
        QCOMPARE(state.channels[7].gangIndex, UBYTE(4));
        cBrioMessage empty = GangSettingsMessage(4, Flag(GANG_LINK_DELAY), {});
        driver.SendMessage(empty);
        QCOMPARE(state.channels[7].gangIndex, kNVNoGang);
        QCOMPARE(state.channels[8].gangIndex, kNVNoGang);
        QCOMPARE(state.gangs[4].value, Flag(GANG_LINK_DELAY));
        QCOMPARE(mFixture->Gangs().GangTable().gangs[4].memberCount, UBYTE(0));
    }

    void badSettingsStoreNothing_data()
    {
        QTest::addColumn<int>("gang");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("log");
        QTest::newRow("gang 8") << 8 << 2 << 6 << 24 << "Gang:8 with 2 members refused";
        QTest::newRow("13 members") << 1 << 13 << 6 << 24 << "Gang:1 with 13 members refused";
        QTest::newRow("member 122") << 1 << 2 << 122 << 24 << "member channel 122 out of range";
        QTest::newRow("member 255") << 1 << 2 << 255 << 24 << "member channel 255 out of range";
        QTest::newRow("short") << 1 << 2 << 6 << 23 << "Gang settings of 23 bytes, 24 needed: dropped";
    }
    void badSettingsStoreNothing()
    {
        QFETCH(int, gang);
        QFETCH(int, count);
        QFETCH(int, member);
        QFETCH(int, length);
        QFETCH(QString, log);
        sNVData& state = mFixture->State();
        const sNVData before = state;
        // Channel 5 is valid and comes first, so a handler that stored members one by one before
        // checking them all would leave its mark in the state.
        cBrioMessage message = GangSettingsMessage(UBYTE(gang), ~0u, {5, UBYTE(member)}, ULONG(length));
        // Overwrites the count the helper took from the list, 4 bytes into the record, behind the
        // flag word. This is how 13 members are claimed with two listed.
        message[kParamMessageLength + 4] = UBYTE(count);
        LogCapture cap;
        cLocalObject driver;
        driver.SendMessage(message);
        QCOMPARE(cap.count(log), 1);
        QVERIFY(std::memcmp(&state, &before, sizeof state) == 0);
    }

    void badGangCopyDataIsDropped_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("length");
        QTest::newRow("channel 122") << 122 << 643;
        QTest::newRow("642 bytes") << 5 << 642;
    }
    void badGangCopyDataIsDropped()
    {
        QFETCH(int, channel);
        QFETCH(int, length);
        sNVData& state = mFixture->State();
        const sNVData before = state;
        cBrioMessage data(ULONG(length), Ov_MT_PARAM);
        // The fill goes in before the header bytes, which it would wipe otherwise. It gives the
        // rest of the message a pattern that a wrongly applied copy would leave in the state.
        std::memset(data.GetData(), 0x5A, data.GetLength());
        data[PARAM_BYTE_DEST] = DEST_REGISTRY;
        data[PARAM_BYTE_PARAM] = PARAM_BASE_GANG;
        data[PARAM_BYTE_CHANNEL] = UBYTE(channel);
        LogCapture cap;
        mFixture->System().SendLocalMessage(data, nullptr);
        QCOMPARE(cap.count(), 1);
        QVERIFY(std::memcmp(&state, &before, sizeof state) == 0);
        // The gang manager guards its own input as well.
        mFixture->Gangs().EntrypointMessage(data, nullptr);
        QVERIFY(std::memcmp(&state, &before, sizeof state) == 0);
    }

    // GangCopy copies what the restriction and the gang's links have in common. The gang links
    // trim alone, so a gate restriction sends nothing, while a trim restriction sends one copy,
    // from channel 3 to 5.
    void aRestrictionSharingNoLinkedGroupCopiesNothing()
    {
        cTZBrio2System& system = mFixture->System();
        system.SetOffline(false);
        sNVData& state = mFixture->State();
        MakeMembersDiffer(state);
        cLocalObject driver;
        cBrioMessage settings = GangSettingsMessage(1, Flag(GANG_LINK_TRIM), {3, 5});
        driver.SendMessage(settings);
        cLocalObject copies;
        system.AddToAllChannelInformList(&copies, DEST_REGISTRY, PARAM_BASE_GANG);
        // Taken after the gang is formed, since joining has already changed the state.
        const sNVData before = state;
        uControlSelection gateOnly {};
        gateOnly.Set(CS_GATE);
        mFixture->Gangs().GangCopy(state, 3, &gateOnly, true);
        QCOMPARE(copies.messages.size(), 0);
        QVERIFY(std::memcmp(&state, &before, sizeof state) == 0);
        uControlSelection trim {};
        trim.Set(CS_TRIM);
        mFixture->Gangs().GangCopy(state, 3, &trim, true);
        QCOMPARE(copies.messages.size(), 1);
        QCOMPARE(state.channels[5].trim, before.channels[3].trim);
    }

    // In the checked cases the call returns 0 and hands the flag word out through the pointer,
    // which must point into the live state and not at a copy.
    void flagWordsAreReadByAddress()
    {
        const void* data = nullptr;
        QCOMPARE(mFixture->Gangs().GetNVValueForParam(3, 0, PARAM_GANG_SETTINGS, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(&mFixture->State().gangs[3]));
        QCOMPARE(mFixture->Gangs().GetNVValueForParam(15, 0, PARAM_GANG_SETTINGS, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(&mFixture->State().gangs[15]));
        // data still holds the address of gang 15 here, so a null afterwards proves that the call
        // resets the pointer for an index out of range.
        mFixture->Gangs().GetNVValueForParam(16, 0, PARAM_GANG_SETTINGS, &data);
        QCOMPARE(data, static_cast<const void*>(nullptr));
    }

private:
    std::unique_ptr<cOfflineChainFixture> mFixture;
};

QTEST_GUILESS_MAIN(tst_GangManager)
#include "tst_gangmanager.moc"
