/*
 * Dispatches parameter messages through a table indexed by destination, then through a list of
 * filtered responders. Both containers own their entries, which are handed over as raw pointers.
 */
#include "mirror/responders/TZMessageResponder.h"

#include "core/Logger.h"
#include "mirror/responders/DestinationResponder.h"
#include "mirror/responders/FilteredResponder.h"

cTZMessageResponder::cTZMessageResponder() = default;

// Defined here because the unique_ptr members need the complete responder types to delete them.
cTZMessageResponder::~cTZMessageResponder() = default;

int cTZMessageResponder::AddResponder(cDestinationResponder* responder)
{
    if (!responder)
        return -1;
    const int destination = responder->Destination();
    if (destination < 0 || destination >= int(kRegistryDestinationCount)) {
        BRIO_LOG_ERROR("%s - Destination out of range %d", "AddResponder", destination);
        // Ownership has already passed to this call, so a refused responder must be deleted here
        // or it would leak.
        delete responder;
        return -1;
    }
    // Replacing a responder deletes the old one rather than leaking it.
    if (mResponders[destination].get() != responder)
        mResponders[destination].reset(responder);
    return destination;
}

void cTZMessageResponder::AddFilteredResponder(cFilteredResponder* responder)
{
    if (responder)
        mFiltered.emplace_back(responder);
}

cDestinationResponder* cTZMessageResponder::Responder(UBYTE destination) const
{
    return destination < kRegistryDestinationCount ? mResponders[destination].get() : nullptr;
}

void cTZMessageResponder::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    // An empty slot is no error: the filtered responders are still offered the message.
    if (cDestinationResponder* responder = Responder(message[PARAM_BYTE_DEST]))
        responder->EntrypointMessage(message);
    for (const auto& filtered : mFiltered)
        filtered->OfferMessage(message, sender);
}
