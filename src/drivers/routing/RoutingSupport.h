#pragma once

#include "core/protocol/BrioMessage.h"

class cRoutingRecipient;

// What the routing and preamp drivers share: the router of the system, the tests of
// the messages they hear, and the stereo pairing of sockets.
namespace RoutingSupport {

inline constexpr UBYTE kNoRecall = 255;
// Route indexes travel as single bytes; a wider index has no address on the wire.
inline constexpr UWORD kHighestRouteIndex = 255;

// The recipient of DEST_ROUTER; null while the system has none.
cRoutingRecipient* SystemRoutingRecipient();
// A parameter message long enough to read its seven bytes.
bool IsParamMessage(const cBrioMessage& message);
// Route (12) or route request (13) of the router.
bool IsRouteChange(const UBYTE* data);
// Scene-manager parameters 2 and 3: scene data recalled into the live state.
bool IsSceneRecall(const UBYTE* data);
// Registry events after which a driver re-reads: copy/paste/reset, NV update, a
// library recall of kind 1 or 2 and, when asked, a channel's data replaced.
bool IsRegistryRefresh(const UBYTE* data, bool channelDataReplaced);
// True for every source that is not a socket paired with the next one.
bool SourceIsUnpaired(UBYTE type, UWORD index);
// Whether a setting of the channel's source socket also goes to the socket after it.
bool SendsToPair(UWORD channel, UBYTE sourceType, UWORD sourceIndex);
// True when the index fits in a route message's byte; otherwise logged.
bool FitsInByte(const char* who, const char* what, UWORD index);

} // namespace RoutingSupport
