/*
 * Feeds the live mixer state whole-state messages, parameter messages, paste blocks, library
 * records and scene recalls, and checks what changes and what must not. Each test body builds its
 * own state with LiveFromTemplate, so nothing carries over from one test to the next. Refusal
 * checks copy sNVData first, make the bad call, then require SameState to hold. Where log text
 * matters, a LogCapture has to exist before the call that is expected to log.
 */
#include "state/live/LiveState.h"

#include "LogCapture.h"
#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "state/records/ChannelTable.h"
#include "state/live/TemplateState.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The builder writes straight into the vector's storage, so the vector is given its full size
// before the view is made.
std::vector<UBYTE> TemplateImage()
{
    std::vector<UBYTE> image(kSceneImageSize);
    BuildTemplateImage(3, tSceneImage(image.data(), image.size()));
    return image;
}

// The image and the scene are destroyed on return, so the tests rely on cNVData having taken its
// own copy of the data. The channel type table is built last because it reads mixerConfig from the
// finished live state.
std::unique_ptr<cNVData> LiveFromTemplate()
{
    const std::vector<UBYTE> image = TemplateImage();
    auto scene = std::make_unique<cScene>(image.data(), image.size());
    auto live = std::make_unique<cNVData>(*scene);
    BuildChannelTypeTable(live->State().mixerConfig, *live);
    return live;
}

// A byte comparison also covers reserved fields and sentinels, so a stray write anywhere in the
// structure fails the test.
bool SameState(const sNVData& a, const sNVData& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The payload stays all zero and only its length varies. That lets a caller make a message wrong
// in size, type or index while everything else about it is valid.
cBrioMessage ParamMessage(UBYTE param, UBYTE type, UWORD index, std::size_t payload)
{
    cBrioMessage m(ULONG(kParamMessageLength + payload), Ov_MT_PARAM);
    std::memset(m.GetData(), 0, m.GetLength());
    m[PARAM_BYTE_PARAM] = param;
    m[3] = type;
    m.WriteUWORD(5, index);
    return m;
}

} // namespace

class tst_LiveState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedInputsLeaveTheState_data();
    void refusedInputsLeaveTheState();
    void wholeStateWithoutCRCCheck();
    void dcaAssignPaste();
    void mixSendsPaste();
    void libraryInputPatchAndChannel();
    void recallSetsMarker();
    void clearInvalidAmmChannels();
};

// Each row names a kind, which the test turns into one bad message, and a fragment that must turn
// up in the log. The fragment proves the message was refused for the intended reason and not by
// some earlier check.
void tst_LiveState::refusedInputsLeaveTheState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("log");
    QTest::newRow("type 4 short") << "short4"
                                  << "whole state of 100 bytes refused";
    QTest::newRow("type 4 long") << "long4"
                                 << "refused";
    QTest::newRow("type 4 bad version") << "version4"
                                        << "SceneDeserialisationError(Incompatible scene version:1.7.0)";
    QTest::newRow("type 4 bad sentinel") << "sentinel4"
                                         << "SceneDeserialisationError(Scene contains invalid sentinel)";
    QTest::newRow("scene data short") << "short2"
                                      << "scene data of";
    QTest::newRow("channel paste short") << "pasteShort"
                                         << "CopyPasteResetDeserialisationError";
    QTest::newRow("channel paste index") << "pasteIndex"
                                         << "CopyPasteResetDeserialisationError";
    QTest::newRow("DCA index 32") << "dca32"
                                  << "CPR_TYPE_DCA_ASSIGN Index too large (32)";
    // Mix sends are addressed by channel index, with the first mix at 72. Index 71 gives 71 - 72 =
    // -1, which is 255 as an unsigned byte, hence the number in the log.
    QTest::newRow("mix sends 71") << "sends71"
                                  << "CPR_TYPE_MIX_SENDS Index too large (255)";
    // 122 - 72 = 50, one past the last mix, which is 49 at index 121.
    QTest::newRow("mix sends 122") << "sends122"
                                   << "CPR_TYPE_MIX_SENDS Index too large (50)";
    QTest::newRow("mix sends short") << "sendsShort"
                                     << "CopyPasteResetDeserialisationError";
    QTest::newRow("kind 17") << "kind17"
                             << "Unexpected eCPRType:17";
    QTest::newRow("kind 0") << "kind0"
                            << "Unexpected eCPRType:0";
}

void tst_LiveState::refusedInputsLeaveTheState()
{
    QFETCH(QString, kind);
    auto live = LiveFromTemplate();
    auto before = std::make_unique<sNVData>(live->State());
    std::vector<UBYTE> image = TemplateImage();
    LogCapture cap;

    cBrioMessage m;
    // The trailing 4 selects the whole-state kinds, so a new kind whose name ends in 4 lands in
    // this branch too.
    if (kind.endsWith("4")) {
        std::size_t length = kind == "short4" ? 100 : kind == "long4" ? kSceneImageSize + 1 : kSceneImageSize;
        // The extra byte keeps the copy for long4 inside the vector, as that message is one byte
        // longer than an image.
        image.resize(kSceneImageSize + 1);
        if (kind == "version4")
            image[13] = 7; // 1.7
        // Offset 13 belongs to the fourteenth and last sentinel, so the check has to run through
        // the whole list to notice it.
        if (kind == "sentinel4")
            std::memset(image.data() + kNVSentinelOffsets[13], 0, 4);
        m = cBrioMessage(ULONG(length), Ov_MT_SYNC_REPLY);
        std::memcpy(m.GetData(), image.data(), length);
    } else if (kind == "short2") {
        m = ParamMessage(PARAM_BASE_SCENE_RECALL, 0, 0, kSceneImageSize - 1);
    } else if (kind == "pasteShort") {
        // Channel 3 exists, so the missing last byte is the only thing wrong.
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, 11, 3, sNVChannel::kPackedSize - 1);
    } else if (kind == "pasteIndex") {
        // The payload is complete here; channels run from 0 to 121, so only the index is at fault.
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, 11, 122, sNVChannel::kPackedSize);
    } else if (kind == "dca32") {
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, CPR_TYPE_DCA_ASSIGN, 32, kNVChannelCount);
    } else if (kind == "sends71" || kind == "sends122") {
        // 732 is 122 channels times 6 bytes per send, the correct size, which leaves the index as
        // the only error.
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, CPR_TYPE_MIX_SENDS, kind == "sends71" ? 71 : 122, 732);
    } else if (kind == "sendsShort") {
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, CPR_TYPE_MIX_SENDS, 121, 731);
    } else {
        // Any kind not matched above ends up here as type 0, so a misspelt kind fails on its log
        // text.
        m = ParamMessage(PARAM_BASE_COPY_PASTE_RESET, kind == "kind17" ? 17 : 0, 0, 400);
    }
    live->EntrypointMessage(m);
    QVERIFY(SameState(live->State(), *before));
    // A refused message must also leave the state valid, not just unchanged.
    QVERIFY(live->IsValid());
    QFETCH(QString, log);
    QVERIFY2(cap.contains(log), qPrintable(cap.lines().join('\n')));
}

void tst_LiveState::wholeStateWithoutCRCCheck()
{
    auto live = LiveFromTemplate();
    std::vector<UBYTE> image = TemplateImage();
    image[kSceneImageSize - 1] ^= 0xFF; // wrong CRC
    image[200] ^= 0x01; // somewhere in the channels
    cBrioMessage m(ULONG(image.size()), Ov_MT_SYNC_REPLY);
    std::memcpy(m.GetData(), image.data(), image.size());
    live->State().amm.channelList[0] = 63; // kept: a whole state does not clean the AMM list
    live->EntrypointMessage(m);
    QVERIFY(live->IsValid());
    // The reference decodes the same altered bytes with the final argument false, so it accepts
    // the mismatched CRC as the live state does. Flipping byte 200 makes the image differ from the
    // starting state, so a message that was ignored would fail the comparison.
    auto expected = std::make_unique<cScene>();
    expected->Deserialise(image.data(), image.size(), false);
    QVERIFY(SameState(live->State(), expected->State()));
}

// The block holds one byte per channel and the index picks the DCA, which is the bit in dcaAssign.
// With index 31, channel 5's byte of 1 sets 0x80000000. Channel 6's byte of 0 clears that bit from
// 0x80000001 and leaves bit 0 alone, giving 0x00000001.
void tst_LiveState::dcaAssignPaste()
{
    auto live = LiveFromTemplate();
    std::vector<UBYTE> data(kNVChannelCount, 0);
    data[5] = 1;
    live->State().channels[6].dcaAssign = 0x80000001u;
    QVERIFY(live->DeserialisePasteReset(data.data(), data.size(), CPR_TYPE_DCA_ASSIGN, 31));
    QCOMPARE(live->State().channels[5].dcaAssign, ULONG(0x80000000u));
    QCOMPARE(live->State().channels[6].dcaAssign, ULONG(0x00000001u));
}

void tst_LiveState::mixSendsPaste()
{
    auto live = LiveFromTemplate();
    std::vector<UBYTE> data(kNVChannelCount * sNVMixSend::kPackedSize, 0);
    // Each channel takes 6 bytes and the level comes first, low byte first, so channel 7 starts at
    // byte 42.
    data[7 * 6] = 0x34; // channel 7 level 0x1234
    data[7 * 6 + 1] = 0x12;
    QVERIFY(live->DeserialisePasteReset(data.data(), data.size(), CPR_TYPE_MIX_SENDS, 121));
    // Index 121 is mix 121 - 72 = 49. Mix 48 beside it must stay at 0.
    QCOMPARE(live->State().sends[7][49].level, UWORD(0x1234));
    QCOMPARE(live->State().sends[7][48].level, UWORD(0));
    // A preamp paste changes nothing.
    auto before = std::make_unique<sNVData>(live->State());
    QVERIFY(live->DeserialisePasteReset(data.data(), data.size(), CPR_TYPE_PREAMP, 0));
    QVERIFY(SameState(live->State(), *before));
}

void tst_LiveState::libraryInputPatchAndChannel()
{
    auto live = LiveFromTemplate();
    std::vector<UBYTE> record(kLibraryRecordSize, 0);
    // Each input takes four bytes: the socket index in the low word and the type in the third
    // byte. Input 63 therefore gets index 64.
    for (std::size_t c = 0; c < kLibraryPatchInputs; ++c) {
        record[kLibraryPayloadOffset + 4 * c] = UBYTE(c + 1);
        record[kLibraryPayloadOffset + 4 * c + 2] = ROUTING_TYPE_SOURCE_TRUNX;
    }
    // Channel 64 lies just past the patched inputs, so its source is kept to show that the patch
    // stops at channel 63.
    const sNVRouting fxReturn = live->State().channels[64].routing[NV_ROUTING_INPUT_SOURCE];
    QVERIFY(live->DeserialiseLibrary(record.data(), record.size(), 0, LIB_INPUTPATCH));
    QCOMPARE(live->State().channels[63].routing[NV_ROUTING_INPUT_SOURCE].index, UWORD(64));
    QCOMPARE(live->State().channels[63].routing[NV_ROUTING_INPUT_SOURCE].type, UBYTE(ROUTING_TYPE_SOURCE_TRUNX));
    QVERIFY(live->State().channels[64].routing[NV_ROUTING_INPUT_SOURCE] == fxReturn);

    // A channel into an unpatched input: the channel changes, no preamp does.
    sNVChannel channel = live->State().channels[0];
    channel.trim = 0x7000;
    // Both the stored channel and the target lose their input source, so neither routing leads to
    // a preamp.
    channel.routing[NV_ROUTING_INPUT_SOURCE] = {};
    live->State().channels[9].routing[NV_ROUTING_INPUT_SOURCE] = {};
    PackRecord(channel, record.data() + kLibraryPayloadOffset + kLibraryChannelAt);
    record[kLibraryPayloadOffset] = 0x11; // a preamp that has nowhere to go
    record[kLibraryPayloadOffset + kLibraryHasPreampAt] = 1;
    const auto preampsBefore = std::make_unique<sNVData>(live->State());
    QVERIFY(live->DeserialiseLibrary(record.data(), record.size(), 9, LIB_INPUTCHANNEL));
    QCOMPARE(live->State().channels[9].trim, UWORD(0x7000));
    QVERIFY(
        std::memcmp(live->State().localPreamps, preampsBefore->localPreamps, sizeof preampsBefore->localPreamps) == 0);

    LogCapture cap;
    // Three refusals follow: a body one byte short, a library type that is not accepted here, and
    // an FX index of 16. Only two lines carry the common error prefix, so the refusals do not all
    // log alike.
    QVERIFY(!live->DeserialiseLibrary(record.data(), kLibraryBodySize - 1, 9, LIB_INPUTCHANNEL));
    QVERIFY(!live->DeserialiseLibrary(record.data(), record.size(), 9, LIB_USERPERMISSIONS));
    QVERIFY(!live->DeserialiseLibrary(record.data(), record.size(), 16, LIB_FX));
    QVERIFY(cap.contains("Unexpected LibType (9)"));
    QCOMPARE(cap.count("LibraryDeserialisationError("), 2);
}

void tst_LiveState::recallSetsMarker()
{
    auto live = LiveFromTemplate();
    const std::vector<UBYTE> image = TemplateImage();
    auto scene = std::make_unique<cScene>(image.data(), image.size());
    // Cleared first, so that the marker found afterwards can only have come from the recall.
    live->State().stateMarker = 0;
    QCOMPARE(live->RecallScene(*scene), eNVLoadResult::Ok);
    QCOMPARE(live->State().stateMarker, kNVStateMarker);
    QCOMPARE(live->State().version[1], UBYTE(6));
    QCOMPARE(live->State().version[2], UBYTE(1)); // the recall upgrades what it takes

    // A default-constructed scene holds no loaded image and counts as invalid. The snapshot is
    // taken after the successful recall, so it is that result which must survive.
    auto invalid = std::make_unique<cScene>();
    auto before = std::make_unique<sNVData>(live->State());
    QCOMPARE(live->RecallScene(*invalid), eNVLoadResult::InvalidScene);
    QVERIFY(SameState(live->State(), *before));
}

void tst_LiveState::clearInvalidAmmChannels()
{
    auto live = LiveFromTemplate();
    // A reference into the live state, so the checks below see the clean-up without fetching the
    // list again.
    sNVAmm& amm = live->State().amm;
    amm.channelList[0] = 5; // a mono input
    amm.channelList[1] = 41; // the right half of a linked pair
    amm.channelList[2] = 200; // past the state
    live->ClearInvalidAmmChannels();
    QCOMPARE(amm.channelList[0], UBYTE(5));
    QCOMPARE(amm.channelList[1], kNVAmmListEmpty);
    QCOMPARE(amm.channelList[2], kNVAmmListEmpty);
}

// Runs without an application object. The moc output is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_APPLESS_MAIN(tst_LiveState)
#include "tst_livestate.moc"
