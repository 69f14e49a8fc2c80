#include "mirror/responders/NameAndColourResponder.h"

#include "core/protocol/BrioProtocol.h"

namespace {
constexpr UBYTE kNameRequest = 12;
}

cNameAndColourResponder::cNameAndColourResponder()
    : cDestinationResponder(DEST_NAMECOLOUR)
{}

void cNameAndColourResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message[PARAM_BYTE_PARAM] != kNameRequest)
        return;
    // The name travels after the seven header bytes, so the whole message is copied.
    mMessage = message;
    mMessage[PARAM_BYTE_DEST] = DEST_REGISTRY;
    mMessage[PARAM_BYTE_PARAM] = PARAM_BASE_NAME_COLOUR;
    SendLocalMessage(mMessage, nullptr);
}
