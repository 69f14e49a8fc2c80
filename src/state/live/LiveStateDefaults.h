#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVData.h"

class cSocketMapperObject;

// Pieces the upgrade, the reset of the live state and the template states share.
namespace LiveStateDefaults {

// Any reset mode other than 1 gives the same state; the template states are such a reset.
inline constexpr UBYTE kOtherResetMode = 0;

// The AMM record as a reset console holds it.
void ResetAmm(sNVAmm& amm);

// Everything a reset in the mode writes on a console model, except the channel records
// (their sends included: every send is reset here).
void WriteDefaults(sNVData& state, UBYTE mode, UBYTE boxId, const cSocketMapperObject& mapper);

// The built-in FX programs; a reset gives units 0 to 3 the first four.
inline constexpr std::size_t kFxProgramCount = 8;
// Puts program n (below kFxProgramCount) on an FX unit: its type and preset name.
void WriteFxProgram(sNVFXUnit& fx, std::size_t program);

} // namespace LiveStateDefaults
