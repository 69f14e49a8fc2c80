/*
 * Adds Qt signals to the routing drivers, whose base classes do the storing, subscribing and
 * sending. The constructors run the first Refresh themselves, because a call from a base
 * constructor would not reach the overrides here.
 */
#include "drivers/routing/QtRoutingDrivers.h"

#include "drivers/DummyParent.h"

cQtRoutingDriver::cQtRoutingDriver(sNVRouting destination, eBrioObjectScanStyle scanStyle)
    : QObject(QtRoutingDriverDummyParent())
    , cRoutingDriver(destination, scanStyle)
{
    Refresh(true);
}

cQtRoutingDriver::~cQtRoutingDriver() = default;

const char* cQtRoutingDriver::GetName() const
{
    return "cQtRoutingDriver";
}

void cQtRoutingDriver::NotifySourceChanged(sNVRouting)
{
    Q_EMIT sourceChanged();
}

cQtRoutedParamDriver::cQtRoutedParamDriver(
    UBYTE param, UBYTE dest, sNVRouting destination, UBYTE recallChannel, eBrioObjectScanStyle scanStyle)
    : iQtValueDriverInterface(nullptr)
    , cRoutedParamDriver(param, dest, destination, recallChannel, scanStyle)
{
    Refresh(true);
}

cQtRoutedParamDriver::~cQtRoutedParamDriver() = default;

const char* cQtRoutedParamDriver::GetName() const
{
    return "cQtRoutedParamDriver";
}

// Calls the base SetValue by its qualified name, because the override below emits valueChanged
// itself and the signal would come twice. An unchanged value requests no scan.
void cQtRoutedParamDriver::setValue(UWORD value)
{
    if (!cRoutedParamDriver::SetValue(value, false))
        return;
    RequestScan();
    Q_EMIT valueChanged();
}

bool cQtRoutedParamDriver::SetValue(UWORD value, bool initial)
{
    const bool changed = cRoutedParamDriver::SetValue(value, initial);
    if (changed || initial)
        Q_EMIT valueChanged();
    return changed || initial;
}

// During a Refresh this comes before the parameter of the new source is read, so valueChanged, if
// due, follows sourceChanged.
void cQtRoutedParamDriver::NotifySourceChanged(sNVRouting)
{
    Q_EMIT sourceChanged();
}
