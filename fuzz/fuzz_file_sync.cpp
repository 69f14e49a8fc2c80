// The console's editor-sync replies into the six file-sync drivers: any bytes after a
// parameter header to destination 5, through the console system in an editor-sync
// session, between the drivers' ticks, aborts and restarts.
// Input: [driver][range start][range length], then steps [op][count][bytes...]:
//   op bits 0-1: 0 a reply on the driver's reply parameter, 1 a reply on parameter
//   op >> 3, 2 op >> 2 ticks, 3 an abort; for a reply, op bit 2 pads it with zeros to the
//   driver's whole reply (131,079 or 519 bytes) and count bytes of the input follow
//   from byte 3 on.
// The live state, the cached scenes and the user libraries change only through a reply
// of the whole length; every driver ends each input idle.
#include "FuzzConsole.h"

#include "core/system/BrioObject.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/LibraryPullSyncDriver.h"
#include "shows/sync/LibraryPushSyncDriver.h"
#include "shows/sync/NVPullSyncDriver.h"
#include "shows/sync/NVPushSyncDriver.h"
#include "shows/sync/ScenePullSyncDriver.h"
#include "shows/sync/ScenePushSyncDriver.h"
#include "state/live/LiveState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Counts what would go to the console.
class cFuzzSyncLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        FUZZ_CHECK(message.GetLength() >= kParamMessageLength);
        FUZZ_CHECK(message[PARAM_BYTE_DEST] == DEST_SHOWMANAGER);
        ++sent;
    }
    unsigned long sent = 0;
};

cBrioSystem* gSystem = nullptr;
cFuzzSyncLink gLink;
std::array<cQtFileSyncDriver*, 6> gDrivers {};
std::vector<UBYTE> gLiveBefore(cScene::kImageSize);

enum eFuzzDriver { FUZZ_NV_PUSH, FUZZ_NV_PULL, FUZZ_SCENE_PUSH, FUZZ_SCENE_PULL, FUZZ_LIB_PUSH, FUZZ_LIB_PULL };

// The whole reply of a driver with its file.
ULONG WholeReply(std::size_t driver)
{
    switch (driver) {
    case FUZZ_NV_PULL:
    case FUZZ_SCENE_PULL: return cShowManagerRecipient::kImageMessageLength;
    case FUZZ_LIB_PULL: return cShowManagerRecipient::kLibraryMessageLength;
    default: return kParamMessageLength;
    }
}

void Idle(cQtFileSyncDriver* driver)
{
    driver->Abort();
    for (int i = 0; i < 3 && driver->IsBusy(); ++i)
        driver->ActionTick();
    FUZZ_CHECK(!driver->IsBusy());
}

bool AnySceneValid(cSceneManagerRecipient* scenes)
{
    for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i) {
        if (scenes->GetScene(i)->IsValid())
            return true;
    }
    return false;
}

bool AnyLibraryValid(cLibraryManagerRecipient* libraries)
{
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i) {
        if (libraries->UserLibrary(i)->IsValid())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    SetFuzzSession(gSystem, false, true);
    SetUnitLink(&gLink);
    gDrivers = {new cNVPushSyncDriver, new cNVPullSyncDriver, new cScenePushSyncDriver, new cScenePullSyncDriver,
        new cLibraryPushSyncDriver, new cLibraryPullSyncDriver};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t which = data[0] % gDrivers.size();
    cQtFileSyncDriver* driver = gDrivers[which];
    auto* scenes = dynamic_cast<cSceneManagerRecipient*>(gSystem->GetRecipient(DEST_SCENEMANAGER));
    auto* libraries = dynamic_cast<cLibraryManagerRecipient*>(gSystem->GetRecipient(DEST_LIBRARYMANAGER));
    cNVData* live = gSystem->GetLiveState();
    FUZZ_CHECK(scenes && libraries && live);
    live->CopyImage(gLiveBefore.data(), gLiveBefore.size());

    // Scenes 0 and 5 and library 2 held, so the pushes have something to send.
    if (which == FUZZ_SCENE_PUSH && !scenes->GetScene(5)->IsValid()) {
        *scenes->GetScene(0) = *live;
        *scenes->GetScene(5) = *live;
    }
    driver->SetRange(data[1] * 3u, data[2] * 3u);
    driver->Start();
    bool whole = false;
    std::size_t at = 3;
    while (at + 2 <= size) {
        const UBYTE op = data[at];
        const std::size_t count = std::min<std::size_t>(data[at + 1], size - at - 2);
        at += 2;
        switch (op & 3) {
        case 0:
        case 1: {
            const UBYTE param = (op & 3) == 0 ? driver->ReplyParam() : UBYTE(op >> 3);
            cBrioMessage reply = FuzzParamMessage(DEST_SHOWMANAGER, param, data + at, count);
            at += count;
            const ULONG length = reply.GetLength();
            if (op & 4) {
                const ULONG full = WholeReply(which);
                if (length < full) {
                    reply.SetLength(full);
                    std::memset(reply.GetData() + length, 0, full - length);
                }
                reply.mLongForm = reply.GetLength() != kParamMessageLength;
            }
            whole = whole || (param == driver->ReplyParam() && reply.GetLength() >= WholeReply(which));
            gSystem->SendLocalMessage(reply, nullptr);
            break;
        }
        case 2:
            for (int i = 0; i < (op >> 2); ++i)
                driver->ActionTick();
            break;
        default: driver->Abort(); break;
        }
        FUZZ_CHECK(driver->SyncState() <= cFileSyncDriver::STATE_WAIT_REPLY);
        FUZZ_CHECK(driver->RetryCount() <= driver->GetRetryLimit() + 1);
    }

    const bool liveChanged = std::memcmp(gLiveBefore.data(), live->Image(), gLiveBefore.size()) != 0;
    FUZZ_CHECK(!liveChanged || (which == FUZZ_NV_PULL && whole));
    if (which == FUZZ_SCENE_PULL && !whole)
        FUZZ_CHECK(!AnySceneValid(scenes));
    if (which == FUZZ_LIB_PULL && !whole)
        FUZZ_CHECK(!AnyLibraryValid(libraries));
    for (cQtFileSyncDriver* each : gDrivers)
        Idle(each);
    return 0;
}
