#pragma once

#include "core/BrioObject.h"

class cRecipientBase;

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

private:
    cRecipientBase* mRecipient;
    int mDestination;
};
