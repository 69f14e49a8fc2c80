/*
 * Routes protocol messages to a table of recipients and ticks registered objects. Posts from any
 * thread are copied into a ring; ProcessMessages takes them out in order and passes them to
 * SendLocalMessage without a sender, while direct senders call that function themselves. Tick
 * scans can arrive as parameter messages of destination 0, which the system handles as its own
 * recipient. One recursive mutex each guards dispatch, queue and object lists, and a recall loads
 * the live state before it tells the recipients.
 */
#include "core/system/BrioSystem.h"

#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioMessagePool.h"
#include "core/system/EntryPointInterface.h"
#include "core/Logger.h"
#include "core/system/NVDataInterface.h"

#include <algorithm>

namespace {
using tLock = std::unique_lock<std::recursive_mutex>;
} // namespace

cBrioSystem::cBrioSystem(cBoxInfo* boxInfo)
    : cRegistryRecipient(nullptr)
    , mBoxInfo(boxInfo ? boxInfo : new cBoxInfo)
{
    tLock queueLock(mQueueMutex);
    tLock listsLock(mListsMutex);
    mMessagePool = std::make_unique<cBrioMessagePool>();
    mNullRecipient = std::make_unique<cNullRecipient>();
    // Empty destinations share one null recipient, so the dispatcher can call through an entry
    // without a null check.
    mRecipients.fill(mNullRecipient.get());
}

cBrioSystem::~cBrioSystem()
{
    {
        tLock listsLock(mListsMutex);
        mTickList1.items.clear();
        mTickList2.items.clear();
        for (auto& list : mOnRequestLists)
            list.items.clear();
    }
    {
        tLock queueLock(mQueueMutex);
        // From here on AddMessageToMessageBuffer finds no pool and refuses posts.
        mMessagePool.reset();
    }
    // Needs the null recipient still alive, since emptied entries are compared with it and pointed
    // at it. The global pointer is cleared last, so objects destroyed along the way can still
    // deregister.
    DeleteRecipients();
    mResponderChain.reset();
    mNullRecipient.reset();
    if (GetBrioSystem() == this)
        SetBrioSystem(nullptr);
}

void cBrioSystem::DeleteRecipients()
{
    for (cRecipientBase*& entry : mRecipients) {
        if (entry && entry != mNullRecipient.get() && entry != this)
            delete entry;
        // Each entry is reset as soon as its recipient is gone, which makes a second call
        // harmless. The system's own entry is only reset, not deleted.
        entry = mNullRecipient.get();
    }
}

void cBrioSystem::AttachLiveState(cNVData* state, iNVDataInterface* stateInterface)
{
    SetNVData(state);
    mLiveState = stateInterface;
    SetLiveStateInterface(stateInterface);
}

// ---- dispatch -------------------------------------------------------------

void cBrioSystem::SendLocalMessage(cBrioMessage& message, cBrioObject* sender)
{
    // Recursive, so a recipient may send further messages from inside its entry point on the same
    // thread.
    tLock dispatchLock(mDispatchMutex);
    cRecipientBase* registry = mRecipients[DEST_REGISTRY];

    switch (message.mType) {
    case Ov_MT_DISCOVERY_REPLY:
    case Ov_MT_LED_STATE:
    case Ov_MT_FEATURE_SET_REPLY:
    case Ov_MT_INPUT_METERS:
    case Ov_MT_OUTPUT_METERS:
    case Ov_MT_RTA_METERS:
    case 23:
    case 24:
    case Ov_MT_TIME_REQUEST: registry->Inform(message, nullptr); return;
    case Ov_MT_SYNC_REPLY:
        // Inform runs to its end before the entry point hands the reply to the live state.
        registry->Inform(message, nullptr);
        registry->EntrypointMessage(message, sender);
        return;
    case Ov_MT_KEEP_ALIVE: return;
    case Ov_MT_PARAM: {
        if (message.GetLength() < kParamMessageLength) {
            BRIO_LOG_ERROR("%s - Parameter message too short %u", "SendLocalMessage", message.GetLength());
            return;
        }
        const UBYTE destination = message[PARAM_BYTE_DEST];
        // With 120 destinations, 119 is the last one routed and 120 is logged.
        if (destination < kRegistryDestinationCount)
            mRecipients[destination]->EntrypointMessage(message, sender);
        else
            BRIO_LOG_ERROR("%s - Destination out of range %d", "SendLocalMessage", int(destination));
        // A sender marks a change made in this program, which has to reach the console and the
        // responders too, even when its destination has no entry here. Queued messages come with a
        // null sender and stay local, so they are not echoed to the console.
        if (sender) {
            ::SendMessageToUnit(message);
            if (mResponderChain)
                mResponderChain->EntrypointMessage(message, sender);
        }
        return;
    }
    default:
        if (!SendUnhandledLocalMessage(message, sender))
            BRIO_LOG_ERROR("cBrioSystem::SendLocalMessage Unhandled Message.mType:%d", int(message.mType));
        return;
    }
}

void cBrioSystem::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    // Tested before the parameter check below, which would drop it because of its type.
    if (message.mType == Ov_MT_SYNC_REPLY) {
        if (mLiveState)
            mLiveState->EntrypointMessage(message);
        else
            BRIO_LOG_ERROR("%s - no live state for the sync reply", "cBrioSystem::EntrypointMessage");
        return;
    }
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;

    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_INIT:
        BRIO_LOG_ERROR("cBrioSystem::%s - PARAM_BASE_INIT Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_SHOW_RECALL:
        BRIO_LOG_ERROR("cBrioSystem::%s - PARAM_BASE_SHOW_RECALL Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_SCENE_RECALL:
        BRIO_LOG_ERROR("cBrioSystem::%s - PARAM_BASE_SCENE_RECALL Not implemented", "EntrypointMessage");
        break;
    case PARAM_BASE_USER_LOGIN:
        BRIO_LOG_ERROR("cBrioSystem::%s - PARAM_BASE_USER_LOGIN Not implemented", "EntrypointMessage");
        break;
    // Reached through the dispatcher, a scan runs with the dispatch mutex already held; the scan
    // locks it again, which the recursive mutex permits.
    case PARAM_BASE_TICK_SCAN_1: TickScan1(); break;
    case PARAM_BASE_TICK_SCAN_2: TickScan2(); break;
    case PARAM_BASE_NV_UPDATE: Inform(message, sender); break;
    default: break;
    }
}

void cBrioSystem::WaitForDispatchIdle()
{
    // Blocks until a dispatch on another thread has ended. Called from inside a dispatch it
    // returns at once, and it does not keep a new dispatch from starting afterwards.
    mDispatchMutex.lock();
    mDispatchMutex.unlock();
}

bool cBrioSystem::SendUnhandledLocalMessage(cBrioMessage&, cBrioObject*)
{
    return false;
}

void cBrioSystem::RecallSceneResult(bool, const char*) {}

// ---- queue ----------------------------------------------------------------

bool cBrioSystem::AddMessageToMessageBuffer(const cBrioMessage& message)
{
    tLock queueLock(mQueueMutex);
    if (!mMessagePool)
        return false;
    // One slot stays unused, so the ring holds at most 2057 messages. With the read index at 0 and
    // the write index at 2057, next is (2057 + 1) % 2058 = 0 and the post is refused.
    const ULONG next = (mWriteIndex + 1) % kRingSlots;
    if (next == mReadIndex) {
        // A full ring would look empty if the write index caught up: refuse instead.
        if (!mRingFullLogged)
            BRIO_LOG_ERROR("Message Queue Full, Message->GetLength() = %d", int(message.GetLength()));
        mRingFullLogged = true;
        return false;
    }
    // Taken only after the ring check, so a post refused for a full ring uses up no pool message.
    sBrioMessageList* node = mMessagePool->GetBrioMessageList(message.GetLength());
    if (!node) {
        if (!mPoolsFull)
            BRIO_LOG_ERROR("Message Pools Full, Message->GetLength() = %d", int(message.GetLength()));
        mPoolsFull = true;
        return false;
    }
    node->message = message;
    mRing[mWriteIndex] = node;
    mWriteIndex = next;
    return true;
}

void cBrioSystem::ProcessMessages()
{
    tLock queueLock(mQueueMutex);
    // Once running is cleared the loop ends after the current message; the rest stays in the ring
    // for a later call.
    while (mRunning.load() && mReadIndex != mWriteIndex) {
        sBrioMessageList* node = mRing[mReadIndex];
        mRing[mReadIndex] = nullptr;
        mReadIndex = (mReadIndex + 1) % kRingSlots;
        // The queue mutex is released for the dispatch, because the dispatch mutex must not be
        // taken under it and because recipients and other threads may post meanwhile. The slot is
        // already free by then.
        queueLock.unlock();
        SendLocalMessage(node->message, nullptr);
        queueLock.lock();
        // Returned only now, since the dispatched message lives inside the node.
        mMessagePool->ReturnBrioMessageList(node);
    }
    // A ring that overflows again after it has drained is logged again; a ring
    // kept full by a steady flood logs once instead of at every dequeue.
    if (mReadIndex == mWriteIndex)
        mRingFullLogged = false;
}

void cBrioSystem::SetRunning(bool running)
{
    mRunning.store(running);
}

bool cBrioSystem::IsRunning() const
{
    return mRunning.load();
}

ULONG cBrioSystem::QueuedMessageCount() const
{
    tLock queueLock(mQueueMutex);
    // Adding the ring size first keeps the unsigned difference from wrapping below zero. Write
    // index 3 and read index 2050 give (3 + 2058 - 2050) % 2058 = 11: eight slots up to the end
    // and three from the start.
    return (mWriteIndex + kRingSlots - mReadIndex) % kRingSlots;
}

void cBrioSystem::SetDispatchWaker(std::function<void()> waker)
{
    tLock queueLock(mQueueMutex);
    mWaker = std::move(waker);
}

void cBrioSystem::WakeDispatch()
{
    // Called under the queue mutex, without copying the waker: no allocation per
    // post, and the waker cannot be replaced while it runs. The waker must not take
    // the dispatch mutex.
    tLock queueLock(mQueueMutex);
    if (mWaker)
        mWaker();
}

// ---- tick lists -----------------------------------------------------------

void cBrioSystem::ListAdd(tObjectList& list, cBrioObject* object)
{
    // An object is listed at most once, so repeated requests give one tick, and ListRemove can
    // stop at the first match.
    if (std::find(list.items.begin(), list.items.end(), object) == list.items.end())
        list.items.push_back(object);
}

void cBrioSystem::ListRemove(tObjectList& list, cBrioObject* object)
{
    auto it = std::find(list.items.begin(), list.items.end(), object);
    if (it == list.items.end())
        return;
    if (list.scanning) {
        // Keep the scan's positions valid; the hole is compacted after the scan.
        *it = nullptr;
        list.holes = true;
    } else {
        list.items.erase(it);
    }
}

void cBrioSystem::ListCompact(tObjectList& list)
{
    // Inside a nested scan the holes stay until the outermost scan ends, as its position would
    // otherwise shift.
    if (list.scanning || !list.holes)
        return;
    list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
    list.holes = false;
}

void cBrioSystem::ListScan(tObjectList& list)
{
    // A count rather than a flag, because an ActionTick can start another scan of the same list on
    // this thread.
    ++list.scanning;
    // Index and size are read anew on each pass, since an ActionTick may add objects and move the
    // vector's storage; an object added that way is still ticked in this scan. If A in the list A,
    // B, C destroys B, the scan sees A, null, C and the list ends as A, C.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (cBrioObject* object = list.items[i])
            object->ActionTick();
    }
    --list.scanning;
    ListCompact(list);
}

void cBrioSystem::RegisterObject(cBrioObject* object)
{
    // Runs from the cBrioObject constructor, before the derived part exists, so it must call
    // nothing virtual on the object. Objects ticked on request enter a list only through
    // RequestScan.
    switch (object->ScanStyle()) {
    case BRIO_OBJ_SCAN_ON_TICK_1: AddToTickList1(object); break;
    case BRIO_OBJ_SCAN_ON_TICK_2: AddToTickList2(object); break;
    case BRIO_OBJ_SCAN_ON_TICK:
        AddToTickList1(object);
        AddToTickList2(object);
        break;
    default: break;
    }
}

void cBrioSystem::DeregisterObject(cBrioObject* object)
{
    // Waits for a scan on another thread to finish and is held across all removals. The functions
    // called here lock it again, which needs the recursive mutex.
    tLock listsLock(mListsMutex);
    RemoveFromTickList1(object);
    RemoveFromTickList2(object);
    // Any object may have asked for a scan, whatever its style.
    RemoveFromOnRequestLists(object);
}

void cBrioSystem::AddToTickList1(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    ListAdd(mTickList1, object);
}

void cBrioSystem::AddToTickList2(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    ListAdd(mTickList2, object);
}

void cBrioSystem::RemoveFromTickList1(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    ListRemove(mTickList1, object);
}

void cBrioSystem::RemoveFromTickList2(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    ListRemove(mTickList2, object);
}

void cBrioSystem::AddToOnRequestList(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    ListAdd(mOnRequestLists[mActiveOnRequest], object);
    // Zero means a request is waiting. It is set under the lists mutex that TickScan1 also holds,
    // so list and flag change together.
    mNoPendingRequest.store(0);
}

void cBrioSystem::RemoveFromOnRequestLists(cBrioObject* object)
{
    tLock listsLock(mListsMutex);
    for (auto& list : mOnRequestLists)
        ListRemove(list, object);
}

void cBrioSystem::TickScan1()
{
    // Dispatch comes before lists: an ActionTick may send a message, which takes the dispatch
    // mutex, and the opposite order could deadlock with a dispatch that changes the lists.
    tLock dispatchLock(mDispatchMutex);
    tLock listsLock(mListsMutex);
    ListScan(mTickList1);
    // Reads and resets the flag in one step; an old value of 1 means nobody has asked since the
    // last scan.
    if (mNoPendingRequest.exchange(1) == 1)
        return;
    tObjectList& requested = mOnRequestLists[mActiveOnRequest];
    // Switched before the scan, so an object that asks again from its ActionTick goes into the
    // other list and is ticked at the next scan. In the same list ListAdd would find it already
    // present, and the clear below would lose the request.
    mActiveOnRequest ^= 1;
    ListScan(requested);
    requested.items.clear(); // keeps its capacity: no allocation on later requests
    requested.holes = false;
}

void cBrioSystem::TickScan2()
{
    tLock dispatchLock(mDispatchMutex);
    tLock listsLock(mListsMutex);
    ListScan(mTickList2);
}

// ---- recipient table ------------------------------------------------------

void cBrioSystem::SetRecipient(UBYTE destination, cRecipientBase* recipient)
{
    if (destination >= kRegistryDestinationCount) {
        BRIO_LOG_ERROR("%s - Destination out of range %d", "SetRecipient", int(destination));
        // Ownership passes with the call even when it is refused, so the caller must not use the
        // recipient afterwards.
        if (recipient != this)
            delete recipient;
        return;
    }
    cRecipientBase*& entry = mRecipients[destination];
    // Setting the same recipient again must not delete it. A recipient may stand in one
    // destination only, since each entry is deleted separately.
    if (entry != mNullRecipient.get() && entry != this && entry != recipient)
        delete entry;
    entry = recipient ? recipient : mNullRecipient.get();
}

cRecipientBase* cBrioSystem::GetRecipient(UBYTE destination) const
{
    // Gives the null recipient for an empty or out-of-range destination, so the result is not
    // null; IsRecipientPresent tells the difference.
    return destination < kRegistryDestinationCount ? mRecipients[destination] : mNullRecipient.get();
}

bool cBrioSystem::IsRecipientPresent(UBYTE destination) const
{
    return destination < kRegistryDestinationCount && mRecipients[destination] != mNullRecipient.get();
}

void cBrioSystem::DeliverToRecipient(cBrioMessage& message)
{
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s - Parameter message too short %u", "DeliverToRecipient", message.GetLength());
        return;
    }
    const UBYTE destination = message[PARAM_BYTE_DEST];
    // Passes no sender and reaches neither console nor responders. It does not take the dispatch
    // mutex either, and an out-of-range destination is dropped without a log entry.
    if (destination < kRegistryDestinationCount)
        mRecipients[destination]->EntrypointMessage(message, nullptr);
}

void cBrioSystem::SetResponderChain(iEntryPointInterface* chain)
{
    // Deletes the chain held before; null just removes it.
    mResponderChain.reset(chain);
}

// ---- whole-state operations -------------------------------------------------

namespace {

void LogIncompatibleShow()
{
    static const char kRuler[] = "==========================================================================";
    static_assert(sizeof kRuler == 75);
    BRIO_LOG_ERROR("%s", kRuler);
    BRIO_LOG_ERROR("%s", "cBrioSystem::RecallShow() INCOMPATIBLE SHOW VERSION!!!, SHOW NOT LOADED  ");
    BRIO_LOG_ERROR("%s", kRuler);
}

} // namespace

bool cBrioSystem::RecallShow(const UBYTE* image, std::size_t length, bool sendPowerOn)
{
    if (!mLiveState) {
        BRIO_LOG_ERROR("%s - no live state", "RecallShow");
        return false;
    }
    // Loading comes before any announcement, so recipients hear of a show only once the live state
    // has accepted it. A refused image returns without an NV update.
    switch (mLiveState->LoadShowImage(image, length)) {
    case eNVLoadResult::Ok: break;
    case eNVLoadResult::BadCRC: BRIO_LOG_ERROR("%s CRC Fail!", "RecallShow"); return false;
    case eNVLoadResult::IncompatibleVersion: LogIncompatibleShow(); return false;
    default: BRIO_LOG_ERROR("%s - image refused", "RecallShow"); return false;
    }
    if (sendPowerOn)
        SendNVUpdate(0, NV_UPDATE_POWERON);
    SendNVUpdate(1, NV_UPDATE_SHOW);
    SendNVUpdate(2, NV_UPDATE_SHOW);
    return true;
}

bool cBrioSystem::RecallShow(const cScene* scene, bool sendPowerOn)
{
    if (!mLiveState || !scene) {
        BRIO_LOG_ERROR("%s - no live state or no scene", "RecallShow");
        return false;
    }
    // Unlike the packed image, a scene gets the same log text for each result other than Ok.
    if (mLiveState->LoadShow(*scene) != eNVLoadResult::Ok) {
        LogIncompatibleShow();
        return false;
    }
    if (sendPowerOn)
        SendNVUpdate(0, NV_UPDATE_POWERON);
    SendNVUpdate(1, NV_UPDATE_SHOW);
    SendNVUpdate(2, NV_UPDATE_SHOW);
    return true;
}

bool cBrioSystem::RecallScene(const cScene* scene)
{
    // A missing live state or scene is turned into InvalidScene, so it is logged and reported like
    // a scene that was refused.
    const eNVLoadResult result = (mLiveState && scene) ? mLiveState->RecallScene(*scene) : eNVLoadResult::InvalidScene;
    switch (result) {
    case eNVLoadResult::Ok: break;
    case eNVLoadResult::IncompatibleVersion:
        BRIO_LOG_ERROR("%s Version Check Fail!", "RecallScene");
        RecallSceneResult(false, "Failed Version Check");
        return false;
    default:
        BRIO_LOG_ERROR("%s Scene->IsValid() -> false", "RecallScene");
        RecallSceneResult(false, "Invalid Scene");
        return false;
    }
    SendNVUpdate(1, NV_UPDATE_SCENE);
    SendNVUpdate(3, NV_UPDATE_SCENE);
    // Reported after both NV updates, so an override of RecallSceneResult runs when the recipients
    // have already been told.
    RecallSceneResult(true, "Ok");
    return true;
}

void cBrioSystem::SetBoxInfo(
    UBYTE boxId, int HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion, UBYTE extra)
{
    if (mSocketMaps) {
        mSocketMaps->SetBoxId(boxId);
        mSocketMaps->InitDefaultMaps();
    }
    mBoxInfo->SetBoxInfo(boxId, HWVersion, featureVersion, maintenanceVersion, svnVersion, extra);
}

void cBrioSystem::SendNVUpdate(UBYTE stage, ULONG kind)
{
    // Stages 0 to 11 are accepted; a higher one is ignored without a log entry.
    if (stage > 11)
        return;
    cBrioMessage update(kParamMessageLength, Ov_MT_PARAM);
    update[0] = 0;
    update[1] = 0;
    // The stage takes the byte that otherwise carries the parameter number. Stage 2 with a kind of
    // 5 gives the bytes 0, 0, 2, 5, 0, 0, 0.
    update[2] = stage;
    update.WriteULONG(3, kind);
    // Calls the recipients directly, in order of destination, so the update passes neither the
    // dispatcher nor the console link. The system gets it too when it holds entry 0.
    for (cRecipientBase* recipient : mRecipients) {
        if (recipient != mNullRecipient.get())
            recipient->NVUpdate(update);
    }
}

void cBrioSystem::BroadcastSessionMode()
{
    // SetOffline and SetEditorSync only store their value, so this has to be called after them for
    // recipients to see the new mode.
    for (cRecipientBase* recipient : mRecipients) {
        if (recipient != mNullRecipient.get())
            recipient->SetSessionMode(mOffline, mEditorSync);
    }
}

UBYTE cBrioSystem::GetBoxId() const
{
    return mBoxInfo->GetBoxId();
}

// ---- subscriptions --------------------------------------------------------

cRecipientBase* cBrioSystem::RecipientForSubscription(UBYTE destination) const
{
    if (destination < kRegistryDestinationCount)
        return mRecipients[destination];
    BRIO_LOG_ERROR("%s - Destination out of range %d", "Subscription", int(destination));
    // Null tells the callers to return false without touching a recipient.
    return nullptr;
}

bool cBrioSystem::AddToInformList(cBrioObject* object, UBYTE destination, UBYTE param)
{
    // Index 0 stands in when the caller gives none; RemoveFromInformList uses the same index, so
    // the two calls pair up.
    return AddToInformListAt(object, destination, param, 0);
}

bool cBrioSystem::AddToInformListAt(cBrioObject* object, UBYTE destination, UBYTE param, UWORD index)
{
    cRecipientBase* recipient = RecipientForSubscription(destination);
    if (!recipient)
        return false;
    // The qualified name calls the base class version even if the recipient's class overrides it.
    // For an empty destination the call lands on the shared null recipient, and SetRecipient
    // carries no subscriptions over to a recipient installed later.
    return recipient->cRecipientBase::AddToInformList(object, param, index);
}

bool cBrioSystem::RemoveFromInformList(cBrioObject* object, UBYTE destination, UBYTE param)
{
    return RemoveFromInformListAt(object, destination, param, 0);
}

bool cBrioSystem::RemoveFromInformListAt(cBrioObject* object, UBYTE destination, UBYTE param, UWORD index)
{
    cRecipientBase* recipient = RecipientForSubscription(destination);
    if (!recipient)
        return false;
    return recipient->cRecipientBase::RemoveFromInformList(object, param, index);
}

bool cBrioSystem::AddToAllChannelInformList(cBrioObject* object, UBYTE destination, UBYTE param)
{
    cRecipientBase* recipient = RecipientForSubscription(destination);
    if (!recipient)
        return false;
    // Bound to the base class like the indexed calls, but no index is passed on.
    return recipient->cRecipientBase::AddToAllChannelInformList(object, param);
}

bool cBrioSystem::RemoveFromAllChannelInformList(cBrioObject* object, UBYTE destination, UBYTE param)
{
    cRecipientBase* recipient = RecipientForSubscription(destination);
    if (!recipient)
        return false;
    return recipient->cRecipientBase::RemoveFromAllChannelInformList(object, param);
}
