/*
 * Drives mix-wide buttons from the per-channel send flags in the live state. A press goes through
 * setValue and the next ActionTick as one command and leaves the aggregate alone; the aggregate
 * moves when a watched message, a recall or SetMix makes UpdateAggregate walk the sends again.
 * ForEachSend does the walk for both classes, while each supplies its own test and command value.
 * SetAggregate stores the result under the mutex that value() also takes.
 */
#include "drivers/routing/QtAllOnOffDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

namespace {

// The FX return of the FX unit whose send is mix m is channel m + 29.
constexpr unsigned kFxReturnOfSendMix = 29;

} // namespace

// Leaves the aggregate at 0 on purpose: a virtual call from here would not reach the override in
// cQtAllPrePostDriver. The constructors that build on this one call UpdateAggregate in their own
// bodies.
cQtAllOnOffDriver::cQtAllOnOffDriver(UBYTE mix, UBYTE dest, UBYTE commandParam, UBYTE watchParam, UBYTE onValue)
    : iQtValueDriverInterface(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mMix(mix)
    , mOnValue(onValue)
    , mDest(dest)
    , mCommandParam(commandParam)
    , mWatchParam(watchParam)
{
    PrepareParamMessage(mMessage, dest, commandParam, 0, mix);
    AddToAllChannelInformList(dest, watchParam);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

cQtAllOnOffDriver::cQtAllOnOffDriver(UBYTE mix, bool onValue)
    : cQtAllOnOffDriver(mix, DEST_MIXER, kAssignAllParam, kSendAssignParam, onValue ? 1 : 0)
{
    UpdateAggregate();
}

cQtAllOnOffDriver::~cQtAllOnOffDriver() = default;

UWORD cQtAllOnOffDriver::value()
{
    QMutexLocker lock(&mMutex);
    return mAggregate;
}

void cQtAllOnOffDriver::setValue(UWORD)
{
    RequestScan();
}

const char* cQtAllOnOffDriver::GetName() const
{
    return "cQtAllOnOffDriver";
}

// Flips the lowest bit, so 1 gives 0 and 0 gives 1. This holds only while mOnValue is 0 or 1; a 2
// would give 3.
UBYTE cQtAllOnOffDriver::CommandValue() const
{
    return mOnValue ^ 1;
}

// The mix is held both in mMix, for the walk, and in the prepared message, for the command; the
// two have to change together.
void cQtAllOnOffDriver::SetMix(UBYTE mix)
{
    mMix = mix;
    mMessage[PARAM_BYTE_MIX] = mix;
    UpdateAggregate();
}

void cQtAllOnOffDriver::ActionTick()
{
    mMessage[PARAM_BYTE_VALUE_LO] = CommandValue();
    mMessage[PARAM_BYTE_VALUE_HI] = 0;
    SendMessage(mMessage);
}

// The visitor returns false to stop the walk, which still counts as success. False comes back only
// when no send could be visited, for want of a live state or a valid mix; the callers then keep
// their starting result of 0.
template <class tVisit> bool cQtAllOnOffDriver::ForEachSend(tVisit visit) const
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!live)
        return false;
    if (mMix >= kNVMixCount) {
        BRIO_LOG_ERROR("%s Mix:%d out of range", GetName(), int(mMix));
        return false;
    }
    const sNVData& state = live->State();
    // Mixes have entries in the channel table too, from kNVFirstMixChannel on, and the type found
    // there decides which sends are possible.
    const ULONG mixType = GetChannelType(kNVFirstMixChannel + mMix);
    for (unsigned channel = 0; channel < kNVChannelCount; ++channel) {
        const UBYTE cap = ChannelSendFlags(GetChannelType(channel), mixType);
        if (!visit(channel, cap, state.sends[channel][mMix].flags, mixType))
            break;
    }
    return true;
}

// Channels that cannot be assigned are passed over, and the first mismatch ends the walk with 0.
// The result starts as false, so a mix with no assignable channel shows 0 rather than a vacuous 1.
void cQtAllOnOffDriver::UpdateAggregate()
{
    bool result = false;
    ForEachSend([this, &result](unsigned channel, UBYTE cap, UBYTE flags, ULONG mixType) {
        if (!(cap & CH_SEND_ASSIGN))
            return true;
        const UBYTE assigned = (flags & kNVSendAssigned) ? 1 : 0;
        if (assigned == mOnValue) {
            result = true;
            return true;
        }
        // All on leaves the return of the send's own FX unit unassigned.
        if (mOnValue == 1 && mixType == CH_TYPE_FX_SEND && channel == mMix + kFxReturnOfSendMix)
            return true;
        result = false;
        return false;
    });
    SetAggregate(result ? 1 : 0);
}

// Signals only a real change, and only after unlocking, so that a connected slot can call value()
// without blocking on the mutex.
void cQtAllOnOffDriver::SetAggregate(UBYTE value)
{
    {
        QMutexLocker lock(&mMutex);
        if (value == mAggregate)
            return;
        mAggregate = value;
    }
    Q_EMIT valueChanged();
}

void cQtAllOnOffDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, GetName()))
        return;
    const UBYTE* data = message.GetData();
    if (data[PARAM_BYTE_DEST] == mDest && data[PARAM_BYTE_PARAM] == mWatchParam) {
        UpdateAggregate();
        return;
    }
    OtherBrioMessage(data[PARAM_BYTE_DEST], data);
}

void cQtAllOnOffDriver::OtherBrioMessage(UBYTE dest, const UBYTE* data)
{
    if (IsRefreshMessage(dest, data[PARAM_BYTE_PARAM], {PARAM_BASE_NV_UPDATE}))
        UpdateAggregate();
}

cQtAllPrePostDriver::cQtAllPrePostDriver(UBYTE mix, bool preValue)
    : cQtAllOnOffDriver(mix, DEST_MIXER, kPreAllParam, kSendPreParam, preValue ? 1 : 0)
{
    UpdateAggregate();
}

cQtAllPrePostDriver::~cQtAllPrePostDriver() = default;

const char* cQtAllPrePostDriver::GetName() const
{
    return "cQtAllPrePostDriver";
}

// Sent without the inversion of the assign command; the inherited ActionTick picks this up through
// the virtual call.
UBYTE cQtAllPrePostDriver::CommandValue() const
{
    return mOnValue;
}

void cQtAllPrePostDriver::UpdateAggregate()
{
    bool result = false;
    ForEachSend([this, &result](unsigned, UBYTE cap, UBYTE flags, ULONG) {
        if (!(cap & CH_SEND_PRE_FADER))
            return true;
        // Each switchable send overwrites the result and a mismatch stops the walk, so the last
        // value written is the answer for all of them.
        result = ((flags & kNVSendPreFader) ? 1 : 0) == mOnValue;
        return result;
    });
    SetAggregate(result ? 1 : 0);
}
