// The console's show-manager messages (parameters 13 to 32 of destination 5) into a
// whole editor sync: the sync manager with its show-sync driver and six file-sync
// drivers, on the console system of an editor-sync session, ticked through the
// system's tick list, with the Qt side's queued updates delivered after every tick.
//
// Input: [operation][range start][range length], then steps [op][count][bytes...].
//   operation bits 0-3: state, scenes, libraries, push; bits 4-6: which scenes and
//   libraries the console lists. Start and length are twice the byte.
//   op bits 0-2 the kind, bits 3-7 a selector s; param(s) is 13 + s for s < 20, else
//   the reply parameter of the file driver the sync runs (32 when none):
//   0 a message on param(s), count bytes from byte 3 on, cut as they come;
//   1 the same, zero-padded to the whole reply of its parameter;
//   2 a good reply on param(s): good image or record s & 1, byte 5 the first byte
//     given, the reply as long as its whole reply plus the second byte (signed), the
//     rest of the bytes given written over it from byte 7 on;
//   3 s + 1 ticks; 4 ticks until the sync's state changes (300 at most);
//   5 the sync page closes (the operation is cleared); s odd: tick until it is idle;
//   6 the page opens again with the operation of bits 0-3 of s (s >= 16: the console's
//     ready note is forgotten instead); 7 a good reply with result 0 on param(s).
//
// Checked: what goes to the console has the form of its parameter and comes from the
// state that may send it (the ready request while waiting for the console, push and
// pull announced as asked, file requests only from the file driver the sync waits
// for, nothing but a second end after the end of a sync); a sync ends from a finishing
// state, sending one end as it finishes unless done and, unless its operation was
// replaced while it ran, at most one more to close the transfers; a failed sync gives
// its reason; a closed sync and its file drivers are idle within three ticks with
// exactly one end sent (none when it was idle or done); a 32 while idle is answered
// with an abort at most once between two syncs; a wait for a reply or for the
// acknowledgement gives up within its time-out; the live state, the cached scenes and
// the user libraries take a file only from a whole reply with result 0 to the request
// outstanding, exactly as sent; progress stays within 0 and 1; ready, syncing and
// push or pull complete follow the state.
#include "FuzzConsole.h"

#include "core/system/BrioObject.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/FileSyncQtDriver.h"
#include "shows/sync/QtShowSyncDriver.h"
#include "shows/sync/SyncManager.h"
#include "state/library/Library.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

using tSyncParam = cShowManagerRecipient::eShowManagerParam;
using tSceneBits = std::bitset<cSceneManagerRecipient::kScenes>;
using tLibraryBits = std::bitset<cLibraryManagerRecipient::kUserLibraries>;

constexpr ULONG kWholeImageReply = cShowManagerRecipient::kImageMessageLength;
constexpr ULONG kWholeLibraryReply = cShowManagerRecipient::kLibraryMessageLength;
// A closed sync: the file driver aborts on the first tick, the sync on the second.
constexpr int kWindDownTicks = 3;
// A request waits 250 ticks; the file driver and the sync each take a tick to finish.
constexpr int kTimeOutTicks = int(cFileSyncDriver::kReplyTimeoutTicks) + 3;

cBrioSystem* gSystem = nullptr;
cSyncManager* gSync = nullptr;
cQtShowSyncDriver* gShowSync = nullptr;
cSceneManagerRecipient* gScenes = nullptr;
cLibraryManagerRecipient* gLibraries = nullptr;
cNVData* gLive = nullptr;
// Current-state push and pull, scene push and pull, library push and pull.
std::array<cQtFileSyncDriver*, 6> gFileDrivers {};
std::vector<UBYTE> gGoodImage[2];
std::vector<UBYTE> gGoodRecord[2];
cBrioMessage gImageReply(kWholeImageReply, Ov_MT_PARAM);
// The good states as scenes, to hold for a push.
cScene gHeldScene[2];
// The same as the live state takes them.
cNVData gGoodState[2];
// The files held when the input began and those that whole replies added since.
tSceneBits gAllowedScenes;
tLibraryBits gAllowedLibraries;
// The live state as it was before the input, or since it last took a pulled state.
std::vector<UBYTE> gLiveBefore(sizeof(sNVData));
// The list pattern the console last sent, and what it lists.
int gListed = -1;
tSceneBits gListedScenes;
tLibraryBits gListedLibraries;

// One sync session, from the first state after idle back to idle.
struct sSession
{
    int closingEnds = 0; // 31s sent to close the transfers (STATE_SYNC_END)
    int finishingEnds = 0; // 31s sent as the sync finished otherwise than done
    int lastState = cShowSyncDriver::STATE_IDLE; // the state before idle
    int failReports = 0; // reasons given for a failure
    bool replaced = false; // the operation was set again while it ran
    bool idleAbort = false; // began as an abort: a 32 answered while idle
};
sSession gSession;
// The last session was such an abort: the next 32 while idle is not answered again.
bool gLastWasIdleAbort = false;
// The direction last asked for, and that of the sync that reached done, taken as it
// got there (the driver's lock is held while it changes state).
bool gLastPush = false;
bool gDonePush = false;
// Every 31 sent.
unsigned long gEndsSent = 0;
// A state change has posted the Qt side's update since the last delivery.
bool gStatePosted = false;

void CheckFileDriver(const cQtFileSyncDriver* driver);

cQtFileSyncDriver* DriverForRequest(UBYTE param)
{
    switch (param) {
    case tSyncParam::PARAM_SHOWMANAGER_NVDATA_PUSH_REQUEST: return gFileDrivers[0];
    case tSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REQUEST: return gFileDrivers[1];
    case tSyncParam::PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST: return gFileDrivers[2];
    case tSyncParam::PARAM_SHOWMANAGER_SCENE_PULL_REQUEST: return gFileDrivers[3];
    case tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST: return gFileDrivers[4];
    case tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REQUEST: return gFileDrivers[5];
    default: return nullptr;
    }
}

ULONG RequestLength(UBYTE param)
{
    switch (param) {
    case tSyncParam::PARAM_SHOWMANAGER_NVDATA_PUSH_REQUEST:
    case tSyncParam::PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST: return kWholeImageReply;
    case tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST: return kWholeLibraryReply;
    default: return kParamMessageLength;
    }
}

// The whole reply of a console parameter: with its image or record where it has one.
ULONG WholeReply(UBYTE param)
{
    switch (param) {
    case tSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REPLY:
    case tSyncParam::PARAM_SHOWMANAGER_SCENE_PULL_REPLY: return kWholeImageReply;
    case tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REPLY: return kWholeLibraryReply;
    default: return kParamMessageLength;
    }
}

// Checks each message as it leaves for the console, against the state sending it.
class cFuzzShowSyncLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        FUZZ_CHECK(message.mType == Ov_MT_PARAM && message.GetLength() >= kParamMessageLength);
        FUZZ_CHECK(message[PARAM_BYTE_DEST_AGAIN] == DEST_SHOWMANAGER && message[PARAM_BYTE_DEST] == DEST_SHOWMANAGER);
        const UBYTE param = message[PARAM_BYTE_PARAM];
        FUZZ_CHECK(message.GetLength() == RequestLength(param));
        FUZZ_CHECK((message.mLongForm != 0) == (message.GetLength() != kParamMessageLength));
        const cShowSyncDriver::eSyncState state = gShowSync->GetSyncState();
        const cShowSyncDriver::sSyncOperation operation = gShowSync->GetSyncOperation();
        if (param == tSyncParam::PARAM_SHOWMANAGER_SYNC_END) {
            ++gEndsSent;
            if (state == cShowSyncDriver::STATE_SYNC_END) {
                ++gSession.closingEnds;
            } else {
                FUZZ_CHECK(state == cShowSyncDriver::STATE_TIME_OUT || state == cShowSyncDriver::STATE_FAIL
                    || state == cShowSyncDriver::STATE_ABORT);
                ++gSession.finishingEnds;
            }
            return;
        }
        // After the end of a sync only a second end may follow.
        FUZZ_CHECK(gSession.replaced || gSession.closingEnds + gSession.finishingEnds == 0);
        switch (param) {
        case tSyncParam::PARAM_SHOWMANAGER_SYNC_REQUEST:
            FUZZ_CHECK(state == cShowSyncDriver::STATE_WAIT_REMOTE_READY && operation.active);
            break;
        case tSyncParam::PARAM_SHOWMANAGER_PUSH_START:
        case tSyncParam::PARAM_SHOWMANAGER_PULL_START:
            FUZZ_CHECK(state == cShowSyncDriver::STATE_SYNC_START && operation.active);
            FUZZ_CHECK(operation.bPush == (param == tSyncParam::PARAM_SHOWMANAGER_PUSH_START));
            break;
        case tSyncParam::PARAM_SHOWMANAGER_PUSH_SCENES_START:
            FUZZ_CHECK(state == cShowSyncDriver::STATE_SCENES_START && operation.bPush);
            break;
        case tSyncParam::PARAM_SHOWMANAGER_PUSH_LIBRARIES_START:
            FUZZ_CHECK(state == cShowSyncDriver::STATE_LIBRARIES_START && operation.bPush);
            break;
        default: {
            // A file request: only from the driver the sync is waiting for.
            cQtFileSyncDriver* driver = DriverForRequest(param);
            FUZZ_CHECK(driver != nullptr);
            FUZZ_CHECK(gShowSync->CurrentFileDriver() == driver);
            FUZZ_CHECK(state == cShowSyncDriver::STATE_WAIT_FILE_SYNC);
            CheckFileDriver(driver);
            const bool pushRequest = param == tSyncParam::PARAM_SHOWMANAGER_NVDATA_PUSH_REQUEST
                || param == tSyncParam::PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST
                || param == tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST;
            FUZZ_CHECK(gSession.replaced || pushRequest == gLastPush);
            const UWORD index = message.ReadUWORD(PARAM_BYTE_CHANNEL);
            if (param == tSyncParam::PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST)
                FUZZ_CHECK(index < cSceneManagerRecipient::kScenes && gScenes->GetScene(index)->IsValid());
            if (param == tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST)
                FUZZ_CHECK(index < cLibraryManagerRecipient::kUserLibraries && gLibraries->UserLibrary(index)->IsValid());
            // A pull asks only for what the console lists.
            if (param == tSyncParam::PARAM_SHOWMANAGER_SCENE_PULL_REQUEST)
                FUZZ_CHECK(index < cSceneManagerRecipient::kScenes && gListedScenes[index]);
            if (param == tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REQUEST) {
                const ULONG libraryIndex = message.ReadULONG(PARAM_BYTE_CHANNEL);
                FUZZ_CHECK(libraryIndex < cLibraryManagerRecipient::kUserLibraries && gListedLibraries[libraryIndex]);
            }
            break;
        }
        }
    }
};
cFuzzShowSyncLink gLink;

// The console's scene and library lists of a pattern.
void ListPattern(int pattern, std::vector<UWORD>& scenes, std::vector<UWORD>& libraries)
{
    auto range = [](std::vector<UWORD>& out, UWORD from, UWORD to) {
        for (UWORD i = from; i < to; ++i)
            out.push_back(i);
    };
    switch (pattern) {
    case 1: scenes = {0}; libraries = {0}; break;
    case 2: scenes = {0, 1, 2}; libraries = {0, 1, 2}; break;
    case 3: scenes = {0, 5, 299}; libraries = {0, 300, 511}; break;
    case 4: range(scenes, 1, 17); range(libraries, 100, 116); break;
    case 5: range(scenes, 0, 300); range(libraries, 0, 512); break;
    case 6: scenes = {2, 4}; break;
    case 7: libraries = {3, 4}; break;
    default: break;
    }
}

void DeliverLists(int pattern)
{
    if (pattern == gListed)
        return;
    gListed = pattern;
    std::vector<UWORD> scenes;
    std::vector<UWORD> libraries;
    ListPattern(pattern, scenes, libraries);
    gListedScenes.reset();
    gListedLibraries.reset();
    for (UWORD slot : scenes)
        gListedScenes.set(slot);
    for (UWORD slot : libraries)
        gListedLibraries.set(slot);

    constexpr ULONG kRecord = cSceneManagerRecipient::sSceneCache::kSize;
    cBrioMessage sceneList(kParamMessageLength + ULONG(cSceneManagerRecipient::kScenes) * kRecord, Ov_MT_PARAM);
    sceneList.Clear();
    sceneList.mLongForm = 1;
    sceneList[0] = sceneList[1] = DEST_SCENEMANAGER;
    sceneList[2] = cSceneManagerRecipient::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY;
    for (UWORD slot : scenes) {
        const ULONG at = kParamMessageLength + slot * kRecord;
        sceneList[at] = cSceneManagerRecipient::sSceneCache::kValid;
        sceneList[at + 1] = UBYTE('A' + slot % 26);
    }
    gSystem->SendLocalMessage(sceneList, nullptr);

    constexpr ULONG kEntry = cLibraryManagerRecipient::sDirectoryEntry::kWireSize;
    cBrioMessage libraryList(kParamMessageLength + ULONG(cLibraryManagerRecipient::kUserLibraries) * kEntry, Ov_MT_PARAM);
    libraryList.Clear();
    libraryList.mLongForm = 1;
    libraryList[0] = libraryList[1] = DEST_LIBRARYMANAGER;
    libraryList[2] = cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY;
    for (UWORD slot : libraries) {
        const ULONG at = kParamMessageLength + slot * kEntry;
        libraryList[at] = cLibraryManagerRecipient::sDirectoryEntry::kExists;
        libraryList[at + 1] = LIB_GATE;
        libraryList[at + 3] = UBYTE('a' + slot % 26);
    }
    gSystem->SendLocalMessage(libraryList, nullptr);
}

// Every input begins with the same files held: scenes 0 and 5 and libraries 2 and 511,
// so that a push has files to send, and nothing else. At the end of an input, first
// checked: a file is valid only if it was held or a whole reply added it.
void CheckAndHoldFiles(bool check)
{
    for (UWORD slot = 0; slot < cSceneManagerRecipient::kScenes; ++slot) {
        cScene* scene = gScenes->GetScene(slot);
        FUZZ_CHECK(!check || !scene->IsValid() || gAllowedScenes[slot]);
        const bool held = slot == 0 || slot == 5;
        if (!held)
            scene->SetValid(false);
        else if (!scene->IsValid())
            *scene = gHeldScene[slot & 1];
        FUZZ_CHECK(scene->IsValid() == held);
        gAllowedScenes[slot] = held;
    }
    for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserLibraries; ++slot) {
        cLibrary* library = gLibraries->UserLibrary(slot);
        FUZZ_CHECK(!check || !library->IsValid() || gAllowedLibraries[slot]);
        const bool held = slot == 2 || slot == 511;
        if (!held)
            library->SetValid(false);
        else if (!library->IsValid())
            *library = cLibrary(gGoodRecord[slot & 1].data(), kLibraryRecordSize, true);
        FUZZ_CHECK(library->IsValid() == held);
        gAllowedLibraries[slot] = held;
    }
}

tSceneBits ValidScenes()
{
    tSceneBits bits;
    for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
        bits[i] = gScenes->GetScene(i)->IsValid();
    return bits;
}

tLibraryBits ValidLibraries()
{
    tLibraryBits bits;
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i)
        bits[i] = gLibraries->UserLibrary(i)->IsValid();
    return bits;
}

bool LiveUnchanged()
{
    return std::memcmp(gLiveBefore.data(), &std::as_const(*gLive).State(), sizeof(sNVData)) == 0;
}

void KeepLiveState()
{
    std::memcpy(gLiveBefore.data(), &std::as_const(*gLive).State(), sizeof(sNVData));
}

// A file driver's progress and retries stay within their bounds.
void CheckFileDriver(const cQtFileSyncDriver* driver)
{
    FUZZ_CHECK(driver->Progress() >= 0.0f && driver->Progress() <= 1.0f);
    FUZZ_CHECK(driver->SyncState() <= cFileSyncDriver::STATE_WAIT_REPLY);
    FUZZ_CHECK(driver->RetryCount() <= driver->GetRetryLimit() + 1);
}

// Every progress the sync manager shows, as it changes.
void CheckManagerProgress()
{
    for (float progress :
        {gSync->currentProgress(), gSync->sceneProgress(), gSync->nvProgress(), gSync->libProgress()})
        FUZZ_CHECK(progress >= 0.0f && progress <= 1.0f);
}

// Once the queued updates are in: the flags show the state the sync is in.
void CheckFlags()
{
    const int state = gShowSync->GetSyncState();
    FUZZ_CHECK(state <= cShowSyncDriver::STATE_WAIT_SYNC_NEXT);
    FUZZ_CHECK(gSync->isReady() == (state == cShowSyncDriver::STATE_SYNC_START));
    FUZZ_CHECK(gSync->isSyncing() == (state > cShowSyncDriver::STATE_ABORT && state != cShowSyncDriver::STATE_SYNC_START));
    const bool done = state == cShowSyncDriver::STATE_DONE;
    FUZZ_CHECK(gSync->isPushComplete() == (done && gDonePush));
    FUZZ_CHECK(gSync->isPullComplete() == (done && !gDonePush));
}

// Lets the queued state changes through and checks what they changed.
void Flush()
{
    QCoreApplication::sendPostedEvents();
    gStatePosted = false;
    CheckFlags();
    for (const cQtFileSyncDriver* driver : gFileDrivers)
        CheckFileDriver(driver);
}

// Every state the sync enters, on the dispatch thread as it happens.
void StateEntered(int state)
{
    gStatePosted = true;
    // Each arrival at done completes the operation as it is then (one set again while
    // done may be completed by a further 32 without a tick between).
    if (state == cShowSyncDriver::STATE_DONE)
        gDonePush = gLastPush;
    if (state != cShowSyncDriver::STATE_IDLE) {
        if (gSession.lastState == cShowSyncDriver::STATE_IDLE && state == cShowSyncDriver::STATE_ABORT) {
            FUZZ_CHECK(!gLastWasIdleAbort);
            gSession.idleAbort = true;
        }
        gSession.lastState = state;
        return;
    }
    // Back to idle, always from a finishing state: one end sent as it finished, unless
    // it was done; one end at most to close the transfers, unless the operation was
    // replaced while it ran (the list of states then changes under the sync).
    FUZZ_CHECK(cShowSyncDriver::IsFinishingState(cShowSyncDriver::eSyncState(gSession.lastState)));
    FUZZ_CHECK(gSession.finishingEnds == (gSession.lastState == cShowSyncDriver::STATE_DONE ? 0 : 1));
    if (!gSession.replaced)
        FUZZ_CHECK(gSession.closingEnds <= 1);
    // A failed sync has told why.
    if (gSession.lastState == cShowSyncDriver::STATE_FAIL)
        FUZZ_CHECK(gSession.failReports > 0);
    gLastWasIdleAbort = gSession.idleAbort;
    gSession = {};
}

void FailReported(const QString& reason)
{
    FUZZ_CHECK(!reason.isEmpty());
    ++gSession.failReports;
}

// One action tick; the Qt side has something to deliver only after a state change (a
// tick without one, most of a wait, costs no more than the tick itself). A file
// driver's count changes only as it sends, where the link checks it.
void Tick()
{
    gSystem->TickScan1();
    if (gStatePosted)
        Flush();
}

bool AllIdle()
{
    if (gShowSync->GetSyncState() != cShowSyncDriver::STATE_IDLE)
        return false;
    return std::none_of(gFileDrivers.begin(), gFileDrivers.end(), [](cQtFileSyncDriver* d) { return d->IsBusy(); });
}

// The page closes: within three ticks everything is idle, with exactly one end sent
// unless the sync was idle or had just finished done.
void CloseAndWindDown()
{
    const cShowSyncDriver::eSyncState before = gShowSync->GetSyncState();
    const unsigned long endsBefore = gEndsSent;
    gSync->resetSyncOperation();
    for (int i = 0; i < kWindDownTicks && !AllIdle(); ++i)
        Tick();
    FUZZ_CHECK(AllIdle());
    const bool quiet = before == cShowSyncDriver::STATE_IDLE || before == cShowSyncDriver::STATE_DONE;
    FUZZ_CHECK(gEndsSent - endsBefore == (quiet ? 0u : 1u));
}

void SetOperation(UBYTE bits, UWORD start, UWORD length)
{
    if (gShowSync->GetSyncState() != cShowSyncDriver::STATE_IDLE)
        gSession.replaced = true;
    const bool push = bits & 8;
    gLastPush = push;
    gSync->setSyncOperation(bits & 1, bits & 2, bits & 4, push, start, length);
}

UBYTE ParamOf(UBYTE selector)
{
    if (selector < 20)
        return UBYTE(tSyncParam::PARAM_SHOWMANAGER_REMOTE_SYNC_READY + selector);
    const cFileSyncDriver* driver = gShowSync->CurrentFileDriver();
    return driver ? driver->ReplyParam() : UBYTE(tSyncParam::PARAM_SHOWMANAGER_SYNC_NEXT);
}

// Delivers a message from the console and checks what it may have changed.
void Deliver(cBrioMessage& message)
{
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const ULONG length = message.GetLength();
    const int code = length > cShowManagerRecipient::kReplyResultByte ? message[cShowManagerRecipient::kReplyResultByte] : -1;
    const cQtFileSyncDriver* scenePull = gFileDrivers[3];
    const cQtFileSyncDriver* libraryPull = gFileDrivers[5];
    const cQtFileSyncDriver* nvPull = gFileDrivers[1];
    const bool sceneWaiting = scenePull->SyncState() == cFileSyncDriver::STATE_WAIT_REPLY;
    const bool libraryWaiting = libraryPull->SyncState() == cFileSyncDriver::STATE_WAIT_REPLY;
    const bool nvWaiting = nvPull->SyncState() == cFileSyncDriver::STATE_WAIT_REPLY;
    const ULONG sceneIndex = scenePull->CurrentIndex();
    const ULONG libraryIndex = libraryPull->CurrentIndex();
    const bool wholeState = param == tSyncParam::PARAM_SHOWMANAGER_NVDATA_PULL_REPLY && length >= kWholeImageReply;
    if (wholeState) {
        // Nothing else changed the live state before this reply.
        FUZZ_CHECK(LiveUnchanged());
    }
    // Only a whole reply with result 0 to the request outstanding may add a file; the
    // stores are compared around such a reply, and at the end of the input against
    // what these replies added.
    const bool sceneCandidate = param == tSyncParam::PARAM_SHOWMANAGER_SCENE_PULL_REPLY && code == 0 && sceneWaiting
        && length >= kWholeImageReply && sceneIndex < cSceneManagerRecipient::kScenes;
    const bool libraryCandidate = param == tSyncParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REPLY && code == 0
        && libraryWaiting && length == kWholeLibraryReply && libraryIndex < cLibraryManagerRecipient::kUserLibraries;
    tSceneBits scenesBefore;
    tLibraryBits librariesBefore;
    if (sceneCandidate)
        scenesBefore = ValidScenes();
    if (libraryCandidate)
        librariesBefore = ValidLibraries();

    gSystem->SendLocalMessage(message, nullptr);
    Flush();

    if (sceneCandidate) {
        tSceneBits gained = ValidScenes() & ~scenesBefore;
        if (gained[sceneIndex]) {
            FUZZ_CHECK(std::memcmp(gScenes->GetScene(UWORD(sceneIndex))->Image(),
                           message.GetData() + cShowManagerRecipient::kSyncPayloadAt, cScene::kImageSize)
                == 0);
            gAllowedScenes.set(sceneIndex);
            gained.reset(sceneIndex);
        }
        FUZZ_CHECK(gained.none());
    }
    if (libraryCandidate) {
        tLibraryBits gained = ValidLibraries() & ~librariesBefore;
        if (gained[libraryIndex]) {
            FUZZ_CHECK(std::memcmp(gLibraries->UserLibrary(libraryIndex)->Image(),
                           message.GetData() + cShowManagerRecipient::kSyncPayloadAt, kLibraryRecordSize)
                == 0);
            gAllowedLibraries.set(libraryIndex);
            gained.reset(libraryIndex);
        }
        FUZZ_CHECK(gained.none());
    }
    if (wholeState && !LiveUnchanged()) {
        // Taken whole, as the console sent it, in answer to the request outstanding.
        FUZZ_CHECK(code == 0 && nvWaiting);
        const UBYTE* payload = message.GetData() + cShowManagerRecipient::kSyncPayloadAt;
        const sNVData* expected = nullptr;
        for (int i = 0; i < 2 && !expected; ++i) {
            if (std::memcmp(payload, gGoodImage[i].data(), cScene::kImageSize) == 0)
                expected = &std::as_const(gGoodState[i]).State();
        }
        cNVData pulled;
        if (!expected) {
            FUZZ_CHECK(pulled.LoadShowImage(payload, length - cShowManagerRecipient::kSyncPayloadAt) == eNVLoadResult::Ok);
            expected = &std::as_const(pulled).State();
        }
        FUZZ_CHECK(std::memcmp(expected, &std::as_const(*gLive).State(), sizeof(sNVData)) == 0);
        KeepLiveState();
    }
}

// A message of exactly `length` bytes to fill and deliver. Whole image replies share one
// buffer of exactly their length, kept between them (a new 131,079-byte buffer for each
// cost more than the rest of the input); any other length has a buffer of its own
// size, so that a read past a message's end is caught either way.
cBrioMessage& MessageOf(ULONG length, std::optional<cBrioMessage>& own)
{
    if (length == kWholeImageReply)
        return gImageReply;
    own.emplace(length, Ov_MT_PARAM);
    return *own;
}

void SetHeader(cBrioMessage& message, UBYTE param)
{
    message.mType = Ov_MT_PARAM;
    message.mLongForm = message.GetLength() != kParamMessageLength ? 1 : 0;
    message[PARAM_BYTE_DEST_AGAIN] = DEST_SHOWMANAGER;
    message[PARAM_BYTE_DEST] = DEST_SHOWMANAGER;
    message[PARAM_BYTE_PARAM] = param;
}

// A message on the parameter: bytes 3 on from the input, zero-filled up to `length`
// when that is longer.
void DeliverMessage(UBYTE param, const UBYTE* bytes, std::size_t count, ULONG length)
{
    std::optional<cBrioMessage> own;
    cBrioMessage& message = MessageOf(std::max<ULONG>(length, ULONG(3 + count)), own);
    message.Clear();
    SetHeader(message, param);
    if (count)
        std::memcpy(message.GetData() + 3, bytes, count);
    Deliver(message);
}

// A whole good reply on the parameter, then changed as the bytes say: byte 5 the first,
// the length changed by the second (signed), the rest written from byte 7 on.
void DeliverGoodReply(UBYTE param, int which, const UBYTE* bytes, std::size_t count)
{
    const ULONG whole = WholeReply(param);
    const int delta = count >= 2 ? int(int8_t(bytes[1])) : 0;
    const ULONG length = ULONG(std::max<int>(int(PARAM_BYTE_PARAM) + 1, int(whole) + delta));
    std::optional<cBrioMessage> own;
    cBrioMessage& reply = MessageOf(length, own);
    reply.Clear();
    SetHeader(reply, param);
    if (length > cShowManagerRecipient::kReplyResultByte)
        reply[cShowManagerRecipient::kReplyResultByte] = count >= 1 ? bytes[0] : 0;
    const std::vector<UBYTE>* payload = nullptr;
    if (whole == kWholeImageReply)
        payload = &gGoodImage[which];
    else if (whole == kWholeLibraryReply)
        payload = &gGoodRecord[which];
    const ULONG at = cShowManagerRecipient::kSyncPayloadAt;
    if (payload && length > at)
        std::memcpy(reply.GetData() + at, payload->data(), std::min<std::size_t>(payload->size(), length - at));
    for (std::size_t i = 2; i < count && at + (i - 2) < length; ++i)
        reply[ULONG(at + (i - 2))] = bytes[i];
    Deliver(reply);
}

// Ticks until the sync's state changes; a wait for the console gives up in time.
void TickUntilChange()
{
    const cShowSyncDriver::eSyncState state = gShowSync->GetSyncState();
    const cFileSyncDriver* current = gShowSync->CurrentFileDriver();
    const bool waitingForAck = state == cShowSyncDriver::STATE_WAIT_SYNC_NEXT;
    const bool waitingForFile = state == cShowSyncDriver::STATE_WAIT_FILE_SYNC && current
        && current->SyncState() == cFileSyncDriver::STATE_WAIT_REPLY && gShowSync->GetSyncOperation().active;
    int ticks = 0;
    for (; ticks < 300 && gShowSync->GetSyncState() == state; ++ticks)
        Tick();
    if (waitingForAck || waitingForFile)
        FUZZ_CHECK(ticks <= kTimeOutTicks);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    SetFuzzSession(gSystem, false, true);
    SetUnitLink(&gLink);
    gScenes = dynamic_cast<cSceneManagerRecipient*>(gSystem->GetRecipient(DEST_SCENEMANAGER));
    gLibraries = dynamic_cast<cLibraryManagerRecipient*>(gSystem->GetRecipient(DEST_LIBRARYMANAGER));
    gLive = gSystem->GetLiveState();
    FUZZ_CHECK(gScenes && gLibraries && gLive);

    // Two good states and two good gate libraries that differ from what the editor holds.
    for (int i = 0; i < 2; ++i) {
        cScene scene(*gLive);
        scene.Rename(i == 0 ? "Pulled A" : "Pulled B");
        gGoodImage[i].resize(cScene::kImageSize);
        FUZZ_CHECK(scene.CopyImage(gGoodImage[i].data(), cScene::kImageSize));
        gHeldScene[i].SetImage(gGoodImage[i].data(), cScene::kImageSize, true);
        FUZZ_CHECK(gHeldScene[i].IsValid());
        FUZZ_CHECK(gGoodState[i].LoadShowImage(gGoodImage[i].data(), cScene::kImageSize) == eNVLoadResult::Ok);
        sLibrary record {};
        record.version[0] = 1;
        record.version[1] = 6;
        record.kind = 4;
        record.type = LIB_GATE;
        std::memcpy(record.name, i == 0 ? "Gate A" : "Gate B", 6);
        const cLibrary library(record);
        gGoodRecord[i].assign(library.Image(), library.Image() + kLibraryRecordSize);
    }

    gSync = new cSyncManager(nullptr, nullptr);
    gShowSync = gSync->ShowSyncDriver();
    gFileDrivers = {
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->NvPushDriver()),
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->NvPullDriver()),
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->ScenePushDriver()),
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->ScenePullDriver()),
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->LibraryPushDriver()),
        dynamic_cast<cQtFileSyncDriver*>(gShowSync->LibraryPullDriver()),
    };
    for (cQtFileSyncDriver* driver : gFileDrivers)
        FUZZ_CHECK(driver != nullptr);
    CheckAndHoldFiles(false);
    QObject::connect(gShowSync, &cQtShowSyncDriver::stateChanged, gShowSync, &StateEntered, Qt::DirectConnection);
    QObject::connect(gShowSync, &cQtShowSyncDriver::syncFailSignal, gShowSync, &FailReported, Qt::DirectConnection);
    for (auto changed : {&cSyncManager::currentProgressChanged, &cSyncManager::sceneProgressChanged,
             &cSyncManager::nvProgressChanged, &cSyncManager::libProgressChanged})
        QObject::connect(gSync, changed, gSync, &CheckManagerProgress, Qt::DirectConnection);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    FUZZ_CHECK(AllIdle());
    const UBYTE operation = data[0];
    const UWORD start = UWORD(data[1] * 2);
    const UWORD length = UWORD(data[2] * 2);
    DeliverLists((operation >> 4) & 7);
    KeepLiveState();
    SetOperation(operation & 15, start, length);
    Flush();

    std::size_t at = 3;
    while (at + 2 <= size) {
        const UBYTE op = data[at];
        const UBYTE selector = UBYTE(op >> 3);
        const std::size_t count = std::min<std::size_t>(data[at + 1], size - at - 2);
        const UBYTE* bytes = data + at + 2;
        at += 2 + count;
        switch (op & 7) {
        case 0:
        case 1: {
            const UBYTE param = ParamOf(selector);
            DeliverMessage(param, bytes, count, (op & 7) == 1 ? WholeReply(param) : 0);
            break;
        }
        case 2: DeliverGoodReply(ParamOf(selector), selector & 1, bytes, count); break;
        case 7: DeliverGoodReply(ParamOf(selector), selector & 1, nullptr, 0); break;
        case 3:
            for (int i = 0; i <= selector; ++i)
                Tick();
            break;
        case 4: TickUntilChange(); break;
        case 5:
            if (selector & 1)
                CloseAndWindDown();
            else
                gSync->resetSyncOperation();
            break;
        default:
            if (selector >= 16)
                gSync->resetDeskRdy();
            else
                SetOperation(selector, start, length);
            break;
        }
    }
    CloseAndWindDown();
    FUZZ_CHECK(LiveUnchanged());
    CheckAndHoldFiles(true);
    return 0;
}
