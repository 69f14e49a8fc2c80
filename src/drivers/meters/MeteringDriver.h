#pragma once

#include "drivers/meters/MeteringDriverBase.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <mutex>

// qobject_cast of a QML meter to its protocol side.
Q_DECLARE_INTERFACE(cMeteringDriverBase, "cMeteringDriverBase")

// One meter level for QML as the property gain. Levels arrive on the dispatch thread
// and are only stored (one or two atomic exchanges, no lock, no signal); the shared
// 40 ms refresh tick then emits gainChanged on the GUI thread, at most once per tick
// and only when the level changed since the last signal.
// Parented to "MeteringDriverDummyParent"; its owner deletes it under LockBrioSystem.
class cMeteringDriver : public QObject, public cMeteringDriverBase
{
    Q_OBJECT
    Q_INTERFACES(cMeteringDriverBase)
    Q_PROPERTY(int gain READ gain NOTIFY gainChanged)

public:
    cMeteringDriver(eMeterSource source, int index, eMeterPoints point, int side);
    ~cMeteringDriver() override;

    int gain() const { return mGain.load(std::memory_order_relaxed); }
    void SetGain(GAIN gain) override;

public Q_SLOTS:
    // The refresh tick, on the GUI thread.
    virtual void UpdateTimer();

Q_SIGNALS:
    void gainChanged();

private:
    std::atomic<GAIN> mGain {kNoSignal};
    // True while no change waits to be signalled.
    std::atomic<bool> mNotified {true};
};

// A meter that also keeps its last 1000 levels, for the gain-reduction history graphs.
// newData() is emitted on the dispatch thread for every level, changed or not.
class cHistoryMeteringDriver : public cMeteringDriver
{
    Q_OBJECT

public:
    static constexpr int kHistorySize = 1000;

    cHistoryMeteringDriver(eMeterSource source, int index, eMeterPoints point, int side);
    ~cHistoryMeteringDriver() override;

    void SetGain(GAIN gain) override;
    void ClearHistory() override;

    // The history, oldest first, as reduction fractions clamped to 0..1 (0 dB and
    // above 0, -30 dB and below 1).
    QList<double> GetHistory() const;
    // The current level as a reduction fraction, unclamped.
    double GetReductionFraction() const;
    static double GetReductionFraction(GAIN gain);
    // Writes one sample into the ring, in place.
    void AddSample(GAIN gain);

Q_SIGNALS:
    void newData();

private:
    mutable std::mutex mHistoryMutex;
    int mWritePosition = 0;
    bool mWrapped = false;
    GAIN mSamples[kHistorySize] = {};
};

// The level pair of one input pair or mix, shown by the meter mapper. Only the GUI
// thread touches it.
class cMeterPropertyProxy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int gainLeft READ gainLeft NOTIFY gainLeftChanged)
    Q_PROPERTY(int gainRight READ gainRight NOTIFY gainRightChanged)
    Q_PROPERTY(int gainHighest READ gainHighest NOTIFY gainHighestChanged)

public:
    explicit cMeterPropertyProxy(bool stereo, QObject* parent = nullptr);
    ~cMeterPropertyProxy() override;

    int gainLeft() const { return mGainLeft; }
    int gainRight() const { return mGainRight; }
    int gainHighest() const { return mGainHighest; }
    bool IsStereo() const { return mStereo; }

    // Signals each side that changed; a stereo proxy then follows the higher of the two.
    void SetGains(GAIN left, GAIN right);
    // A change of mode puts the highest level back to no signal, without a signal.
    void SetStereo(bool stereo);

Q_SIGNALS:
    void gainLeftChanged();
    void gainRightChanged();
    void gainHighestChanged();

private:
    bool mStereo;
    GAIN mGainLeft = 0;
    GAIN mGainRight = 0;
    GAIN mGainHighest = 0;
};
