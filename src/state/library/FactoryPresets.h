#pragma once

#include "state/library/LibraryRecord.h"
#include "state/records/NVUnitRecords.h"

// The console's factory libraries, built into the program so that the offline editor
// offers the same presets as a console: channel, processing, permission and patch
// presets as unpacked library records, and the FX presets as FX records. Both tables
// are built once, on first use, and stay constant for the run: callers copy records
// out, never into them.

inline constexpr int kFactoryPresetCount = 74;
inline constexpr int kFactoryFxPresetCount = 110;

int LibPreset_GetFactoryPresetCount();
// The record at 0 to 73; null for any other index.
const sLibrary* LibPreset_GetFactoryPreset(int index);

int LibPreset_GetFactoryFxPresetCount();
// The FX record at 0 to 109; null for any other index.
const sNVFXUnit* LibPreset_GetFactoryFxPreset(int index);

// Debug prints to standard output ("Type:%d Name:%s"); the second prints preamp-model
// records only. A null record prints nothing.
void LibPreset_PrintPreset(const sLibrary* preset);
void LibPreset_PrintPreampModel(const sLibrary* preset);
