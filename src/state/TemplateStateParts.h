#pragma once

#include "core/BrioTypes.h"
#include "state/NVData.h"

// The parts of a template state that a console reset takes from it or shares with it.
namespace TemplateState {

// Fader-bank layers of the model after a reset in the mode (the template's are those of
// a mode other than 1).
void WriteLayers(sNVData& state, UBYTE mode, UBYTE boxId);
// Every channel record at its reset value (the sends are left alone).
void WriteChannels(sNVData& state);

} // namespace TemplateState
