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

void cInsertDriverHolder::UpdateDrivers(cChannel* channel)
{
    if (!channel || !channel->isAudioChannel())
        return;
    const UBYTE index = UBYTE(channel->channelIndex());
    if (mInsertDriver) {
        mInsertDriver->SetChannel(index, false);
    } else {
        mInsertDriver = new cQtInsertDriver(ChannelManager(), index, this);
        Q_EMIT insertDriverChanged();
    }
    if (mCleaner->CreateParamDriver(
            mInsertInDriver, kInsertInParam, DEST_INSERT, index, 0, index, true, false, BRIO_OBJ_SCAN_ON_REQUEST))
        Q_EMIT insertInDriverChanged();
}
