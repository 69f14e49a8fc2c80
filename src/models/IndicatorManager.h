#pragma once

#include "drivers/QtGlobalFlashTimer.h"
#include "drivers/RtaMeterDriver.h"
#include "models/QtPaflSoftKeyLedDriver.h"

#include <QObject>

// The console's indicators for the whole run: the one flash timer every blinking
// element follows, the PAFL and soft-key LED driver, and the band drivers of the three
// analyser displays, which the graphs fetch from here. GUI thread.
class cIndicatorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtGlobalFlashTimer* globalFlashTimer READ globalFlashTimer CONSTANT)
    Q_PROPERTY(
        cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver READ paflSoftKeyLedDriver NOTIFY paflSoftKeyLedDriverChanged)

public:
    // Makes the flash timer, then the LED and band drivers under the system lock.
    explicit cIndicatorManager(QObject* parent);
    // Deletes the drivers under the system lock, before the flash timer goes.
    ~cIndicatorManager() override;

    cQtGlobalFlashTimer* globalFlashTimer() const { return mGlobalFlashTimer; }
    cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver() const { return mPaflSoftKeyLedDriver; }
    cRtaMeterDriver* RtaPEQMeterDriver() const { return mRtaPEQMeterDriver; }
    cRtaMeterDriver* RtaSTDMeterDriver() const { return mRtaSTDMeterDriver; }
    cRtaMeterDriver* RtaGEQMeterDriver() const { return mRtaGEQMeterDriver; }

Q_SIGNALS:
    void paflSoftKeyLedDriverChanged();

private:
    cQtGlobalFlashTimer* mGlobalFlashTimer;
    cQtPaflSoftKeyLedDriver* mPaflSoftKeyLedDriver = nullptr;
    cRtaMeterDriver* mRtaPEQMeterDriver = nullptr;
    cRtaMeterDriver* mRtaSTDMeterDriver = nullptr;
    cRtaMeterDriver* mRtaGEQMeterDriver = nullptr;
};
