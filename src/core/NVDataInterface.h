#pragma once

#include "core/BrioTypes.h"

class cBrioMessage;

// The narrow view of the live console state that the protocol core needs. The
// console data model implements it; the hub and destination 0 reach the state
// only through it.
class iNVDataInterface
{
public:
    virtual ~iNVDataInterface() = default;

    // Applies a whole state that arrived from the console (a sync reply).
    virtual void EntrypointMessage(cBrioMessage& message) = 0;
    // The program type byte of an FX unit; -1 when there is no such unit.
    virtual int FXProgramType(UWORD unit) const = 0;
};
