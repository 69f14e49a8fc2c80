#pragma once

#include "mirror/responders/DestinationResponder.h"

// Offline, a name request (DEST_NAMECOLOUR 12) is answered as the console would:
// the same message as destination-0 parameter 7, which stores the name.
class cNameAndColourResponder : public cDestinationResponder
{
public:
    cNameAndColourResponder();
    const char* GetName() const override { return "cNameAndColourResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};
