#pragma once

#include "core/system/BrioObject.h"

#include <array>

// A responder that sees every parameter message local objects send and reacts to
// the (destination, parameter) pairs marked in its matrix. Never ticked.
class cFilteredResponder : public cBrioObject
{
public:
    explicit cFilteredResponder(bool localOnly);

    const char* GetName() const override { return "cFilteredResponder"; }

    // Called by the root of the chain for every parameter message, in list order.
    void OfferMessage(cBrioMessage& message, cBrioObject* sender);

    void MarkPair(UBYTE destination, UBYTE param);
    void UnmarkPair(UBYTE destination, UBYTE param);
    bool IsPairMarked(UBYTE destination, UBYTE param) const;
    void MarkDestination(UBYTE destination);
    void UnmarkDestination(UBYTE destination);
    void MarkAll();
    void UnmarkAll();

private:
    std::array<ULONG, 256 * 8> mPairs {};
    ULONG mLocalOnly;
};
