#pragma once

#include "core/BrioTypes.h"

// Socket display names. Every answer is a static text that lives for the whole run;
// sockets without a name answer the empty text.

// Local input sockets 0-58: "1" to "48", "ST1L" ... "ST5R", "Talk".
const char* LocalSourceName(UWORD socket, bool shortName);
// Local output sockets 0-41: "1" to "32", "A", "B", "ST2L" ... "ST4R", "AES L", "AES R".
const char* LocalSinkName(UWORD socket, bool shortName);
// Monitor outputs 0-5: "PAFL L" ... "Talkback".
const char* MonitorOutputName(UWORD socket, bool shortName);
// "1" to "128".
const char* NumberName(UWORD number);
// The short name of a stereo pair at a model position: "1/2" at 0, "127/128" at 126,
// the empty text at odd positions.
const char* PairShortName(UWORD position);
