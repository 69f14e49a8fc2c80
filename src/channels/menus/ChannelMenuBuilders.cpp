/*
 * Turns the configured channels of one strip type into menu entries. The public Append functions
 * differ only in the test they hand to AppendKeptChannels, which walks the list, skips what fails
 * and appends the rest with a value from EntryValue. A type without a list adds nothing.
 */
#include "channels/menus/ChannelMenuBuilders.h"

#include "channels/strips/AudioChannel.h"
#include "channels/ChannelManager.h"
#include "channels/menus/ChannelMenuItem.h"
#include "channels/strips/FXChannel.h"

#include <functional>

namespace ChannelMenuBuilders {

namespace {

constexpr int kFirstMixChannelIndex = 72;

void AppendKeptChannels(const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type,
    int valueMode, const std::function<bool(const cChannel*)>& keep)
{
    const cChannelManager::tChannelList* list = channels.ConfiguredChannelsForUIChannelType(type);
    if (!list)
        return;
    const QList<cChannel*> configured = list->toList();
    // The position counts skipped channels too, so it stays valid as an index into the configured
    // list. With a stereo channel at 0 and a mono one at 1, the mono menu gets a single entry
    // whose value is 1.
    for (qsizetype position = 0; position < configured.size(); ++position) {
        cChannel* channel = configured.at(position);
        if (!channel || !keep(channel))
            continue;
        items.append(new cChannelMenuItem(channel, 0, EntryValue(channel, int(position), valueMode), parent));
    }
}

bool IsStereoAudio(const cChannel* channel)
{
    // A channel that is no audio channel gives false here, the same answer as a mono one.
    const auto* audio = qobject_cast<const cAudioChannel*>(channel);
    return audio && audio->isStereo();
}

} // namespace

int EntryValue(const cChannel* channel, int listPosition, int valueMode)
{
    switch (valueMode) {
    case VALUE_CHANNEL_INDEX: return channel->channelIndex();
    // Channel index 75 gives mix number 3; an index below 72 gives a negative value.
    case VALUE_MIX_NUMBER: return channel->channelIndex() - kFirstMixChannelIndex;
    default: return listPosition;
    }
}

void AppendChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode)
{
    AppendKeptChannels(channels, items, parent, type, valueMode, [](const cChannel*) { return true; });
}

void AppendMonoChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode)
{
    // The audio test is needed because a non-audio channel would otherwise pass as mono.
    AppendKeptChannels(channels, items, parent, type, valueMode,
        [](const cChannel* channel) { return channel->isAudioChannel() && !IsStereoAudio(channel); });
}

void AppendStereoChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode)
{
    AppendKeptChannels(channels, items, parent, type, valueMode,
        [](const cChannel* channel) { return channel->isAudioChannel() && IsStereoAudio(channel); });
}

void AppendVisibleFXChannelMenuItems(
    const cChannelManager& channels, tItems& items, QObject* parent, cChannel::eUIChannelType type, int valueMode)
{
    AppendKeptChannels(channels, items, parent, type, valueMode, [](const cChannel* channel) {
        // The cast fails for other strips, so a type without FX channels adds no entries.
        const auto* fx = qobject_cast<const cFXChannel*>(channel);
        return fx && fx->stripIsVisible();
    });
}

} // namespace ChannelMenuBuilders
