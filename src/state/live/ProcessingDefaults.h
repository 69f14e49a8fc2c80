#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVRecords.h"

// The reset records of the processing blocks of a channel, shared by the
// recipients, copy/paste/reset, the filtered recall and the template states.
namespace ProcessingDefaults {

inline constexpr UWORD kUnityGain = 0x8000; // 0 dB

// Filter repair values: 100 Hz and 5 kHz.
inline constexpr UWORD kHpfRepairFrequency = 0x5396;
inline constexpr UWORD kLpfRepairFrequency = 47406;

// Side-chain filter of a compressor reset: a 50 Hz high-pass, out.
inline constexpr UWORD kSideChainFrequency = 0x4197;
inline constexpr UBYTE kSideChainType = 11;

// Gain 0x9C00, phantom and pad off.
void DefaultNVPreamp(sNVPreamp& preamp);
// Words 0 and 2 at 0x8000, word 4 at 0x7A00, bytes 7-12 and 24-25 zero; byte 6 and
// the reserved bytes are left alone.
void DefaultNVPreampModel(sNVPreampModel& model);
// Four bells at 0 dB, width 0x10, on 63 Hz, 220 Hz, 2.5 kHz and 10 kHz; EQ in.
void DefaultNVPEQ(sNVPEQ& peq);
// The 31 GEQ gains of a channel at 0 dB, type 0, in 1; the spare byte is left alone.
void DefaultNVGEQ(sNVChannel& channel);
// The gate as a freshly initialised console holds it (out).
void InitGate(sNVGate& gate);
// An all-zero compressor record (model byte 0).
void ClearComp(sNVComp& comp);
// The compressor record of a model 0 to 7. Any other model is logged and leaves the
// record all zero. False in that case.
bool DefaultNVComp(UBYTE compType, sNVComp& comp);
// The compressor as a freshly initialised console holds it (the RMS model).
void InitComp(sNVComp& comp);

} // namespace ProcessingDefaults
