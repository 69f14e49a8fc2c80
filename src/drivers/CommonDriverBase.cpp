/*
 * Sorts incoming parameter messages for a driver that holds values. EntrypointMessage checks type
 * and length, offers the message to HandleParamMessage, and passes what that declines to
 * OtherBrioMessage, which calls Refresh when a block of state has changed. The constructor and
 * destructor join and leave the inform lists that bring the recall and update messages.
 */
#include "drivers/CommonDriverBase.h"

#include "core/BrioProtocol.h"
#include "core/BrioSystem.h"
#include "core/Logger.h"

namespace {
constexpr UBYTE kSceneDataRecalled = 2;
constexpr UBYTE kSceneRecalled = 3;
constexpr UBYTE kChannelDataReplaced = PARAM_BASE_GANG;
} // namespace

cCommonDriverBase::cCommonDriverBase(eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
{
    // Named with its class because a virtual call from a constructor would not reach a derived
    // override anyway; a derived class must add its own lists itself. The destructor is bound in
    // the same way.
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

bool cCommonDriverBase::HandleParamMessage(const UBYTE*)
{
    // Claims nothing by default, so each message goes on to OtherBrioMessage.
    return false;
}

void cCommonDriverBase::AddCommonInformLists()
{
    if (cBrioSystem* system = GetBrioSystem()) {
        system->AddToInformList(this, DEST_SCENEMANAGER, kSceneRecalled);
        system->AddToInformList(this, DEST_SCENEMANAGER, kSceneDataRecalled);
        system->AddToInformList(this, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }
}

void cCommonDriverBase::RemoveCommonInformLists()
{
    // A driver that outlives the system at exit has no lists left to leave.
    if (cBrioSystem* system = GetBrioSystem()) {
        system->RemoveFromInformList(this, DEST_SCENEMANAGER, kSceneRecalled);
        system->RemoveFromInformList(this, DEST_SCENEMANAGER, kSceneDataRecalled);
        system->RemoveFromInformList(this, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }
}

void cCommonDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    // Checked before the payload is handed on, because the code below reads bytes by fixed
    // position.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "cCommonDriverBase", unsigned(message.GetLength()));
        return;
    }
    const UBYTE* data = message.GetData();
    if (HandleParamMessage(data))
        return;
    OtherBrioMessage(data[PARAM_BYTE_DEST], data);
}

void cCommonDriverBase::OtherBrioMessage(UBYTE dest, const UBYTE* data)
{
    const UBYTE param = data[PARAM_BYTE_PARAM];
    switch (dest) {
    case DEST_REGISTRY:
        // The channel is not looked at here: a library recall that reaches the driver makes it
        // read again whichever channel the message names.
        if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_COPY_PASTE_RESET || param == kChannelDataReplaced
            || param == PARAM_BASE_NV_UPDATE)
            Refresh(false);
        return;
    case DEST_SCENEMANAGER:
        if (param == kSceneDataRecalled || param == kSceneRecalled)
            Refresh(false);
        return;
    // A derived driver that listens to another destination has to claim those messages in
    // HandleParamMessage, or they are logged here as errors.
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}
