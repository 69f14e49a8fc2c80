/*
 * Spreads a change on one channel to the rest of its gang. The constructor marks the linkable
 * parameters, so the base class hands on only those; EntrypointMessage then finds the channel's
 * gang, maps the parameter to a link flag and, if the gang has that flag set, sends a copy of the
 * message for each other valid member.
 */
#include "mirror/responders/GangManagerFilteredResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/records/NVChannel.h"

namespace {

struct sMarkedRange
{
    UBYTE destination;
    UBYTE first;
    UBYTE last;
};

// The pairs a gang links: 79 in all.
constexpr sMarkedRange kMarked[] = {
    {DEST_MIXER, 12, 16},
    {DEST_MIXER, 25, 25},
    {DEST_PREAMP, 15, 15},
    {DEST_HPF_LPF, 12, 17},
    {DEST_GATE, 12, 18},
    {DEST_GATE, 20, 22},
    {DEST_PEQ, 12, 26},
    {DEST_GEQ, 12, 14},
    {DEST_COMP, 12, 41},
    {DEST_COMP, 43, 48},
    {DEST_DELAY, 12, 13},
};

enum eMixerParam : UBYTE {
    MIXER_MUTE = 12,
    MIXER_SEND_ASSIGN = 13,
    MIXER_SEND_LEVEL = 14,
    MIXER_SEND_PRE_FADER = 15,
    MIXER_SEND_PAN = 16,
    MIXER_LEVEL = 25,
};

int MixerLinkFlag(UBYTE param, UBYTE mix)
{
    switch (param) {
    case MIXER_MUTE: return GANG_LINK_MUTE;
    case MIXER_SEND_LEVEL:
        // The mix byte counts from the first mix channel, so the type of that channel tells a main
        // mix from the others.
        return GetChannelType(kNVFirstMixChannel + mix) == CH_TYPE_MAIN ? GANG_LINK_FADER : GANG_LINK_ROUTING;
    case MIXER_SEND_ASSIGN:
    case MIXER_SEND_PRE_FADER: return GANG_LINK_ROUTING;
    case MIXER_SEND_PAN: return GANG_LINK_PAN;
    case MIXER_LEVEL: return GANG_LINK_DIRECT_OUT;
    default: return -1;
    }
}

} // namespace

cGangManagerFilteredResponder::cGangManagerFilteredResponder()
    : cFilteredResponder(true)
    , mGangs(GangManagerOfSystem())
{
    for (const sMarkedRange& range : kMarked) {
        for (unsigned p = range.first; p <= range.last; ++p)
            MarkPair(range.destination, UBYTE(p));
    }
}

int cGangManagerFilteredResponder::LinkFlagOf(UBYTE destination, UBYTE param, UBYTE mix)
{
    switch (destination) {
    case DEST_MIXER: return MixerLinkFlag(param, mix);
    // One flag covers the destination because trim, parameter 15, is its only marked parameter.
    case DEST_PREAMP: return GANG_LINK_TRIM;
    case DEST_HPF_LPF: return GANG_LINK_FILTER;
    case DEST_GATE: return GANG_LINK_GATE;
    case DEST_PEQ: return GANG_LINK_PEQ;
    case DEST_GEQ: return GANG_LINK_GEQ;
    case DEST_COMP: return GANG_LINK_COMPRESSOR;
    case DEST_DELAY: return GANG_LINK_DELAY;
    default: return -1;
    }
}

void cGangManagerFilteredResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!mGangs || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    const sGangSettings* found = GangOfChannel(mGangs->GangTable(), channel);
    if (!found || found->memberCount <= 1)
        return;
    // Copied rather than referenced, so the loop keeps one member list even if a send leads to a
    // change of the table.
    const sGangSettings gang = *found; // the members as they are now
    const int flag = LinkFlagOf(message[PARAM_BYTE_DEST], message[PARAM_BYTE_PARAM], message[PARAM_BYTE_MIX]);
    if (flag < 0 || !gang.flags.Link(unsigned(flag)))
        return;
    mMessage = message;
    for (UBYTE i = 0; i < gang.memberCount && i < kGangMaxMembers; ++i) {
        const UBYTE member = gang.members[i];
        if (member == channel || GetChannelType(member) == CH_TYPE_INVALID)
            continue;
        mMessage[PARAM_BYTE_CHANNEL] = member;
        // Naming itself as sender keeps OfferMessage from taking the repeats for new changes. With
        // members 3, 4 and 7, a change on 4 goes out for 3 and 7 only.
        SendLocalMessage(mMessage, this);
    }
}
