// Start-up memory of the console system: CreateProtocolSystem, as the program entry
// calls it, timed and its heap allocations counted, against one whole scene (its
// state and its 131,072-byte image, allocated and zeroed) measured in the same run.
// Before the scene cache took its memory on first use, its 300 slots alone cost 300
// whole scenes. Then a console session's bulk scene-cache reply names every slot:
// summaries are flags and names, and take neither a state nor an image. Checked: no
// slot of the cache holds memory after start-up nor after the summaries, and the whole
// start-up allocates less than the 300 slots did.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/scenes/Scene.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kRounds = 5;
using tScenes = cSceneManagerRecipient;

struct sCost
{
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    double seconds = 1e30; // best round
};

// What one slot of the cache cost before: a whole scene, state and image, zeroed.
sCost WholeSceneCost(int repeats)
{
    sCost cost;
    for (int round = 0; round < kRounds; ++round) {
        const std::uint64_t allocations = cAllocationCounter::Allocations();
        const std::uint64_t bytes = cAllocationCounter::Bytes();
        const auto start = tBenchClock::now();
        unsigned sum = 0;
        for (int i = 0; i < repeats; ++i) {
            auto scene = std::make_unique<cScene>();
            scene->State();
            scene->UpdateImage();
            sum += scene->Image()[cScene::kImageSize / 2];
        }
        cost.seconds = std::min(cost.seconds, SecondsSince(start) / repeats);
        cost.allocations = (cAllocationCounter::Allocations() - allocations) / std::uint64_t(repeats);
        cost.bytes = (cAllocationCounter::Bytes() - bytes) / std::uint64_t(repeats);
        if (sum == 1)
            std::printf(" ");
    }
    return cost;
}

int HeldSlots(const tScenes& scenes)
{
    int held = 0;
    for (UWORD i = 0; i < tScenes::kScenes; ++i) {
        const cScene* scene = scenes.GetScene(i);
        held += scene && (scene->HoldsState() || scene->HoldsImage()) ? 1 : 0;
    }
    return held;
}

// The handshake's bulk reply: every slot valid and named.
cBrioMessage SceneCacheReply()
{
    const ULONG length = 7 + ULONG(tScenes::kScenes * tScenes::sSceneCache::kSize);
    cBrioMessage reply(length, Ov_MT_PARAM);
    reply.Clear();
    reply.mLongForm = 1;
    reply[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEMANAGER;
    reply[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    reply[PARAM_BYTE_PARAM] = tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY;
    for (std::size_t i = 0; i < tScenes::kScenes; ++i) {
        UBYTE* record = reply.GetData() + 7 + i * tScenes::sSceneCache::kSize;
        record[0] = tScenes::sSceneCache::kValid;
        std::snprintf(reinterpret_cast<char*>(record + 1), tScenes::sSceneCache::kNameLength, "Scene %zu", i + 1);
    }
    return reply;
}

double Ratio(double value, double baseline)
{
    return baseline > 0 ? value / baseline : 0;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_protocol_system", argc, argv, scale))
        return 2;
    QCoreApplication app(argc, argv);
    cLogCounter logs;

    const sCost scene = WholeSceneCost(std::max(5, int(std::lround(200 * scale))));

    sCost startUp;
    int heldAfterStart = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::uint64_t allocations = cAllocationCounter::Allocations();
        const std::uint64_t bytes = cAllocationCounter::Bytes();
        const auto start = tBenchClock::now();
        std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
        startUp.seconds = std::min(startUp.seconds, SecondsSince(start));
        startUp.allocations = cAllocationCounter::Allocations() - allocations;
        startUp.bytes = cAllocationCounter::Bytes() - bytes;
        auto* scenes = dynamic_cast<tScenes*>(system->GetRecipient(DEST_SCENEMANAGER));
        if (!scenes) {
            std::fprintf(stderr, "bench_protocol_system: the console system has no scene manager recipient\n");
            return 2;
        }
        heldAfterStart = std::max(heldAfterStart, HeldSlots(*scenes));
    }

    // A console session: summaries only.
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    auto* scenes = dynamic_cast<tScenes*>(system->GetRecipient(DEST_SCENEMANAGER));
    std::uint64_t summaryBytes = 0;
    int heldAfterSummaries = 0;
    {
        cBrioSystemLocker lock;
        system->SetOffline(false);
        system->SetEditorSync(false);
        system->BroadcastSessionMode();
        cBrioMessage reply = SceneCacheReply();
        const std::uint64_t bytes = cAllocationCounter::Bytes();
        system->SendLocalMessage(reply, nullptr);
        summaryBytes = cAllocationCounter::Bytes() - bytes;
        heldAfterSummaries = HeldSlots(*scenes);
    }
    const bool named = scenes->GetSceneInfo(299).name == "Scene 300" && scenes->GetSceneInfo(0).valid;

    const double oldCache = double(tScenes::kScenes) * double(scene.bytes);
    std::printf("bench_protocol_system: CreateProtocolSystem against one whole scene (state and image, zeroed), "
                "best of %d rounds (counting %s)\n",
        kRounds, cAllocationCounter::Scope());
    std::printf("  one whole scene:     %llu allocations, %llu bytes, %.1f us\n",
        static_cast<unsigned long long>(scene.allocations), static_cast<unsigned long long>(scene.bytes),
        scene.seconds * 1e6);
    std::printf("  start-up:            %llu allocations, %llu bytes, %.2f ms\n",
        static_cast<unsigned long long>(startUp.allocations), static_cast<unsigned long long>(startUp.bytes),
        startUp.seconds * 1e3);
    std::printf("  start-up bytes:      %.1f x one whole scene (the 300 slots alone were 300.0 x)\n",
        Ratio(double(startUp.bytes), double(scene.bytes)));
    std::printf("  start-up time:       %.1f x one whole scene\n", Ratio(startUp.seconds, scene.seconds));
    std::printf("  cache slots holding memory after start-up: %d of %zu\n", heldAfterStart, tScenes::kScenes);
    std::printf("  300 named summaries: %.3f x one whole scene, %d slots holding memory after them\n",
        Ratio(double(summaryBytes), double(scene.bytes)), heldAfterSummaries);
    std::printf("  log lines:           %d\n", cLogCounter::Count());

    const bool pass = heldAfterStart == 0 && double(startUp.bytes) < oldCache && heldAfterSummaries == 0 && named;
    std::printf("  result:              %s\n",
        pass ? "PASS (no cache slot holds memory at start-up; start-up allocates less than the 300 slots did)"
             : "FAIL (cache slots hold memory, start-up allocates as much as before, or a summary was lost)");
    return pass ? 0 : 1;
}
