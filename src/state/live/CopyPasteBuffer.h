#pragma once

#include "state/records/ControlSelection.h"
#include "state/live/CopyPasteKinds.h"
#include "state/records/NVChannel.h"
#include "state/records/NVRecords.h"

#include <cstddef>
#include <memory>

class cScene;
struct sNVData;

// What a channel paste or reset leaves to the gang: channel `source` of the staging
// state holds the new groups, and the other members of its gang are to follow it
// in the restricted groups.
struct sGangFollow
{
    bool needed = false;
    UBYTE source = 0;
    uControlSelection restriction {};
};

// The copy buffer of copy, paste and reset, and the building of their payloads. A
// copy takes the item from the live state; a paste or reset writes the payload that
// the live state then applies, working in a staging state that the buffer holds so
// that no request allocates. Every index is checked here; callers pass what the
// request carried.
class cCopyPasteBuffer
{
public:
    cCopyPasteBuffer();
    ~cCopyPasteBuffer();
    cCopyPasteBuffer(const cCopyPasteBuffer&) = delete;
    cCopyPasteBuffer& operator=(const cCopyPasteBuffer&) = delete;

    // The copy: the copied kind is emptied first and set again only on success.
    // scene is the cached scene at the index for a scene copy, null when none.
    bool CopyToBuffer(const sNVData& live, ULONG kind, UWORD index, const cScene* scene);
    // Non-zero when an item of the copied kind and index may be pasted as the paste
    // kind onto the target. Only a mix-sends check reads the buffer.
    UBYTE PasteValid(ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const;
    // The payload of a paste of the buffer (length bytes at payload, at least the
    // kind's payload size); false when refused.
    bool PasteFromBuffer(
        const sNVData& live, UBYTE* payload, std::size_t length, ULONG kind, UWORD target, sGangFollow& follow);
    // The payload of a reset to the template state; false when refused.
    bool ResetToTemplate(const sNVData& live, const sNVData& templateState, UBYTE* payload, std::size_t length,
        ULONG kind, UWORD target, sGangFollow& follow);

    static std::size_t PayloadSize(ULONG kind) { return CopyPasteKinds::PayloadSize(kind); }
    // A channel kind: the state's channel packed (336 bytes); false for the preamp
    // and every other kind.
    static bool PackPayload(const sNVData& state, UBYTE* payload, ULONG kind, UWORD channel);

    ULONG CopiedKind() const { return mCopiedKind; }
    UWORD CopiedIndex() const { return mCopiedIndex; }
    const cScene& CopiedScene() const { return *mCopiedScene; }
    // The working state of the last channel paste or reset.
    sNVData& Staging() { return *mStaging; }

private:
    uControlSelection PasteSelection(ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const;
    // The groups of send c of the copied mix that a paste onto mix channel target takes.
    uControlSelection SendSelection(unsigned c, UWORD target) const;
    bool PasteMixSends(const sNVData& live, UBYTE* payload, UWORD target) const;
    bool PasteChannel(const sNVData& live, UBYTE* payload, ULONG kind, UWORD target, sGangFollow& follow);
    bool ResetChannel(const sNVData& live, const sNVData& templateState, UBYTE* payload, ULONG kind, UWORD target,
        sGangFollow& follow);

    std::unique_ptr<cScene> mCopiedScene;
    UWORD mCopiedIndex = 0;
    ULONG mCopiedKind = CPR_TYPE_NULL;
    sNVChannel mChannel {};
    UBYTE mDcaMembers[kNVChannelCount] {};
    sNVMixSend mSends[kNVChannelCount] {};
    UBYTE mSendCaps[kNVChannelCount] {}; // ChannelSendMatrix of (type of c, type of the copied mix)
    UBYTE mCopiedMixStereo = 0;
    std::unique_ptr<sNVData> mStaging;
};
