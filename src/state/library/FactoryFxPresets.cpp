/*
 * Expands a compact table of name, kind and program into full FX records, deriving the parameter
 * values by rule instead of storing them. On first use FxPresets runs every row through FxRecord,
 * which asks SlotValue for each slot and adds the trailing words; the exported functions then hand
 * out the count and pointers into the finished vector. A row's position is both its public index
 * and an input to its values, so moving a row changes what callers find at an index and the
 * numbers in the record.
 */
#include "state/library/FactoryPresets.h"

#include "state/library/FXParamTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// One table row. The kind goes into the record's libraryKind as it stands, and the program selects
// the descriptors that SlotValue reads.
struct sFxPreset
{
    const char* name;
    UBYTE kind;
    eIFXDSPProgType type;
};

// In the console's order.
constexpr sFxPreset kFxPresets[] = {
    {"Empty Rack", 2, FX_PROG_EMPTY_RACK}, // 0
    {"ADT 2Trk Vox", 2, FX_PROG_DOUBLER}, // 1
    {"ADT Choral Dly", 2, FX_PROG_DOUBLER}, // 2
    {"ADT Classic", 2, FX_PROG_DOUBLER}, // 3
    {"ADT EkoChorus", 2, FX_PROG_DOUBLER}, // 4
    {"Arena 1", 2, FX_PROG_HALL}, // 5
    {"Arena 2", 2, FX_PROG_HALL}, // 6
    {"Chamber Large", 2, FX_PROG_HALL}, // 7
    {"Chamber Mid", 2, FX_PROG_HALL}, // 8
    {"Chamber Small", 2, FX_PROG_HALL}, // 9
    {"Chorus Bright", 2, FX_PROG_CHORUS}, // 10
    {"Chorus Classic", 2, FX_PROG_CHORUS}, // 11
    {"Chorus Deep", 2, FX_PROG_CHORUS}, // 12
    {"EMT + Echo", 2, FX_PROG_EMT}, // 13
    {"EMT 250", 2, FX_PROG_EMT}, // 14
    {"EMT HF Vocal", 2, FX_PROG_EMT}, // 15
    {"EMT Large", 2, FX_PROG_EMT}, // 16
    {"EMT Live", 2, FX_PROG_EMT}, // 17
    {"Flange Classic", 2, FX_PROG_FLANGER}, // 18
    {"Flange Hard", 2, FX_PROG_FLANGER}, // 19
    {"Flange Jangle", 2, FX_PROG_FLANGER}, // 20
    {"Flange Space", 2, FX_PROG_FLANGER}, // 21
    {"Hall 480", 2, FX_PROG_CLASSIC}, // 22
    {"Hall 481 Live", 2, FX_PROG_CLASSIC}, // 23
    {"Hall 482 Live", 2, FX_PROG_CLASSIC}, // 24
    {"Hall Korvath", 2, FX_PROG_CLASSIC}, // 25
    {"Hall Brass", 2, FX_PROG_HALL}, // 26
    {"Hall Bright", 2, FX_PROG_CLASSIC}, // 27
    {"Hall Choral HF", 2, FX_PROG_CLASSIC}, // 28
    {"Hall Drums", 2, FX_PROG_HALL}, // 29
    {"Hall Echo", 2, FX_PROG_HALL}, // 30
    {"Hall Large", 2, FX_PROG_CLASSIC}, // 31
    {"Hall Massive", 2, FX_PROG_HALL}, // 32
    {"Hall Natural Small", 2, FX_PROG_HALL}, // 33
    {"Hall Small Vocal", 2, FX_PROG_CLASSIC}, // 34
    {"Hall Small/Stage", 2, FX_PROG_HALL}, // 35
    {"Hall Strings", 1, FX_PROG_CLASSIC}, // 36
    {"Hall Wide Large", 1, FX_PROG_CLASSIC}, // 37
    {"Hall Wide Small", 1, FX_PROG_HALL}, // 38
    {"Overheads", 1, FX_PROG_CLASSIC}, // 39
    {"Plate Big Echo", 2, FX_PROG_CLASSIC}, // 40
    {"Plate Bright", 2, FX_PROG_CLASSIC}, // 41
    {"Plate Gold Dly'd", 2, FX_PROG_CLASSIC}, // 42
    {"Plate Gold US", 2, FX_PROG_CLASSIC}, // 43
    {"Plate Keys Korvath", 2, FX_PROG_CLASSIC}, // 44
    {"Plate Perc", 1, FX_PROG_CLASSIC}, // 45
    {"Plate Small Space", 2, FX_PROG_CLASSIC}, // 46
    {"Plate Snare", 2, FX_PROG_CLASSIC}, // 47
    {"Plate Vocal", 2, FX_PROG_CLASSIC}, // 48
    {"Plate Vocal F", 2, FX_PROG_CLASSIC}, // 49
    {"Room KickBox", 2, FX_PROG_ROOM}, // 50
    {"Room Large", 2, FX_PROG_ROOM}, // 51
    {"Room Live Drums", 1, FX_PROG_ROOM}, // 52
    {"Room PianoBar", 2, FX_PROG_ROOM}, // 53
    {"Room Small", 2, FX_PROG_ROOM}, // 54
    {"Room Speech", 1, FX_PROG_CLASSIC}, // 55
    {"Slap Reverse", 2, FX_PROG_CLASSIC}, // 56
    {"Slap Verb", 2, FX_PROG_CLASSIC}, // 57
    {"SymphonicVox", 2, FX_PROG_SYMPHONIC}, // 58
    {"SymphonicStrings", 2, FX_PROG_SYMPHONIC}, // 59
    {"BEWARE Infra", 2, FX_PROG_SUB_HARMONIC}, // 60
    {"Lost Fundamental", 2, FX_PROG_SUB_HARMONIC}, // 61
    {"Gate Echo", 2, FX_PROG_GATED_VERB}, // 62
    {"Gate RevPan", 2, FX_PROG_GATED_VERB}, // 63
    {"Gate Short", 2, FX_PROG_GATED_VERB}, // 64
    {"Gated Big Pan", 2, FX_PROG_GATED_VERB}, // 65
    {"Gated Drum Big", 2, FX_PROG_GATED_VERB}, // 66
    {"Gated Drums Sml", 2, FX_PROG_GATED_VERB}, // 67
    {"Gated Kick", 2, FX_PROG_GATED_VERB}, // 68
    {"Gated Rev", 2, FX_PROG_GATED_VERB}, // 69
    {"Gated Snare", 2, FX_PROG_GATED_VERB}, // 70
    {"Gated Vocal", 2, FX_PROG_GATED_VERB}, // 71
    {"Phaser Classic", 2, FX_PROG_PHASER}, // 72
    {"Phaser Manual", 2, FX_PROG_PHASER}, // 73
    {"Phaser Spatial", 2, FX_PROG_PHASER}, // 74
    {"Stereo Tap Vocal", 2, FX_PROG_DELAY}, // 75
    {"Stereo Tap Kraft", 2, FX_PROG_DELAY}, // 76
    {"Stereo Tap Slap", 2, FX_PROG_DELAY}, // 77
    {"Stereo Tap Wide", 2, FX_PROG_DELAY}, // 78
    {"Stereo Tap Shimmer", 2, FX_PROG_DELAY}, // 79
    {"Stereo Tap Long", 2, FX_PROG_DELAY}, // 80
    {"Stereo Tap Basic", 2, FX_PROG_DELAY}, // 81
    {"BBD Lofi Stutter", 2, FX_PROG_BUCKET_BRIGADE}, // 82
    {"BBD Vocal", 2, FX_PROG_BUCKET_BRIGADE}, // 83
    {"BBD Long Delay", 2, FX_PROG_BUCKET_BRIGADE}, // 84
    {"BBD Thick Guitar", 2, FX_PROG_BUCKET_BRIGADE}, // 85
    {"DynEQ flat", 4, FX_PROG_DYNAMIC_EQ4}, // 86
    {"Bass fix", 4, FX_PROG_DYNAMIC_EQ4}, // 87
    {"Guitar fix", 4, FX_PROG_DYNAMIC_EQ4}, // 88
    {"Kick help", 4, FX_PROG_DYNAMIC_EQ4}, // 89
    {"Off Mic Boost", 4, FX_PROG_DYNAMIC_EQ4}, // 90
    {"Vocal fix", 4, FX_PROG_DYNAMIC_EQ4}, // 91
    {"DeEsser Hard", 4, FX_PROG_DEESSER}, // 92
    {"DeEsser Female", 4, FX_PROG_DEESSER}, // 93
    {"DeEsser Male", 4, FX_PROG_DEESSER}, // 94
    {"DeEsser Medium", 4, FX_PROG_DEESSER}, // 95
    {"Guitar Cntrl", 3, FX_PROG_MULTIBC_THREE}, // 96
    {"Honky Bass", 3, FX_PROG_MULTIBC_THREE}, // 97
    {"IEM Help", 3, FX_PROG_MULTIBC_THREE}, // 98
    {"Mix Tighten", 3, FX_PROG_MULTIBC_THREE}, // 99
    {"Multi3Flat", 3, FX_PROG_MULTIBC_THREE}, // 100
    {"IEM Glue", 3, FX_PROG_MULTIBC_FOUR}, // 101
    {"Keys Helper", 3, FX_PROG_MULTIBC_FOUR}, // 102
    {"Kit Destress", 3, FX_PROG_MULTIBC_FOUR}, // 103
    {"Multi4Flat", 3, FX_PROG_MULTIBC_FOUR}, // 104
    {"Voc Fix it", 3, FX_PROG_MULTIBC_FOUR}, // 105
    {"Vocal", 3, FX_PROG_MULTIBC_FOUR}, // 106
    {"Echo Evolving", 3, FX_PROG_ECHO}, // 107
    {"Echo Slapback", 3, FX_PROG_ECHO}, // 108
    {"Echo Wall", 3, FX_PROG_ECHO}, // 109
};
// The exported count is the header's constant while the index check uses the vector's size; this
// keeps the two equal when a row is added or removed.
static_assert(std::size(kFxPresets) == kFactoryFxPresetCount);

// The dynamics programs keep their trailing words at unity and zero, the others at 0x7C00.
bool IsDynamicsProgram(eIFXDSPProgType type)
{
    return type == FX_PROG_DEESSER || type == FX_PROG_DYNAMIC_EQ4 || type == FX_PROG_MULTIBC_FOUR
        || type == FX_PROG_MULTIBC_THREE;
}

// A slot's value: the program's default where it gives one, else the middle of the
// parameter's range, moved a little per preset so that presets of one program differ.
UWORD SlotValue(eIFXDSPProgType type, UBYTE slot, std::size_t preset)
{
    const sFXSlotEntry& entry = cFXParamTable::GetParameterDescriptor(type, slot);
    // An unused slot stores 0 and leaves before its range is looked up.
    if (entry.paramType == FX_PARAM_NULL)
        return 0;
    UWORD min = 0;
    UWORD max = 0;
    cFXParamTable::GetParameterRange(type, slot, min, max);
    // Leaving before the shift keeps the switch exactly at its off value, whatever default the
    // descriptor holds.
    if (entry.paramType == FX_PARAM_LOCK_GLOBAL)
        return min; // not locked to the global tempo
    // A default of 0 counts as not given. With a range of 100 to 300 and no default the base is
    // 200.
    const int base = entry.defaultValue ? int(entry.defaultValue) : min + (max - min) / 2;
    // One step is a thirty-second of the range, so the largest shift of four steps moves a value
    // by an eighth of it. The division drops fractions: a range narrower than 32 has a step of 0,
    // which leaves switches and short lists at their base.
    const int step = (max - min) / 32;
    // Gives -4 to 4. Preset 5, slot 2 makes 35 + 6 = 41, remainder 5, shift 1; preset 6 in the
    // same slot makes 48, remainder 3, shift -1. The remainder is unsigned, so it must become an
    // int before 4 is taken off.
    const int shift = int((preset * 7 + slot * 3) % 9) - 4;
    // A default near an end of the range can be shifted past it: with 0 to 3200, a default of 3100
    // and a shift of 4, the sum is 3500.
    return cFXParamTable::ClampValue(base + shift * step, min, max);
}

// Builds one record; the index serves just to vary the slot values.
sNVFXUnit FxRecord(const sFxPreset& p, std::size_t preset)
{
    sNVFXUnit fx;
    // Starting from zero bytes covers the rest of the name field, the parameters of the empty rack
    // and any field not set below.
    std::memset(static_cast<void*>(&fx), 0, sizeof fx);
    fx.libraryKind = p.kind;
    fx.fxType = UBYTE(p.type);
    // Copying at most one byte less than the field leaves a zero at its end, so a long name is cut
    // but stays terminated.
    std::memcpy(fx.presetName, p.name, std::min(sizeof fx.presetName - 1, std::strlen(p.name)));
    // The empty rack skips the descriptor lookups and keeps its parameters at 0.
    if (p.type != FX_PROG_EMPTY_RACK) {
        for (UBYTE slot = 0; slot < kFXSlotCount; ++slot)
            fx.params[slot] = SlotValue(p.type, slot, preset);
    }
    const bool dynamics = IsDynamicsProgram(p.type);
    fx.fxParam14 = dynamics ? 0x8000 : 0x7C00;
    fx.fxParam13 = dynamics ? 0 : 0x7C00;
    return fx;
}

// The table is a function-local static: the language runs its initialiser once, even when several
// threads make the first call together. The vector is never changed afterwards, so pointers to its
// elements stay valid.
const std::vector<sNVFXUnit>& FxPresets()
{
    static const std::vector<sNVFXUnit> presets = [] {
        std::vector<sNVFXUnit> out;
        out.reserve(kFactoryFxPresetCount);
        for (std::size_t i = 0; i < std::size(kFxPresets); ++i)
            out.push_back(FxRecord(kFxPresets[i], i));
        return out;
    }();
    return presets;
}

} // namespace

int LibPreset_GetFactoryFxPresetCount()
{
    // Answers from the constant, so asking for the count does not build the table.
    return kFactoryFxPresetCount;
}

const sNVFXUnit* LibPreset_GetFactoryFxPreset(int index)
{
    // The first call builds the whole table, even when its index turns out to be out of range.
    const std::vector<sNVFXUnit>& presets = FxPresets();
    if (index < 0 || std::size_t(index) >= presets.size())
        return nullptr;
    // The record stays owned by the table; callers must not free it.
    return &presets[std::size_t(index)];
}
