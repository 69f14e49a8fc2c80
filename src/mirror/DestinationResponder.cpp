/*
 * Ties an offline responder to its destination's recipient once, at construction; without a system
 * the recipient stays null and IsOffline() returns false.
 */
#include "mirror/DestinationResponder.h"

#include "core/BrioSystem.h"

cDestinationResponder::cDestinationResponder(int destination)
    : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    , mRecipient(nullptr)
    , mDestination(destination)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(UBYTE(destination));
}

bool cDestinationResponder::IsOffline()
{
    cBrioSystem* system = GetBrioSystem();
    return system && system->IsOffline();
}
