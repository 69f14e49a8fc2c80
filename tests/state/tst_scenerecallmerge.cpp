/*
 * Merges a scene into a copy of a live state and checks, mostly byte by byte, what came from the
 * scene and what stayed live. The large table test runs the same merge with and without one filter
 * bit and allows a difference only in the bytes that the bit guards. The other tests cover
 * protection from other places: safe channels, the live state's recallFilter, the scene's own
 * sceneFilter, and fields that a recall leaves alone. The merge depends on a shared channel type
 * table, so init() has to build it before a test merges.
 */
#include "state/scenes/SceneRecallMerge.h"

#include "RecallFixture.h"

#include <QTest>

#include <cstring>
#include <vector>

using namespace RecallFixture;

namespace {

// Which word of a filter a test row sets a bit in.
enum eFilterWord {
    W_CHANNEL,
    W_FX,
    W_MUTEGROUP,
    W_DCA,
    W_SOFTKEY,
    W_ROTARY,
    W_KEYASSIGN,
    W_GLOBALSETTINGS,
    W_GLOBAL,
    W_RESERVED1,
};

// Adds one bit to what the filter already holds. Channel words go through SetChannelBit because
// they are 64 bits wide and rows use bits up to 63, which a shift of 1u could not reach. The
// global words exist once, so index is ignored for them.
void SetFilterBit(sSceneFilter& f, int word, int index, int bit)
{
    switch (word) {
    case W_CHANNEL: f.SetChannelBit(unsigned(index), unsigned(bit)); break;
    case W_FX: f.fxRecords[index] |= 1u << bit; break;
    case W_MUTEGROUP: f.muteGroups[index] |= 1u << bit; break;
    case W_DCA: f.dcas[index] |= 1u << bit; break;
    case W_SOFTKEY: f.softKeys[index] |= UBYTE(1u << bit); break;
    case W_ROTARY: f.softRotaries[index] |= UBYTE(1u << bit); break;
    case W_KEYASSIGN: f.keyAssignments[index] |= UBYTE(1u << bit); break;
    case W_GLOBALSETTINGS: f.globalSettings |= 1u << bit; break;
    case W_GLOBAL: f.global |= 1u << bit; break;
    case W_RESERVED1: f.reservedFlags1 |= 1u << bit; break;
    }
}

// Views the state as raw bytes, so that one loop can compare fields of different types. Offsets
// from Off() index into this view.
const UBYTE* BytesOf(const sNVData& s)
{
    return reinterpret_cast<const UBYTE*>(&s);
}

// Offsets into sNVData, taken on one sample state.
const sNVData& Sample()
{
    // Created on the first call and kept until the program ends. Only its addresses matter, so the
    // values in it play no part in the offsets.
    static const auto sample = EmptyState();
    return *sample;
}

// The field must lie inside Sample(); a pointer into another state would give a meaningless
// distance. Going through a real object allows run-time indexes such as d.sends[from][0].
int Off(const void* field)
{
    return int(static_cast<const UBYTE*>(field) - BytesOf(Sample()));
}

using Ranges = QList<int>; // offset, length, offset, length, ...

// Works on a copy, so live and scene stay unchanged and can be merged again with another filter
// for comparison. The filter passed here adds to the protection that the two states bring along
// themselves.
std::unique_ptr<sNVData> Merged(const sNVData& live, const sNVData& scene, const sSceneFilter& extra)
{
    auto result = std::make_unique<sNVData>(live);
    MergeSceneUnderFilter(*result, scene, extra);
    return result;
}

QString Text(const UBYTE* bytes, std::size_t n)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(n)).toHex());
}

} // namespace

class tst_SceneRecallMerge : public QObject
{
    Q_OBJECT

    static void row(const char* name, int word, int index, int bit, const Ranges& ranges, int mask = 0xFF)
    {
        // The values must follow the order of the addColumn calls: word, index, bit, ranges, mask.
        // The default mask 0xFF guards whole bytes; a smaller one guards single bits inside them.
        QTest::newRow(name) << word << index << bit << ranges << mask;
    }

private Q_SLOTS:
    // Qt Test calls init() before each test function and again for each of its data rows, so no
    // merge depends on a table left by an earlier one. The table outlives the test object, which
    // is why it is reset at the end.
    void init() { BuildTemplateChannelTable(); }
    void cleanupTestCase() { ResetChannelTypeTable(); }

    // Every filter bit that guards fields keeps exactly those fields at their live
    // values: with the bit set the result differs from the unfiltered recall in the
    // guarded bytes, and only there.
    void filterBitGuardsExactlyItsFields_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("bit");
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<int>("mask");
        const sNVData& d = Sample();
        // Channel 2 serves for the plain channel fields. Rows for mix settings further down switch
        // to channels 72, 88 and 115, which are mixes in the template configuration.
        const sNVChannel& c = d.channels[2];
        // Polarity and mute are bits of this one byte with a filter bit each, so their rows share
        // the offset and differ in the mask.
        const int flags = Off(&c.flags);
        row("name", W_CHANNEL, 2, SF_NAME, {Off(c.name), 13});
        row("colour", W_CHANNEL, 2, SF_COLOUR, {Off(&c.colour), 8});
        row("DCA assignment", W_CHANNEL, 2, SF_DCA_ASSIGN, {Off(&c.dcaAssign), 4});
        row("mute group assignment", W_CHANNEL, 2, SF_MUTEGROUP_ASSIGN, {Off(&c.muteGroupAssign), 4});
        row("insert", W_CHANNEL, 2, SF_INSERT, {Off(&c.insert), 8});
        row("trim", W_CHANNEL, 2, SF_TRIM, {Off(&c.trim), 2});
        row("polarity", W_CHANNEL, 2, SF_POLARITY, {flags, 1}, kNVChannelPolarity);
        row("stereo width and mode", W_CHANNEL, 2, SF_STEREO_WIDTH, {Off(&c.stereoWidth), 3});
        row("preamp model", W_CHANNEL, 2, SF_PREAMP_MODEL, {Off(&c.preampModel), 25});
        row("preamp model param 12", W_CHANNEL, 2, SF_PREAMP_MODEL_PARAM12, {Off(&c.preampModel.param12), 1});
        row("HPF", W_CHANNEL, 2, SF_HPF, {Off(&c.hpf), 3});
        row("HPF in", W_CHANNEL, 2, SF_HPF_IN, {Off(&c.hpf.in), 1});
        row("LPF", W_CHANNEL, 2, SF_LPF, {Off(&c.lpf), 3});
        row("LPF in", W_CHANNEL, 2, SF_LPF_IN, {Off(&c.lpf.in), 1});
        row("gate side-chain filter", W_CHANNEL, 2, SF_GATE_SIDECHAIN_FILTER, {Off(&c.gate.sideChain), 4});
        // Three separate runs, because the bits for the side-chain filter and for the in switch
        // guard parts of the gate on their own. The bytes between the runs are checked as well:
        // they must come out as in the unfiltered recall.
        row("gate", W_CHANNEL, 2, SF_GATE, {Off(&c.gate), 24, Off(&c.gate.carried28), 1, Off(c.gate.reserved2), 2});
        row("gate in", W_CHANNEL, 2, SF_GATE_IN, {Off(&c.gate.in), 1});
        row("PEQ", W_CHANNEL, 2, SF_PEQ, {Off(&c.peq), 49, Off(c.peq.reserved2), 2});
        row("PEQ in", W_CHANNEL, 2, SF_PEQ_IN, {Off(&c.peq.in), 1});
        row("GEQ", W_CHANNEL, 2, SF_GEQ, {Off(c.geqGains), 65});
        row("GEQ in", W_CHANNEL, 2, SF_GEQ_IN, {Off(&c.geqIn), 1});
        row("compressor side-chain filter", W_CHANNEL, 2, SF_COMP_SIDECHAIN_FILTER, {Off(&c.comp.sideChain), 4});
        // Split up like the gate. The byte carried58 is missing here because it belongs to the
        // compressor's in bit, tested in the next row.
        row("compressor", W_CHANNEL, 2, SF_COMP,
            {Off(&c.comp), 48, Off(&c.comp.carried52), 6, Off(&c.comp.reserved), 1});
        row("compressor in", W_CHANNEL, 2, SF_COMP_IN, {Off(&c.comp.carried58), 1});
        row("delay time", W_CHANNEL, 2, SF_DELAY_TIME, {Off(&c.delayTime), 2});
        row("delay in", W_CHANNEL, 2, SF_DELAY_IN, {Off(&c.delayIn), 1});
        row("level", W_CHANNEL, 2, SF_LEVEL, {Off(&c.level), 2});
        row("mute", W_CHANNEL, 2, SF_MUTE, {flags, 1}, kNVChannelMute);
        // Mixes 32 and 33 are the main sends and have filter bits of their own. There is no row
        // for their pre-fader flag, since neverRecalled() expects that flag to stay live without a
        // filter.
        row("main send level", W_CHANNEL, 2, SF_MAIN_SEND_LEVEL,
            {Off(&d.sends[2][32].level), 2, Off(&d.sends[2][33].level), 2});
        row("main send pan", W_CHANNEL, 2, SF_MAIN_SEND_PAN,
            {Off(&d.sends[2][32].pan), 2, Off(&d.sends[2][33].pan), 2});
        row("main send assign", W_CHANNEL, 2, SF_MAIN_SEND_ASSIGN,
            {Off(&d.sends[2][32].flags), 1, Off(&d.sends[2][33].flags), 1}, kNVSendAssigned);
        // Collects the sends of channel 2 to the remaining mixes. Mixes 32 and 33 are skipped: the
        // ordinary send bits must not protect them, and leaving them out of the ranges makes the
        // test demand that they follow the scene.
        Ranges levels, pans, flagBytes;
        for (int m = 0; m < int(kNVMixCount); ++m) {
            if (m == 32 || m == 33)
                continue;
            levels << Off(&d.sends[2][m].level) << 2;
            pans << Off(&d.sends[2][m].pan) << 2;
            flagBytes << Off(&d.sends[2][m].flags) << 1;
        }
        row("send level", W_CHANNEL, 2, SF_SEND_LEVEL, levels);
        row("send pan", W_CHANNEL, 2, SF_SEND_PAN, pans);
        // Assign and pre-fader are two bits of the same flags byte, so both rows use the same
        // ranges and the mask tells them apart. Protecting one must leave the other to the scene.
        row("send assign", W_CHANNEL, 2, SF_SEND_ASSIGN, flagBytes, kNVSendAssigned);
        row("send pre-fader", W_CHANNEL, 2, SF_SEND_PRE_FADER, flagBytes, kNVSendPreFader);
        // Channel 72 is mix 0, so its arriving sends form a column of the send matrix: entry 0 in
        // the row of each channel. One bit in the word of channel 72 thus guards bytes spread over
        // all sending channels.
        Ranges inLevels, inPans, inFlags;
        for (int from = 0; from < int(kNVChannelCount); ++from) {
            inLevels << Off(&d.sends[from][0].level) << 2;
            inPans << Off(&d.sends[from][0].pan) << 2;
            inFlags << Off(&d.sends[from][0].flags) << 1;
        }
        row("arriving send level", W_CHANNEL, 72, SF_MIX_SEND_LEVEL, inLevels);
        row("arriving send pan", W_CHANNEL, 72, SF_MIX_SEND_PAN, inPans);
        row("arriving send assign", W_CHANNEL, 72, SF_MIX_SEND_ASSIGN, inFlags, kNVSendAssigned);
        row("arriving send pre-fader", W_CHANNEL, 72, SF_MIX_SEND_PRE_FADER, inFlags, kNVSendPreFader);
        row("send source", W_CHANNEL, 88, SF_SEND_SOURCE, {Off(&d.channels[88].sendSource), 1});
        row("mix setting", W_CHANNEL, 88, SF_MIX_SETTING, {Off(&d.channels[88].mixSetting), 1});
        // One link bit serves two neighbouring inputs: 4 / 2 and 5 / 2 both give pair 2, which is
        // mask 0x04. A filter bit on either half is enough to protect the pair.
        const int inputLinks = Off(&d.inputStereoLinks[0]);
        row("input pair, left", W_CHANNEL, 4, SF_STEREO_LINK, {inputLinks, 1}, 0x04);
        row("input pair, right", W_CHANNEL, 5, SF_STEREO_LINK, {inputLinks, 1}, 0x04);
        row("group stereo", W_CHANNEL, 72, SF_STEREO_LINK, {Off(&d.mixStereo[0]), 1}, 0x01);
        // Channel 115 is mix 43. That is bit 43 - 32 = 11 of the second word, and bit 11 is bit 3
        // of the word's second byte in little-endian order: offset + 1, mask 0x08.
        row("matrix stereo", W_CHANNEL, 115, SF_STEREO_LINK, {Off(&d.mixStereo[1]) + 1, 1}, 0x08); // mix 43

        // The assignment bits of a DCA or mute group are stored with the channels, so its filter
        // bit has to reach into each of them. DCA 3 is 1 << 3 = 0x08 and mute group 5 is 1 << 5 =
        // 0x20, both in the first byte of their word.
        Ranges dcaBits, groupBits;
        for (const sNVChannel& ch : d.channels) {
            dcaBits << Off(&ch.dcaAssign) << 1;
            groupBits << Off(&ch.muteGroupAssign) << 1;
        }
        row("DCA 3 assignments", W_DCA, 3, 0, dcaBits, 0x08);
        row("DCA 3 mute", W_DCA, 3, 1, {Off(&d.dcas[3].mute), 1});
        row("DCA 3 level", W_DCA, 3, 2, {Off(&d.dcas[3].level), 2});
        row("DCA 3 name", W_DCA, 3, 3, {Off(d.dcas[3].name), 13});
        row("DCA 3 colour", W_DCA, 3, 4, {Off(&d.dcas[3].colour), 8});
        row("mute group 5 assignments", W_MUTEGROUP, 5, 0, groupBits, 0x20);
        row("mute group 5 mute", W_MUTEGROUP, 5, 1, {Off(&d.muteGroups[5].mute), 1});
        row("mute group 5 name", W_MUTEGROUP, 5, 2, {Off(d.muteGroups[5].name), 13});
        row("mute group 5 colour", W_MUTEGROUP, 5, 3, {Off(&d.muteGroups[5].colour), 8});
        row("FX record 12", W_FX, 12, 0, {Off(&d.fxUnits[12]), 150});
        row("FX record 12 param 13", W_FX, 12, 1, {Off(&d.fxUnits[12].fxParam13), 2});
        row("FX record 12 param 14", W_FX, 12, 2, {Off(&d.fxUnits[12].fxParam14), 2});
        row("soft key 7", W_SOFTKEY, 7, 0, {Off(&d.softKeys[7]), 4});
        row("soft rotary 9 assignment", W_ROTARY, 9, 0, {Off(d.softRotaries[9].assignment), 4});
        row("soft rotary 9 value", W_ROTARY, 9, 1,
            {Off(&d.softRotaries[9].value), 4, Off(&d.softRotaries[9].setting), 1});
        row("soft rotary 9 name", W_ROTARY, 9, 2, {Off(d.softRotaries[9].name), 13});
        row("key assignment 3", W_KEYASSIGN, 3, 0, {Off(&d.keyAssignments[3]), 4});
        // The filter bits and the switch bits are not in the same order: filter bit 1 guards 0x04
        // while filter bit 2 guards 0x02. A plain shift from one to the other would protect the
        // wrong switch.
        const int switches = Off(&d.globalSettings.mixerSwitches);
        row("mixer parameter 21", W_GLOBALSETTINGS, 0, 0, {switches, 1}, 0x01);
        row("mixer parameter 23", W_GLOBALSETTINGS, 0, 1, {switches, 1}, 0x04);
        row("mixer parameter 20", W_GLOBALSETTINGS, 0, 2, {switches, 1}, 0x02);
        row("mixer parameter 22", W_GLOBALSETTINGS, 0, 3, {switches, 1}, 0x08);
        row("mixer parameter 24", W_GLOBALSETTINGS, 0, 4, {switches, 1}, 0x10);
        row("mixer parameter 19", W_GLOBALSETTINGS, 0, 5, {Off(&d.globalSettings.mixerParam19), 1});
        row("layer banks", W_GLOBAL, 0, 0, {Off(d.layerBanks), int(sizeof d.layerBanks)});
        row("monitor setting", W_GLOBAL, 0, 1, {Off(&d.monitorSetting), 2});
        row("AMM", W_GLOBAL, 0, 2, {Off(&d.amm), int(sizeof d.amm)});
        // The gang table and the gang index of each channel are guarded together, because an index
        // means nothing without the table it refers to.
        Ranges ganging {Off(d.gangs), int(sizeof d.gangs)};
        for (const sNVChannel& ch : d.channels)
            ganging << Off(&ch.gangIndex) << 1;
        row("ganging", W_GLOBAL, 0, 3, ganging);
    }

    void filterBitGuardsExactlyItsFields()
    {
        QFETCH(int, word);
        QFETCH(int, index);
        QFETCH(int, bit);
        QFETCH(Ranges, ranges);
        QFETCH(int, mask);
        auto live = LiveState();
        auto scene = SceneState();
        // One mask per byte of the state: set bits must stay live, clear bits must match the
        // unfiltered recall. Bytes outside the ranges keep 0, so they are checked too.
        std::vector<UBYTE> guard(sizeof(sNVData), 0);
        // Steps through offset and length pairs; an offset without a length at the end would be
        // skipped.
        for (qsizetype i = 0; i + 1 < ranges.size(); i += 2)
            std::fill_n(guard.begin() + ranges[i], ranges[i + 1], UBYTE(mask));
        if (mask != 0xFF) {
            // Make the guarded bits of the scene the opposite of the live ones.
            auto* sceneBytes = reinterpret_cast<UBYTE*>(scene.get());
            // Bits outside the guard stay as they are in the scene. With guard 0x04 and a live
            // byte of 0x05, ~0x05 & 0x04 is 0, so the scene bit is cleared; a live byte of 0x01
            // would set it. Without this step a single bit could be equal in both states by chance
            // and prove nothing.
            for (std::size_t i = 0; i < guard.size(); ++i)
                sceneBytes[i] = UBYTE((sceneBytes[i] & ~guard[i]) | (~BytesOf(*live)[i] & guard[i]));
        }
        sSceneFilter filter = NoFilter();
        SetFilterBit(filter, word, index, bit);

        // The unfiltered result, not the scene, is the reference for unguarded bytes, because a
        // recall also cuts names, rebuilds routings and leaves some fields live.
        const auto baseline = Merged(*live, *scene, NoFilter());
        const auto guarded = Merged(*live, *scene, filter);
        const UBYTE* l = BytesOf(*live);
        const UBYTE* b = BytesOf(*baseline);
        const UBYTE* g = BytesOf(*guarded);
        // Without this flag a row could pass although its ranges point at bytes that come out the
        // same with or without protection. One differing guarded byte is enough to set it.
        bool guardMatters = false;
        for (std::size_t i = 0; i < guard.size(); ++i) {
            const UBYTE m = guard[i];
            guardMatters |= ((l[i] ^ b[i]) & m) != 0;
            // The first half finds guarded bits that did not stay live, the second finds other
            // bits that the filter changed. QFAIL leaves the test at the first wrong byte, so the
            // message names the lowest offset.
            if ((g[i] & m) != (l[i] & m) || (g[i] & ~m) != (b[i] & ~m))
                QFAIL(qPrintable(QString("byte %1: live %2, unfiltered %3, filtered %4")
                                     .arg(i)
                                     .arg(Text(l + i, 1), Text(b + i, 1), Text(g + i, 1))));
        }
        QVERIFY2(guardMatters, "the unfiltered recall changes the guarded bytes");
    }

    // Bits that stand for nothing in a recall, and the per-channel gang bit, which the
    // global ganging bit replaces.
    void bitsWithoutEffect_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("bit");
        QTest::newRow("channel 37") << int(W_CHANNEL) << 37;
        QTest::newRow("channel 38") << int(W_CHANNEL) << 38;
        // The casts matter: Qt Test compares the type of a streamed value with the declared column
        // type, and an enum value is not an int to it.
        QTest::newRow("channel gang bit") << int(W_CHANNEL) << int(SF_GANG);
        QTest::newRow("channel 55") << int(W_CHANNEL) << 55;
        QTest::newRow("channel 63") << int(W_CHANNEL) << 63;
        QTest::newRow("input stereo mirror") << int(W_GLOBAL) << 5;
        QTest::newRow("mix stereo mirror") << int(W_GLOBAL) << 6;
        QTest::newRow("control tabs") << int(W_GLOBAL) << 7;
        QTest::newRow("reserved flags") << int(W_RESERVED1) << 2;
    }

    void bitsWithoutEffect()
    {
        QFETCH(int, word);
        QFETCH(int, bit);
        auto live = LiveState();
        auto scene = SceneState();
        sSceneFilter filter = NoFilter();
        // Index 2 selects channel 2 for the channel rows and has no meaning for the global words.
        SetFilterBit(filter, word, 2, bit);
        QVERIFY(
            std::memcmp(Merged(*live, *scene, filter).get(), Merged(*live, *scene, NoFilter()).get(), sizeof(sNVData))
            == 0);
    }

    // What a recall never touches, whatever the filter says.
    void neverRecalled()
    {
        auto live = LiveState();
        auto scene = SceneState();
        scene->version[1] = 7;
        const auto result = Merged(*live, *scene, NoFilter());
        QCOMPARE(std::memcmp(result->version, live->version, 4), 0);
        QCOMPARE(std::memcmp(&result->mixerConfig, &live->mixerConfig, sizeof live->mixerConfig), 0);
        // Words 1 to 3 stay live completely. In word 0 the upper eight bits, pairs 24 to 31, do as
        // well, which leaves pairs 0 to 23 open to a recall.
        for (int w = 1; w < 4; ++w)
            QCOMPARE(result->inputStereoLinks[w], live->inputStereoLinks[w]);
        QCOMPARE(result->inputStereoLinks[0] & 0xFF000000u, live->inputStereoLinks[0] & 0xFF000000u);
        const sNVChannel& c = result->channels[7];
        QCOMPARE(c.routingSetting, live->channels[7].routingSetting);
        QCOMPARE(c.mixOption, live->channels[7].mixOption);
        QCOMPARE(c.spareWord, live->channels[7].spareWord);
        QCOMPARE(c.flags & kNVChannelSafe, 0);
        // Mix 32 is a main send, whose pre-fader flag has no filter bit because a recall leaves it
        // live in any case.
        QCOMPARE(result->sends[7][32].flags & kNVSendPreFader, live->sends[7][32].flags & kNVSendPreFader);
        QCOMPARE(std::memcmp(result->controlTabs, live->controlTabs, sizeof live->controlTabs), 0);
        QCOMPARE(std::memcmp(result->cues, live->cues, sizeof live->cues), 0);
        QCOMPARE(std::memcmp(result->ammSettings, live->ammSettings, 2), 0);
        // The live state's own filter survives, so a protection that is set there also applies to
        // later recalls.
        QCOMPARE(std::memcmp(&result->recallFilter, &live->recallFilter, sizeof(sSceneFilter)), 0);
        QCOMPARE(result->globalSettings.monitorParam28, live->globalSettings.monitorParam28);
    }

    void safeChannelKeepsEverythingButFollowsGanging_data()
    {
        QTest::addColumn<bool>("ganging");
        QTest::newRow("ganging recalled") << false;
        QTest::newRow("ganging protected") << true;
    }

    void safeChannelKeepsEverythingButFollowsGanging()
    {
        QFETCH(bool, ganging);
        auto live = LiveState();
        auto scene = SceneState();
        live->channels[5].flags |= kNVChannelSafe;
        live->channels[5].gangIndex = 9;
        scene->channels[5].gangIndex = 10; // names no gang
        sSceneFilter filter = NoFilter();
        if (ganging)
            filter.global |= kSceneFilterGanging;
        const auto result = Merged(*live, *scene, filter);

        // Starts from the complete live channel, so the safe flag itself is expected to survive.
        // The gang index is the one field that may change: 10 from the scene when ganging is
        // recalled, 9 when it is protected.
        sNVChannel expected = live->channels[5];
        expected.gangIndex = ganging ? 9 : 10;
        QCOMPARE(std::memcmp(&result->channels[5], &expected, sizeof expected), 0);
        QCOMPARE(std::memcmp(result->sends[5], live->sends[5], sizeof live->sends[5]), 0);
        // The neighbouring channel follows the scene, so the protection does not spread past
        // channel 5.
        QCOMPARE(result->channels[6].level, scene->channels[6].level);
    }

    void procEqOnlyOfInput3()
    {
        auto live = LiveState();
        auto scene = SceneState();
        // Set in the live state's recallFilter while the argument stays empty, so this also checks
        // that the merge reads that filter. Together the eight bits cover HPF, LPF, PEQ and GEQ
        // including their in switches.
        for (unsigned bit : {15, 16, 17, 18, 24, 25, 26, 27})
            live->recallFilter.SetChannelBit(3, bit);
        const auto result = Merged(*live, *scene, NoFilter());
        const sNVChannel& c = result->channels[3];
        const sNVChannel& before = live->channels[3];
        QCOMPARE(std::memcmp(&c.hpf, &before.hpf, sizeof c.hpf), 0);
        QCOMPARE(std::memcmp(&c.lpf, &before.lpf, sizeof c.lpf), 0);
        QCOMPARE(std::memcmp(&c.peq, &before.peq, sizeof c.peq), 0);
        QCOMPARE(std::memcmp(c.geqGains, before.geqGains, sizeof c.geqGains), 0);
        QCOMPARE(c.geqIn, before.geqIn);
        // Gate and compressor of the same channel, and the PEQ of the next one, must still come
        // from the scene.
        QCOMPARE(std::memcmp(&c.gate, &scene->channels[3].gate, sizeof c.gate), 0);
        QCOMPARE(std::memcmp(&c.comp, &scene->channels[3].comp, sizeof c.comp), 0);
        QCOMPARE(std::memcmp(&result->channels[4].peq, &scene->channels[4].peq, sizeof c.peq), 0);
    }

    void paflChannelOnlyFollowsItsRoutings()
    {
        auto live = LiveState();
        auto scene = SceneState();
        // The two routes differ in index and flags, so the test sees whether the scene's route is
        // taken whole. The rest of channel 106 and its sends have to stay live although no filter
        // bit is set.
        live->channels[106].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 3);
        scene->channels[106].routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 4, 0x80);
        const auto result = Merged(*live, *scene, NoFilter());
        sNVChannel expected = live->channels[106];
        expected.routing[NV_ROUTING_INPUT_SOURCE] = Route(1, 4, 0x80);
        QCOMPARE(std::memcmp(&result->channels[106], &expected, sizeof expected), 0);
        QCOMPARE(std::memcmp(result->sends[106], live->sends[106], sizeof live->sends[106]), 0);
    }

    void namesArriveCutToSixCharacters_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray zeros(7, '\0');
        const QByteArray long10 = QByteArray("ABCDEFGHIJXYZ");
        // The explicit length keeps the text behind the embedded zero: twelve characters plus the
        // literal's own terminator make 13 bytes. A recall has to clear what follows the zero, not
        // carry it along.
        const QByteArray shortName = QByteArray("AB\0XYZUVWXYZ", 13);
        const char* records[] = {"channel", "DCA", "mute group", "soft rotary"};
        for (int r = 0; r < 4; ++r) {
            QTest::addRow("%s, long", records[r]) << r << long10 << QByteArray("ABCDEF") + zeros;
            QTest::addRow("%s, short", records[r]) << r << shortName << QByteArray("AB") + QByteArray(11, '\0');
        }
    }

    void namesArriveCutToSixCharacters()
    {
        QFETCH(int, record);
        QFETCH(QByteArray, scene);
        QFETCH(QByteArray, expected);
        auto live = LiveState();
        auto sceneState = SceneState();
        // Finds the same name field in whichever state it is given, so the scene, the result and
        // the self-recall are handled by one piece of code.
        auto name = [record](sNVData& s) -> UBYTE* {
            switch (record) {
            case 0: return s.channels[9].name;
            case 1: return s.dcas[9].name;
            case 2: return s.muteGroups[9].name;
            default: return s.softRotaries[9].name;
            }
        };
        std::memcpy(name(*sceneState), scene.constData(), kNVNameLength);
        auto result = Merged(*live, *sceneState, NoFilter());
        QCOMPARE(NameOf(name(*result)), expected);
        // A state recalled onto itself reads its own names before they are cleared.
        std::memcpy(name(*live), scene.constData(), kNVNameLength);
        MergeSceneUnderFilter(*live, *live, NoFilter());
        QCOMPARE(NameOf(name(*live)), expected);
    }

    void stereoConfigurationFromVersion16On_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("recalled");
        QTest::newRow("1.5") << 1 << 5 << false;
        QTest::newRow("1.6") << 1 << 6 << true;
        // Minor version 9 is above 6 but the major version is too low, so the two numbers cannot
        // be judged separately.
        QTest::newRow("0.9") << 0 << 9 << false;
        QTest::newRow("2.6") << 2 << 6 << true;
    }

    void stereoConfigurationFromVersion16On()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, recalled);
        auto live = EmptyState();
        auto scene = EmptyState();
        scene->version[0] = UBYTE(major);
        scene->version[1] = UBYTE(minor);
        for (int w = 0; w < 4; ++w) {
            // All bits are set in the scene and none in the live state, so the result shows
            // directly which bits a recall lets through.
            scene->inputStereoLinks[w] = 0xFFFFFFFF;
            scene->mixStereo[w] = 0xFFFFFFFF;
        }
        const auto result = Merged(*live, *scene, NoFilter());
        // Pairs 0-23 only; groups 72-75 (mixes 0-3), auxes 88-95 (16-23), matrices
        // 115-120 (43-48) of the template configuration.
        QCOMPARE(result->inputStereoLinks[0], recalled ? 0x00FFFFFFu : 0u);
        QCOMPARE(result->inputStereoLinks[1], 0u);
        // Mixes 0 to 3 give 0x0000000F and mixes 16 to 23 give 0x00FF0000, together 0x00FF000F.
        QCOMPARE(result->mixStereo[0], recalled ? 0x00FF000Fu : 0u);
        // The second word starts at mix 32, so mixes 43 to 48 are bits 11 to 16: 0x0001F800.
        QCOMPARE(result->mixStereo[1], recalled ? 0x0001F800u : 0u);
    }

    // A gang whose member cannot follow its leader because the filter protects a
    // linked setting in which the two differ.
    void gangRecheck()
    {
        auto live = EmptyState();
        auto scene = EmptyState();
        // Four channels share gang 0 in both states, and each gets its own scene gain and trim. A
        // value in the result can therefore be traced to the channel it came from.
        for (unsigned c : {0, 1, 2, 3}) {
            live->channels[c].gangIndex = 0;
            scene->channels[c].gangIndex = 0;
            scene->channels[c].peq.bands[0].gain = UWORD(0x8000 + 0x100 * c);
            scene->channels[c].trim = UWORD(0x7000 + c);
        }
        scene->gangs[0].SetLink(3, true); // PEQ
        // Channel 0 leads the gang and is not protected, so after the recall its gain of 0x9000 is
        // what the members are measured against.
        scene->channels[0].peq.bands[0].gain = 0x9000;
        live->channels[1].peq.bands[0].gain = 0x7000; // protected and unlike the leader
        live->channels[2].peq.bands[0].gain = 0x7000; // recalled
        live->channels[3].peq.bands[0].gain = 0x9000; // protected, like the leader
        // These bits go into the scene's own filter, which has to count although the filter
        // argument is empty.
        for (unsigned c : {1, 3})
            scene->sceneFilter.SetChannelBit(c, SF_PEQ);
        scene->sceneFilter.SetChannelBit(2, SF_TRIM); // protected, but the gang does not link it

        const auto result = Merged(*live, *scene, NoFilter());
        // The filter holds channel 1 at 0x7000 while the leader has 0x9000. The PEQ is linked, so
        // the channel cannot follow and drops out of the gang with its value intact.
        QCOMPARE(result->channels[1].gangIndex, kNVNoGang);
        QCOMPARE(result->channels[1].peq.bands[0].gain, UWORD(0x7000));
        QCOMPARE(result->channels[2].gangIndex, UBYTE(0));
        // Recalled as 0x8200 from its own scene entry and then brought to the leader's 0x9000.
        QCOMPARE(result->channels[2].peq.bands[0].gain, UWORD(0x9000));
        // Protected too, but its live gain already equals the leader's, so membership survives:
        // what counts is the difference, not the filter bit alone.
        QCOMPARE(result->channels[3].gangIndex, UBYTE(0));
        QCOMPARE(result->channels[3].peq.bands[0].gain, UWORD(0x9000));
        // Only the linked groups follow the leader.
        QCOMPARE(result->channels[2].trim, UWORD(0));
        // The channel's own scene trim, not the leader's 0x7000, because the gang has no trim
        // link.
        QCOMPARE(result->channels[3].trim, UWORD(0x7003));
    }

    void upgradeRunsOnTheRecalledState()
    {
        auto live = LiveState();
        auto scene = SceneState();
        scene->version[0] = 1;
        scene->version[1] = 4;
        scene->version[2] = 2;
        scene->version[3] = 0;
        live->channels[8].flags |= kNVChannelSafe;
        int calls = 0;
        UBYTE version[4] = {};
        std::uint64_t safeWord = 0;
        UWORD level = 0;
        // Merges straight into live. The callback copies what it is given into locals and the
        // checks follow afterwards, because a failing QCOMPARE inside the lambda would return from
        // the lambda alone.
        MergeSceneUnderFilter(
            *live, *scene, NoFilter(), [&](sNVData& state, const UBYTE(&v)[4], const sSceneFilter& f) {
                ++calls;
                std::memcpy(version, v, 4);
                safeWord = f.channels[8].Bits();
                level = state.channels[0].level;
            });
        QCOMPARE(calls, 1);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(version), 4), QByteArray::fromHex("01040200"));
        // Inside the merge a safe channel appears as a filter word with all bits set but the gang
        // bit, which is why such a channel still follows recalled ganging.
        QCOMPARE(safeWord, ~(std::uint64_t(1) << SF_GANG));
        // The callback already sees the scene's level, so it runs after the fields have been
        // merged.
        QCOMPARE(level, scene->channels[0].level);
    }
};

QTEST_GUILESS_MAIN(tst_SceneRecallMerge)
#include "tst_scenerecallmerge.moc"
