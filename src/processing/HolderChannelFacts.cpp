/*
 * Answers static questions about a channel from its type, stereo flag and index, and holds no
 * state of its own. A null channel is accepted throughout and gives false.
 */
#include "processing/HolderChannelFacts.h"

#include "channels/AudioChannel.h"
#include "core/Logger.h"

bool cHolderChannelFacts::IsAudio(const cChannel* channel)
{
    return channel && cChannel::IsAudioType(channel->uiChannelType());
}

bool cHolderChannelFacts::HasPEQ(const cChannel* channel)
{
    if (!channel)
        return false;
    switch (channel->uiChannelType()) {
    case cChannel::INPUT:
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::FX_RETURN:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR: return true;
    default: return false;
    }
}

bool cHolderChannelFacts::HasHPF(const cChannel* channel)
{
    return channel && channel->uiChannelType() == cChannel::INPUT;
}

bool cHolderChannelFacts::IsStereo(const cChannel* channel)
{
    // The cast gives null both for a null channel and for a strip that is not a cAudioChannel, so
    // both count as not stereo.
    const auto* audio = qobject_cast<const cAudioChannel*>(channel);
    return audio && audio->isStereo();
}

bool cHolderChannelFacts::MeterSource(const cChannel* channel, cMeteringDriverBase::eMeterSource& source, int& index)
{
    if (!channel)
        return false;
    // Channel indexes run across all types, so each kind subtracts the index of its first strip to
    // get a meter index from 0: a group at 74 gives 74 - 72 = 2, an FX return at 64 gives 0.
    const int channelIndex = channel->channelIndex();
    switch (channel->uiChannelType()) {
    case cChannel::INPUT:
        source = cMeteringDriverBase::METER_SOURCE_INPUT;
        index = channelIndex;
        return true;
    case cChannel::GROUP:
        source = cMeteringDriverBase::METER_SOURCE_GROUP;
        index = channelIndex - 72;
        return true;
    case cChannel::AUX:
        source = cMeteringDriverBase::METER_SOURCE_AUX;
        index = channelIndex - 88;
        return true;
    case cChannel::MAIN_LR:
        source = cMeteringDriverBase::METER_SOURCE_MAIN_LR;
        index = channelIndex - 104;
        return true;
    case cChannel::MATRIX:
        source = cMeteringDriverBase::METER_SOURCE_MATRIX;
        index = channelIndex - 115;
        return true;
    case cChannel::FX_SEND:
        source = cMeteringDriverBase::METER_SOURCE_FX_SEND;
        index = channelIndex - 107;
        return true;
    case cChannel::FX_RETURN:
        source = cMeteringDriverBase::METER_SOURCE_FX_RETURN;
        index = channelIndex - 64;
        return true;
    case cChannel::UNUSED:
        source = cMeteringDriverBase::METER_SOURCE_INPUT;
        index = 0;
        return true;
    // source and index are left untouched here, so a caller may use them only after true.
    default: BRIO_LOG_ERROR("Metering not done yet for channel type %d", int(channel->uiChannelType())); return false;
    }
}
