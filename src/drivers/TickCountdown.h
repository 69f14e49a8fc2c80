#pragma once

#include "core/BrioTypes.h"

// Counts action ticks down to a time-out. The owner restarts it when it starts
// waiting and asks it on every tick whether the wait has run out; an expired
// countdown stays expired until it is restarted. It carries the tick period so
// the owner can turn milliseconds into ticks. A plain value: no allocation, no lock.
class cTickCountdown
{
public:
    void Init(ULONG ticks, ULONG periodMs)
    {
        mPeriodMs = periodMs;
        mReload = mRemaining = ticks;
    }
    void Restart(ULONG ticks) { mReload = mRemaining = ticks; }
    void Reload() { mRemaining = mReload; }
    // True when the count has just reached 0 or had already.
    bool Tick()
    {
        if (mRemaining == 0)
            return true;
        return --mRemaining == 0;
    }

    ULONG PeriodMs() const { return mPeriodMs; }
    ULONG Remaining() const { return mRemaining; }

private:
    ULONG mPeriodMs = 0;
    ULONG mRemaining = 0;
    ULONG mReload = 0;
};
