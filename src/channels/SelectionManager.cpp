/*
 * Keeps two current strips, the selected channel and the selected mix, and moves the flags, stereo
 * connections and driver bindings that go with them. Direct calls and reports from the follow
 * driver both end in setChannel and setMix, which release the old strip before they take up the
 * new one. A report is remembered first and applied only while following is on, so switching
 * following on can apply the latest one. Mixer configuration changes run MixerConfigSlot, which
 * replaces strips that no longer qualify with the main LR. Drivers are created, re-bound and
 * deleted under the Brio system lock.
 */
#include "channels/SelectionManager.h"

#include "channels/strips/AudioChannel.h"
#include "channels/ChannelManager.h"
#include "channels/packages/DriverHolderInterface.h"
#include "channels/strips/FXChannel.h"
#include "channels/FollowSelectSettings.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"

namespace {
tSelectedChannelHolderFactory& SelectedHolderFactory()
{
    // A local static is built on the first call, so a factory can be installed during static
    // initialisation whatever the order of the source files.
    static tSelectedChannelHolderFactory factory;
    return factory;
}
} // namespace

void cSelectionManager::SetHolderFactory(tSelectedChannelHolderFactory factory)
{
    SelectedHolderFactory() = std::move(factory);
}

cSelectionManager::cSelectionManager(cChannelManager* channelManager, QObject* parent)
    : QObject(parent)
    , mChannelManager(channelManager)
{
    cChannel* mainLR = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    // Only the remembered console selections start at the main LR; mChannel and mMix stay null
    // until something selects them.
    mFollowChannel = mainLR;
    mFollowMix = mainLR;
    {
        cBrioSystemLocker lock;
        mFollowSelectDriver = new cQtFollowSelDriver;
    }
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelChannelSignal, this, &cSelectionManager::FollowSelChannelSlot);
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelMixSignal, this, &cSelectionManager::FollowSelMixSlot);
    if (mChannelManager) {
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cSelectionManager::MixerConfigSlot);
        connect(mChannelManager, &cChannelManager::routingTypeSinkFxLeftFinished, this,
            &cSelectionManager::MixerConfigSlot);
    }
}

cSelectionManager::~cSelectionManager()
{
    cBrioSystemLocker lock;
    cQtFollowSelDriver* driver = mFollowSelectDriver;
    // The member is cleared and the change signalled before the delete, so that bindings read null
    // instead of a pointer to a deleted driver.
    mFollowSelectDriver = nullptr;
    Q_EMIT followSelectDriverChanged();
    delete driver;
    delete mChannelDrivers.object;
    mChannelDrivers = {};
}

void cSelectionManager::UpdateChannelDrivers(cChannel* channel)
{
    // A null or non-audio channel leaves the holder bound to the last audio channel.
    if (!channel || !channel->isAudioChannel())
        return;
    cBrioSystemLocker lock;
    // Re-binding keeps the same object, so channelDriversChanged goes out only when a holder has
    // been made.
    if (mChannelDrivers.holder) {
        mChannelDrivers.holder->UpdateDrivers(channel);
        return;
    }
    const tSelectedChannelHolderFactory& factory = SelectedHolderFactory();
    if (!factory)
        return;
    mChannelDrivers = factory(channel, mChannelManager);
    // A result with either pointer missing is dropped and the member cleared, so the next audio
    // selection calls the factory again.
    if (!mChannelDrivers.object || !mChannelDrivers.holder) {
        BRIO_LOG_ERROR("%s the holder factory made no holder", "cSelectionManager");
        delete mChannelDrivers.object;
        mChannelDrivers = {};
        return;
    }
    Q_EMIT channelDriversChanged();
}

void cSelectionManager::setChannel(cChannel* channel)
{
    if (channel == mChannel)
        return;
    if (mChannel) {
        mChannel->setSelected(false);
        // Only this slot is disconnected: a strip that is also the mix keeps its connection to
        // UpdateMixChannelStereoSlot.
        if (auto* audio = qobject_cast<cAudioChannel*>(mChannel))
            disconnect(audio, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateChannelStereoSlot);
    }
    mChannel = channel;
    if (mChannel) {
        mChannel->setSelected(true);
        if (auto* audio = qobject_cast<cAudioChannel*>(mChannel))
            connect(audio, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateChannelStereoSlot);
    }
    // The drivers are re-bound before the signal, so that listeners to channelChanged find them on
    // the new audio channel.
    UpdateChannelDrivers(mChannel);
    Q_EMIT channelChanged();
}

void cSelectionManager::setMix(cChannel* mix)
{
    if (mix == mMix)
        return;
    cChannel* previous = mMix;
    if (previous) {
        previous->setMixSelected(false);
        if (auto* audio = qobject_cast<cAudioChannel*>(previous))
            disconnect(audio, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateMixChannelStereoSlot);
    }
    mMix = mix;
    if (mMix)
        mMix->setMixSelected(true);
    // Every strip's send drivers follow the selected mix.
    if (mChannelManager)
        mChannelManager->SetSelectedMix(mMix);
    Q_EMIT mixChanged();
    if (!mMix)
        return;
    // With bus A as both mix and channel, picked on the master strip, setMix(B) makes B the
    // channel too. Had A been picked elsewhere, it would stay the channel. Clearing the mix
    // returns above and leaves the channel alone.
    if (previous && previous == mChannel && mSelOnMasterStrip)
        setChannel(mMix);
    if (auto* audio = qobject_cast<cAudioChannel*>(mMix))
        connect(audio, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateMixChannelStereoSlot,
            Qt::UniqueConnection);
}

void cSelectionManager::UpdateChannelStereoSlot()
{
    // The channel itself is unchanged, so setChannel would return early; the drivers are re-bound
    // directly.
    UpdateChannelDrivers(mChannel);
}

void cSelectionManager::UpdateMixChannelStereoSlot()
{
    if (mChannelManager)
        mChannelManager->SetSelectedMix(mMix);
}

void cSelectionManager::MixerConfigSlot()
{
    if (!mChannel || !mMix)
        BRIO_LOG_ERROR(
            "Unexpected nullptr - mChannel:%p mMix:%p", static_cast<void*>(mChannel), static_cast<void*>(mMix));
    cChannel* mainLR = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    if (!mainLR)
        return;
    // If one valid but hidden FX strip is both channel and mix, this test leaves it selected. The
    // setMix below then moves the channel to the main LR as well, provided it was picked on the
    // master strip.
    if (!mChannel || !mChannel->isValid())
        setChannelWithStrip(mainLR, true);
    const auto* fx = qobject_cast<const cFXChannel*>(mMix);
    if (!mMix || !mMix->isValid() || (fx && !fx->stripIsVisible())) {
        BRIO_LOG_TRACE("setMix(mChannelManager->mainLRChannel())");
        setMix(mainLR);
    }
}

void cSelectionManager::setChannelWithStrip(cChannel* Channel, bool bSelOnMasterStrip)
{
    setChannel(Channel);
    // Stored even when setChannel returned early, since the same channel can be picked again on
    // another strip; setMix reads it later.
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
    // Type 1 looks up an audio channel. Another type, such as 2, or an index without a channel
    // yields the spacer.
    cChannel* channel = type == 1 ? mChannelManager->GetAudioChannel(index) : nullptr;
    return channel ? channel : mChannelManager->spacerChannel();
}

void cSelectionManager::FollowSelChannelSlot(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip)
{
    cChannel* channel = ChannelForSelection(Type, Index);
    if (!channel)
        return;
    // Remembered even while following is off, for SetFollowChannelSelect to apply later.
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

void cSelectionManager::SetFollowSettings(const iFollowSelectSettings* settings)
{
    mFollowSettings = settings;
    FollowSelectChannelChangedSlot();
    FollowSelectMixChangedSlot();
}

void cSelectionManager::FollowSelectChannelChangedSlot()
{
    if (mFollowSettings)
        SetFollowChannelSelect(mFollowSettings->FollowChannelSelect());
}

void cSelectionManager::FollowSelectMixChangedSlot()
{
    if (mFollowSettings)
        SetFollowMixSelect(mFollowSettings->FollowMixSelect());
}

void cSelectionManager::SetFollowChannelSelect(bool follow)
{
    mFollowChannelSelect = follow;
    // Switching following off leaves the current selection as it is.
    if (follow && mFollowChannel)
        setChannelWithStrip(mFollowChannel, mFollowOnMasterStrip);
}

void cSelectionManager::SetFollowMixSelect(bool follow)
{
    mFollowMixSelect = follow;
    if (follow && mFollowMix)
        setMix(mFollowMix);
}
