#pragma once

#include "drivers/QtGlobalFlashTimer.h"
#include "models/QtPaflSoftKeyLedDriver.h"

#include <QObject>

// The console's indicators for the whole run: the one flash timer every blinking
// element follows, and the PAFL and soft-key LED driver. GUI thread.
class cIndicatorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtGlobalFlashTimer* globalFlashTimer READ globalFlashTimer CONSTANT)
    Q_PROPERTY(
        cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver READ paflSoftKeyLedDriver NOTIFY paflSoftKeyLedDriverChanged)

public:
    // Makes the flash timer, then the LED driver under the system lock.
    explicit cIndicatorManager(QObject* parent);
    // Deletes the LED driver under the system lock, before the flash timer goes.
    ~cIndicatorManager() override;

    cQtGlobalFlashTimer* globalFlashTimer() const { return mGlobalFlashTimer; }
    cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver() const { return mPaflSoftKeyLedDriver; }

Q_SIGNALS:
    void paflSoftKeyLedDriverChanged();

private:
    cQtGlobalFlashTimer* mGlobalFlashTimer;
    cQtPaflSoftKeyLedDriver* mPaflSoftKeyLedDriver = nullptr;
};
