#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVRecords.h"

#include <cstdint>

// Groups of a channel record and of a send record, as bits of a uControlSelection.
// Bits 34 to 37 apply to sends, bit 0 to the preamp of the channel's source socket,
// the others to the channel record.
enum eControlSelectionBit : UBYTE {
    CS_PREAMP = 0,
    CS_NAME = 1,
    CS_COLOUR = 2,
    CS_DCA_ASSIGN = 3,
    CS_MUTEGROUP_ASSIGN = 4,
    CS_INPUT_SOURCE = 5,
    CS_INSERT_RETURN = 6,
    CS_GATE_SIDECHAIN_SOURCE = 8,
    CS_COMP_SIDECHAIN_SOURCE = 9,
    CS_STEREO_WIDTH = 10, // stereo width and stereo mode
    CS_PREAMP_MODEL = 11,
    CS_HPF = 12,
    CS_LPF = 13,
    CS_GATE_SIDECHAIN_FILTER = 14,
    CS_GATE = 15, // the whole gate, side-chain filter included
    CS_PEQ = 16, // the whole PEQ, all four bands included
    CS_PEQ_BAND1 = 17,
    CS_PEQ_BAND2 = 18,
    CS_PEQ_BAND3 = 19,
    CS_PEQ_BAND4 = 20,
    CS_GEQ = 21,
    CS_COMP_SIDECHAIN_FILTER = 22,
    CS_COMP = 23, // the whole compressor, side-chain filter included
    CS_DELAY = 24,
    CS_TRIM = 25,
    CS_LEVEL = 26,
    CS_ROUTING_SETTING = 27,
    CS_MIX_OPTION = 28,
    CS_POLARITY = 29,
    CS_MUTE = 30,
    CS_SEND_SOURCE = 31,
    CS_MIX_SETTING = 32,
    CS_SAFE = 33,
    CS_SEND_LEVEL = 34,
    CS_SEND_PAN = 35,
    CS_SEND_PRE_FADER = 36,
    CS_SEND_ASSIGN = 37,
};

// A 64-bit selection of the groups above.
union uControlSelection {
    std::uint64_t bits;

    static constexpr uControlSelection Of(std::uint64_t value) { return uControlSelection {value}; }
    constexpr bool Has(unsigned bit) const { return bit < 64 && ((bits >> bit) & 1) != 0; }
    constexpr void Set(unsigned bit, bool on = true)
    {
        if (bit < 64)
            bits = on ? (bits | (std::uint64_t(1) << bit)) : (bits & ~(std::uint64_t(1) << bit));
    }
    constexpr bool IsEmpty() const { return bits == 0; }
    constexpr bool operator==(const uControlSelection& other) const { return bits == other.bits; }
    constexpr uControlSelection operator&(const uControlSelection& other) const { return Of(bits & other.bits); }
    constexpr uControlSelection operator|(const uControlSelection& other) const { return Of(bits | other.bits); }
};
static_assert(sizeof(uControlSelection) == 8);

// The argument of cControlSelectionMasks::SelectionForType; library and copy/paste
// map their own kinds onto these.
enum eControlSelectionType : UBYTE {
    CS_TYPE_PREAMP = 1,
    CS_TYPE_CHANNEL = 2,
    CS_TYPE_PREAMP_MODEL = 3,
    CS_TYPE_HPF = 4,
    CS_TYPE_GATE = 5,
    CS_TYPE_GATE_SIDECHAIN_FILTER = 6,
    CS_TYPE_GATE_AND_SIDECHAIN = 7,
    CS_TYPE_PEQ = 8,
    CS_TYPE_PEQ_BAND1 = 9,
    CS_TYPE_PEQ_BAND2 = 10,
    CS_TYPE_PEQ_BAND3 = 11,
    CS_TYPE_PEQ_BAND4 = 12,
    CS_TYPE_GEQ = 13,
    CS_TYPE_COMP = 14,
    CS_TYPE_COMP_SIDECHAIN_FILTER = 15,
    CS_TYPE_COMP_AND_SIDECHAIN = 16,
    CS_TYPE_STEREO_PARTNER = 17,
};

// Builds selections for an operation or a channel, and copies the selected groups
// from one record to another. One instance for the whole run.
class cControlSelectionMasks
{
public:
    // Bits 10 to 25 and 29: all processing, trim and polarity.
    static constexpr std::uint64_t kChannelMask = 0x23FFFC00;
    // The channel mask plus level and safe flag.
    static constexpr std::uint64_t kStereoPartnerMask = 0x227FFFC00;

    static cControlSelectionMasks& Instance();

    uControlSelection Base() const { return mBase; }
    uControlSelection Channel() const { return mChannel; }
    uControlSelection StereoPartner() const { return mStereoPartner; }

    // The selection of an operation type; the flags add preamp, name and colour to
    // type 2 and the HPF to type 8. Unknown types select nothing.
    uControlSelection SelectionForType(unsigned type, bool preamp, bool name, bool colour, bool withHpf) const;
    // What a channel has under the current channel table: name and colour always,
    // the rest from the capabilities of its channel type.
    uControlSelection SelectionForChannel(UBYTE channel) const;

    // The selected groups of bits 1 to 33; the name is copied bounded to 13 characters.
    static void CopySelectedChannel(const sNVChannel& from, sNVChannel& to, uControlSelection selection);
    // Bits 34 to 37.
    static void CopySelectedMixSend(const sNVMixSend& from, sNVMixSend& to, uControlSelection selection);
    // The whole preamp when bit 0 is selected.
    static void CopySelectedPreamp(const sNVPreamp& from, sNVPreamp& to, uControlSelection selection);

private:
    cControlSelectionMasks();

    uControlSelection mBase;
    uControlSelection mChannel;
    uControlSelection mStereoPartner;
};

// Whether the selected groups of two channel records agree; only groups that carry a
// meaning are compared, each by its own rule.
bool ChannelsEqualUnderSelection(const sNVChannel& a, const sNVChannel& b, uControlSelection selection);
// Whether the selected groups of two sends agree.
bool MixSendsEqualUnderSelection(const sNVMixSend& a, const sNVMixSend& b, uControlSelection selection);
