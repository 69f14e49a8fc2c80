// The scene-cache reply and the scene manager's other messages with payloads: any
// bytes after a parameter header to destination 2, through the console system, in a
// console session (summaries only), offline or in an editor sync. Then every question
// the user interface asks of the scene list and the cue list.
// Input: [flags][param][bytes 3 on]. Flags bits 0-1: 0 console session, 1 offline,
// 2 editor sync; bits 2-7 choose the parameter when param is 0xFF. A cut-off cache
// reply leaves every summary as it was.
#include "FuzzConsole.h"

#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/records/NVData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

cBrioSystem* gSystem = nullptr;
cSceneManagerRecipient* gScenes = nullptr;

using tScenes = cSceneManagerRecipient;
using tCacheImage = std::array<UBYTE, tScenes::kScenes * tScenes::sSceneCache::kSize>;

// The parameters that carry a payload or a scene reference.
constexpr UBYTE kParams[] = {2, 3, 8, 9, 10, 11, tScenes::PARAM_SCENEMANAGER_STORED,
    tScenes::PARAM_SCENEMANAGER_DELETED, tScenes::PARAM_SCENEMANAGER_NEXT, tScenes::PARAM_SCENEMANAGER_CURRENT,
    tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, tScenes::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY,
    tScenes::PARAM_SCENEMANAGER_STATUS_PULL_REPLY, tScenes::PARAM_SCENEMANAGER_CUELIST_ACTIVE,
    tScenes::PARAM_SCENEMANAGER_CUELIST_ADDED, tScenes::PARAM_SCENEMANAGER_CUE_REMOVED,
    tScenes::PARAM_SCENEMANAGER_CUELIST_CLEARED, tScenes::PARAM_SCENEMANAGER_CUE_NUMBER,
    tScenes::PARAM_SCENEMANAGER_CUELIST, tScenes::PARAM_SCENEMANAGER_CROSSFADE,
    tScenes::PARAM_SCENEMANAGER_AUTO_INCREMENT};

tCacheImage CacheImage()
{
    tCacheImage image;
    for (UWORD i = 0; i < tScenes::kScenes; ++i)
        std::memcpy(image.data() + i * tScenes::sSceneCache::kSize, gScenes->GetSceneCache(i), tScenes::sSceneCache::kSize);
    return image;
}

void AskEverything()
{
    unsigned sum = 0;
    for (UWORD i = 0; i < tScenes::kScenes + 2; ++i) {
        const tScenes::sSceneInfo info = gScenes->GetSceneInfo(i);
        sum += unsigned(info.name.size()) + info.valid + info.hasFilter;
        FUZZ_CHECK(info.name.size() <= 16); // a scene name is read to 16 bytes at most
        sum += gScenes->GetCrossFade(i) + gScenes->GetCue(i).sceneIndex;
        if (const tScenes::sSceneCache* cache = gScenes->GetSceneCache(i))
            sum += cache->flags;
    }
    const UWORD first = gScenes->FirstValidScene();
    FUZZ_CHECK(first < tScenes::kScenes || first == tScenes::kNoScene);
    for (UBYTE param = 0; param < tScenes::kParams; ++param)
        sum += gScenes->GetNVValueForParam(0, 0, param, nullptr);
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    gScenes = dynamic_cast<cSceneManagerRecipient*>(gSystem->GetRecipient(DEST_SCENEMANAGER));
    FUZZ_CHECK(gScenes != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const UBYTE session = data[0] & 3;
    SetFuzzSession(gSystem, session == 1, session == 2);
    const UBYTE param = data[1] == 0xFF ? kParams[(data[0] >> 2) % std::size(kParams)] : data[1];

    const tCacheImage before = CacheImage();
    cBrioMessage message = FuzzParamMessage(DEST_SCENEMANAGER, param, data + 2, size - 2);
    gSystem->SendLocalMessage(message, nullptr);
    if (param == tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY && size - 2 < before.size() + 4)
        FUZZ_CHECK(CacheImage() == before);
    AskEverything();
    return 0;
}
