#pragma once

#include "DriverTestHub.h"

#include "mirror/processing/PreampRecipient.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "state/records/ChannelTable.h"

// The driver hub with the router and the preamp recipients on the same socket maps.
class cRoutingTestHub : public cDriverTestHub
{
public:
    cRoutingTestHub()
    {
        router = Install<cRoutingRecipient>(DEST_ROUTER, &Maps());
        preamp = Install<cPreampRecipient>(DEST_PREAMP, &Maps());
    }

    // As the console reports a route: the source now feeds the destination.
    void RouteFromConsole(UBYTE srcIndex, UBYTE srcType, UBYTE dstIndex, UBYTE dstType,
        UBYTE param = cRoutingRecipient::PARAM_ROUTER_ROUTE)
    {
        FromConsole(DEST_ROUTER, param, srcIndex, srcType, UWORD(dstIndex | (dstType << 8)));
    }
    // Links the input pair left, left + 1 and rebuilds the channel table.
    void LinkInputs(unsigned left)
    {
        State().SetInputStereoLink(left, true);
        BuildChannelTypeTable(State().mixerConfig, Live());
    }
    sNVRouting& InputSource(unsigned channel) { return State().channels[channel].routing[NV_ROUTING_INPUT_SOURCE]; }

    cRoutingRecipient* router = nullptr;
    cPreampRecipient* preamp = nullptr;
};
