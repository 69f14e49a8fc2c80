#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"

// The compressor records that a copy/paste/reset reset writes, one per model 0 to
// 7. They differ from the recipients' processing defaults in several fields and
// are kept apart from them.
namespace CompResetRecords {

inline constexpr UBYTE kHighestModel = 7;
// The model whose record a compressor with an unknown model byte is reset to.
inline constexpr UBYTE kFallbackModel = 1;

// The whole record of the model; a model above 7 gets the model-1 record.
void ResetRecord(UBYTE model, sNVComp& comp);

} // namespace CompResetRecords
