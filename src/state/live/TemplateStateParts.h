#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVData.h"

// The parts of a template state that a console reset takes from it or shares with it.
namespace TemplateState {

// Fader-bank layers of the model after a reset in the mode (the template's are those of
// a mode other than 1).
void WriteLayers(sNVData& state, UBYTE mode, UBYTE boxId);
// The processing of a channel as a reset leaves it: the blocks' reset records, with the
// channel switched into the insert and EQs but with its dynamics and filters out.
sNVChannel Channel();
// Every channel record at its reset value (the sends are left alone).
void WriteChannels(sNVData& state);

} // namespace TemplateState
