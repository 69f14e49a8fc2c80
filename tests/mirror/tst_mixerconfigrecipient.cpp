/*
 * Checks how cMixerConfigRecipient applies bus counts, stereo masks, input links and whole states
 * to the shared sNVData. Most tests send a configuration message first, which changes the state,
 * and where channel types or bus defaults matter then run the NV update stages: CHECK rebuilds the
 * channel type table and, for a mixer configuration update, resets lost buses, and REFRESH_AFTER
 * brings the recipients' copies up to date. Expected defaults come from a scene loaded from
 * TZL.DAT. The channel type table lives outside the test system, so it has to be reset between
 * tests.
 */
#include "mirror/mixing/MixerConfigRecipient.h"
#include "mirror/mixing/MixerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/scenes/SceneResource.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A DEST_MIXER_CONFIG message: every value is the ULONG at bytes 3 to 6.
cBrioMessage configMessage(UBYTE param, ULONG value)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = DEST_MIXER_CONFIG;
    message[PARAM_BYTE_DEST] = DEST_MIXER_CONFIG;
    message[PARAM_BYTE_PARAM] = param;
    // The ULONG starts at the channel byte and covers the bytes after it, so these messages have
    // no separate channel or mix.
    message.WriteULONG(PARAM_BYTE_CHANNEL, value);
    return message;
}

// The stereo-mask bit of each valid mix channel, in the order the mask counts them.
std::vector<unsigned> validMixes()
{
    // Reads the channel type table as it stands, so the result changes when the table is rebuilt.
    // A position in the vector is a bit number in the mask. With the template's 4 groups and 8
    // auxes, 72 is bit 0, 88 is bit 4 and 115 is bit 12. Channels 104 to 114 lie between the two
    // ranges and take no bit.
    std::vector<unsigned> mixes;
    for (unsigned c = 72; c <= 103; ++c)
        if (GetChannelType(c) != CH_TYPE_INVALID)
            mixes.push_back(c);
    for (unsigned c = 115; c <= 121; ++c)
        if (GetChannelType(c) != CH_TYPE_INVALID)
            mixes.push_back(c);
    return mixes;
}

} // namespace

class tst_MixerConfigRecipient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The default scene must be loaded before the recipient is installed, because its pointer
        // is passed to the constructor.
        mDefault = std::make_unique<cScene>();
        QVERIFY(LoadSceneFromResource(mDefault.get(), QStringLiteral("TZL.DAT")));
        mSystem = std::make_unique<cMirrorTestSystem>();
        mConfig = mSystem->Install<cMixerConfigRecipient>(DEST_MIXER_CONFIG, mDefault.get());
        mMixer = mSystem->Install<cMixerRecipient>(DEST_MIXER);
        // The recipients' copies as a show recall leaves them.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
    }
    void cleanup()
    {
        // The system goes first, while the default scene handed to its recipient still exists. The
        // type table is reached through free functions and outlives both, so it is reset
        // separately.
        mSystem.reset();
        mDefault.reset();
        ResetChannelTypeTable();
    }

    void templateConfiguration()
    {
        const sNVMixerConfig& c = mSystem->State().mixerConfig;
        // Groups and auxes share twelve stereo buses here: 4 + 8. Later tests rely on this split,
        // with groups from channel 72 and auxes from channel 88.
        QCOMPARE(int(c.stereoGroups), 4);
        QCOMPARE(int(c.stereoAuxes), 8);
        QVERIFY(mConfig->ConfigCopy() == c);
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_STEREO_GROUPS, nullptr), ULONG(4));
    }

    void groupCountFromALocalSenderMovesTheAuxes_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<int>("auxes");
        // With a local sender the auxes take what the groups leave: 12 - 6 = 6. Without one, the
        // aux count stays at 8.
        QTest::newRow("local sender") << true << 6;
        QTest::newRow("from the console") << false << 8;
    }
    void groupCountFromALocalSenderMovesTheAuxes()
    {
        QFETCH(bool, local);
        QFETCH(int, auxes);
        cProbe sender, probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_STEREO_GROUPS));
        cBrioMessage message = configMessage(PARAM_MIXER_CONFIG_STEREO_GROUPS, 6);
        if (local) {
            mSystem->SendLocalMessage(message, &sender);
        } else {
            // A posted message waits in the queue until ProcessMessages() and carries no local
            // sender.
            PostBrioMessage(message);
            mSystem->ProcessMessages();
        }
        QCOMPARE(int(mSystem->State().mixerConfig.stereoGroups), 6);
        QCOMPARE(int(mSystem->State().mixerConfig.stereoAuxes), auxes);
        // Changing the count does not inform listeners on either path.
        QCOMPARE(probe.received, 0);
        // The table waits for the NV update.
        QCOMPARE(GetChannelType(76), CH_TYPE_INVALID);
    }

    void moreGroupsThanSharedBusesAreRefused_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local") << true;
        QTest::newRow("console") << false;
    }
    void moreGroupsThanSharedBusesAreRefused()
    {
        QFETCH(bool, local);
        cProbe sender;
        const sNVMixerConfig before = mSystem->State().mixerConfig;
        LogCapture cap;
        // 13 is one more than the twelve shared buses. The message is refused as a whole, so the
        // aux count must not move either, and that holds with and without a local sender.
        cBrioMessage message = configMessage(PARAM_MIXER_CONFIG_STEREO_GROUPS, 13);
        mSystem->SendLocalMessage(message, local ? &sender : nullptr);
        QVERIFY(mSystem->State().mixerConfig == before);
        QCOMPARE(cap.count(QStringLiteral("13 groups refused")), 1);
    }

    void inputLinksWordZero()
    {
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_INPUT_STEREO));
        // A marker in the second word shows that the message replaces word 0 and leaves the other
        // links alone.
        mSystem->State().inputStereoLinks[1] = 0x55;
        // Bits 0, 5 and 31 are set; the top bit checks that the full 32-bit value survives both
        // the write and the read.
        PostBrioMessage(configMessage(PARAM_MIXER_CONFIG_INPUT_STEREO, 0x80000021));
        mSystem->ProcessMessages();
        QCOMPARE(mSystem->State().inputStereoLinks[0], ULONG(0x80000021));
        QCOMPARE(mSystem->State().inputStereoLinks[1], ULONG(0x55));
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_INPUT_STEREO, nullptr), ULONG(0x80000021));
        QCOMPARE(probe.received, 0);
    }

    void allStereoBitsClearTurnsAuxesMonoWithCentredPans()
    {
        sNVData& s = mSystem->State();
        // SetMixStereo takes the offset from channel 72, while MixIsStereo and ChannelIsStereo
        // take the channel number: offset 16 is channel 88 and offset 43 is channel 115.
        s.SetMixStereo(0, true); // group 72
        s.SetMixStereo(16, true); // aux 88
        s.SetMixStereo(43, true); // matrix 115
        BuildChannelTypeTable(s.mixerConfig, mSystem->Live());
        QVERIFY(ChannelIsStereo(72) && ChannelIsStereo(88) && ChannelIsStereo(115));
        // The first index of sends is the source channel and the second is the mix offset, so this
        // loop sets the pan of every source into four mixes. 5 is off centre; the centre is 37.
        for (auto& row : s.sends) {
            row[0].pan = 5;
            row[16].pan = 5;
            row[43].pan = 5;
            row[20].pan = 5; // aux 92, forced mono first
        }
        // Aux 92 is made mono before the message, and the table is rebuilt so that it counts as
        // mono. It then has no stereo to mono change, which is what triggers the centring.
        s.SetMixStereo(20, false);
        BuildChannelTypeTable(s.mixerConfig, mSystem->Live());
        std::vector<unsigned> stereoEntries;
        for (unsigned c : validMixes())
            if (ChannelIsStereo(c))
                stereoEntries.push_back(c);
        // Guards the later loop against passing on an empty list; groups, auxes and matrices
        // should each supply at least one entry.
        QVERIFY(stereoEntries.size() >= 3);
        cProbe atZero;
        // The mask is announced at channel 0, unlike the group count and the input links, which
        // inform nobody.
        QVERIFY(mSystem->AddToInformListAt(&atZero, DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_MIX_STEREO, 0));

        PostBrioMessage(configMessage(PARAM_MIXER_CONFIG_MIX_STEREO, 0));
        mSystem->ProcessMessages();

        QCOMPARE(atZero.received, 1);
        for (unsigned c : stereoEntries)
            QVERIFY2(!s.MixIsStereo(c), qPrintable(QString::number(c)));
        for (const auto& row : s.sends) {
            QCOMPARE(row[16].pan, UWORD(37));
            QCOMPARE(row[43].pan, UWORD(37));
            QCOMPARE(row[0].pan, UWORD(5)); // a group keeps its pans
            QCOMPARE(row[20].pan, UWORD(5)); // already mono: untouched
        }
        // Matrices past 117 are never reported, whatever their bit.
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr), ULONG(0));
    }

    void stereoBitsFollowTheValidMixes()
    {
        sNVData& s = mSystem->State();
        const std::vector<unsigned> mixes = validMixes();
        QCOMPARE(mixes.size(), std::size_t(18)); // 4 groups, 8 auxes, 6 matrices
        // Clearing the stereo bits first means that a bit found set later must come from the
        // message.
        for (unsigned c : mixes)
            s.SetMixStereo(c - 72, false);
        BuildChannelTypeTable(s.mixerConfig, mSystem->Live());

        // Bits for the second group, the first aux and the first matrix.
        const ULONG bits = (1u << 1) | (1u << 4) | (1u << 12);
        PostBrioMessage(configMessage(PARAM_MIXER_CONFIG_MIX_STEREO, bits));
        mSystem->ProcessMessages();

        for (std::size_t i = 0; i < mixes.size(); ++i)
            QCOMPARE(s.MixIsStereo(mixes[i]), ((bits >> i) & 1) != 0);
        // The mask is rebuilt from the same order of valid mixes, so the value sent, 0x1012, reads
        // back unchanged.
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr), bits);
    }

    void theMaskNeverReportsMatricesPast117()
    {
        sNVData& s = mSystem->State();
        for (unsigned c : validMixes())
            s.SetMixStereo(c - 72, false);
        // Matrices 118 and 119 would follow as bits 15 and 16, but the reported mask ends with
        // 117.
        s.SetMixStereo(118 - 72, true);
        s.SetMixStereo(119 - 72, true);
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr), ULONG(0));
        s.SetMixStereo(117 - 72, true);
        // 117 is the third matrix, after 4 groups and 8 auxes: 4 + 8 + 2 = bit 14.
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr), ULONG(1u << 14));
    }

    void tooManyValidMixesAreLoggedAndKept()
    {
        sNVData& s = mSystem->State();
        // Mono groups add to the 4 stereo ones, so groups fill 72 to 79 and the auxes stay at 88
        // to 95.
        s.mixerConfig.monoGroups = 4; // 72-75 mono, 76-79 stereo-capable: 16 groups and auxes
        s.mixerConfig.monoMatrices = 1; // 115 mono, 116-118 stereo-capable, 119-121: 19 mixes in all
        BuildChannelTypeTable(s.mixerConfig, mSystem->Live());
        QCOMPARE(GetChannelType(79), CH_TYPE_GROUP);
        QCOMPARE(GetChannelType(95), CH_TYPE_AUX);
        QCOMPARE(GetChannelType(121), CH_TYPE_MATRIX);
        const bool lastAuxStereo = ChannelIsStereo(95);
        LogCapture cap;

        PostBrioMessage(configMessage(PARAM_MIXER_CONFIG_MIX_STEREO, 0));
        mSystem->ProcessMessages();

        // The 8 groups and auxes 88 to 91 use up the limit of 12, leaving auxes 92 to 95 for four
        // log lines. The 7 matrices then count on from 12 to 19, one past the limit of 18.
        QCOMPARE(cap.count(QStringLiteral("SetupMixStereo: Too many Valid Mix Group/Auxes/Matrix 12")), 4);
        QCOMPARE(cap.count(QStringLiteral("SetupMixStereo: Too many Valid Mix Group/Auxes/Matrix 18")), 1);
        // A mix beyond the limit keeps its stereo setting, although the message held only zeros.
        QCOMPARE(s.MixIsStereo(95), lastAuxStereo);
    }

    void fourToSixGroupsResetsTheLostAuxes()
    {
        sNVData& s = mSystem->State();
        const sNVData& d = mDefault->State();
        // With 6 groups the auxes shrink from 88-95 to 88-93. Channels 94 and 95 are therefore
        // lost, while 93 gets the same changes as a control that must survive.
        for (unsigned c : {93u, 94u, 95u}) {
            sNVChannel& ch = s.channels[c];
            std::memcpy(ch.name, "CHANGED", 8);
            ch.routing[NV_ROUTING_INPUT_SOURCE] = {7, 21, 0};
            ch.routingSetting = 1;
            ch.mixOption = 1;
            ch.comp.model = 5;
            // Both directions are marked: the column holds what other channels send to this bus,
            // the row below holds what the bus itself sends.
            for (auto& row : s.sends)
                row[c - 72] = {0x1234, 3, 0, 0};
            for (auto& send : s.sends[c])
                send = {0x1234, 3, 0, 0};
        }
        cProbe local;
        cBrioMessage message = configMessage(PARAM_MIXER_CONFIG_STEREO_GROUPS, 6);
        // The local sender is needed here, since it makes the aux count follow to 6. Until the
        // CHECK stage the table and the bus data stay as they were.
        mSystem->SendLocalMessage(message, &local);
        QCOMPARE(int(s.mixerConfig.stereoAuxes), 6);

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);

        QCOMPARE(GetChannelType(77), CH_TYPE_GROUP);
        QCOMPARE(GetChannelType(94), CH_TYPE_INVALID);
        for (unsigned c : {94u, 95u}) {
            const sNVChannel& ch = s.channels[c];
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(ch.name), 13),
                QByteArray(reinterpret_cast<const char*>(d.channels[c].name), 13));
            QCOMPARE(ch.comp.model, d.channels[c].comp.model);
            QVERIFY(!ch.routing[NV_ROUTING_INPUT_SOURCE].IsAssigned());
            QCOMPARE(int(ch.routingSetting), 0);
            QCOMPARE(int(ch.mixOption), 0);
            QCOMPARE(int(ch.sendSource), 2); // an aux's default
            QVERIFY(s.MixIsStereo(c));
            // The sends to it: every source 0 to 87 at its aux default.
            const sNVMixSend& in = s.sends[0][c - 72];
            QCOMPARE(in.level, UWORD(0));
            QCOMPARE(in.pan, UWORD(37));
            QCOMPARE(int(in.flags & 3), 3);
            QCOMPARE(s.sends[72][c - 72].pan, UWORD(37));
            QCOMPARE(s.sends[104][c - 72].level, UWORD(0x1234)); // the main does not send to an aux
            // Its own sends: to the main and to the matrices, nothing else.
            QCOMPARE(s.sends[c][32].level, UWORD(0x8000));
            QCOMPARE(s.sends[c][43].level, UWORD(0));
            QCOMPARE(s.sends[c][43].pan, UWORD(37));
            QCOMPARE(int(s.sends[c][43].flags & 3), 2);
            QCOMPARE(s.sends[c][0].level, UWORD(0x1234)); // no send to a group
        }
        // The remaining auxes are left alone.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(s.channels[93].name)), QByteArray("CHANGED"));

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(int(mConfig->ConfigCopy().stereoGroups), 6);
    }

    void sixToFourGroupsResetsTheLostGroups()
    {
        sNVData& s = mSystem->State();
        s.mixerConfig.stereoGroups = 6;
        s.mixerConfig.stereoAuxes = 6;
        // A show update puts the table and the recipients' copies at 6 groups without resetting
        // buses, so the later change to 4 starts from a settled state.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        // Going from 6 to 4 groups leaves 72 to 75, so 76 and 77 are lost and 75 is the control.
        for (unsigned c : {75u, 76u, 77u}) {
            s.channels[c].routingSetting = 1;
            s.sends[0][c - 72] = {0x1234, 3, 0, 0};
        }
        cProbe local;
        cBrioMessage message = configMessage(PARAM_MIXER_CONFIG_STEREO_GROUPS, 4);
        mSystem->SendLocalMessage(message, &local);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_MIXERCONFIG);

        QCOMPARE(GetChannelType(76), CH_TYPE_INVALID);
        QCOMPARE(GetChannelType(95), CH_TYPE_AUX);
        QCOMPARE(int(s.channels[75].routingSetting), 1);
        for (unsigned c : {76u, 77u}) {
            QCOMPARE(int(s.channels[c].routingSetting), 0);
            // The defaults depend on the kind of bus lost. A group gets send source 3, level
            // 0x8000 and clear flags, where a lost aux gets send source 2, level 0 and both low
            // flags set.
            QCOMPARE(int(s.channels[c].sendSource), 3); // a group's default
            QCOMPARE(s.sends[0][c - 72].level, UWORD(0x8000));
            QCOMPARE(int(s.sends[0][c - 72].flags & 3), 0);
        }
        QCOMPARE(s.sends[0][75 - 72].level, UWORD(0x1234));
    }

    void onlyAMixerConfigurationUpdateResetsBuses()
    {
        sNVData& s = mSystem->State();
        // Channel 95 stops being an aux with these counts, yet its marker must survive because the
        // update is for a show.
        s.channels[95].routingSetting = 1;
        s.mixerConfig.stereoGroups = 6;
        s.mixerConfig.stereoAuxes = 6;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        QCOMPARE(GetChannelType(77), CH_TYPE_GROUP); // the table is rebuilt for every kind
        QCOMPARE(int(s.channels[95].routingSetting), 1);
    }

    void countsPastTheMixBlocksStayInside()
    {
        sNVData& s = mSystem->State();
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        // A state from the console with impossible counts.
        s.mixerConfig.stereoGroups = 12;
        s.mixerConfig.stereoAuxes = 12;
        // Channel 104 is the main, just past the last aux position, 103. Its marker shows that
        // resetting stops at the edge of the block and logs it.
        s.channels[104].routingSetting = 1;
        LogCapture cap;
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(cap.count(QStringLiteral("Channel 104 outside its mix block")), 1);
        QCOMPARE(int(s.channels[104].routingSetting), 1);
    }

    void aWholeStateIsTakenAndAnnounced()
    {
        cScene scene;
        QVERIFY(LoadSceneFromResource(&scene, QStringLiteral("TZL.DAT")));
        scene.State().mixerConfig.stereoGroups = 2;
        scene.State().mixerConfig.stereoAuxes = 10;
        // The image has to be refreshed after the counts change, because CopyImage below supplies
        // the bytes that are sent.
        scene.UpdateImage();
        // The message is an ordinary parameter header followed directly by the scene image. The
        // zero fill leaves the header's channel bytes at 0.
        QByteArray bytes(int(kParamMessageLength + cScene::kImageSize), 0);
        bytes[0] = char(DEST_MIXER_CONFIG);
        bytes[1] = char(DEST_MIXER_CONFIG);
        bytes[2] = char(PARAM_BASE_SHOW_RECALL);
        QVERIFY(scene.CopyImage(reinterpret_cast<UBYTE*>(bytes.data()) + kParamMessageLength, cScene::kImageSize));
        cBrioMessage message(std::string_view(bytes.constData(), std::size_t(bytes.size())), Ov_MT_PARAM);
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER_CONFIG, PARAM_BASE_SHOW_RECALL));

        mSystem->SendLocalMessage(message, nullptr);

        QCOMPARE(int(mSystem->State().mixerConfig.stereoGroups), 2);
        // A whole state takes effect at once: the copy and the type table follow without an NV
        // update. With 2 groups channel 74 is no longer valid, and 10 auxes reach from 88 to 97.
        QCOMPARE(int(mConfig->ConfigCopy().stereoGroups), 2);
        QCOMPARE(GetChannelType(74), CH_TYPE_INVALID);
        QCOMPARE(GetChannelType(97), CH_TYPE_AUX);
        QCOMPARE(probe.received, 1);
    }

    void otherParametersAreIgnored()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER_CONFIG, 11));
        cBrioMessage message = configMessage(11, 5);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(probe.received, 0);
        // The whole state is compared byte for byte, so a stray write anywhere in it shows up.
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
        LogCapture cap;
        QCOMPARE(mConfig->GetNVValueForParam(0, 0, 11, nullptr), ULONG(0));
        // An unknown parameter reads as 0 here without a log line.
        QCOMPARE(cap.count(), 0);
    }

    // The whole road of a link change: the configuration message, then the update.
    void linkingThroughTheConfigurationRepairsTheMixerSends()
    {
        sNVData& s = mSystem->State();
        const ULONG links = s.inputStereoLinks[0];
        // Bit 5 stands for input channels 10 and 11 and must start clear, or the message would
        // change nothing.
        QVERIFY(!((links >> 5) & 1));
        // Neither value fits a fresh link: an off-centre pan on the left channel and a level of
        // 0x8000 on the right one, in each of the 50 mixes.
        for (int m = 0; m < 50; ++m) {
            s.sends[10][m].pan = 2;
            s.sends[11][m].level = 0x8000;
        }
        cProbe local;
        cBrioMessage message = configMessage(PARAM_MIXER_CONFIG_INPUT_STEREO, links | (1u << 5));
        mSystem->SendLocalMessage(message, &local);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_MIXERCONFIG);

        QVERIFY(ChannelIsStereo(10));
        // Once linked, 10 is the stereo channel and 11 has no type of its own. Its sends go to
        // level 0, while those of 10 are centred.
        QCOMPARE(GetChannelType(11), CH_TYPE_INVALID);
        for (int m = 0; m < 50; ++m) {
            QCOMPARE(s.sends[10][m].pan, UWORD(37));
            QCOMPARE(s.sends[11][m].level, UWORD(0));
        }
        // The mixer's own copy of the links must match the state after the refresh stage.
        QCOMPARE(mMixer->LinkCopy()[0], links | (1u << 5));
    }

private:
    // Declared before mSystem, so destruction in reverse order also removes the system first, as
    // cleanup() does.
    std::unique_ptr<cScene> mDefault;
    std::unique_ptr<cMirrorTestSystem> mSystem;
    cMixerConfigRecipient* mConfig = nullptr;
    cMixerRecipient* mMixer = nullptr;
};

QTEST_GUILESS_MAIN(tst_MixerConfigRecipient)
#include "tst_mixerconfigrecipient.moc"
