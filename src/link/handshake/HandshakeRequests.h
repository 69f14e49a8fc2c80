#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/protocol/ParamRequests.h"

#include <cstddef>

class cBrioSystem;

// The requests of the post-connect handshake, built into a reused message.
inline constexpr std::size_t kSyncParamMaskLength = 8192;
inline constexpr std::size_t kSyncParamMaskRow = 32;

// A long-form request of the given type with no payload.
void MakeEmptyRequest(cBrioMessage& message, UBYTE type);
// The feature-set request: the session type, then 0.
void MakeFeatureSetRequest(cBrioMessage& message, int sessionType);

// Fills the 8192-byte mask of parameters the console keeps in step: 32 bytes per
// destination 0 to 119, the rest zero. A normal session asks every present
// recipient; an editor sync only the show manager, users, scene and library managers.
void FillSyncParamMask(cBrioSystem& system, bool editorSync, UBYTE* mask);
void MakeSyncParamMaskRequest(cBrioMessage& message, cBrioSystem& system, bool editorSync);
