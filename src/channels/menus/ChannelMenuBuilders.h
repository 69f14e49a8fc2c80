#pragma once

#include "channels/strips/Channel.h"

#include <QList>

class QObject;
class cChannelManager;
class iQtMenuItemInterface;

// Menu entries for the configured channels of one strip type, appended in list order
// to the entries a caller hands to a menu in one step. Every entry is a channel entry of
// type 0, parented to the given object, with its value by the value mode.
namespace ChannelMenuBuilders {

enum eValueMode {
    VALUE_LIST_POSITION = 0, // the channel's position in the configured list
    VALUE_CHANNEL_INDEX = 1, // its channel index
    VALUE_MIX_NUMBER = 2, // its channel index minus 72: the mix number of a mix
};

using tItems = QList<iQtMenuItemInterface*>;

int EntryValue(const cChannel* channel, int listPosition, int valueMode);

// Every configured channel.
void AppendChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode);
// Mono / stereo audio channels only.
void AppendMonoChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode);
void AppendStereoChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode);
// FX returns and sends whose strip is shown.
void AppendVisibleFXChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode);

} // namespace ChannelMenuBuilders
