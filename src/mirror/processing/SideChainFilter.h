#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"

class cRecipientBase;

// The side-chain filter of the gate and the compressor: each filter type allows only
// a range of frequency codes, and choosing the type pulls the stored code into it.
namespace SideChainFilter {

// Filter types whose frequency is bounded.
inline constexpr UBYTE kTypeBandPass = 8;
inline constexpr UBYTE kTypeLowPass = 10;
inline constexpr UBYTE kTypeHighPass = 11;

// The frequency code f kept inside the range of filter type t: 11 [10699, 47406]
// (20 Hz to 5 kHz), 8 [22611, 52014] (120 Hz to 10 kHz), 10 [22611, 56622] (120 Hz to
// 20 kHz); any other type leaves f as it is.
UWORD ClampFrequency(UBYTE type, UWORD frequency);

// A prepared type-8 message of one recipient, used to tell the subscribers of the
// side-chain frequency parameter about a corrected code.
class cFrequencyNotice
{
public:
    cFrequencyNotice(UBYTE destination, UBYTE frequencyParam);
    // Stores the new type (low byte) in the filter, pulls the frequency into the type's
    // range, and when the code changed informs (frequency parameter, channel) of the
    // recipient with the new code and no sender. True when the code changed.
    bool SetType(cRecipientBase& recipient, sNVFilter& filter, ULONG type, UBYTE channel);

private:
    cBrioMessage mMessage;
    UBYTE mFrequencyParam;
};

} // namespace SideChainFilter
