/*
 * Describes the FX programs and their parameters through constant tables and the lookups over
 * them. A program number and a slot lead to a slot entry, the entry's parameter type leads to a
 * descriptor with name, raw range and kind, and a sub-type can replace the name. The tables are
 * built by constexpr functions at compile time, so there is no set-up call and no shared state
 * that changes. Lookups by number answer out-of-range input with an empty or null entry, so
 * callers get a usable result without testing first.
 */
#include "state/library/FXParamTable.h"

#include <initializer_list>

namespace {

// Copies at most N characters and leaves the rest zero. A text of N or more characters fills the
// array without a terminator, which is why names are read back through Bounded.
template <std::size_t N> constexpr std::array<char, N> Text(const char* s)
{
    std::array<char, N> out {};
    for (std::size_t i = 0; i < N && s[i] != '\0'; ++i)
        out[i] = s[i];
    return out;
}

// The source form of a descriptor, with the name still a plain string. Lookups go by position and
// do not compare the id, so a row has to stand at the index that equals its id; new types belong
// at the end.
struct sDescriptorRow
{
    ULONG id;
    const char* name;
    UWORD min;
    UWORD max;
    ULONG kind;
};

// The descriptor of every FX parameter type: name, raw range and display kind.
constexpr sDescriptorRow kDescriptorRows[kFXParamTypeCount] = {
    {0, "Null", 0x0000, 0x0000, 0},
    {1, "Predelay", 0x8000, 0x8AA0, 6},
    {2, "Decay Time", 0x745E, 0xA2E9, 12},
    {3, "HF Decay", 0xA162, 0xDD2E, 15},
    {4, "HF Cut", 0xA162, 0xDD2E, 15},
    {5, "LF Cut", 0x29AA, 0x7797, 17},
    {6, "Diffusion", 0x8000, 0x8140, 4},
    {7, "Size", 0x8010, 0x80A0, 4},
    {8, "Shape", 0x8010, 0x8140, 4},
    {9, "Ref Detail", 0x8000, 0x8140, 4},
    {10, "Diffusion", 0x8000, 0x8140, 4},
    {11, "Level", 0x5800, 0x8000, 21},
    {12, "Echo Time", 0x8140, 0x8AA0, 6},
    {13, "LF Decay", 0x7F60, 0x8050, 5},
    {14, "Colour", 0x7F60, 0x8050, 5},
    {15, "LF XOver", 0x29CB, 0x8F63, 15},
    {16, "HF Slope", 0x8010, 0x80A0, 5},
    {17, "Colour Freq", 0x7D62, 0xD5B5, 15},
    {18, "Mod Depth", 0x8010, 0x8140, 4},
    {19, "Mod Speed", 0x8010, 0x8140, 4},
    {20, "Decay Delay", 0x8000, 0x8280, 4},
    {21, "Decay Time", 0x8260, 0x9AD6, 12},
    {22, "InputAlias", 0x8F63, 0xDFA7, 15},
    {23, "Delay Left", 0x8050, 0xAA80, 6},
    {24, "Delay Right", 0x8050, 0xAA80, 6},
    {25, "Delay Mode", 0x8000, 0x8010, 4},
    {26, "Delay Regen", 0x8010, 0x8140, 4},
    {27, "Delay Width", 0x8010, 0x8140, 4},
    {28, "DelayInHPF", 0x29CB, 0xC562, 15},
    {29, "DelayInLPF", 0x7797, 0xDD2E, 15},
    {30, "DlyDampFreq", 0x8F63, 0xDD2E, 15},
    {31, "DlyDampSlpe", 0x8010, 0x80A0, 4},
    {32, "DlyLink", 0x8000, 0x8010, 4},
    {33, "ModLFOSpeed", 0x8010, 0x8140, 4},
    {34, "ModLFOSelct", 0x8000, 0x8040, 4},
    {35, "ModLFOPhase", 0x8000, 0x8010, 4},
    {36, "ModPanSpeed", 0x8010, 0x8140, 4},
    {37, "ModPanDepth", 0x8000, 0x9400, 22},
    {38, "ModMltVoice", 0x8000, 0x8010, 4},
    {39, "Mod Depth", 0x8010, 0x8140, 4},
    {40, "ModPredelay", 0x8010, 0x8140, 4},
    {41, "Mod Width", 0x8000, 0x8140, 4},
    {42, "Mod Regen", 0x8010, 0x8140, 4},
    {43, "Mod Mode", 0x8000, 0x8030, 4},
    {44, "Mod Type", 0x8000, 0x8010, 4},
    {45, "Delay Left", 0x5616, 0x8EBF, 13},
    {46, "Delay Right", 0x5616, 0x8EBF, 13},
    {47, "Manual LFO", 0x0000, 0x0100, 24},
    {48, "IP Bell  G", 0x7FA0, 0x80C0, 4},
    {49, "Harmonic F", 0x4797, 0x61DB, 15},
    {50, "SubHarmLev", 0x8010, 0x8140, 4},
    {51, "SubHarmPh", 0x8000, 0x8010, 4},
    {52, "GVPredelay", 0x8000, 0x8AA0, 6},
    {53, "GV Ref Patt", 0x8000, 0x8020, 4},
    {54, "GV Attack", 0x8000, 0x9F40, 6},
    {55, "GV Hold", 0x8000, 0x9F40, 6},
    {56, "GV Release", 0x8000, 0x9F40, 6},
    {57, "GV Width", 0x8000, 0x8020, 4},
    {58, "GV Diffn", 0x8000, 0x80A0, 4},
    {59, "GV HF Cut", 0x7797, 0xDD2E, 15},
    {60, "GV LF Cut", 0x29AA, 0xBDE9, 15},
    {61, "GR Freq", 0x8000, 0x8640, 4},
    {62, "PhaserFltrs", 0x8010, 0x8060, 11},
    {63, "PhaserDepth", 0x8000, 0xA000, 4},
    {64, "PhasrOffSet", 0x8030, 0x9680, 4},
    {65, "HPF Freq", 0x29CB, 0xC1EB, 15},
    {66, "LPF Freq", 0x7797, 0xD3EB, 15},
    {67, "DistortGain", 0x7100, 0x8000, 20},
    {68, "PhasrLFOSel", 0x8000, 0x8030, 4},
    {69, "SpkMatInput", 0x8000, 0x8020, 4},
    {70, "SpkrMatCoef", 0x8000, 0x8020, 4},
    {71, "HPFFreqLR", 0x2253, 0xDD2E, 16},
    {72, "HPFFreqSub", 0x2253, 0xDD2E, 16},
    {73, "LPF Freq", 0x2253, 0xDD2E, 18},
    {74, "SpkMatDly", 0x0000, 0x0FFF, 25},
    {75, "SpkMatMutes", 0x8000, 0x8010, 4},
    {76, "SpkMatXover", 0x8000, 0x8010, 4},
    {77, "SpkMXoLRHig", 0x8000, 0x8050, 4},
    {78, "SpkMXoSuHig", 0x8000, 0x8050, 4},
    {79, "SpkMXoSuLow", 0x8000, 0x8050, 4},
    {80, "Cents", 0x7F9C, 0x8064, 8},
    {81, "Semitones", 0x7F40, 0x80C0, 7},
    {82, "Octave", 0x7FF0, 0x8010, 4},
    {83, "Delay", 0x0000, 0x04B0, 25},
    {84, "Level", 0x0000, 0x8000, 23},
    {85, "Width", 0x8010, 0x8140, 4},
    {86, "LFO Speed", 0x8010, 0x8140, 4},
    {87, "LFO Depth", 0x8000, 0x8640, 4},
    {88, "Link", 0x8000, 0x8010, 4},
    {89, "Mod On", 0x8000, 0x8010, 4},
    {90, "TestParamLG", 0x0000, 0xFDE8, 1},
    {91, "Delay Left ", 0x5616, 0x95AD, 13},
    {92, "Delay Right", 0x5616, 0x95AD, 13},
    {93, "Reduction ", 0x8000, 0x8280, 4},
    {94, "LPF Freq", 0xABEA, 0xC562, 15},
    {95, "Response", 0x8010, 0x8140, 4},
    {96, "Link", 0x8000, 0x8010, 4},
    {97, "Null", 0x0000, 0x0000, 0},
    {98, "Speed", 0x8010, 0x8140, 4},
    {99, "Mains Freq", 0x8000, 0x8010, 4},
    {100, "Mains Depth", 0x8010, 0x8140, 4},
    {101, "Balance", 0x8000, 0x8280, 4},
    {102, "Back Panel", 0x8000, 0x8010, 4},
    {103, "Width", 0x8010, 0x8140, 4},
    {104, "Deflectors", 0x8000, 0x8010, 4},
    {105, "Microphones", 0x8010, 0x8030, 4},
    {106, "Mic. Sep", 0x8010, 0xFFF0, 4},
    {107, "Motor STOP", 0x8000, 0x8010, 4},
    {108, "Drive", 0xB520, 0xBE80, 4},
    {109, "Drive By", 0x8000, 0x8010, 4},
    {110, "Width", 0x8000, 0x8200, 4},
    {111, "Frequency", 0x3BCB, 0xDA71, 15},
    {112, "Cut/Boost", 0x8000, 0x8300, 4},
    {113, "Threshold", 0x7CE0, 0x8120, 4},
    {114, "Above/Below", 0x8000, 0x8010, 4},
    {115, "Release", 0x8000, 0x8010, 4},
    {116, "Band In", 0x8000, 0x8010, 4},
    {117, "Bypass", 0x8000, 0x8010, 4},
    {118, "Null", 0x0000, 0x0000, 0},
    {119, "Dyn EQ Trim", 0x7E80, 0x8180, 9},
    {120, "SideChain", 0x8000, 0x8010, 4},
    {121, "Threshold", 0x7D20, 0x8120, 4},
    {122, "Attack", 0x39A7, 0x7F79, 14},
    {123, "Release", 0x6D5C, 0x92A5, 14},
    {124, "Gain", 0x7F40, 0x8240, 9},
    {125, "Ratio", 0x8000, 0x8340, 4},
    {126, "Freq 0", 0x29CB, 0xDA71, 15},
    {127, "Freq 1", 0x29CB, 0xDA71, 15},
    {128, "Freq 2", 0x29CB, 0xDA71, 15},
    {129, "Slope", 0x8000, 0x8020, 4},
    {130, "Null", 0x0000, 0x0000, 0},
    {131, "Type", 0x8000, 0x8050, 4},
    {132, "Soft Knee", 0x8000, 0x8010, 4},
    {133, "Bypass", 0x8000, 0x8010, 4},
    {134, "Band In", 0x8000, 0x8010, 4},
    {135, "Trim", 0x7E80, 0x8180, 9},
    {136, "Pre Gain", 0x7F10, 0x80F0, 4},
    {137, "Attack", 0x7F10, 0x80F0, 4},
    {138, "Sustain", 0x7E80, 0x8180, 4},
    {139, "Output Gain", 0x7F10, 0x80F0, 4},
    {140, "In", 0x8000, 0x8010, 4},
    {141, "Tran/Cont", 0x8000, 0x8010, 4},
    {142, "Stereo Link", 0x8000, 0x8010, 4},
    {143, "LPF Freq", 0x7D62, 0xDD2E, 15},
    {144, "Threshold", 0x5000, 0x8000, 23},
    {145, "Mode", 0x0000, 0x0003, 1},
    {146, "Asym", 0x0000, 0x0064, 1},
    {147, "Em.Freq", 0x4DCB, 0xC562, 15},
    {148, "Em.Gain", 0x7100, 0x8F00, 23},
    {149, "Makeup", 0x8000, 0xB000, 23},
    {150, "Distort", 0x0000, 0x0001, 1},
    {151, "Shelf Freq", 0x8F63, 0xDD2E, 15},
    {152, "Shelf Att.", 0x7400, 0x8000, 23},
    {153, "Drive", 0x6200, 0x8000, 23},
    {154, "Bias", 0x4A00, 0x7400, 23},
    {155, "Asym", 0x0000, 0x0001, 1},
    {156, "Bypass", 0x0000, 0x0001, 1},
    {157, "Freq", 0x4DCB, 0xC562, 15},
    {158, "Gain", 0x7100, 0x8F00, 23},
    {159, "Freq", 0x4DCB, 0xC562, 15},
    {160, "Gain", 0x7100, 0x8F00, 23},
    {161, "HF Thresh", 0x5C00, 0x7700, 23},
    {162, "HF Freq", 0x8F63, 0xCFEA, 15},
    {163, "Excite D", 0x0000, 0x000A, 1},
    {164, "Excite F", 0x8997, 0xBDE9, 15},
    {165, "Quant", 0x0000, 0x0017, 1},
    {166, "Sag", 0x0000, 0x8000, 23},
    {167, "Angel Freq", 0x5396, 0xD5B5, 15},
    {168, "Stage1 Driv", 0x0000, 0x000A, 1},
    {169, "Stage1 Freq", 0x5396, 0xD5B5, 15},
    {170, "Stage2 Driv", 0x0000, 0x000A, 1},
    {171, "Stage2 Freq", 0x5396, 0xD5B5, 15},
    {172, "Stage3 Driv", 0x0000, 0x000A, 1},
    {173, "Stage3 Freq", 0x5396, 0xD5B5, 15},
    {174, "S1 Boost", 0x7400, 0x8000, 23},
    {175, "S1 Recover", 0x6800, 0x8000, 23},
    {176, "S2 Boost", 0x7400, 0x8000, 23},
    {177, "S2 Recover", 0x6800, 0x8000, 23},
    {178, "S3 Boost", 0x7400, 0x8000, 23},
    {179, "S3 Recover", 0x0000, 0x8000, 23},
    {180, "LockGlobal", 0x8000, 0x8010, 4},
    {181, "Input Gain", 0x7F10, 0x80F0, 4},
    {182, "Delay V1", 0x0005, 0x0A8C, 1},
    {183, "Delay V2", 0x0005, 0x0A8C, 1},
    {184, "Delay V3", 0x0005, 0x0A8C, 1},
    {185, "Ramp Speed", 0x8010, 0xFD00, 4},
    {186, "Tap Mode", 0x8010, 0x8070, 4},
    {187, "Delay Regen", 0x8010, 0x8140, 4},
    {188, "Delay Mode", 0x8000, 0x8010, 4},
    {189, "Delay Width", 0x8010, 0x8140, 4},
    {190, "DlyLink", 0x8000, 0x8010, 4},
    {191, "DelayInHPF", 0x29CB, 0xC562, 15},
    {192, "DelayInLPF", 0x7797, 0xDD2E, 15},
    {193, "HF DampFreq", 0x8F63, 0xDD2E, 15},
    {194, "HF DampSlpe", 0x8010, 0x80A0, 4},
    {195, "LF DampFreq", 0x7797, 0xDD2E, 15},
    {196, "LF DampSlpe", 0x8010, 0x80A0, 4},
    {197, "WOW", 0x8000, 0x80A0, 4},
    {198, "Note V1", 0x8000, 0x80E0, 4},
    {199, "Note V2", 0x8000, 0x80E0, 4},
    {200, "Note V3", 0x8000, 0x80E0, 4},
    {201, "BPM/MS MODE", 0x8000, 0x8010, 4},
    {202, "Delay V1", 0x0005, 0x0A8C, 3},
    {203, "Delay Regen", 0x8010, 0x81B0, 4},
    {204, "Delay Width", 0x8010, 0x8140, 4},
    {205, "DlyLink", 0x8000, 0x8010, 4},
    {206, "DelayInHPF", 0x29CB, 0xC562, 15},
    {207, "DelayInLPF", 0x7797, 0xDD2E, 15},
    {208, "HF DampFreq", 0x8F63, 0xDD2E, 15},
    {209, "LF DampFreq", 0x29CB, 0xC562, 15},
    {210, "Note V1", 0x8000, 0x80E0, 4},
    {211, "BPM/MS MODE", 0x8000, 0x8010, 4},
    {212, "DistMode", 0x8000, 0x8010, 4},
    {213, "EQ Mode", 0x8000, 0x8020, 4},
    {214, "NoteMode", 0x8000, 0x8010, 4},
    {215, "Delay", 0x0005, 0x0A8C, 2},
    {216, "Delay Mode", 0x8000, 0x8010, 4},
    {217, "Delay Regen", 0x8010, 0x8140, 4},
    {218, "Delay Width", 0x8010, 0x8140, 4},
    {219, "DelayInHPF", 0x29CB, 0xC562, 15},
    {220, "DelayInLPF", 0x7797, 0xDD2E, 15},
    {221, "DlyDampFreq", 0x8F63, 0xDD2E, 15},
    {222, "DlyDampSlpe", 0x8010, 0x80A0, 4},
    {223, "DlyLink", 0x8000, 0x8010, 4},
    {224, "Note", 0x8000, 0x80E0, 4},
    {225, "BPM/MS MODE", 0x8000, 0x8010, 4},
    {226, "NoteMode", 0x8000, 0x8010, 4},
    {227, "Input Gain", 0x7F10, 0x80F0, 4},
    {228, "Repeat Rate", 0x8000, 0x8640, 4},
    {229, "Mode Select", 0x8010, 0x8070, 4},
    {230, "Intensity", 0x8010, 0x8200, 4},
    {231, "Bass", 0x8000, 0x80A0, 4},
    {232, "Treble", 0x8000, 0x80A0, 4},
    {233, "Echo Volume", 0x7F10, 0x80F0, 4},
    {234, "Noise", 0x8000, 0x8010, 4},
    {235, "Mode", 0x8000, 0x8080, 4},
    {236, "Ins/SdRtn", 0x8000, 0x8010, 4},
    {237, "Link State", 0x8000, 0x8020, 4},
    {238, "DeEsser Type", 0x8000, 0x8020, 4},
};

// Indexed by sub-type, so the order is fixed by the numbers used in the layouts below: 19 is
// "Flanger Speed", 57 is "Deesser Ch1", 87 is "Left". The repeated "Unhandled SubParam" entries
// hold the positions from 69 to 86; removing one would shift the names after it.
constexpr const char* kSubParamNames[] = {
    "Null SubParam",
    "Ref Level",
    "Echo 1 Level",
    "Echo 2 Level",
    "Decay Level",
    "Echo 1",
    "Echo 2",
    "Body Diffusion",
    "Tail Diffusion",
    "Predelay",
    "Size",
    "Predelay",
    "Size",
    "Predelay",
    "Predelay",
    "Size",
    "Flanger Depth",
    "Chorus Depth",
    "Doubler Depth",
    "Flanger Speed",
    "Chorus Speed",
    "Doubler Speed",
    "Flanger Predelay",
    "Chorus Predelay",
    "Doubler Predelay",
    "Flanger Width",
    "Chorus Width",
    "Doubler Width",
    "Symphonic Predly",
    "Symphonic Speed",
    "Symphonic Depth",
    "SubHarm InfraLev",
    "SubHarm SubLev",
    "Phaser Regen",
    "Phaser Filters A",
    "Phaser Filters B",
    "Positive",
    "Negative",
    "Phaser Speed",
    "SpkrMtrx Ch1 Dly",
    "SpkrMtrx Ch2 Dly",
    "SpkrMtrx Ch3 Dly",
    "SpkrMtrx Ch4 Dly",
    "SpkrMtrx Ch5 Dly",
    "SpkrMtrx Ch6 Dly",
    "SpkrMtrx Ch7 Dly",
    "SpkrMtrx Ch8 Dly",
    "SpkrMtrx Ch1 Mut",
    "SpkrMtrx Ch2 Mut",
    "SpkrMtrx Ch3 Mut",
    "SpkrMtrx Ch4 Mut",
    "SpkrMtrx Ch5 Mut",
    "SpkrMtrx Ch6 Mut",
    "SpkrMtrx Ch7 Mut",
    "SpkrMtrx Ch8 Mut",
    "PitchShiftLeft",
    "PitchShifRight",
    "Deesser Ch1",
    "Deesser Ch2",
    "DynEQ4 Band 0",
    "DynEQ4 Band 1",
    "DynEQ4 Band 2",
    "DynEQ4 Band 3",
    "MultiBC Band 0",
    "MultiBC Band 1",
    "MultiBC Band 2",
    "MultiBC Band 3",
    "Chan 1",
    "Chan 2",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Unhandled SubParam",
    "Left",
    "Right",
    "Left",
    "Right",
    "Unhandled SubParam",
    "Invalid SubParam",
};

// Turns the rows into their final form with fixed-size names. If kFXParamTypeCount were raised
// without adding a row, the new row's null name would be read here and compilation would fail.
constexpr std::array<sFXParamDescriptor, kFXParamTypeCount> BuildDescriptors()
{
    std::array<sFXParamDescriptor, kFXParamTypeCount> out {};
    for (std::size_t i = 0; i < kFXParamTypeCount; ++i) {
        const sDescriptorRow& r = kDescriptorRows[i];
        out[i] = {r.id, Text<kFXParamNameLength>(r.name), r.min, r.max, r.kind};
    }
    return out;
}

constexpr std::array<sFXParamDescriptor, kFXParamTypeCount> kDescriptors = BuildDescriptors();

// One slot of a layout: slot, descriptor, sub-type.
struct sSlotDef
{
    // Counts over the whole program, 0 to 47, and not within one half of the table.
    UBYTE slot;
    // Index into the descriptor table; 0 is the "Null" type and marks an unused slot.
    UWORD param;
    // Index into kSubParamNames; with 0 the slot takes its name from the descriptor.
    UBYTE sub = 0;
};

using tSlots = std::array<sFXSlotEntry, kFXProgSlots>;
using tLayout = std::initializer_list<sSlotDef>;

// Slots base + k (k < count) of one descriptor for the bands of a multi-band program;
// a band sub-type of 0 leaves its slot empty.
struct sBandRun
{
    // Slot of the first band; the following bands take the slots directly after it.
    UBYTE base;
    UWORD param;
};

// Stores a definition if its slot falls in the window of 24 that starts at offset, and drops it
// silently otherwise. One list can therefore describe all 48 slots and be run twice: slot 32 is
// skipped at offset 0 and lands at index 8 at offset 24.
constexpr void Put(tSlots& slots, const sSlotDef& d, std::size_t offset)
{
    if (d.slot >= offset && d.slot < offset + kFXProgSlots) {
        sFXSlotEntry& e = slots[d.slot - offset];
        e.paramType = d.param;
        e.subType = d.sub;
    }
}

// Slots that the layout does not mention stay value-initialised, which means parameter type 0.
constexpr tSlots Slots(tLayout layout, std::size_t offset = 0)
{
    tSlots slots {};
    for (const sSlotDef& d : layout)
        Put(slots, d, offset);
    return slots;
}

// Expands each run over the bands, then adds the single slots. With bands {63, 64, 66, 0}, the run
// {4, 134} fills slots 4, 5 and 6 with sub-types 63, 64 and 66 and leaves slot 7 empty.
constexpr tSlots BandSlots(
    std::initializer_list<sBandRun> runs, std::initializer_list<UBYTE> bands, tLayout singles, std::size_t offset)
{
    tSlots slots {};
    for (const sBandRun& run : runs) {
        UBYTE k = 0;
        for (UBYTE band : bands) {
            if (band != 0)
                Put(slots, {UBYTE(run.base + k), run.param, band}, offset);
            // Counts skipped bands too, so a band keeps its distance from the run's base in every
            // run.
            ++k;
        }
    }
    for (const sSlotDef& d : singles)
        Put(slots, d, offset);
    return slots;
}

// The reverbs share one layout: slots 1 to 4 in group 0, the others in group 2.
constexpr tSlots Reverb(tLayout changes)
{
    // The common layout uses all 24 slots, so a reverb without one of these parameters has to
    // blank it through its changes.
    tSlots slots = Slots({{0, 5}, {1, 4}, {2, 1, 9}, {3, 2}, {4, 3}, {5, 16}, {6, 6}, {7, 7, 10}, {8, 8}, {9, 9},
        {10, 12, 5}, {11, 11, 2}, {12, 12, 6}, {13, 11, 3}, {14, 10, 7}, {15, 10, 8}, {16, 18}, {17, 19}, {18, 13},
        {19, 15}, {20, 14}, {21, 17}, {22, 11, 1}, {23, 11, 4}});
    // A change replaces both type and sub-type: {8, 0} empties slot 8, and {3, 21} also resets the
    // sub-type to 0. The slot is used as a direct index without the window test of Put, so it must
    // be below kFXProgSlots.
    for (const sSlotDef& d : changes) {
        slots[d.slot].paramType = d.param;
        slots[d.slot].subType = d.sub;
    }
    for (std::size_t s = 0; s < kFXProgSlots; ++s)
        slots[s].group = (s >= 1 && s <= 4) ? 0 : 2;
    return slots;
}

// Takes the slots by value and returns the altered copy, so it can wrap a layout inside a constant
// expression.
constexpr tSlots WithDefault(tSlots slots, UBYTE slot, ULONG value)
{
    slots[slot].defaultValue = value;
    return slots;
}

// Seven runs of four bands cover slots 0 to 27. The run at 24 lies past the first 24 slots, so it
// shows up in the extension table and not in the program record.
constexpr std::initializer_list<sBandRun> kDynEqRuns
    = {{0, 110}, {4, 111}, {8, 112}, {12, 113}, {16, 114}, {20, 115}, {24, 116}};
// The run at 16 uses descriptor 130, a "Null" type with the range 0 to 0. Its slots still carry
// the band sub-types, so they are named after their band although they have no range.
constexpr std::initializer_list<sBandRun> kMultiBcRuns
    = {{0, 121}, {4, 134}, {8, 124}, {12, 125}, {16, 130}, {28, 122}, {32, 123}};
constexpr tLayout kDynEqSingles = {{32, 117}, {33, 119}, {34, 120}};
// These fill the gap between the runs that end at slot 19 and those that start at 28, plus slot
// 36. Slots 20 to 23 go to the program record and the others to the extension.
constexpr tLayout kMultiBcFourSingles
    = {{20, 126}, {21, 127}, {22, 128}, {23, 129}, {24, 135}, {25, 131}, {26, 132}, {27, 133}, {36, 237}};
// The three-band compressor has no third band and no third crossover.
constexpr tLayout kMultiBcThreeSingles
    = {{20, 126}, {21, 127}, {23, 129}, {24, 135}, {25, 131}, {26, 132}, {27, 133}, {36, 237}};

// The type is stored in the record but does not place it; BuildPrograms picks the index, and the
// two are written separately.
constexpr sFXProgTypeRecord Program(ULONG type, const char* name, ULONG code1, ULONG code2, const tSlots& slots)
{
    return {type, Text<kFXProgNameLength>(name), code1, code2, slots};
}

// Stands in for unused program numbers inside the table as well as for numbers beyond its end.
constexpr sFXProgTypeRecord kEmptyRack = Program(0, "Empty Rack", 0, 0, {});

constexpr std::array<sFXProgTypeRecord, kFXProgTypeCount> BuildPrograms()
{
    std::array<sFXProgTypeRecord, kFXProgTypeCount> p {};
    // Fills the gaps first, so a number without a program, such as 6 or 10, reads as "Empty Rack"
    // with type 0 and no parameters.
    for (sFXProgTypeRecord& r : p)
        r = kEmptyRack;
    p[1] = Program(1, "Bypass", 1, 1, {});
    p[2] = Program(2, "Classic", 2, 2, Reverb({}));
    p[3] = Program(3, "Hall", 2, 2, Reverb({{2, 1, 11}, {7, 7, 12}, {8, 0}}));
    // Exchanges the decay time for type 21, whose range starts at 0x8260 instead of 0x745E, and
    // blanks slots 6, 7 and 9.
    p[4] = Program(4, "EMT", 2, 2, Reverb({{2, 1, 13}, {3, 21}, {6, 0}, {7, 0}, {8, 20}, {9, 0}}));
    p[5] = Program(5, "Room", 2, 2, Reverb({{2, 1, 14}, {7, 7, 15}, {8, 0}}));
    // Slot 2, the flanger speed, is given the default 0x8040, which lies inside the range 0x8010
    // to 0x8140 of its type 33.
    p[7] = Program(7, "Flanger", 4, 4,
        WithDefault(Slots({{0, 34}, {1, 35}, {2, 33, 19}, {3, 39, 16}, {4, 41, 25}, {5, 42}, {6, 44}, {8, 36}, {9, 37},
                        {10, 43}, {11, 40, 22}, {12, 47}}),
            2, 0x8040));
    p[8] = Program(8, "Chorus", 4, 4,
        Slots({{0, 34}, {1, 35}, {2, 33, 20}, {3, 39, 17}, {4, 41, 26}, {5, 38}, {6, 44}, {8, 36}, {9, 37}, {10, 43},
            {11, 40, 23}}));
    p[9] = Program(9, "Doubler", 4, 4,
        Slots({{0, 34}, {1, 35}, {2, 33, 21}, {3, 39, 18}, {4, 41, 27}, {5, 40, 24}, {6, 38}, {7, 36}, {8, 37}, {9, 43},
            {10, 44}}));
    p[12] = Program(12, "Chorus", 7, 4,
        Slots({{0, 34}, {1, 35}, {2, 33, 29}, {3, 39, 30}, {4, 41, 26}, {5, 38}, {6, 44}, {8, 36}, {9, 37}, {10, 43},
            {11, 40, 28}}));
    p[13] = Program(13, "Sub Harmonic Synth", 8, 7, Slots({{0, 48}, {1, 50, 31}, {2, 50, 32}, {3, 49}, {4, 51}}));
    p[14] = Program(14, "GatedVerb", 9, 8,
        Slots({{0, 52}, {1, 53}, {2, 54}, {3, 55}, {4, 56}, {5, 57}, {6, 58}, {7, 60}, {8, 59}}));
    // Types 62 and 67 each appear twice and differ just by sub-type, so a search for them needs
    // both numbers. The default of slot 18 is the lowest value of its type 65.
    p[16] = Program(16, "Phaser", 10, 10,
        WithDefault(Slots({{0, 68}, {1, 35}, {2, 33, 38}, {7, 42, 33}, {8, 36}, {9, 37}, {12, 62, 34}, {13, 62, 35},
                        {14, 63}, {15, 64}, {16, 67, 36}, {17, 67, 37}, {18, 65}, {19, 66}}),
            18, 0x29CB));
    p[19] = Program(19, "5DRT", 14, 14, {});
    p[21] = Program(21, "Deesser", 19, 19,
        Slots({{0, 93, 57}, {1, 94, 57}, {2, 95, 57}, {3, 93, 58}, {4, 94, 58}, {5, 95, 58}, {6, 96}, {7, 238}}));
    p[24] = Program(24, "SDRAM Test V4", 17, 17, {});
    // The multi-band programs pass offset 0 here and kFXProgSlots for their extension tables
    // further down. Both calls must use the same runs, bands and singles, or the two halves of a
    // program no longer belong together.
    p[28] = Program(28, "Dynamic EQ 4", 22, 22, BandSlots(kDynEqRuns, {59, 60, 61, 62}, kDynEqSingles, 0));
    p[29] = Program(29, "MultiBC Four", 23, 23, BandSlots(kMultiBcRuns, {63, 64, 65, 66}, kMultiBcFourSingles, 0));
    // Bands one, two and four of the four-band sub-types are used, and the closing 0 keeps the
    // fourth slot of every run empty.
    p[30] = Program(30, "MultiBCThree", 24, 24, BandSlots(kMultiBcRuns, {63, 64, 66, 0}, kMultiBcThreeSingles, 0));
    p[34] = Program(34, "Bucket Brigade", 29, 29,
        Slots({{0, 202, 87}, {1, 202, 88}, {2, 203}, {3, 204}, {4, 205}, {5, 206}, {6, 207}, {7, 208}, {8, 209},
            {10, 212}, {11, 213, 87}, {12, 213, 88}, {13, 211}, {14, 210, 87}, {15, 210, 88}, {16, 180}, {17, 214}}));
    p[35] = Program(35, "Delay", 30, 30,
        Slots({{0, 215, 89}, {1, 215, 90}, {2, 216}, {3, 217}, {4, 218}, {5, 219}, {6, 220}, {7, 221}, {8, 222},
            {9, 223}, {10, 180}, {11, 224, 89}, {12, 224, 90}, {13, 225}, {14, 226}}));
    p[36] = Program(
        36, "Echo", 31, 31, Slots({{0, 227}, {1, 228}, {2, 229}, {3, 230}, {4, 231}, {5, 232}, {6, 233}, {7, 234}}));
    p[40] = Program(40, "Mute", 0, 0, {});
    // This record sits at index 40 but reports type 0, so its progType cannot be used to find the
    // way back to its index.
    p[40].progType = 0;
    return p;
}

constexpr std::array<sFXProgTypeRecord, kFXProgTypeCount> kPrograms = BuildPrograms();

// Gives every extension slot the same test parameter type, with no sub-type to tell them apart; a
// search by type finds the first one.
constexpr tSlots BuildTestExtension()
{
    tSlots slots {};
    for (sFXSlotEntry& e : slots)
        e.paramType = FX_PARAM_TEST_LG;
    return slots;
}

// Slots 24 to 47; every program without a table of its own shares the empty one.
constexpr tSlots kEmptyExtension {};
constexpr tSlots kTestExtension = BuildTestExtension();
// The same lists as in BuildPrograms, seen through the second window: the run at 24 fills entries
// 0 to 3, and the singles 32 to 34 land at entries 8 to 10.
constexpr tSlots kDynEqExtension = BandSlots(kDynEqRuns, {59, 60, 61, 62}, kDynEqSingles, kFXProgSlots);
constexpr tSlots kMultiBcFourExtension = BandSlots(kMultiBcRuns, {63, 64, 65, 66}, kMultiBcFourSingles, kFXProgSlots);
constexpr tSlots kMultiBcThreeExtension = BandSlots(kMultiBcRuns, {63, 64, 66, 0}, kMultiBcThreeSingles, kFXProgSlots);

// Returns a reference to one of the constant tables, which stays valid for the whole run. A
// program whose layout grows past slot 23 needs a case here, or its upper slots read as empty.
const tSlots& ExtensionFor(eIFXDSPProgType type)
{
    switch (type) {
    case FX_PROG_TEST_LG: return kTestExtension;
    case FX_PROG_DYNAMIC_EQ4: return kDynEqExtension;
    case FX_PROG_MULTIBC_FOUR: return kMultiBcFourExtension;
    case FX_PROG_MULTIBC_THREE: return kMultiBcThreeExtension;
    default: return kEmptyExtension; // 32 and 38 have empty tables of their own
    }
}

// The target of the reference that GetParameterDescriptor returns for an invalid program or slot.
constexpr sFXSlotEntry kEmptySlot {};

// Measures up to the first zero or the limit, because a name that fills its array has no
// terminator. The view points into the text passed in and copies nothing.
std::string_view Bounded(const char* text, std::size_t limit)
{
    std::size_t n = 0;
    while (n < limit && text[n] != '\0')
        ++n;
    return std::string_view(text, n);
}

} // namespace

// A type beyond the table gets row 0, "Null", with the range 0 to 0 and kind 0, so the reference
// is valid for any input.
const sFXParamDescriptor& cFXParamTable::GetDescriptor(UWORD paramType)
{
    return kDescriptors[paramType < kFXParamTypeCount ? paramType : 0];
}

const sFXProgTypeRecord& cFXParamTable::GetProgramRecord(eIFXDSPProgType type)
{
    return type < kFXProgTypeCount ? kPrograms[type] : kEmptyRack;
}

// Joins the two halves of a program into one run of 48 slots: 0 to 23 come from the program
// record, 24 to 47 from the extension at slot - 24. Both arguments are checked before either table
// is indexed.
const sFXSlotEntry& cFXParamTable::GetParameterDescriptor(eIFXDSPProgType type, UBYTE slot)
{
    if (type >= kFXProgTypeCount || slot >= kFXSlotCount)
        return kEmptySlot;
    if (slot < kFXProgSlots)
        return kPrograms[type].slots[slot];
    return ExtensionFor(type)[slot - kFXProgSlots];
}

// Searches both halves in slot order and returns the first entry where type and sub-type match.
// For the phaser, type 67 with sub-type 37 gives slot 17. Asking for type 0 and sub-type 0 finds
// the first empty slot, which is 7 in the flanger.
bool cFXParamTable::FindParameterSlot(eIFXDSPProgType type, UWORD paramType, UWORD subType, UBYTE& slot)
{
    for (UBYTE s = 0; s < kFXSlotCount; ++s) {
        const sFXSlotEntry& e = GetParameterDescriptor(type, s);
        if (e.paramType == paramType && e.subType == subType) {
            slot = s;
            return true;
        }
    }
    // Slot 0 is also a valid find, so the return value is what tells a match from a failure.
    slot = 0;
    return false;
}

// Drops the found flag: a result of 0 means either slot 0 or no match. Callers that must tell
// these apart need the overload with the bool.
UBYTE cFXParamTable::FindParameterSlot(eIFXDSPProgType type, UWORD paramType, UWORD subType)
{
    UBYTE slot = 0;
    FindParameterSlot(type, paramType, subType, slot);
    return slot;
}

// Follows slot to type to descriptor: slot 1 of "Classic" has type 4, hence 0xA162 to 0xDD2E. An
// empty slot leads to the "Null" row and so gives 0 to 0, the same as a slot out of range.
void cFXParamTable::GetParameterRange(eIFXDSPProgType type, UBYTE slot, UWORD& min, UWORD& max)
{
    if (slot >= kFXSlotCount) {
        min = 0;
        max = 0;
        return;
    }
    const sFXParamDescriptor& d = GetDescriptor(UWORD(GetParameterDescriptor(type, slot).paramType));
    min = d.min;
    max = d.max;
}

// Uses the same path as GetParameterRange: slot 1 of "Classic" gives 15. A result of 0 covers
// empty slots, slots out of range and unknown programs alike.
ULONG cFXParamTable::GetParameterKind(eIFXDSPProgType type, UBYTE slot)
{
    if (slot >= kFXSlotCount)
        return 0;
    return GetDescriptor(UWORD(GetParameterDescriptor(type, slot).paramType)).kind;
}

// The view may lack a terminator right after its last character, so use its length instead of
// passing data() on as a C string.
std::string_view cFXParamTable::GetDescriptorName(UWORD paramType)
{
    return Bounded(GetDescriptor(paramType).name.data(), kFXParamNameLength);
}

// A sub-type takes precedence over the descriptor: slot 2 of the flanger has type 33,
// "ModLFOSpeed", but sub-type 19 makes it "Flanger Speed".
std::string_view cFXParamTable::GetSlotName(const sFXSlotEntry& entry)
{
    if (entry.subType != 0)
        return GetSubParamName(entry.subType);
    // The type is tested before it is narrowed to UWORD, so a value too large for the table falls
    // to row 0 instead of wrapping round to another row.
    return GetDescriptorName(UWORD(entry.paramType < kFXParamTypeCount ? entry.paramType : 0));
}

// Numbers past the table share the text of the unhandled entries inside it, so the name alone does
// not show which case applied.
std::string_view cFXParamTable::GetSubParamName(ULONG subType)
{
    if (subType >= std::size(kSubParamNames))
        return "Unhandled SubParam";
    return kSubParamNames[subType];
}

// Returns the position of the value in an ascending table or, without an exact match, that of the
// next larger entry. In {10, 20, 30, 40} the value 25 first meets 20, which moves low to 2, then
// 30, which moves high to 2, and gives 2. The result is a UBYTE, so a table may have at most 256
// entries.
UBYTE cFXParamTable::FindValueIndex(const UWORD* table, UWORD count, UWORD value)
{
    // A null or empty table gives 0, the same as a match on the first entry.
    if (!table || count == 0)
        return 0;
    // Values at or above the last entry end here, so the search below always has an entry larger
    // than the value to settle on.
    if (value >= table[count - 1])
        return UBYTE(count - 1);
    if (count - 1 == 0)
        return 0;
    unsigned low = 0;
    unsigned high = count - 1u;
    for (;;) {
        const unsigned middle = (low + high) / 2;
        if (table[middle] == value)
            return UBYTE(middle);
        if (table[middle] < value) {
            low = middle + 1;
        } else {
            // The middle entry is larger than the value and may itself be the answer, so it stays
            // in the range; low, in contrast, steps past an entry that is too small.
            high = middle;
            if (low == high)
                return UBYTE(low);
        }
        if (low >= high) // reached only past every entry below the last
            return UBYTE(low);
    }
}

// Takes an int so that sums which went negative or past 65,535 are limited before they are
// narrowed: with the limits 0x8000 and 0x8AA0, -5 gives 0x8000 and 70000 gives 0x8AA0. It expects
// low not to exceed high.
UWORD cFXParamTable::ClampValue(int value, UWORD low, UWORD high)
{
    if (value > high)
        return high;
    return UWORD(value > low ? value : low);
}

// 0x8000 is 0 dB and 16 raw units make half a decibel, so 0x7E80 is 384 below, or 24 steps, which
// gives -12 dB. The subtraction is done in int to allow negative results, and the division cuts
// towards zero: 0x7FF8 still reads as 0 dB.
float cFXParamTable::GainToDb(UWORD raw)
{
    const int steps = (int(raw) - 0x8000) / 16;
    return float(steps) * 0.5f;
}
