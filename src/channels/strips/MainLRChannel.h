#pragma once

#include "channels/strips/MixChannel.h"

// The main LR strip, channel 104; also mix 32 of every send. Stereo at construction.
// Its monitor fader drives the listen level.
class cMainLRChannel : public cMixChannel
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* monitorFaderDriver READ monitorFaderDriver CONSTANT)
    Q_PROPERTY(QString monitorFaderValueString READ monitorFaderValueString NOTIFY monitorFaderValueStringChanged)

public:
    static constexpr int kChannelIndex = 104;

    explicit cMainLRChannel(QObject* parent, int channelNumber = 1);
    ~cMainLRChannel() override;

    // No number: the designator is the type name alone.
    QString channelNumberString() const override;
    QString designatorTwoLine() const override;

    cNonLinearCCDriver* monitorFaderDriver() const { return mMonitorFaderDriver; }
    QString monitorFaderValueString() const;

Q_SIGNALS:
    void monitorFaderValueStringChanged();

protected:
    const char* StripClassName() const override;

private:
    cNonLinearCCDriver* mMonitorFaderDriver = nullptr;
    cParamDriver* mMonitorFaderValueDriver = nullptr;
};
