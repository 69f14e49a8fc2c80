/*
 * Binds one set of block holders to the audio channel passed in. The constructor and UpdateDrivers
 * both filter the channel and hand it to BuildHolders, which gives one member pointer per block to
 * CreateOrUpdateHolder along with the shared mCleaner. A change signal follows only where that
 * call returns true.
 */
#include "processing/SelectedAudioChannelDriverHolder.h"

#include "channels/strips/Channel.h"
#include "core/system/BrioSystem.h"
#include "drivers/PropertyCleaner.h"

cSelectedAudioChannelDriverHolder::cSelectedAudioChannelDriverHolder(
    cChannel* channel, cChannelManager* channels, QObject* parent)
    : cDriverHolder(channels, parent)
    , mCleaner(new cPropertyCleaner(this))
{
    // Without an audio channel the block pointers stay null until UpdateDrivers brings the first
    // one.
    if (channel && channel->isAudioChannel())
        BuildHolders(channel);
}

cSelectedAudioChannelDriverHolder::~cSelectedAudioChannelDriverHolder()
{
    cBrioSystemLocker lock;
    mCleaner->Clean();
}

void cSelectedAudioChannelDriverHolder::UpdateDrivers(cChannel* channel)
{
    // Any other strip, or null, leaves existing holders bound to the last audio channel.
    if (channel && channel->isAudioChannel())
        BuildHolders(channel);
}

void cSelectedAudioChannelDriverHolder::BuildHolders(cChannel* channel)
{
    // Preamp, compressor, gate, GEQ, PEQ, HPF, insert, FX, preamp model, AMM side
    // chain and routing settings, in that order, as their holders arrive.
    if (CreateOrUpdateHolder(mPreampDriverHolder, channel, ChannelManager(), mCleaner, this))
        Q_EMIT preampDriverHolderChanged();
    if (CreateOrUpdateHolder(mPeqDriverHolder, channel, ChannelManager(), mCleaner, this))
        Q_EMIT peqDriverHolderChanged();
    if (CreateOrUpdateHolder(mInsertDriverHolder, channel, ChannelManager(), mCleaner, this))
        Q_EMIT insertDriverHolderChanged();
    if (CreateOrUpdateHolder(mPreampModelDriverHolder, channel, ChannelManager(), mCleaner, this))
        Q_EMIT preampModelDriverHolderChanged();
    if (CreateOrUpdateHolder(mRoutingSettingsDriverHolder, channel, ChannelManager(), mCleaner, this))
        Q_EMIT routingSettingsDriverHolderChanged();
}

tSelectedChannelHolderFactory cSelectedAudioChannelDriverHolder::Factory()
{
    return [](cChannel* channel, cChannelManager* channels) {
        auto* holder = new cSelectedAudioChannelDriverHolder(channel, channels, nullptr);
        // Both members point to the same object, which is made without a parent, so it must be
        // deleted only once.
        return sSelectedChannelHolder {holder, holder};
    };
}
