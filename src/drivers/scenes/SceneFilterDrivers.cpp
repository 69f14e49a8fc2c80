/*
 * Holds the value of single filter switches and carries changes in both directions. SetLocal is
 * the one place where a value is stored, and its result tells setValue whether anything changed. A
 * scene driver passes a change on to its dispatch and ignores console messages, while a global
 * driver asks for a scan, sends its own message in ActionTick and rereads the recipient on
 * notifications.
 */
#include "drivers/scenes/SceneFilterDrivers.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/scenes/SceneFilterDriverDispatch.h"
#include "mirror/scenes/SceneFilterRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"

cSceneFilterRecipient* SceneFilterRecipientOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cSceneFilterRecipient*>(system->GetRecipient(DEST_SCENEFILTER)) : nullptr;
}

cQtSceneFilterDriverBase::cQtSceneFilterDriverBase(UWORD item)
    : iQtValueDriverInterface(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mItem(item)
{
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

cQtSceneFilterDriverBase::~cQtSceneFilterDriverBase() = default;

UWORD cQtSceneFilterDriverBase::value()
{
    std::lock_guard lock(mValueLock);
    return mValue;
}

bool cQtSceneFilterDriverBase::SetLocal(UWORD value)
{
    {
        // Comparison and store share one lock, which is released before the signal: a handler that
        // calls value() would otherwise block on the same mutex.
        std::lock_guard lock(mValueLock);
        if (value == mValue)
            return false;
        mValue = value;
    }
    Q_EMIT valueChanged();
    return true;
}

void cQtSceneFilterDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if ((dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE)
        || (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)))
        Refresh();
}

cQtSceneFilterDriver::cQtSceneFilterDriver(UWORD item, cQtSceneFilterDriverDispatchBase* dispatch)
    : cQtSceneFilterDriverBase(item)
    , mDispatch(dispatch)
{
    if (mDispatch)
        mDispatch->AttachDriver(this);
}

cQtSceneFilterDriver::~cQtSceneFilterDriver()
{
    // The dispatch holds raw pointers, so the driver must take itself out before it is gone; a
    // non-null dispatch has to outlive its drivers.
    if (mDispatch)
        mDispatch->DetachDriver(this);
}

void cQtSceneFilterDriver::setValue(UWORD value)
{
    // A write of 5 becomes 1, and if 1 is already held nothing is reported.
    value = Normalised(value);
    if (!SetLocal(value) || !mDispatch)
        return;
    mDispatch->SetFilterItem(mItem, UBYTE(value));
    mDispatch->ShowOnOtherDrivers(this, value);
}

// The base constructor subscribes this driver too; doing nothing here keeps a recall from
// replacing edits not yet committed.
void cQtSceneFilterDriver::EntrypointMessage(cBrioMessage&) {}

void cQtSceneFilterDriver::Refresh() {}

cQtGlobalFilterDriver::cQtGlobalFilterDriver(UWORD item)
    : cQtSceneFilterDriverBase(item)
{
    AddToInformList(DEST_SCENEFILTER, cSceneFilterRecipient::PARAM_SCENEFILTER_ITEM, item);
    mMessage = cBrioMessage(kParamMessageLength, Ov_MT_PARAM);
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEFILTER;
    mMessage[PARAM_BYTE_DEST] = DEST_SCENEFILTER;
    mMessage[PARAM_BYTE_PARAM] = cSceneFilterRecipient::PARAM_SCENEFILTER_ITEM;
    // The page opens on the live filter, not on zeros until the next state change.
    Refresh();
}

cQtGlobalFilterDriver::~cQtGlobalFilterDriver() = default;

void cQtGlobalFilterDriver::setValue(UWORD value)
{
    // Writing 1 and then 0 before the tick sends just the 0, because ActionTick reads the value
    // when it runs.
    if (SetLocal(Normalised(value)))
        RequestScan();
}

void cQtGlobalFilterDriver::ActionTick()
{
    mMessage[PARAM_BYTE_VALUE_LO] = UBYTE(mItem);
    mMessage[PARAM_BYTE_VALUE_HI] = UBYTE(value());
    SendMessage(mMessage);
}

void cQtGlobalFilterDriver::Refresh()
{
    const cSceneFilterRecipient* recipient = SceneFilterRecipientOfSystem();
    if (!recipient)
        return;
    // For this parameter the return value is itself the item's state, so no data pointer is
    // passed. SetLocal, unlike setValue, requests no scan, so what was read is not sent back.
    SetLocal(recipient->GetNVValueForParam(mItem, 0, cSceneFilterRecipient::PARAM_SCENEFILTER_ITEM, nullptr) ? 1 : 0);
}

void cQtGlobalFilterDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    if (message[PARAM_BYTE_DEST] == DEST_SCENEFILTER) {
        if (message[PARAM_BYTE_PARAM] == cSceneFilterRecipient::PARAM_SCENEFILTER_ITEM)
            Refresh();
        return;
    }
    cQtSceneFilterDriverBase::EntrypointMessage(message);
}
