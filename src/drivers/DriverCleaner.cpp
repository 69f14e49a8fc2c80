/*
 * Creates a driver on the first call for a member and re-points it on later ones. The member
 * itself is the state: null means not yet created, and Clean in the base class sets it back to
 * null.
 */
#include "drivers/DriverCleaner.h"

cDriverCleaner::cDriverCleaner(QObject* owner)
    : cPropertyCleaner(owner)
{}

cDriverCleaner::~cDriverCleaner() = default;

bool cDriverCleaner::CreateParamDriver(cParamDriver*& member, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
    UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
{
    if (member) {
        member->Retarget(channel, mix, recallChannel, true);
        return false;
    }
    member = new cParamDriver(param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle);
    // Must follow the assignment, because AddProperty ignores a member that is still null.
    Track(member);
    return true;
}

bool cDriverCleaner::CreateNonLinearCCDriver(cNonLinearCCDriver*& member, const cNonLinearLookup* table, UBYTE param,
    eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel, bool filterMix,
    eBrioObjectScanStyle scanStyle)
{
    if (member) {
        // The existing driver keeps the table it was created with; a different table passed now
        // has no effect.
        member->Retarget(channel, mix, recallChannel, true);
        return false;
    }
    member = new cNonLinearCCDriver(table, param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle);
    Track(member);
    return true;
}
