#pragma once

#include "core/BrioTypes.h"
#include "state/NVData.h"

// The parts of a template state, in the order BuildTemplateState applies them.
namespace TemplateState {

// Fader-bank layers of the model.
void WriteLayers(sNVData& state, UBYTE boxId);
// Every channel record and every send at its reset value.
void WriteChannels(sNVData& state);
// Bus types, stereo bits and sends of the mixes.
void WriteMixes(sNVData& state);
// Input patching, sink sources, FX inputs and returns.
void WriteRouting(sNVData& state, UBYTE boxId);

} // namespace TemplateState
