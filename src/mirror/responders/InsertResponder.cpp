/*
 * Offline, sends an insert-route message back unchanged and without a sender; online or for other
 * parameters it does nothing.
 */
#include "mirror/responders/InsertResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "mirror/processing/InsertRecipient.h"

cInsertResponder::cInsertResponder()
    : cDestinationResponder(DEST_INSERT)
{}

void cInsertResponder::EntrypointMessage(cBrioMessage& message)
{
    if (IsOffline() && message[PARAM_BYTE_PARAM] == cInsertRecipient::PARAM_INSERT_ROUTES)
        SendLocalMessage(message, nullptr);
}
