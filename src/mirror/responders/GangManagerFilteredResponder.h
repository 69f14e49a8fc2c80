#pragma once

#include "mirror/responders/FilteredResponder.h"

class cGangManagerRecipient;

// Offline, repeats a change made on a ganged channel on every other member of its
// gang, for the parameters that the gang's link flags tie together.
class cGangManagerFilteredResponder : public cFilteredResponder
{
public:
    cGangManagerFilteredResponder();

    const char* GetName() const override { return "cGangManagerFilteredResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;

    // The link flag (eGangLinkFlag) a parameter follows, -1 for none; a send level
    // follows the fader flag on a main mix and the routing flag elsewhere.
    static int LinkFlagOf(UBYTE destination, UBYTE param, UBYTE mix);

private:
    cGangManagerRecipient* mGangs;
};
