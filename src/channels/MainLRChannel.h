#pragma once

#include "channels/AudioChannel.h"

// The main LR strip, channel 104; also mix 32 of every send. Stereo at construction.
class cMainLRChannel : public cMixChannel
{
    Q_OBJECT

public:
    static constexpr int kChannelIndex = 104;

    explicit cMainLRChannel(QObject* parent, int channelNumber = 1);
    ~cMainLRChannel() override;

    // No number: the designator is the type name alone.
    QString channelNumberString() const override;
};
