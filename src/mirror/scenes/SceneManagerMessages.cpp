// The scene manager recipient's handling of the console's scene, cache, filter,
// status and cue-list messages. Every reader checks the message's length first.
#include "mirror/scenes/SceneManagerRecipient.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/live/LiveState.h"

#include <cstring>

namespace {

// The payload follows the seven header bytes, so payload byte n is message byte 7 + n.
constexpr ULONG kPayloadAt = kParamMessageLength;
constexpr UBYTE kSceneHeldFlag = 0x20; // bit 5 of byte 4 of a scene reference
constexpr ULONG kSceneImageMessage = kPayloadAt + cScene::kImageSize;
// 7 + 300 * 18 = 5,407 bytes.
constexpr ULONG kSceneCacheMessage
    = kPayloadAt + cSceneManagerRecipient::kScenes * cSceneManagerRecipient::sSceneCache::kSize;
constexpr ULONG kSceneFilterMessage = kPayloadAt + sSceneFilter::kPackedSize;
constexpr ULONG kCueRecordSize = 8;
constexpr ULONG kCueListMessage = kPayloadAt + kNVCues * kCueRecordSize; // 2,407
constexpr ULONG kCueWordMessage = 11; // a ULONG at bytes 7 to 10
constexpr ULONG kStatusWordsAt = 7;
constexpr ULONG kStatusWords = 4;

// The lengths are minimums, so a longer message passes. A failure is logged here, and the caller
// must then stop before it reads the payload.
bool LongEnough(const cBrioMessage& message, ULONG needed, const char* what)
{
    if (message.GetLength() >= needed)
        return true;
    BRIO_LOG_ERROR("cSceneManagerRecipient - %s of %u bytes, %u needed: dropped", what, message.GetLength(), needed);
    return false;
}

// The low half is the value and the high half the cue number: 0x00050002 gives cue number 5 and
// value 2. The cue's scene is left to the caller.
void SetCueWord(sNVCue& cue, ULONG word)
{
    cue.value = UWORD(word & 0xFFFF);
    cue.cueNumber = UWORD(word >> 16);
}

} // namespace

// Without NV data there is nothing to change, but the result is still true and the listeners are
// informed.
bool cSceneManagerRecipient::ApplySceneData(cBrioMessage& message)
{
    if (!LongEnough(message, kSceneImageMessage, "scene data"))
        return false;
    if (NVData())
        NVData()->EntrypointMessage(message);
    return true;
}

// The image goes into the live state, not into a cached scene. If it is refused, neither the
// updates nor the note below are sent.
bool cSceneManagerRecipient::ApplyMixerConfigScene(cBrioMessage& message)
{
    if (!LongEnough(message, kSceneImageMessage, "mixer configuration scene"))
        return false;
    cNVData* live = NVData();
    if (!live || !live->DeserialiseScene(message.GetData() + kPayloadAt, message.GetLength() - kPayloadAt))
        return false;
    if (cBrioSystem* system = GetBrioSystem()) {
        system->SendNVUpdate(2, NV_UPDATE_MIXERCONFIG);
        system->SendNVUpdate(1, NV_UPDATE_MIXERCONFIG);
    }
    // Listeners get this seven-byte note under parameter 2 in place of the large message. It goes
    // straight to Inform, so EntrypointMessage does not handle it a second time.
    cBrioMessage note(kParamMessageLength, Ov_MT_PARAM);
    note[PARAM_BYTE_DEST_AGAIN] = message[PARAM_BYTE_DEST_AGAIN];
    note[PARAM_BYTE_DEST] = message[PARAM_BYTE_DEST];
    note[PARAM_BYTE_PARAM] = 2;
    note[3] = 3;
    note[4] = 0;
    note.WriteUWORD(5, 0);
    Inform(note, nullptr);
    return true;
}

// Cases that need no image return true, so listeners still learn that a scene was stored.
bool cSceneManagerRecipient::ApplyStoredScene(const cBrioMessage& message)
{
    const UWORD index = SceneIndexOf(message);
    // The flag is read from byte 4 because SceneIndexOf masks it off: bytes 0x05, 0x21 mean flag
    // set, index 0x105 = 261.
    if (!(message[4] & kSceneHeldFlag) || !mSummaryMode || index >= kScenes)
        return true;
    // A bare note carries no image; a cut-off image is refused whole.
    if (message.GetLength() == kParamMessageLength)
        return true;
    if (!LongEnough(message, kSceneImageMessage, "stored scene image"))
        return false;
    cScene* scene = mScenes[index].get();
    scene->SetImage(message.GetData() + kPayloadAt, message.GetLength() - kPayloadAt, false);
    // Derived from the filter inside the new image, so it must follow SetImage.
    scene->SetHasFilter(scene->State().sceneFilter.HasAnyBit());
    return true;
}

void cSceneManagerRecipient::ApplyDeletedScene(const cBrioMessage& message)
{
    const UWORD index = SceneIndexOf(message);
    if (!(message[4] & kSceneHeldFlag) || !mSummaryMode || index >= kScenes)
        return;
    mScenes[index]->SetValid(false);
    if (sNVData* state = State()) {
        // Several cues may use the same scene, so the loop does not stop at the first match. A
        // detached cue keeps its number and value.
        for (sNVCue& cue : state->cues) {
            if (cue.sceneIndex == index)
                cue.sceneIndex = kNVCueNoScene;
        }
    }
}

bool cSceneManagerRecipient::ApplySceneCache(const cBrioMessage& message)
{
    // Covers all 300 records at once, so a short reply changes none of them.
    if (!LongEnough(message, kSceneCacheMessage, "scene cache reply"))
        return false;
    const UBYTE* p = message.GetData() + kPayloadAt;
    for (std::size_t i = 0; i < kScenes; ++i, p += sSceneCache::kSize) {
        sSceneCache& record = mSceneCache[i];
        // The upper four bits are dropped: 0xF9 is kept as 0x09, valid and with a filter.
        record.flags = p[0] & sSceneCache::kKeptFlags;
        std::memcpy(record.name, p + 1, sSceneCache::kNameLength);
        record.reserved = 0;
        // The records are kept in both modes, but outside summary mode the scenes hold whole data
        // that a summary must not overwrite.
        if (mSummaryMode)
            PopulateSceneFromSceneCache(mScenes[i].get(), &record);
    }
    return true;
}

bool cSceneManagerRecipient::ApplySceneFilter(const cBrioMessage& message)
{
    if (!LongEnough(message, kSceneFilterMessage, "scene filter"))
        return false;
    const ULONG index = message.ReadULONG(3);
    // The index is the full ULONG at bytes 3 to 6, with no flags masked off. One of 300 or more
    // changes nothing, yet the message is still passed on.
    if (index < kScenes)
        UnpackRecord(mScenes[index]->State().sceneFilter, message.GetData() + kPayloadAt);
    return true;
}

bool cSceneManagerRecipient::ApplyStatus(const cBrioMessage& message)
{
    // The offline status reply carries only the first two words: the others stay.
    UWORD* words[kStatusWords] = {&mCurrentScene, &mStatusWord2, &mNextScene, &mNextCue};
    const ULONG length = message.GetLength();
    if (!LongEnough(message, kStatusWordsAt + 2, "status reply"))
        return false;
    // Word w ends before byte 9 + 2w, so 11 bytes set two words and 15 set all four. An odd last
    // byte is ignored.
    for (ULONG w = 0; w < kStatusWords && kStatusWordsAt + 2 * w + 2 <= length; ++w)
        *words[w] = message.ReadUWORD(kStatusWordsAt + 2 * w);
    return true;
}

void cSceneManagerRecipient::ApplyCueAdded(const cBrioMessage& message)
{
    if (message.GetLength() < kCueWordMessage) {
        BRIO_LOG_ERROR("cSceneManagerRecipient::%s(...) PARAM_SCENEMANAGER_CUELIST_ADDED - Expected More Data",
            "EntrypointMessage");
        return;
    }
    // The scene is at bytes 3 and 4, the cue index at 5 and 6, the cue word from 7.
    if (sNVCue* cue = Cue(message.ReadUWORD(5))) {
        SetCueWord(*cue, message.ReadULONG(7));
        cue->sceneIndex = message.ReadUWORD(3);
    }
}

bool cSceneManagerRecipient::ApplyCueNumber(const cBrioMessage& message)
{
    if (!LongEnough(message, kCueWordMessage, "cue number"))
        return false;
    // The cue index fills bytes 3 to 6 here, unlike in the added message. The cue keeps its scene.
    if (sNVCue* cue = Cue(message.ReadULONG(3)))
        SetCueWord(*cue, message.ReadULONG(7));
    return true;
}

bool cSceneManagerRecipient::ApplyCueList(const cBrioMessage& message)
{
    if (!LongEnough(message, kCueListMessage, "cue list"))
        return false;
    for (ULONG i = 0; i < kNVCues; ++i) {
        const ULONG at = kPayloadAt + i * kCueRecordSize;
        sNVCue* cue = Cue(i);
        // The index is in range, so null means there is no live state. The message still counts as
        // accepted.
        if (!cue)
            break;
        // A record is the cue word, the scene index at offset 4 and two bytes that are not read.
        // Record 2 starts at byte 23, its scene index at 27.
        SetCueWord(*cue, message.ReadULONG(at));
        cue->sceneIndex = message.ReadUWORD(at + 4);
    }
    return true;
}

void cSceneManagerRecipient::ApplyCrossfade(const cBrioMessage& message)
{
    const UWORD index = SceneIndexOf(message);
    sNVData* state = State();
    // The time lies within the seven bytes EntrypointMessage has already checked, so no further
    // length test is needed.
    if (state && index < kScenes)
        state->crossfadeTimes[index] = message.ReadUWORD(5);
}
