/*
 * Keeps one set of preamp drivers pointed at the current channel. The constructor and later
 * channel changes run the same UpdateDrivers, which moves the source holder, then the value
 * drivers, then the meters. Where a bind returns true, the matching change signal is emitted. The
 * destructor takes everything down under the system lock.
 */
#include "processing/PreampDriverHolder.h"

#include "channels/strips/AudioChannel.h"
#include "core/Logger.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

cPreampDriverHolder::cPreampDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent)
    , mPreampControls(new cChannelSourceDriverHolder(this))
{
    // The source holder must exist by now, since UpdateDrivers uses it without a test. With a null
    // or unsuitable channel the holder is still valid, but its driver pointers stay null.
    UpdateDrivers(channel);
}

cPreampDriverHolder::~cPreampDriverHolder()
{
    cBrioSystemLocker lock;
    HolderDeleteAnnounced(this, mDelayDriver, &cPreampDriverHolder::delayDriverChanged);
    HolderDeleteAnnounced(this, mDelayInDriver, &cPreampDriverHolder::delayInDriverChanged);
    HolderDeleteAnnounced(this, mPolDriver, &cPreampDriverHolder::polDriverChanged);
    HolderDeleteAnnounced(this, mTrimDriver, &cPreampDriverHolder::trimDriverChanged);
    HolderDeleteAnnounced(this, mStereoModeDriver, &cPreampDriverHolder::stereoModeDriverChanged);
    HolderDeleteAnnounced(this, mStereoWidthDriver, &cPreampDriverHolder::stereoWidthDriverChanged);
    HolderDeleteAnnounced(this, mPreampLMeterDriver, &cPreampDriverHolder::preampLMeterDriverChanged);
    HolderDeleteAnnounced(this, mPreampRMeterDriver, &cPreampDriverHolder::preampRMeterDriverChanged);
    HolderDeleteAnnounced(this, mPreampHighestMeterDriver, &cPreampDriverHolder::preampHighestMeterDriverChanged);
    // The channel source holder goes with the holder's children, still under the lock.
    delete mPreampControls;
    // A deleted child leaves its parent's child list, so the QObject destructor does not delete it
    // again.
    mPreampControls = nullptr;
}

void cPreampDriverHolder::UpdateDrivers(cChannel* channel)
{
    // The null test has to come first, because the other two call the channel. Returning here
    // leaves the drivers as they were.
    if (!channel || !channel->isAudioChannel() || !channel->hasPreamp())
        return;
    const UBYTE index = UBYTE(channel->channelIndex());
    // Names the source slot of this channel; SetDestination takes the address packed into one
    // ULONG.
    const sNVRouting source {index, ROUTING_TYPE_SINK_CH_SOURCE, 0};
    mPreampControls->SetDestination(source.AsULONG(), channel);
    if (HolderBindChannelDriver(mDelayDriver, kDelayParam, DEST_DELAY, index))
        Q_EMIT delayDriverChanged();
    if (HolderBindChannelDriver(mDelayInDriver, kDelayInParam, DEST_DELAY, index))
        Q_EMIT delayInDriverChanged();
    if (HolderBindChannelDriver(mPolDriver, kPolarityParam, DEST_PREAMP, index))
        Q_EMIT polDriverChanged();
    if (HolderBindChannelDriver(mTrimDriver, kTrimParam, DEST_PREAMP, index))
        Q_EMIT trimDriverChanged();
    // Stereo mode and width are bound through the even input of a pair. Selecting input 4 and then
    // 5 leaves both drivers on 4.
    if (channel->uiChannelType() == cChannel::INPUT && index % 2 == 0) {
        if (HolderBindChannelDriver(mStereoModeDriver, kStereoModeParam, DEST_PREAMP, index))
            Q_EMIT stereoModeDriverChanged();
        if (HolderBindChannelDriver(mStereoWidthDriver, kStereoWidthParam, DEST_PREAMP, index))
            Q_EMIT stereoWidthDriverChanged();
    }
    UpdateMeterDrivers(channel);
}

void cPreampDriverHolder::UpdateMeterDrivers(cChannel* channel)
{
    cMeteringDriverBase::eMeterSource source = cMeteringDriverBase::METER_SOURCE_INPUT;
    int sourceIndex = 0;
    // A failed lookup returns before any rebuild, so the existing meters stay in place.
    if (!cAudioChannel::GetMeterSourceParameters(channel->uiChannelType(), channel->channelIndex(), source, sourceIndex)) {
        BRIO_LOG_ERROR("Unable to get meter source parameters");
        return;
    }
    const auto* audio = qobject_cast<const cAudioChannel*>(channel);
    // A failed cast gives null, and the channel then counts as mono.
    const bool stereo = audio && audio->isStereo();
    const auto point = cMeteringDriverBase::METER_POINT_PREAMP;
    HolderRebuildMeter(this, mPreampLMeterDriver,
        new cMeteringDriver(source, sourceIndex, point, cMeteringDriverBase::SIDE_LEFT),
        &cPreampDriverHolder::preampLMeterDriverChanged);
    // A mono channel has no right side, so null is handed over in place of a meter.
    HolderRebuildMeter(this, mPreampRMeterDriver,
        stereo ? new cMeteringDriver(source, sourceIndex, point, cMeteringDriverBase::SIDE_RIGHT) : nullptr,
        &cPreampDriverHolder::preampRMeterDriverChanged);
    // Stereo shows the larger of both sides; mono falls back to the left, the one side it has.
    HolderRebuildMeter(this, mPreampHighestMeterDriver,
        new cMeteringDriver(
            source, sourceIndex, point, stereo ? cMeteringDriverBase::SIDE_MAX : cMeteringDriverBase::SIDE_LEFT),
        &cPreampDriverHolder::preampHighestMeterDriverChanged);
}
