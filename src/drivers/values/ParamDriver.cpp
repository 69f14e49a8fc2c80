/*
 * Presents a parameter's 16-bit value to QML. Writes from QML and updates from the base class both
 * pass through the virtual Set, so valueChanged is emitted in one place.
 */
#include "drivers/values/ParamDriver.h"

#include "drivers/DummyParent.h"

cParamDriver::cParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel,
    bool filterMix, eBrioObjectScanStyle scanStyle)
    : iQtValueDriverInterface(QtParamDummyParent())
    , cParamDriverBase(param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle)
{
    // The initial flag makes Set report a change even if the value read equals the starting 0.
    Refresh(true);
}

cParamDriver::cParamDriver(UBYTE param, UBYTE dest, eBrioObjectScanStyle scanStyle)
    : cParamDriver(param, dest, 0, 0, kNoRecallChannel, false, false, scanStyle)
{}

cParamDriver::~cParamDriver() = default;

UWORD cParamDriver::value()
{
    return Get();
}

void cParamDriver::setValue(UWORD value)
{
    // No signal is needed here, since Set has already emitted it.
    if (Set(value, false))
        RequestScanIfOnDemand();
}

const char* cParamDriver::GetName() const
{
    return "cParamDriver";
}

int cParamDriver::min()
{
    return cParamDriverBase::min();
}

int cParamDriver::max()
{
    return cParamDriverBase::max();
}

bool cParamDriver::Set(UWORD value, bool initial)
{
    const bool changed = cParamDriverBase::Set(value, initial);
    if (changed)
        Q_EMIT valueChanged();
    return changed;
}
