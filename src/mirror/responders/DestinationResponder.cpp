/*
 * Gives the responders of one destination access to the global system: the recipient is looked up
 * once, while the offline state and the live state are asked for anew on each call.
 */
#include "mirror/responders/DestinationResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "state/live/LiveState.h"

cDestinationResponder::cDestinationResponder(int destination)
    : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    , mRecipient(nullptr)
    , mDestination(destination)
{
    // With no system at construction the recipient stays null from then on, so derived classes
    // have to test it before use.
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(UBYTE(destination));
}

bool cDestinationResponder::IsOffline()
{
    cBrioSystem* system = GetBrioSystem();
    return system && system->IsOffline();
}

sNVData* cDestinationResponder::LiveState()
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}

void cDestinationResponder::PrepareParamMessage(cBrioMessage& message, const std::array<UBYTE, 7>& bytes)
{
    message.SetLength(kParamMessageLength);
    message.mType = Ov_MT_PARAM;
    message.mLongForm = 0;
    for (ULONG i = 0; i < kParamMessageLength; ++i)
        message[i] = bytes[i];
}
