/*
 * Caches the last gain each followed meter reported and signals only when the maximum of the two
 * copies moves.
 */
#include "processing/render/RtaHighestDriver.h"

cRtaHighestDriver::cRtaHighestDriver(cMeteringDriver* first, cMeteringDriver* second, QObject* parent)
    : QObject(parent)
{
    Follow(first, mFirst, mFirstGain);
    Follow(second, mSecond, mSecondGain);
}

cRtaHighestDriver::~cRtaHighestDriver() = default;

// The lambdas capture held and copy by reference, so both must be members of this object. A null
// driver leaves its copy at kNoSignal.
void cRtaHighestDriver::Follow(cMeteringDriver* driver, QPointer<cMeteringDriver>& held, int& copy)
{
    held = driver;
    if (!driver)
        return;
    connect(driver, &cMeteringDriver::gainChanged, this, [this, &held, &copy] { Update(held, copy); });
    connect(driver, &QObject::destroyed, this, [this, &held, &copy] {
        held = nullptr;
        Update(held, copy);
    });
}

void cRtaHighestDriver::Update(const QPointer<cMeteringDriver>& held, int& copy)
{
    const int before = gain();
    copy = held ? held->gain() : kNoSignal;
    if (gain() != before)
        Q_EMIT gainChanged();
}
