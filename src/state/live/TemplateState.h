#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVData.h"
#include "state/scenes/SceneImage.h"

#include <QString>

// The built-in template states: one whole console state per console model, as a
// freshly reset console holds it. The program carries them as files in its resources;
// the generator in tools/ writes those files from the builders here, and a test checks
// that the files match a fresh build.
struct sTemplateStateFile
{
    UBYTE boxId;
    const char* fileName;
};

inline constexpr sTemplateStateFile kTemplateStateFiles[] = {
    {1, "TZS.DAT"},
    {2, "TZM.DAT"},
    {3, "TZL.DAT"},
    {7, "TZX.DAT"},
};

// The template state of a console model (box id 1 TZ-S, 2 TZ-M, 3 TZ-L, 7 TZ-X; any
// other id gets the TZ-L layout).
void BuildTemplateState(sNVData& state, UBYTE boxId);
void BuildTemplateImage(UBYTE boxId, tSceneImage image);

// Writes the four template files into an existing folder; false (logged) when a file
// cannot be written.
bool WriteTemplateStates(const QString& folder);
