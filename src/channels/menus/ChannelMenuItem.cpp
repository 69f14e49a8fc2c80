/*
 * Hands the base class empty texts and asks the channel for its display name on each buttonText
 * call, so no stored copy can go stale.
 */
#include "channels/menus/ChannelMenuItem.h"

#include "channels/strips/Channel.h"

cChannelMenuItem::cChannelMenuItem(cChannel* channel, int type, int value, QObject* parent)
    : cMenuItem(QString(), QString(), QString(), type, value, true, MENU_ITEM_KIND_CHANNEL, parent)
    , mChannel(channel)
{
    // One signal triggers the other directly; listeners then call buttonText to get the new name.
    if (mChannel)
        connect(mChannel, &cChannel::channelNameChanged, this, &iQtMenuItemInterface::buttonTextChanged);
}

cChannelMenuItem::cChannelMenuItem(cChannel* channel, QObject* parent)
    : cChannelMenuItem(channel, 0, 0, parent)
{}

cChannelMenuItem::~cChannelMenuItem() = default;

QString cChannelMenuItem::buttonText() const
{
    return mChannel ? mChannel->displayName() : QString();
}
