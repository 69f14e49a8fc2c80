#pragma once

#include "state/records/GangSettings.h"
#include "state/records/NVData.h"

#include <cstddef>


// The forms in which gangs travel: one gang's settings (17 bytes: the flag word as
// in the state image, the member count, twelve member bytes) and the gang-copy data
// of one member (its packed channel, then its 50 packed sends, send to mix 0 first).
inline constexpr std::size_t kGangSettingsWireSize = 17;
inline constexpr std::size_t kGangCopySendsAt = sNVChannel::kPackedSize;
inline constexpr std::size_t kGangCopyDataSize = kGangCopySendsAt + kNVMixCount * sNVMixSend::kPackedSize; // 636

void SerialiseGangSettings(const sGangSettings& gang, UBYTE* out);
void DeserialiseGangSettings(sGangSettings& gang, const UBYTE* in);
void ClearGangFlags(uGangFlags& flags);

// Gives the gang its members and flags in the state: every channel of the gang
// leaves it, the first memberCount members join it, the state's flag word of the
// gang becomes the settings' flags. Refused (logged, nothing stored) for a gang
// above 7, more than 12 members or a member that is no channel of the state.
bool ApplyGangSettings(sNVData& state, unsigned gang, const sGangSettings& settings);

// The gang-copy data of a member of the state, kGangCopyDataSize bytes from out; a
// send to a mix that does not exist goes out as level 0, pan 37 and clear flags.
void PackGangCopyData(const sNVData& state, unsigned channel, UBYTE* out);
// The channel and its 50 sends from gang-copy data. Refused (logged, nothing
// stored) for a channel above 121 or fewer than kGangCopyDataSize bytes.
bool ApplyGangCopyData(sNVData& state, unsigned channel, const UBYTE* data, std::size_t length);
