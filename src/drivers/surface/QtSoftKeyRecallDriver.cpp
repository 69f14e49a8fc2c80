/*
 * Sends presses of one soft key and tracks its assignment. setValue, on the GUI thread, appends to
 * mPending and requests a scan; ActionTick takes the whole list and sends one message per entry.
 * In the other direction, Refresh reads the assignment from the state and EntrypointMessage takes
 * it from reports, both storing it in mSoftKey before emitting softKeyChanged. mMutex guards just
 * the pending list and its flag, while mSoftKey relies on the dispatch lock.
 */
#include "drivers/surface/QtSoftKeyRecallDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/values/RecallParams.h"

namespace {
constexpr UBYTE kSoftKeyAssign = 12;
constexpr UBYTE kSoftKeys = 32;
constexpr ULONG kPressStateByte = PARAM_BYTE_VALUE_HI;
} // namespace

cQtSoftKeyRecallDriver::cQtSoftKeyRecallDriver(UBYTE softKeyIndex, eBrioObjectScanStyle scanStyle)
    : QObject(nullptr)
    , cVoDriverBase(scanStyle, "cQtSoftKeyRecallDriver")
    , mSoftKeyIndex(softKeyIndex)
{
    if (IsKey())
        AddToInformList(DEST_SOFTKEY, kSoftKeyAssign, mSoftKeyIndex);
    else
        BRIO_LOG_ERROR("%s Invalid Key:%d, it will send nothing", "cQtSoftKeyRecallDriver", int(mSoftKeyIndex));
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Built once: destination, parameter and key index stay as set here, and ActionTick rewrites
    // just the press-state byte before each send.
    PrepareParamMessage(mMessage, DEST_SOFTKEY, PARAM_SOFTKEY_PRESS, mSoftKeyIndex, 0);
    mMessage[kPressStateByte] = 1;
    connect(this, &cQtSoftKeyRecallDriver::softKeyChanged, this, &cQtSoftKeyRecallDriver::updateName);
    Refresh(true);
}

cQtSoftKeyRecallDriver::~cQtSoftKeyRecallDriver() = default;

const char* cQtSoftKeyRecallDriver::GetName() const
{
    return "cQtSoftKeyRecallDriver";
}

bool cQtSoftKeyRecallDriver::IsKey() const
{
    return mSoftKeyIndex < kSoftKeys;
}

void cQtSoftKeyRecallDriver::setValue(UWORD value)
{
    if (!IsKey()) {
        BRIO_LOG_ERROR("%s Invalid Key:%d, press dropped", "cQtSoftKeyRecallDriver::setValue", int(mSoftKeyIndex));
        return;
    }
    // A driver that is never ticked would only pile the presses up.
    if (ScanStyle() == BRIO_OBJ_SCAN_NEVER)
        return;
    {
        std::lock_guard lock(mMutex);
        // Appends rather than overwrites: writing 1 and then 0 before a tick leaves {true, false},
        // so a quick tap still sends both press and release.
        mPending.push_back(value != 0);
        mPendingFlag = true;
    }
    RequestScan();
}

void cQtSoftKeyRecallDriver::ActionTick()
{
    if (ScanStyle() == BRIO_OBJ_SCAN_NEVER)
        return;
    std::vector<bool> taken;
    {
        std::lock_guard lock(mMutex);
        if (!mPendingFlag)
            return;
        mPendingFlag = false;
        // The swap empties mPending in one step and lets the sends below run without the mutex; a
        // press queued meanwhile sets the flag again and goes out on a later tick.
        taken.swap(mPending);
    }
    for (const bool pressed : taken) {
        mMessage[kPressStateByte] = pressed ? 1 : 0;
        SendMessage(mMessage);
    }
}

void cQtSoftKeyRecallDriver::Refresh(bool)
{
    cBrioSystemLocker lock; // held already on the dispatch thread and by the creator
    const void* data = nullptr;
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(DEST_SOFTKEY);
    if (mRecipient)
        mRecipient->GetNVValueForParam(mSoftKeyIndex, 0, kSoftKeyAssign, &data);
    // With no recipient or no stored value, the previous copy stays and nothing is announced.
    if (!data)
        return;
    mSoftKey = *static_cast<const sNVSoftKey*>(data);
    Q_EMIT softKeyChanged(mSoftKey);
}

void cQtSoftKeyRecallDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cQtSoftKeyRecallDriver"))
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (dest == DEST_SOFTKEY) {
        if (param != kSoftKeyAssign || message[PARAM_BYTE_CHANNEL] != mSoftKeyIndex)
            return;
        const sNVSoftKey reported = sNVSoftKey::FromMessage(message);
        // A report equal to the copy already held ends here, so repeated reports emit nothing.
        if (reported == mSoftKey)
            return;
        mSoftKey.AssignFrom(reported);
        Q_EMIT softKeyChanged(mSoftKey);
        return;
    }
    if (IsRefreshMessage(dest, param, {PARAM_BASE_NV_UPDATE}))
        Refresh(false);
}

void cQtSoftKeyRecallDriver::updateName(sNVSoftKey) {}
