#include "channels/MainLRChannel.h"

cMainLRChannel::cMainLRChannel(QObject* parent, int channelNumber)
    : cChannel(parent, kChannelIndex, channelNumber, MAIN_LR, QStringLiteral("MainLR"))
{}

cMainLRChannel::~cMainLRChannel() = default;
