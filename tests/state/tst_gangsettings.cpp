/*
 * Checks how gang link flags turn into control selections, how the gang table is derived from a
 * state, and how one channel's linked settings reach the other members of its gang. The copy tests
 * keep a fixed order: gang numbers and link flags go into the state, RebuildGangTable() derives
 * the table, and CopyGangLinkedGroups() takes both with a source channel. A copy of the state made
 * beforehand supplies the expected values. The tests share the global channel type table, so it is
 * rebuilt before each one.
 */
#include "state/records/GangSettings.h"

#include "RecallFixture.h"

#include <QTest>

#include <cstring>

using namespace RecallFixture;

namespace {

sGangSettings GangWithFlags(ULONG flags)
{
    sGangSettings gang {};
    gang.flags.value = flags;
    return gang;
}

// Distinct values in every channel and send of a state.
void Distinguish(sNVData& s)
{
    // The leading hex digit tells the field and the rest the channel, so a value copied from the
    // wrong place is recognisable: channel 5 has trim 0x1005 and level 0x2005.
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        s.channels[c].trim = UWORD(0x1000 + c);
        s.channels[c].level = UWORD(0x2000 + c);
        s.channels[c].peq.bands[0].gain = UWORD(0x3000 + c);
        // The step of 64 keeps the sends of neighbouring channels apart as long as there are no
        // more than 64 mixes: channel 5 to mix 32 gives 0x4000 + 320 + 32 = 0x4160.
        for (unsigned m = 0; m < kNVMixCount; ++m)
            s.sends[c][m] = sNVMixSend {UWORD(0x4000 + 64 * c + m), UWORD(c), UBYTE(c & 3), 0};
    }
}

} // namespace

class tst_GangSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { BuildTemplateChannelTable(); }
    void cleanupTestCase() { ResetChannelTypeTable(); }

    // The flag column is a bit number, not a mask; the lists hold the bit numbers expected in the
    // channel, main mix and other mix selections.
    void linkFlagSelections_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QList<int>>("channel");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QList<int>>("otherMix");
        QTest::newRow("Trim") << 0 << QList<int> {25} << QList<int> {} << QList<int> {};
        QTest::newRow("Filter") << 1 << QList<int> {12, 13} << QList<int> {} << QList<int> {};
        QTest::newRow("Gate") << 2 << QList<int> {14, 15} << QList<int> {} << QList<int> {};
        QTest::newRow("PEQ") << 3 << QList<int> {16, 17, 18, 19, 20} << QList<int> {} << QList<int> {};
        QTest::newRow("GEQ") << 4 << QList<int> {21} << QList<int> {} << QList<int> {};
        QTest::newRow("Compressor") << 5 << QList<int> {22, 23} << QList<int> {} << QList<int> {};
        QTest::newRow("Delay") << 6 << QList<int> {24} << QList<int> {} << QList<int> {};
        QTest::newRow("Fader") << 7 << QList<int> {} << QList<int> {34} << QList<int> {};
        QTest::newRow("Mute") << 8 << QList<int> {30} << QList<int> {} << QList<int> {};
        QTest::newRow("Pan") << 9 << QList<int> {} << QList<int> {35} << QList<int> {35};
        // Bit 34 is where the mixes differ: Fader links it for the main mix, Routing for the other
        // mixes, so a linked fader leaves the sends to groups alone.
        QTest::newRow("Routing") << 10 << QList<int> {} << QList<int> {36, 37} << QList<int> {34, 36, 37};
        QTest::newRow("DirectOut") << 11 << QList<int> {26} << QList<int> {} << QList<int> {};
        QTest::newRow("field bits link nothing") << 12 << QList<int> {} << QList<int> {} << QList<int> {};
    }

    void linkFlagSelections()
    {
        QFETCH(int, flag);
        QFETCH(QList<int>, channel);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, otherMix);
        auto bits = [](const QList<int>& list) {
            std::uint64_t v = std::uint64_t(1) << 63; // present before: must stay
            for (int b : list)
                v |= std::uint64_t(1) << b;
            return v;
        };
        uControlSelection c = uControlSelection::Of(std::uint64_t(1) << 63);
        uControlSelection m = c;
        uControlSelection o = c;
        GangSettingsToControlSelection(GangWithFlags(1u << flag), c, m, o);
        QCOMPARE(c.bits, bits(channel));
        QCOMPARE(m.bits, bits(main));
        QCOMPARE(o.bits, bits(otherMix));
    }

    void memberLists()
    {
        auto state = EmptyState();
        // Fourteen channels claim gang 1 but a gang lists twelve, so 0 to 11 get in and 12 and 13
        // do not.
        for (unsigned c = 0; c < 14; ++c)
            state->channels[c].gangIndex = 1;
        state->channels[20].gangIndex = 2;
        state->channels[41].gangIndex = 2; // right half of a linked pair: no channel
        state->channels[76].gangIndex = 2; // no bus in this configuration
        state->channels[104].gangIndex = 2;
        state->channels[30].gangIndex = 9; // no such gang
        state->gangs[2].value = 0xABC;
        sGangTable table;
        RebuildGangTable(table, *state);
        QCOMPARE(table.gangs[1].memberCount, UBYTE(12));
        QCOMPARE(table.gangs[1].members[11], UBYTE(11)); // the thirteenth and fourteenth are left out
        QCOMPARE(table.gangs[2].memberCount, UBYTE(2));
        QCOMPARE(table.gangs[2].members[0], UBYTE(20));
        QCOMPARE(table.gangs[2].members[1], UBYTE(104));
        QCOMPARE(table.gangs[2].members[2], kGangNoMember);
        QCOMPARE(table.gangs[2].flags.value, ULONG(0xABC));
        // A channel that does not exist loses its gang number in the table, while channel 30 keeps
        // its 9; GangOfChannel() must therefore answer null for a number outside the gangs.
        QCOMPARE(table.gangIndex[41], kNVNoGang);
        QCOMPARE(table.gangIndex[30], UBYTE(9));
        QCOMPARE(table.gangIndex[200], kNVNoGang);
        QVERIFY(GangOfChannel(table, 30) == nullptr);
        QVERIFY(GangOfChannel(table, 20) == &table.gangs[2]);
    }

    // Trim and Fader: the other members take the source's trim and its send levels to
    // the main mix, nothing else.
    void copyLinkedGroups()
    {
        auto state = EmptyState();
        Distinguish(*state);
        // The source, channel 5, sits between 3 and 9, so the copy has to skip it by number and
        // not by position.
        for (unsigned c : {5, 3, 9})
            state->channels[c].gangIndex = 0;
        state->gangs[0].SetLink(GANG_LINK_TRIM, true);
        state->gangs[0].SetLink(GANG_LINK_FADER, true);
        const auto before = std::make_unique<sNVData>(*state);
        sGangTable table;
        // Built after the links are set, because the table carries the flags as well as the
        // members.
        RebuildGangTable(table, *state);
        CopyGangLinkedGroups(*state, table, 5);
        for (unsigned c : {3, 9}) {
            QCOMPARE(state->channels[c].trim, UWORD(0x1005));
            QCOMPARE(state->channels[c].level, before->channels[c].level);
            // Mix index m belongs to channel 72 + m, so 32 is channel 104; in channel 3 the
            // source's 0x4160 replaces 0x40E0.
            QCOMPARE(state->sends[c][32].level, before->sends[5][32].level); // channel 104: main
            QCOMPARE(state->sends[c][32].pan, before->sends[c][32].pan);
            QCOMPARE(state->sends[c][0].level, before->sends[c][0].level); // a group
        }
        QCOMPARE(std::memcmp(&state->channels[5], &before->channels[5], sizeof(sNVChannel)), 0);
    }

    void copyWithRestrictionAndMissingMixes()
    {
        auto state = EmptyState();
        Distinguish(*state);
        for (unsigned c : {3, 4})
            state->channels[c].gangIndex = 0;
        state->gangs[0].SetLink(GANG_LINK_ROUTING, true);
        state->gangs[0].SetLink(GANG_LINK_TRIM, true);
        const auto before = std::make_unique<sNVData>(*state);
        sGangTable table;
        RebuildGangTable(table, *state);
        // GEQ is not among the linked groups, so links and restriction have nothing in common and
        // the state must stay the same to the last byte.
        const uControlSelection disjoint = uControlSelection::Of(std::uint64_t(1) << CS_GEQ);
        CopyGangLinkedGroups(*state, table, 3, &disjoint);
        QCOMPARE(std::memcmp(state.get(), before.get(), sizeof(sNVData)), 0);

        // Trim is linked but not in the restriction, so it stays; the send level is in both and is
        // copied, 0x40C0 over 0x4100.
        const uControlSelection levelsOnly = uControlSelection::Of(std::uint64_t(1) << CS_SEND_LEVEL);
        CopyGangLinkedGroups(*state, table, 3, &levelsOnly);
        QCOMPARE(state->channels[4].trim, before->channels[4].trim);
        QCOMPARE(state->sends[4][0].level, before->sends[3][0].level);
        QCOMPARE(state->sends[4][0].flags, before->sends[4][0].flags);
        QCOMPARE(state->sends[4][4].level, before->sends[4][4].level); // channel 76: no such mix

        CopyGangLinkedGroups(*state, table, 200); // no such channel
        CopyGangLinkedGroups(*state, table, 7); // in no gang
    }
};

QTEST_GUILESS_MAIN(tst_GangSettings)
#include "tst_gangsettings.moc"
