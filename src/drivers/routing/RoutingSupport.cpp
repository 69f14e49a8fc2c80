/*
 * Looks up the router and the socket maps afresh on each call and sorts parameter messages by
 * their raw bytes, keeping no state of its own. The byte tests read the data without checking its
 * length, so a message has to pass IsParamMessage first.
 */
#include "drivers/routing/RoutingSupport.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/sockets/SocketMapper.h"

namespace RoutingSupport {

cRoutingRecipient* SystemRoutingRecipient()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cRoutingRecipient*>(system->GetRecipient(DEST_ROUTER)) : nullptr;
}

bool IsParamMessage(const cBrioMessage& message)
{
    return message.mType == Ov_MT_PARAM && message.GetLength() >= kParamMessageLength;
}

bool IsRouteChange(const UBYTE* data)
{
    return data[PARAM_BYTE_PARAM] == cRoutingRecipient::PARAM_ROUTER_ROUTE
        || data[PARAM_BYTE_PARAM] == cRoutingRecipient::PARAM_ROUTER_ROUTE_REQUEST;
}

bool IsSceneRecall(const UBYTE* data)
{
    return data[PARAM_BYTE_PARAM] == PARAM_BASE_SHOW_RECALL || data[PARAM_BYTE_PARAM] == PARAM_BASE_SCENE_RECALL;
}

bool IsRegistryRefresh(const UBYTE* data, bool channelDataReplaced)
{
    switch (data[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_COPY_PASTE_RESET:
    case PARAM_BASE_NV_UPDATE: return true;
    case PARAM_BASE_GANG: return channelDataReplaced;
    case PARAM_BASE_LIB_RECALL: return data[PARAM_BYTE_MIX] == 1 || data[PARAM_BYTE_MIX] == 2;
    default: return false;
    }
}

bool SourceIsUnpaired(UBYTE type, UWORD index)
{
    cBrioSystem* system = GetBrioSystem();
    const auto* mapper = system ? dynamic_cast<const cSocketMapperObject*>(system->GetSocketMaps()) : nullptr;
    // Without a system or a socket map a source counts as unpaired, so SendsToPair answers false
    // and a setting stays on the one socket.
    return !mapper || mapper->SourceIsUnpaired(eRoutingType(type), index);
}

bool SendsToPair(UWORD channel, UBYTE sourceType, UWORD sourceIndex)
{
    // Both must hold: a mono channel fed from a paired socket still addresses one socket only.
    return ChannelIsStereo(channel) && !SourceIsUnpaired(sourceType, sourceIndex);
}

bool FitsInByte(const char* who, const char* what, UWORD index)
{
    // Index 255 passes, 256 is logged and refused.
    if (index <= kHighestRouteIndex)
        return true;
    BRIO_LOG_ERROR("%s %s index %d does not fit in a route message", who, what, int(index));
    return false;
}

} // namespace RoutingSupport
