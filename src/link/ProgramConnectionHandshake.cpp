#include "link/ConnectionHandshake.h"

#include "core/Logger.h"

// The program's handshake objects for a connection: the offline session's object,
// or the console handshake of the request's session type.
std::unique_ptr<iConnectionHandshake> CreateProgramConnectionHandshake(const sConnectionHandshakeRequest& request)
{
    BRIO_LOG_ERROR("%s no handshake object for offline %d session type %d", __func__, request.offline ? 1 : 0,
        request.sessionType);
    return nullptr;
}
