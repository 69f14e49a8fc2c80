#pragma once

#include "mirror/responders/DestinationResponder.h"

// Offline, a status request of one of the two analysers (DEST_RTA 27) is answered
// with the status the recipient holds, as the console's status reply (parameter 12).
class cRTAResponder : public cDestinationResponder
{
public:
    cRTAResponder();
    const char* GetName() const override { return "cRTAResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};
