/*
 * Pairs a channel with an in-use flag for drag lists and gives the drop target interface its base.
 * The setters store before they signal, so a slot reading the wrapper back gets the new value.
 */
#include "channels/ChannelDrag.h"

cChannelDragWrapper::cChannelDragWrapper(QObject* parent)
    : QObject(parent)
{}

cChannelDragWrapper::cChannelDragWrapper(cChannel* channel, bool inUse, QObject* parent)
    : QObject(parent)
    , mChannel(channel)
    , mInUse(inUse)
{}

cChannelDragWrapper::~cChannelDragWrapper() = default;

void cChannelDragWrapper::setChannel(cChannel* channel)
{
    if (mChannel == channel)
        return;
    mChannel = channel;
    Q_EMIT channelChanged();
}

void cChannelDragWrapper::setInUse(bool inUse)
{
    if (mInUse == inUse)
        return;
    mInUse = inUse;
    Q_EMIT inUseChanged();
}

cChannelDragManagerInterface::cChannelDragManagerInterface(QObject* parent)
    : QObject(parent)
{}

cChannelDragManagerInterface::~cChannelDragManagerInterface() = default;
