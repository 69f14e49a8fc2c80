/*
 * Keeps ganged channels in step by copying the linked groups of one member to the others.
 * RebuildGangTable takes link flags and gang numbers from the state and then builds the member
 * lists; CopyGangLinkedGroups works from those lists, so they must be current before it runs. The
 * link flags become three selections: one for the channel record, one for its sends to main mixes
 * and one for its sends to other mixes. Which channels and mixes exist is read from the
 * process-wide channel table, so that has to be built first.
 */
#include "state/records/GangSettings.h"

#include "state/records/ChannelTable.h"
#include "state/records/NVData.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::uint64_t GangBits(std::initializer_list<unsigned> bits)
{
    std::uint64_t value = 0;
    for (unsigned b : bits)
        value |= std::uint64_t(1) << b;
    return value;
}

// The groups each link flag ties together.
struct sLink
{
    eGangLinkFlag flag;
    std::uint64_t channel;
    std::uint64_t main;
    std::uint64_t otherMix;
};

// A zero mask means the flag ties nothing in that place. The send level to a main mix follows the
// fader link, but the level to another mix follows the routing link; CS_LEVEL in the channel
// record follows the direct-out link.
constexpr sLink kLinks[] = {
    {GANG_LINK_TRIM, GangBits({CS_TRIM}), 0, 0},
    {GANG_LINK_FILTER, GangBits({CS_HPF, CS_LPF}), 0, 0},
    {GANG_LINK_GATE, GangBits({CS_GATE_SIDECHAIN_FILTER, CS_GATE}), 0, 0},
    {GANG_LINK_PEQ, GangBits({CS_PEQ, CS_PEQ_BAND1, CS_PEQ_BAND2, CS_PEQ_BAND3, CS_PEQ_BAND4}), 0, 0},
    {GANG_LINK_GEQ, GangBits({CS_GEQ}), 0, 0},
    {GANG_LINK_COMPRESSOR, GangBits({CS_COMP_SIDECHAIN_FILTER, CS_COMP}), 0, 0},
    {GANG_LINK_DELAY, GangBits({CS_DELAY}), 0, 0},
    {GANG_LINK_FADER, 0, GangBits({CS_SEND_LEVEL}), 0},
    {GANG_LINK_MUTE, GangBits({CS_MUTE}), 0, 0},
    {GANG_LINK_PAN, 0, GangBits({CS_SEND_PAN}), GangBits({CS_SEND_PAN})},
    {GANG_LINK_ROUTING, 0, GangBits({CS_SEND_PRE_FADER, CS_SEND_ASSIGN}),
        GangBits({CS_SEND_LEVEL, CS_SEND_PRE_FADER, CS_SEND_ASSIGN})},
    {GANG_LINK_DIRECT_OUT, GangBits({CS_LEVEL}), 0, 0},
};

} // namespace

// Adds to the three selections without clearing them, so they must come in zeroed, as
// GangSelections passes them, unless a union is wanted.
void GangSettingsToControlSelection(
    const sGangSettings& gang, uControlSelection& channel, uControlSelection& main, uControlSelection& otherMix)
{
    for (const sLink& link : kLinks) {
        if (!gang.flags.Link(link.flag))
            continue;
        channel.bits |= link.channel;
        main.bits |= link.main;
        otherMix.bits |= link.otherMix;
    }
}

sGangSelections GangSelections(const sGangSettings& gang)
{
    sGangSelections s {};
    GangSettingsToControlSelection(gang, s.channel, s.main, s.otherMix);
    return s;
}

void RebuildGangTable(sGangTable& table, const sNVData& state)
{
    for (std::size_t g = 0; g < kGangCount; ++g)
        table.gangs[g].flags = state.gangs[g];
    for (std::size_t n = 0; n < kGangChannelNumbers; ++n) {
        // The count is tested first so that a channel number beyond the state's channels never
        // indexes state.channels.
        const bool exists = n < kNVChannelCount && GetChannelType(unsigned(n)) != CH_TYPE_INVALID;
        table.gangIndex[n] = exists ? state.channels[n].gangIndex : kNVNoGang;
    }
    BuildGangMemberLists(table);
}

void BuildGangMemberLists(sGangTable& table)
{
    for (sGangSettings& gang : table.gangs) {
        gang.memberCount = 0;
        std::fill(std::begin(gang.members), std::end(gang.members), kGangNoMember);
    }
    for (unsigned n = 0; n < kNVChannelCount; ++n) {
        const UBYTE g = table.gangIndex[n];
        if (g >= kGangCount || GetChannelType(n) == CH_TYPE_INVALID)
            continue;
        sGangSettings& gang = table.gangs[g];
        // Members end up in ascending channel number. A channel that finds the list full is left
        // out, but its gangIndex still names the gang, so it can be the source in
        // CopyGangLinkedGroups while receiving nothing from others.
        if (gang.memberCount < kGangMaxMembers)
            gang.members[gang.memberCount++] = UBYTE(n);
    }
}

const sGangSettings* GangOfChannel(const sGangTable& table, unsigned channel)
{
    if (channel >= kGangChannelNumbers || table.gangIndex[channel] >= kGangCount)
        return nullptr;
    return &table.gangs[table.gangIndex[channel]];
}

void CopyGangLinkedGroups(sNVData& state, const sGangTable& table, unsigned source,
    const uControlSelection* restriction, iGangCopyListener* listener)
{
    if (source >= kNVChannelCount || GetChannelType(source) == CH_TYPE_INVALID)
        return;
    const sGangSettings* gang = GangOfChannel(table, source);
    if (!gang || gang->memberCount <= 1)
        return;
    sGangSelections s = GangSelections(*gang);
    // A restriction can only narrow the links. With the PEQ link on and a restriction of just bit
    // 18, s.channel keeps bit 18 alone, the send selections become empty, and the copy below
    // transfers only bands[1].
    if (restriction) {
        s.channel = s.channel & *restriction;
        s.main = s.main & *restriction;
        s.otherMix = s.otherMix & *restriction;
    }
    if (s.IsEmpty())
        return;
    for (UBYTE i = 0; i < gang->memberCount && i < kGangMaxMembers; ++i) {
        const unsigned e = gang->members[i];
        if (e == source || e >= kNVChannelCount || GetChannelType(e) == CH_TYPE_INVALID)
            continue;
        // gangIndex belongs to no selection group, so the copy leaves memberships as they were and
        // the list being walked stays valid.
        cControlSelectionMasks::CopySelectedChannel(state.channels[source], state.channels[e], s.channel);
        for (unsigned m = 0; m < kNVMixCount; ++m) {
            const eChannelType mixType = GetChannelType(kNVFirstMixChannel + m);
            if (mixType == CH_TYPE_INVALID)
                continue;
            cControlSelectionMasks::CopySelectedMixSend(
                state.sends[source][m], state.sends[e][m], mixType == CH_TYPE_MAIN ? s.main : s.otherMix);
        }
        // Called once the member's channel and sends are both done, so the listener sees that
        // member complete, while later members may still hold their old values.
        if (listener)
            listener->GangMemberCopied(state, e);
    }
}
