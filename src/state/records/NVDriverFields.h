#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVUnitRecords.h"
#include "state/sockets/RoutingTypes.h"

struct sNVData;

// The packed forms and state fields that drivers write into their messages or read
// from the live state directly.

// Four bytes: index (little-endian), routing type, flag byte.
inline constexpr std::size_t kPackedNVRoutingSize = 4;
void PackNVRouting(const sNVRouting& routing, UBYTE* out);
// Three bytes: first byte, bypass, level.
inline constexpr std::size_t kPackedNVInsertSize = 3;
void PackNVInsert(const sNVInsert& insert, UBYTE* out);

// A gang's flag word to or from a settings word, bit n to bit n for all 32 bits.
uGangFlags UnpackGangFlags(ULONG settings);
ULONG PackGangFlags(const uGangFlags& flags);

// The master-fader mode: bits 4-5 of the third byte of the last key assignment
// record; 1 is listen level, 0 mix master. The other bits of the byte stay as they are.
inline constexpr UBYTE kMasterFaderModeMask = 0x30;
inline constexpr UBYTE kMasterFaderModeShift = 4;
inline constexpr UBYTE kMasterFaderListenLevel = 1;
inline constexpr UBYTE kMasterFaderMixMaster = 0;
UBYTE MasterFaderMode(const sNVData& state);
void SetMasterFaderMode(sNVData& state, UBYTE mode);
