#include "channels/SelectionManager.h"

#include "channels/ChannelManager.h"
#include "core/BrioSystem.h"
#include "core/Logger.h"

cSelectionManager::cSelectionManager(cChannelManager* channelManager, QObject* parent)
    : QObject(parent)
    , mChannelManager(channelManager)
{
    cChannel* mainLR = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    mFollowChannel = mainLR;
    mFollowMix = mainLR;
    {
        cBrioSystemLocker lock;
        mFollowSelectDriver = new cQtFollowSelDriver;
    }
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelChannelSignal, this, &cSelectionManager::FollowSelChannelSlot);
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelMixSignal, this, &cSelectionManager::FollowSelMixSlot);
}

cSelectionManager::~cSelectionManager()
{
    cBrioSystemLocker lock;
    cQtFollowSelDriver* driver = mFollowSelectDriver;
    mFollowSelectDriver = nullptr;
    Q_EMIT followSelectDriverChanged();
    delete driver;
}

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
    // Every strip's send drivers follow the selected mix.
    if (mChannelManager)
        mChannelManager->SetSelectedMix(mMix);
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

cChannel* cSelectionManager::ChannelForSelection(UBYTE type, UBYTE index) const
{
    if (!mChannelManager)
        return nullptr;
    if (type == 0)
        return mChannelManager->unusedChannel();
    cChannel* channel = type == 1 ? mChannelManager->GetAudioChannel(index) : nullptr;
    return channel ? channel : mChannelManager->spacerChannel();
}

void cSelectionManager::FollowSelChannelSlot(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip)
{
    cChannel* channel = ChannelForSelection(Type, Index);
    if (!channel)
        return;
    mFollowChannel = channel;
    mFollowOnMasterStrip = bSelOnMasterStrip;
    if (mFollowChannelSelect)
        setChannelWithStrip(channel, bSelOnMasterStrip);
}

void cSelectionManager::FollowSelMixSlot(UBYTE Index)
{
    cChannel* mix = ChannelForSelection(1, Index);
    if (!mix)
        return;
    mFollowMix = mix;
    if (mFollowMixSelect)
        setMix(mix);
}

void cSelectionManager::SetFollowChannelSelect(bool follow)
{
    mFollowChannelSelect = follow;
    if (follow && mFollowChannel)
        setChannelWithStrip(mFollowChannel, mFollowOnMasterStrip);
}

void cSelectionManager::SetFollowMixSelect(bool follow)
{
    mFollowMixSelect = follow;
    if (follow && mFollowMix)
        setMix(mFollowMix);
}
