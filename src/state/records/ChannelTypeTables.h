#pragma once

#include "state/records/ChannelType.h"

// What each channel type has: four flag bytes per type, read as one
// little-endian word whose bit numbers are the values of eChannelTypeFlag.
extern const UBYTE ChannelTypeFlags[kChannelTypeCount][4];

// Which channel types may send to which mix types, and how:
// [type of the sending channel][type of the mix], bits of eChannelSendFlag.
extern const UBYTE ChannelSendMatrix[kChannelTypeCount][kChannelTypeCount];

// Bit numbers into the four flag bytes of a channel type (byte n holds bits 8n to 8n + 7).
enum eChannelTypeFlag : UBYTE {
    CH_FLAG_PREAMP_SOURCE = 0, // a channel source with a preamp (input patch)
    CH_FLAG_GEQ = 1,
    CH_FLAG_PEQ = 2,
    CH_FLAG_INSERT = 3,
    CH_FLAG_STEREO_WIDTH = 4, // stereo width and stereo mode
    CH_FLAG_TRIM_POLARITY = 5,
    CH_FLAG_PREAMP_MODEL = 6,
    CH_FLAG_HPF = 7,
    CH_FLAG_GATE = 8,
    CH_FLAG_COMP = 9,
    CH_FLAG_DELAY = 10,
    CH_FLAG_SEND_SOURCE = 13, // the mix's send source may be set
    CH_FLAG_MIX_ASSIGN_ALL = 15, // the mix accepts the mix-wide assign
    CH_FLAG_MIX_PRE_FADER_ALL = 16, // the mix accepts the mix-wide pre-fader switch
};

enum eChannelSendFlag : UBYTE {
    CH_SEND_EXISTS = 0x01, // the channel has a send to such a mix
    CH_SEND_ASSIGN = 0x02, // the send has an assign switch
    CH_SEND_LEVEL = 0x04, // the send carries a level
    CH_SEND_PRE_FADER = 0x08, // the send has a pre-fader switch
};

// Both are false / 0 for a type outside the tables.
bool ChannelTypeHasFlag(ULONG type, eChannelTypeFlag flag);
UBYTE ChannelSendFlags(ULONG senderType, ULONG mixType);
