#pragma once

#include "core/BrioTypes.h"

// What the editor settings need of the show manager to switch the offline console
// model: keep the current offline state, then switch to the new model (which also
// stores the model in the settings).
class iEditorShowManager
{
public:
    virtual ~iEditorShowManager() = default;

    virtual bool archiveCurrentState() = 0;
    virtual void setOfflineBoxId(UBYTE BoxId) = 0;
};
