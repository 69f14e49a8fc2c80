/*
 * Ties the side-chain controls to one channel and offers the sources that can key it.
 * UpdateDrivers stores the channel in mChannel, creates or retargets the filter drivers, rebuilds
 * the menu and then moves the routing driver. A chosen row goes out through setRoutingIndex to the
 * routing driver, and a reported route comes back through UpdateRoutingDataSlot, which sets the
 * current row. The menu and the filter on reports both depend on mChannel, so it has to be set
 * before either is used.
 */
#include "channels/packages/SideChainDriverPackage.h"

#include "channels/strips/Channel.h"
#include "channels/ChannelManager.h"
#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "drivers/PropertyCleaner.h"
#include "drivers/routing/SideChainRoutingDriver.h"

cSideChainDriverPackage::cSideChainDriverPackage(cChannelManager* channelManager, UBYTE dest, UBYTE sideChainType,
    UBYTE sourceParam, UBYTE filterTypeParam, UBYTE filterFreqParam, UBYTE filterInParam, cChannel* channel,
    QObject* parent)
    : QObject(parent)
    , mChannelManager(channelManager)
    , mCleaner(new cPropertyCleaner(this))
    , mDest(dest)
    , mFilterTypeParam(filterTypeParam)
    , mFilterFreqParam(filterFreqParam)
    , mFilterInParam(filterInParam)
{
    const UBYTE channelIndex = channel ? UBYTE(channel->channelIndex()) : 0;
    {
        cBrioSystemLocker lock;
        mRoutingDriver
            = new cSideChainRoutingDriver(channelIndex, dest, sideChainType, sourceParam, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    connect(mRoutingDriver, &cSideChainRoutingDriver::UpdateRoutingDataSignal, this,
        &cSideChainDriverPackage::UpdateRoutingDataSlot);
    // Set and used for a menu here because UpdateDrivers runs just for an audio channel; without
    // one the package still has a routing driver and a menu, but no filter drivers.
    mChannel = channelIndex;
    RebuildRoutingModel();
    if (channel && cChannel::IsAudioType(channel->uiChannelType()))
        UpdateDrivers(channel);
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this,
            &cSideChainDriverPackage::MixerConfigChangedSlot);
}

cSideChainDriverPackage::~cSideChainDriverPackage()
{
    cBrioSystemLocker lock;
    // CreateOrRetarget registered the filter drivers with the cleaner. The routing driver was
    // never registered, so it is deleted separately.
    mCleaner->Clean();
    delete mRoutingDriver;
    mRoutingDriver = nullptr;
}

// The result tells the caller whether to signal: after a retarget the member still holds the same
// pointer. Registration with the cleaner happens once, at creation.
bool cSideChainDriverPackage::CreateOrRetarget(cParamDriver*& member, UBYTE param)
{
    if (member) {
        member->Retarget(mChannel, 0, mChannel, true);
        return false;
    }
    member = new cParamDriver(param, mDest, mChannel, 0, mChannel, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&member));
    return true;
}

void cSideChainDriverPackage::UpdateDrivers(cChannel* channel)
{
    if (!channel || !cChannel::IsAudioType(channel->uiChannelType()))
        return;
    mChannel = UBYTE(channel->channelIndex());
    cBrioSystemLocker lock;
    if (CreateOrRetarget(mFilterType, mFilterTypeParam))
        Q_EMIT scFilterTypeChanged();
    if (CreateOrRetarget(mFilterFreq, mFilterFreqParam))
        Q_EMIT scFilterFreqChanged();
    if (CreateOrRetarget(mFilterIn, mFilterInParam))
        Q_EMIT scFilterInChanged();
    // The menu is rebuilt before the routing driver moves, so a route reported for the new channel
    // is looked up among that channel's rows.
    RebuildRoutingModel();
    mRoutingDriver->SetChannel(mChannel);
}

void cSideChainDriverPackage::MixerConfigChangedSlot()
{
    RebuildRoutingModel();
}

void cSideChainDriverPackage::RoutingSourceIndexChangedSlot() {}

void cSideChainDriverPackage::RebuildRoutingModel()
{
    if (!mRoutingModel)
        mRoutingModel = new cMenuModel(QStringLiteral("SCRoutingModel"), this);
    mRoutingModel->items()->clear();
    Q_EMIT scRoutingModelChanged();
    // The row's value is the channel's own index, so a route naming the channel itself finds this
    // row. For channel 5 it holds value 5 with kSelfKeyedType, while channel 7 is listed with
    // value 7 and kChannelKeyType. The checks below leave out the own channel so that 5 is not
    // listed twice.
    mRoutingModel->addMenuItem(QStringLiteral("Self Keyed"), kSelfKeyedType, mChannel);
    if (mChannelManager) {
        const auto addChannels = [this](cChannel::eUIChannelType type) {
            const auto* channels = mChannelManager->ConfiguredChannelsForUIChannelType(type);
            if (!channels)
                return;
            for (cChannel* channel : channels->toList()) {
                if (channel && channel->channelIndex() != mChannel)
                    mRoutingModel->addChannelMenuItem(channel, kChannelKeyType, channel->channelIndex());
            }
        };
        addChannels(cChannel::INPUT);
        addChannels(cChannel::GROUP);
        addChannels(cChannel::AUX);
        if (const cChannel* main = mChannelManager->mainLRChannel(); main && main->channelIndex() != mChannel)
            mRoutingModel->addMenuItem(QStringLiteral("Main"), kChannelKeyType, main->channelIndex());
        addChannels(cChannel::MATRIX);
    }
    Q_EMIT scRoutingModelChanged();
}

void cSideChainDriverPackage::setRoutingIndex(int index)
{
    if (index < 0 || !mRoutingModel || index >= mRoutingModel->items()->count())
        return;
    const iQtMenuItemInterface* item = mRoutingModel->itemAt(index);
    if (!item)
        return;
    // Only the selection is passed on; the current row is left for UpdateRoutingDataSlot to set.
    mRoutingDriver->SetSelection(UWORD(item->value()), UBYTE(item->type()));
}

void cSideChainDriverPackage::UpdateRoutingDataSlot(UWORD Channel, UWORD Index, UBYTE)
{
    if (Channel != mChannel)
        return;
    // Index is a source's channel index, not a row, so it is searched among the row values. A
    // source without a row is logged and the current row stays.
    const int row = mRoutingModel ? mRoutingModel->indexForValue(Index) : -1;
    if (row == -1) {
        BRIO_LOG_ERROR("Invalid Channel Index %d or Invalid MenuModel", int(Index));
        return;
    }
    mRoutingModel->setCurrentIndex(row);
}
