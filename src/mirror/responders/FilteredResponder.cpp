/*
 * Passes a message on to EntrypointMessage only if its destination and parameter are marked in a
 * bit matrix of eight 32-bit words for each destination. The marking methods change single bits,
 * whole destinations or the whole matrix.
 */
#include "mirror/responders/FilteredResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"

cFilteredResponder::cFilteredResponder(bool localOnly)
    : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    , mLocalOnly(localOnly ? 1 : 0)
{}

void cFilteredResponder::OfferMessage(cBrioMessage& message, cBrioObject* sender)
{
    // Ignoring its own messages lets a responder send from EntrypointMessage without setting
    // itself off again.
    if (sender == this || message.GetLength() < kParamMessageLength)
        return;
    // A local-only responder stays silent online and without a system.
    if (mLocalOnly) {
        cBrioSystem* system = GetBrioSystem();
        if (!system || !system->IsOffline())
            return;
    }
    if (IsPairMarked(message[PARAM_BYTE_DEST], message[PARAM_BYTE_PARAM]))
        EntrypointMessage(message);
}

void cFilteredResponder::MarkPair(UBYTE destination, UBYTE param)
{
    // Destination 2, parameter 37 is word 8 * 2 + 1 = 17, bit 5.
    mPairs[8u * destination + param / 32u] |= 1u << (param % 32u);
}

void cFilteredResponder::UnmarkPair(UBYTE destination, UBYTE param)
{
    mPairs[8u * destination + param / 32u] &= ~(1u << (param % 32u));
}

bool cFilteredResponder::IsPairMarked(UBYTE destination, UBYTE param) const
{
    return (mPairs[8u * destination + param / 32u] >> (param % 32u)) & 1u;
}

void cFilteredResponder::MarkDestination(UBYTE destination)
{
    for (unsigned i = 0; i < 8; ++i)
        mPairs[8u * destination + i] = 0xFFFFFFFFu;
}

void cFilteredResponder::UnmarkDestination(UBYTE destination)
{
    for (unsigned i = 0; i < 8; ++i)
        mPairs[8u * destination + i] = 0;
}

void cFilteredResponder::MarkAll()
{
    mPairs.fill(0xFFFFFFFFu);
}

void cFilteredResponder::UnmarkAll()
{
    mPairs.fill(0);
}
