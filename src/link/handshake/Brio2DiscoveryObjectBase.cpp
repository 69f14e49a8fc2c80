/*
 * Keeps the console identity read from the last discovery reply, for the handshake to check later.
 */
#include "link/handshake/Brio2DiscoveryObjectBase.h"

#include "core/Logger.h"

cBrio2DiscoveryObjectBase::cBrio2DiscoveryObjectBase(int sessionType, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
    , mSessionType(sessionType)
{}

// The session type is left alone, as it belongs to the request and not to the reply.
void cBrio2DiscoveryObjectBase::ClearIdentity()
{
    mBoxId = 0;
    mMajorVersion = 0;
    mFeatureVersion = 0;
    mMaintenanceVersion = 0;
    mSvnRevision = 0;
    mExtraByte = 0;
    mBusy = false;
}

bool cBrio2DiscoveryObjectBase::StoreDiscoveryReply(const cBrioMessage& reply)
{
    // The highest index read below is 9, so ten bytes are the least that can be read.
    if (reply.GetLength() < kDiscoveryReplyLength) {
        BRIO_LOG_ERROR("%s - discovery reply of %u bytes, %u needed", "StoreDiscoveryReply", reply.GetLength(),
            kDiscoveryReplyLength);
        ClearIdentity();
        return false;
    }
    mBoxId = reply[0];
    mMajorVersion = reply[1];
    mFeatureVersion = reply[2];
    mMaintenanceVersion = reply[3];
    mSvnRevision = reply.ReadULONG(4);
    // The revision fills bytes 4 to 7, so the busy flag follows at 8.
    mBusy = reply[8] != 0;
    mExtraByte = reply[9];
    return true;
}
