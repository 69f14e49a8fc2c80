#pragma once

#include <QObject>

class QTimer;

// The blink rhythm of every flashing element of one indicator manager. Each second
// both flags rise together; shortFlashOn falls after 150 ms, longFlashOn after 750 ms.
class cQtGlobalFlashTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shortFlashOn READ shortFlashOn NOTIFY shortFlashOnChanged)
    Q_PROPERTY(bool longFlashOn READ longFlashOn NOTIFY longFlashOnChanged)

public:
    enum eGlobalFlashState {
        FLASH_STATE_BOTH_ON = 0, // 150 ms
        FLASH_STATE_LONG_ON = 1, // 600 ms
        FLASH_STATE_BOTH_OFF = 2, // 250 ms
        FLASH_STATE_COUNT = 3,
    };
    Q_ENUM(eGlobalFlashState)

    static constexpr int kBothOnMs = 150;
    static constexpr int kLongOnMs = 600;
    static constexpr int kBothOffMs = 250;
    // The wait after a state that does not exist.
    static constexpr int kInvalidStateMs = 1000;

    // Starts in the first phase.
    explicit cQtGlobalFlashTimer(QObject* parent = nullptr);
    ~cQtGlobalFlashTimer() override;

    bool shortFlashOn() const { return mShortFlashOn; }
    bool longFlashOn() const { return mLongFlashOn; }
    eGlobalFlashState FlashState() const { return mState; }
    QTimer* Timer() const { return mTimer; }

    // Enters the phase and waits its duration. A state that does not exist is logged
    // and waited out for a second; the flags and the phase stay.
    void SetFlashState(int state);

public Q_SLOTS:
    void FlashTimerExpired();

Q_SIGNALS:
    void shortFlashOnChanged();
    void longFlashOnChanged();

private:
    QTimer* mTimer = nullptr;
    eGlobalFlashState mState = FLASH_STATE_BOTH_ON;
    bool mShortFlashOn = false;
    bool mLongFlashOn = false;
};
