/*
 * Exposes the float value of the two control drivers to QML. A QML write stores the raw float,
 * converts it to a step, and requests a scan and signals only when the step changed. A value
 * coming in through Set recomputes the float in the base class and then signals.
 */
#include "drivers/values/ControlDrivers.h"

#include "drivers/DummyParent.h"

cCCDriver::cCCDriver(UWORD min, UWORD max, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel,
    bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
    : QObject(QtCCDummyParent())
    , cCCDriverBase(min, max, param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle)
{
    // Done here and not in a base, because virtual calls reach this class's Set only once its own
    // constructor body runs.
    Refresh(true);
}

cCCDriver::~cCCDriver() = default;

void cCCDriver::setFloatValue(float Value)
{
    mFloatValue.store(Value);
    // The qualified call bypasses this class's Set, which would overwrite the raw float and signal
    // a second time. With range 0 to 10, 0.52 stores step 5 while the float stays 0.52; moving on
    // to 0.54 is still step 5, so nothing is sent or signalled.
    if (cParamDriverBase::Set(ValueForFloat(Value), false)) {
        RequestScanIfOnDemand();
        Q_EMIT floatValueChanged();
    }
}

const char* cCCDriver::GetName() const
{
    return "cCCDriver";
}

bool cCCDriver::Set(UWORD value, bool initial)
{
    const bool changed = cCCDriverBase::Set(value, initial);
    if (changed)
        Q_EMIT floatValueChanged();
    return changed;
}

int cCCDriver::min()
{
    return cCCDriverBase::min();
}

int cCCDriver::max()
{
    return cCCDriverBase::max();
}

cNonLinearCCDriver::cNonLinearCCDriver(const cNonLinearLookup* lookup, UBYTE param, UBYTE dest, UBYTE channel,
    UBYTE mix, UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
    : QObject(QtNonLinearCCDummyParent())
    , cNonLinearCCDriverBase(lookup, param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle)
{
    Refresh(true);
}

cNonLinearCCDriver::~cNonLinearCCDriver() = default;

void cNonLinearCCDriver::setFloatValue(float x)
{
    mFloatValue.store(x);
    if (SetFromFloat(x)) {
        RequestScanIfOnDemand();
        Q_EMIT floatValueChanged();
    }
}

// Adding 0x8000 shifts the signed level into the unsigned table range: -1536 (-6 dB) becomes
// 0x7A00. The mask wraps levels outside -32768 to 32767.
float cNonLinearCCDriver::getFloatValueForDBValue(int DBValue) const
{
    const UBYTE index = mLookup->Find(UWORD((DBValue + 0x8000) & 0xFFFF));
    return mHighestIndex ? float(index) / float(mHighestIndex) : 0.0f;
}

UWORD cNonLinearCCDriver::getUWORDValueForFloatValue(float floatValue) const
{
    return mLookup->Entry(IndexForFloat(floatValue));
}

const char* cNonLinearCCDriver::GetName() const
{
    return "cNonLinearCCDriver";
}

bool cNonLinearCCDriver::Set(UWORD value, bool initial)
{
    const bool changed = cNonLinearCCDriverBase::Set(value, initial);
    if (changed)
        Q_EMIT floatValueChanged();
    return changed;
}
