/*
 * Keeps the send packages of one channel in four lists by kind, plus a combined list that holds
 * the same pointers. Nothing is made until a getter calls Built, which runs Build once. From then
 * on UpdateDrivers, called directly or through the mixer configuration signal, compares expected
 * and present counts for each kind and either re-points the packages or remakes them. Remaking a
 * kind empties the combined list first, and that emptiness tells UpdateDrivers at its end to
 * refill it.
 */
#include "processing/RoutingChannelSendDriverHolder.h"

#include "channels/ChannelManager.h"
#include "core/system/BrioObject.h"

using namespace SendPackages;

cRoutingChannelSendDriverHolder::cRoutingChannelSendDriverHolder(
    cChannel* channel, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent)
    , mChannel(channel)
{
    if (manager)
        connect(manager, &cChannelManager::mixerConfigChanged, this,
            &cRoutingChannelSendDriverHolder::MixerConfigChangedSlot);
}

cRoutingChannelSendDriverHolder::~cRoutingChannelSendDriverHolder()
{
    cBrioSystemLocker lock;
    if (!mBuilt)
        return;
    // All five lists are emptied before one is deleted, the combined list first, because it points
    // to packages that belong to the others.
    for (tPackageList* list : {mAllSendList, mLrSendList, mMixSendList, mFxSendList, mMatrixSendList})
        list->clear();
    // The packages go with the lists that parent them.
    for (tPackageList* list : {mAllSendList, mLrSendList, mMixSendList, mFxSendList, mMatrixSendList})
        delete list;
}

const cRoutingChannelSendDriverHolder* cRoutingChannelSendDriverHolder::Built() const
{
    // The cast lets the const getters do the one-time build.
    if (!mBuilt)
        const_cast<cRoutingChannelSendDriverHolder*>(this)->Build();
    return this;
}

void cRoutingChannelSendDriverHolder::Build()
{
    cBrioSystemLocker lock;
    // Tested again under the lock, since another caller may have built the lists while this one
    // waited.
    if (mBuilt)
        return;
    mBuilt = true;
    mLrSendList = new tPackageList(this);
    mMixSendList = new tPackageList(this);
    mFxSendList = new tPackageList(this);
    mMatrixSendList = new tPackageList(this);
    mAllSendList = new tPackageList(this);
    cChannelManager* manager = ChannelManager();
    // The lists exist by now, so without a channel or manager the getters return empty lists and
    // not null.
    if (!mChannel || !manager)
        return;
    QList<cRoutingDriverPackage*> lr;
    if (CanSend(mChannel->channelIndex(), kMainLR) && manager->mainLRChannel())
        lr.append(new cRoutingDriverPackage(mChannel, manager->mainLRChannel(), mLrSendList));
    QList<cRoutingDriverPackage*> mixes;
    MakeMixSends(mixes);
    QList<cRoutingDriverPackage*> fx;
    MakeSends(fx, mChannel, manager->fxSends(), mFxSendList);
    QList<cRoutingDriverPackage*> matrices;
    MakeSends(matrices, mChannel, manager->matrixChannels(), mMatrixSendList);
    mLrSendList->append(lr);
    mMixSendList->append(mixes);
    mFxSendList->append(fx);
    mMatrixSendList->append(matrices);
    // With 1 LR, 8 mix, 4 FX and 3 matrix sends the combined list has 16 entries, and the matrices
    // start at index 13.
    mAllSendList->append(lr + mixes + fx + matrices);
}

void cRoutingChannelSendDriverHolder::MixerConfigChangedSlot()
{
    cBrioSystemLocker lock;
    UpdateDrivers(mChannel);
}

void cRoutingChannelSendDriverHolder::MakeMixSends(QList<cRoutingDriverPackage*>& out)
{
    mAuxCount = MakeSends(out, mChannel, ChannelManager()->configuredAuxChannels(), mMixSendList);
    mGroupCount = MakeSends(out, mChannel, ChannelManager()->configuredGroupChannels(), mMixSendList);
}

void cRoutingChannelSendDriverHolder::UpdateDrivers(cChannel* channel)
{
    if (!channel || !ChannelManager())
        return;
    mChannel = channel;
    // Not made yet: they will be made for this channel and the configuration of then.
    if (!mBuilt)
        return;
    cChannel* mainLR = ChannelManager()->mainLRChannel();
    const int lrExpected = CanSend(channel->channelIndex(), kMainLR) && mainLR ? 1 : 0;
    if (lrExpected != mLrSendList->count()) {
        mAllSendList->clear();
        mLrSendList->clear();
        if (lrExpected)
            mLrSendList->append(new cRoutingDriverPackage(channel, mainLR, mLrSendList));
    } else if (lrExpected) {
        // The package object stays the same, so the combined list that also holds it needs no
        // change.
        mLrSendList->at(0)->SetChannels(channel, mainLR);
    }
    UpdateMixes();
    UpdateKind(mFxSendList, kFirstFxSend, ChannelManager()->fxSends());
    UpdateKind(mMatrixSendList, kFirstMatrix, ChannelManager()->matrixChannels());
    // Empty here means that a kind was remade above; for a channel with no sends the refill adds
    // nothing.
    if (mAllSendList->count() == 0)
        RefillAll();
}

void cRoutingChannelSendDriverHolder::UpdateMixes()
{
    const tChannelList* auxes = ChannelManager()->configuredAuxChannels();
    const tChannelList* groups = ChannelManager()->configuredGroupChannels();
    const int index = mChannel->channelIndex();
    const int expected = (CanSend(index, kFirstGroup) && groups ? groups->count() : 0)
        + (CanSend(index, kFirstAux) && auxes ? auxes->count() : 0);
    // Only the sum is compared: 8 auxes and 4 groups changed to 6 and 6 still need 12 packages,
    // which are re-pointed in the new order.
    if (expected == mAuxCount + mGroupCount) {
        int next = 0;
        RetargetSends(mMixSendList, next, mChannel, auxes);
        RetargetSends(mMixSendList, next, mChannel, groups);
        return;
    }
    mAllSendList->clear();
    mMixSendList->clear();
    QList<cRoutingDriverPackage*> mixes;
    MakeMixSends(mixes);
    mMixSendList->append(mixes);
}

void cRoutingChannelSendDriverHolder::UpdateKind(tPackageList* list, UBYTE kindIndex, const tChannelList* mixes)
{
    const int expected = CanSend(mChannel->channelIndex(), kindIndex) && mixes ? mixes->count() : 0;
    if (expected == list->count()) {
        int next = 0;
        RetargetSends(list, next, mChannel, mixes);
        return;
    }
    mAllSendList->clear();
    list->clear();
    QList<cRoutingDriverPackage*> made;
    MakeSends(made, mChannel, mixes, list);
    list->append(made);
}

// Joins the kinds in the same order as Build, so a package's position does not depend on which of
// the two filled the list.
void cRoutingChannelSendDriverHolder::RefillAll()
{
    mAllSendList->append(
        mLrSendList->toList() + mMixSendList->toList() + mFxSendList->toList() + mMatrixSendList->toList());
}
