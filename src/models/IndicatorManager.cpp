#include "models/IndicatorManager.h"

#include "core/BrioObject.h"

namespace {
constexpr UBYTE kFirstPaflChannel = 0;
constexpr UBYTE kPaflChannelLimit = 122;
} // namespace

cIndicatorManager::cIndicatorManager(QObject* parent)
    : QObject(parent)
    , mGlobalFlashTimer(new cQtGlobalFlashTimer(this))
{
    cBrioSystemLocker lock;
    mPaflSoftKeyLedDriver = new cQtPaflSoftKeyLedDriver(kFirstPaflChannel, kPaflChannelLimit, mGlobalFlashTimer);
    mRtaPEQMeterDriver = new cRtaPEQMeterDriver;
    mRtaSTDMeterDriver = new cRtaSTDMeterDriver;
    mRtaGEQMeterDriver = new cRtaGEQMeterDriver;
}

cIndicatorManager::~cIndicatorManager()
{
    cBrioSystemLocker lock;
    cQtPaflSoftKeyLedDriver* former = mPaflSoftKeyLedDriver;
    mPaflSoftKeyLedDriver = nullptr;
    Q_EMIT paflSoftKeyLedDriverChanged();
    delete former;
    delete mRtaPEQMeterDriver;
    delete mRtaSTDMeterDriver;
    delete mRtaGEQMeterDriver;
    mRtaPEQMeterDriver = mRtaSTDMeterDriver = mRtaGEQMeterDriver = nullptr;
}
