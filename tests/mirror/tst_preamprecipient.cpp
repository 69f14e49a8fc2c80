/*
 * Covers the two kinds of parameters that the preamp recipient holds, and the pairing of preamps
 * when inputs are linked. Parameters 12 to 14 belong to a socket, named by type and number and
 * accepted only where the socket allows it; 15 to 18 belong to a channel. Pairing compares the
 * current links with those the recipient last saw. Those tests therefore send a refresh first,
 * then change the links, rebuild the channel type table and send the check stage of a mixer
 * configuration change.
 */
#include "mirror/processing/PreampRecipient.h"
#include "state/records/ChannelTable.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <memory>

using namespace ProcessingTest;

class tst_PreampRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cPreampRecipient* mRecipient = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<cPreampRecipient>(DEST_PREAMP, &mSystem->Maps());
    }
    void cleanup() { mSystem.reset(); }

    void socketControlFollowsTheSocketMap_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("socket");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("gain local mic 12") << 12 << 1 << 12 << true;
        // Having a gain depends on the single socket and not on the type: local 12 is accepted,
        // while local 50 is refused.
        QTest::newRow("gain local stereo 50 has no gain") << 12 << 1 << 50 << false;
        QTest::newRow("gain local 59 does not exist") << 12 << 1 << 59 << false;
        QTest::newRow("gain unmapped Trunx 0") << 12 << 2 << 0 << false;
        QTest::newRow("gain USB has no preamp") << 12 << 3 << 0 << false;
        QTest::newRow("phantom local mic 3") << 13 << 1 << 3 << true;
        QTest::newRow("phantom local stereo 49") << 13 << 1 << 49 << false;
        QTest::newRow("pad local mic 7") << 14 << 1 << 7 << true;
        QTest::newRow("pad type 0") << 14 << 0 << 7 << false;
    }
    void socketControlFollowsTheSocketMap()
    {
        QFETCH(int, param);
        QFETCH(int, type);
        QFETCH(int, socket);
        QFETCH(bool, accepted);
        cRecorder subscriber;
        QVERIFY(mSystem->AddToInformListAt(&subscriber, DEST_PREAMP, UBYTE(param), UWORD(socket)));
        // Null where the state has no preamp for this type and socket. For such a row the test can
        // only check that nobody was informed.
        sNVPreamp* preamp = mSystem->State().Preamp(eRoutingType(type), UWORD(socket));
        const sNVPreamp before = preamp ? *preamp : sNVPreamp {};

        // The low byte is 5, so the same value tests gain as a full word and shows that the
        // switches turn a non-zero value into 1.
        Receive(*mSystem, DEST_PREAMP, UBYTE(param), UBYTE(socket), UBYTE(type), 0x8C05);

        QCOMPARE(subscriber.count(), accepted ? 1 : 0);
        if (!accepted) {
            if (preamp)
                QVERIFY(std::memcmp(&before, preamp, sizeof before) == 0);
            return;
        }
        const ULONG expected = param == 12 ? 0x8C05 : 1; // switches store 0 or 1
        QCOMPARE(mRecipient->GetNVValueForParam(UWORD(socket), UBYTE(type), UBYTE(param), nullptr), expected);
    }

    // A socket without a preamp reads 1 for gain, phantom and pad alike. A caller cannot tell this
    // from a switch that is on, whereas a channel out of range reads 0.
    void socketWithoutPreampReadsOne_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("socket");
        QTest::newRow("phantom local 59") << 13 << 1 << 59;
        QTest::newRow("phantom USB 0") << 13 << 3 << 0;
        QTest::newRow("gain local 59") << 12 << 1 << 59;
        QTest::newRow("pad mix type 21") << 14 << 21 << 0;
    }
    void socketWithoutPreampReadsOne()
    {
        QFETCH(int, param);
        QFETCH(int, type);
        QFETCH(int, socket);
        QCOMPARE(mRecipient->GetNVValueForParam(UWORD(socket), UBYTE(type), UBYTE(param), nullptr), ULONG(1));
    }

    void channelFields_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("trim") << 15 << 0x8A00 << 0x8A00;
        QTest::newRow("polarity on") << 16 << 7 << 1;
        QTest::newRow("polarity off") << 16 << 0 << 0;
        QTest::newRow("stereo mode low byte") << 17 << 0x0102 << 2;
        // Width has an upper limit of 100, so 150 is stored as 100 while 60 passes unchanged.
        QTest::newRow("width 150 stores 100") << 18 << 150 << 100;
        QTest::newRow("width 60") << 18 << 60 << 60;
        // The limit has to be applied to the unsigned value. Taken as a signed 16-bit number
        // 0xFFFF would be -1 and slip under it.
        QTest::newRow("width 0xFFFF stores 100") << 18 << 0xFFFF << 100;
    }
    void channelFields()
    {
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(int, expected);
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_PREAMP, UBYTE(param), 9);
        // Polarity shares its byte with other flags. They are noted here because a write to any of
        // these parameters must leave them alone.
        const UBYTE otherFlags = mSystem->State().channels[9].flags & ~kNVChannelPolarity;

        Receive(*mSystem, DEST_PREAMP, UBYTE(param), 9, 0, UWORD(value));

        QCOMPARE(subscriber.count(), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(9, 0, UBYTE(param), nullptr), ULONG(expected));
        QCOMPARE(UBYTE(mSystem->State().channels[9].flags & ~kNVChannelPolarity), otherFlags);
    }

    void channelOutsideTheStateIsRefused()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PREAMP, 15);
        Receive(*mSystem, DEST_PREAMP, 15, 122, 0, 0x9000);
        Receive(*mSystem, DEST_PREAMP, 18, 255, 0, 50);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(mRecipient->GetNVValueForParam(200, 0, 15, nullptr), ULONG(0));
        // Two writes and one read are out of range, and each has to leave at least one line.
        QVERIFY(cap.count("Channel out of range") >= 3);
    }

    void unhandledParameters()
    {
        LogCapture cap;
        cRecorder subscriber;
        mSystem->AddToAllChannelInformList(&subscriber, DEST_PREAMP, 20);
        Receive(*mSystem, DEST_PREAMP, 20, 1, 0, 1);
        QCOMPARE(subscriber.count(), 0);
        QCOMPARE(cap.count("cPreampRecipient::SetNVValueForParam - Unhandled Param:20"), 1);
        QCOMPARE(mRecipient->GetNVValueForParam(1, 0, 19, nullptr), ULONG(0));
        QCOMPARE(mRecipient->GetNVValueForParam(1, 0, 21, nullptr), ULONG(0));
        QCOMPARE(cap.count("cPreampRecipient::GetNVValueForParam Unhandled Param:21"), 1);
    }

    void linkingPairsThePreamps_data()
    {
        QTest::addColumn<int>("phantom4");
        QTest::addColumn<int>("phantom5");
        QTest::addColumn<int>("phantomAfter");
        // Phantom stays on only if both sockets had it: 1 and 0 end as 0, whichever side was on.
        QTest::newRow("on and off end off") << 1 << 0 << 0;
        QTest::newRow("both on stay on") << 1 << 1 << 1;
        QTest::newRow("off and on end off") << 0 << 1 << 0;
    }
    void linkingPairsThePreamps()
    {
        QFETCH(int, phantom4);
        QFETCH(int, phantom5);
        QFETCH(int, phantomAfter);
        sNVData& state = mSystem->State();
        // The test begins with no links, and the refresh below makes the recipient take this as
        // the known situation. Without it the link set later might not count as a change.
        std::memset(state.inputStereoLinks, 0, sizeof state.inputStereoLinks);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW);
        // Channels 0 and 1 take their input from local sockets 4 and 5, so linking the channels
        // has to act on these two preamps.
        state.channels[0].routing[NV_ROUTING_INPUT_SOURCE] = {4, ROUTING_TYPE_SOURCE_LOCAL, 0};
        state.channels[1].routing[NV_ROUTING_INPUT_SOURCE] = {5, ROUTING_TYPE_SOURCE_LOCAL, 0};
        state.localPreamps[4] = {0x9100, UBYTE(phantom4), 1};
        state.localPreamps[5] = {0x7000, UBYTE(phantom5), 0};
        state.channels[0].stereoWidth = 40;
        state.channels[0].stereoMode = 3;

        // The order matters: first the link, then the table built from it, then the check stage in
        // which the recipient pairs the preamps.
        state.SetInputStereoLink(0, true);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);

        // Gain and pad go from the first socket to the second: 0x7000 becomes 0x9100 and pad 0
        // becomes 1. Phantom is the exception, as its result is written to both.
        QCOMPARE(state.localPreamps[5].gain, UWORD(0x9100));
        QCOMPARE(state.localPreamps[5].pad, UBYTE(1));
        QCOMPARE(state.localPreamps[4].phantom, UBYTE(phantomAfter));
        QCOMPARE(state.localPreamps[5].phantom, UBYTE(phantomAfter));
        QCOMPARE(state.localPreamps[4].gain, UWORD(0x9100));
        // Linking also gives the channel a fresh stereo setting: width 40 returns to 100 and mode
        // 3 to 0.
        QCOMPARE(state.channels[0].stereoWidth, SWORD(100));
        QCOMPARE(state.channels[0].stereoMode, UBYTE(0));
    }

    void onlyChangedLinksOfAMixerConfigChangeArePaired()
    {
        sNVData& state = mSystem->State();
        std::memset(state.inputStereoLinks, 0, sizeof state.inputStereoLinks);
        state.SetInputStereoLink(0, true);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_SHOW); // the pair is known
        state.channels[0].routing[NV_ROUTING_INPUT_SOURCE] = {4, ROUTING_TYPE_SOURCE_LOCAL, 0};
        state.channels[2].routing[NV_ROUTING_INPUT_SOURCE] = {6, ROUTING_TYPE_SOURCE_LOCAL, 0};
        // The two halves of each pair are given different gains, so a copy that should not happen
        // would show as well as one that should.
        state.localPreamps[4] = {0x9100, 0, 1};
        state.localPreamps[5] = {0x7000, 0, 0};
        state.localPreamps[6] = {0x8800, 0, 0};
        state.localPreamps[7] = {0x7700, 0, 1};

        // A show recall's check stage pairs nothing.
        state.SetInputStereoLink(2, true);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        // This pass must also not take the new link as known, because the mixer configuration
        // check below still has to find it changed.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_SHOW);
        QCOMPARE(state.localPreamps[7].gain, UWORD(0x7700));

        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        QCOMPARE(state.localPreamps[5].gain, UWORD(0x7000)); // unchanged pair
        // Channel 2 was linked since the last refresh, so socket 7 takes over 0x8800 and pad 0
        // from socket 6.
        QCOMPARE(state.localPreamps[7].gain, UWORD(0x8800));
        QCOMPARE(state.localPreamps[7].pad, UBYTE(0));
    }

    void unlinkingResetsWidthOnly()
    {
        sNVData& state = mSystem->State();
        std::memset(state.inputStereoLinks, 0, sizeof state.inputStereoLinks);
        state.SetInputStereoLink(10, true);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        // A power-on refresh makes the link known too, so removing it afterwards counts as a
        // change.
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_REFRESH, NV_UPDATE_POWERON);
        state.channels[10].routing[NV_ROUTING_INPUT_SOURCE] = {10, ROUTING_TYPE_SOURCE_LOCAL, 0};
        state.localPreamps[10] = {0x9100, 1, 1};
        state.localPreamps[11] = {0x7000, 1, 0};
        state.channels[10].stereoWidth = 30;

        state.SetInputStereoLink(10, false);
        BuildChannelTypeTable(state.mixerConfig, mSystem->Live());
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);

        // The sockets keep their different gains, 0x9100 and 0x7000: unlinking copies nothing and
        // only sets the width from 30 back to 100.
        QCOMPARE(state.localPreamps[11].gain, UWORD(0x7000));
        QCOMPARE(state.localPreamps[11].phantom, UBYTE(1));
        QCOMPARE(state.channels[10].stereoWidth, SWORD(100));
    }

    void queuedMessageTakesTheDirectRoad()
    {
        cRecorder subscriber;
        mSystem->AddToInformListAt(&subscriber, DEST_PREAMP, 12, 20);
        // Uses Post where the other tests use Receive. The gain and the one subscriber call are
        // checked straight after it, with no wait in the test.
        QVERIFY(Post(*mSystem, ParamMessage(DEST_PREAMP, 12, 20, 1, 0xA000)));
        QCOMPARE(subscriber.count(), 1);
        QCOMPARE(mSystem->State().localPreamps[20].gain, UWORD(0xA000));
    }

    void defaultRecords()
    {
        sNVPreamp preamp {1, 1, 1};
        cPreampRecipient::DefaultNVPreamp(preamp);
        QCOMPARE(preamp.gain, UWORD(0x9C00));
        QCOMPARE(preamp.phantom, UBYTE(0));
        QCOMPARE(preamp.pad, UBYTE(0));

        sNVPreampModel model;
        // The fill shows which bytes the defaults leave out: carried6 and the first reserved byte
        // must still be 0x5A afterwards.
        std::memset(&model, 0x5A, sizeof model);
        cPreampRecipient::DefaultNVPreampModel(model);
        QCOMPARE(model.param16, UWORD(0x8000));
        QCOMPARE(model.param19, UWORD(0x8000));
        // This is not the value that cPreampModelRecipient sets in its own InitDefaults, where
        // parameter 20 becomes 0x6800.
        QCOMPARE(model.param20, UWORD(0x7A00));
        QCOMPARE(model.carried6, UBYTE(0x5A));
        for (UBYTE byte : {model.param14, model.param15, model.param18, model.param17, model.param21, model.param22,
                 model.param13, model.param12})
            QCOMPARE(byte, UBYTE(0));
        QCOMPARE(model.reserved[0], UBYTE(0x5A));
    }
};

QTEST_GUILESS_MAIN(tst_PreampRecipient)
#include "tst_preamprecipient.moc"
