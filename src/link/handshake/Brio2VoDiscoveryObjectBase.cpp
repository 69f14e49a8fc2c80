/*
 * Runs the console handshake as a state machine that owns one request at a time. Start selects the
 * first state; each ActionTick then sends a request, counts down a wait or moves to the next step,
 * while EntrypointMessage only records that an awaited reply has come. Replies and ticks share
 * mState, guarded by mStateMutex, and the owner's callbacks are made with that mutex released. An
 * editor sync takes a shorter path: it skips the socket mapper and MIDI strip steps and completes
 * after the factory FX library.
 */
#include "link/handshake/Brio2VoDiscoveryObjectBase.h"

#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RegistryRecipient.h"
#include "link/handshake/HandshakeRequests.h"

#include <array>

namespace {

using tObject = cBrio2VoDiscoveryObjectBase;

// One request-and-wait step: its request state, the state its reply moves it
// to once stored, the time-out and the code the time-out reports.
struct sStep
{
    // The waiting and received states are this number plus 1 and plus 2, so it must not fall on
    // another step's waiting or received number.
    int requestState;
    // Zero where it is not used: the discovery reply leads to the identity check, and the feature
    // set reply to the parameter mask or to failure.
    int afterReceived;
    // Counted in ActionTick calls, not in milliseconds.
    SWORD countdown;
    int timeoutCode;
};

// Steps after the discovery check and the feature set, in state-number order.
constexpr std::array<sStep, 15> kSteps = {{
    {tObject::STATE_START, 0, tObject::kShortWait, tObject::ERROR_NO_DISCOVERY_REPLY},
    {tObject::STATE_USERS_SYNC, tObject::STATE_FEATURE_SET, tObject::kShortWait, tObject::ERROR_NO_USERS_SYNC_REPLY},
    {tObject::STATE_FEATURE_SET, 0, tObject::kShortWait, tObject::ERROR_NO_FEATURE_SET_REPLY},
    {tObject::STATE_SOCKET_MAPPER_SYNC, tObject::STATE_MIDI_STRIP_SYNC, tObject::kLongWait,
        tObject::ERROR_NO_SOCKET_MAPPER_SYNC_REPLY},
    {tObject::STATE_MIDI_STRIP_SYNC, tObject::STATE_SCENECACHE_PULL, tObject::kShortWait,
        tObject::ERROR_NO_MIDI_STRIP_SYNC_REPLY},
    {tObject::STATE_SCENECACHE_PULL, tObject::STATE_LIBCACHE_PULL, tObject::kLongWait,
        tObject::ERROR_NO_SCENECACHE_PULL_REPLY},
    {tObject::STATE_LIBCACHE_PULL, tObject::STATE_FACTORYLIB_PROC_PULL, tObject::kLongWait,
        tObject::ERROR_NO_LIBCACHE_PULL_REPLY},
    {tObject::STATE_FACTORYLIB_PROC_PULL, tObject::STATE_FACTORYLIB_FX_PULL, tObject::kLongWait,
        tObject::ERROR_NO_FACTORYLIB_PROC_PULL_REPLY},
    // After the factory FX library an editor sync completes; see NextAfterReceived.
    {tObject::STATE_FACTORYLIB_FX_PULL, tObject::STATE_TZDRIVEINFO_PULL, tObject::kLongWait,
        tObject::ERROR_NO_FACTORYLIB_FX_PULL_REPLY},
    {tObject::STATE_USB_HOST_SYNC, tObject::STATE_STEREO_REC_PULL, tObject::kLongWait,
        tObject::ERROR_NO_USB_HOST_SYNC_REPLY},
    {tObject::STATE_STEREO_REC_PULL, tObject::STATE_MULTI_PULL, tObject::kLongWait,
        tObject::ERROR_NO_STEREO_REC_PULL_REPLY},
    {tObject::STATE_MULTI_PULL, tObject::STATE_SCENEMANAGER_STATUS_PULL, tObject::kLongWait,
        tObject::ERROR_NO_MULTI_PULL_REPLY},
    {tObject::STATE_TZDRIVEINFO_PULL, tObject::STATE_USB_HOST_SYNC, tObject::kLongWait,
        tObject::ERROR_NO_TZDRIVEINFO_PULL_REPLY},
    {tObject::STATE_SCENEMANAGER_STATUS_PULL, tObject::STATE_SYNC, tObject::kShortWait,
        tObject::ERROR_NO_SCENEMANAGER_STATUS_PULL_REPLY},
    {tObject::STATE_SYNC, tObject::STATE_COMPLETE, tObject::kLongWait, tObject::ERROR_NO_SYNC_REPLY},
}};

// Each step's waiting state follows its request state, its received state the waiting one.
const sStep* FindStep(int requestState)
{
    // Finding nothing is a normal result: ActionTick tries a state, then the numbers one and two
    // below it, to learn which phase of a step it is in.
    for (const sStep& step : kSteps) {
        if (step.requestState == requestState)
            return &step;
    }
    return nullptr;
}

// A parameter reply of the handshake and the waiting state it answers.
struct sParamReply
{
    // Destination and parameter are matched together, because parameter 33 is used by both the
    // scene manager and the multitrack drive.
    UBYTE destination;
    UBYTE param;
    int expectedState;
    // A format string that must hold exactly one %d, as OnReply passes the state as its only
    // argument.
    const char* unexpectedText;
};

// The constructor registers every row and EntrypointMessage searches the same table, so a new
// parameter reply needs only a row here.
constexpr std::array<sParamReply, 9> kParamReplies = {{
    {DEST_SCENEMANAGER, 33, tObject::STATE_WAITING_SCENECACHE_PULL_REPLY,
        "Unexpected PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY DiscoveryState():%d"},
    {DEST_SCENEMANAGER, 37, tObject::STATE_WAITING_SCENEMANAGER_STATUS_PULL_REPLY,
        "Unexpected PARAM_SCENEMANAGER_STATUS_PULL_REPLY DiscoveryState():%d"},
    {DEST_LIBRARYMANAGER, 38, tObject::STATE_WAITING_LIBCACHE_PULL_REPLY,
        "Unexpected PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY DiscoveryState():%d"},
    {DEST_LIBRARYMANAGER, 40, tObject::STATE_WAITING_FACTORYLIB_PROC_PULL_REPLY,
        "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY DiscoveryState():%d"},
    {DEST_LIBRARYMANAGER, 42, tObject::STATE_WAITING_FACTORYLIB_FX_PULL_REPLY,
        "Unexpected PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY DiscoveryState():%d"},
    {DEST_TZDRIVE_STEREO, 36, tObject::STATE_WAITING_STEREO_REC_PULL_REPLY,
        "Unexpected PARAM_TZD_HOST_STEREO_REC_REMOTE_PULL_REPLY DiscoveryState():%d"},
    {DEST_TZDRIVE_MULTITRACK, 33, tObject::STATE_WAITING_MULTI_PULL_REPLY,
        "Unexpected PARAM_TZD_HOST_MULTI_REMOTE_PULL_REPLY DiscoveryState():%d"},
    {DEST_TZVDRIVE_HOST, 39, tObject::STATE_WAITING_TZDRIVEINFO_PULL_REPLY,
        "Unexpected STATE_WAITING_TZDRIVEINFO_PULL_REPLY DiscoveryState():%d"},
    {DEST_TZVDRIVE_HOST, 28, tObject::STATE_WAITING_USB_HOST_SYNC_REPLY,
        "Unexpected STATE_WAITING_TZDRIVEINFO_PULL_REPLY DiscoveryState():%d"},
}};

// The pull request of a request state: destination and parameter.
struct sPull
{
    int state;
    UBYTE destination;
    UBYTE param;
};

// Each request state of kSteps that has no case of its own in SendRequest needs a row here;
// without one, mMessage would keep its earlier content and that would be sent.
constexpr std::array<sPull, 9> kPulls = {{
    {tObject::STATE_SCENECACHE_PULL, DEST_SCENEMANAGER, 32},
    {tObject::STATE_LIBCACHE_PULL, DEST_LIBRARYMANAGER, 37},
    {tObject::STATE_FACTORYLIB_PROC_PULL, DEST_LIBRARYMANAGER, 39},
    {tObject::STATE_FACTORYLIB_FX_PULL, DEST_LIBRARYMANAGER, 41},
    {tObject::STATE_TZDRIVEINFO_PULL, DEST_TZVDRIVE_HOST, 38},
    {tObject::STATE_USB_HOST_SYNC, DEST_TZVDRIVE_HOST, 32},
    {tObject::STATE_STEREO_REC_PULL, DEST_TZDRIVE_STEREO, 32},
    {tObject::STATE_MULTI_PULL, DEST_TZDRIVE_MULTITRACK, 32},
    {tObject::STATE_SCENEMANAGER_STATUS_PULL, DEST_SCENEMANAGER, 36},
}};

} // namespace

cBrio2VoDiscoveryObjectBase::cBrio2VoDiscoveryObjectBase(int sessionType)
    : cBrio2DiscoveryObjectBase(sessionType, BRIO_OBJ_SCAN_ON_TICK)
{
    using tReg = cRegistryRecipient;
    // Replies with a message type of their own are announced through the registry destination; the
    // parameter replies are registered under their own destinations below.
    for (UBYTE param :
        {tReg::REG_INFORM_DISCOVERY_REPLY, tReg::REG_INFORM_USERS_SYNC_REPLY, tReg::REG_INFORM_FEATURE_SET_REPLY,
            tReg::REG_INFORM_SOCKET_MAPPER_REPLY, tReg::REG_INFORM_MIDI_STRIP_REPLY, tReg::REG_INFORM_SYNC_REPLY})
        AddToInformList(DEST_REGISTRY, param, 0);
    for (const sParamReply& reply : kParamReplies)
        AddToInformList(reply.destination, reply.param, 0);
    mCountdown = kShortWait;
    // Nothing is sent until Start is called.
    SetState(STATE_IDLE);
}

cBrio2VoDiscoveryObjectBase::~cBrio2VoDiscoveryObjectBase() = default;

int cBrio2VoDiscoveryObjectBase::DiscoveryState() const
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mState;
}

void cBrio2VoDiscoveryObjectBase::SetState(int state)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    mState = state;
}

void cBrio2VoDiscoveryObjectBase::Start()
{
    // Sends nothing itself; the discovery request goes out at the next ActionTick.
    SetState(STATE_START);
}

void cBrio2VoDiscoveryObjectBase::SendToUnit()
{
    ::SendMessageToUnit(mMessage);
}

void cBrio2VoDiscoveryObjectBase::ActionTick()
{
    // One reading serves the whole tick, so a reply that arrives meanwhile is acted on at the next
    // one.
    const int state = DiscoveryState();
    cBrioSystem* system = GetBrioSystem();
    const bool editorSync = SessionType() == BRIO_SESSION_EDITOR_SYNC;
    switch (state) {
    case STATE_IDLE:
    // A failed handshake stays put until Start is called again.
    case STATE_FAILED: return;
    case STATE_COMPLETE:
        // Only a full session refreshes the local show display; an editor sync leaves it alone.
        if (!editorSync) {
            BuildNVUpdateMessage(mMessage, NV_UPDATE_SHOW);
            SendLocalMessage(mMessage, nullptr);
        }
        // Idle is set before the callback, so an owner that calls Start from SyncComplete does not
        // have its new state overwritten.
        SetState(STATE_IDLE);
        SyncComplete();
        return;
    case STATE_START:
        if (system) {
            system->SetEditorSync(editorSync);
            // A normal session takes the system online, while an editor sync leaves the offline
            // setting as it was.
            if (!editorSync)
                system->SetOffline(false);
            // Comes after both settings, so that the broadcast goes out with the new mode in
            // place.
            system->BroadcastSessionMode();
        }
        SendRequest(state);
        return;
    case STATE_CHECK_DISCOVERY_REPLY: CheckDiscoveryReply(); return;
    // This message has no reply to wait for, so the state moves on in the same tick, even when
    // there is no system and nothing is sent.
    case STATE_SYNC_PARAM_MASK:
        if (system) {
            MakeSyncParamMaskRequest(mMessage, *system, editorSync);
            SendToUnit();
        }
        SetState(editorSync ? STATE_SCENECACHE_PULL : STATE_SOCKET_MAPPER_SYNC);
        return;
    // Must be caught before the generic steps, whose table row would send an editor sync on to the
    // drive information as well.
    case STATE_FACTORYLIB_FX_PULL_RECEIVED: SetState(editorSync ? STATE_COMPLETE : STATE_TZDRIVEINFO_PULL); return;
    default: break;
    }
    // The generic step states: request, waiting, received.
    if (FindStep(state)) {
        // For example, STATE_USERS_SYNC matches directly and sends; one higher matches through
        // state - 1 and waits; two higher matches through state - 2 and moves to
        // STATE_FEATURE_SET, whose request goes out one tick later.
        SendRequest(state);
    } else if (const sStep* waiting = FindStep(state - 1)) {
        Wait(waiting->timeoutCode);
    } else if (const sStep* received = FindStep(state - 2)) {
        SetState(received->afterReceived);
    } else {
        BRIO_LOG_ERROR("%s - no step for state %d", "cBrio2VoDiscoveryObjectBase::ActionTick", state);
    }
}

void cBrio2VoDiscoveryObjectBase::SendRequest(int state)
{
    // The state must be a request state listed in kSteps, since the result is used without a null
    // check. Both calls in ActionTick ensure this.
    const sStep* step = FindStep(state);
    switch (state) {
    case STATE_START: MakeEmptyRequest(mMessage, Ov_MT_DISCOVERY); break;
    case STATE_USERS_SYNC: MakeEmptyRequest(mMessage, Ov_MT_USERS_SYNC); break;
    case STATE_FEATURE_SET: MakeFeatureSetRequest(mMessage, SessionType()); break;
    case STATE_SOCKET_MAPPER_SYNC: MakeEmptyRequest(mMessage, Ov_MT_SOCKET_MAPPER_SYNC); break;
    case STATE_MIDI_STRIP_SYNC: MakeEmptyRequest(mMessage, Ov_MT_MIDI_STRIP_SYNC); break;
    case STATE_SYNC: MakeEmptyRequest(mMessage, Ov_MT_SYNC); break;
    default:
        for (const sPull& pull : kPulls) {
            if (pull.state == state)
                BuildPullRequest(mMessage, pull.destination, pull.param);
        }
        break;
    }
    // The countdown and the waiting state are set before sending, because a quick reply on another
    // thread would otherwise find the old state and be dropped as unexpected.
    mCountdown = step->countdown;
    SetState(state + 1);
    SendToUnit();
}

void cBrio2VoDiscoveryObjectBase::Wait(int timeoutCode)
{
    // A countdown of 3 returns at 2 and 1 and times out on the third call.
    if (--mCountdown > 0)
        return;
    // A time-out ends in idle rather than failed; neither does anything on later ticks. Setting it
    // before the callback lets the owner restart from DiscoveryError.
    SetState(STATE_IDLE);
    DiscoveryError(timeoutCode);
}

void cBrio2VoDiscoveryObjectBase::CheckDiscoveryReply()
{
    // Minus one stands for no error, so the error codes used below must not be negative.
    int error = -1;
    // Tested first, so a busy console is reported as busy whatever its identity. A reply that was
    // too short was stored as not busy with box id 0, and so fails at the next test.
    if (IsBusy()) {
        BRIO_LOG_ERROR("%s", "Show Manager Busy");
        error = ERROR_SHOW_MANAGER_BUSY;
    } else if (!cBoxInfo::IsKnownBoxId(BoxId())) {
        BRIO_LOG_ERROR("%s", "Invalid Box Id");
        error = ERROR_INVALID_BOX_ID;
    } else if (MajorVersion() != 1 || FeatureVersion() != 6) {
        BRIO_LOG_ERROR("%s", "Version mixmatch");
        error = ERROR_VERSION_MISMATCH;
    }
    if (error >= 0) {
        SetState(STATE_FAILED);
        DiscoveryError(error);
        return;
    }
    // Without a system the identity is not passed on, but the handshake continues.
    if (cBrioSystem* system = GetBrioSystem())
        system->SetBoxInfo(BoxId(), 1, 6, MaintenanceVersion(), SvnRevision(), ExtraByte());
    // Set before DiscoveryComplete, so a state the owner sets from the callback is kept.
    SetState(STATE_USERS_SYNC);
    DiscoveryComplete(BoxId(), MajorVersion(), FeatureVersion(), MaintenanceVersion(), SvnRevision());
}

void cBrio2VoDiscoveryObjectBase::EntrypointMessage(cBrioMessage& message)
{
    // The cases only store data or change the state; the next request is left to ActionTick, so a
    // reply never sends one directly.
    switch (message.mType) {
    case Ov_MT_DISCOVERY_REPLY: OnDiscoveryReply(message); return;
    case Ov_MT_FEATURE_SET_REPLY: OnFeatureSetReply(message); return;
    case Ov_MT_USERS_SYNC_REPLY:
        OnReply(STATE_WAITING_USERS_SYNC_REPLY, "Unexpected Ov_MT_USERS_SYNC_REPLY DiscoveryState():%d");
        return;
    case Ov_MT_SOCKET_MAPPER_SYNC_REPLY:
        OnReply(
            STATE_WAITING_SOCKET_MAPPER_SYNC_REPLY, "Unexpected Ov_MT_SOCKET_MAPPER_SYNC_REPLY DiscoveryState():%d");
        return;
    case Ov_MT_MIDI_STRIP_SYNC_REPLY:
        OnReply(STATE_WAITING_MIDI_STRIP_SYNC_REPLY, "Unexpected Ov_MT_MIDI_STRIP_SYNC_REPLY DiscoveryState():%d");
        return;
    case Ov_MT_SYNC_REPLY: OnReply(STATE_WAITING_SYNC_REPLY, "Unexpected Ov_MT_SYNC_REPLY DiscoveryState():%d"); return;
    case Ov_MT_PARAM:
        // Must precede the table search, which reads the destination and parameter bytes.
        if (message.GetLength() < kParamMessageLength)
            return;
        for (const sParamReply& reply : kParamReplies) {
            if (reply.destination == message[PARAM_BYTE_DEST] && reply.param == message[PARAM_BYTE_PARAM]) {
                OnReply(reply.expectedState, reply.unexpectedText);
                return;
            }
        }
        return;
    default: return; // above 21, or nothing the handshake waits for
    }
}

void cBrio2VoDiscoveryObjectBase::OnReply(int expectedState, const char* unexpectedText)
{
    int state;
    {
        // Comparing and advancing under one lock keeps a time-out or a restart on another thread
        // from slipping in between.
        std::lock_guard<std::mutex> lock(mStateMutex);
        state = mState;
        if (state == expectedState)
            mState = state + 1;
    }
    // A late or repeated reply changes nothing: after the first one the state is already past the
    // waiting number, so the second is just logged.
    if (state != expectedState)
        BRIO_LOG_ERROR(unexpectedText, state);
}

void cBrio2VoDiscoveryObjectBase::OnDiscoveryReply(const cBrioMessage& message)
{
    // A late reply still overwrites the identity.
    StoreDiscoveryReply(message);
    int state;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        state = mState;
        // A reply that was too short also moves on, so the identity check rejects it at the next
        // tick instead of leaving the wait to time out.
        if (state == STATE_WAITING_DISCOVERY_REPLY)
            mState = STATE_CHECK_DISCOVERY_REPLY;
    }
    if (state != STATE_WAITING_DISCOVERY_REPLY)
        BRIO_LOG_ERROR("Unexpected Ov_MT_DISCOVERY_REPLY this:%p DiscoveryState():%d", static_cast<void*>(this), state);
}

void cBrio2VoDiscoveryObjectBase::OnFeatureSetReply(const cBrioMessage& message)
{
    // An empty reply counts as a refusal, as does a first byte of zero.
    const bool accepted = message.GetLength() > 0 && message[0] != 0;
    int state;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        state = mState;
        // A refusal fails the handshake at once, and acceptance leads to the parameter mask. The
        // lock is released before the owner is told, so the owner may query the state or call
        // Start from the callback.
        if (state == STATE_WAITING_FEATURE_SET_REPLY)
            mState = accepted ? STATE_SYNC_PARAM_MASK : STATE_FAILED;
    }
    if (state != STATE_WAITING_FEATURE_SET_REPLY) {
        BRIO_LOG_ERROR("Unexpected Ov_MT_FEATURE_SET_REPLY mCurrentState:%d", state);
        return;
    }
    if (!accepted)
        DiscoveryError(ERROR_SESSION_REFUSED);
}
