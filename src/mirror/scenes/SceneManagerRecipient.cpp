/*
 * Keeps the program's copy of the console's scenes, cues and scene status in step with incoming
 * messages, and answers questions about it. EntrypointMessage checks the length, has the caches or
 * the live state changed, and calls Inform unless the message was refused or is handled elsewhere.
 * SetSessionMode decides whether cached scenes hold summaries or whole data, and the stored,
 * deleted and cache messages act according to it. Cues, crossfade times and switches lie in the
 * live state, which may be absent, while scenes and status words belong to this object. Default
 * show scenes stand apart, under their own mutex.
 */
#include "mirror/scenes/SceneManagerRecipient.h"

#include "core/Logger.h"
#include "mirror/SyncParamMask.h"
#include "state/live/LiveState.h"
#include "state/scenes/SceneResource.h"

#include <QString>

#include <string_view>

namespace {

constexpr int kFallbackBoxId = 3;
// These are bit numbers, not masks: 5 stands for 0x20 and 6 for 0x40 in the settings byte.
constexpr UBYTE kCueListActiveBit = 5;
constexpr UBYTE kAutoIncrementBit = 6;

bool IsKnownBoxId(int boxId)
{
    // Must list each id that has a scene of its own: one missing here is looked up as 3, even if a
    // scene was registered for it.
    return boxId == 1 || boxId == 2 || boxId == 3 || boxId == 7;
}

} // namespace

cSceneManagerRecipient::cSceneManagerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kScenes)
{
    // Each slot gets its object now and keeps it, so other methods use mScenes[i] without a null
    // test. Whether a slot is in use is told by IsValid.
    for (auto& scene : mScenes)
        scene = std::make_unique<cScene>();
}

cSceneManagerRecipient::~cSceneManagerRecipient() = default;

const char* cSceneManagerRecipient::GetName() const
{
    return "cSceneManagerRecipient";
}

void cSceneManagerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    // From here on bytes 0 to 6 exist, so the cases may read bytes 3 to 6 directly. Handlers with
    // a payload check for the rest themselves.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "EntrypointMessage", message.GetLength());
        return;
    }
    bool inform = true;
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_INIT: BRIO_LOG_ERROR("%s", "cSceneManagerRecipient::EntrypointMessage - PARAM_BASE_INIT"); return;
    case PARAM_BASE_SHOW_RECALL:
    case PARAM_BASE_SCENE_RECALL: inform = ApplySceneData(message); break;
    case PARAM_BASE_LIB_RECALL:
        // The NV data handles this alone; no inform is sent from here.
        if (NVData())
            NVData()->EntrypointMessage(message);
        return;
    case 9:
    case 10:
    case 11:
        // Informed inside, as a note of its own.
        ApplyMixerConfigScene(message);
        return;
    case PARAM_SCENEMANAGER_STORED: inform = ApplyStoredScene(message); break;
    case PARAM_SCENEMANAGER_DELETED: ApplyDeletedScene(message); break;
    case PARAM_SCENEMANAGER_NEXT:
        // Kept whole, while the current scene below is cut to 12 bits: 0xFFFF stays 0xFFFF here
        // but would become 0x0FFF there.
        mNextScene = message.ReadUWORD(3);
        mNextCue = message.ReadUWORD(5);
        break;
    case PARAM_SCENEMANAGER_CURRENT: mCurrentScene = SceneIndexOf(message); break;
    case PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY: inform = ApplySceneCache(message); break;
    // Nothing is stored for a request; it is only passed on to the listeners.
    case PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST: break;
    case PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY: inform = ApplySceneFilter(message); break;
    case PARAM_SCENEMANAGER_STATUS_PULL_REPLY: inform = ApplyStatus(message); break;
    case PARAM_SCENEMANAGER_CUELIST_ACTIVE: SetSystemSettingsBit(kCueListActiveBit, message.ReadULONG(3) & 1); break;
    // These four change nothing here. They are listed so that they reach Inform, since the default
    // case would drop them.
    case 40:
    case 44:
    case 45:
    case 47: break;
    case PARAM_SCENEMANAGER_CUELIST_ADDED: ApplyCueAdded(message); break;
    case PARAM_SCENEMANAGER_CUE_REMOVED:
        // A cue is removed by taking away its scene; its number and value stay in the record.
        if (sNVCue* cue = Cue(message.ReadUWORD(3)))
            cue->sceneIndex = kNVCueNoScene;
        break;
    case PARAM_SCENEMANAGER_CUELIST_CLEARED:
        if (sNVData* state = State()) {
            for (sNVCue& cue : state->cues)
                cue.sceneIndex = kNVCueNoScene;
        }
        break;
    case PARAM_SCENEMANAGER_CUE_NUMBER: inform = ApplyCueNumber(message); break;
    case PARAM_SCENEMANAGER_CUELIST: inform = ApplyCueList(message); break;
    case PARAM_SCENEMANAGER_CROSSFADE: ApplyCrossfade(message); break;
    case PARAM_SCENEMANAGER_AUTO_INCREMENT: SetSystemSettingsBit(kAutoIncrementBit, message.ReadULONG(3) & 1); break;
    default: return;
    }
    if (inform)
        Inform(message, sender);
}

void cSceneManagerRecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    // Such a message has no parameter byte to sort by, so the base class deals with it.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength) {
        cBrioRecipient::Inform(message, sender);
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const bool byScene
        = param == PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST || param == PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY;
    InformList(param, byScene ? message.ReadUWORD(3) : 0, message, sender);
}

// 0 is also a real answer, such as next scene 0 or a switch that is off, so it does not show that
// a parameter is unsupported.
ULONG cSceneManagerRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    switch (param) {
    case PARAM_SCENEMANAGER_NEXT: return mNextScene;
    case PARAM_SCENEMANAGER_CUELIST_ACTIVE: return SystemSettingsBit(kCueListActiveBit) ? 1 : 0;
    case PARAM_SCENEMANAGER_AUTO_INCREMENT: return SystemSettingsBit(kAutoIncrementBit) ? 1 : 0;
    default: return 0;
    }
}

void cSceneManagerRecipient::SetSessionMode(bool offline, bool editorSync)
{
    const bool summary = !(offline || editorSync);
    // The scenes are switched only on a real change. As the mode starts out false, the first
    // console session switches all of them.
    if (summary == mSummaryMode)
        return;
    mSummaryMode = summary;
    for (auto& scene : mScenes)
        scene->SetDataNotHeld(summary);
}

void cSceneManagerRecipient::GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync)
{
    // In editor sync only the scene cache reply is marked; the base class's choice is not added to
    // it.
    if (editorSync)
        SetSyncParamBit(mask, length, PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY);
    else
        cBrioRecipient::GetSyncParamMask(mask, length, editorSync);
}

cScene* cSceneManagerRecipient::GetScene(UWORD index) const
{
    return index < kScenes ? mScenes[index].get() : nullptr;
}

void cSceneManagerRecipient::SetShowScene(const cScene& scene)
{
    mShowScene = scene;
}

cScene* cSceneManagerRecipient::GetDefaultShowScene(int boxId) const
{
    // Held during the load as well, so two threads asking at once cannot both create the scene.
    // The method is const because the map and its mutex are mutable.
    std::lock_guard<std::mutex> lock(mDefaultShowScenesMutex);
    const auto it = mDefaultShowScenes.find(IsKnownBoxId(boxId) ? boxId : kFallbackBoxId);
    if (it == mDefaultShowScenes.end())
        return nullptr;
    sDefaultShowScene& entry = it->second;
    // The result of the load is not looked at: if the file is refused, the new scene is kept and
    // the file is not tried again.
    if (!entry.scene && !entry.resourceName.empty()) {
        entry.scene = std::make_unique<cScene>();
        LoadSceneFromResource(entry.scene.get(), QString::fromStdString(entry.resourceName));
    }
    // The pointer is used after the lock is gone. It holds until SetDefaultShowScene or
    // RegisterDefaultShowScene replaces the entry for this id.
    return entry.scene.get();
}

// The scene must have been made with new and have no other owner. Pointers handed out earlier for
// this id become invalid.
void cSceneManagerRecipient::SetDefaultShowScene(cScene* scene, int boxId)
{
    std::lock_guard<std::mutex> lock(mDefaultShowScenesMutex);
    mDefaultShowScenes[boxId] = sDefaultShowScene {std::unique_ptr<cScene>(scene), std::string()};
}

// Also deletes a scene already loaded for the id. A null name is stored as empty, and
// GetDefaultShowScene then has nothing to load and returns null.
void cSceneManagerRecipient::RegisterDefaultShowScene(const char* resourceName, int boxId)
{
    std::lock_guard<std::mutex> lock(mDefaultShowScenesMutex);
    mDefaultShowScenes[boxId] = sDefaultShowScene {nullptr, std::string(resourceName ? resourceName : "")};
}

bool cSceneManagerRecipient::LoadDefaultShowScene(const char* resourceName, int boxId)
{
    auto scene = std::make_unique<cScene>();
    const bool loaded = LoadSceneFromResource(scene.get(), QString::fromUtf8(resourceName ? resourceName : ""));
    // SetDefaultShowScene takes the mutex itself, so the file is read before that, without
    // blocking other threads. release() hands over ownership.
    SetDefaultShowScene(scene.release(), boxId);
    return loaded;
}

cSceneManagerRecipient::sSceneInfo cSceneManagerRecipient::GetSceneInfo(UWORD index) const
{
    sSceneInfo info;
    const cScene* scene = GetScene(index);
    if (!scene)
        return info;
    // A slot without a state of its own (a summary, or empty) has zero type and version.
    if (const sNVData* state = scene->HeldState()) {
        // Version bytes 1, 2, 3, 4 give 0x04030201. Each is widened before its shift, so that a
        // top byte of 128 or more does not run into the sign bit of an int.
        info.stateType = state->stateType;
        info.version = ULONG(state->version[0]) | ULONG(state->version[1]) << 8 | ULONG(state->version[2]) << 16
            | ULONG(state->version[3]) << 24;
    }
    info.valid = scene->IsValid();
    info.hasFilter = scene->HasFilter();
    info.name = scene->GetName();
    return info;
}

UWORD cSceneManagerRecipient::GetCrossFade(UWORD scene) const
{
    const sNVData* state = State();
    return state && scene < kScenes ? state->crossfadeTimes[scene] : 0;
}

// Gives a copy, so the live cue cannot be changed through it; Cue is the writable way in.
sNVCue cSceneManagerRecipient::GetCue(UWORD cue) const
{
    const sNVData* state = State();
    if (state && cue < kNVCues)
        return state->cues[cue];
    // The scene index has to say "no scene", since 0 would name the first slot.
    return sNVCue {0, 0, kNVCueNoScene, {0, 0}};
}

// Takes a ULONG so that an index from a message is tested at full width: 65,536 is refused and not
// cut down to cue 0.
sNVCue* cSceneManagerRecipient::Cue(ULONG cue)
{
    sNVData* state = State();
    return state && cue < kNVCues ? &state->cues[cue] : nullptr;
}

UWORD cSceneManagerRecipient::FirstValidScene() const
{
    for (UWORD i = 0; i < kScenes; ++i) {
        if (mScenes[i]->IsValid())
            return i;
    }
    return kNoScene;
}

// The record is as the last bulk reply left it. Later stored and deleted messages change the scene
// object, not this record.
const cSceneManagerRecipient::sSceneCache* cSceneManagerRecipient::GetSceneCache(UWORD index) const
{
    return index < kScenes ? &mSceneCache[index] : nullptr;
}

std::string cSceneManagerRecipient::SceneNumberText(int n)
{
    return "Scene " + std::to_string(n);
}

void cSceneManagerRecipient::PopulateSceneFromSceneCache(cScene* scene, const sSceneCache* cache)
{
    if (!scene || !cache) {
        BRIO_LOG_ERROR("%s(%p,%p) argument cannot be nullptr", "PopulateSceneFromSceneCache",
            static_cast<const void*>(scene), static_cast<const void*>(cache));
        return;
    }
    // Expects a scene set to hold a summary only. Any other is logged, then filled all the same.
    if (!scene->DataNotHeld())
        BRIO_LOG_ERROR("%s OnlineIgnoreData in unexpected state:%d", "PopulateSceneFromSceneCache", 0);
    scene->SetValid((cache->flags & sSceneCache::kValid) != 0);
    scene->SetHasFilter((cache->flags & sSceneCache::kHasFilter) != 0);
    // The length is passed because a name that fills all 16 bytes has no closing zero.
    scene->SetName(std::string_view(reinterpret_cast<const char*>(cache->name), sSceneCache::kNameLength));
}

void cSceneManagerRecipient::PackIndexAndFlags(
    UBYTE a, UBYTE b, UBYTE c, UWORD index, UWORD value, cBrioMessage& message)
{
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "PackIndexAndFlags", message.GetLength());
        return;
    }
    // Index 300 (0x12C) with a = 1, b = 0, c = 1 gives byte 3 = 0x2C and byte 4 = 0x51. An index
    // above 4,095 loses its upper bits.
    message[3] = UBYTE(index & 0xFF);
    message[4] = UBYTE((c & 1) << 6 | (b & 1) << 5 | (a & 1) << 4 | ((index >> 8) & 0x0F));
    message.WriteUWORD(5, value);
}

// Undoes PackIndexAndFlags for the index: bytes 0x2C, 0x51 read as 0x512C, masked to 0x12C = 300.
// The result can reach 4,095, so callers must test it against kScenes.
UWORD cSceneManagerRecipient::SceneIndexOf(const cBrioMessage& message)
{
    return message.ReadUWORD(3) & kSceneIndexMask;
}

void cSceneManagerRecipient::SetSystemSettingsBit(UBYTE bit, bool on)
{
    // Without a live state the change is dropped. Otherwise the other seven bits of the byte stay
    // as they are.
    if (sNVData* state = State()) {
        UBYTE& flags = state->systemSettings.flags11;
        flags = on ? UBYTE(flags | (1u << bit)) : UBYTE(flags & ~(1u << bit));
    }
}

bool cSceneManagerRecipient::SystemSettingsBit(UBYTE bit) const
{
    const sNVData* state = State();
    // A missing live state reads as a switch that is off.
    return state && (state->systemSettings.flags11 >> bit) & 1;
}
