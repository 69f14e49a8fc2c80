/*
 * Shows one channel's group memberships at once when the user toggles them, then brings the
 * console into line at the next tick. setAssignState updates the shown bitfield, marks the group
 * in mPendingMask and requests a scan; ActionTick compares the pending bits with the live state
 * and sends the differences. In the other direction a console message makes Refresh read the state
 * and signal it to setInternalBfAssign, which merges it with the unsent choices. mPendingMutex
 * guards the pending pair shared by both directions.
 */
#include "drivers/channels/QtMuteGroupBfAssignDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

namespace {
constexpr UBYTE kJoin = 1;
constexpr UBYTE kLeave = 0;
// Eight groups give 0xFF; higher bits of the state are not sent.
constexpr ULONG kGroupBits = (1u << cQtMuteGroupBfAssignDriver::kGroupCount) - 1;
} // namespace

cQtMuteGroupBfAssignDriver::cQtMuteGroupBfAssignDriver(
    UBYTE param, eRegistryDest dest, UBYTE channel, bool subscribeDcaPasteEvents)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(UBYTE(dest));
    // The default connection type queues the call when the signal comes from a thread other than
    // this object's own, and calls the slot directly otherwise.
    connect(this, &cQtMuteGroupBfAssignDriver::internalBfAssignChanged, this,
        &cQtMuteGroupBfAssignDriver::setInternalBfAssign);
    AddToInformList(UBYTE(dest), param, channel);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    if (subscribeDcaPasteEvents) {
        for (UWORD dca = 0; dca < kGroupCount; ++dca)
            AddToInformList(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, dca);
    }
    // Leaves just the group and the value bytes for ActionTick to fill in.
    PrepareParamMessage(mMessage, UBYTE(dest), param, channel, 0);
    Refresh(true);
}

cQtMuteGroupBfAssignDriver::~cQtMuteGroupBfAssignDriver() = default;

const char* cQtMuteGroupBfAssignDriver::GetName() const
{
    return "cQtMuteGroupBfAssignDriver";
}

// On false the caller's bitfield is left untouched.
bool cQtMuteGroupBfAssignDriver::StateBitfield(ULONG& bitfield) const
{
    if (!mRecipient)
        return false;
    const void* data = nullptr;
    mRecipient->GetNVValueForParam(mChannel, 0, mParam, &data);
    if (!data)
        return false;
    bitfield = *static_cast<const ULONG*>(data);
    return true;
}

void cQtMuteGroupBfAssignDriver::setAssignState(bool State, UBYTE GroupIndex)
{
    if (GroupIndex >= kGroupCount) {
        BRIO_LOG_ERROR("%s::%s - Channel:%d GroupIndex:%d out of range", GetName(), "setAssignState", int(mChannel),
            int(GroupIndex));
        return;
    }
    const ULONG mask = 1u << GroupIndex;
    // With 0x05 shown, joining group 1 gives 0x07 and leaving group 0 gives 0x04. A request that
    // changes nothing ends below without a signal or a scan.
    const ULONG bitfield = State ? (mBitfield | mask) : (mBitfield & ~mask);
    if (bitfield == mBitfield)
        return;
    mBitfield = bitfield;
    Q_EMIT valueChanged();
    {
        QMutexLocker lock(&mPendingMutex);
        mPendingBitfield = bitfield;
        mPendingMask |= mask;
    }
    RequestScan();
}

// Takes the console's bits except where a user choice is unsent. BfAssign 0x10 with pending bits
// 0x07 and mask 0x02 shows 0x12: group 4 from the console, group 1 from the user. Returns false
// when nothing visible changed.
bool cQtMuteGroupBfAssignDriver::setInternalBfAssign(ULONG BfAssign, bool firstTime)
{
    ULONG shown;
    {
        QMutexLocker lock(&mPendingMutex);
        // The user's unsent choices stay until the tick has sent them.
        shown = (BfAssign & ~mPendingMask) | (mPendingBitfield & mPendingMask);
        if (!firstTime && shown == mBitfield)
            return false;
        mPendingBitfield = shown;
    }
    mBitfield = shown;
    Q_EMIT valueChanged();
    return true;
}

void cQtMuteGroupBfAssignDriver::Refresh(bool initial)
{
    ULONG bitfield = 0;
    if (!StateBitfield(bitfield))
        return;
    Q_EMIT internalBfAssignChanged(bitfield, initial);
    // Later reads leave mBitfield to the slot. The initial one sets both copies to the state and
    // leaves mPendingMask alone.
    if (!initial)
        return;
    mBitfield = bitfield;
    Q_EMIT valueChanged();
    QMutexLocker lock(&mPendingMutex);
    mPendingBitfield = bitfield;
}

void cQtMuteGroupBfAssignDriver::ActionTick()
{
    ULONG state = 0;
    // Returning before the mask is cleared keeps the user's choices pending.
    if (!StateBitfield(state))
        return;
    ULONG pending;
    ULONG changed;
    {
        // Bits and mask are taken together and the mask is cleared in the same lock, so a toggle
        // made during the sending counts as new.
        QMutexLocker lock(&mPendingMutex);
        pending = mPendingBitfield;
        changed = mPendingMask;
        mPendingMask = 0;
    }
    // State 0x05, pending 0x06 and changed 0x03 give 0x03: group 0 leaves and group 1 joins. A
    // group switched on and off again before the tick matches the state and sends nothing.
    ULONG diff = (state ^ pending) & changed & kGroupBits;
    if (diff == 0)
        return;
    for (UBYTE group = 0; group < kGroupCount && diff != 0; ++group) {
        const ULONG bit = 1u << group;
        if (!(diff & bit))
            continue;
        mMessage[PARAM_BYTE_MIX] = group;
        mMessage[PARAM_BYTE_VALUE_LO] = (pending & bit) ? kJoin : kLeave;
        mMessage[PARAM_BYTE_VALUE_HI] = 0;
        SendMessage(mMessage);
        diff &= ~bit;
    }
    // A console change that reached the GUI thread before these went out showed the
    // old membership of the groups sent; what the state holds now comes after it.
    if (StateBitfield(state))
        Q_EMIT internalBfAssignChanged(state, false);
}

void cQtMuteGroupBfAssignDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, GetName()))
        return;
    const UBYTE* data = message.GetData();
    // The value in the message is not used; Refresh reads the whole bitfield from the state.
    if (data[PARAM_BYTE_DEST] == mDest) {
        Refresh(false);
        return;
    }
    if (IsRefreshMessage(data[PARAM_BYTE_DEST], data[PARAM_BYTE_PARAM],
            {PARAM_BASE_LIB_RECALL, PARAM_BASE_COPY_PASTE_RESET, PARAM_BASE_NV_UPDATE}))
        Refresh(false);
}
