#pragma once

#include "channels/packages/DriverHolderInterface.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/PropertyCleaner.h"
#include "drivers/values/ParamDriver.h"

#include <QObject>

#include <type_traits>

class cChannelManager;

// The base of the holders that present no curve: the QObject face for QML and the
// holder interface. Each concrete holder declares its own meta-object; the channel
// manager is handed on to sub-holders and packages.
class cDriverHolder : public QObject, public cDriverHolderInterface
{
public:
    cDriverHolder(cChannelManager* channels, QObject* parent);
    ~cDriverHolder() override;

    cChannelManager* ChannelManager() const { return mChannelManager; }

private:
    cChannelManager* mChannelManager;
};

// A per-channel driver of a block (channel = recall channel = the channel's index, mix
// 0, useChannel, no mix filter, sent on request): made in an empty cell (true: the
// caller announces it), else re-pointed at the channel.
bool HolderBindChannelDriver(cParamDriver*& cell, UBYTE param, UBYTE dest, UBYTE channel);

// Creates the holder in the cell, or re-binds the one it holds. A new holder is built
// with (channel, channel manager, parent) and tracked by the cleaner; true then, and
// the caller emits the cell's notify signal. The caller holds the dispatch lock.
template <class tHolder>
bool CreateOrUpdateHolder(
    tHolder*& cell, cChannel* channel, cChannelManager* channels, cPropertyCleaner* cleaner, QObject* parent)
{
    static_assert(std::is_base_of_v<QObject, tHolder>, "a holder is a QObject first");
    if (cell) {
        cell->UpdateDrivers(channel);
        return false;
    }
    cell = new tHolder(channel, channels, parent);
    Q_ASSERT(static_cast<QObject*>(cell) == reinterpret_cast<QObject*>(cell));
    cleaner->AddProperty(reinterpret_cast<QObject**>(&cell));
    return true;
}

// A holder's object goes: the cell is cleared and its notify signal fired before the
// object is deleted, so QML never reads a deleted object.
template <class tOwner, class tObject>
void HolderDeleteAnnounced(tOwner* owner, tObject*& cell, void (tOwner::*changed)())
{
    tObject* object = cell;
    cell = nullptr;
    (owner->*changed)();
    delete object;
}

// Meters rebuilt for each channel: the new meter (or null where the block does not
// exist) is stored and announced, then the old one deleted. Nothing when both are null.
template <class tOwner>
void HolderRebuildMeter(tOwner* owner, cMeteringDriver*& cell, cMeteringDriver* meter, void (tOwner::*changed)())
{
    cMeteringDriver* old = cell;
    if (!old && !meter)
        return;
    cell = meter;
    (owner->*changed)();
    delete old;
}

// Meters re-pointed for each channel: made and announced the first time, afterwards only
// moved to the new source, without a signal. True when the meter was made.
template <class tOwner>
bool HolderRepointMeter(tOwner* owner, cMeteringDriver*& cell, cMeteringDriverBase::eMeterSource source, int index,
    cMeteringDriverBase::eMeterPoints point, int side, void (tOwner::*changed)())
{
    if (cell) {
        cell->SetMeterSource(source, index, point, side);
        return false;
    }
    cell = new cMeteringDriver(source, index, point, side);
    (owner->*changed)();
    return true;
}
