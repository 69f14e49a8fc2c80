#pragma once

#include "state/records/NVSettingsRecords.h"

// A soft-key assignment; its ULONG is 0.
inline sNVSoftKey SoftKey(UBYTE type, UBYTE subtype, UWORD value)
{
    sNVSoftKey key {};
    key.type = type;
    key.subtype = subtype;
    key.value = value;
    return key;
}
