/*
 * Keeps a driver's own record of its subscriptions in step with the lists held by the system.
 * AddKey records a key only after the system has accepted it, and removal works from that record,
 * so the destructor can leave every list without the caller naming any.
 */
#include "core/system/VoDriverBase.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"

#include <algorithm>

cVoDriverBase::cVoDriverBase(eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle, "cVoDriverBase")
{}

cVoDriverBase::cVoDriverBase(eBrioObjectScanStyle scanStyle, const char* className)
    : cBrioObject(scanStyle)
{
    if (scanStyle >= BRIO_OBJ_SCAN_ON_TICK_1 && scanStyle <= BRIO_OBJ_SCAN_ON_TICK)
        BRIO_LOG_ERROR("%s %s %p: Driver will spam Brio using BRIO_OBJ_SCAN_ON_TICK!", className, className,
            static_cast<void*>(this));
}

cVoDriverBase::~cVoDriverBase()
{
    // The lists hold plain pointers, so the driver must leave them before it is destroyed.
    RemoveFromAllInformLists();
}

const char* cVoDriverBase::GetName() const
{
    return "cVoDriverBase";
}

bool cVoDriverBase::HoldsKey(const sInformKey& key) const
{
    return std::find(mInformKeys.begin(), mInformKeys.end(), key) != mInformKeys.end();
}

void cVoDriverBase::AddKey(const sInformKey& key)
{
    // The recipient's lists accept duplicates, so this check keeps a driver from being informed
    // twice of one message.
    if (HoldsKey(key))
        return;
    cBrioSystem* system = GetBrioSystem();
    // Without a system nothing is recorded, so the same call can succeed later.
    if (!system)
        return;
    const bool added = key.allChannel ? system->AddToAllChannelInformList(this, key.dest, key.param)
                                      : system->AddToInformListAt(this, key.dest, key.param, key.channel);
    if (added)
        mInformKeys.push_back(key);
}

void cVoDriverBase::AddToInformList(UBYTE dest, UBYTE param, UWORD channel)
{
    AddKey({false, dest, param, channel});
}

void cVoDriverBase::AddToAllChannelInformList(UBYTE dest, UBYTE param)
{
    // The channel is fixed at 0 because key comparison covers all fields.
    AddKey({true, dest, param, 0});
}

void cVoDriverBase::RemoveFromInformList(UBYTE dest, UBYTE param, UWORD channel)
{
    // Matches single-channel keys only; an all-channel subscription is left through
    // RemoveFromAllInformLists.
    const auto it = std::find(mInformKeys.begin(), mInformKeys.end(), sInformKey {false, dest, param, channel});
    if (it == mInformKeys.end())
        return;
    mInformKeys.erase(it);
    if (cBrioSystem* system = GetBrioSystem())
        system->RemoveFromInformListAt(this, dest, param, channel);
}

void cVoDriverBase::RemoveFromAllInformLists()
{
    // Once the system is gone (a driver outliving it at exit) its lists are gone too.
    if (cBrioSystem* system = GetBrioSystem()) {
        for (const sInformKey& key : mInformKeys) {
            if (key.allChannel)
                system->RemoveFromAllChannelInformList(this, key.dest, key.param);
            else
                system->RemoveFromInformListAt(this, key.dest, key.param, key.channel);
        }
    }
    mInformKeys.clear();
}
