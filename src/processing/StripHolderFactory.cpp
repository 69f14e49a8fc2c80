/*
 * Makes a new holder per call, passing the strip or matrix both as the subject and as the last
 * constructor argument.
 */
#include "processing/StripHolderFactory.h"

#include "channels/strips/MixChannel.h"
#include "processing/MatrixSourceDriverHolder.h"
#include "processing/RoutingChannelSendDriverHolder.h"

cStripHolderFactory* cStripHolderFactory::Instance()
{
    // Made on the first call, then shared by later callers.
    static cStripHolderFactory factory;
    return &factory;
}

QObject* cStripHolderFactory::CreateSendsHolder(cAudioChannel* channel, cChannelManager* manager)
{
    return new cRoutingChannelSendDriverHolder(channel, manager, channel);
}

QObject* cStripHolderFactory::CreateSourcesHolder(cMatrixChannel* matrix, cChannelManager* manager)
{
    return new cFixedChannelMatrixSourceDriverHolder(matrix, manager, matrix);
}
