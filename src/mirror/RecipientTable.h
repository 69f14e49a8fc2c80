#pragma once

#include "core/BrioTypes.h"

#include <array>
#include <cstddef>

// One row of the console family's recipient table: which recipient class the
// console system puts at a destination, and the dimensions of its inform lists.
struct sRecipientTableEntry
{
    UBYTE destination;
    const char* className;
    UWORD params;
    UWORD indices;
};

inline constexpr std::size_t kRecipientTableSize = 41;

// Every destination that has a recipient, in ascending order; destination 0 is
// the system object itself. Every other destination keeps the null recipient.
extern const std::array<sRecipientTableEntry, kRecipientTableSize> RecipientTable;

// The row of a destination, or null when the destination has no recipient.
const sRecipientTableEntry* FindRecipientTableEntry(UBYTE destination);
