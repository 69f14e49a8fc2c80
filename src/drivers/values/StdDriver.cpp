/*
 * Keeps a local copy of one console parameter in step with the recipient's. Incoming messages and
 * Refresh store into the copy through Set; ActionTick goes the other way and sends a message when
 * copy and recipient differ. The mutex covers only mValue, not the address fields that Retarget
 * changes.
 */
#include "drivers/values/StdDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

cStdDriver::cStdDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel,
    bool filterMix, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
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
    // Decides between a 32-bit value at byte 3 and a 16-bit value at byte 5, for messages sent and
    // received alike.
    mLowData = ResolveLowDataParam(mRecipient, "cStdDriver", dest, param, channel, mix, mUseChannel, mFilterMix);
    if (mLowData)
        mValueOffset = kLowDataValueOffset;
    PrepareMessage();
}

cStdDriver::cStdDriver(UBYTE param, eRegistryDest dest, eBrioObjectScanStyle scanStyle)
    : cStdDriver(param, dest, 0, 0, 0, false, false, scanStyle)
{}

cStdDriver::~cStdDriver() = default;

const char* cStdDriver::GetName() const
{
    return "cStdDriver";
}

// Adds keys without dropping old ones, so Retarget clears the lists first. The message is rebuilt
// too, because it carries the channel and mix.
void cStdDriver::PrepareMessage()
{
    AddValueKeys(*this, mUseChannel, mDest, mParam, mChannel, mRecallChannel);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_GANG, mChannel);

    PrepareParamMessage(mMessage, mDest, mParam, mChannel, mMix);
}

// A disabled driver keeps its old channel and mix, since the arguments are taken over only on
// enabling. Refresh comes last because it reads the recipient at the new address.
void cStdDriver::Retarget(UBYTE channel, UBYTE mix, UBYTE recallChannel, bool enable)
{
    mEnabled = enable;
    RemoveFromAllInformLists();
    if (!enable)
        return;
    mChannel = channel;
    mMix = mix;
    mRecallChannel = recallChannel;
    PrepareMessage();
    Refresh(false);
}

// GetParamRange packs both limits into one 64-bit number, the minimum in the low half and the
// maximum in the high half: 0x0000006400000001 gives min 1 and max 100.
ULONG cStdDriver::min()
{
    return mRecipient ? ULONG(mRecipient->GetParamRange(mParam, mMix, mChannel) & 0xFFFFFFFFu) : 0;
}

ULONG cStdDriver::max()
{
    return mRecipient ? ULONG(mRecipient->GetParamRange(mParam, mMix, mChannel) >> 32) : 0;
}

ULONG cStdDriver::RecipientValue() const
{
    return mRecipient ? mRecipient->GetNVValueForParam(mChannel, mMix, mParam, nullptr) : 0;
}

void cStdDriver::Refresh(bool initial)
{
    Set(RecipientValue(), initial);
}

// Comparing and storing are one step under the lock. With force, an equal value is reported as
// changed too.
bool cStdDriver::Set(ULONG value, bool force)
{
    QMutexLocker lock(&mMutex);
    const bool changed = force || value != mValue;
    if (changed)
        mValue = value;
    return changed;
}

ULONG cStdDriver::Get() const
{
    QMutexLocker lock(&mMutex);
    return mValue;
}

void cStdDriver::RequestScanIfOnDemand()
{
    if (mEnabled && ScanStyle() == BRIO_OBJ_SCAN_ON_REQUEST)
        RequestScan();
}

void cStdDriver::ActionTick()
{
    // Switched off, the driver hears nothing of its old address: sending its stale
    // value would overwrite whatever the console has there now.
    if (!mEnabled)
        return;
    // One copy is taken, so the value compared is the value sent even if another thread calls Set
    // meanwhile.
    const ULONG value = Get();
    if (value == RecipientValue())
        return;
    if (mLowData)
        mMessage.WriteULONG(mValueOffset, value);
    else
        mMessage.WriteUWORD(mValueOffset, UWORD(value));
    SendMessage(mMessage);
}

void cStdDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cStdDriver"))
        return;
    const UBYTE* data = message.GetData();
    if (data[PARAM_BYTE_DEST] != mDest || data[PARAM_BYTE_PARAM] != mParam) {
        OtherBrioMessage(data[PARAM_BYTE_DEST], data);
        return;
    }
    // Without mFilterMix, a message for another mix is taken as well.
    if (mFilterMix && data[PARAM_BYTE_MIX] != mMix)
        return;
    Set(mLowData ? message.ReadULONG(mValueOffset) : message.ReadUWORD(mValueOffset), false);
}

void cStdDriver::OtherBrioMessage(UBYTE dest, const UBYTE* data)
{
    // The notice is only a trigger: the new value is read from the recipient, not from the
    // message.
    if (IsRefreshMessage(dest, data[PARAM_BYTE_PARAM],
            {PARAM_BASE_LIB_RECALL, PARAM_BASE_COPY_PASTE_RESET, PARAM_BASE_GANG, PARAM_BASE_NV_UPDATE}))
        Refresh(false);
}
