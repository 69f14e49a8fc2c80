#pragma once

#include "drivers/meters/MeteringDriver.h"

#include <QObject>
#include <QPointer>

#include <algorithm>

// The higher of two meters as one gain: each meter's change updates its copy and
// gainChanged follows when the higher of the two changes. A meter that goes away
// reads as no signal (-32767).
class cRtaHighestDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int gain READ gain NOTIFY gainChanged)

public:
    static constexpr int kNoSignal = -32767;

    cRtaHighestDriver(cMeteringDriver* first, cMeteringDriver* second, QObject* parent = nullptr);
    ~cRtaHighestDriver() override;

    int gain() const { return std::max(mFirstGain, mSecondGain); }

Q_SIGNALS:
    void gainChanged();

private:
    void Follow(cMeteringDriver* driver, QPointer<cMeteringDriver>& held, int& copy);
    void Update(const QPointer<cMeteringDriver>& held, int& copy);

    QPointer<cMeteringDriver> mFirst;
    QPointer<cMeteringDriver> mSecond;
    int mFirstGain = kNoSignal;
    int mSecondGain = kNoSignal;
};
