#pragma once

#include "mirror/responders/DestinationResponder.h"

// Offline, an insert-route change (DEST_INSERT 13) is echoed back without a sender, as
// the console would: the insert recipient applies the route only from the echo.
class cInsertResponder : public cDestinationResponder
{
public:
    cInsertResponder();
    const char* GetName() const override { return "cInsertResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};
