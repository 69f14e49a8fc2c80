/*
 * Connects the copy buffer to the live state, the scene cache, the template scene and the gang
 * manager. Copy captures from the live state or a cached scene; paste and reset build a payload
 * for the caller, then let the gang follow. Messages only pass through to listeners or the direct
 * path, and the work is done by the public methods.
 */
#include "mirror/scenes/CopyPasteResetRecipient.h"

#include "core/Logger.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/scenes/SceneCacheAccess.h"
#include "state/live/LiveState.h"
#include "mirror/users/UserRecord.h"

namespace {

constexpr std::size_t kParams = 22;
constexpr std::size_t kIndices = 256;

bool IsRequestParam(UBYTE param)
{
    // Wider than the named requests 15 to 17: 12 to 14 are accepted too.
    return param >= 12 && param <= 17;
}

} // namespace

cCopyPasteResetRecipient::cCopyPasteResetRecipient(cNVData* nvData, const cScene* templateScene)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mTemplate(templateScene)
{}

cCopyPasteResetRecipient::~cCopyPasteResetRecipient() = default;

void cCopyPasteResetRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    if (message[PARAM_BYTE_PARAM] == PARAM_BASE_COPY_PASTE_RESET) {
        Inform(message, sender);
        return;
    }
    ReceiveDirect(message, sender);
}

bool cCopyPasteResetRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE param, const void*)
{
    // Requests and answers are accepted without storing anything, because they have no value in
    // the NV state.
    if (IsRequestParam(param) || (param >= PARAM_CPR_COPY_ANSWER && param <= PARAM_CPR_RESET_ANSWER))
        return true;
    BRIO_LOG_ERROR("cCopyPasteResetRecipient %s Unhandled Param:%d", "SetNVValueForParam", int(param));
    return false;
}

ULONG cCopyPasteResetRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void** data) const
{
    if (!IsRequestParam(param))
        BRIO_LOG_ERROR("cCopyPasteResetRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
    // The caller's pointer is cleared so that it can't go on using an old address.
    if (data)
        *data = nullptr;
    return 0;
}

bool cCopyPasteResetRecipient::CopyToBuffer(eCPRType kind, UWORD index)
{
    const sNVData* live = State();
    if (!live)
        return false;
    const cScene* scene = nullptr;
    // Only a scene copy needs the cache. For other kinds, an index above the highest scene or no
    // cache, the buffer receives a null scene.
    if (kind == CPR_TYPE_SCENE && index <= kHighestScene) {
        if (iSceneCacheAccess* cache = SceneCacheOfSystem())
            scene = cache->GetScene(index);
    }
    return mBuffer.CopyToBuffer(*live, kind, index, scene);
}

UBYTE cCopyPasteResetRecipient::PasteValid(ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const
{
    return mBuffer.PasteValid(copiedKind, pasteKind, copiedIndex, target);
}

bool cCopyPasteResetRecipient::PasteFromBuffer(UBYTE* payload, std::size_t length, ULONG kind, UWORD target)
{
    const sNVData* live = State();
    if (!live)
        return false;
    // The buffer fills this in while it builds the payload; FollowGang then acts on it.
    sGangFollow follow;
    const bool ok = mBuffer.PasteFromBuffer(*live, payload, length, kind, target, follow);
    FollowGang(follow);
    return ok;
}

bool cCopyPasteResetRecipient::ResetToTemplate(UBYTE* payload, std::size_t length, ULONG kind, UWORD target)
{
    const sNVData* live = State();
    if (!live)
        return false;
    if (!mTemplate) {
        BRIO_LOG_ERROR("%s - no template state", "ResetToTemplate");
        return false;
    }
    sGangFollow follow;
    const bool ok = mBuffer.ResetToTemplate(*live, mTemplate->State(), payload, length, kind, target, follow);
    FollowGang(follow);
    return ok;
}

void cCopyPasteResetRecipient::FollowGang(const sGangFollow& follow)
{
    if (!follow.needed)
        return;
    // The gang copy reads the buffer's staging state, so this has to come after the paste or reset
    // call that filled in the follow data.
    if (cGangManagerRecipient* gangs = GangManagerOfSystem())
        gangs->GangCopy(mBuffer.Staging(), follow.source, &follow.restriction, true);
}
