/*
 * Creates the meter and LED drivers and takes them down in an order that leaves no property
 * pointing at a deleted driver.
 */
#include "models/IndicatorManager.h"

#include "core/system/BrioObject.h"

namespace {
constexpr UBYTE kFirstPaflChannel = 0;
constexpr UBYTE kPaflChannelLimit = 122;
constexpr int kPaflMeterIndex = 0;
} // namespace

cIndicatorManager::cIndicatorManager(QObject* parent)
    : QObject(parent)
    , mGlobalFlashTimer(new cQtGlobalFlashTimer(this))
{
    // The flash timer already exists here, made in the initialiser list, because the LED driver
    // takes it as an argument.
    cBrioSystemLocker lock;
    mRtaPEQMeterDriver = new cRtaPEQMeterDriver;
    mRtaGEQMeterDriver = new cRtaGEQMeterDriver;
    mRtaSTDMeterDriver = new cRtaSTDMeterDriver;
    mPaflSoftKeyLedDriver = new cQtPaflSoftKeyLedDriver(kFirstPaflChannel, kPaflChannelLimit, mGlobalFlashTimer);
    mLeftPAFLMeterDriver = new cMeteringDriver(cMeteringDriverBase::METER_SOURCE_PAFL, kPaflMeterIndex,
        cMeteringDriverBase::METER_POINT_PAFL, cMeteringDriverBase::SIDE_LEFT);
    mRightPAFLMeterDriver = new cMeteringDriver(cMeteringDriverBase::METER_SOURCE_PAFL, kPaflMeterIndex,
        cMeteringDriverBase::METER_POINT_PAFL, cMeteringDriverBase::SIDE_RIGHT);
}

// The pointer is cleared and the change signalled before the delete, so a binding that reads the
// property again gets null, not a dying driver.
template <typename T> void cIndicatorManager::Release(T*& driver, void (cIndicatorManager::*changed)())
{
    T* former = driver;
    driver = nullptr;
    Q_EMIT(this->*changed)();
    delete former;
}

cIndicatorManager::~cIndicatorManager()
{
    // The timer is a QObject child, deleted only after this body ends, so it outlives the LED
    // driver that uses it.
    cBrioSystemLocker lock;
    Release(mPaflSoftKeyLedDriver, &cIndicatorManager::paflSoftKeyLedDriverChanged);
    Release(mLeftPAFLMeterDriver, &cIndicatorManager::leftPAFLMeterDriverChanged);
    Release(mRightPAFLMeterDriver, &cIndicatorManager::rightPAFLMeterDriverChanged);
    delete mRtaPEQMeterDriver;
    delete mRtaSTDMeterDriver;
    delete mRtaGEQMeterDriver;
    mRtaPEQMeterDriver = mRtaSTDMeterDriver = mRtaGEQMeterDriver = nullptr;
}
