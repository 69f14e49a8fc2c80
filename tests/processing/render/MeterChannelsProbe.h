#pragma once

#include "drivers/meters/MeteringDriver.h"
#include "models/QQmlObjectListModel.h"
#include "processing/PEQDriverHolder.h"

#include <QObject>

#include <memory>

class cBrioSystem;
class cChannel;
class cIndicatorManager;

// Channels with real meters for the drawn tests: the console system as the program
// builds it, eight inputs followed by a DCA in `channels`, a gain-reduction meter, the
// PEQ holder of the first input, and the indicators with their analyser drivers
// (installed for the RTA graph items as the hub installs its own). Levels are set as
// the dispatch thread would, then signalled at once.
class cMeterChannelsProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannel>* channels READ channels CONSTANT)
    Q_PROPERTY(cHistoryMeteringDriver* reductionMeter READ reductionMeter CONSTANT)
    Q_PROPERTY(cPEQDriverHolder* peqHolder READ peqHolder CONSTANT)

public:
    explicit cMeterChannelsProbe(QObject* parent = nullptr);
    ~cMeterChannelsProbe() override;

    QQmlObjectListModel<cChannel>* channels() const { return mChannels; }
    cHistoryMeteringDriver* reductionMeter() const { return mReductionMeter.get(); }
    cPEQDriverHolder* peqHolder() const { return mPeqHolder; }

    // The meter of row `row` of the list at `db`.
    Q_INVOKABLE void setLevel(int row, double db);
    // One gain-reduction sample at `db` (0 .. -30).
    Q_INVOKABLE void addReduction(double db);
    // An analyser message from the console for every display (standard, PEQ, GEQ):
    // every band of every set at `db`, its maximum 3 dB higher, `dominant` the
    // dominant band.
    Q_INVOKABLE void sendAnalyser(double db, int dominant);

private:
    std::unique_ptr<cBrioSystem> mSystem;
    QObject mOwner;
    QQmlObjectListModel<cChannel>* mChannels;
    std::unique_ptr<cHistoryMeteringDriver> mReductionMeter;
    cPEQDriverHolder* mPeqHolder = nullptr;
    std::unique_ptr<cIndicatorManager> mIndicators;
};
