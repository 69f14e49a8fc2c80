/*
 * Holds a text that signals its changes; the two derived containers copy their source's text at
 * construction and read it again whenever the source signals a change.
 */
#include "channels/StringContainer.h"

#include "channels/strips/Channel.h"
#include "channels/menus/MenuItemInterface.h"

cStringContainer::cStringContainer(const QString& text, QObject* parent)
    : QObject(parent)
    , mText(text)
{}

cStringContainer::~cStringContainer() = default;

void cStringContainer::setText(const QString& text)
{
    if (text == mText)
        return;
    mText = text;
    Q_EMIT textChanged(mText);
}

cStringContainer* cStringContainer::SharedEmpty()
{
    static cStringContainer* const empty = new cStringContainer(QString());
    return empty;
}

cMenuItemStringContainer::cMenuItemStringContainer(iQtMenuItemInterface* item, QObject* parent)
    : cStringContainer(item ? item->buttonText() : QString(), parent)
{
    // With this as the context object, Qt drops the connection when either side is destroyed, so
    // the lambda never runs on a deleted container or item.
    if (item)
        connect(item, &iQtMenuItemInterface::buttonTextChanged, this, [this, item] { setText(item->buttonText()); });
}

cChannelStringContainer::cChannelStringContainer(cChannel* channel, QObject* parent)
    : cStringContainer(channel ? channel->displayName() : QString(), parent)
{
    // Without a channel the text stays as constructed, empty, unless setText is called.
    if (channel)
        connect(channel, &cChannel::channelNameChanged, this, [this, channel] { setText(channel->displayName()); });
}
