#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

// The 32-bit password value (LongId) that the user table stores for each user. Only
// the first 16 characters count and a shorter text is padded with spaces, so
// trailing spaces never change the value. The application compares the value of an
// entered text with the stored one; nothing derives a text from a value.
//
// The fold's constants (moduli, exchange masks and distances, parity sets) are this
// program's own. A console that stored its users' values with other constants will
// not match them: such a console's passwords are refused here, never accepted.
ULONG PasswordToLongId(const char* text);
// The same for a text of a given length, which may hold zero bytes.
ULONG PasswordToLongId(const char* text, std::size_t length);
