#pragma once

#include "drivers/meters/MeteringDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QObject>

#include <memory>

class cBrioSystem;
class cChannel;

// Channels with real meters for the drawn tests: the console system as the program
// builds it, eight inputs followed by a DCA in `channels`, and a gain-reduction meter.
// Levels are set as the dispatch thread would, then signalled at once.
class cMeterChannelsProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannel>* channels READ channels CONSTANT)
    Q_PROPERTY(cHistoryMeteringDriver* reductionMeter READ reductionMeter CONSTANT)

public:
    explicit cMeterChannelsProbe(QObject* parent = nullptr);
    ~cMeterChannelsProbe() override;

    QQmlObjectListModel<cChannel>* channels() const { return mChannels; }
    cHistoryMeteringDriver* reductionMeter() const { return mReductionMeter.get(); }

    // The meter of row `row` of the list at `db`.
    Q_INVOKABLE void setLevel(int row, double db);
    // One gain-reduction sample at `db` (0 .. -30).
    Q_INVOKABLE void addReduction(double db);

private:
    std::unique_ptr<cBrioSystem> mSystem;
    QObject mOwner;
    QQmlObjectListModel<cChannel>* mChannels;
    std::unique_ptr<cHistoryMeteringDriver> mReductionMeter;
};
