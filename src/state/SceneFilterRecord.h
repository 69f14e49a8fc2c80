#pragma once

#include "core/BrioTypes.h"
#include "state/NVChannel.h"
#include "state/NVPacking.h"

#include <cstdint>

// The record of recall safes as the state holds and packs it. Only the record and its
// packed form live here; building, folding and applying a filter come with the scene
// recall.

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
};
static_assert(sizeof(sSceneFilter) == 1396);

// All 64 bits of a channel word are read; bit 63 is always written as 0.
void PackRecord(const sSceneFilter& r, UBYTE* out);
void UnpackRecord(sSceneFilter& r, const UBYTE* in);
