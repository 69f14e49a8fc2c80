/*
 * Runs one filtered recall from start to end on the live state. The filter and the protections are
 * worked out first, the copy steps then share them, and the optional upgrade and the gang check
 * finish on the merged result.
 */
#include "state/scenes/SceneRecallMerge.h"

#include "state/scenes/SceneRecallSteps.h"

#include <memory>

void MergeSceneUnderFilter(
    sNVData& live, const sNVData& scene, const sSceneFilter& extra, const SceneRecallUpgrade& upgrade)
{
    if (&live == &scene) {
        // Recalling a state onto itself still runs every step, so the scene must not
        // change under them.
        const auto copy = std::make_unique<sNVData>(scene);
        MergeSceneUnderFilter(live, *copy, extra, upgrade);
        return;
    }
    using namespace SceneRecall;
    const sRecallFilter f = BuildRecallFilter(live, extra, scene);
    // Built ahead of the first copy, because it reads live sources that the later steps overwrite.
    cRecallProtection protection(f, live);

    RecallStereo(live, scene, f);
    RecallLayerBanks(live, scene, f);
    RecallChannels(live, scene, f);
    RecallDcas(live, scene, f);
    RecallMuteGroups(live, scene, f);
    RecallRoutingAndPreamps(live, scene, f, protection);
    RecallGlobalSettings(live, scene, f);
    RecallSoftControls(live, scene, f);
    RecallFxRecords(live, scene, f);
    RecallMonitorAmmGangs(live, scene, f);
    if (upgrade)
        upgrade(live, scene.version, f.filter);
    RecheckGangs(live, f);
}
