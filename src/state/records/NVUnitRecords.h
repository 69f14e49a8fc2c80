#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVPacking.h"

#include <cstdint>

// The unit records of the console state: FX records, meter points, the automatic mic
// mixer, gang flags, the analysers and the cue list.

inline constexpr std::size_t kNVFxPresetNameLength = 19;
inline constexpr std::size_t kNVFxParams = 64;

struct sNVFXUnit
{
    UBYTE libraryKind;
    UBYTE fxType;
    UBYTE presetName[kNVFxPresetNameLength];
    UBYTE reserved;
    UWORD params[kNVFxParams]; // DEST_FX 12, parameter index in the mix byte
    UWORD fxParam14; // 150: DEST_FX 14
    UWORD fxParam13; // 152: DEST_FX 13

    static constexpr std::size_t kPackedSize = 154;
};
static_assert(sizeof(sNVFXUnit) == 154);

// One meter point (DEST_CHANNEL_METERS_MANAGER 12, 13 and 14).
struct sNVMeterPoint
{
    UWORD level;
    UWORD setting1;
    UWORD setting2;

    static constexpr std::size_t kPackedSize = 6;
};
static_assert(sizeof(sNVMeterPoint) == 6);

inline constexpr std::size_t kNVAmmChannels = 48;
inline constexpr UBYTE kNVAmmListEmpty = 255;

// The automatic mic mixer.
struct sNVAmm
{
    std::uint64_t weightMask; // bit c: input c's weight is reported (else 0x8000)
    std::uint64_t channelMask; // DEST_AMM 16
    UWORD weights[kNVAmmChannels]; // DEST_AMM 17
    UWORD param18;
    UWORD param19;
    UBYTE channelList[kNVAmmChannels]; // channel indices, kNVAmmListEmpty = empty
    UBYTE param15;
    bool enabled[2]; // DEST_AMM 12 of AMM 0 and 1
    bool param20;
    ULONG extra;
    UBYTE reserved[4]; // not stored

    static constexpr std::size_t kPackedSize = 172;
};
static_assert(sizeof(sNVAmm) == 176);

inline constexpr unsigned kNVGangLinkFlags = 12;

// The flag word of one gang: bits 0-11 the link flags, bits 12-31 a field.
union uGangFlags {
    ULONG value;

    bool Link(unsigned n) const { return n < kNVGangLinkFlags && ((value >> n) & 1) != 0; }
    void SetLink(unsigned n, bool on)
    {
        if (n < kNVGangLinkFlags)
            value = on ? (value | (1u << n)) : (value & ~(1u << n));
    }

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(uGangFlags) == 4);

// Of the three words only the low bits are stored: 2, 4 and 4 bits.
inline constexpr UBYTE kNVAnalyserWord1Mask = 0x03;
inline constexpr UBYTE kNVAnalyserWord2Mask = 0x0F;
inline constexpr UBYTE kNVAnalyserWord3Mask = 0x0F;

struct sNVAnalyserShared
{
    UBYTE setting1;
    UBYTE setting2;
    UBYTE reserved[2];
    ULONG word1;
    ULONG word2;
    ULONG word3;

    static constexpr std::size_t kPackedSize = 12;
};
static_assert(sizeof(sNVAnalyserShared) == 16);

// One analyser (DEST_RTA, record index in the channel word).
struct sNVRta
{
    UBYTE flags; // bit 2 DEST_RTA 24, bit 4 25, bits 5-6 26
    UBYTE setting;
    UWORD param20;
    UWORD param19;
    UWORD param22;
    UBYTE param21;
    UBYTE param13;
    UBYTE extra[2];

    static constexpr std::size_t kPackedSize = 12;
};
static_assert(sizeof(sNVRta) == 12);

inline constexpr UWORD kNVCueNoScene = 0xFFFF;

struct sNVCue
{
    UWORD value;
    UWORD cueNumber;
    UWORD sceneIndex; // kNVCueNoScene = none
    UBYTE reserved[2];

    static constexpr std::size_t kPackedSize = 8;
};
static_assert(sizeof(sNVCue) == 8);

void PackRecord(const sNVFXUnit& r, UBYTE* out);
void UnpackRecord(sNVFXUnit& r, const UBYTE* in);
void PackRecord(const sNVMeterPoint& r, UBYTE* out);
void UnpackRecord(sNVMeterPoint& r, const UBYTE* in);
void PackRecord(const sNVAmm& r, UBYTE* out);
void UnpackRecord(sNVAmm& r, const UBYTE* in);
void PackRecord(const uGangFlags& r, UBYTE* out);
void UnpackRecord(uGangFlags& r, const UBYTE* in);
void PackRecord(const sNVAnalyserShared& r, UBYTE* out);
void UnpackRecord(sNVAnalyserShared& r, const UBYTE* in);
void PackRecord(const sNVRta& r, UBYTE* out);
void UnpackRecord(sNVRta& r, const UBYTE* in);
void PackRecord(const sNVCue& r, UBYTE* out);
void UnpackRecord(sNVCue& r, const UBYTE* in);
