/*
 * Holds what value drivers have in common: registering for changes, checking messages, building
 * them and deciding when a value must be read again. In cCommonDriverBase, EntrypointMessage
 * offers a readable message to HandleParamMessage first, and only one it declines goes on to
 * OtherBrioMessage, which may call Refresh. The free functions take the object or message as an
 * argument, so a driver can use them without that class.
 */
#include "drivers/values/CommonDriverBase.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "drivers/values/RecallParams.h"

#include <algorithm>

// Does nothing without a system. Each key added here must also be removed in
// RemoveCommonRecallKeys.
void AddCommonRecallKeys(cBrioObject* object)
{
    if (cBrioSystem* system = GetBrioSystem()) {
        system->AddToInformList(object, DEST_SCENEMANAGER, kSceneRecalled);
        system->AddToInformList(object, DEST_SCENEMANAGER, kSceneDataRecalled);
        system->AddToInformList(object, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }
}

void RemoveCommonRecallKeys(cBrioObject* object)
{
    // A driver that outlives the system at exit has no lists left to leave.
    if (cBrioSystem* system = GetBrioSystem()) {
        system->RemoveFromInformList(object, DEST_SCENEMANAGER, kSceneRecalled);
        system->RemoveFromInformList(object, DEST_SCENEMANAGER, kSceneDataRecalled);
        system->RemoveFromInformList(object, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }
}

// The caller supplies the registry parameters it cares about, while the scene parameters are
// fixed. Another destination is logged and causes no refresh.
bool IsRefreshMessage(UBYTE dest, UBYTE param, std::initializer_list<UBYTE> registryParams)
{
    switch (dest) {
    case DEST_REGISTRY: return std::find(registryParams.begin(), registryParams.end(), param) != registryParams.end();
    case DEST_SCENEMANAGER: return param == kSceneDataRecalled || param == kSceneRecalled;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return false;
    }
}

void AddValueKeys(cVoDriverBase& driver, bool useChannel, UBYTE dest, UBYTE param, UBYTE channel, UBYTE recallChannel)
{
    // Without a channel the value is registered on channel 0 and gets no recall keys, whatever
    // recallChannel says.
    if (!useChannel) {
        driver.AddToInformList(dest, param, 0);
        return;
    }
    driver.AddToInformList(dest, param, channel);
    // 255 means no recall channel. It can differ from the value's own channel, so it is passed
    // separately.
    if (recallChannel != 255) {
        driver.AddToInformList(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, recallChannel);
        driver.AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, recallChannel);
    }
}

bool IsReadableParamMessage(const cBrioMessage& message, const char* who)
{
    // Another message type is a normal case and stays silent; only a short parameter message is
    // logged.
    if (message.mType != Ov_MT_PARAM)
        return false;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", who, unsigned(message.GetLength()));
        return false;
    }
    return true;
}

void PrepareParamMessage(cBrioMessage& message, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, ULONG length)
{
    message.mType = Ov_MT_PARAM;
    message.mLongForm = length > kParamMessageLength ? 1 : 0;
    message.SetLength(length);
    // Length and contents are settled before the header bytes are written. The value bytes are
    // left to the caller.
    message.Clear();
    message[PARAM_BYTE_DEST_AGAIN] = dest;
    message[PARAM_BYTE_DEST] = dest;
    message[PARAM_BYTE_PARAM] = param;
    message[PARAM_BYTE_CHANNEL] = channel;
    message[PARAM_BYTE_MIX] = mix;
}

cCommonDriverBase::cCommonDriverBase(eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
{
    // During construction a derived override is not reached, so a derived class has to add its own
    // keys itself.
    cCommonDriverBase::AddCommonInformLists();
}

cCommonDriverBase::~cCommonDriverBase()
{
    cCommonDriverBase::RemoveCommonInformLists();
}

const char* cCommonDriverBase::GetName() const
{
    return "cCommonDriverBase";
}

// False means not handled, so without an override messages go on to the refresh check.
bool cCommonDriverBase::HandleParamMessage(const UBYTE*)
{
    return false;
}

void cCommonDriverBase::AddCommonInformLists()
{
    AddCommonRecallKeys(this);
}

void cCommonDriverBase::RemoveCommonInformLists()
{
    RemoveCommonRecallKeys(this);
}

void cCommonDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cCommonDriverBase"))
        return;
    const UBYTE* data = message.GetData();
    if (HandleParamMessage(data))
        return;
    OtherBrioMessage(data[PARAM_BYTE_DEST], data);
}

void cCommonDriverBase::OtherBrioMessage(UBYTE dest, const UBYTE* data)
{
    if (IsRefreshMessage(dest, data[PARAM_BYTE_PARAM],
            {PARAM_BASE_LIB_RECALL, PARAM_BASE_COPY_PASTE_RESET, kChannelDataReplaced, PARAM_BASE_NV_UPDATE}))
        Refresh(false);
}

bool ResolveLowDataParam(cRecipientBase* recipient, const char* who, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix,
    bool& useChannel, bool& filterMix)
{
    // A null recipient counts as not low-data and leaves both flags alone.
    if (!recipient || !recipient->IsLowDataParam(param))
        return false;
    if (useChannel) {
        BRIO_LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't have a channel", who, int(channel),
            int(mix), int(param), int(dest));
        // The caller's flag is corrected after logging, so the registration goes on without a
        // channel instead of failing.
        useChannel = false;
    }
    if (filterMix) {
        BRIO_LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't filter mix", who, int(channel),
            int(mix), int(param), int(dest));
        filterMix = false;
    }
    return true;
}
