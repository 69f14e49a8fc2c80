#pragma once

#include "drivers/meters/MeteringDriver.h"
#include "drivers/surface/QtGlobalFlashTimer.h"
#include "drivers/meters/RtaMeterDriver.h"
#include "models/QtPaflSoftKeyLedDriver.h"

#include <QObject>

// The console's indicators for the whole run: the one flash timer every blinking
// element follows, the PAFL and soft-key LED driver, the left and right PAFL meters,
// and the band drivers of the three analyser displays, which the graphs fetch from
// here. GUI thread.
class cIndicatorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtGlobalFlashTimer* globalFlashTimer READ globalFlashTimer CONSTANT)
    Q_PROPERTY(
        cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver READ paflSoftKeyLedDriver NOTIFY paflSoftKeyLedDriverChanged)
    Q_PROPERTY(cMeteringDriver* leftPAFLMeterDriver READ leftPAFLMeterDriver NOTIFY leftPAFLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightPAFLMeterDriver READ rightPAFLMeterDriver NOTIFY rightPAFLMeterDriverChanged)

public:
    // Makes the flash timer, then the band, LED and PAFL meter drivers under the system
    // lock.
    explicit cIndicatorManager(QObject* parent);
    // Deletes the drivers under the system lock, before the flash timer goes; the LED
    // and meter properties turn null (and signal it) before their drivers go.
    ~cIndicatorManager() override;

    cQtGlobalFlashTimer* globalFlashTimer() const { return mGlobalFlashTimer; }
    cQtPaflSoftKeyLedDriver* paflSoftKeyLedDriver() const { return mPaflSoftKeyLedDriver; }
    cMeteringDriver* leftPAFLMeterDriver() const { return mLeftPAFLMeterDriver; }
    cMeteringDriver* rightPAFLMeterDriver() const { return mRightPAFLMeterDriver; }
    cRtaMeterDriver* RtaPEQMeterDriver() const { return mRtaPEQMeterDriver; }
    cRtaMeterDriver* RtaSTDMeterDriver() const { return mRtaSTDMeterDriver; }
    cRtaMeterDriver* RtaGEQMeterDriver() const { return mRtaGEQMeterDriver; }

Q_SIGNALS:
    void paflSoftKeyLedDriverChanged();
    void leftPAFLMeterDriverChanged();
    void rightPAFLMeterDriverChanged();

private:
    cQtGlobalFlashTimer* mGlobalFlashTimer;
    template <typename T> void Release(T*& driver, void (cIndicatorManager::*changed)());

    cQtPaflSoftKeyLedDriver* mPaflSoftKeyLedDriver = nullptr;
    cMeteringDriver* mLeftPAFLMeterDriver = nullptr;
    cMeteringDriver* mRightPAFLMeterDriver = nullptr;
    cRtaMeterDriver* mRtaPEQMeterDriver = nullptr;
    cRtaMeterDriver* mRtaSTDMeterDriver = nullptr;
    cRtaMeterDriver* mRtaGEQMeterDriver = nullptr;
};
