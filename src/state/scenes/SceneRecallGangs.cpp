/*
 * Settles gang membership once a recall has put new settings into the live state. RecheckGangs
 * builds a gang table from the live channels, drops members whose protected settings disagree with
 * the first member, then lets the remaining ones take over its linked settings. Link flags are
 * turned into filter bits first, so a member is compared only when the filter protects something
 * the gang links.
 */
#include "state/scenes/SceneRecallSteps.h"

#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/GangSettings.h"

#include <initializer_list>

namespace SceneRecall {

namespace {

constexpr std::uint64_t FilterBits(std::initializer_list<unsigned> bits)
{
    std::uint64_t value = 0;
    for (unsigned b : bits)
        value |= std::uint64_t(1) << b;
    return value;
}

// The filter bits behind each link flag: protected there, a member cannot follow
// its leader unless it already agrees with it.
constexpr std::uint64_t kLinkedFilterBits[kNVGangLinkFlags] = {
    FilterBits({SF_TRIM}),
    FilterBits({SF_HPF, SF_HPF_IN, SF_LPF, SF_LPF_IN}),
    FilterBits({SF_GATE_SIDECHAIN_FILTER, SF_GATE, SF_GATE_IN}),
    FilterBits({SF_PEQ, SF_PEQ_IN}),
    FilterBits({SF_GEQ, SF_GEQ_IN}),
    FilterBits({SF_COMP_SIDECHAIN_FILTER, SF_COMP, SF_COMP_IN}),
    FilterBits({SF_DELAY_TIME, SF_DELAY_IN}),
    FilterBits({SF_MAIN_SEND_LEVEL}),
    FilterBits({SF_MUTE}),
    FilterBits({SF_MAIN_SEND_PAN}),
    FilterBits({SF_MAIN_SEND_ASSIGN, SF_SEND_LEVEL, SF_SEND_PAN, SF_SEND_ASSIGN, SF_SEND_PRE_FADER}),
    FilterBits({SF_LEVEL}),
};

// Gathers the channel filter bits behind the links that are on. With just the mute and level links
// set, the result holds SF_MUTE and SF_LEVEL, so a member protected only in its PEQ is not
// compared.
std::uint64_t LinkedFilterBits(const uGangFlags& flags)
{
    std::uint64_t bits = 0;
    for (unsigned n = 0; n < kNVGangLinkFlags; ++n) {
        if (flags.Link(n))
            bits |= kLinkedFilterBits[n];
    }
    return bits;
}

bool AgreesWithLeader(const sNVData& live, unsigned member, unsigned leader, const sGangSelections& s)
{
    if (!ChannelsEqualUnderSelection(live.channels[member], live.channels[leader], s.channel))
        return false;
    const eChannelType type = GetChannelType(member);
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        const eChannelType mixType = GetChannelType(kNVFirstMixChannel + m);
        // A send that does not exist for the member's channel type says nothing about agreement,
        // so it is passed over.
        if (!(ChannelSendFlags(type, mixType) & CH_SEND_EXISTS))
            continue;
        const uControlSelection& sends = mixType == CH_TYPE_MAIN ? s.main : s.otherMix;
        if (!MixSendsEqualUnderSelection(live.sends[member][m], live.sends[leader][m], sends))
            return false;
    }
    return true;
}

} // namespace

void RecheckGangs(sNVData& live, const sRecallFilter& f)
{
    sGangTable table;
    RebuildGangTable(table, live);
    for (std::size_t g = 0; g < kGangCount; ++g) {
        const sGangSettings gang = table.gangs[g];
        if (gang.memberCount <= 1)
            continue;
        const unsigned leader = gang.members[0];
        const std::uint64_t linked = LinkedFilterBits(gang.flags);
        const sGangSelections selections = GangSelections(gang);
        for (UBYTE i = 1; i < gang.memberCount; ++i) {
            const unsigned member = gang.members[i];
            // Nothing linked is protected here, so this member may differ for now: the copy below
            // brings it into line.
            if ((f.filter.channels[member].Bits() & linked) == 0)
                continue;
            if (AgreesWithLeader(live, member, leader, selections))
                continue;
            // Both places are cleared: the live state keeps the result, and the table feeds the
            // rebuilt member lists.
            live.channels[member].gangIndex = kNVNoGang;
            table.gangIndex[member] = kNVNoGang;
        }
        // Rebuilding before the copy keeps the leader's settings away from members that were just
        // dropped.
        BuildGangMemberLists(table);
        CopyGangLinkedGroups(live, table, leader);
    }
}

} // namespace SceneRecall
