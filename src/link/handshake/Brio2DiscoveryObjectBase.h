#pragma once

#include "core/system/VoDriverBase.h"

// What a handshake tells its owner, from the message-dispatch thread and never
// while it holds its own lock.
class cBrioVoDiscoveryObjectInterface
{
public:
    virtual ~cBrioVoDiscoveryObjectInterface() = default;
    virtual void DiscoveryComplete(
        UBYTE boxId, ULONG HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion)
        = 0;
    virtual void SyncComplete() = 0;
    virtual void DiscoveryError(int code) = 0;
};

// Session types a handshake can ask the console for.
enum eBrioSessionType : int {
    BRIO_SESSION_NORMAL = 2,
    BRIO_SESSION_EDITOR_SYNC = 3,
};

// The console identity of the last discovery reply and the session type.
class cBrio2DiscoveryObjectBase : public cVoDriverBase
{
public:
    // Box id, major, feature and maintenance version, svn revision (4), busy, extra.
    static constexpr ULONG kDiscoveryReplyLength = 10;

    cBrio2DiscoveryObjectBase(int sessionType, eBrioObjectScanStyle scanStyle);

    // Copies the identity out of a discovery reply. A reply shorter than ten
    // bytes is not read at all: it is logged and leaves an identity that fails
    // the checks (box id 0, not busy). Returns false for such a reply.
    bool StoreDiscoveryReply(const cBrioMessage& reply);

    UBYTE BoxId() const { return mBoxId; }
    ULONG MajorVersion() const { return mMajorVersion; }
    UBYTE FeatureVersion() const { return mFeatureVersion; }
    UBYTE MaintenanceVersion() const { return mMaintenanceVersion; }
    ULONG SvnRevision() const { return mSvnRevision; }
    UBYTE ExtraByte() const { return mExtraByte; }
    bool IsBusy() const { return mBusy; }
    int SessionType() const { return mSessionType; }

private:
    void ClearIdentity();

    UBYTE mBoxId = 0;
    ULONG mMajorVersion = 0;
    UBYTE mFeatureVersion = 0;
    UBYTE mMaintenanceVersion = 0;
    ULONG mSvnRevision = 0;
    UBYTE mExtraByte = 0;
    bool mBusy = false;
    int mSessionType;
};
