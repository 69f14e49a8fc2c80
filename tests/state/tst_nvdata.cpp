/*
 * Checks the helpers of sNVData: stereo link bits, lookups from a routing to a preamp or socket
 * setting, block copies in and out, sentinels, source use and version checks. Each test works on a
 * fresh state from NewState or FilledState. The usual course is a valid call at the edge of the
 * range, then calls just past it that must fail and leave the state or the output as it was.
 * Packed values are compared as bytes, which pins the low-byte-first order.
 */
#include "state/records/NVData.h"

#include "LogCapture.h"
#include "NVPatternFill.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// The parentheses value-initialise the structure, and the tests count on it starting at zero: no
// links, no routings, empty sentinels.
std::unique_ptr<sNVData> NewState()
{
    return std::make_unique<sNVData>();
}

// The pattern writes raw bytes over everything, so the bool fields are set again afterwards.
// Reading a bool that holds neither 0 nor 1 is undefined, and a bool added to the state needs the
// same treatment.
std::unique_ptr<sNVData> FilledState()
{
    auto state = NewState();
    FillPattern(*state, 0x13);
    for (sNVChannel& c : state->channels)
        c.insert.in = true;
    for (sNVKeyAssignment& k : state->keyAssignments)
        k.enabled = true;
    state->amm.enabled[0] = state->amm.enabled[1] = state->amm.param20 = true;
    return state;
}

// Compares every byte, so it also catches a refused call that touched an unrelated field.
bool SameState(const sNVData& a, const sNVData& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class tst_NVData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputStereoPairs()
    {
        auto state = NewState();
        // Either channel of a pair names it. The pair's bit is 41 / 2 = 20, and only the even
        // channel then reports itself as the left side.
        QVERIFY(state->SetInputStereoLink(41, true)); // the pair 40/41
        QVERIFY(state->InputIsStereoLeft(40));
        QVERIFY(!state->InputIsStereoLeft(41));
        QVERIFY(state->SetInputStereoLink(64, true)); // word 1, bit 0
        UBYTE bytes[16] = {};
        QVERIFY(state->CopyInputStereoOut(bytes, sizeof bytes));
        // Bit 20 of word 0 is 0x00100000, so byte 2 holds 0x10. Channel 64 is pair 32, which is
        // bit 0 of word 1 and so byte 4.
        const UBYTE expected[16] = {0, 0, 0x10, 0, 1, 0, 0, 0};
        QCOMPARE(
            QByteArray(reinterpret_cast<char*>(bytes), 16), QByteArray(reinterpret_cast<const char*>(expected), 16));
        // The link was made through channel 41 and is removed through 40, which has to reach the
        // same bit.
        QVERIFY(state->SetInputStereoLink(40, false));
        QVERIFY(!state->InputIsStereoLeft(40));

        const auto before = *state;
        // Four words hold 128 pairs, or channels 0 to 255, so 256 is the first one outside.
        QVERIFY(!state->SetInputStereoLink(256, true));
        QVERIFY(!state->InputIsStereoLeft(256));
        QVERIFY(SameState(*state, before));
    }

    void mixStereoBits()
    {
        auto state = NewState();
        // Setting takes a mix number counted from 0, while MixIsStereo takes a channel index where
        // the mixes start at 72. Mix 33 is therefore asked for as 105.
        QVERIFY(state->SetMixStereo(0, true));
        QVERIFY(state->SetMixStereo(33, true));
        QVERIFY(state->MixIsStereo(72));
        QVERIFY(state->MixIsStereo(72 + 33));
        // An index below the first mix must give false, not wrap round to some high bit.
        QVERIFY(!state->MixIsStereo(71));
        QVERIFY(!state->MixIsStereo(73));
        // Mix 33 is bit 1 of word 1, which has the value 2.
        QCOMPARE(state->mixStereo[1], 2u);

        const ULONG words[4] = {1, 0x02000000, 3, 0x80000000};
        QVERIFY(state->CopyMixStereoIn(words, 4));
        UBYTE bytes[16] = {};
        QVERIFY(state->CopyMixStereoOut(bytes, sizeof bytes));
        const UBYTE expected[16] = {1, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x80};
        QCOMPARE(std::memcmp(bytes, expected, 16), 0);
        // The top bit of the last word is mix 3 * 32 + 31 = 127.
        QVERIFY(state->MixIsStereo(72 + 127));

        LogCapture cap;
        const auto before = *state;
        // The three calls pass a mix past the last bit, too few words and too few bytes. Two log
        // lines result, so not every refusal writes one of its own.
        QVERIFY(!state->SetMixStereo(128, true));
        QVERIFY(!state->CopyMixStereoIn(words, 3));
        QVERIFY(!state->CopyInputStereoOut(bytes, 15));
        QVERIFY(SameState(*state, before));
        QCOMPARE(cap.count(), 2);
    }

    void preampLookup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("socket");
        QTest::addColumn<int>("table"); // 0 local, 1 Trunx, 2 I/O port, -1 none
        QTest::addColumn<int>("index");
        QTest::newRow("local 0") << 1 << 0 << 0 << 0;
        QTest::newRow("local 58") << 1 << 58 << 0 << 58;
        // There are 59 local preamps, numbered 0 to 58.
        QTest::newRow("local 59") << 1 << 59 << -1 << 0;
        QTest::newRow("trunx 127") << 2 << 127 << 1 << 127;
        // Only the low byte of the socket counts, and 300 - 256 = 44.
        QTest::newRow("trunx 300 uses 44") << 2 << 300 << 1 << 44;
        // 128 fits in a byte but lies past the 128-entry table, so the range check has to follow
        // the cut to a byte.
        QTest::newRow("trunx 128") << 2 << 128 << -1 << 0;
        QTest::newRow("io port 5") << 4 << 5 << 2 << 5;
        QTest::newRow("usb") << 3 << 0 << -1 << 0;
        QTest::newRow("unassigned") << 0 << 0 << -1 << 0;
        QTest::newRow("sink type") << 26 << 0 << -1 << 0;
    }

    void preampLookup()
    {
        QFETCH(int, type);
        QFETCH(int, socket);
        QFETCH(int, table);
        QFETCH(int, index);
        auto state = NewState();
        sNVPreamp* const tables[] = {state->localPreamps, state->trunxPreamps, state->ioPortPreamps};
        // Pointers are compared, not contents, because every preamp in a fresh state looks the
        // same. A null pointer stands for no preamp.
        const sNVPreamp* want = table >= 0 ? &tables[table][index] : nullptr;
        QCOMPARE(state->Preamp(eRoutingType(type), UWORD(socket)), want);
        // The second overload takes the type in the high word and the socket in the low word, and
        // has to give the same answer.
        QCOMPARE(state->Preamp(ULONG(type) << 16 | ULONG(socket)), want);
    }

    void socketSettingBytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("socket");
        QTest::addColumn<int>("table"); // 0 Trunx source, 1 Trunx sink, 2 I/O source, 3 I/O sink, -1 none
        QTest::addColumn<int>("index");
        QTest::newRow("trunx source 5") << 2 << 5 << 0 << 5;
        QTest::newRow("io source 127") << 4 << 127 << 2 << 127;
        QTest::newRow("trunx source 300 uses 44") << 2 << 300 << 0 << 44;
        // The low byte of 200 is still 200, which is outside the table, whereas 300 is cut to a
        // valid 44.
        QTest::newRow("trunx source 200") << 2 << 200 << -1 << 0;
        QTest::newRow("local source") << 1 << 0 << -1 << 0;
        QTest::newRow("trunx sink 0") << 28 << 0 << 1 << 0;
        QTest::newRow("io sink 9") << 30 << 9 << 3 << 9;
        QTest::newRow("io sink 128") << 30 << 128 << -1 << 0;
        QTest::newRow("usb sink") << 29 << 0 << -1 << 0;
    }

    // Sockets are taken by their low byte but stay inside the 128-entry tables.
    void socketSettingBytes()
    {
        QFETCH(int, type);
        QFETCH(int, socket);
        QFETCH(int, table);
        QFETCH(int, index);
        auto state = NewState();
        UBYTE* const tables[]
            = {state->trunxSourceSettings, state->trunxSinkSettings, state->ioSourceSettings, state->ioSinkSettings};
        const UBYTE* want = table >= 0 ? &tables[table][index] : nullptr;
        // Sink types start at ROUTING_TYPE_SINK_LOCAL, so this comparison decides which of the two
        // lookups is expected to answer.
        const bool sink = type >= ROUTING_TYPE_SINK_LOCAL;
        UBYTE* got = sink ? state->SinkSocketSetting(eRoutingType(type), UWORD(socket))
                          : state->SourceSocketSetting(eRoutingType(type), UWORD(socket));
        QCOMPARE(got, want);
        // A source type never yields a sink byte and the other way round.
        QVERIFY(!(sink ? state->SourceSocketSetting(eRoutingType(type), UWORD(socket))
                       : state->SinkSocketSetting(eRoutingType(type), UWORD(socket))));
    }

    void mixerConfigBlockRoundTrips()
    {
        auto state = NewState();
        const UBYTE block[10] = {0, 4, 4, 0, 0, 8, 0, 3, 1, 1};
        QVERIFY(state->CopyMixerConfigIn(block, sizeof block));
        QCOMPARE(state->mixerConfig.stereoGroups, UBYTE(4));
        QCOMPARE(state->mixerConfig.stereoAuxes, UBYTE(8));
        QCOMPARE(state->mixerConfig.paflBuses, UBYTE(1));
        UBYTE out[10] = {};
        QVERIFY(state->CopyMixerConfigOut(out, sizeof out));
        QCOMPARE(std::memcmp(out, block, sizeof block), 0);

        LogCapture cap;
        // Filled with nines, so even a partial copy would show in monoGroups, which has to stay 0.
        const UBYTE other[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        QVERIFY(!state->CopyMixerConfigIn(other, 9));
        QVERIFY(!state->CopyMixerConfigOut(out, 9));
        QCOMPARE(state->mixerConfig.monoGroups, UBYTE(0));
        QCOMPARE(cap.count(), 2);
    }

    // Packing by index has to give the same bytes as packing the record directly. Channel 121 is
    // the last one, so 122 is refused in both directions.
    void channelByIndex()
    {
        auto state = FilledState();
        std::vector<UBYTE> direct(sNVChannel::kPackedSize, 0), byIndex(sNVChannel::kPackedSize, 0);
        QVERIFY(NVPack(state->channels[121], direct.data(), direct.size()));
        QVERIFY(state->PackChannel(121, byIndex.data(), byIndex.size()));
        QCOMPARE(byIndex, direct);

        LogCapture cap;
        const auto before = *state;
        auto untouched = FilledBuffer(sNVChannel::kPackedSize);
        QVERIFY(!state->PackChannel(122, untouched.data(), untouched.size()));
        // The output still holds its fill pattern, so the index is checked before anything is
        // written.
        QCOMPARE(untouched, FilledBuffer(sNVChannel::kPackedSize));
        QVERIFY(!state->UnpackChannel(122, direct.data(), direct.size()));
        QVERIFY(!state->UnpackChannel(0, direct.data(), direct.size() - 1));
        QVERIFY(SameState(*state, before));
        QCOMPARE(cap.count(), 3);

        // The record of channel 121 goes into channel 0, which shows that the index selects only
        // the target and is not part of the record.
        QVERIFY(state->UnpackChannel(0, direct.data(), direct.size()));
        QCOMPARE(std::memcmp(state->channels[0].name, state->channels[121].name, kNVNameLength), 0);
        QCOMPARE(state->channels[0].trim, state->channels[121].trim);
    }

    // Strip types pack as their low byte and come back widened with zero.
    void layerBanksPackBackToBack()
    {
        auto state = FilledState();
        constexpr std::size_t kSize = kNVLayerBanks * sNVLayerBank::kPackedSize;
        // Eight banks of 97 bytes: 32 strips of 3 bytes each, and one byte of flags.
        QCOMPARE(kSize, std::size_t(776));
        // The last strip of the last bank ends the packed block, so its three bytes can be found
        // by counting back from the end.
        state->layerBanks[7].strips[31] = {0x12345602, 9, 0x81, {}};
        auto packed = FilledBuffer(kSize + 1);
        QVERIFY(state->PackLayerBanks(packed.data(), kSize));
        QCOMPARE(packed[kSize - 3], UBYTE(0x02));
        QCOMPARE(packed[kSize - 2], UBYTE(9));
        QCOMPARE(packed[kSize - 1], UBYTE(0x81));
        // The spare byte after the block must be untouched.
        QCOMPARE(packed[kSize], kNVTestFill);

        auto back = NewState();
        QVERIFY(back->UnpackLayerBanks(packed.data(), kSize));
        QCOMPARE(back->layerBanks[7].strips[31].type, ULONG(2));
        QCOMPARE(back->layerBanks[0].flags, state->layerBanks[0].flags);
        QCOMPARE(back->layerBanks[3].strips[5].index, state->layerBanks[3].strips[5].index);

        LogCapture cap;
        QVERIFY(!back->UnpackLayerBanks(packed.data(), kSize - 1));
        QCOMPARE(cap.count(), 1);
    }

    // Names are cut to six characters by putting a zero at position 6. The bytes behind it are
    // still copied, which is why 'H' is found at position 7.
    void dcaAndMuteGroupCopiesCutTheName()
    {
        auto state = NewState();
        sNVDca dca = {};
        dca.colour.value = 0xFF00;
        dca.level = 0x8000;
        dca.mute = 1;
        std::memcpy(dca.name, "ABCDEFGHIJKL", 13);
        QVERIFY(state->CopyDcaIn(31, dca));
        QCOMPARE(state->dcas[31].level, UWORD(0x8000));
        QCOMPARE(state->dcas[31].name[5], UBYTE('F'));
        QCOMPARE(state->dcas[31].name[6], UBYTE(0));
        QCOMPARE(state->dcas[31].name[7], UBYTE('H'));

        std::memcpy(state->muteGroups[2].name, "MUTEGRP", 8);
        state->muteGroups[2].mute = 1;
        sNVMuteGroup group = {};
        // The cut is made in the caller's copy only.
        QVERIFY(state->CopyMuteGroupOut(2, group));
        QCOMPARE(group.mute, UBYTE(1));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(group.name)), QByteArray("MUTEGR"));
        QCOMPARE(state->muteGroups[2].name[6], UBYTE('P')); // the state keeps its name

        UBYTE name[13];
        QVERIFY(sNVData::CopyName(name, state->muteGroups[2].name));
        QCOMPARE(name[6], UBYTE(0));
        QVERIFY(!sNVData::CopyName(name, nullptr));

        const auto before = *state;
        // Starts with the uncut name, so finding 'G' at position 6 afterwards proves that the
        // refused copy never reached it.
        sNVDca outside = dca;
        QVERIFY(!state->CopyDcaIn(32, dca));
        QVERIFY(!state->CopyDcaOut(32, outside));
        QVERIFY(!state->CopyMuteGroupIn(32, group));
        QVERIFY(!state->CopyMuteGroupOut(32, group));
        QVERIFY(SameState(*state, before));
        QCOMPARE(outside.name[6], UBYTE('G'));
    }

    void sentinelsComeFromTheImage()
    {
        std::vector<UBYTE> image(131072, 0);
        // Sentinels are numbered from 1 while the offset table starts at 0, so entry n holds the
        // base value plus n + 1. The fourteenth comes out as 0xA5A5A50E.
        for (std::size_t n = 0; n < kNVSentinels; ++n) {
            const ULONG v = kNVSentinelBase + ULONG(n + 1);
            std::memcpy(&image[kNVSentinelOffsets[n]], &v, 4); // little-endian host
        }
        auto state = NewState();
        QVERIFY(state->CopySentinelsFrom(image.data(), image.size()));
        QCOMPARE(state->sentinel1, 0xA5A5A501u);
        QCOMPARE(state->sentinel14, 0xA5A5A50Eu);
        QCOMPARE(*state->Sentinel(7), 0xA5A5A507u);
        // The lookup returns the address of the member itself, and numbers outside 1 to 14 give
        // null.
        QCOMPARE(state->Sentinel(7), &state->sentinel7);
        QVERIFY(!state->Sentinel(0));
        QVERIFY(!state->Sentinel(15));

        LogCapture cap;
        auto other = NewState();
        // With an image that is too short, even the first sentinel stays 0, so a refusal is not a
        // partial copy.
        QVERIFY(!other->CopySentinelsFrom(image.data(), 89903));
        QCOMPARE(other->sentinel1, 0u);
        QCOMPARE(cap.count(), 1);
    }

    void eightULONGCopies()
    {
        const ULONG from[8] = {1, 2, 3, 4, 5, 6, 7, 0x11223344};
        ULONG to[8] = {};
        QVERIFY(sNVData::CopyULONGs(to, from));
        QCOMPARE(to[7], 0x11223344u);
        // One byte more than the eight values need, to catch a write past the end.
        UBYTE bytes[33];
        std::memset(bytes, kNVTestFill, sizeof bytes);
        QVERIFY(sNVData::CopyULONGsOut(bytes, 32, from));
        // The last value starts at byte 28 with its low byte, 0x44, and ends at byte 31 with 0x11.
        QCOMPARE(bytes[28], UBYTE(0x44));
        QCOMPARE(bytes[31], UBYTE(0x11));
        QCOMPARE(bytes[32], kNVTestFill);
        LogCapture cap;
        QVERIFY(!sNVData::CopyULONGsOut(bytes, 31, from));
        QVERIFY(!sNVData::CopyULONGs(nullptr, from));
    }

    void sourceUse()
    {
        auto state = NewState();
        const sNVRouting local3 = {3, ROUTING_TYPE_SOURCE_LOCAL, 0};
        QVERIFY(!state->SourceUsedByChannel(local3));
        // Use is found by searching the channels' routings, so a match in an insert return far
        // down the list is enough.
        state->channels[100].routing[NV_ROUTING_INSERT_RETURN] = {3, ROUTING_TYPE_SOURCE_LOCAL, 1};
        QVERIFY(state->SourceUsedByChannel(local3)); // the flags do not matter
        // A gate side-chain does not count as use, so the source is still reported as free.
        state->channels[5].routing[NV_ROUTING_GATE_SIDECHAIN] = {4, ROUTING_TYPE_SOURCE_LOCAL, 0};
        QVERIFY(!state->SourceUsedByChannel({4, ROUTING_TYPE_SOURCE_LOCAL, 0}));

        const sNVRouting trunx9 = {9, ROUTING_TYPE_SOURCE_TRUNX, 0};
        state->globalSources[1] = trunx9;
        QVERIFY(!state->SourceUsedGlobally(trunx9)); // only the last three count
        state->globalSources[4] = trunx9;
        QVERIFY(state->SourceUsedGlobally(trunx9));

        // Two routings are equal when index and type agree. Flags are ignored, and a difference in
        // either of the other two is enough.
        QVERIFY(!sNVData::RoutingsDiffer(local3, {3, ROUTING_TYPE_SOURCE_LOCAL, 0x7F}));
        QVERIFY(sNVData::RoutingsDiffer(local3, {3, ROUTING_TYPE_SOURCE_TRUNX, 0}));
        QVERIFY(sNVData::RoutingsDiffer(local3, {4, ROUTING_TYPE_SOURCE_LOCAL, 0}));
    }

    void versionCompatibility_data()
    {
        QTest::addColumn<int>("stateType");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("1.6") << 4 << 1 << 6 << true;
        QTest::newRow("1.0") << 4 << 1 << 0 << true;
        // The major number decides first: 0.9 is accepted although its minor number is above 6.
        QTest::newRow("0.9") << 4 << 0 << 9 << true;
        // Within major version 1 the limit is 6, and newer states are refused.
        QTest::newRow("1.7") << 4 << 1 << 7 << false;
        QTest::newRow("2.0") << 4 << 2 << 0 << false;
        // The version alone would pass, so this row shows that the state type has to be 4 as well.
        QTest::newRow("type 3") << 3 << 1 << 6 << false;
    }

    void versionCompatibility()
    {
        QFETCH(int, stateType);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, compatible);
        auto state = NewState();
        state->stateType = ULONG(stateType);
        // The first version byte is the major number and the second the minor. The third stays 0
        // in every row.
        state->version[0] = UBYTE(major);
        state->version[1] = UBYTE(minor);
        QCOMPARE(state->VersionIsCompatible(), compatible);
    }
};

QTEST_GUILESS_MAIN(tst_NVData)
#include "tst_nvdata.moc"
