/*
 * Moves assignments between an editor and the console for both traits. Queue collects edits under
 * mMutex, and ActionTick takes them all, then serialises, sends and announces each in turn.
 * Messages from the protocol go through EntrypointMessage to RefreshOne or RefreshAll, which drop
 * the edits they overtake before announcing. Reads of the state go through mRecipient under the
 * dispatch lock, while mMutex covers the queue alone.
 */
#include "drivers/surface/SoftControlDriverBase.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/values/RecallParams.h"

#include <algorithm>

template <class tTraits>
cSoftControlDriverBase<tTraits>::cSoftControlDriverBase(eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle, tTraits::kName)
{
    PrepareParamMessage(mMessage, tTraits::kDest, tTraits::kParam, 0, 0, tTraits::kMessageLength);
    for (UWORD index = 0; index < kCount; ++index)
        AddToInformList(tTraits::kDest, tTraits::kParam, index);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(tTraits::kDest);
}

template <class tTraits> cSoftControlDriverBase<tTraits>::~cSoftControlDriverBase() = default;

template <class tTraits> const char* cSoftControlDriverBase<tTraits>::GetName() const
{
    return tTraits::kName;
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::ReadAll(tRecords& out) const
{
    cBrioSystemLocker lock;
    for (UWORD index = 0; index < kCount; ++index) {
        // Reset for each index, so an index without stored data yields a default record and not
        // its neighbour's.
        const void* data = nullptr;
        if (mRecipient)
            mRecipient->GetNVValueForParam(index, 0, tTraits::kParam, &data);
        out[index] = data ? *static_cast<const tRecord*>(data) : tRecord {};
    }
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::Queue(const tChange* changes, qsizetype count)
{
    bool queued = false;
    {
        std::lock_guard lock(mMutex);
        for (qsizetype i = 0; i < count; ++i) {
            // ActionTick narrows the index to a UBYTE, so this test must come first: 256 would
            // otherwise turn into 0 and overwrite the first assignment.
            if (changes[i].index >= 0 && changes[i].index < kCount) {
                mQueue.push_back(changes[i]);
                queued = true;
            } else {
                BRIO_LOG_ERROR("%s::%s Index:%d out of range, change dropped", tTraits::kName, tTraits::kQueueName,
                    int(changes[i].index));
            }
        }
    }
    if (queued)
        RequestScan();
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::ClearQueuedChanges()
{
    std::lock_guard lock(mMutex);
    mQueue.clear();
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::RefreshAll()
{
    ClearQueuedChanges();
    AllAssignmentsChanged();
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::RefreshOne(UBYTE index)
{
    if (index >= kCount) {
        BRIO_LOG_ERROR("%s::%s Index:%d out of range", tTraits::kName, tTraits::kRefreshName, int(index));
        return;
    }
    {
        // Only this index's edits are overtaken; the others still go out.
        std::lock_guard lock(mMutex);
        // With edits for 3, 5 and 3 queued, a refresh of 3 leaves just the one for 5.
        std::erase_if(mQueue, [index](const tChange& change) { return change.index == index; });
    }
    tRecord assignment;
    {
        cBrioSystemLocker lock;
        const void* data = nullptr;
        if (mRecipient)
            mRecipient->GetNVValueForParam(index, 0, tTraits::kParam, &data);
        // Nothing to announce, though the queued edits for this index are already gone.
        if (!data)
            return;
        // Copied while the lock is held, so the announcement below works on a local record after
        // this scope has ended.
        assignment = *static_cast<const tRecord*>(data);
    }
    AssignmentChanged(index, assignment);
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, tTraits::kName))
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (dest == tTraits::kDest) {
        if (param == tTraits::kParam)
            RefreshOne(message[PARAM_BYTE_CHANNEL]);
        return;
    }
    if (IsRefreshMessage(dest, param, {PARAM_BASE_NV_UPDATE}))
        RefreshAll();
}

template <class tTraits> void cSoftControlDriverBase<tTraits>::ActionTick()
{
    std::vector<tChange> taken;
    {
        std::lock_guard lock(mMutex);
        taken.swap(mQueue);
    }
    mMessage[PARAM_BYTE_PARAM] = tTraits::kParam;
    for (const tChange& change : taken) {
        const UBYTE index = UBYTE(change.index);
        // One message buffer serves the whole batch: each pass overwrites it with the next record
        // and index. Two edits of one index both go out, the later one last.
        change.assignment.Serialise(index, mMessage);
        SendMessage(mMessage);
        AssignmentChanged(index, change.assignment);
    }
}

// The member definitions live in this source file and the header declares both instances extern,
// so another traits type needs its own line here to link.
template class cSoftControlDriverBase<sSoftKeyDriverTraits>;
template class cSoftControlDriverBase<sSoftRotaryDriverTraits>;
