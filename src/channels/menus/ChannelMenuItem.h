#pragma once

#include "channels/menus/MenuItem.h"

#include "channels/strips/Channel.h"

// A menu entry for a channel: its text is the channel's name, or its designator while
// it has none, and follows every change of the name.
class cChannelMenuItem : public cMenuItem
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel CONSTANT)

public:
    cChannelMenuItem(cChannel* channel, int type, int value, QObject* parent);
    cChannelMenuItem(cChannel* channel, QObject* parent);
    ~cChannelMenuItem() override;

    cChannel* channel() const { return mChannel; }
    // Empty when the entry has no channel.
    QString buttonText() const override;

Q_SIGNALS:
    void channelChanged();

private:
    cChannel* mChannel; // not owned
};
