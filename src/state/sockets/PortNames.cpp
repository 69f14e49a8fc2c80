/*
 * Translates numeric port and card types into fixed display names; every path returns a string
 * literal, so callers get a lasting, non-null pointer even for unknown values.
 */
#include "state/sockets/PortNames.h"

const char* PortTypeName(UWORD portType)
{
    switch (portType) {
    case 0: return "Not Connected";
    case 1:
    case 4: return "Tessel";
    case 2:
    case 5: return "Kivra";
    case 3:
    case 6: return "Velora";
    default: return "Unexpected";
    }
}

const char* OptionCardName(UWORD cardType)
{
    switch (cardType) {
    case 32: return "Dante";
    case 33: return "Waves";
    case 40: return "Trunx";
    case 42: return "MADI";
    default: return "Not Connected";
    }
}
