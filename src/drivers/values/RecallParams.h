#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/BrioTypes.h"

// The scene manager's recall notices (DEST_SCENEMANAGER) and the registry's notice that
// a channel's data was replaced, on which the drivers read their values again.
inline constexpr UBYTE kSceneDataRecalled = PARAM_BASE_SHOW_RECALL; // scene data or a show recalled into the live state
inline constexpr UBYTE kShowRecalled = PARAM_BASE_SHOW_RECALL;
inline constexpr UBYTE kSceneRecalled = PARAM_BASE_SCENE_RECALL;
inline constexpr UBYTE kChannelDataReplaced = PARAM_BASE_GANG;
