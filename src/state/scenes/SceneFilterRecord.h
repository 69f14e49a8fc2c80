#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVPacking.h"

#include <cstdint>
#include <type_traits>

// The record of recall safes as the state holds and packs it: a set bit means "do not
// recall". How a recall applies it is in SceneRecallMerge.h.

// Bits of a channel's word (sChannelSceneFilter).
enum eSceneFilterChannelBit : UBYTE {
    SF_NAME = 0,
    SF_COLOUR = 1,
    SF_PATCH = 2, // input source routing
    SF_PREAMP = 3, // input source routing and the preamp of its socket
    SF_DCA_ASSIGN = 4,
    SF_MUTEGROUP_ASSIGN = 5,
    SF_INSERT_SEND_SINKS = 6, // the sinks fed by the insert sends
    SF_INSERT_RETURN = 7,
    SF_INSERT_RETURN_PREAMP = 8,
    SF_INSERT = 9,
    SF_TRIM = 10,
    SF_POLARITY = 11,
    SF_STEREO_WIDTH = 12, // stereo width and stereo mode
    SF_PREAMP_MODEL = 13, // all but the byte of DEST_PREMODEL 12
    SF_PREAMP_MODEL_PARAM12 = 14,
    SF_HPF = 15, // frequency and slope type
    SF_HPF_IN = 16,
    SF_LPF = 17, // frequency and type
    SF_LPF_IN = 18,
    SF_GATE_SIDECHAIN_SOURCE = 19,
    SF_GATE_SIDECHAIN_PREAMP = 20,
    SF_GATE_SIDECHAIN_FILTER = 21,
    SF_GATE = 22, // all but side-chain filter and gate in
    SF_GATE_IN = 23,
    SF_PEQ = 24, // all but EQ in
    SF_PEQ_IN = 25,
    SF_GEQ = 26, // gains, spare and type
    SF_GEQ_IN = 27,
    SF_COMP_SIDECHAIN_SOURCE = 28,
    SF_COMP_SIDECHAIN_PREAMP = 29,
    SF_COMP_SIDECHAIN_FILTER = 30,
    SF_COMP = 31, // all but side-chain filter and compressor in
    SF_COMP_IN = 32,
    SF_DELAY_TIME = 33,
    SF_DELAY_IN = 34,
    SF_LEVEL = 35,
    SF_DIRECT_OUT_SINKS = 36, // the sinks fed by the direct outputs
    SF_MUTE = 39,
    SF_MAIN_SEND_LEVEL = 40, // the channel's sends to the main mixes
    SF_MAIN_SEND_PAN = 41,
    SF_MAIN_SEND_ASSIGN = 42,
    SF_SEND_LEVEL = 43, // the channel's sends to every other mix
    SF_SEND_PAN = 44,
    SF_SEND_ASSIGN = 45,
    SF_SEND_PRE_FADER = 46,
    SF_MIX_SEND_LEVEL = 47, // every send arriving at this mix channel
    SF_MIX_SEND_PAN = 48,
    SF_MIX_SEND_ASSIGN = 49,
    SF_MIX_SEND_PRE_FADER = 50,
    SF_SEND_SOURCE = 51,
    SF_MIX_SETTING = 52,
    SF_GANG = 53,
    SF_STEREO_LINK = 54,
};

// Output-socket word: the sources of every sink socket of a kind.
inline constexpr ULONG kSceneFilterLocalSinks = 1u << 14;
inline constexpr ULONG kSceneFilterVkSinks = 1u << 15;
inline constexpr ULONG kSceneFilterTrunxSinks = 1u << 16;
inline constexpr ULONG kSceneFilterUsbSinks = 1u << 17;
inline constexpr ULONG kSceneFilterIoPortSinks = 1u << 18;
// FX record words.
inline constexpr ULONG kSceneFilterFxRecord = 1u << 0; // bytes 0 to 149
inline constexpr ULONG kSceneFilterFxParam13 = 1u << 1; // the UWORD at 152
inline constexpr ULONG kSceneFilterFxParam14 = 1u << 2; // the UWORD at 150
inline constexpr ULONG kSceneFilterFxPatch = 1u << 3; // FX units 0 to 7 only
// Mute group words.
inline constexpr ULONG kSceneFilterMuteGroupAssign = 1u << 0;
inline constexpr ULONG kSceneFilterMuteGroupMute = 1u << 1;
inline constexpr ULONG kSceneFilterMuteGroupName = 1u << 2;
inline constexpr ULONG kSceneFilterMuteGroupColour = 1u << 3;
// DCA words.
inline constexpr ULONG kSceneFilterDcaAssign = 1u << 0;
inline constexpr ULONG kSceneFilterDcaMute = 1u << 1;
inline constexpr ULONG kSceneFilterDcaLevel = 1u << 2;
inline constexpr ULONG kSceneFilterDcaName = 1u << 3;
inline constexpr ULONG kSceneFilterDcaColour = 1u << 4;
// Soft key, soft rotary and key assignment bytes.
inline constexpr UBYTE kSceneFilterSoftKey = 1u << 0;
inline constexpr UBYTE kSceneFilterRotaryAssignment = 1u << 0;
inline constexpr UBYTE kSceneFilterRotaryValue = 1u << 1; // the ULONG and UBYTE after the name
inline constexpr UBYTE kSceneFilterRotaryName = 1u << 2;
inline constexpr UBYTE kSceneFilterKeyAssignment = 1u << 0;
// Global-settings word: the DEST_MIXER parameter each bit guards.
inline constexpr ULONG kSceneFilterMixerParam21 = 1u << 0;
inline constexpr ULONG kSceneFilterMixerParam23 = 1u << 1;
inline constexpr ULONG kSceneFilterMixerParam20 = 1u << 2;
inline constexpr ULONG kSceneFilterMixerParam22 = 1u << 3;
inline constexpr ULONG kSceneFilterMixerParam24 = 1u << 4;
inline constexpr ULONG kSceneFilterMixerParam19 = 1u << 5;
// Global word.
inline constexpr ULONG kSceneFilterLayerBanks = 1u << 0;
inline constexpr ULONG kSceneFilterMonitor = 1u << 1; // DEST_MONITOR 34
inline constexpr ULONG kSceneFilterAmm = 1u << 2;
inline constexpr ULONG kSceneFilterGanging = 1u << 3; // gang flags and every gang index
inline constexpr ULONG kSceneFilterTieLinePreamps = 1u << 4;
inline constexpr ULONG kSceneFilterInputStereo = 1u << 5; // mirror of bit 54 of the inputs
inline constexpr ULONG kSceneFilterMixStereo = 1u << 6; // mirror of bit 54 of the mixes
inline constexpr ULONG kSceneFilterControlTabs = 1u << 7; // never recalled anyway

// One channel's 64 recall-safe bits, held as two words so the record keeps its
// four-byte alignment and its 1,396-byte size.
struct sChannelSceneFilter
{
    ULONG low;
    ULONG high;

    std::uint64_t Bits() const { return std::uint64_t(low) | (std::uint64_t(high) << 32); }
    void SetBits(std::uint64_t bits)
    {
        low = ULONG(bits);
        high = ULONG(bits >> 32);
    }
    bool Has(unsigned bit) const { return bit < 64 && ((Bits() >> bit) & 1) != 0; }
    void Set(unsigned bit, bool on = true)
    {
        if (bit < 64)
            SetBits(on ? (Bits() | (std::uint64_t(1) << bit)) : (Bits() & ~(std::uint64_t(1) << bit)));
    }
};
static_assert(sizeof(sChannelSceneFilter) == 8);

inline constexpr std::size_t kSceneFilterFxRecords = 16;
inline constexpr std::size_t kSceneFilterGroups = 32; // mute groups, DCAs, soft keys, rotaries
inline constexpr std::size_t kSceneFilterKeyAssignments = 16;

// Of these only the listed bits are stored; the others keep what the buffer holds.
inline constexpr UBYTE kSceneFilterFxRecordMask = 0x0F;
inline constexpr UBYTE kSceneFilterSoftKeyMask = 0x01;
inline constexpr UBYTE kSceneFilterSoftRotaryMask = 0x07;
inline constexpr UBYTE kSceneFilterKeyAssignmentMask = 0x01;
inline constexpr UBYTE kSceneFilterGlobalSettingsMask = 0x3F;
inline constexpr UBYTE kSceneFilterReservedFlags1Mask = 0x0F;
inline constexpr UBYTE kSceneFilterReservedFlags2Mask = 0x01;

struct sSceneFilter
{
    sChannelSceneFilter channels[kNVChannelCount]; // 0
    ULONG outputSockets; // 976: bits 14-18 the sink socket kinds
    ULONG fxRecords[kSceneFilterFxRecords]; // 980: bits 0-3
    ULONG muteGroups[kSceneFilterGroups]; // 1044
    ULONG dcas[kSceneFilterGroups]; // 1172
    UBYTE softKeys[kSceneFilterGroups]; // 1300: bit 0
    UBYTE softRotaries[kSceneFilterGroups]; // 1332: bits 0-2
    UBYTE keyAssignments[kSceneFilterKeyAssignments]; // 1364: bit 0
    ULONG globalSettings; // 1380: bits 0-5
    ULONG reservedFlags1; // 1384: bits 0-3 carried
    ULONG reservedFlags2; // 1388: bit 0 carried
    ULONG global; // 1392

    static constexpr std::size_t kPackedSize = 1396;

    // Bit of channel c's word; false (and nothing set) outside 0 to 121.
    bool ChannelHas(unsigned channel, unsigned bit) const;
    void SetChannelBit(unsigned channel, unsigned bit, bool on = true);
    // Every bit cleared.
    void Clear();
    // ORs the other filter in, byte by byte.
    void OrWith(const sSceneFilter& other);
    // Clears every bit that is set in the other filter.
    void RemoveBitsOf(const sSceneFilter& other);
    // Whether some bit is set in both.
    bool SharesBitWith(const sSceneFilter& other) const;
    // Whether any bit of the record is set.
    bool HasAnyBit() const;
};
static_assert(sizeof(sSceneFilter) == 1396);
static_assert(std::has_unique_object_representations_v<sSceneFilter>, "filters are combined byte by byte");

// All 64 bits of a channel word are read; bit 63 is always written as 0.
void PackRecord(const sSceneFilter& r, UBYTE* out);
void UnpackRecord(sSceneFilter& r, const UBYTE* in);
