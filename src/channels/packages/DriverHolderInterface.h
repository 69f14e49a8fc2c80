#pragma once

class cChannel;

// What every driver holder offers: bind every held driver to a channel.
class cDriverHolderInterface
{
public:
    virtual ~cDriverHolderInterface() = default;
    virtual void UpdateDrivers(cChannel* channel) = 0;
};
