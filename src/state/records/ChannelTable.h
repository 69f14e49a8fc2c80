#pragma once

#include "state/records/ChannelType.h"

#include <array>
#include <cstddef>

class cScene;
struct sNVMixerConfig;

// One channel number's entry of the channel table.
struct sChannelTypeEntry
{
    ULONG flags; // kChannelStereo; the other bits stay 0
    UBYTE typeIndex; // number within its kind (input, FX return 0-7, FX send 0-7); never rebuilt
    UBYTE signalNumber; // inputs: the input; FX returns: 64 + 2 x return; mixes: 80 + mix source
    UBYTE mixSourceNumber; // mixes: the number of the mix as a source (routing type 21)
    UBYTE reserved; // always 0
    eChannelType channelType;

    bool operator==(const sChannelTypeEntry&) const = default;
};
static_assert(sizeof(sChannelTypeEntry) == 12);

// Inputs: the left channel of a linked pair; mixes: a stereo mix.
inline constexpr ULONG kChannelStereo = 0x1;
inline constexpr std::size_t kChannelTypeTableSize = 256;
// Builds never write past the last channel of the state.
inline constexpr unsigned kLastTableChannel = 121;

// The process-wide channel table, indexed by any UBYTE channel number; entries
// 122 to 255 stay invalid. Written only by BuildChannelTypeTable, at start-up or
// under the system's dispatch mutex; readers hold the same mutex.
extern std::array<sChannelTypeEntry, kChannelTypeTableSize> ChannelTypeTable;

// Rebuilds the inputs and mixes from a mixer configuration and the stereo links
// and mix stereo bits of a state. Counts that would run past channel 121 are
// clamped (and logged).
void BuildChannelTypeTable(const sNVMixerConfig& config, const cScene& state);
// Puts back the contents the table has before its first build.
void ResetChannelTypeTable();

// Lookups for any channel number; numbers past the table read as invalid.
const sChannelTypeEntry& ChannelTypeEntry(unsigned channel);
eChannelType GetChannelType(unsigned channel);
bool ChannelIsStereo(unsigned channel);
