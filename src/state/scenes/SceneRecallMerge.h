#pragma once

#include "core/BrioTypes.h"

#include <functional>

struct sNVData;
struct sSceneFilter;

// The version upgrade a recall runs on the live state once everything is copied: it
// gets the scene's version and the recall's filter, so that recalled parts of an older
// scene are brought up to date while protected parts stay as they are.
using SceneRecallUpgrade
    = std::function<void(sNVData& live, const UBYTE (&sceneVersion)[4], const sSceneFilter& filter)>;

// Merges a scene into the live state under the union of the live recall filter, the
// extra filter, the scene's own filter and the live safe channels: stereo links, layer
// banks, channel fields and sends, DCAs, mute groups, routings (a protected source is
// never taken from a sink nor given to one), preamps, global settings, soft controls,
// FX records, monitor, AMM and gangs; then the upgrade (when given) and the gang
// re-check. The recall's protection sets live in this call only. The channel table
// must describe the live state's configuration; the caller holds the state's lock.
void MergeSceneUnderFilter(
    sNVData& live, const sNVData& scene, const sSceneFilter& extra, const SceneRecallUpgrade& upgrade = {});
