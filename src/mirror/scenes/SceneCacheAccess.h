#pragma once

#include "core/BrioTypes.h"

class cScene;

// The cached scenes as the scene manager recipient holds them, as copy, paste and
// reset reach them: the recipient at DEST_SCENEMANAGER offers this face.
class iSceneCacheAccess
{
public:
    virtual ~iSceneCacheAccess() = default;
    // The cached scene of slot 0 to 299, null above.
    virtual cScene* GetScene(UWORD index) const = 0;
    // The default show scene of a console model, null when none is registered.
    virtual cScene* GetDefaultShowScene(int boxId) const = 0;
};

// The scene cache of the global system, or null when its scene manager recipient
// offers none.
iSceneCacheAccess* SceneCacheOfSystem();
