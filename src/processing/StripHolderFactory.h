#pragma once

#include "channels/ChannelManager.h"

// Gives each audio strip its send holder and each matrix its sources holder, as the
// channel manager makes them; installed by the program before the manager exists.
class cStripHolderFactory : public iChannelHolderFactory
{
public:
    static cStripHolderFactory* Instance();

    QObject* CreateSendsHolder(cAudioChannel* channel, cChannelManager* manager) override;
    QObject* CreateSourcesHolder(cMatrixChannel* matrix, cChannelManager* manager) override;
};
