#pragma once

#include "core/BrioTypes.h"

#include <array>
#include <cstddef>
#include <string_view>

// The built-in description of the console's FX programs: which parameter sits in which
// of the 48 slots of a program, and each parameter's name, raw range and display kind.
// Constant data only; every operation is static and never fails loudly.

// The FX program held in an FX record (its type byte).
enum eIFXDSPProgType : ULONG {
    FX_PROG_EMPTY_RACK = 0,
    FX_PROG_BYPASS = 1,
    FX_PROG_CLASSIC = 2,
    FX_PROG_HALL = 3,
    FX_PROG_EMT = 4,
    FX_PROG_ROOM = 5,
    FX_PROG_LEGACY_DELAY_6 = 6, // the three older delays: placeholder rows here
    FX_PROG_FLANGER = 7,
    FX_PROG_CHORUS = 8,
    FX_PROG_DOUBLER = 9,
    FX_PROG_LEGACY_DELAY_10 = 10,
    FX_PROG_SYMPHONIC = 12,
    FX_PROG_SUB_HARMONIC = 13,
    FX_PROG_GATED_VERB = 14,
    FX_PROG_PHASER = 16,
    FX_PROG_TEST_LG = 18,
    FX_PROG_5DRT = 19,
    FX_PROG_LEGACY_DELAY_20 = 20,
    FX_PROG_DEESSER = 21,
    FX_PROG_SDRAM_TEST = 24,
    FX_PROG_DYNAMIC_EQ4 = 28,
    FX_PROG_MULTIBC_FOUR = 29,
    FX_PROG_MULTIBC_THREE = 30,
    FX_PROG_BUCKET_BRIGADE = 34,
    FX_PROG_DELAY = 35,
    FX_PROG_ECHO = 36,
    FX_PROG_MUTE = 40,
};
inline constexpr std::size_t kFXProgTypeCount = 41;

// The parameter type of a slot: the index of its descriptor (0 to 238).
enum eIFXDSPParamType : ULONG {
    FX_PARAM_NULL = 0,
    FX_PARAM_DELAY6_LEFT = 23,
    FX_PARAM_DELAY6_RIGHT = 24,
    FX_PARAM_DLY_LINK = 32, // the link of the three older delays
    FX_PARAM_DELAY10_LEFT = 45,
    FX_PARAM_DELAY10_RIGHT = 46,
    FX_PARAM_TEST_LG = 90,
    FX_PARAM_DELAY20_LEFT = 91,
    FX_PARAM_DELAY20_RIGHT = 92,
    FX_PARAM_LOCK_GLOBAL = 180,
    FX_PARAM_BB_DELAY = 202,
    FX_PARAM_BB_DLY_LINK = 205,
    FX_PARAM_BB_NOTE = 210,
    FX_PARAM_BB_BPM_MS_MODE = 211,
    FX_PARAM_DELAY = 215,
    FX_PARAM_DELAY_DLY_LINK = 223,
    FX_PARAM_DELAY_NOTE = 224,
    FX_PARAM_DELAY_BPM_MS_MODE = 225,
    FX_PARAM_LINK_STATE = 237,
    FX_PARAM_DEESSER_TYPE = 238,
};
inline constexpr std::size_t kFXParamTypeCount = 239;

// What tells apart slots of one program that share a descriptor (0 when none).
enum eIFXDSPParamSubType : ULONG {
    FX_SUB_NULL = 0,
    FX_SUB_BB_LEFT = 87, // "Bucket Brigade"
    FX_SUB_BB_RIGHT = 88,
    FX_SUB_DELAY_LEFT = 89, // "Delay"
    FX_SUB_DELAY_RIGHT = 90,
    FX_SUB_INVALID = 92,
};

inline constexpr std::size_t kFXParamNameLength = 12; // not terminated when all 12 are used
inline constexpr std::size_t kFXProgNameLength = 20;
inline constexpr std::size_t kFXProgSlots = 24; // slots 0 to 23 in the program record
inline constexpr std::size_t kFXSlotCount = 48; // with the extension slots 24 to 47

struct sFXParamDescriptor
{
    ULONG id;
    std::array<char, kFXParamNameLength> name;
    UWORD min;
    UWORD max;
    ULONG kind; // display kind, 0 for the "Null" entries
};

struct sFXSlotEntry
{
    ULONG paramType; // eIFXDSPParamType; 0: an empty slot
    ULONG subType; // eIFXDSPParamSubType
    ULONG group; // 0, 1 or 2, for the presentation layer
    ULONG defaultValue; // raw, 0 where none is given
};

struct sFXProgTypeRecord
{
    ULONG progType; // 0 in the placeholder rows
    std::array<char, kFXProgNameLength> name;
    ULONG code1;
    ULONG code2;
    std::array<sFXSlotEntry, kFXProgSlots> slots;
};

class cFXParamTable
{
public:
    cFXParamTable() = delete;

    // The descriptor of a parameter type; an index of 239 or more gives the "Null" one.
    static const sFXParamDescriptor& GetDescriptor(UWORD paramType);
    // The program record; an unknown program gives the "Empty Rack" row.
    static const sFXProgTypeRecord& GetProgramRecord(eIFXDSPProgType type);
    // The slot entry of a program (slots 24 to 47 from its extension table); a slot above
    // 47 or an unknown program gives the empty entry.
    static const sFXSlotEntry& GetParameterDescriptor(eIFXDSPProgType type, UBYTE slot);
    // The first slot (0 to 47) that carries the parameter type and sub-type; 0 when none
    // does, the same as a match in slot 0.
    static UBYTE FindParameterSlot(eIFXDSPProgType type, UWORD paramType, UWORD subType);
    // The same, telling "none" apart: false when no slot carries the pair.
    static bool FindParameterSlot(eIFXDSPProgType type, UWORD paramType, UWORD subType, UBYTE& slot);
    // The raw range of a slot's descriptor; 0 and 0 above slot 47.
    static void GetParameterRange(eIFXDSPProgType type, UBYTE slot, UWORD& min, UWORD& max);
    // The display kind of a slot's descriptor; 0 above slot 47.
    static ULONG GetParameterKind(eIFXDSPProgType type, UBYTE slot);
    // The sub-type's name when it has one, else the descriptor's (at most 12 characters).
    static std::string_view GetSlotName(const sFXSlotEntry& entry);
    static std::string_view GetSubParamName(ULONG subType);
    // A descriptor's name without its padding.
    static std::string_view GetDescriptorName(UWORD paramType);
    // Bisection over an ascending table of count (1 to 256) values: the index of an exact
    // match, else of the first greater entry; the last index at or above the last entry.
    static UBYTE FindValueIndex(const UWORD* table, UWORD count, UWORD value);
    // value above high gives high, otherwise at least low.
    static UWORD ClampValue(int value, UWORD low, UWORD high);
    // A half-decibel gain step value in decibels (whole steps only, toward zero).
    static float GainToDb(UWORD raw);
};
