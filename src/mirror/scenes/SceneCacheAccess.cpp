/*
 * Asks the global system's recipient for the cache interface at run time, giving null if it lacks
 * it.
 */
#include "mirror/scenes/SceneCacheAccess.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"

iSceneCacheAccess* SceneCacheOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<iSceneCacheAccess*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}
