#include "link/handshake/ConnectionHandshake.h"

#include "link/handshake/QtBrio2DiscoveryObject.h"
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"

// The program's handshake objects for a connection: the offline session's object,
// or the console handshake of the request's session type. Callers hold the
// dispatch lock: the objects join the system's tick lists.
std::unique_ptr<iConnectionHandshake> CreateProgramConnectionHandshake(const sConnectionHandshakeRequest& request)
{
    if (request.offline)
        return MakeConnectionHandshake(new cQtBrio2OfflineDiscoveryObject());
    return MakeConnectionHandshake(new cQtBrio2DiscoveryObject(request.sessionType));
}
