/*
 * Keeps one socket parameter in step between the UI and the recipient that holds it. Values come
 * in through EntrypointMessage or are fetched by Refresh; they go out when setValue requests a
 * scan and ActionTick finds that the recipient differs. Refresh settles the socket first and the
 * value second, because the value is looked up by socket index and type. The base constructor only
 * subscribes and prepares the message; the Qt subclass runs the first Refresh, once its own
 * overrides are in place.
 */
#include "drivers/routing/PreampParamDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/routing/RoutingSupport.h"
#include "state/live/LiveState.h"

#include <mutex>

using namespace RoutingSupport;

cPreampParamDriver::cPreampParamDriver(
    UBYTE param, UBYTE dest, UBYTE channel, UBYTE recallChannel, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
    , mRecallChannel(recallChannel)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(dest);
    Prepare();
}

cPreampParamDriver::~cPreampParamDriver() = default;

const char* cPreampParamDriver::GetName() const
{
    return "cPreampParamDriver";
}

// Both outputs are cleared before the checks because Prepare and UpdateSocket ignore the result.
// Without a live state, with a channel past the table or with an index too large for a byte, they
// go on with index 0 and type 0.
bool cPreampParamDriver::ReadSocket(UBYTE& index, UBYTE& type) const
{
    index = 0;
    type = 0;
    const cBrioSystem* system = GetBrioSystem();
    const cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!live || mChannel >= kNVChannelCount)
        return false;
    const sNVRouting& source = live->State().channels[mChannel].routing[NV_ROUTING_INPUT_SOURCE];
    if (!FitsInByte("cPreampParamDriver", "Socket", source.index))
        return false;
    index = UBYTE(source.index);
    type = source.type;
    return true;
}

void cPreampParamDriver::Prepare()
{
    AddToInformList(DEST_ROUTER, 12, 0);
    AddToInformList(DEST_ROUTER, 13, 0);
    // The parameter subscription below is keyed by the socket index, so the socket has to be known
    // first. A change of socket found here is stored without a notification.
    ReadSocket(mSocketIndex, mSocketType);
    AddToInformList(mDest, mParam, mSocketIndex);
    if (mRecallChannel != kNoRecall) {
        AddToInformList(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, mRecallChannel);
        AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mRecallChannel);
    }
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_GANG, mChannel);

    PrepareParamMessage(mMessage, mDest, mParam, 0, 0);
    mMessage[PARAM_BYTE_CHANNEL] = mSocketIndex;
    mMessage[PARAM_BYTE_MIX] = mSocketType;
}

void cPreampParamDriver::Retarget(UBYTE channel, UBYTE recallChannel)
{
    RemoveFromAllInformLists();
    mChannel = channel;
    mRecallChannel = recallChannel;
    // Has to come before Prepare, which stores the new channel's socket silently. In the other
    // order UpdateSocket would find nothing changed and NotifySourceChanged would not be called.
    Refresh(false);
    Prepare();
}

// Only the index is part of the inform list key, so a new type alone needs no new subscription.
// When the source moves from socket 3 to 7, key 3 is dropped and key 7 added; the message bytes
// are rewritten in either case.
bool cPreampParamDriver::UpdateSocket()
{
    UBYTE index = 0;
    UBYTE type = 0;
    ReadSocket(index, type);
    bool changed = false;
    if (index != mSocketIndex) {
        RemoveFromInformList(mDest, mParam, mSocketIndex);
        mSocketIndex = index;
        AddToInformList(mDest, mParam, mSocketIndex);
        changed = true;
    }
    if (type != mSocketType) {
        mSocketType = type;
        changed = true;
    }
    mMessage[PARAM_BYTE_CHANNEL] = mSocketIndex;
    mMessage[PARAM_BYTE_MIX] = mSocketType;
    return changed;
}

ULONG cPreampParamDriver::RecipientValue() const
{
    return mRecipient ? mRecipient->GetNVValueForParam(mSocketIndex, mSocketType, mParam, nullptr) : 0;
}

// The recipient's value replaces mValue, so a value that was set but not yet sent is dropped here.
// With initial set, the source is reported even when it is unchanged.
void cPreampParamDriver::Refresh(bool initial)
{
    const bool changed = UpdateSocket();
    SetValue(UWORD(RecipientValue() & 0xFFFF), initial);
    if (changed || initial)
        NotifySourceChanged(mSocketIndex, mSocketType);
}

void cPreampParamDriver::SetValue(UWORD value, bool)
{
    mValue = value;
}

UWORD cPreampParamDriver::GetValue()
{
    return mValue;
}

void cPreampParamDriver::ActionTick()
{
    // A channel fed by no socket has no preamp to set.
    if (mSocketType == ROUTING_TYPE_UNASSIGNED)
        return;
    // Goes through the virtual GetValue so that the Qt subclass reads the value under its mutex.
    const UWORD value = GetValue();
    if (RecipientValue() == value)
        return;
    SendValue(value);
}

// A paired channel gets two messages: with socket 4 the value goes to 4 and then to 5. The channel
// byte is put back afterwards, because this method does not set it at the start and the next send
// would otherwise begin at 5.
void cPreampParamDriver::SendValue(UWORD value)
{
    mMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    SendMessage(mMessage);
    if (SendsToPair(mChannel, mSocketType, mSocketIndex)
        && FitsInByte("cPreampParamDriver", "Right-hand socket", UWORD(mSocketIndex + 1))) {
        mMessage[PARAM_BYTE_CHANNEL] = UBYTE(mSocketIndex + 1);
        SendMessage(mMessage);
        mMessage[PARAM_BYTE_CHANNEL] = mSocketIndex;
    }
}

void cPreampParamDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsParamMessage(message))
        return;
    const UBYTE* data = message.GetData();
    const UBYTE dest = data[PARAM_BYTE_DEST];
    // The channel byte is not compared here: the subscription is keyed by the socket index, and
    // only the routing type is left to check. A value for another type is ignored.
    if (dest == mDest && data[PARAM_BYTE_PARAM] == mParam) {
        if (data[PARAM_BYTE_MIX] == mSocketType)
            SetValue(message.ReadUWORD(PARAM_BYTE_VALUE_LO), false);
        return;
    }
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (IsSceneRecall(data))
            Refresh(false);
        return;
    case DEST_ROUTER:
        // The low value byte of a route message names the destination, here the channel whose
        // source has moved.
        if (IsRouteChange(data) && data[PARAM_BYTE_VALUE_LO] == mChannel)
            Refresh(false);
        return;
    case DEST_REGISTRY:
        if (IsRegistryRefresh(data, true))
            Refresh(false);
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}

// ---- cQtPreampParamDriver ---------------------------------------------------------------

cQtPreampParamDriver::cQtPreampParamDriver(
    UBYTE param, UBYTE dest, UBYTE channel, UBYTE recallChannel, eBrioObjectScanStyle scanStyle)
    : QObject(nullptr)
    , cPreampParamDriver(param, dest, channel, recallChannel, scanStyle)
    , mSourceIndex(mSocketIndex)
    , mSourceType(mSocketType)
{
    // Runs here because NotifySourceChanged is pure virtual in the base and cannot be called from
    // its constructor. The source copies were just taken from the base.
    Refresh(true);
}

cQtPreampParamDriver::~cQtPreampParamDriver() = default;

const char* cQtPreampParamDriver::GetName() const
{
    return "cQtPreampParamDriver";
}

UBYTE cQtPreampParamDriver::sourceIndex()
{
    std::lock_guard lock(mMutex);
    return mSourceIndex;
}

UBYTE cQtPreampParamDriver::sourceType()
{
    std::lock_guard lock(mMutex);
    return mSourceType;
}

UWORD cQtPreampParamDriver::GetValue()
{
    std::lock_guard lock(mMutex);
    return mValue;
}

// The write path from QML: unlike SetValue, it requests a scan so that ActionTick sends the value.
// The signal is emitted after the lock is released, since a directly connected slot that reads the
// value would lock the same non-recursive mutex again.
void cQtPreampParamDriver::setValue(UWORD value)
{
    {
        std::lock_guard lock(mMutex);
        if (value == mValue)
            return;
        mValue = value;
    }
    RequestScan();
    Q_EMIT valueChanged();
}

// The path for values reported by the console: it stores and signals but requests no scan, so a
// report is not sent back.
void cQtPreampParamDriver::SetValue(UWORD value, bool initial)
{
    {
        std::lock_guard lock(mMutex);
        if (!initial && value == mValue)
            return;
        mValue = value;
    }
    Q_EMIT valueChanged();
}

void cQtPreampParamDriver::NotifySourceChanged(UBYTE socketIndex, UBYTE socketType)
{
    bool indexChanged = false;
    bool typeChanged = false;
    {
        std::lock_guard lock(mMutex);
        indexChanged = socketIndex != mSourceIndex;
        typeChanged = socketType != mSourceType;
        // Both copies are stored before either signal, so a slot that reads index and type
        // together gets a matching pair.
        mSourceIndex = socketIndex;
        mSourceType = socketType;
    }
    if (typeChanged)
        Q_EMIT sourceTypeChanged();
    if (indexChanged)
        Q_EMIT sourceIndexChanged();
}
