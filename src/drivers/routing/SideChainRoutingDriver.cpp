/*
 * Keeps the key source of one side chain in step with the router in both directions. SetSelection
 * stores a choice and requests a scan, ActionTick sends it as a channel number, and the route
 * heard afterwards makes EntrypointMessage call Refresh, which replaces the stored choice with the
 * router's record and signals it. mSelectionMutex guards the choice and is released before a scan,
 * a send or a signal. SetChannel has to run before the first tick can send, because it builds the
 * message.
 */
#include "drivers/routing/SideChainRoutingDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/routing/RoutingSupport.h"
#include "state/sockets/RoutingTypes.h"

using namespace RoutingSupport;

cSideChainRoutingDriver::cSideChainRoutingDriver(
    UBYTE channel, UBYTE dest, UBYTE sideChainType, UBYTE sourceParam, eBrioObjectScanStyle scanStyle)
    : QObject(nullptr)
    , cVoDriverBase(scanStyle)
    , mDest(dest)
    , mSourceParam(sourceParam)
    , mSideChainType(sideChainType)
    , mChannel(channel)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRoutingRecipient = system->GetRecipient(DEST_ROUTER);
    {
        std::lock_guard lock(mSelectionMutex);
        mSelectedIndex = 0;
        mSelectedType = kChannelKey;
    }
    Subscribe();
}

cSideChainRoutingDriver::~cSideChainRoutingDriver() = default;

// These keys do not name the channel, so EntrypointMessage has to pick out the routes of this side
// chain itself.
void cSideChainRoutingDriver::Subscribe()
{
    AddToInformList(DEST_ROUTER, 13, 0);
    AddToInformList(DEST_ROUTER, 12, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

void cSideChainRoutingDriver::SetChannel(UBYTE channel)
{
    RemoveFromAllInformLists();
    mChannel = channel;
    Subscribe();
    PrepareParamMessage(mSourceMessage, mDest, mSourceParam, 0, 0);
    mSourceMessage[PARAM_BYTE_CHANNEL] = mChannel;
    // Replaces the selection held for the previous channel with the one recorded for the new
    // channel.
    Refresh(13);
}

void cSideChainRoutingDriver::SetSelection(UWORD index, UBYTE type)
{
    {
        std::lock_guard lock(mSelectionMutex);
        if (index == mSelectedIndex && type == mSelectedType)
            return;
        mSelectedIndex = index;
        mSelectedType = type;
    }
    RequestScan();
}

void cSideChainRoutingDriver::Refresh(UBYTE param)
{
    const sNVRouting* record = nullptr;
    const void* data = nullptr;
    if (mRoutingRecipient)
        mRoutingRecipient->GetNVValueForParam(mChannel, mSideChainType, param, &data);
    record = static_cast<const sNVRouting*>(data);
    // A channel without that side chain has no record: it is reported as keying itself.
    const sNVRouting source = record ? *record : sNVRouting {};
    {
        std::lock_guard lock(mSelectionMutex);
        mSelectedIndex = source.index;
        mSelectedType = source.type;
    }
    // A self-keyed channel is reported under its own number, not the record's index: channel 5
    // with an all-zero record signals (5, 5, 0).
    if (source.type != kSelfKeyed)
        Q_EMIT UpdateRoutingDataSignal(mChannel, source.index, source.type);
    else
        Q_EMIT UpdateRoutingDataSignal(mChannel, mChannel, kSelfKeyed);
}

void cSideChainRoutingDriver::ActionTick()
{
    // Nothing to say before a channel is given.
    if (mSourceMessage.GetLength() < kParamMessageLength)
        return;
    // Channel 5 sends 9 for a selection of index 9 and type 13, but 5 when the type is 0, whatever
    // index is held.
    UWORD value = mChannel;
    {
        std::lock_guard lock(mSelectionMutex);
        if (mSelectedType != kSelfKeyed)
            value = mSelectedIndex;
    }
    if (!FitsInByte("cSideChainRoutingDriver", "Key channel", value))
        return;
    mSourceMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    SendMessage(mSourceMessage);
}

void cSideChainRoutingDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsParamMessage(message))
        return;
    const UBYTE* data = message.GetData();
    switch (data[PARAM_BYTE_DEST]) {
    case DEST_ROUTER:
        // A route names its destination in the value bytes, type high and index low.
        if (IsRouteChange(data) && data[PARAM_BYTE_VALUE_HI] == mSideChainType && data[PARAM_BYTE_VALUE_LO] == mChannel)
            Refresh(data[PARAM_BYTE_PARAM]);
        return;
    case DEST_SCENEMANAGER:
        if (IsSceneRecall(data))
            Refresh(13);
        return;
    case DEST_REGISTRY:
        if (data[PARAM_BYTE_PARAM] == PARAM_BASE_NV_UPDATE)
            Refresh(13);
        return;
    default: return;
    }
}
