/*
 * Plays the console's part when there is none, as a small state machine that does one step per
 * action tick. Start arms it; the first tick declares the model and version to the system, the
 * second posts the sync replies a console would send, and the third recalls a show and goes idle.
 * Completion is signalled after the first step and scene sync after the last. State and box id
 * share a mutex that is not held while a step runs.
 */
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"

#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "link/handshake/HandshakeRequests.h"
#include "link/handshake/OfflineSessionSources.h"
#include "state/scenes/Scene.h"
#include "state/sockets/SocketMaps.h"

cQtBrio2OfflineDiscoveryObject::cQtBrio2OfflineDiscoveryObject()
    : cQtBrio2DiscoveryInterface(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_TICK)
{}

cQtBrio2OfflineDiscoveryObject::~cQtBrio2OfflineDiscoveryObject() = default;

void cQtBrio2OfflineDiscoveryObject::Start(UBYTE boxId)
{
    if (!cBoxInfo::IsKnownBoxId(boxId)) {
        BRIO_LOG_ERROR("%s - unknown offline box id %d, using %d", "cQtBrio2OfflineDiscoveryObject::Start", int(boxId),
            int(BOX_ID_TZL));
        boxId = BOX_ID_TZL;
    }
    // State and id change under one lock, so a tick cannot pair the new state with the old id.
    std::lock_guard<std::mutex> lock(mMutex);
    mBoxId = boxId;
    mState = OFFLINE_DECLARE;
}

int cQtBrio2OfflineDiscoveryObject::State() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mState;
}

UBYTE cQtBrio2OfflineDiscoveryObject::BoxId() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBoxId;
}

// Moves on only if the state is still the one the tick began with. If Start is called while the
// replies are being posted, the state is already OFFLINE_DECLARE and stays so, and the next tick
// begins again.
void cQtBrio2OfflineDiscoveryObject::Advance(int from, int to)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mState == from)
        mState = to;
}

void cQtBrio2OfflineDiscoveryObject::ActionTick()
{
    int state;
    UBYTE boxId;
    {
        // Both values are copied out because the mutex is not recursive: Advance, and a directly
        // connected listener calling State, lock it again.
        std::lock_guard<std::mutex> lock(mMutex);
        state = mState;
        boxId = mBoxId;
    }
    switch (state) {
    case OFFLINE_DECLARE:
        Declare(boxId);
        // The state advances before the signal, so a listener that calls Start from it is not
        // overwritten.
        Advance(state, OFFLINE_POST_REPLIES);
        Q_EMIT DiscoveryCompleteSignal(boxId, kMajorVersion, kFeatureVersion, kMaintenanceVersion, kSvnRevision);
        break;
    case OFFLINE_POST_REPLIES:
        PostReplies();
        Advance(state, OFFLINE_RECALL);
        break;
    case OFFLINE_RECALL:
        Recall(boxId);
        Advance(state, OFFLINE_IDLE);
        Q_EMIT SceneSyncCompleteSignal();
        break;
    default: break;
    }
}

void cQtBrio2OfflineDiscoveryObject::Declare(UBYTE boxId)
{
    cBrioSystem* system = GetBrioSystem();
    if (!system)
        return;
    system->SetOffline(true);
    system->SetEditorSync(false);
    system->BroadcastSessionMode();
    system->SetBoxInfo(boxId, int(kMajorVersion), kFeatureVersion, kMaintenanceVersion, kSvnRevision, 0);
}

void cQtBrio2OfflineDiscoveryObject::PostReplies()
{
    // Sized before filling, as the port maps are written directly into the payload.
    mMessage.SetLength(ULONG(kSocketMapSyncReplySize));
    mMessage.mType = Ov_MT_SOCKET_MAPPER_SYNC_REPLY;
    mMessage.mLongForm = 1;
    FillDefaultPortMaps(mMessage.GetData(), true);
    SendLocalMessage(mMessage, nullptr);

    // Works on a copy, so replacing the sources meanwhile does not affect this round.
    const sOfflineSessionSources sources = GetOfflineSessionSources();
    for (const auto& make : {sources.makeUsersSyncReply, sources.makeMidiStripSyncReply}) {
        if (!make)
            continue;
        make(mMessage);
        SendLocalMessage(mMessage, nullptr);
    }
}

void cQtBrio2OfflineDiscoveryObject::Recall(UBYTE boxId)
{
    const sOfflineSessionSources sources = GetOfflineSessionSources();
    const cScene* scene = sources.showScene ? sources.showScene() : nullptr;
    // A valid show in memory wins. The template is loaded only when defaultShowScene is unset; a
    // null result from that function does not fall back to it.
    if (!scene || !scene->IsValid()) {
        if (sources.defaultShowScene) {
            scene = sources.defaultShowScene(boxId);
        } else {
            // Kept in a member, so the scene outlives this call.
            mTemplateShow = LoadTemplateShowScene(boxId);
            scene = mTemplateShow.get();
        }
    }
    cBrioSystem* system = GetBrioSystem();
    if (!system)
        return;
    if (scene)
        system->RecallShow(scene, true);
    else
        BRIO_LOG_ERROR("%s - no show for box id %d", "cQtBrio2OfflineDiscoveryObject::Recall", int(boxId));
    // Sent even when no show was found, but not without a system.
    BuildNVUpdateMessage(mMessage, NV_UPDATE_SHOW);
    SendLocalMessage(mMessage, nullptr);
}
