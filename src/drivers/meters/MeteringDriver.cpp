/*
 * Takes meter levels from the thread that delivers them to the user interface. SetGain stores a
 * level and marks it as unsignalled, and UpdateTimer, driven by the global update, turns that mark
 * into one gainChanged. The history meter also writes each level into a ring guarded by its own
 * mutex, while the proxy compares pairs of levels and signals what changed.
 */
#include "drivers/meters/MeteringDriver.h"

#include "drivers/DummyParent.h"
#include "drivers/GlobalUpdate.h"

#include <algorithm>

cMeteringDriver::cMeteringDriver(eMeterSource source, int index, eMeterPoints point, int side)
    : QObject(MeteringDriverDummyParent())
    , cMeteringDriverBase(source, index, point, side)
{
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMeteringDriver::UpdateTimer);
}

cMeteringDriver::~cMeteringDriver() = default;

void cMeteringDriver::SetGain(GAIN gain)
{
    // The level must be stored before the flag is cleared. The other way round, a tick in between
    // could use up the flag while the old level is still there, and the new one would go
    // unsignalled.
    if (mGain.exchange(gain, std::memory_order_relaxed) != gain)
        mNotified.store(false, std::memory_order_release);
}

void cMeteringDriver::UpdateTimer()
{
    // Setting the flag before emitting means a level that arrives during the signal is reported at
    // the next tick.
    if (!mNotified.exchange(true, std::memory_order_acquire))
        Q_EMIT gainChanged();
}

cHistoryMeteringDriver::cHistoryMeteringDriver(eMeterSource source, int index, eMeterPoints point, int side)
    : cMeteringDriver(source, index, point, side)
{}

cHistoryMeteringDriver::~cHistoryMeteringDriver() = default;

void cHistoryMeteringDriver::AddSample(GAIN gain)
{
    std::lock_guard<std::mutex> lock(mHistoryMutex);
    mSamples[mWritePosition] = gain;
    // The position is the next slot to write and, once the ring has wrapped, also the oldest
    // sample. After slot 999 it returns to 0.
    mWritePosition = (mWritePosition + 1) % kHistorySize;
    if (mWritePosition == 0)
        mWrapped = true;
}

void cHistoryMeteringDriver::SetGain(GAIN gain)
{
    // AddSample has released the mutex before newData goes out, so a directly connected slot may
    // call GetHistory.
    AddSample(gain);
    cMeteringDriver::SetGain(gain);
    Q_EMIT newData();
}

void cHistoryMeteringDriver::ClearHistory()
{
    std::lock_guard<std::mutex> lock(mHistoryMutex);
    // The position and the wrapped flag stay, so the history keeps its length and the old entries
    // read as 0 dB, a fraction of 0.
    std::fill(std::begin(mSamples), std::end(mSamples), GAIN(0));
}

double cHistoryMeteringDriver::GetReductionFraction(GAIN gain)
{
    // -15 dB is -3840, which gives 1 - 15/30 = 0.5.
    return 1.0 - (gain / 256.0 + 30.0) / 30.0;
}

double cHistoryMeteringDriver::GetReductionFraction() const
{
    return GetReductionFraction(GAIN(gain()));
}

QList<double> cHistoryMeteringDriver::GetHistory() const
{
    // Copied under the lock and converted afterwards, so the writing thread does not wait for the
    // list to be built.
    GAIN samples[kHistorySize];
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(mHistoryMutex);
        // With the write position at 3 in a wrapped ring, slots 3 to 999 come first, then 0 to 2.
        if (mWrapped) {
            for (int i = mWritePosition; i < kHistorySize; ++i)
                samples[count++] = mSamples[i];
        }
        for (int i = 0; i < mWritePosition; ++i)
            samples[count++] = mSamples[i];
    }
    QList<double> history;
    history.reserve(count);
    for (int i = 0; i < count; ++i)
        history.append(std::clamp(GetReductionFraction(samples[i]), 0.0, 1.0));
    return history;
}

cMeterPropertyProxy::cMeterPropertyProxy(bool stereo, QObject* parent)
    : QObject(parent)
    , mStereo(stereo)
{}

cMeterPropertyProxy::~cMeterPropertyProxy() = default;

void cMeterPropertyProxy::SetGains(GAIN left, GAIN right)
{
    bool changed = false;
    if (left != mGainLeft) {
        mGainLeft = left;
        changed = true;
        Q_EMIT gainLeftChanged();
    }
    if (right != mGainRight) {
        mGainRight = right;
        changed = true;
        Q_EMIT gainRightChanged();
    }
    // A mono proxy stops here, so its highest level is left as it was.
    if (!changed || !mStereo)
        return;
    const GAIN highest = std::max(left, right);
    if (highest != mGainHighest) {
        mGainHighest = highest;
        Q_EMIT gainHighestChanged();
    }
}

void cMeterPropertyProxy::SetStereo(bool stereo)
{
    if (stereo == mStereo)
        return;
    mStereo = stereo;
    if (mGainHighest != cMeteringDriverBase::kNoSignal)
        mGainHighest = cMeteringDriverBase::kNoSignal;
}
