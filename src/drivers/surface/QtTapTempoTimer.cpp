/*
 * Uses one single-shot timer as both stopwatch and timeout: a tap while it runs yields an
 * interval, and expiry alone, with no work in its slot, makes the next tap a first one.
 */
#include "drivers/surface/QtTapTempoTimer.h"

#include "core/Logger.h"

cQtTapTempoTimer::cQtTapTempoTimer(cParamDriver* driver, UWORD minIntervalMs, UWORD maxIntervalMs)
    : mDriver(driver)
    , mMinIntervalMs(minIntervalMs)
    , mMaxIntervalMs(maxIntervalMs)
{
    mTimer.setSingleShot(true);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, &cQtTapTempoTimer::TapTimerExpired);
}

cQtTapTempoTimer::~cQtTapTempoTimer() = default;

void cQtTapTempoTimer::setValue(UWORD)
{
    Tap();
}

void cQtTapTempoTimer::SetDriver(cParamDriver* driver, UWORD minIntervalMs, UWORD maxIntervalMs)
{
    // Stopped before the bounds change, since Tap derives the elapsed time from mMaxIntervalMs and
    // needs the value the timer was started with.
    mTimer.stop();
    if (driver != mDriver) {
        mDriver = driver;
        Q_EMIT driverChanged();
    }
    mMinIntervalMs = minIntervalMs;
    mMaxIntervalMs = maxIntervalMs;
}

void cQtTapTempoTimer::Tap()
{
    if (!mTimer.isActive()) {
        mTimer.start(mMaxIntervalMs);
        return;
    }
    // The interval is read off the timer itself, to its millisecond resolution.
    const int elapsed = int(mMaxIntervalMs) - mTimer.remainingTime();
    // With a maximum of 2000 and 1500 ms remaining, 500 ms have passed.
    if (elapsed >= mMinIntervalMs && elapsed <= mMaxIntervalMs) {
        if (mDriver)
            mDriver->setValue(UWORD(elapsed));
        else
            BRIO_LOG_ERROR("mQtParamDriver == NULL");
    }
    // Restarts even after a dropped interval, so a tap that came too early is still the reference
    // for the next.
    mTimer.start(mMaxIntervalMs);
}

void cQtTapTempoTimer::TapTimerExpired() {}
