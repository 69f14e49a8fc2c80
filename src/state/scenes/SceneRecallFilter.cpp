#include "state/scenes/SceneRecallFilter.h"

#include "state/records/NVData.h"

namespace {

// A safe channel is guarded as if every bit of its word were set, except the gang bit,
// which follows the global ganging bit like everyone else's.
constexpr std::uint64_t kSafeChannelWord = ~(std::uint64_t(1) << SF_GANG);

ULONG RecalledMask(const ULONG (&words)[kSceneFilterGroups], ULONG assignBit)
{
    ULONG mask = 0;
    for (std::size_t i = 0; i < kSceneFilterGroups; ++i) {
        if ((words[i] & assignBit) == 0)
            mask |= 1u << i;
    }
    return mask;
}

} // namespace

sRecallFilter BuildRecallFilter(const sNVData& live, const sSceneFilter& extra, const sNVData& scene)
{
    sRecallFilter r {};
    r.filter.Clear();
    for (std::size_t c = 0; c < kNVChannelCount; ++c) {
        if (live.channels[c].flags & kNVChannelSafe)
            r.filter.channels[c].SetBits(kSafeChannelWord);
    }
    r.filter.OrWith(live.recallFilter);
    r.filter.OrWith(extra);
    r.filter.OrWith(scene.sceneFilter);
    const bool ganging = (r.filter.global & kSceneFilterGanging) != 0;
    for (sChannelSceneFilter& word : r.filter.channels)
        word.Set(SF_GANG, ganging);
    r.dcaMask = RecalledMask(r.filter.dcas, kSceneFilterDcaAssign);
    r.muteGroupMask = RecalledMask(r.filter.muteGroups, kSceneFilterMuteGroupAssign);
    return r;
}
