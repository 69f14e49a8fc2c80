/*
 * Reaches the scene cache through the scene manager's recipient; null without a system or that
 * interface.
 */
#include "mirror/SceneCacheAccess.h"

#include "core/BrioProtocol.h"
#include "core/BrioSystem.h"

iSceneCacheAccess* SceneCacheOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<iSceneCacheAccess*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}
