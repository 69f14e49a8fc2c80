/*
 * Mirrors the live state's AMM assignments in a local table and sends queued edits to the AMM
 * destination. An edit passes from Queue through RequestScan to ActionTick, which sends it and
 * reads the state back; console messages, recalls and NV updates reach the table through
 * EntrypointMessage. Messages only say what to look at, and the values come from the live state.
 * The pending list has its own mutex, while outside readers of the table and count take the system
 * lock.
 */
#include "drivers/channels/QtAmmAssignDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

#include <cstring>

namespace {

const sNVData* LiveStateRecord()
{
    cBrioSystem* system = GetBrioSystem();
    const cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}

} // namespace

cQtAmmAssignDriver::cQtAmmAssignDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    // The message is reused for each change: ActionTick overwrites only the parameter, channel and
    // value bytes, so the rest has to be prepared here.
    PrepareParamMessage(mMessage, DEST_AMM, kAssignParam, 0, 0);
    for (UWORD i = 0; i < kAmmChannels; ++i) {
        AddToInformList(DEST_AMM, kAssignParam, i);
        AddToInformList(DEST_AMM, kUnassignParam, i);
    }
    AddToInformList(DEST_AMM, kCountParam, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Receivers can connect only after construction, so an owner gets the starting values from
    // GetAssignments and AmmCount.
    RefreshAll(true);
}

cQtAmmAssignDriver::~cQtAmmAssignDriver() = default;

UBYTE cQtAmmAssignDriver::StateAssign(unsigned ammChannel)
{
    const sNVData* state = LiveStateRecord();
    if (!state || ammChannel >= kAmmChannels)
        return kUnassigned;
    const sNVAmm& amm = state->amm;
    // Bit n of weightMask decides whether entry n of channelList counts. With bit 5 clear, channel
    // 5 reads as 255 even if channelList[5] holds 12.
    return ((amm.weightMask >> ammChannel) & 1u) ? amm.channelList[ammChannel] : kUnassigned;
}

void cQtAmmAssignDriver::Queue(UBYTE ammChannel, UBYTE inputChannel, const char* caller)
{
    if (ammChannel >= kAmmChannels) {
        BRIO_LOG_ERROR("cQtAmmAssignDriver::%s - AmmChannel:%d out of range", caller, int(ammChannel));
        return;
    }
    {
        // The change is appended before the scan is requested, so the tick finds it. The mutex is
        // released first, because RequestScan takes locks of its own.
        QMutexLocker lock(&mPendingMutex);
        mPending.push_back({ammChannel, inputChannel});
    }
    RequestScan();
}

void cQtAmmAssignDriver::Assign(UBYTE ammChannel, UBYTE inputChannel)
{
    Queue(ammChannel, inputChannel, "Assign");
}

void cQtAmmAssignDriver::Unassign(UBYTE ammChannel)
{
    Queue(ammChannel, kUnassigned, "Unassign");
}

void cQtAmmAssignDriver::GetAssignments(UBYTE out[kAmmChannels]) const
{
    cBrioSystemLocker lock;
    std::memcpy(out, mAssignments, sizeof(mAssignments));
}

UBYTE cQtAmmAssignDriver::AmmCount() const
{
    cBrioSystemLocker lock;
    return mAmmCount;
}

// The channel must be below 48, as the table is written without a check; both callers pass a
// checked number. A signal goes out even when the assignment is the same as before.
void cQtAmmAssignDriver::Follow(UBYTE ammChannel)
{
    const UBYTE input = StateAssign(ammChannel);
    mAssignments[ammChannel] = input;
    if (input == kUnassigned)
        Q_EMIT UnassignSignal(ammChannel);
    else
        Q_EMIT AssignSignal(ammChannel, input);
}

void cQtAmmAssignDriver::RefreshAll(bool force)
{
    bool changed = false;
    for (unsigned i = 0; i < kAmmChannels; ++i) {
        const UBYTE input = StateAssign(i);
        if (input != mAssignments[i]) {
            mAssignments[i] = input;
            changed = true;
        }
    }
    const sNVData* state = LiveStateRecord();
    // Without a live state the last count is kept, whereas the loop above has read each channel as
    // unassigned.
    const UBYTE count = state ? state->amm.param15 : mAmmCount;
    if (count != mAmmCount) {
        mAmmCount = count;
        Q_EMIT ResetSignal(count);
    } else if (changed || force) {
        Q_EMIT ResetSignal(mAmmCount);
    }
}

void cQtAmmAssignDriver::ActionTick()
{
    std::vector<sPendingChange> changes;
    {
        // Swapping the whole list out keeps the mutex free during the sends. A change queued
        // meanwhile stays in mPending for a later tick.
        QMutexLocker lock(&mPendingMutex);
        changes.swap(mPending);
    }
    for (const sPendingChange& change : changes) {
        // The comparison uses the state at this moment, not at queueing. If input 7 is queued
        // twice for channel 3 and the state takes the first, the second finds 7 already there and
        // is not sent.
        const UBYTE before = StateAssign(change.ammChannel);
        if (change.inputChannel == before)
            continue;
        const bool unassign = change.inputChannel == kUnassigned;
        mMessage[PARAM_BYTE_PARAM] = unassign ? kUnassignParam : kAssignParam;
        mMessage[PARAM_BYTE_CHANNEL] = change.ammChannel;
        mMessage[PARAM_BYTE_VALUE_LO] = unassign ? 0 : change.inputChannel;
        mMessage[PARAM_BYTE_VALUE_HI] = 0;
        SendMessage(mMessage);
        // The recipient has applied or refused the change by now; the sender is not
        // informed of its own message, so the driver reports what the state holds.
        if (StateAssign(change.ammChannel) != before)
            Follow(change.ammChannel);
    }
}

void cQtAmmAssignDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cQtAmmAssignDriver"))
        return;
    const UBYTE* data = message.GetData();
    const UBYTE dest = data[PARAM_BYTE_DEST];
    const UBYTE param = data[PARAM_BYTE_PARAM];
    if (dest == DEST_AMM) {
        switch (param) {
        case kAssignParam:
        case kUnassignParam: {
            const UBYTE ammChannel = data[PARAM_BYTE_CHANNEL];
            if (ammChannel >= kAmmChannels) {
                BRIO_LOG_ERROR(
                    "cQtAmmAssignDriver::%s - AmmChannel:%d out of range", "EntrypointMessage", int(ammChannel));
                return;
            }
            // Both parameters end here, because Follow picks the signal from the state: an assign
            // message is reported as unassigned when the state holds no input for the channel.
            Follow(ammChannel);
            return;
        }
        case kCountParam: RefreshAll(false); return;
        default: return;
        }
    }
    // An NV update forces a ResetSignal even when nothing differs; the recalls report only a
    // difference.
    if (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE)
        RefreshAll(true);
    else if (IsRefreshMessage(dest, param, {}))
        RefreshAll(false);
}
