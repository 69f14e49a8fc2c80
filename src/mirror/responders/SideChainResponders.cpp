/*
 * Turns an offline choice of side-chain source into a message for the router. The compressor and
 * gate classes only supply a destination, the parameter to watch and a sink number. The shared
 * base prepares one message at construction, then rewrites its variable bytes and sends it locally
 * for each matching parameter message.
 */
#include "mirror/responders/SideChainResponders.h"

#include "core/protocol/BrioProtocol.h"

namespace {

constexpr UBYTE kCompSideChainSource = 42;
constexpr UBYTE kGateSideChainSource = 19;
constexpr UBYTE kCompSideChainSink = 36; // "Comp SC Left"
constexpr UBYTE kGateSideChainSink = 34; // "Gate SC Left"
constexpr UBYTE kRouterRoute = 12;
constexpr UBYTE kRouterRouteRequest = 13;
constexpr UBYTE kRouteTypeNone = 0;
constexpr UBYTE kRouteTypeChannel = 13;

} // namespace

cSideChainResponder::cSideChainResponder(int destination, UBYTE sourceParam, UBYTE sideChainSink)
    : cDestinationResponder(destination)
    , mSourceParam(sourceParam)
{
    PrepareParamMessage(
        mMessage, {DEST_ROUTER, DEST_ROUTER, kRouterRouteRequest, 0, kRouteTypeChannel, 0, sideChainSink});
}

void cSideChainResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message[PARAM_BYTE_PARAM] != mSourceParam)
        return;
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    const UBYTE source = message[PARAM_BYTE_VALUE_LO];
    const bool keysItself = source == channel;
    // The chosen source goes into the channel byte and the keyed channel into the value byte.
    // Channel 5 picking source 9 sends parameter 13, channel 9, type 13, value 5; picking itself
    // sends parameter 12 with type 0.
    mMessage[PARAM_BYTE_PARAM] = keysItself ? kRouterRoute : kRouterRouteRequest;
    mMessage[PARAM_BYTE_CHANNEL] = source;
    mMessage[PARAM_BYTE_MIX] = keysItself ? kRouteTypeNone : kRouteTypeChannel;
    mMessage[PARAM_BYTE_VALUE_LO] = channel;
    SendLocalMessage(mMessage, nullptr);
}

cCompResponder::cCompResponder()
    : cSideChainResponder(DEST_COMP, kCompSideChainSource, kCompSideChainSink)
{}

cGateResponder::cGateResponder()
    : cSideChainResponder(DEST_GATE, kGateSideChainSource, kGateSideChainSink)
{}
