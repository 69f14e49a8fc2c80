/*
 * Turns edits of one scene's filter into a single message, and the stored filter back into switch
 * positions. Edits land as bits in mLocalFilter; CommitChanges and RequestFilterPull raise a flag
 * and ask for a scan, and ActionTick then does the sending. In the other direction
 * EntrypointMessage rereads the scene-filter recipient and emits RefreshLocalSignal, whose slot
 * updates the attached drivers and replaces the local filter. SetSceneIndex has to come first,
 * because without a bound scene pulls are skipped and commits fail.
 */
#include "drivers/scenes/SceneFilterDriverDispatch.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/scenes/SceneFilterDrivers.h"
#include "mirror/scenes/SceneManagerRecipient.h"

#include <algorithm>
#include <cstring>

namespace {

using tSceneParam = cSceneManagerRecipient::eSceneManagerParam;

constexpr UBYTE kFilterSuccessBit = 0x20;

// Record bytes 4 to 7 lie between the first and the second item word and stay 0.
constexpr unsigned kGapFrom = 4;
constexpr unsigned kGapTo = 8;

// Item 37 is bit 5 of word 1. There is no range check, so callers stay within 0 to 79, which use
// words 0 to 2.
bool HasBit(const SceneFilterBFF& filter, unsigned item)
{
    return (filter.words[item / 32] >> (item % 32)) & 1;
}

} // namespace

cQtSceneFilterDriverDispatchBase::cQtSceneFilterDriverDispatchBase(QObject* parent)
    : QObject(parent)
{}

cQtSceneFilterDriverDispatchBase::~cQtSceneFilterDriverDispatchBase() = default;

void cQtSceneFilterDriverDispatchBase::AttachDriver(cQtSceneFilterDriverBase* driver)
{
    if (driver && driver->Item() < kItemCount)
        mDrivers[driver->Item()].push_back(driver);
}

void cQtSceneFilterDriverDispatchBase::DetachDriver(cQtSceneFilterDriverBase* driver)
{
    if (!driver || driver->Item() >= kItemCount)
        return;
    std::vector<cQtSceneFilterDriverBase*>& drivers = mDrivers[driver->Item()];
    // Removing keeps the order of the rest, so Driver falls back to the one attached before it.
    drivers.erase(std::remove(drivers.begin(), drivers.end(), driver), drivers.end());
}

cQtSceneFilterDriverBase* cQtSceneFilterDriverDispatchBase::Driver(UWORD item) const
{
    return item < kItemCount && !mDrivers[item].empty() ? mDrivers[item].back() : nullptr;
}

void cQtSceneFilterDriverDispatchBase::ShowOnOtherDrivers(const cQtSceneFilterDriverBase* from, UWORD value)
{
    if (!from || from->Item() >= kItemCount)
        return;
    // SetLocal rather than setValue: it does not report to the dispatch, so the value cannot echo
    // back here.
    for (cQtSceneFilterDriverBase* driver : mDrivers[from->Item()]) {
        if (driver != from)
            driver->SetLocal(value);
    }
}

void cQtSceneFilterDriverDispatchBase::ShowFilter(const SceneFilterBFF& filter)
{
    for (unsigned item = 0; item < kItemCount; ++item) {
        for (cQtSceneFilterDriverBase* driver : mDrivers[item])
            driver->SetLocal(HasBit(filter, item) ? 1 : 0);
    }
}

cQtSceneFilterDriverDispatch::cQtSceneFilterDriverDispatch(QObject* parent)
    : cQtSceneFilterDriverDispatchBase(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    // Queued delivery between threads copies the argument by its registered type, so this must
    // precede the first queued emission.
    qRegisterMetaType<SceneFilterBFF>("SceneFilterBFF");
    mMessage = cBrioMessage(kUpdateLength, Ov_MT_PARAM);
    mMessage.Clear();
    mMessage.mLongForm = 1;
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEFILTER;
    mMessage[PARAM_BYTE_DEST] = DEST_SCENEFILTER;
    mMessage[PARAM_BYTE_PARAM] = cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS;
    {
        std::lock_guard lock(mLock);
        mTickFlags = 0;
        mLocalFilter = {};
    }
    SubscribeForScene();
    connect(
        this, &cQtSceneFilterDriverDispatch::RefreshLocalSignal, this, &cQtSceneFilterDriverDispatch::RefreshLocalSlot);
    connect(this, &cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySignal, this,
        &cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySlot);
}

cQtSceneFilterDriverDispatch::~cQtSceneFilterDriverDispatch() = default;

void cQtSceneFilterDriverDispatch::SetFilterItem(UWORD item, UBYTE on)
{
    if (item >= kItemCount)
        return;
    std::lock_guard lock(mLock);
    // Item 70 gives word 2 and bit 6, a mask of 0x40. An on value other than 1 clears the bit.
    const ULONG bit = ULONG(1) << (item % 32);
    if (on == 1)
        mLocalFilter.words[item / 32] |= bit;
    else
        mLocalFilter.words[item / 32] &= ~bit;
}

SceneFilterBFF cQtSceneFilterDriverDispatch::LocalFilter()
{
    std::lock_guard lock(mLock);
    return mLocalFilter;
}

void cQtSceneFilterDriverDispatch::SubscribeForScene()
{
    const UWORD scene = mSceneIndex.load();
    if (scene < kSceneCount) {
        AddToInformList(DEST_SCENEFILTER, cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS, scene);
        AddToInformList(DEST_SCENEMANAGER, tSceneParam::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY, scene);
        // Stored and deleted notifications are subscribed under index 0 instead of the scene, so
        // EntrypointMessage compares their scene with the bound one.
        AddToInformList(DEST_SCENEMANAGER, tSceneParam::PARAM_SCENEMANAGER_DELETED, 0);
        AddToInformList(DEST_SCENEMANAGER, tSceneParam::PARAM_SCENEMANAGER_STORED, 0);
    }
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

void cQtSceneFilterDriverDispatch::SetSceneIndex(UWORD scene)
{
    SceneFilterBFF filter {};
    {
        cBrioSystemLocker lock;
        // The locker spans unsubscribing, the new index and the read, so they form one step for
        // code that takes the same lock. The signal waits until it is released, because on the GUI
        // thread its slot runs directly and sets off valueChanged handlers.
        RemoveFromAllInformLists();
        mSceneIndex.store(scene);
        SubscribeForScene();
        ReadSceneFilter(filter);
    }
    Q_EMIT RefreshLocalSignal(filter);
}

int cQtSceneFilterDriverDispatch::ReadSceneFilter(SceneFilterBFF& filter)
{
    const UWORD scene = mSceneIndex.load();
    const cSceneFilterRecipient* recipient = SceneFilterRecipientOfSystem();
    const void* data = nullptr;
    if (scene < kSceneCount && recipient
        && recipient->GetNVValueForParam(scene, 0, cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS, &data) == 0
        && data) {
        const auto* sceneFilter = static_cast<const sSceneFilter*>(data);
        filter = cSceneFilterRecipient::ItemsToBFF(cSceneFilterRecipient::ChannelFiltersToItems(*sceneFilter));
        return 0;
    }
    filter = {};
    Q_EMIT sceneIndexOutOfRange();
    return -1;
}

void cQtSceneFilterDriverDispatch::RequestFilterPull()
{
    const UWORD scene = mSceneIndex.load();
    if (scene >= kSceneCount)
        return;
    // The exchange returns the former value, so the notification goes out only when the flag
    // really drops from true to false.
    if (mSceneFilterReady.exchange(false))
        Q_EMIT sceneFilterReadyChanged();
    cBrioMessage request(kParamMessageLength, Ov_MT_PARAM);
    request.Clear();
    request[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEMANAGER;
    request[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    request[PARAM_BYTE_PARAM] = tSceneParam::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST;
    request.WriteUWORD(3, scene);
    // The request is queued before the flag is raised: a tick that took the flag first would flush
    // without it and leave it waiting for a later flush.
    mQueue.Push(request, this);
    {
        std::lock_guard lock(mLock);
        mTickFlags |= kFlushRequested;
    }
    RequestScan();
}

void cQtSceneFilterDriverDispatch::CommitChanges()
{
    {
        std::lock_guard lock(mLock);
        // A flag, not a count: several commits before the next tick lead to one comparison and at
        // most one update.
        mTickFlags |= kCommitRequested;
    }
    RequestScan();
}

void cQtSceneFilterDriverDispatch::RefreshLocalSlot(SceneFilterBFF NewLocalBf)
{
    // mLock is taken only after the drivers are updated: valueChanged handlers can run inside
    // ShowFilter, and one that writes a switch reaches SetFilterItem, which locks the same
    // non-recursive mutex. The assignment below then replaces edits not yet committed.
    ShowFilter(NewLocalBf);
    std::lock_guard lock(mLock);
    mLocalFilter = NewLocalBf;
}

void cQtSceneFilterDriverDispatch::UpdateSceneFilterReadySlot(UWORD SceneIndex, bool bReady)
{
    if (SceneIndex != mSceneIndex.load() || bReady == mSceneFilterReady.load())
        return;
    mSceneFilterReady.store(bReady);
    Q_EMIT sceneFilterReadyChanged();
}

void cQtSceneFilterDriverDispatch::ReleaseScene()
{
    // kNoScene fails the range check, so later pulls do nothing and reads yield zeros. The inform
    // lists stay as they are until the next SetSceneIndex.
    mSceneIndex.store(kNoScene);
    Q_EMIT sceneIndexOutOfRange();
    Q_EMIT RefreshLocalSignal(SceneFilterBFF {});
}

void cQtSceneFilterDriverDispatch::WriteItemRecord(const sSceneFilterItems& items, UBYTE* out)
{
    // With the record at message byte 7, the zero gap falls on message bytes 11 to 14. The caller
    // provides room for 20 bytes.
    for (unsigned n = 0; n < kRecordLength; ++n)
        out[n] = (n >= kGapFrom && n < kGapTo) ? 0 : items.Byte(n);
}

void cQtSceneFilterDriverDispatch::ActionTick()
{
    UBYTE flags = 0;
    {
        // The flags are copied and cleared in one locked step, so a request made while this tick
        // is working survives for the next one.
        std::lock_guard lock(mLock);
        flags = mTickFlags;
        mTickFlags = 0;
    }
    if (flags & kFlushRequested)
        mQueue.Flush();
    if (!(flags & kCommitRequested))
        return;
    const SceneFilterBFF local = LocalFilter();
    SceneFilterBFF stored {};
    // The commit flag is already cleared, so a failed read drops this commit; the local edits are
    // left untouched and need another CommitChanges.
    if (ReadSceneFilter(stored) != 0) {
        BRIO_LOG_ERROR("%s SceneFilterUpdate msg not sent", "ActionTick");
        Q_EMIT sendMessageFailed();
        return;
    }
    if (stored == local)
        return;
    mMessage.WriteUWORD(3, mSceneIndex.load());
    WriteItemRecord(cSceneFilterRecipient::BFFToItems(local), mMessage.GetData() + kRecordAt);
    SendMessage(mMessage);
}

void cQtSceneFilterDriverDispatch::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const UWORD bound = mSceneIndex.load();
    if (dest == DEST_REGISTRY) {
        if (param == PARAM_BASE_NV_UPDATE)
            ReleaseScene();
        return;
    }
    if (dest == DEST_SCENEFILTER) {
        // Only the bound scene's own update; a stale key of a scene left is ignored.
        if (param == cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS && message.ReadUWORD(3) == bound) {
            SceneFilterBFF filter {};
            ReadSceneFilter(filter);
            Q_EMIT RefreshLocalSignal(filter);
        }
        return;
    }
    if (dest != DEST_SCENEMANAGER)
        return;
    const bool success = (message[4] & kFilterSuccessBit) != 0;
    switch (param) {
    case tSceneParam::PARAM_SCENEMANAGER_DELETED:
        if (success && cSceneManagerRecipient::SceneIndexOf(message) == bound)
            ReleaseScene();
        break;
    case tSceneParam::PARAM_SCENEMANAGER_STORED:
        // A store may have changed the filter, so it is pulled again, and sceneFilterReady stays
        // false until the reply arrives.
        if (success && cSceneManagerRecipient::SceneIndexOf(message) == bound)
            RequestFilterPull();
        break;
    case PARAM_BASE_SHOW_RECALL: ReleaseScene(); break;
    case tSceneParam::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY: {
        // A late reply for a scene no longer bound would overwrite the user's edits.
        const UWORD scene = message.ReadUWORD(3);
        if (scene != bound)
            break;
        SceneFilterBFF filter {};
        ReadSceneFilter(filter);
        Q_EMIT RefreshLocalSignal(filter);
        // Emitted after the refresh so that the queued slots run in this order, and
        // sceneFilterReady turns true only once the switches show the filter.
        Q_EMIT UpdateSceneFilterReadySignal(scene, true);
        break;
    }
    default: break;
    }
}
