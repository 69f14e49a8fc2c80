#pragma once

#include "core/BrioTypes.h"
#include "drivers/values/ParamDriver.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// Measures the interval between two taps and writes it, in milliseconds, into a
// parameter driver. Each tap ends the running measurement and starts the next, so a
// steady run of taps writes one interval per tap from the second tap on. An interval
// outside [minimum, maximum] is dropped; with no tap within the maximum the timer runs
// out and the next tap starts afresh. Lives on the GUI thread.
//
// QML taps by writing value (any value); reading it always gives 0.
class cQtTapTempoTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(cParamDriver* driver READ driver NOTIFY driverChanged)

public:
    cQtTapTempoTimer(cParamDriver* driver, UWORD minIntervalMs, UWORD maxIntervalMs);
    ~cQtTapTempoTimer() override;

    UWORD value() const { return 0; }
    void setValue(UWORD value);
    cParamDriver* driver() const { return mDriver; }

    // Stops a running measurement and takes the new driver and bounds.
    void SetDriver(cParamDriver* driver, UWORD minIntervalMs, UWORD maxIntervalMs);

    bool IsMeasuring() const { return mTimer.isActive(); }
    UWORD MinIntervalMs() const { return mMinIntervalMs; }
    UWORD MaxIntervalMs() const { return mMaxIntervalMs; }

public Q_SLOTS:
    void Tap();
    void TapTimerExpired();

Q_SIGNALS:
    void valueChanged();
    void driverChanged();

private:
    // A driver deleted by its owner reads as none instead of dangling.
    QPointer<cParamDriver> mDriver;
    UWORD mMinIntervalMs;
    UWORD mMaxIntervalMs;
    QTimer mTimer;
};
