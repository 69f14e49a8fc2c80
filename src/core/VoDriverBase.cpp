/*
 * Keeps a driver's subscriptions in step with the system's inform lists. AddToInformList records
 * each key the system accepts, and RemoveFromAllInformLists replays those keys to undo them. The
 * destructor relies on that record to withdraw the driver's pointer from the system.
 */
#include "core/VoDriverBase.h"

#include "core/BrioSystem.h"
#include "core/Logger.h"

#include <algorithm>

cVoDriverBase::cVoDriverBase(eBrioObjectScanStyle scanStyle)
    : cBrioObject(scanStyle)
{
    if (scanStyle >= BRIO_OBJ_SCAN_ON_TICK_1 && scanStyle <= BRIO_OBJ_SCAN_ON_TICK)
        BRIO_LOG_ERROR("%s %s %p: Driver will spam Brio using BRIO_OBJ_SCAN_ON_TICK!", "cVoDriverBase", GetName(),
            static_cast<void*>(this));
}

cVoDriverBase::~cVoDriverBase()
{
    RemoveFromAllInformLists();
}

const char* cVoDriverBase::GetName() const
{
    return "cVoDriverBase";
}

void cVoDriverBase::AddToInformList(UBYTE dest, UBYTE param, UWORD channel)
{
    const sInformKey key {dest, param, channel};
    if (std::find(mInformKeys.begin(), mInformKeys.end(), key) != mInformKeys.end())
        return;
    cBrioSystem* system = GetBrioSystem();
    if (!system || !system->AddToInformListAt(this, dest, param, channel))
        return;
    // Recorded only after the system accepts it, so a failed subscription can be tried again and
    // is not treated as a duplicate.
    mInformKeys.push_back(key);
}

void cVoDriverBase::RemoveFromAllInformLists()
{
    if (cBrioSystem* system = GetBrioSystem()) {
        for (const sInformKey& key : mInformKeys)
            system->RemoveFromInformListAt(this, key.dest, key.param, key.channel);
    }
    mInformKeys.clear();
}
