/*
 * Builds and re-points send packages in mix order. MakeSends and RetargetSends skip the same mixes
 * through CanSend, which keeps a package's position in step with its mix.
 */
#include "processing/SendPackages.h"

#include "channels/strips/Channel.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"

namespace SendPackages {

bool CanSend(int channelIndex, int mixIndex)
{
    // Negative indices must go before the casts, as -1 would become a huge unsigned index.
    if (channelIndex < 0 || mixIndex < 0)
        return false;
    return ChannelSendFlags(GetChannelType(unsigned(channelIndex)), GetChannelType(unsigned(mixIndex))) & CH_SEND_ASSIGN;
}

int MakeSends(QList<cRoutingDriverPackage*>& out, cChannel* channel, const tChannelList* mixes, QObject* parent)
{
    int made = 0;
    if (!mixes)
        return made;
    for (cChannel* mix : mixes->toList()) {
        if (mix && CanSend(channel->channelIndex(), mix->channelIndex())) {
            out.append(new cRoutingDriverPackage(channel, mix, parent));
            ++made;
        }
    }
    return made;
}

void RetargetSends(tPackageList* list, int& next, cChannel* channel, const tChannelList* mixes)
{
    if (!mixes)
        return;
    for (cChannel* mix : mixes->toList()) {
        if (!mix || !CanSend(channel->channelIndex(), mix->channelIndex()))
            continue;
        if (cRoutingDriverPackage* package = list->at(next))
            package->SetChannels(channel, mix);
        // Advances even where the slot held no package, so later mixes keep their positions.
        ++next;
    }
}

} // namespace SendPackages
