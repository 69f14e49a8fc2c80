#pragma once

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/RegistryRecipient.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class cBoxInfo;
class cBrioMessagePool;
class iEntryPointInterface;
class iNVDataInterface;
class iSocketMapInterface;
class cScene;
struct sBrioMessageList;

// The hub of the protocol: the table of 120 recipients, the message pools and the
// queue ring, the tick lists, and the dispatcher of every message. The system is
// itself the recipient of destination 0.
//
// Lock order: dispatch before lists, queue before lists; nothing takes the
// dispatch mutex while it holds the queue mutex.
class cBrioSystem : public cRegistryRecipient
{
public:
    static constexpr ULONG kRingSlots = 2058;

    // Takes over the box information.
    explicit cBrioSystem(cBoxInfo* boxInfo);
    ~cBrioSystem() override;

    // The dispatcher: routes by type and, for parameter messages, by destination.
    void SendLocalMessage(cBrioMessage& message, cBrioObject* sender);
    // The recipient operation of destination 0.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;

    virtual void WaitForDispatchIdle();
    virtual bool SendUnhandledLocalMessage(cBrioMessage& message, cBrioObject* sender);
    virtual void RecallSceneResult(bool ok, const char* text);

    // Queue: copies the message into a pool message; refused (and logged) when
    // the pools or the ring are full.
    bool AddMessageToMessageBuffer(const cBrioMessage& message);
    // Dispatches what the ring holds, in order; called by the dispatch thread.
    void ProcessMessages();
    void SetRunning(bool running);
    bool IsRunning() const;
    // Number of messages waiting in the ring.
    ULONG QueuedMessageCount() const;
    // Called after every post to wake the dispatch thread.
    void SetDispatchWaker(std::function<void()> waker);
    void WakeDispatch();

    void LockDispatch() { mDispatchMutex.lock(); }
    void UnlockDispatch() { mDispatchMutex.unlock(); }

    // Tick lists and on-request lists (used by cBrioObject).
    void RegisterObject(cBrioObject* object);
    void DeregisterObject(cBrioObject* object);
    void AddToTickList1(cBrioObject* object);
    void AddToTickList2(cBrioObject* object);
    void RemoveFromTickList1(cBrioObject* object);
    void RemoveFromTickList2(cBrioObject* object);
    void AddToOnRequestList(cBrioObject* object);
    void RemoveFromOnRequestLists(cBrioObject* object);
    void TickScan1();
    void TickScan2();

    // The recipient table. Entry 0 holds the system itself once the console system
    // puts it there; other recipients are owned by the system from then on.
    void SetRecipient(UBYTE destination, cRecipientBase* recipient);
    cRecipientBase* GetRecipient(UBYTE destination) const;
    bool IsRecipientPresent(UBYTE destination) const;
    // Hands a parameter message straight to its recipient, bypassing the dispatcher.
    void DeliverToRecipient(cBrioMessage& message);

    // Takes over the root of the offline responder chain.
    void SetResponderChain(iEntryPointInterface* chain);
    iEntryPointInterface* ResponderChain() const { return mResponderChain.get(); }

    // Whole-state operations (callers hold the dispatch lock).
    // Show recall from a packed image or a scene: announced with NV updates
    // (stage 0 power-on when asked, then stages 1 and 2 of a show).
    bool RecallShow(const UBYTE* image, std::size_t length, bool sendPowerOn);
    bool RecallShow(const cScene* scene, bool sendPowerOn);
    // Scene recall under the live recall filter, reported through RecallSceneResult.
    bool RecallScene(const cScene* scene);
    // Sets the console model: the socket maps first, then the box information.
    void SetBoxInfo(
        UBYTE boxId, int HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion, UBYTE extra);
    void SendNVUpdate(UBYTE stage, ULONG kind);
    void BroadcastSessionMode();

    bool IsOffline() const { return mOffline; }
    void SetOffline(bool offline) { mOffline = offline; }
    bool IsEditorSync() const { return mEditorSync; }
    void SetEditorSync(bool editorSync) { mEditorSync = editorSync; }
    bool IsDeliverAll() const { return mDeliverAll; }

    cBoxInfo* BoxInfo() const { return mBoxInfo.get(); }
    // The live state, once the console system has attached it; callers outside a
    // dispatch hold LockBrioSystem while they use it.
    cNVData* GetLiveState() const { return NVData(); }
    UBYTE GetBoxId() const;
    // The socket maps the console system attached; null before.
    iSocketMapInterface* GetSocketMaps() const { return mSocketMaps; }

    // Subscriptions, forwarded to the recipient of the destination. False when the
    // destination, parameter or index is out of range, or nothing was removed.
    bool AddToInformList(cBrioObject* object, UBYTE destination, UBYTE param);
    bool AddToInformListAt(cBrioObject* object, UBYTE destination, UBYTE param, UWORD index);
    bool RemoveFromInformList(cBrioObject* object, UBYTE destination, UBYTE param);
    bool RemoveFromInformListAt(cBrioObject* object, UBYTE destination, UBYTE param, UWORD index);
    bool AddToAllChannelInformList(cBrioObject* object, UBYTE destination, UBYTE param);
    bool RemoveFromAllChannelInformList(cBrioObject* object, UBYTE destination, UBYTE param);

protected:
    // The live state belongs to the console system, which attaches it here.
    void AttachLiveState(cNVData* state, iNVDataInterface* stateInterface);
    // The socket maps belong to the console system too.
    void AttachSocketMaps(iSocketMapInterface* socketMaps) { mSocketMaps = socketMaps; }
    // Deletes every owned recipient; the console system calls it before its live
    // state goes, and the destructor calls it again (then a no-op).
    void DeleteRecipients();

private:
    struct tObjectList
    {
        std::vector<cBrioObject*> items;
        int scanning = 0;
        bool holes = false;
    };
    static void ListAdd(tObjectList& list, cBrioObject* object);
    static void ListRemove(tObjectList& list, cBrioObject* object);
    static void ListScan(tObjectList& list);
    static void ListCompact(tObjectList& list);
    cRecipientBase* RecipientForSubscription(UBYTE destination) const;

    // Standard mutexes rather than Qt's recursive one, whose locking happens out of
    // line where the thread sanitizer cannot see it.
    std::recursive_mutex mDispatchMutex;
    mutable std::recursive_mutex mQueueMutex;
    std::recursive_mutex mListsMutex;

    tObjectList mTickList1;
    tObjectList mTickList2;
    std::array<tObjectList, 2> mOnRequestLists;
    std::atomic<UBYTE> mNoPendingRequest {0};
    UBYTE mActiveOnRequest = 0;

    std::array<sBrioMessageList*, kRingSlots> mRing {};
    ULONG mWriteIndex = 0;
    ULONG mReadIndex = 0;
    bool mPoolsFull = false;
    bool mRingFullLogged = false;
    std::unique_ptr<cBrioMessagePool> mMessagePool;
    std::atomic<bool> mRunning {true};
    std::function<void()> mWaker;

    std::array<cRecipientBase*, kRegistryDestinationCount> mRecipients {};
    std::unique_ptr<cNullRecipient> mNullRecipient;
    std::unique_ptr<iEntryPointInterface> mResponderChain;
    iNVDataInterface* mLiveState = nullptr;
    iSocketMapInterface* mSocketMaps = nullptr;

    UBYTE mOffline = 1;
    UBYTE mEditorSync = 0;
    UBYTE mDeliverAll = 1;
    std::unique_ptr<cBoxInfo> mBoxInfo;
};
