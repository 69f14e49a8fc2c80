/*
 * Sends copy, paste and reset requests to the recipient as messages and checks its answers, the
 * data it publishes and the live state it changes. For each test, init() builds a fresh offline
 * system, puts a small scene cache in place of the scene manager and registers a watcher. The
 * watcher collects registry data, gang copies and answers in one list, so their order can be
 * checked too. Request() empties that list, sends one message and returns the decoded answer, so a
 * test must read the list before its next request.
 */
#include "OfflineChainFixture.h"

#include "LogCapture.h"
#include "mirror/scenes/CopyPasteResetRecipient.h"
#include "mirror/scenes/SceneCacheAccess.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The scene manager's cache as copy, paste and reset see it: a few slots.
class cSceneSlots : public cRecipientBase, public iSceneCacheAccess
{
public:
    cSceneSlots()
        : cRecipientBase(nullptr, 51, 300)
    {}
    // A slot that no test has created gives null, whatever its index. This is how a scene number
    // counts as out of range here, and the lookup does not create the slot by accident.
    cScene* GetScene(UWORD index) const override
    {
        const auto slot = mSlots.find(index);
        return slot == mSlots.end() ? nullptr : slot->second.get();
    }
    // Only box 3 has a default scene. The scene is mutable because this const method hands out a
    // pointer through which it can be changed.
    cScene* GetDefaultShowScene(int boxId) const override { return boxId == 3 ? &mDefault : nullptr; }
    // Creates the scene on first use, so a bare call such as Slot(6) is enough to make a paste
    // target exist. References stay good when more slots are added.
    cScene& Slot(UWORD index)
    {
        auto& slot = mSlots[index];
        if (!slot)
            slot = std::make_unique<cScene>();
        return *slot;
    }
    mutable cScene mDefault;

private:
    std::map<UWORD, std::unique_ptr<cScene>> mSlots;
};

// The fields start at -1, a value no decoded byte can have, so a param of -1 means that no answer
// came at all. That differs from an answer whose ok is 0, which is a refusal.
struct sAnswer
{
    int param = -1;
    int kind = -1;
    int ok = -1;
    int index = -1;
};

sAnswer AnswerOf(const QByteArray& m)
{
    // The index is sent low byte first: 300 arrives as 0x2C and 0x01, and 44 + 256 gives 300
    // again. The casts keep bytes from 0x80 up positive, so kind 255 does not turn into -1.
    return {UBYTE(m[2]), UBYTE(m[3]), UBYTE(m[4]), UBYTE(m[5]) | (UBYTE(m[6]) << 8)};
}

using tBytes = std::vector<std::pair<int, int>>;

} // namespace

class tst_CopyPasteReset : public QObject
{
    Q_OBJECT

    std::unique_ptr<cOfflineChainFixture> mFixture;
    // Both raw pointers are set anew by init() and belong to the system of the current fixture;
    // they mean nothing after cleanup().
    cCopyPasteResetRecipient* mRecipient = nullptr;
    cSceneSlots* mScenes = nullptr;
    QList<QByteArray> mTrail; // dest-0 payloads and gang copies, and the answers, in order
    std::unique_ptr<cLocalObject> mWatcher;
    std::unique_ptr<cLocalObject> mDriver;

    sNVData& State() { return mFixture->State(); }

    // As the copy/paste driver sends it; returns the answer, if one came.
    sAnswer Request(UBYTE param, UBYTE kind, UWORD index)
    {
        // Clearing first keeps messages of an earlier request out of the result and out of later
        // counts. The list is read directly after Send, without an event loop, so the recipient
        // has to answer within that call.
        mTrail.clear();
        mDriver->Send(DEST_COPYPASTERESET, param, kind, 0, index);
        for (const QByteArray& m : mTrail) {
            if (UBYTE(m[1]) == DEST_COPYPASTERESET)
                return AnswerOf(m);
        }
        return {};
    }
    // Byte 1 of a message holds the destination and byte 2 the parameter, the same layout that
    // AnswerOf relies on.
    int TrailCount(UBYTE destination, UBYTE param) const
    {
        int n = 0;
        for (const QByteArray& m : mTrail)
            n += (UBYTE(m[1]) == destination && UBYTE(m[2]) == param) ? 1 : 0;
        return n;
    }
    // Gives the first channel of a type at or after the given one. Callers check for a negative
    // result, which means there is none.
    static int First(eChannelType type, int from = 0) { return cOfflineChainFixture::FirstOfType(type, from); }

private Q_SLOTS:
    void init()
    {
        mFixture = std::make_unique<cOfflineChainFixture>();
        cTZBrio2System& system = mFixture->System();
        mRecipient = dynamic_cast<cCopyPasteResetRecipient*>(system.GetRecipient(DEST_COPYPASTERESET));
        QVERIFY(mRecipient);
        mScenes = new cSceneSlots;
        // Has to happen before any scene request, since scene copies, pastes and resets look up
        // their slots in whatever is registered under this destination.
        system.SetRecipient(DEST_SCENEMANAGER, mScenes);
        mTrail.clear();
        mWatcher = std::make_unique<cLocalObject>(&mTrail);
        mDriver = std::make_unique<cLocalObject>();
        // One watcher listens to all three sources and writes to one list. With separate lists the
        // order of gang copies, data and answer could not be compared.
        system.AddToAllChannelInformList(mWatcher.get(), DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET);
        system.AddToAllChannelInformList(mWatcher.get(), DEST_REGISTRY, PARAM_BASE_GANG);
        for (UBYTE p : {PARAM_CPR_COPY_ANSWER, PARAM_CPR_PASTE_ANSWER, PARAM_CPR_RESET_ANSWER})
            system.AddToAllChannelInformList(mWatcher.get(), DEST_COPYPASTERESET, p);
    }
    void cleanup()
    {
        // The watcher and the driver go before the fixture, while the system they work with still
        // exists.
        mWatcher.reset();
        mDriver.reset();
        mFixture.reset();
    }

    void copyTakesWhatTheChannelHas_data()
    {
        QTest::addColumn<int>("kind");
        // Channel numbers depend on the loaded template, so a row can name a type instead: 1000
        // plus the type is replaced by the first channel of that type. Values below 1000 are used
        // as they are, as with DCA 7, the last one accepted, and DCA 8.
        QTest::addColumn<int>("index"); // >= 1000: the first channel of type index - 1000
        QTest::addColumn<bool>("ok");
        QTest::newRow("PEQ of an input") << int(CPR_TYPE_PEQ) << 1000 + int(CH_TYPE_INPUT) << true;
        QTest::newRow("PEQ of an FX send") << int(CPR_TYPE_PEQ) << 1000 + int(CH_TYPE_FX_SEND) << false;
        QTest::newRow("HPF of a group") << int(CPR_TYPE_HPF) << 1000 + int(CH_TYPE_GROUP) << false;
        QTest::newRow("comp of channel 122") << int(CPR_TYPE_COMP) << 122 << false;
        QTest::newRow("input channel") << int(CPR_TYPE_IPCHANNEL) << 1000 + int(CH_TYPE_INPUT) << true;
        QTest::newRow("preamp") << int(CPR_TYPE_PREAMP) << 1000 + int(CH_TYPE_INPUT) << false;
        QTest::newRow("DCA 7") << int(CPR_TYPE_DCA_ASSIGN) << 7 << true;
        QTest::newRow("DCA 8") << int(CPR_TYPE_DCA_ASSIGN) << 8 << false;
        QTest::newRow("sends of 72") << int(CPR_TYPE_MIX_SENDS) << 72 << true;
        QTest::newRow("sends of 71") << int(CPR_TYPE_MIX_SENDS) << 71 << false;
        QTest::newRow("scene filter") << int(CPR_TYPE_SCENEFILTER) << 0 << false;
        QTest::newRow("kind 17") << 17 << 0 << false;
        QTest::newRow("kind 255") << 255 << 0 << false;
    }
    void copyTakesWhatTheChannelHas()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(bool, ok);
        if (index >= 1000)
            index = First(eChannelType(index - 1000));
        QVERIFY(index >= 0);
        // A good copy first: a refused copy must empty the buffer.
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_DCA_ASSIGN, 0).ok, 1);
        const sAnswer answer = Request(PARAM_CPR_COPY, UBYTE(kind), UWORD(index));
        QCOMPARE(answer.param, int(PARAM_CPR_COPY_ANSWER));
        QCOMPARE(answer.kind, kind);
        QCOMPARE(answer.ok, ok ? 1 : 0);
        // The answer repeats kind and index even when the copy is refused, so a sender can match
        // it to its request.
        QCOMPARE(answer.index, index);
        QCOMPARE(mRecipient->CopiedKind(), ok ? ULONG(kind) : ULONG(CPR_TYPE_NULL));
        // PasteValid is asked about a DCA paste from 0 to 3. It may agree only if the buffer holds
        // a DCA copy; a refused copy has emptied it, and the DCA copy made first must not shine
        // through.
        const bool dcaPasteable = ok && kind == CPR_TYPE_DCA_ASSIGN;
        QCOMPARE(mRecipient->PasteValid(mRecipient->CopiedKind(), CPR_TYPE_DCA_ASSIGN, 0, 3), UBYTE(dcaPasteable));
    }

    void onlineCopyFillsTheBufferWithoutAnAnswer()
    {
        // Online, a copy is still remembered but not answered, and paste and reset neither answer,
        // publish nor change the state.
        mFixture->System().SetOffline(false);
        const sAnswer answer = Request(PARAM_CPR_COPY, CPR_TYPE_DCA_ASSIGN, 2);
        QCOMPARE(answer.param, -1);
        QCOMPARE(mRecipient->CopiedKind(), ULONG(CPR_TYPE_DCA_ASSIGN));
        QCOMPARE(mRecipient->CopiedIndex(), UWORD(2));
        // Paste and reset are the console's then.
        const sNVData before = State();
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_DCA_ASSIGN, 3).param, -1);
        QCOMPARE(Request(PARAM_CPR_RESET, CPR_TYPE_DCA_ASSIGN, 3).param, -1);
        QCOMPARE(mTrail.size(), 0);
        QVERIFY(std::memcmp(&before, &State(), sizeof before) == 0);
    }

    void pasteValidFollowsTheTablesAndTheChannels_data()
    {
        // Each row gives what was copied and from which type of channel, then what is to be pasted
        // and onto which type. An input channel can be pasted in parts, such as its PEQ or gate,
        // but a single band fits only the same band.
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("copiedType");
        QTest::addColumn<int>("paste");
        QTest::addColumn<int>("targetType");
        QTest::addColumn<int>("valid");
        const int in = CH_TYPE_INPUT;
        QTest::newRow("input as PEQ") << int(CPR_TYPE_IPCHANNEL) << in << int(CPR_TYPE_PEQ) << in << 1;
        QTest::newRow("input as HPF") << int(CPR_TYPE_IPCHANNEL) << in << int(CPR_TYPE_HPF) << in << 1;
        QTest::newRow("input as comp") << int(CPR_TYPE_IPCHANNEL) << in << int(CPR_TYPE_COMP) << in << 1;
        QTest::newRow("input as gate") << int(CPR_TYPE_IPCHANNEL) << in << int(CPR_TYPE_GATE) << in << 1;
        QTest::newRow("input as mix channel") << int(CPR_TYPE_IPCHANNEL) << in << int(CPR_TYPE_MIXCHANNEL) << in
                                              << 0;
        QTest::newRow("HPF onto a group") << int(CPR_TYPE_HPF) << in << int(CPR_TYPE_HPF) << int(CH_TYPE_GROUP) << 0;
        QTest::newRow("band 2 as band 3") << int(CPR_TYPE_PEQ_LM) << in << int(CPR_TYPE_PEQ_HM) << in << 0;
        QTest::newRow("band 2 as band 2") << int(CPR_TYPE_PEQ_LM) << in << int(CPR_TYPE_PEQ_LM) << in << 1;
        QTest::newRow("copied kind 17") << 17 << in << int(CPR_TYPE_PEQ) << in << 0;
        QTest::newRow("paste kind 200") << int(CPR_TYPE_PEQ) << in << 200 << in << 0;
    }
    void pasteValidFollowsTheTablesAndTheChannels()
    {
        QFETCH(int, copied);
        QFETCH(int, copiedType);
        QFETCH(int, paste);
        QFETCH(int, targetType);
        QFETCH(int, valid);
        const int source = First(eChannelType(copiedType));
        // Searching from the channel after the source gives two different channels even when both
        // types are the same.
        const int target = First(eChannelType(targetType), source + 1);
        QVERIFY(source >= 0 && target >= 0);
        cBrioSystemLocker lock;
        QCOMPARE(int(mRecipient->PasteValid(ULONG(copied), ULONG(paste), UWORD(source), UWORD(target))), valid);
    }

    void pastingAnInputAsPeqChangesOnlyThePeq()
    {
        const UBYTE source = UBYTE(First(CH_TYPE_INPUT));
        const UBYTE target = source + 4;
        // Two fields of the source are changed, one inside the PEQ and one outside. The first must
        // reach the target and the second must not, although both belong to the copied channel.
        State().channels[source].peq.bands[1].gain = 0x7123;
        State().channels[source].trim = 0x7777;
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_IPCHANNEL, source).ok, 1);
        // The expected channel is the target as it was, with just its PEQ replaced. It is built
        // before the paste, because the paste changes the target in place.
        sNVChannel expected = State().channels[target];
        expected.peq = State().channels[source].peq;

        const sAnswer answer = Request(PARAM_CPR_PASTE, CPR_TYPE_PEQ, target);
        QCOMPARE(answer.param, int(PARAM_CPR_PASTE_ANSWER));
        QCOMPARE(answer.ok, 1);
        QCOMPARE(TrailCount(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET), 1);
        // The data message carries one whole packed channel after the header, even though only the
        // PEQ was pasted.
        QCOMPARE(mTrail.first().size(), int(kParamMessageLength + sNVChannel::kPackedSize));
        // Comparing the packed form leaves out padding bytes inside the struct, whose contents are
        // not defined.
        UBYTE packedLive[sNVChannel::kPackedSize] {};
        UBYTE packedExpected[sNVChannel::kPackedSize] {};
        PackRecord(State().channels[target], packedLive);
        PackRecord(expected, packedExpected);
        QVERIFY(std::memcmp(packedLive, packedExpected, sizeof packedLive) == 0);
        QCOMPARE(State().channels[target].trim, expected.trim);
        // Not as a mix channel.
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_MIXCHANNEL, target).ok, 0);
        QCOMPARE(TrailCount(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET), 0);
    }

    void mixSendsPasteTakesLevelsAndAssignsButNotPreFader()
    {
        int stereo = -1;
        int mono = -1;
        for (int c = int(kNVFirstMixChannel); c < int(kNVChannelCount); ++c) {
            if (GetChannelType(unsigned(c)) != CH_TYPE_AUX)
                continue;
            // The reference picks the variable to fill, and the check for a negative value keeps
            // the first channel of each sort.
            int& slot = ChannelIsStereo(unsigned(c)) ? stereo : mono;
            if (slot < 0)
                slot = c;
        }
        if (stereo < 0 || mono < 0)
            QSKIP("the template has no stereo and mono aux pair");
        // The sends table counts mix channels from 0, so the number of the first mix channel is
        // taken off.
        const unsigned s = unsigned(stereo) - kNVFirstMixChannel;
        const unsigned t = unsigned(mono) - kNVFirstMixChannel;
        const unsigned input = unsigned(First(CH_TYPE_INPUT));
        // Level, pan and flags differ between the two sends, so each result below shows where it
        // came from. The level 0x7100 and the assign flag come over, the pre-fader flag is
        // dropped, and the mono target keeps its own pan of 50.
        State().sends[input][s] = {0x7100, 12, UBYTE(kNVSendPreFader | kNVSendAssigned), 0};
        State().sends[input][t] = {0x6000, 50, 0, 0};
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_MIX_SENDS, UWORD(stereo)).ok, 1);
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_MIX_SENDS, UWORD(mono)).ok, 1);
        const sNVMixSend& pasted = State().sends[input][t];
        QCOMPARE(pasted.level, UWORD(0x7100));
        QCOMPARE(pasted.pan, UWORD(50)); // a mono target keeps its pans
        QCOMPARE(pasted.flags & kNVSendAssigned, int(kNVSendAssigned));
        QCOMPARE(pasted.flags & kNVSendPreFader, 0);
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_MIX_SENDS, 104).ok, 0);
        QCOMPARE(TrailCount(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET), 0);
    }

    void dcaMembershipPasteSetsAndClearsOneBit()
    {
        // DCA 1 is bit 0x2 and holds each third channel; DCA 3 is bit 0x8 and holds the odd ones.
        // The two overlap in part, so the paste has to both set and clear bits.
        for (unsigned c = 0; c < kNVChannelCount; ++c)
            State().channels[c].dcaAssign = (c % 3 == 0 ? 0x2u : 0u) | (c % 2 ? 0x8u : 0u);
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_DCA_ASSIGN, 1).ok, 1);
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_DCA_ASSIGN, 3).ok, 1);
        for (unsigned c = 0; c < kNVChannelCount; ++c) {
            // Channel 1 had only 0x8 and ends with 0. Channel 3 had both bits and keeps them. A
            // channel without a valid type loses 0x8 even if it is in DCA 1, and no channel's 0x2
            // changes.
            const bool member = c % 3 == 0 && GetChannelType(c) != CH_TYPE_INVALID;
            QCOMPARE(State().channels[c].dcaAssign, (c % 3 == 0 ? 0x2u : 0u) | (member ? 0x8u : 0u));
        }
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_DCA_ASSIGN, 8).ok, 0);
    }

    void resettingTheGeqKeepsItsTypeAndSwitchesItIn()
    {
        const int mix = First(CH_TYPE_AUX);
        sNVChannel& channel = State().channels[mix];
        // All three values differ from what a reset leaves behind, apart from the type, which must
        // survive: the EQ is switched in and each gain goes to 0x8000.
        channel.geqType = 1;
        channel.geqIn = 0;
        channel.geqGains[4] = 0x1234;
        QCOMPARE(Request(PARAM_CPR_RESET, CPR_TYPE_GEQ, UWORD(mix)).ok, 1);
        QCOMPARE(channel.geqType, UBYTE(1));
        QCOMPARE(channel.geqIn, UBYTE(1));
        for (UWORD gain : channel.geqGains)
            QCOMPARE(gain, UWORD(0x8000));
    }

    void compressorResetWritesTheModelsRecord_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("recordOf");
        // Pairs of offset and value. Offsets that are not listed must be 0 after the reset, so a
        // row describes the whole block and not just the bytes it names.
        QTest::addColumn<tBytes>("block"); // the non-zero bytes of the 48-byte block
        const tBytes m0 {{0, 0x40}, {1, 0x44}, {2, 0x8E}, {3, 0x7A}, {5, 0x7A}, {7, 0x80}, {9, 0x80}, {23, 20}};
        const tBytes m1 {{0, 0x3F}, {1, 0x55}, {2, 0x8E}, {3, 0x7A}, {5, 0x7A}, {7, 0x80}, {9, 0x80}, {23, 20}};
        QTest::newRow("0") << 0 << 0 << m0;
        QTest::newRow("1") << 1 << 1 << m1;
        QTest::newRow("2") << 2 << 2 << tBytes {{5, 0x72}, {7, 0x80}, {23, 30}, {25, 1}, {26, 1}};
        QTest::newRow("3") << 3 << 3 << tBytes {{4, 0x80}, {5, 0x72}, {7, 0x80}, {23, 20}, {28, 1}};
        QTest::newRow("4") << 4 << 4 << tBytes {{4, 0xC0}, {5, 0x6E}, {7, 0x80}, {23, 24}};
        QTest::newRow("5") << 5 << 5
                           << tBytes {{0, 0x33}, {1, 0x68}, {2, 0xD7}, {3, 0x72}, {5, 0x79}, {13, 0x94}, {14, 0x87},
                                  {15, 0x7A}};
        QTest::newRow("6") << 6 << 6
                           << tBytes {{9, 0x80}, {11, 0x80}, {16, 1}, {18, 0xA3}, {19, 0xB4}, {20, 0x85}, {21, 0x79},
                                  {22, 1}};
        QTest::newRow("7") << 7 << 7 << tBytes {{2, 0x32}, {3, 0x7A}, {5, 0x76}, {7, 0x80}};
        // Model 9 has no row of its own: it gets the record of model 1, and the stored model
        // number changes to 1 as well.
        QTest::newRow("9 becomes 1") << 9 << 1 << m1;
    }
    void compressorResetWritesTheModelsRecord()
    {
        QFETCH(int, model);
        QFETCH(int, recordOf);
        QFETCH(tBytes, block);
        const int input = First(CH_TYPE_INPUT) + 2;
        sNVComp& comp = State().channels[input].comp;
        // Filling the record with 0x5C makes any byte that the reset fails to write show up in the
        // comparison. The model is set afterwards, since the reset picks its record by it.
        std::memset(&comp, 0x5C, sizeof comp);
        comp.model = UBYTE(model);
        QCOMPARE(Request(PARAM_CPR_RESET, CPR_TYPE_COMP, UWORD(input)).ok, 1);
        UBYTE expected[sNVComp::kPackedSize] {};
        for (const auto& [offset, value] : block)
            expected[offset] = UBYTE(value);
        expected[48] = 0x97; // side-chain filter 0x4197, type 11, out
        expected[49] = 0x41;
        expected[50] = 11;
        expected[53] = 0x80; // 0x8000 at 52
        // The model number is stored at offset 57, outside the 48-byte block, and is the one that
        // was really used: 1 for the last row.
        expected[57] = UBYTE(recordOf);
        UBYTE packed[sNVComp::kPackedSize] {};
        PackRecord(comp, packed);
        // Hex text makes a failed comparison print both records in readable form.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packed), int(sizeof packed)).toHex(' '),
            QByteArray(reinterpret_cast<const char*>(expected), int(sizeof expected)).toHex(' '));
    }

    void gangMembersAreWrittenBeforeTheTarget()
    {
        const UBYTE source = UBYTE(First(CH_TYPE_INPUT));
        const UBYTE a = source + 2;
        const UBYTE b = source + 4;
        const UBYTE c = source + 6;
        // The three channels form gang 5 while the source stays out of it. Frequency and trim get
        // a different value per channel, so a wrong copy between members would be seen.
        for (UBYTE ch : {a, b, c}) {
            State().channels[ch].gangIndex = 5;
            State().channels[ch].peq.bands[2].frequency = UWORD(0x1000 + ch);
            State().channels[ch].trim = UWORD(0x6000 + ch);
        }
        State().gangs[5].value = (1u << GANG_LINK_PEQ) | (1u << GANG_LINK_TRIM);
        // Membership and links were written straight into the state, so the gang table has to be
        // rebuilt before the paste can find the other members.
        mFixture->Gangs().RebuildGangTable();
        State().channels[source].peq.bands[2].frequency = 0x4321;
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_PEQ, source).ok, 1);
        // Taken after the copy and before the paste, so it still holds the trims that must not
        // change.
        const sNVData before = State();

        const sAnswer answer = Request(PARAM_CPR_PASTE, CPR_TYPE_PEQ, b);
        QCOMPARE(answer.ok, 1);
        QStringList order;
        for (const QByteArray& m : mTrail)
            order << QStringLiteral("%1/%2/%3").arg(UBYTE(m[1])).arg(UBYTE(m[2])).arg(UBYTE(m[3]));
        QCOMPARE(order,
            (QStringList {QStringLiteral("0/8/%1").arg(a), QStringLiteral("0/8/%1").arg(c),
                QStringLiteral("0/5/%1").arg(int(CPR_TYPE_PEQ)), QStringLiteral("37/20/%1").arg(int(CPR_TYPE_PEQ))}));
        for (UBYTE ch : {a, b, c}) {
            QCOMPARE(State().channels[ch].peq.bands[2].frequency, UWORD(0x4321));
            QCOMPARE(State().channels[ch].trim, before.channels[ch].trim); // trim is linked, but not pasted
        }
    }

    void kindsWithoutPayloadGetNoAnswer_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("kind");
        // Two requests times five kinds give ten rows, each named after its values.
        for (int param : {int(PARAM_CPR_PASTE), int(PARAM_CPR_RESET)}) {
            for (int kind : {0, 10, 16, 17, 255})
                QTest::addRow("param %d kind %d", param, kind) << param << kind;
        }
    }
    void kindsWithoutPayloadGetNoAnswer()
    {
        QFETCH(int, param);
        QFETCH(int, kind);
        const sNVData before = State();
        // These kinds are dropped in silence: there is not even an answer with ok 0, as an index
        // out of range would get. Nothing is published and the state stays as it was.
        QCOMPARE(Request(UBYTE(param), UBYTE(kind), 3).param, -1);
        QCOMPARE(mTrail.size(), 0);
        QVERIFY(std::memcmp(&before, &State(), sizeof before) == 0);
    }

    void scenesAreCopiedPastedAndReset()
    {
        LogCapture cap;
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_SCENE, 300).ok, 0);
        QCOMPARE(cap.count(QStringLiteral("CPR_TYPE_SCENE CopyIndex out of range 300")), 1);
        // The slot now exists but was never filled or marked valid. That is refused with another
        // log line than scene 300, for which there is no slot.
        mScenes->Slot(4); // empty: not valid
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_SCENE, 4).ok, 0);
        QCOMPARE(cap.count(QStringLiteral("CPR_TYPE_SCENE Attempt to copy a corrupt scene 4")), 1);

        LoadSceneFromResource(&mScenes->Slot(2), QStringLiteral("TZS.DAT"));
        // Loading fills the scene, and the flag is set separately here, because a scene that is
        // not valid cannot be copied.
        mScenes->Slot(2).SetValid(true);
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_SCENE, 2).ok, 1);
        // Creates the target: a paste into a slot that does not exist is a failure.
        mScenes->Slot(6);
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_SCENE, 6).ok, 1);
        // The paste carries over the valid flag's effect as well as the data: slot 6 was new and
        // can now itself be used as a scene.
        QVERIFY(mScenes->Slot(6).IsValid());
        QVERIFY(std::memcmp(&mScenes->Slot(6).State(), &mScenes->Slot(2).State(), sizeof(sNVData)) == 0);
        // The data message of a scene carries no payload and leaves the live state alone.
        QCOMPARE(mTrail.first().size(), int(kParamMessageLength));

        LoadSceneFromResource(&mScenes->mDefault, QStringLiteral("TZM.DAT"));
        mScenes->Slot(5);
        QCOMPARE(Request(PARAM_CPR_RESET, CPR_TYPE_SCENE, 5).ok, 1);
        // A reset scene holds the data of the default scene but does not count as valid, so it
        // could not be copied afterwards.
        QVERIFY(!mScenes->Slot(5).IsValid());
        QVERIFY(std::memcmp(&mScenes->Slot(5).State(), &mScenes->mDefault.State(), sizeof(sNVData)) == 0);
    }

    void aMissingSceneSlotIsAFailure()
    {
        LogCapture cap;
        // Slot 9 was never created, so the lookup gives null. Unlike the kinds without payload,
        // this gets an answer, with ok 0, and a log line.
        QCOMPARE(Request(PARAM_CPR_RESET, CPR_TYPE_SCENE, 9).ok, 0);
        QCOMPARE(cap.count(QStringLiteral("EntrypointMessage, Scene Index out of range: 9")), 1);
        LoadSceneFromResource(&mScenes->Slot(2), QStringLiteral("TZS.DAT"));
        mScenes->Slot(2).SetValid(true);
        QCOMPARE(Request(PARAM_CPR_COPY, CPR_TYPE_SCENE, 2).ok, 1);
        // The copy before it succeeded, so only the missing target 400 can be the cause of the
        // refusal. No data may have been published by then.
        QCOMPARE(Request(PARAM_CPR_PASTE, CPR_TYPE_SCENE, 400).ok, 0);
        QCOMPARE(TrailCount(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET), 0);
    }

    void unhandledParametersAreLogged()
    {
        LogCapture cap;
        cLocalObject seen;
        // Listens for the unknown parameter itself, to show that it is logged and not passed on to
        // listeners.
        mFixture->System().AddToAllChannelInformList(&seen, DEST_COPYPASTERESET, 18);
        mDriver->Send(DEST_COPYPASTERESET, 18, 0, 0, 0);
        QCOMPARE(seen.messages.size(), 0);
        QCOMPARE(cap.count(QStringLiteral("cCopyPasteResetRecipient SetNVValueForParam Unhandled Param:18")), 1);
        // Starts as a valid address on purpose. The null found afterwards then proves that the
        // call cleared the pointer and did not simply leave it alone.
        const void* data = &seen;
        QCOMPARE(mRecipient->GetNVValueForParam(0, 0, 19, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(nullptr));
        QCOMPARE(cap.count(QStringLiteral("cCopyPasteResetRecipient::GetNVValueForParam Unhandled Param:19")), 1);
    }
};


// The tests need no window system, so a core application is enough. The moc include after it is
// required because the test class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_CopyPasteReset)
#include "tst_copypastereset.moc"
