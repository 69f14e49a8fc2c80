#include "channels/SelectionManager.h"

#include "channels/ChannelManager.h"
#include "core/Logger.h"

cSelectionManager::cSelectionManager(cChannelManager* channelManager, QObject* parent)
    : QObject(parent)
    , mChannelManager(channelManager)
{}

cSelectionManager::~cSelectionManager() = default;

void cSelectionManager::setChannel(cChannel* channel)
{
    if (channel == mChannel)
        return;
    if (mChannel)
        mChannel->setSelected(false);
    mChannel = channel;
    if (mChannel)
        mChannel->setSelected(true);
    Q_EMIT channelChanged();
}

void cSelectionManager::setMix(cChannel* mix)
{
    if (mix == mMix)
        return;
    cChannel* previous = mMix;
    if (previous)
        previous->setMixSelected(false);
    mMix = mix;
    if (mMix)
        mMix->setMixSelected(true);
    Q_EMIT mixChanged();
    if (mMix && previous && previous == mChannel && mSelOnMasterStrip)
        setChannel(mMix);
}

void cSelectionManager::setChannelWithStrip(cChannel* Channel, bool bSelOnMasterStrip)
{
    setChannel(Channel);
    mSelOnMasterStrip = bSelOnMasterStrip;
}

void cSelectionManager::SelectMainLR()
{
    cChannel* mainLR = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    if (!mainLR) {
        BRIO_LOG_ERROR("%s no main LR channel", "cSelectionManager");
        return;
    }
    setChannelWithStrip(mainLR, true);
    setMix(mainLR);
}

void cSelectionManager::ResetSelection()
{
    SelectMainLR();
}
