/*
 * Three translators sit between value drivers and QML, each with its own copy of the shown value.
 * A driver's valueChanged recalculates the copy and signals if it differs; a write from QML stores
 * the copy first and then writes the driver, so the signal coming back stops at the equality check
 * when the result is the same. The QPointer members turn null when a driver is deleted, and driver
 * reads and writes are then skipped.
 */
#include "drivers/values/ValueTranslators.h"

#include "core/Logger.h"

#include <algorithm>
#include <cmath>

namespace {
// Both ends count as centred: over 0 to 1000 that is 495 to 505, over 0 to 100 only 50.
constexpr double kCentreLow = 0.495;
constexpr double kCentreHigh = 0.505;
} // namespace

cQmlFloatTranslator::cQmlFloatTranslator(QObject* parent)
    : QObject(parent)
{}

cQmlFloatTranslator::~cQmlFloatTranslator() = default;

void cQmlFloatTranslator::setFloatValue(float Value)
{
    // std::clamp lets NaN through, and converting it to UWORD is undefined.
    if (std::isnan(Value)) {
        BRIO_LOG_ERROR("%s - not a number, ignored", "cQmlFloatTranslator::setFloatValue");
        return;
    }
    float x = std::clamp(Value, 0.0f, 1.0f);
    // With a step of 4, 0.3 becomes ceil(1.2) / 4 = 0.5; a step of 0 leaves the float as it is.
    if (mStep != 0)
        x = std::clamp(std::ceil(x * float(mStep)) / float(mStep), 0.0f, 1.0f);
    if (x == mFloatValue)
        return;
    mFloatValue = x;
    if (mDriver) {
        // The fraction is cut off: 0.505 over 0 to 100 writes 50. If the driver signals during the
        // write, updateInternalFloatValue then moves the float to 0.5, matching what the driver
        // holds.
        const float v = float(mMax - mMin) * x + float(mMin);
        mDriver->setValue(UWORD(std::clamp(std::trunc(v), 0.0f, 65535.0f)));
    }
    Q_EMIT floatValueChanged();
}

void cQmlFloatTranslator::updateInternalFloatValue()
{
    // Equal limits would divide by zero. The result is neither clamped nor stepped: 150 over 0 to
    // 100 shows as 1.5.
    if (mMax == mMin || !mDriver)
        return;
    const float f = (float(mDriver->value()) - float(mMin)) / float(mMax - mMin);
    if (f == mFloatValue)
        return;
    mFloatValue = f;
    Q_EMIT floatValueChanged();
}

void cQmlFloatTranslator::setDriver(iQtValueDriverInterface* driver)
{
    if (driver == mDriver)
        return;
    if (mDriver)
        disconnect(
            mDriver, &iQtValueDriverInterface::valueChanged, this, &cQmlFloatTranslator::updateInternalFloatValue);
    mDriver = driver;
    if (mDriver) {
        connect(mDriver, &iQtValueDriverInterface::valueChanged, this, &cQmlFloatTranslator::updateInternalFloatValue);
        updateInternalFloatValue();
    }
    Q_EMIT driverChanged();
}

void cQmlFloatTranslator::setMin(int min)
{
    if (min == mMin)
        return;
    mMin = min;
    // The driver keeps its value and the float moves: 50 over 0 to 100 is 0.5, and a minimum of 25
    // makes it 25 / 75, about 0.33.
    updateInternalFloatValue();
    Q_EMIT minChanged();
}

void cQmlFloatTranslator::setMax(int max)
{
    if (max == mMax)
        return;
    mMax = max;
    updateInternalFloatValue();
    Q_EMIT maxChanged();
}

void cQmlFloatTranslator::setStep(int step)
{
    if (step == mStep)
        return;
    mStep = step;
    // Takes the driver's value unrounded; the step acts on later writes only.
    updateInternalFloatValue();
    Q_EMIT stepChanged();
}

bool cQmlFloatTranslator::isCentered() const
{
    const double value = double(mFloatValue);
    return value >= kCentreLow && value <= kCentreHigh;
}

cQtPEQWidthSliderTranslator::cQtPEQWidthSliderTranslator(
    iQtValueDriverInterface* typeDriver, iQtValueDriverInterface* widthDriver, UBYTE noWidthType, QObject* parent)
    : QObject(parent)
    , mTypeDriver(typeDriver)
    , mWidthDriver(widthDriver)
    , mNoWidthType(noWidthType)
{
    UpdateSliderValue();
    if (mTypeDriver)
        connect(
            mTypeDriver, &iQtValueDriverInterface::valueChanged, this, &cQtPEQWidthSliderTranslator::UpdateSliderValue);
    if (mWidthDriver)
        connect(mWidthDriver, &iQtValueDriverInterface::valueChanged, this,
            &cQtPEQWidthSliderTranslator::UpdateSliderValue);
}

cQtPEQWidthSliderTranslator::~cQtPEQWidthSliderTranslator() = default;

void cQtPEQWidthSliderTranslator::UpdateSliderValue()
{
    if (!mTypeDriver || !mWidthDriver)
        return;
    const UWORD shown = mTypeDriver->value() != mNoWidthType ? mWidthDriver->value() : UWORD(0);
    if (shown == mValue)
        return;
    mValue = shown;
    Q_EMIT valueChanged();
}

// Moving to 0 writes 1; once the width driver signals that change, the slider shows 1 if the type
// has a width.
void cQtPEQWidthSliderTranslator::setValue(UWORD value)
{
    if (value != mValue) {
        mValue = value;
        Q_EMIT valueChanged();
    }
    // A width of 0 is no width the console takes.
    if (mWidthDriver)
        mWidthDriver->setValue(value == 0 ? UWORD(1) : value);
}

cQtDriverValueTranslator::cQtDriverValueTranslator(
    QObject* driver, UWORD driverMatch, UWORD driverOther, UWORD shownMatch, UWORD shownOther)
    : QObject(nullptr)
    , mDriver(qobject_cast<iQtValueDriverInterface*>(driver))
    , mDriverMatch(driverMatch)
    , mDriverOther(driverOther)
    , mShownMatch(shownMatch)
    , mShownOther(shownOther)
{
    // The cast gives null for an object of another class as well as for a null pointer.
    if (!mDriver) {
        BRIO_LOG_ERROR("%s - no value driver", "cQtDriverValueTranslator");
        return;
    }
    connect(mDriver, &iQtValueDriverInterface::valueChanged, this, &cQtDriverValueTranslator::UpdateTranslatedValue);
}

cQtDriverValueTranslator::~cQtDriverValueTranslator() = default;

void cQtDriverValueTranslator::SetDriverValues(UWORD driverMatch, UWORD driverOther)
{
    mDriverMatch = driverMatch;
    mDriverOther = driverOther;
    UpdateTranslatedValue();
}

// With driver values 5 and 7 and shown values 1 and 2, a driver value of 5 shows 1 and any other
// shows 2. If mDriverOther is 0, any other leaves the shown value alone.
void cQtDriverValueTranslator::UpdateTranslatedValue()
{
    if (!mDriver)
        return;
    const UWORD v = mDriver->value();
    UWORD shown = mValue;
    if (v == mDriverMatch)
        shown = mShownMatch;
    else if (mDriverOther != 0)
        shown = mShownOther;
    if (shown == mValue)
        return;
    mValue = shown;
    Q_EMIT valueChanged();
}

void cQtDriverValueTranslator::setValue(UWORD value)
{
    if (value == mValue)
        return;
    mValue = value;
    Q_EMIT valueChanged();
    if (!mDriver)
        return;
    // With the same numbers, 1 writes 5 and any other value writes 7; if mShownOther is 0, any
    // other value writes nothing.
    if (value == mShownMatch)
        mDriver->setValue(mDriverMatch);
    else if (mShownOther != 0)
        mDriver->setValue(mDriverOther);
}
