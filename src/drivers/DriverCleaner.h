#pragma once

#include "drivers/values/ControlDrivers.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/PropertyCleaner.h"
#include "state/sockets/RoutingTypes.h"

// The property cleaner with the driver factories. Each factory takes the owner's
// member that publishes the driver: the first call creates the driver, stores it in
// the member and tracks it for Clean (true: the caller emits the member's notify
// signal); later calls re-point the existing driver (false), so QML bindings keep the
// same object. Parameters that the re-pointing does not use are not compared. Callers
// hold the dispatch lock.
class cDriverCleaner : public cPropertyCleaner
{
    Q_OBJECT

public:
    explicit cDriverCleaner(QObject* owner);
    ~cDriverCleaner() override;

    bool CreateParamDriver(cParamDriver*& member, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
        UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle);
    bool CreateNonLinearCCDriver(cNonLinearCCDriver*& member, const cNonLinearLookup* table, UBYTE param,
        eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel, bool filterMix,
        eBrioObjectScanStyle scanStyle);
    // For the routed parameter driver: built from (param, dest, routing, recallChannel,
    // scanStyle), re-pointed with SetRouting (routing, recallChannel).
    template <class tRoutedDriver>
    bool CreateRoutedParamDriver(tRoutedDriver*& member, UBYTE param, eRegistryDest dest, sNVRouting routing,
        UBYTE recallChannel, eBrioObjectScanStyle scanStyle)
    {
        if (member) {
            member->SetRouting(routing, recallChannel);
            return false;
        }
        member = new tRoutedDriver(param, dest, routing, recallChannel, scanStyle);
        Track(member);
        return true;
    }

private:
    // The member is tracked as a QObject pointer, which holds because every QML-facing
    // driver has QObject as its first base.
    template <class tDriver> void Track(tDriver*& member)
    {
        Q_ASSERT(static_cast<QObject*>(member) == reinterpret_cast<QObject*>(member));
        AddProperty(reinterpret_cast<QObject**>(&member));
    }
};
