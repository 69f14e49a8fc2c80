#include "processing/InsertDriverHolder.h"

#include "channels/strips/Channel.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

cInsertDriverHolder::cInsertDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent)
    , mCleaner(new cDriverCleaner(this))
{
    UpdateDrivers(channel);
}

cInsertDriverHolder::~cInsertDriverHolder()
{
    cBrioSystemLocker lock;
    mCleaner->Clean();
    // The editor goes with the holder's children, still under the lock.
    HolderDeleteAnnounced(this, mInsertDriver, &cInsertDriverHolder::insertDriverChanged);
}

cQtInsertDriver* cInsertDriverHolder::insertDriver() const
{
    // Made on the first read for the channel followed, under the lock; a read that makes
    // it returns it, so nothing is announced.
    if (!mInsertDriver && mChannelIndex >= 0) {
        cBrioSystemLocker lock;
        if (!mInsertDriver)
            mInsertDriver = new cQtInsertDriver(ChannelManager(), UBYTE(mChannelIndex), const_cast<cInsertDriverHolder*>(this));
    }
    return mInsertDriver;
}

void cInsertDriverHolder::UpdateDrivers(cChannel* channel)
{
    if (!channel || !channel->isAudioChannel())
        return;
    const UBYTE index = UBYTE(channel->channelIndex());
    mChannelIndex = index;
    if (mInsertDriver)
        mInsertDriver->SetChannel(index, false);
    if (mCleaner->CreateParamDriver(
            mInsertInDriver, kInsertInParam, DEST_INSERT, index, 0, index, true, false, BRIO_OBJ_SCAN_ON_REQUEST))
        Q_EMIT insertInDriverChanged();
}
