#pragma once

#include "core/system/BrioObject.h"

#include <array>

class cRecipientBase;
struct sNVData;

// The base of the offline responders of one destination: plays the console's part
// for the messages that local objects send there. Never ticked.
class cDestinationResponder : public cBrioObject
{
public:
    explicit cDestinationResponder(int destination);

    const char* GetName() const override { return "cDestinationResponder"; }
    int Destination() const { return mDestination; }

protected:
    // The recipient of the destination, taken from the system's table at construction.
    cRecipientBase* Recipient() const { return mRecipient; }
    // Whether the system plays an offline session, when responders answer.
    static bool IsOffline();
    // The live state of the global system; null without one.
    static sNVData* LiveState();
    // Sets up a seven-byte short-form parameter message with the given bytes.
    static void PrepareParamMessage(cBrioMessage& message, const std::array<UBYTE, 7>& bytes);

private:
    cRecipientBase* mRecipient;
    int mDestination;
};
