#pragma once

#include "core/BrioTypes.h"

// Display names of what sits on the Trunx port and the I/O port. The port-card
// recipients expose these as their static PortTypeName and OptionCardName.

// The type of the device linked to a port: "Not Connected" for 0, "Unexpected" from 7.
const char* PortTypeName(UWORD portType);
// The type of the option card in the I/O port; "Not Connected" for an unknown card.
const char* OptionCardName(UWORD cardType);
