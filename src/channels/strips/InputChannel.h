#pragma once

#include "channels/strips/AudioChannel.h"

#include "drivers/channels/ChannelGangIndexDriver.h"

// Inputs 1-48, channels 0-47. A valid stereo input shows both numbers ("1/2").
class cInputChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(int ammIndex READ ammIndex NOTIFY ammIndexChanged)
    Q_PROPERTY(int gangIndex READ gangIndex NOTIFY gangIndexChanged)
    Q_PROPERTY(cParamDriver* sourceTrimDriver READ sourceTrimDriver CONSTANT)
    Q_PROPERTY(cNonLinearCCDriver* sourceTrimCCDriver READ sourceTrimCCDriver CONSTANT)
    Q_PROPERTY(cMeteringDriver* ammSendMeterDriver READ ammSendMeterDriver CONSTANT)

public:
    cInputChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cInputChannel() override;

    QString channelNumberString() const override;
    // Also re-announces the designators, whose number string follows the link.
    void setStereo(bool stereo) override;
    sStripConfig StripConfig(cAudioChannel* mix) const override;
    bool canPreampModel() const override;
    float delayMax() const override;

    int ammIndex() const { return mAmmIndex; }
    // Signals only on a change.
    void setAmmIndex(int index);
    // The gang the input is in, 0 to 7, or 255 for none.
    int gangIndex() const;
    cQtChannelGangIndexDriver* GangIndexDriver() const { return mGangIndexDriver; }
    cParamDriver* sourceTrimDriver() const { return mSourceTrimDriver; }
    cNonLinearCCDriver* sourceTrimCCDriver() const { return mSourceTrimCCDriver; }
    cMeteringDriver* ammSendMeterDriver() const { return mAmmSendMeterDriver; }

Q_SIGNALS:
    void ammIndexChanged();
    void gangIndexChanged();

private:
    void AnnounceDesignators();

    int mAmmIndex = -1;
    cQtChannelGangIndexDriver* mGangIndexDriver = nullptr;
    cParamDriver* mSourceTrimDriver = nullptr;
    cNonLinearCCDriver* mSourceTrimCCDriver = nullptr;
    cMeteringDriver* mAmmSendMeterDriver = nullptr;
};
