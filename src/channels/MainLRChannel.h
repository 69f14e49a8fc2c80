#pragma once

#include "channels/Channel.h"

// The main LR strip, channel 104; also mix 32 of every send.
class cMainLRChannel : public cChannel
{
    Q_OBJECT

public:
    static constexpr int kChannelIndex = 104;

    explicit cMainLRChannel(QObject* parent, int channelNumber = 1);
    ~cMainLRChannel() override;
};
