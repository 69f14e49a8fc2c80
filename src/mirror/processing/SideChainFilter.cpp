/*
 * Bounds the side-chain filter frequency by filter type and reports corrections. SetType stores
 * the type first, clamps the stored code against it, and sends a message to the recipient's
 * subscribers only when the code had to move. The notice object keeps one message, whose
 * destination is fixed in the constructor and whose channel and value are filled in for each
 * correction.
 */
#include "mirror/processing/SideChainFilter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/RecipientBase.h"

#include <algorithm>

namespace SideChainFilter {

namespace {

struct sFilterRange
{
    UWORD low;
    UWORD high;
};

// The console's own codes for the range ends, not values computed from the
// frequency law.
constexpr sFilterRange kHighPassRange = {10699, 47406}; // 20 Hz to 5 kHz
constexpr sFilterRange kBandPassRange = {22611, 52014}; // 120 Hz to 10 kHz
constexpr sFilterRange kLowPassRange = {22611, 56622}; // 120 Hz to 20 kHz

} // namespace

UWORD ClampFrequency(UBYTE type, UWORD frequency)
{
    sFilterRange range;
    switch (type) {
    case kTypeHighPass: range = kHighPassRange; break;
    case kTypeBandPass: range = kBandPassRange; break;
    case kTypeLowPass: range = kLowPassRange; break;
    default: return frequency;
    }
    return std::clamp(frequency, range.low, range.high);
}

cFrequencyNotice::cFrequencyNotice(UBYTE destination, UBYTE frequencyParam)
    : mMessage(kParamMessageLength, Ov_MT_PARAM)
    , mFrequencyParam(frequencyParam)
{
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = destination;
    mMessage[PARAM_BYTE_DEST] = destination;
    mMessage[PARAM_BYTE_PARAM] = frequencyParam;
}

bool cFrequencyNotice::SetType(cRecipientBase& recipient, sNVFilter& filter, ULONG type, UBYTE channel)
{
    filter.type = UBYTE(type);
    const UWORD clamped = ClampFrequency(filter.type, filter.frequency);
    // A code already in range, or a type without a range, ends here with only the type stored.
    // Changing to type 11 with code 50000 goes on and stores 47406.
    if (clamped == filter.frequency)
        return false;
    filter.frequency = clamped;
    mMessage[PARAM_BYTE_PARAM] = mFrequencyParam;
    mMessage[PARAM_BYTE_CHANNEL] = channel;
    mMessage[PARAM_BYTE_MIX] = 0;
    mMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, clamped);
    recipient.InformList(mFrequencyParam, channel, mMessage, nullptr);
    return true;
}

} // namespace SideChainFilter
