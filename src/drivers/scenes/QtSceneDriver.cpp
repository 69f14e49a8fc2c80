/*
 * Turns calls from the Qt side into queued scene-manager messages, and the messages heard back
 * into Qt signals. The command methods build a message, push it to mQueue and request a scan;
 * ActionTick flushes the queue. EntrypointMessage sorts what comes in by destination, and names,
 * filter flags and the current and next scene are read from mRecipient, not from the message
 * bytes. The next scene and cue indexes are also cached in atomics, which the two internal slots
 * and RefreshFromRecipient write.
 */
#include "drivers/scenes/QtSceneDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/protocol/ParamRequests.h"
#include "mirror/scenes/SceneFilterRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/live/CPRType.h"

#include <QByteArray>

namespace {

using tParam = cSceneManagerRecipient::eSceneManagerParam;

constexpr UBYTE kInsertCue = 39;
constexpr UBYTE kAddCue = 40;
constexpr UBYTE kRemoveAllCues = 43;
constexpr UBYTE kMoveCueUp = 44;
constexpr UBYTE kMoveCueDown = 45;
constexpr UBYTE kRenumberCues = 47;
constexpr UBYTE kRecallSpecific = 16;

// The name fills bytes 7 to 22 of a rename, so byte 23, the last of the 24, is never written by
// it.
constexpr ULONG kRenameLength = 24;
constexpr ULONG kNameAt = 7;
constexpr int kNameBytes = 16;
// Seven bytes as in a short message, then two 4-byte values at 7 and 11, ending at byte 14.
constexpr ULONG kRenumberLength = 15;

// Byte 4 of a scene reference.
constexpr UBYTE kSuccessBit = 0x20;
constexpr UBYTE kRenameBit = 0x40;

// The scene-manager keys the driver follows, besides the registry and filter keys.
constexpr UBYTE kSubscribedParams[] = {
    tParam::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY,
    PARAM_BASE_SHOW_RECALL,
    tParam::PARAM_SCENEMANAGER_STORED,
    tParam::PARAM_SCENEMANAGER_DELETED,
    tParam::PARAM_SCENEMANAGER_NEXT,
    tParam::PARAM_SCENEMANAGER_CURRENT,
    tParam::PARAM_SCENEMANAGER_STATUS_PULL_REPLY,
    tParam::PARAM_SCENEMANAGER_CUELIST,
    tParam::PARAM_SCENEMANAGER_CUELIST_ACTIVE,
    tParam::PARAM_SCENEMANAGER_CUELIST_ADDED,
    tParam::PARAM_SCENEMANAGER_CUE_REMOVED,
    tParam::PARAM_SCENEMANAGER_CUE_NUMBER,
    tParam::PARAM_SCENEMANAGER_AUTO_INCREMENT,
    tParam::PARAM_SCENEMANAGER_CROSSFADE,
};

} // namespace

cQtSceneDriver::cQtSceneDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    {
        std::lock_guard lock(mMutex);
        mStatusPullPending = false;
    }
    // Stays null when the system or a recipient of this type is absent. Commands can still be
    // queued then, but scene-manager messages are ignored and names come back empty.
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));

    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Copy, paste and reset events are keyed by index, so each scene needs a subscription of its
    // own.
    for (UWORD i = 0; i < kSceneCount; ++i)
        AddToInformList(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, i);
    for (UBYTE param : kSubscribedParams)
        AddToInformList(DEST_SCENEMANAGER, param, 0);
    AddToAllChannelInformList(DEST_SCENEFILTER, cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS);

    // Fills the cached indexes directly, without the slots connected below. No outside receiver
    // can be connected yet, so the signals emitted here reach nobody.
    RefreshFromRecipient();

    // With the default connection type the slots run in the thread this object lives in: at once
    // when the signal is emitted there, queued when it comes from another thread.
    connect(this, &cQtSceneDriver::NextSceneIndexChangedInternalSignal, this, &cQtSceneDriver::NextSceneIndexSlot);
    connect(this, &cQtSceneDriver::NextCueIndexChangedInternalSignal, this, &cQtSceneDriver::NextCueIndexSlot);
}

cQtSceneDriver::~cQtSceneDriver() = default;

const char* cQtSceneDriver::GetName() const
{
    return "cQtSceneDriver";
}

bool cQtSceneDriver::CheckScene(const char* command, UWORD sceneIndex) const
{
    if (sceneIndex < kSceneCount)
        return true;
    BRIO_LOG_ERROR("cQtSceneDriver::%s - scene index %d out of range: not sent", command, int(sceneIndex));
    return false;
}

cBrioMessage cQtSceneDriver::Command(UBYTE param, ULONG length)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    // The rename (24 bytes) and renumber (15 bytes) commands are long; the seven-byte ones are
    // not.
    message.mLongForm = length > kParamMessageLength ? 1 : 0;
    message[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEMANAGER;
    message[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    message[PARAM_BYTE_PARAM] = param;
    return message;
}

cBrioMessage cQtSceneDriver::SceneCommand(
    UBYTE param, UBYTE autoIncrement, UBYTE setBit, UBYTE renameBit, UWORD sceneIndex, UWORD value) const
{
    cBrioMessage message = Command(param);
    // The flags share bytes with the scene index, so the layout is left to the recipient class,
    // whose SceneIndexOf is used to read the index from incoming messages.
    cSceneManagerRecipient::PackIndexAndFlags(autoIncrement, setBit, renameBit, sceneIndex, value, message);
    return message;
}

void cQtSceneDriver::Queue(const cBrioMessage& message, cBrioObject* sender)
{
    // Pushed before the scan is requested, so the tick it causes finds the message in the queue.
    mQueue.Push(message, sender);
    RequestScan();
}

void cQtSceneDriver::QueueIndex(UBYTE param, UWORD index)
{
    cBrioMessage message = Command(param);
    message.WriteUWORD(3, index);
    Queue(message, this);
}

// Both indexes travel in one message, so changing one sends the other again at its cached value.
// With next scene 4 and next cue 2, SetNextCueIndex(3) sends 4 and 3.
void cQtSceneDriver::QueueNextIndices()
{
    cBrioMessage message = Command(tParam::PARAM_SCENEMANAGER_NEXT);
    message.WriteUWORD(3, mNextSceneIndex.load());
    message.WriteUWORD(5, mNextCueIndex.load());
    Queue(message, this);
}

void cQtSceneDriver::StoreScene(UWORD sceneIndex)
{
    if (CheckScene("StoreScene", sceneIndex))
        Queue(SceneCommand(tParam::PARAM_SCENEMANAGER_STORE, 0, 1, 0, sceneIndex), this);
}

void cQtSceneDriver::RecallSpecificScene(UWORD sceneIndex)
{
    // Unlike RecallScene this has no auto-increment choice; the flag is sent as 0.
    if (CheckScene("RecallSpecificScene", sceneIndex))
        Queue(SceneCommand(kRecallSpecific, 0, 1, 0, sceneIndex), this);
}

void cQtSceneDriver::RecallScene(UWORD sceneIndex, bool autoIncrement)
{
    if (CheckScene("RecallScene", sceneIndex))
        Queue(SceneCommand(tParam::PARAM_SCENEMANAGER_RECALL, autoIncrement ? 1 : 0, 1, 0, sceneIndex), this);
}

void cQtSceneDriver::DeleteScene(UWORD sceneIndex)
{
    if (CheckScene("DeleteScene", sceneIndex))
        Queue(SceneCommand(tParam::PARAM_SCENEMANAGER_DELETE, 0, 1, 0, sceneIndex), this);
}

void cQtSceneDriver::RenameScene(const QString& name, UWORD sceneIndex)
{
    if (!CheckScene("RenameScene", sceneIndex))
        return;
    cBrioMessage message = Command(tParam::PARAM_SCENEMANAGER_RENAME, kRenameLength);
    // A rename raises the rename bit and leaves the set bit at 0, the reverse of a store, recall
    // or delete.
    cSceneManagerRecipient::PackIndexAndFlags(0, 0, 1, sceneIndex, 0, message);
    const QByteArray latin1 = name.toLatin1(); // characters outside Latin-1 become '?'
    // Longer names are cut, so one of 20 characters keeps its first 16. A shorter name leaves the
    // remaining bytes as Command cleared them.
    const int n = qMin(int(latin1.size()), kNameBytes);
    for (int i = 0; i < n; ++i)
        message[kNameAt + ULONG(i)] = UBYTE(latin1[i]);
    Queue(message, this);
}

void cQtSceneDriver::SetNextSceneIndex(UWORD index)
{
    if (index == mNextSceneIndex.load())
        return;
    // Relies on being called in this object's own thread: the slot then runs inside the emit and
    // has stored the new index by the time QueueNextIndices reads it.
    Q_EMIT NextSceneIndexChangedInternalSignal(index);
    QueueNextIndices();
}

void cQtSceneDriver::SetNextCueIndex(UWORD index)
{
    if (index == mNextCueIndex.load())
        return;
    // The same order holds as for the scene index: the slot stores the cue before the message is
    // built from the cache.
    Q_EMIT NextCueIndexChangedInternalSignal(index);
    QueueNextIndices();
}

void cQtSceneDriver::NextSceneIndexSlot(UWORD Index)
{
    if (Index == mNextSceneIndex.load())
        return;
    // Stored before the signal goes out, so a receiver that hands the same index back to
    // SetNextSceneIndex is stopped by its comparison and sends nothing.
    mNextSceneIndex.store(Index);
    Q_EMIT NextSceneIndexChanged(Index);
}

void cQtSceneDriver::NextCueIndexSlot(UWORD Index)
{
    if (Index == mNextCueIndex.load())
        return;
    // Storing first ends the same echo for SetNextCueIndex.
    mNextCueIndex.store(Index);
    Q_EMIT NextCueIndexChanged(Index);
}

void cQtSceneDriver::SetCueListActive(UBYTE state)
{
    cBrioMessage message = Command(tParam::PARAM_SCENEMANAGER_CUELIST_ACTIVE);
    message[3] = state;
    Queue(message, this);
}

void cQtSceneDriver::InsertCue(UWORD first, UWORD second)
{
    cBrioMessage message = Command(kInsertCue);
    message.WriteUWORD(3, first);
    message.WriteUWORD(5, second);
    Queue(message, this);
}

void cQtSceneDriver::AddCue(UWORD sceneIndex)
{
    QueueIndex(kAddCue, sceneIndex);
}

void cQtSceneDriver::RemoveCue(UWORD cueIndex)
{
    // The same parameter serves as the command here and as the report that
    // HandleSceneManagerMessage turns into CueListRemovedSignal.
    QueueIndex(tParam::PARAM_SCENEMANAGER_CUE_REMOVED, cueIndex);
}

void cQtSceneDriver::RemoveAllCues()
{
    Queue(Command(kRemoveAllCues), this);
}

void cQtSceneDriver::MoveCueUp(UWORD cueIndex)
{
    QueueIndex(kMoveCueUp, cueIndex);
}

void cQtSceneDriver::MoveCueDown(UWORD cueIndex)
{
    QueueIndex(kMoveCueDown, cueIndex);
}

void cQtSceneDriver::RenumberCueRange(UWORD start, UWORD end, ULONG cueNumber, ULONG cueIncrement)
{
    cBrioMessage message = Command(kRenumberCues, kRenumberLength);
    message.WriteUWORD(3, start);
    message.WriteUWORD(5, end);
    message.WriteULONG(7, cueNumber);
    message.WriteULONG(11, cueIncrement);
    Queue(message, this);
}

void cQtSceneDriver::SetCrossFade(UWORD sceneIndex, UWORD fade)
{
    // The fade is passed as the packed value and flagged with the rename bit, not the set bit.
    if (CheckScene("SetCrossFade", sceneIndex))
        Queue(SceneCommand(tParam::PARAM_SCENEMANAGER_CROSSFADE, 0, 0, 1, sceneIndex, fade), this);
}

void cQtSceneDriver::SetAutoIncrement(UBYTE state)
{
    cBrioMessage message = Command(tParam::PARAM_SCENEMANAGER_AUTO_INCREMENT);
    message[3] = state;
    Queue(message, this);
}

void cQtSceneDriver::SendLocalInit(UBYTE nvUpdateType)
{
    cBrioMessage message;
    BuildNVUpdateMessage(message, nvUpdateType);
    // No sender is named here, whereas the other queued messages name this driver.
    Queue(message, nullptr);
}

void cQtSceneDriver::RequestSceneCachePull()
{
    {
        std::lock_guard lock(mMutex);
        // A flag, not a queued message: several requests before a tick merge into one.
        mStatusPullPending = true;
    }
    RequestScan();
}

void cQtSceneDriver::ActionTick()
{
    // Queued commands leave ahead of a status pull made in the same tick.
    mQueue.Flush();
    bool pull = false;
    {
        std::lock_guard lock(mMutex);
        pull = mStatusPullPending;
        // Read and cleared under one lock, so a request arriving after this point is kept for a
        // later tick.
        mStatusPullPending = false;
    }
    cBrioSystem* system = GetBrioSystem();
    if (!pull || !system || !system->IsOffline())
        return;
    cBrioMessage request;
    BuildSceneManagerStatusPullRequest(request);
    SendMessage(request);
}

bool cQtSceneDriver::IsOnline() const
{
    // The recipient's summary mode is what counts as online; without a recipient the answer is
    // false.
    return mRecipient && mRecipient->IsSummaryMode();
}

QString cQtSceneDriver::SceneName(UWORD index) const
{
    if (!mRecipient)
        return {};
    const cSceneManagerRecipient::sSceneInfo info = mRecipient->GetSceneInfo(index);
    // A scene without valid info gives a null string, the same result as having no recipient.
    return info.valid ? QString::fromStdString(info.name) : QString();
}

void cQtSceneDriver::RefreshFromRecipient()
{
    if (!mRecipient)
        return;
    // The two indexes are cached without a change signal, while the cue-list, auto-increment and
    // cache states are signalled straight from the recipient and not kept here.
    mNextSceneIndex.store(mRecipient->NextScene());
    mNextCueIndex.store(mRecipient->NextCue());
    Q_EMIT CueListActiveSignal(
        UBYTE(mRecipient->GetNVValueForParam(0, 0, tParam::PARAM_SCENEMANAGER_CUELIST_ACTIVE, nullptr)));
    Q_EMIT AutoIncrementSignal(
        UBYTE(mRecipient->GetNVValueForParam(0, 0, tParam::PARAM_SCENEMANAGER_AUTO_INCREMENT, nullptr)));
    Q_EMIT CachePullCompleteSignal(IsOnline());
}

void cQtSceneDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length test has to come first, because the branches below read up to the last of the
    // seven bytes.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (dest == DEST_REGISTRY) {
        if (param == PARAM_BASE_COPY_PASTE_RESET) {
            // Byte 3 tells what kind of object was changed; the value word is a scene index only
            // for the scene kind.
            if (message[3] == CPR_TYPE_SCENE)
                Q_EMIT SceneChanged(message.ReadUWORD(PARAM_BYTE_VALUE_LO));
        } else if (param == PARAM_BASE_NV_UPDATE) {
            RefreshFromRecipient();
        }
        return;
    }
    if (dest == DEST_SCENEMANAGER) {
        HandleSceneManagerMessage(message);
        return;
    }
    if (dest == DEST_SCENEFILTER && param == cSceneFilterRecipient::PARAM_SCENEFILTER_SCENE_ITEMS) {
        const UWORD index = message.ReadUWORD(3);
        // The message supplies just the index. The filter state is looked up, and reported as
        // false without a recipient.
        const bool hasFilter = mRecipient && mRecipient->GetSceneInfo(index).hasFilter;
        Q_EMIT SceneFilterChangedSignal(index, hasFilter);
    }
}

void cQtSceneDriver::HandleSceneManagerMessage(const cBrioMessage& message)
{
    // This also drops reports that could be decoded from the message alone, such as a removed cue.
    if (!mRecipient)
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_SHOW_RECALL:
        // Acts only when bytes 3 to 6, read as one number, equal 1. The refresh signals what the
        // recipient holds now; the scene cache is then requested, and its reply emits
        // CachePullCompleteSignal again.
        if (IsOnline() && message.ReadULONG(3) == 1) {
            RefreshFromRecipient();
            cBrioMessage request;
            BuildSceneCachePullRequest(request);
            Queue(request, this);
        }
        break;
    case tParam::PARAM_SCENEMANAGER_STORED: {
        const UWORD index = cSceneManagerRecipient::SceneIndexOf(message);
        const cSceneManagerRecipient::sSceneInfo info = mRecipient->GetSceneInfo(index);
        // The two bits are independent: 0x20 in byte 4 reports a successful store, 0x60 a
        // successful rename. Name and filter flag come from the recipient, so they are current
        // only once it has taken in this message.
        Q_EMIT SceneStoreDoneSignal(index, (message[4] & kSuccessBit) != 0, (message[4] & kRenameBit) != 0,
            info.valid && info.hasFilter, info.valid ? QString::fromStdString(info.name) : QString());
        break;
    }
    case tParam::PARAM_SCENEMANAGER_DELETED:
        // No lookup is made here; the index and the success bit both come from the message.
        Q_EMIT SceneStoreClearSignal(cSceneManagerRecipient::SceneIndexOf(message), (message[4] & kSuccessBit) != 0);
        break;
    case tParam::PARAM_SCENEMANAGER_NEXT: {
        const UWORD next = mRecipient->NextScene();
        Q_EMIT NextSceneChanged(next, SceneName(next));
        // NextSceneChanged goes out on each such message, but the internal signals pass through
        // the slots, which announce an index only when it differs from the cached one.
        Q_EMIT NextSceneIndexChangedInternalSignal(next);
        Q_EMIT NextCueIndexChangedInternalSignal(mRecipient->NextCue());
        break;
    }
    case tParam::PARAM_SCENEMANAGER_CURRENT: {
        const UWORD current = mRecipient->CurrentScene();
        Q_EMIT CurrentSceneIndexChanged(current, SceneName(current));
        break;
    }
    case tParam::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY:
    case tParam::PARAM_SCENEMANAGER_CUELIST: Q_EMIT CachePullCompleteSignal(IsOnline()); break;
    // One status reply covers both the current and the next scene, so it emits what the two
    // separate reports above would.
    case tParam::PARAM_SCENEMANAGER_STATUS_PULL_REPLY: {
        const UWORD current = mRecipient->CurrentScene();
        const UWORD next = mRecipient->NextScene();
        Q_EMIT CurrentSceneIndexChanged(current, SceneName(current));
        Q_EMIT NextSceneChanged(next, SceneName(next));
        Q_EMIT NextSceneIndexChangedInternalSignal(next);
        Q_EMIT NextCueIndexChangedInternalSignal(mRecipient->NextCue());
        break;
    }
    case tParam::PARAM_SCENEMANAGER_CUELIST_ACTIVE: Q_EMIT CueListActiveSignal(message[3]); break;
    case tParam::PARAM_SCENEMANAGER_CUELIST_ADDED:
        // The signal takes the words in reverse order: 4 in bytes 3 and 4 with 12 in bytes 5 and 6
        // is emitted as (12, 4).
        Q_EMIT CueListAddedSignal(message.ReadUWORD(5), message.ReadUWORD(3));
        break;
    case tParam::PARAM_SCENEMANAGER_CUE_REMOVED: Q_EMIT CueListRemovedSignal(message.ReadUWORD(3)); break;
    case tParam::PARAM_SCENEMANAGER_CUE_NUMBER: Q_EMIT CueDataUpdated(int(message.ReadULONG(3))); break;
    case tParam::PARAM_SCENEMANAGER_CROSSFADE:
        // The fade is read from bytes 5 and 6, apart from the scene index and its flags.
        Q_EMIT CrossFadeSignal(cSceneManagerRecipient::SceneIndexOf(message), message.ReadUWORD(5));
        break;
    case tParam::PARAM_SCENEMANAGER_AUTO_INCREMENT: Q_EMIT AutoIncrementSignal(message[3]); break;
    default: break;
    }
}
