/*
 * Follows copy, paste and reset requests, and offline carries them out. A copy fills the
 * recipient's buffer; a paste or reset has the recipient write its data behind the header of the
 * prepared message, sends that message to the registry destination for the live state, and then
 * sends an answer. Scenes are changed directly in their slot of the scene cache. Both messages are
 * members used again for each request, so the fields that vary are rewritten before sending.
 */
#include "mirror/responders/CopyPasteResetResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/CopyPasteResetRecipient.h"
#include "mirror/scenes/SceneCacheAccess.h"
#include "state/scenes/Scene.h"
#include "mirror/users/UserRecord.h"

namespace {

constexpr ULONG kResetPayloadAt = kParamMessageLength;

} // namespace

cCopyPasteResetResponder::cCopyPasteResetResponder()
    : cDestinationResponder(DEST_COPYPASTERESET)
    , mCopyPaste(dynamic_cast<cCopyPasteResetRecipient*>(Recipient()))
    , mAnswer(kParamMessageLength, Ov_MT_PARAM)
{
    // The data message takes the largest payload once, so no request needs to grow it.
    mMessage.SetLength(ULONG(kResetPayloadAt + CopyPasteKinds::kMixSendsPayload));
    mMessage.SetLength(kParamMessageLength);
    mMessage.Clear();
    mMessage.mType = Ov_MT_PARAM;
    mAnswer.Clear();
    mAnswer[PARAM_BYTE_DEST_AGAIN] = DEST_COPYPASTERESET;
    mAnswer[PARAM_BYTE_DEST] = DEST_COPYPASTERESET;
}

cCopyPasteResetResponder::~cCopyPasteResetResponder() = default;

void cCopyPasteResetResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!mCopyPaste || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const UBYTE kind = message[PARAM_BYTE_CHANNEL];
    const UWORD index = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    if (param == PARAM_CPR_COPY) {
        // The buffer follows every copy, so paste checks are answered here in either mode.
        const bool ok = mCopyPaste->CopyToBuffer(eCPRType(kind), index);
        if (IsOffline())
            Answer(PARAM_CPR_COPY_ANSWER, kind, ok, index);
    } else if ((param == PARAM_CPR_PASTE || param == PARAM_CPR_RESET) && IsOffline()) {
        PasteOrReset(param, kind, index);
    }
}

void cCopyPasteResetResponder::PasteOrReset(UBYTE param, UBYTE kind, UWORD index)
{
    const std::size_t size = cCopyPasteResetRecipient::PayloadSize(kind);
    // A size of 0 otherwise marks a kind that cannot be pasted or reset, and the request ends
    // without an answer. A scene is let through, since its data lies in the scene cache and not in
    // a payload.
    if (size == 0 && kind != CPR_TYPE_SCENE)
        return;
    mMessage.SetLength(ULONG(kResetPayloadAt + size));
    mMessage.mLongForm = size ? 1 : 0;
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_REGISTRY;
    mMessage[PARAM_BYTE_DEST] = DEST_REGISTRY;
    mMessage[PARAM_BYTE_PARAM] = PARAM_BASE_COPY_PASTE_RESET;
    mMessage[PARAM_BYTE_CHANNEL] = kind;
    mMessage[PARAM_BYTE_MIX] = 0;
    mMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    UBYTE* payload = mMessage.GetData() + kResetPayloadAt;
    bool ok = param == PARAM_CPR_PASTE ? mCopyPaste->PasteFromBuffer(payload, size, kind, index)
                                       : mCopyPaste->ResetToTemplate(payload, size, kind, index);
    // The recipient has to accept the request first; only then is the cached scene touched.
    if (ok && kind == CPR_TYPE_SCENE)
        ok = PasteOrResetScene(param, index);
    if (ok)
        SendLocalMessage(mMessage, nullptr);
    // A failure is answered as well, with 0 in the mix byte, but no data message precedes it.
    Answer(param == PARAM_CPR_PASTE ? PARAM_CPR_PASTE_ANSWER : PARAM_CPR_RESET_ANSWER, kind, ok, index);
}

bool cCopyPasteResetResponder::PasteOrResetScene(UBYTE param, UWORD index)
{
    iSceneCacheAccess* cache = SceneCacheOfSystem();
    cScene* slot = cache && index <= kHighestScene ? cache->GetScene(index) : nullptr;
    if (!slot) {
        if (param == PARAM_CPR_RESET)
            BRIO_LOG_ERROR("%s, Scene Index out of range: %d", "EntrypointMessage", int(index));
        return false;
    }
    if (param == PARAM_CPR_PASTE) {
        *slot = mCopyPaste->CopiedScene();
        return true;
    }
    cBrioSystem* system = GetBrioSystem();
    // Without a system or a default scene the slot keeps its contents and is still marked invalid
    // below.
    if (const cScene* defaults = system ? cache->GetDefaultShowScene(system->GetBoxId()) : nullptr)
        *slot = *defaults;
    // Set after the copy, so a validity taken over from the defaults does not stand.
    slot->SetValid(false);
    return true;
}

void cCopyPasteResetResponder::Answer(UBYTE param, UBYTE kind, bool ok, UWORD index)
{
    mAnswer[PARAM_BYTE_PARAM] = param;
    mAnswer[PARAM_BYTE_CHANNEL] = kind;
    mAnswer[PARAM_BYTE_MIX] = ok ? 1 : 0;
    mAnswer.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    SendLocalMessage(mAnswer, nullptr);
}
