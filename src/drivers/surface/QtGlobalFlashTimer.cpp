/*
 * Runs a three-phase blink cycle in which each phase starts a single-shot timer whose timeout
 * enters the next phase.
 */
#include "drivers/surface/QtGlobalFlashTimer.h"

#include "core/Logger.h"

#include <QTimer>

cQtGlobalFlashTimer::cQtGlobalFlashTimer(QObject* parent)
    : QObject(parent)
    , mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    mTimer->setTimerType(Qt::CoarseTimer);
    connect(mTimer, &QTimer::timeout, this, &cQtGlobalFlashTimer::FlashTimerExpired);
    SetFlashState(FLASH_STATE_BOTH_ON);
}

cQtGlobalFlashTimer::~cQtGlobalFlashTimer() = default;

void cQtGlobalFlashTimer::SetFlashState(int state)
{
    switch (state) {
    case FLASH_STATE_BOTH_ON:
        mShortFlashOn = true;
        mLongFlashOn = true;
        Q_EMIT shortFlashOnChanged();
        Q_EMIT longFlashOnChanged();
        mTimer->start(kBothOnMs);
        break;
    case FLASH_STATE_LONG_ON:
        mShortFlashOn = false;
        Q_EMIT shortFlashOnChanged();
        mTimer->start(kLongOnMs);
        break;
    case FLASH_STATE_BOTH_OFF:
        mLongFlashOn = false;
        Q_EMIT longFlashOnChanged();
        mTimer->start(kBothOffMs);
        break;
    default:
        BRIO_LOG_ERROR("INVALID FLASH STATE (%d)", state);
        mTimer->start(kInvalidStateMs);
        // mState is left alone, so after the wait the cycle goes on from the last valid phase, for
        // example from LONG_ON to BOTH_OFF.
        return;
    }
    mState = eGlobalFlashState(state);
}

void cQtGlobalFlashTimer::FlashTimerExpired()
{
    // The modulo closes the cycle: after phase 2, (2 + 1) % 3 gives 0.
    SetFlashState((int(mState) + 1) % FLASH_STATE_COUNT);
}
