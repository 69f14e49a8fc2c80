#pragma once

#include "mirror/BrioRecipient.h"
#include "state/live/CopyPasteBuffer.h"

class cScene;

// Parameters of DEST_COPYPASTERESET: requests 15 to 17 carry the kind in byte 3 and
// the index in bytes 5 and 6; 19 to 21 are their answers.
enum eCopyPasteResetParam : UBYTE {
    PARAM_CPR_COPY = 15,
    PARAM_CPR_PASTE = 16,
    PARAM_CPR_RESET = 17,
    PARAM_CPR_COPY_ANSWER = 19,
    PARAM_CPR_PASTE_ANSWER = 20,
    PARAM_CPR_RESET_ANSWER = 21,
};

// The recipient of DEST_COPYPASTERESET: holds the copy buffer, so whether a paste is
// possible is always answered here, and builds the payloads of paste and reset, the
// members of the target's gang following through the gang manager. The template
// scene is the state a reset returns to.
class cCopyPasteResetRecipient : public cBrioRecipient
{
public:
    cCopyPasteResetRecipient(cNVData* nvData, const cScene* templateScene);
    ~cCopyPasteResetRecipient() override;

    const char* GetName() const override { return "cCopyPasteResetRecipient"; }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override {}
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    bool CopyToBuffer(eCPRType kind, UWORD index);
    // Callers outside a dispatch hold the system's dispatch lock.
    UBYTE PasteValid(ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const;
    // Payload of length bytes (at least PayloadSize of the kind); false when refused.
    bool PasteFromBuffer(UBYTE* payload, std::size_t length, ULONG kind, UWORD target);
    bool ResetToTemplate(UBYTE* payload, std::size_t length, ULONG kind, UWORD target);

    static std::size_t PayloadSize(ULONG kind) { return cCopyPasteBuffer::PayloadSize(kind); }
    static bool PackPayload(const sNVData& state, UBYTE* payload, ULONG kind, UWORD channel)
    {
        return cCopyPasteBuffer::PackPayload(state, payload, kind, channel);
    }

    ULONG CopiedKind() const { return mBuffer.CopiedKind(); }
    UWORD CopiedIndex() const { return mBuffer.CopiedIndex(); }
    const cScene& CopiedScene() const { return mBuffer.CopiedScene(); }

private:
    void FollowGang(const sGangFollow& follow);

    cCopyPasteBuffer mBuffer;
    const cScene* mTemplate;
};
