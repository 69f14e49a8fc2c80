/*
 * Keeps the channel manager pointer for derived holders and makes or re-points one channel
 * parameter driver in a caller's cell, so that the driver object survives channel changes.
 */
#include "processing/DriverHolder.h"

#include "core/system/BrioObject.h"

cDriverHolder::cDriverHolder(cChannelManager* channels, QObject* parent)
    : QObject(parent)
    , mChannelManager(channels)
{}

cDriverHolder::~cDriverHolder() = default;

bool HolderBindChannelDriver(cParamDriver*& cell, UBYTE param, UBYTE dest, UBYTE channel)
{
    if (cell) {
        cell->Retarget(channel, 0, channel, true);
        return false;
    }
    cell = new cParamDriver(param, dest, channel, 0, channel, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    return true;
}
