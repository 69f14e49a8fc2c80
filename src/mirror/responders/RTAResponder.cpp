/*
 * Looks up the two status bytes of the requested analyser in the recipient and sends them in a
 * reply whose header the constructor prepared.
 */
#include "mirror/responders/RTAResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "mirror/meters/RTARecipient.h"

namespace {
constexpr UBYTE kStatusRequest = 27;
}

cRTAResponder::cRTAResponder()
    : cDestinationResponder(DEST_RTA)
{
    PrepareParamMessage(mMessage, {DEST_RTA, DEST_RTA, cRTARecipient::PARAM_RTA_STATUS, 0, 0, 0, 0});
}

void cRTAResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message[PARAM_BYTE_PARAM] != kStatusRequest)
        return;
    const auto* rta = dynamic_cast<const cRTARecipient*>(Recipient());
    const UBYTE index = message[PARAM_BYTE_CHANNEL];
    UBYTE first = 0;
    UBYTE second = 0;
    // A recipient of another type, or an index for which GetRTAStatus returns false, gets no
    // reply.
    if (!rta || !rta->GetRTAStatus(index, first, second))
        return;
    mMessage[PARAM_BYTE_CHANNEL] = index;
    // The second status byte goes out ahead of the first.
    mMessage[PARAM_BYTE_MIX] = second;
    mMessage[PARAM_BYTE_VALUE_LO] = first;
    mMessage[PARAM_BYTE_VALUE_HI] = 0;
    SendLocalMessage(mMessage, nullptr);
}
