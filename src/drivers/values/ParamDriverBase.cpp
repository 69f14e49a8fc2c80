/*
 * Keeps a 16-bit value in step with one parameter of a recipient. Incoming messages and refreshes
 * store through the virtual Set, so derived classes can react to them. ActionTick compares the
 * stored value with the recipient's and sends the prepared message when they differ. Retarget
 * moves the inform keys, message and value to a new address together.
 */
#include "drivers/values/ParamDriverBase.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/values/RecallParams.h"

cParamDriverBase::cParamDriverBase(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel,
    bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
    : cCommonDriverBase(scanStyle)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
    , mMix(mix)
    , mRecallChannel(recallChannel)
    , mUseChannel(useChannel)
    , mFilterMix(filterMix)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(dest);
    // Has to come before PrepareMessage, because it can switch off mUseChannel, which decides the
    // keys.
    if (ResolveLowDataParam(mRecipient, "cParamDriverBase", dest, param, channel, mix, mUseChannel, mFilterMix))
        mValueOffset = kLowDataValueOffset;
    PrepareMessage();
}

cParamDriverBase::~cParamDriverBase() = default;

const char* cParamDriverBase::GetName() const
{
    return "cParamDriverBase";
}

void cParamDriverBase::PrepareMessage()
{
    AddValueKeys(*this, mUseChannel, mDest, mParam, mChannel, mRecallChannel);
    AddToInformList(DEST_REGISTRY, kChannelDataReplaced, mChannel);

    PrepareParamMessage(mMessage, mDest, mParam, mChannel, mMix);
}

ULONG cParamDriverBase::RecipientValue() const
{
    return mRecipient ? mRecipient->GetNVValueForParam(mChannel, mMix, mParam, nullptr) : 0;
}

void cParamDriverBase::ActionTick()
{
    if (ScanStyle() == BRIO_OBJ_SCAN_NEVER)
        return;
    // A disabled driver no longer speaks for its old address: sending now would
    // write a stale value over the console's.
    if (!IsEnabled())
        return;
    if (RecipientValue() == ULONG(mValue.load()))
        return;
    const UWORD value = Get();
    // Low byte first: 0x1234 puts 0x34 at the value offset and 0x12 after it.
    mMessage[mValueOffset] = UBYTE(value & 0xFF);
    mMessage[mValueOffset + 1u] = UBYTE(value >> 8);
    SendMessage(mMessage);
}

void cParamDriverBase::Refresh(bool initial)
{
    Set(UWORD(RecipientValue() & 0xFFFF), initial);
}

// The data must reach one byte past mValueOffset, seven bytes for the normal layout.
bool cParamDriverBase::HandleParamMessage(const UBYTE* data)
{
    if (data[PARAM_BYTE_DEST] != mDest || data[PARAM_BYTE_PARAM] != mParam)
        return false;
    // Another mix's message still counts as handled, but leaves the value alone.
    if (mFilterMix && data[PARAM_BYTE_MIX] != mMix)
        return true;
    Set(UWORD(data[mValueOffset] | (data[mValueOffset + 1u] << 8)), false);
    return true;
}

void cParamDriverBase::Retarget(UBYTE channel, UBYTE mix, UWORD recallChannel, bool enable)
{
    mEnabled.store(enable);
    // The old keys must go before PrepareMessage adds the new ones, or the driver would stay
    // listed for its former address too.
    RemoveFromAllInformLists();
    if (!enable)
        return;
    mChannel = channel;
    mMix = mix;
    mRecallChannel = UBYTE(recallChannel);
    PrepareMessage();
    Refresh(false);
}

// The range packs the minimum in the low 32 bits and the maximum in the high 32:
// 0x000000FF00000010 means 16 to 255.
int cParamDriverBase::min()
{
    return mRecipient ? int(ULONG(mRecipient->GetParamRange(mParam, mMix, mChannel) & 0xFFFFFFFFu)) : 0;
}

int cParamDriverBase::max()
{
    return mRecipient ? int(ULONG(mRecipient->GetParamRange(mParam, mMix, mChannel) >> 32)) : 0;
}

bool cParamDriverBase::Set(UWORD value, bool initial)
{
    // The exchange must stay the first operand; with initial tested first, the short circuit would
    // skip the store.
    return mValue.exchange(value) != value || initial;
}

UWORD cParamDriverBase::Get()
{
    return mValue.load();
}

void cParamDriverBase::RequestScanIfOnDemand()
{
    if (IsEnabled() && ScanStyle() == BRIO_OBJ_SCAN_ON_REQUEST)
        RequestScan();
}
