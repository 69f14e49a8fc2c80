/*
 * Gives soft keys and soft rotaries their strip identity: the constructors pass the index on and
 * derive the number as index + 1, so index 0 is number 1, and both kinds take the mute group
 * colours.
 */
#include "channels/strips/SoftControlChannels.h"

#include "channels/strips/ChannelColors.h"

cSoftKeyChannel::cSoftKeyChannel(QObject* parent, int index)
    : cChannel(parent, index, index + 1, SOFTKEY, QStringLiteral("Soft Key"), ChannelColors::MuteGroupColor(),
        ChannelColors::MuteGroupDarkerColor())
{}

cSoftKeyChannel::~cSoftKeyChannel() = default;

cSoftRotaryChannel::cSoftRotaryChannel(QObject* parent, int index)
    : cChannel(parent, index, index + 1, SOFTROTARY, QStringLiteral("Soft Rotary"), ChannelColors::MuteGroupColor(),
        ChannelColors::MuteGroupDarkerColor())
{}

cSoftRotaryChannel::~cSoftRotaryChannel() = default;
