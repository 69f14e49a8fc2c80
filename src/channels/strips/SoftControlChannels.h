#pragma once

#include "channels/strips/Channel.h"

// Soft key k (own index k, number k+1) as a strip of the channel trays. What a key
// does is its manager's; here only the strip's identity.
class cSoftKeyChannel : public cChannel
{
    Q_OBJECT

public:
    cSoftKeyChannel(QObject* parent, int index);
    ~cSoftKeyChannel() override;
};

// Soft rotary k (own index k, number k+1) as a strip; the same for the rotaries.
class cSoftRotaryChannel : public cChannel
{
    Q_OBJECT

public:
    cSoftRotaryChannel(QObject* parent, int index);
    ~cSoftRotaryChannel() override;
};
