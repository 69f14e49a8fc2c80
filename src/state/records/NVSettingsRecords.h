#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVPacking.h"
#include "state/records/NVRecords.h"

class cBrioMessage;

// The settings records of the console state: global mixer and monitor settings, soft
// keys and rotaries, key assignments, drive, library and system settings and the
// control tabs. Fields named after a parameter are the ones that parameter addresses;
// the others are carried unchanged.

struct sNVGlobalSettings
{
    UBYTE mixerParam19; // 0: DEST_MIXER 19
    UBYTE mixerSwitches; // 1: bit 0 DEST_MIXER 21, bits 1-4 DEST_MIXER 20, 23, 22, 24; bits 5-7 a field
    UWORD monitorParam28; // 2
    UWORD monitorParam29; // 4
    UBYTE monitorParam30; // 6
    UBYTE monitorParam27; // 7
    UWORD carried8;
    UWORD carried10;
    UBYTE carried12;
    UBYTE carried13;
    UWORD monitorParam22; // 14
    UWORD monitorParam24; // 16
    UWORD monitorParam25; // 18
    UWORD carried20;
    UWORD delayParam14; // 22: DEST_DELAY 14
    UBYTE monitorSwitches; // 24: bits 1-7 DEST_MONITOR 14, 15, 16, 19, 18, 17, 20; bit 0 a flag
    UBYTE monitorSwitches2; // 25: bit 0 DEST_MONITOR 23, bits 1-7 a field
    UBYTE carried26;
    UBYTE carried27; // bits 0-1 and 2-7
    UBYTE carried28; // bits 0-1 and 2-7
    UBYTE carried29;
    UBYTE reserved[2];

    static constexpr std::size_t kPackedSize = 32;
};
static_assert(sizeof(sNVGlobalSettings) == 32);

struct sNVSoftKey
{
    UWORD value;
    UBYTE type;
    UBYTE subtype;
    ULONG extra;

    static constexpr std::size_t kPackedSize = 8;

    // Two assignments are equal when value, type and subtype are; the ULONG is not
    // part of the assignment.
    bool operator==(const sNVSoftKey& other) const
    {
        return value == other.value && type == other.type && subtype == other.subtype;
    }
    // Copies the assignment and leaves the ULONG alone. (Not an operator=: the state
    // is copied as one block, with every byte.)
    void AssignFrom(const sNVSoftKey& other)
    {
        value = other.value;
        type = other.type;
        subtype = other.subtype;
    }
    // The DEST_SOFTKEY parameter-12 payload of key: bytes 2 to 6 (bytes 0 and 1 are the
    // caller's). A message shorter than seven bytes is left alone.
    void Serialise(UBYTE key, cBrioMessage& message) const;
    // The assignment a DEST_SOFTKEY parameter-12 message carries in bytes 4 to 6, with
    // the ULONG cleared; the caller has checked that the message holds seven bytes.
    static sNVSoftKey FromMessage(const cBrioMessage& message);
};
static_assert(sizeof(sNVSoftKey) == 8);

struct sNVSoftRotary
{
    UBYTE name[kNVNameLength];
    UBYTE reserved1[3];
    ULONG value;
    UBYTE setting;
    UBYTE reserved2[3];
    UBYTE assignment[4]; // the assignment word; byte 0 is its kind
    ULONG extra;

    static constexpr std::size_t kPackedSize = 32;

    // Records compare by their four assignment bytes alone.
    bool operator==(const sNVSoftRotary& other) const
    {
        return assignment[0] == other.assignment[0] && assignment[1] == other.assignment[1]
            && assignment[2] == other.assignment[2] && assignment[3] == other.assignment[3];
    }
    // The DEST_SOFTROTARY parameter-14 payload of rotary: bytes 2 to 7 (bytes 0 and 1
    // are the caller's). A message shorter than eight bytes is left alone.
    void Serialise(UBYTE rotary, cBrioMessage& message) const;
};
static_assert(sizeof(sNVSoftRotary) == 32);

struct sNVKeyAssignment
{
    UWORD value;
    UBYTE type;
    UBYTE subtype;
    ULONG extra;
    UBYTE setting;
    bool enabled;
    UBYTE reserved[2];

    static constexpr std::size_t kPackedSize = 12;
};
static_assert(sizeof(sNVKeyAssignment) == 12);

inline constexpr UBYTE kNVDriveUsbParam18 = 0x01; // flags bit 0: DEST_TZVDRIVE_USB 18

struct sNVDriveSettings
{
    UBYTE values[3];
    UBYTE flags; // bit 0 DEST_TZVDRIVE_USB 18, bits 1-7 a field

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(sNVDriveSettings) == 4);

// Only bits 0-3 of the flag byte are stored: DEST_LIBRARYMANAGER 32, 34, 35 and 36.
inline constexpr UBYTE kNVLibraryFlagsMask = 0x0F;

struct sNVLibrarySettings
{
    UBYTE flags;
    UBYTE reserved[3];

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(sNVLibrarySettings) == 4);

struct sNVSystemSettings
{
    UWORD values[5];
    UBYTE flags10; // bits 0-3 flags, 4-5 a field, bit 6, bit 7
    UBYTE flags11; // bit 0, bit 1, bits 2-3 a field, bits 4-7 flags (5: DEST_SCENEMANAGER 38, 6: 50)

    static constexpr std::size_t kPackedSize = 12;
};
static_assert(sizeof(sNVSystemSettings) == 12);

struct sNVSystemFlags
{
    ULONG bits; // bits 0-7 a field, bit 8 a flag, bits 9-31 a field

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(sNVSystemFlags) == 4);

struct sNVControlSlot
{
    UBYTE bytes[4];
    UWORD words[2];
    ULONG extra;

    static constexpr std::size_t kPackedSize = 12;
};
static_assert(sizeof(sNVControlSlot) == 12);

inline constexpr std::size_t kNVControlSlots = 48;
inline constexpr std::size_t kNVControlTabNameLength = 24;

struct sNVControlTab
{
    sNVControlSlot slots[kNVControlSlots];
    UBYTE name[kNVControlTabNameLength]; // "Tab %lu" by default
    ULONG trailer[3];

    static constexpr std::size_t kPackedSize = 612;
};
static_assert(sizeof(sNVControlTab) == 612);

void PackRecord(const sNVGlobalSettings& r, UBYTE* out);
void UnpackRecord(sNVGlobalSettings& r, const UBYTE* in);
void PackRecord(const sNVSoftKey& r, UBYTE* out);
void UnpackRecord(sNVSoftKey& r, const UBYTE* in);
void PackRecord(const sNVSoftRotary& r, UBYTE* out);
void UnpackRecord(sNVSoftRotary& r, const UBYTE* in);
void PackRecord(const sNVKeyAssignment& r, UBYTE* out);
void UnpackRecord(sNVKeyAssignment& r, const UBYTE* in);
void PackRecord(const sNVDriveSettings& r, UBYTE* out);
void UnpackRecord(sNVDriveSettings& r, const UBYTE* in);
void PackRecord(const sNVLibrarySettings& r, UBYTE* out);
void UnpackRecord(sNVLibrarySettings& r, const UBYTE* in);
void PackRecord(const sNVSystemSettings& r, UBYTE* out);
void UnpackRecord(sNVSystemSettings& r, const UBYTE* in);
void PackRecord(const sNVSystemFlags& r, UBYTE* out);
void UnpackRecord(sNVSystemFlags& r, const UBYTE* in);
void PackRecord(const sNVControlSlot& r, UBYTE* out);
void UnpackRecord(sNVControlSlot& r, const UBYTE* in);
void PackRecord(const sNVControlTab& r, UBYTE* out);
void UnpackRecord(sNVControlTab& r, const UBYTE* in);
