/*
 * Holds one copied item and turns it, or a template state, into the payload of a paste or reset.
 * CopyToBuffer fills the store that belongs to the kind and sets the kind last; PasteFromBuffer
 * works from that kind, while PasteValid judges the kinds and indexes it is given. The live state
 * is only read: channel pastes and resets edit mStaging, pack one channel from it and fill
 * sGangFollow, whereas DCA and mix-send payloads are written directly. A scene gets no payload
 * here; CopiedScene hands it out.
 */
#include "state/live/CopyPasteBuffer.h"

#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/live/CompResetRecords.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"
#include "state/scenes/Scene.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned kHighestChannel = 121;
constexpr unsigned kDcaKinds = 8; // DCAs 0 to 7 can be copied
constexpr unsigned kFirstMainChannel = 104; // the sends of the first main can not be pasted
constexpr unsigned kHighestScene = 299;

bool IsMixChannel(unsigned channel)
{
    return channel >= kNVFirstMixChannel && channel <= kHighestChannel;
}

uControlSelection SelectionOfKind(ULONG kind)
{
    return cControlSelectionMasks::Instance().SelectionForType(
        CopyPasteKinds::SelectionType(kind), false, false, false, false);
}

// Bit dca of dcaAssign is the membership, so 0x05 means DCAs 0 and 2. A channel number without a
// valid type counts as no member even when its bit is set.
bool DcaMember(const sNVChannel& channel, unsigned c, unsigned dca)
{
    return GetChannelType(c) != CH_TYPE_INVALID && ((channel.dcaAssign >> dca) & 1u) != 0;
}

} // namespace

cCopyPasteBuffer::cCopyPasteBuffer()
    : mCopiedScene(std::make_unique<cScene>())
    , mStaging(std::make_unique<sNVData>())
{}

cCopyPasteBuffer::~cCopyPasteBuffer() = default;

bool cCopyPasteBuffer::CopyToBuffer(const sNVData& live, ULONG kind, UWORD index, const cScene* scene)
{
    mCopiedKind = CPR_TYPE_NULL;
    if (CopyPasteKinds::IsChannelKind(kind)) {
        if (!CopyPasteKinds::ChannelCanCopy(kind, index))
            return false;
        mChannel = live.channels[index];
    } else if (kind == CPR_TYPE_DCA_ASSIGN) {
        if (index >= kDcaKinds)
            return false;
        for (unsigned c = 0; c < kNVChannelCount; ++c)
            mDcaMembers[c] = DcaMember(live.channels[c], c, index) ? 1 : 0;
    } else if (kind == CPR_TYPE_MIX_SENDS) {
        if (!IsMixChannel(index) || GetChannelType(index) == CH_TYPE_INVALID)
            return false;
        // The sends are indexed by channel, then by mix counted from the first mix channel.
        const unsigned m = index - kNVFirstMixChannel;
        const eChannelType mixType = GetChannelType(index);
        // The stereo state and the send flags below describe the copied mix, so they are stored
        // with it; SendSelection later compares them with those of the target.
        mCopiedMixStereo = ChannelIsStereo(index) ? 1 : 0;
        for (unsigned c = 0; c < kNVChannelCount; ++c) {
            mSendCaps[c] = ChannelSendFlags(GetChannelType(c), mixType);
            mSends[c] = live.sends[c][m];
        }
    } else if (kind == CPR_TYPE_SCENE) {
        if (index > kHighestScene) {
            BRIO_LOG_ERROR("CPR_TYPE_SCENE CopyIndex out of range %d", int(index));
            return false;
        }
        if (!scene || !scene->IsValid()) {
            BRIO_LOG_ERROR("CPR_TYPE_SCENE Attempt to copy a corrupt scene %d", int(index));
            return false;
        }
        *mCopiedScene = *scene;
    } else {
        return false;
    }
    mCopiedIndex = index;
    mCopiedKind = kind;
    return true;
}

uControlSelection cCopyPasteBuffer::PasteSelection(
    ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const
{
    // Checked before the casts to UBYTE below, where an index of 300 would turn into channel 44.
    if (copiedIndex > kHighestChannel || target > kHighestChannel)
        return {};
    const cControlSelectionMasks& masks = cControlSelectionMasks::Instance();
    // A group is pasted only when both kinds and both channels have it. One that the target lacks
    // drops out, and the rest can still be pasted.
    return SelectionOfKind(copiedKind) & SelectionOfKind(pasteKind) & masks.SelectionForChannel(UBYTE(copiedIndex))
        & masks.SelectionForChannel(UBYTE(target));
}

uControlSelection cCopyPasteBuffer::SendSelection(unsigned c, UWORD target) const
{
    const UBYTE entry = ChannelSendFlags(GetChannelType(c), GetChannelType(target));
    const UBYTE copied = mSendCaps[c];
    uControlSelection s {};
    s.Set(CS_SEND_LEVEL, (copied & CH_SEND_LEVEL) && (entry & CH_SEND_LEVEL));
    // Pan needs both mixes to be stereo and a level flag on the copied send; with a mono mix on
    // either side the target keeps its own pan.
    s.Set(CS_SEND_PAN, ChannelIsStereo(target) && (copied & CH_SEND_LEVEL) && mCopiedMixStereo);
    s.Set(CS_SEND_ASSIGN, (copied & CH_SEND_ASSIGN) && (entry & CH_SEND_ASSIGN));
    return s;
}

UBYTE cCopyPasteBuffer::PasteValid(ULONG copiedKind, ULONG pasteKind, UWORD copiedIndex, UWORD target) const
{
    if (!CopyPasteKinds::PasteCompatible(copiedKind, pasteKind))
        return 0;
    switch (pasteKind) {
    case CPR_TYPE_MIX_SENDS:
        if (!IsMixChannel(target) || target == kFirstMainChannel)
            return 0;
        for (unsigned c = 0; c < kNVChannelCount; ++c) {
            if (!SendSelection(c, target).IsEmpty())
                return 1;
        }
        return 0;
    case CPR_TYPE_SCENE: return 1;
    case CPR_TYPE_SCENEFILTER: return 0;
    case CPR_TYPE_DCA_ASSIGN: return target < kDcaKinds ? 1 : 0;
    case CPR_TYPE_NULL: return 0;
    default: return PasteSelection(copiedKind, pasteKind, copiedIndex, target).IsEmpty() ? 0 : 1;
    }
}

bool cCopyPasteBuffer::PasteFromBuffer(
    const sNVData& live, UBYTE* payload, std::size_t length, ULONG kind, UWORD target, sGangFollow& follow)
{
    // Cleared first, so that a refusal or a kind without gang handling does not leave the caller
    // with a request from an earlier call.
    follow = {};
    if (!CopyPasteKinds::PasteCompatible(mCopiedKind, kind) || !payload || length < PayloadSize(kind))
        return false;
    if (kind == CPR_TYPE_MIX_SENDS)
        return PasteMixSends(live, payload, target);
    // Mix sends have returned above, so only a scene succeeds here, and nothing is written to the
    // payload for it.
    if (kind > CPR_TYPE_MIX_SENDS)
        return kind == CPR_TYPE_SCENE;
    if (kind == CPR_TYPE_DCA_ASSIGN) {
        if (target >= kDcaKinds)
            return false;
        std::copy(std::begin(mDcaMembers), std::end(mDcaMembers), payload);
        return true;
    }
    // Null and kinds 1 to 12 are what remains. The bound on target protects the index into the
    // staging channels.
    if (kind >= CPR_TYPE_PEQ && target <= kHighestChannel)
        return PasteChannel(live, payload, kind, target, follow);
    return false;
}

bool cCopyPasteBuffer::PasteMixSends(const sNVData& live, UBYTE* payload, UWORD target) const
{
    if (!IsMixChannel(target) || target == kFirstMainChannel)
        return false;
    const unsigned m = target - kNVFirstMixChannel;
    bool any = false;
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        // Each send starts from its live value and is packed even when nothing is selected for it,
        // because the payload covers every channel of the mix.
        sNVMixSend working = live.sends[c][m];
        const uControlSelection s = SendSelection(c, target);
        if (!s.IsEmpty()) {
            cControlSelectionMasks::CopySelectedMixSend(mSends[c], working, s);
            any = true;
        }
        PackRecord(working, payload + c * sNVMixSend::kPackedSize);
    }
    // False when no send took anything, although the payload has been filled by then.
    return any;
}

bool cCopyPasteBuffer::PasteChannel(
    const sNVData& live, UBYTE* payload, ULONG kind, UWORD target, sGangFollow& follow)
{
    const uControlSelection selection = PasteSelection(mCopiedKind, kind, mCopiedIndex, target);
    if (selection.IsEmpty())
        return false;
    *mStaging = live;
    // Staging is a full copy of the live state at this point, so groups outside the selection are
    // packed with their live values.
    cControlSelectionMasks::CopySelectedChannel(mChannel, mStaging->channels[target], selection);
    const bool packed = PackPayload(*mStaging, payload, kind, target);
    follow = {true, UBYTE(target), selection};
    return packed;
}

bool cCopyPasteBuffer::ResetToTemplate(const sNVData& live, const sNVData& templateState, UBYTE* payload,
    std::size_t length, ULONG kind, UWORD target, sGangFollow& follow)
{
    follow = {};
    if (!payload || length < PayloadSize(kind))
        return false;
    switch (kind) {
    case CPR_TYPE_DCA_ASSIGN:
        if (target >= kDcaKinds)
            return false;
        for (unsigned c = 0; c < kNVChannelCount; ++c)
            payload[c] = DcaMember(templateState.channels[c], c, target) ? 1 : 0;
        return true;
    case CPR_TYPE_MIX_SENDS:
        // The first main, channel 104, is refused as a paste target but accepted for a reset.
        if (!IsMixChannel(target) || GetChannelType(target) == CH_TYPE_INVALID)
            return false;
        for (unsigned c = 0; c < kNVChannelCount; ++c)
            PackRecord(templateState.sends[c][target - kNVFirstMixChannel], payload + c * sNVMixSend::kPackedSize);
        return true;
    case CPR_TYPE_SCENE:
    case CPR_TYPE_SCENEFILTER: return true;
    default:
        if (kind == CPR_TYPE_PREAMP || !CopyPasteKinds::IsChannelKind(kind) || target > kHighestChannel)
            return false;
        return ResetChannel(live, templateState, payload, kind, target, follow);
    }
}

bool cCopyPasteBuffer::ResetChannel(const sNVData& live, const sNVData& templateState, UBYTE* payload, ULONG kind,
    UWORD target, sGangFollow& follow)
{
    const eChannelType type = GetChannelType(target);
    if ((kind == CPR_TYPE_COMP && !ChannelTypeHasFlag(type, CH_FLAG_COMP))
        || (kind == CPR_TYPE_GEQ && !ChannelTypeHasFlag(type, CH_FLAG_GEQ)))
        return false;
    // Compressor and GEQ resets use the selection only for the gang; the other kinds also copy by
    // it.
    const uControlSelection selection = SelectionOfKind(kind);
    *mStaging = live;
    sNVChannel& channel = mStaging->channels[target];
    if (kind == CPR_TYPE_COMP) {
        // Passing the channel's own model resets the settings and keeps the model, unless the
        // model is above 7.
        CompResetRecords::ResetRecord(channel.comp.model, channel.comp);
    } else if (kind == CPR_TYPE_GEQ) {
        // The type is saved and put back around the defaults, so that a GEQ reset leaves the
        // channel with the GEQ type it had.
        const UBYTE geqType = channel.geqType;
        ProcessingDefaults::DefaultNVGEQ(channel);
        channel.geqSpare = 0;
        channel.geqType = geqType;
    } else {
        // A whole-channel reset comes this way too, so its compressor is the template's and not
        // one from CompResetRecords.
        cControlSelectionMasks::CopySelectedChannel(templateState.channels[target], channel, selection);
    }
    PackPayload(*mStaging, payload, kind, target);
    follow = {true, UBYTE(target), selection};
    return true;
}

bool cCopyPasteBuffer::PackPayload(const sNVData& state, UBYTE* payload, ULONG kind, UWORD channel)
{
    if (!payload || !CopyPasteKinds::IsChannelKind(kind) || channel > kHighestChannel)
        return false;
    // The whole channel is packed whatever the channel kind; a compressor payload carries the gate
    // as well.
    PackRecord(state.channels[channel], payload);
    return true;
}
