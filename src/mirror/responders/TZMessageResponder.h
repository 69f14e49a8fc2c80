#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/EntryPointInterface.h"

#include <array>
#include <memory>
#include <vector>

class cDestinationResponder;
class cFilteredResponder;

// The root of the offline responder chain: routes each parameter message that a
// local object sends to the responder of its destination, then offers it to every
// filtered responder. It owns what it holds.
class cTZMessageResponder : public iEntryPointInterface
{
public:
    cTZMessageResponder();
    ~cTZMessageResponder() override;

    // Takes over the responder and returns its destination; a responder already in
    // that slot is deleted. Destinations outside the table are refused (logged, -1).
    int AddResponder(cDestinationResponder* responder);
    void AddFilteredResponder(cFilteredResponder* responder);
    cDestinationResponder* Responder(UBYTE destination) const;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;

private:
    std::array<std::unique_ptr<cDestinationResponder>, kRegistryDestinationCount> mResponders;
    std::vector<std::unique_ptr<cFilteredResponder>> mFiltered;
};
