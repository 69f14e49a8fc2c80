/*
 * Carries out scene requests on the recipient's cached scenes and on the live state.
 * EntrypointMessage drops online, non-parameter and short messages, reads the scene index and
 * picks one handler by parameter. Handlers fetch the scene afresh through SceneManager(), which
 * can give null. Short answers share mMessage through ReplySceneResult and SendNVUpdateNote, while
 * the longer filter and status replies build their own message.
 */
#include "mirror/responders/SceneManagerResponder.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/live/LiveState.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr UBYTE kStoredStateMarker = 161;
constexpr ULONG kSceneNameAt = kParamMessageLength;
constexpr std::size_t kMaxNameLength = 16;
constexpr ULONG kFilterReplyLength = kParamMessageLength + sSceneFilter::kPackedSize; // 1,403
// Seven header bytes plus two UWORDs, at bytes 7 and 9.
constexpr ULONG kStatusReplyLength = 11;

} // namespace

cSceneManagerResponder::cSceneManagerResponder(const cScene* templateScene, const cSocketMapperObject* socketMaps)
    : cDestinationResponder(DEST_SCENEMANAGER)
    , mTemplateScene(templateScene)
    , mSocketMaps(socketMaps)
{
    mMessage = cBrioMessage(kParamMessageLength, Ov_MT_PARAM);
    mMessage.Clear();
}

cSceneManagerRecipient* cSceneManagerResponder::SceneManager() const
{
    // Gives null when the recipient is missing or of another type, so callers must check before
    // using it.
    return dynamic_cast<cSceneManagerRecipient*>(Recipient());
}

void cSceneManagerResponder::EntrypointMessage(cBrioMessage& message)
{
    // The length check also protects Rename, which subtracts the header length from the message
    // length.
    if (!IsOffline() || message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UWORD scene = cSceneManagerRecipient::SceneIndexOf(message);
    switch (message[PARAM_BYTE_PARAM]) {
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_STORE:
        // StoreNv runs while the arguments are evaluated, so the reply carries its result.
        ReplySceneResult(cSceneManagerRecipient::PARAM_SCENEMANAGER_STORED, scene, StoreNv(scene), 1);
        break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_RECALL: Recall(scene); break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_DELETE: Delete(scene); break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_RENAME: Rename(message, scene); break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_RESET: Reset(message); break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST:
        // The filter pull takes its index from the low 16 bits of the ULONG at byte 3, not from
        // SceneIndexOf: 0x00010005 gives scene 5.
        ReplyFilter(UWORD(message.ReadULONG(3) & 0xFFFF));
        break;
    case cSceneManagerRecipient::PARAM_SCENEMANAGER_STATUS_PULL_REQUEST: ReplyStatus(); break;
    default: break;
    }
}

bool cSceneManagerResponder::StoreNv(UWORD index)
{
    cSceneManagerRecipient* manager = SceneManager();
    cScene* scene = manager ? manager->GetScene(index) : nullptr;
    cBrioSystem* system = GetBrioSystem();
    const cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!scene || !live) {
        BRIO_LOG_ERROR("%s(%d) No scene found", "StoreNv", int(index));
        return false;
    }
    // The valid flag, name and filter must be saved before the assignment below, which overwrites
    // the whole scene with the live state.
    const bool wasValid = scene->IsValid();
    UBYTE name[kNVSceneNameLength];
    std::memcpy(name, scene->State().name, sizeof name);
    const sSceneFilter filter = scene->State().sceneFilter;
    const UBYTE filterTail = scene->State().filterTail;

    *scene = static_cast<const cScene&>(*live);

    // A valid scene gets its own filter and name back. An invalid one keeps the live filter and is
    // named after its number counted from 1, so slot 0 takes the text for 1.
    if (wasValid) {
        scene->State().sceneFilter = filter;
        scene->State().filterTail = filterTail;
        std::memcpy(scene->State().name, name, sizeof name);
    } else {
        scene->SetName(cSceneManagerRecipient::SceneNumberText(int(index) + 1));
    }
    scene->State().stateMarker = kStoredStateMarker;
    scene->SetValid(true);
    // Comes last, once the name, filter, marker and valid flag have their final values.
    scene->UpdateImage();
    return true;
}

void cSceneManagerResponder::ReplySceneResult(UBYTE param, UWORD scene, bool ok, UBYTE c)
{
    // Length, type and form are set again on each use, because mMessage is shared with
    // SendNVUpdateNote.
    mMessage.SetLength(kParamMessageLength);
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = 0;
    mMessage[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    mMessage[PARAM_BYTE_PARAM] = param;
    cSceneManagerRecipient::PackIndexAndFlags(0, ok ? 1 : 0, c, scene, 0, mMessage);
    SendLocalMessage(mMessage, nullptr);
}

void cSceneManagerResponder::SendNVUpdateNote(ULONG kind)
{
    mMessage.SetLength(kParamMessageLength);
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = 0;
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_REGISTRY;
    mMessage[PARAM_BYTE_DEST] = DEST_REGISTRY;
    mMessage[PARAM_BYTE_PARAM] = PARAM_BASE_NV_UPDATE;
    // The kind fills bytes 3 to 6, the rest of the seven-byte message, so nothing of an earlier
    // scene result is left there.
    mMessage.WriteULONG(3, kind);
    SendLocalMessage(mMessage, nullptr);
}

void cSceneManagerResponder::Recall(UWORD index)
{
    cSceneManagerRecipient* manager = SceneManager();
    cBrioSystem* system = GetBrioSystem();
    if (!system)
        return;
    const bool recalled = system->RecallScene(manager ? manager->GetScene(index) : nullptr);
    // Goes out whether or not the recall succeeded; only the current-scene report depends on the
    // result.
    SendNVUpdateNote(NV_UPDATE_SCENE);
    // As the console does, it then reports the recalled scene as its current scene.
    if (recalled)
        ReplySceneResult(cSceneManagerRecipient::PARAM_SCENEMANAGER_CURRENT, index, false, 0);
}

void cSceneManagerResponder::Delete(UWORD index)
{
    cSceneManagerRecipient* manager = SceneManager();
    cScene* scene = manager ? manager->GetScene(index) : nullptr;
    // Clearing the valid flag is all a delete does here. A later StoreNv then treats the slot as
    // new and gives it a number name. Deleting a scene that is already invalid still reports
    // success.
    if (scene)
        scene->SetValid(false);
    ReplySceneResult(cSceneManagerRecipient::PARAM_SCENEMANAGER_DELETED, index, scene != nullptr, 0);
}

void cSceneManagerResponder::Rename(const cBrioMessage& message, UWORD index)
{
    cSceneManagerRecipient* manager = SceneManager();
    cScene* scene = manager ? manager->GetScene(index) : nullptr;
    const ULONG length = message.GetLength();
    if (!scene) {
        BRIO_LOG_ERROR("PARAM_SCENEMANAGER_RENAME Scene == nullptr @ SceneNumber = %d", int(index));
        ReplySceneResult(cSceneManagerRecipient::PARAM_SCENEMANAGER_STORED, index, false, 1);
        return;
    }
    // An invalid slot is first filled from the live state, so the new name lands on a stored
    // scene. The order matters: StoreNv gives such a slot a number name, which the rename below
    // then replaces.
    if (!scene->IsValid())
        StoreNv(index);
    // At most 16 bytes, never past the message (the dispatcher passes no message
    // shorter than seven bytes), up to the first zero byte.
    const char* text = reinterpret_cast<const char*>(message.GetData() + kSceneNameAt);
    // A 12-byte message leaves 5 name bytes and a 40-byte one is cut to 16. A message of exactly
    // seven bytes gives an empty name.
    const std::size_t available = std::min<std::size_t>(length - kSceneNameAt, kMaxNameLength);
    // Without a zero byte the search ends at text + available, so n is then the full available
    // length.
    const std::size_t n = std::find(text, text + available, '\0') - text;
    scene->Rename(std::string_view(text, n));
    ReplySceneResult(cSceneManagerRecipient::PARAM_SCENEMANAGER_STORED, index, true, 1);
}

void cSceneManagerResponder::Reset(const cBrioMessage& message)
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    // A live state implies a system, so system needs no check of its own below. When either is
    // missing, nothing changes and no update is sent.
    if (!live || !mTemplateScene) {
        BRIO_LOG_ERROR("%s - no live state or template scene", "cSceneManagerResponder::Reset");
        return;
    }
    // The model of the running session, not the request's spare field, which no
    // sender fills: a reset must give every model its own layer banks.
    const UBYTE mode = message.ReadULONG(3) == 1 ? 1 : 0;
    live->SetDefaults(mode, system->GetBoxId(), mTemplateScene->State(), mSocketMaps);
    // The updates follow SetDefaults, so whoever refreshes on them reads the reset state.
    system->SendNVUpdate(1, NV_UPDATE_SHOW);
    system->SendNVUpdate(2, NV_UPDATE_SHOW);
    SendNVUpdateNote(NV_UPDATE_SCENE);
}

void cSceneManagerResponder::ReplyFilter(UWORD index)
{
    cSceneManagerRecipient* manager = SceneManager();
    const cScene* scene = manager ? manager->GetScene(index) : nullptr;
    if (!scene) {
        BRIO_LOG_ERROR("PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST Scene == nullptr @ SceneNumber = %d", int(index));
        return;
    }
    // Too long for the seven-byte mMessage, so the reply has a message of its own.
    cBrioMessage reply(kFilterReplyLength, Ov_MT_PARAM);
    reply.Clear();
    reply.mLongForm = 1;
    reply[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    reply[PARAM_BYTE_PARAM] = cSceneManagerRecipient::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY;
    reply.WriteUWORD(3, index);
    // The packed filter starts at byte 7 and takes the remaining 1,396 of the 1,403 bytes.
    PackRecord(scene->State().sceneFilter, reply.GetData() + kParamMessageLength);
    SendLocalMessage(reply, nullptr);
}

void cSceneManagerResponder::ReplyStatus()
{
    cSceneManagerRecipient* manager = SceneManager();
    cBrioMessage reply(kStatusReplyLength, Ov_MT_PARAM);
    reply.Clear();
    reply.mLongForm = 1;
    reply[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    reply[PARAM_BYTE_PARAM] = cSceneManagerRecipient::PARAM_SCENEMANAGER_STATUS_PULL_REPLY;
    // Without a scene manager the reply still goes out, carrying kNoScene.
    reply.WriteUWORD(7, manager ? manager->FirstValidScene() : cSceneManagerRecipient::kNoScene);
    reply.WriteUWORD(9, 0xFFFF);
    SendLocalMessage(reply, nullptr);
}
