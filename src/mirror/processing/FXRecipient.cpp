/*
 * Holds the FX records of the mirrored state and answers lookups on FX program types. Reads and
 * writes of a parameter word, dry level or wet level both go through Field, which checks the
 * request and gives the address of the word, or null. InitDefaults fills the first records with
 * named programs, while DefaultNVFX resets a single unit handed to it. The category, slot and
 * range lookups are static and use fixed tables, not the state.
 */
#include "mirror/processing/FXRecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"
#include "mirror/ParamRange.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by program type; each entry is an index into kCategoryNames. Type 14 holds 3, which
// gives "Gated Verb". A new program type needs an entry here, and a new category a name below.
constexpr int kCategoryOfProgType[kFXProgTypeCount] = {9, 9, 0, 0, 0, 0, 1, 2, 2, 2, 1, 9, 2, 4, 3, 9, 2, 9, 9, 9, 1, 5,
    9, 9, 9, 9, 9, 9, 6, 7, 8, 9, 9, 9, 1, 1, 1, 9, 1, 2, 9};
constexpr int kDefaultCategory = 9;

constexpr const char* kCategoryNames[cFXRecipient::kCategoryCount] = {"Reverbs", "Delays", "Modulators", "Gated Verb",
    "Sub Harmonics", "Dynamic EQ", "De-Esser", "Empty Rack", "Multi Band Comp 4", "Multi Band Comp 3"};

struct sDefaultUnit
{
    UBYTE progType;
    const char* name;
};
// The position in this list is the record number, so reordering it moves programs between records:
// type 7 goes to record 2.
constexpr sDefaultUnit kDefaultUnits[] = {{4, "EMT 250"}, {35, "Stereo Tap Kraft"}, {7, "Flange Jangle"},
    {9, "ADT Classic"}, {16, "Phaser Classic"}, {14, "Gated Big Pan"}, {8, "Chorus Bright"}, {12, "SymphonicVox"}};

constexpr UBYTE kDefaultLibraryKind = 2;
constexpr UWORD kDefaultLevel = 0x7C00;

} // namespace

cFXRecipient::cFXRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cFXRecipient::~cFXRecipient() = default;

const char* cFXRecipient::GetName() const
{
    return "cFXRecipient";
}

void cFXRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

// Slot matters only for PARAM_FX_PARAMETER; dry and wet ignore it. The pointer leads straight into
// the state, so a write through it changes the record at once.
const UWORD* cFXRecipient::Field(UWORD record, UBYTE slot, UBYTE param) const
{
    const sNVData* state = State();
    if (!state)
        return nullptr;
    // Other parameters are refused without a log line, before the record number is checked.
    if (param != PARAM_FX_PARAMETER && param != PARAM_FX_DRY && param != PARAM_FX_WET)
        return nullptr;
    if (record >= kNVFxRecords) {
        BRIO_LOG_ERROR("%s FX record:%u out of range", "cFXRecipient", unsigned(record));
        return nullptr;
    }
    const sNVFXUnit& unit = state->fxUnits[record];
    switch (param) {
    case PARAM_FX_DRY: return &unit.fxParam13;
    case PARAM_FX_WET: return &unit.fxParam14;
    default:
        if (slot >= kNVFxParams) {
            BRIO_LOG_ERROR("%s FX record:%u slot:%u out of range", "cFXRecipient", unsigned(record), unsigned(slot));
            return nullptr;
        }
        return &unit.params[slot];
    }
}

// Reuses the checks of the const overload. Casting const away is sound because the state itself is
// not a const object.
UWORD* cFXRecipient::Field(UWORD record, UBYTE slot, UBYTE param)
{
    return const_cast<UWORD*>(static_cast<const cFXRecipient*>(this)->Field(record, slot, param));
}

// Keeps the low 16 bits of the value. False means that Field refused the request and nothing was
// written.
bool cFXRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    UWORD* field = Field(channel, mix, param);
    if (!field)
        return false;
    *field = UWORD(value);
    return true;
}

ULONG cFXRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const UWORD* field = Field(channel, mix, param);
    // A refused read gives 0, which a caller cannot tell from a stored 0.
    return field ? *field : 0;
}

std::uint64_t cFXRecipient::GetParamRange(UBYTE param, UWORD mix, UWORD channel)
{
    if (param == PARAM_FX_DRY || param == PARAM_FX_WET)
        return PackRange(kLevelMin, kLevelMax);
    return cBrioRecipient::GetParamRange(param, mix, channel);
}

void cFXRecipient::InitDefaults()
{
    sNVData* state = State();
    if (!state)
        return;
    // Records beyond the default list stay all zero, and the listed ones get only a program type
    // and a name on top of the cleared bytes.
    std::memset(state->fxUnits, 0, sizeof(state->fxUnits));
    for (std::size_t unit = 0; unit < std::size(kDefaultUnits); ++unit) {
        state->fxUnits[unit].fxType = kDefaultUnits[unit].progType;
        WritePresetName(state->fxUnits[unit], kDefaultUnits[unit].name);
    }
}

int cFXRecipient::FXCategoryFromProgType(int progType)
{
    // The guard keeps negative or too large types from indexing outside the table.
    if (progType < 0 || progType >= int(kFXProgTypeCount))
        return kDefaultCategory;
    return kCategoryOfProgType[progType];
}

const char* cFXRecipient::FXCategoryName(int category)
{
    if (category < 0 || category >= int(kCategoryCount))
        category = kDefaultCategory;
    return kCategoryNames[category];
}

const char* cFXRecipient::FXCategoryNameFromProgType(int progType)
{
    return FXCategoryName(FXCategoryFromProgType(progType));
}

void cFXRecipient::DefaultNVFX(sNVFXUnit& unit)
{
    // Clears the program type, name and parameter words as well, so the levels must be set after
    // it.
    std::memset(&unit, 0, sizeof(unit));
    unit.libraryKind = kDefaultLibraryKind;
    unit.fxParam14 = kDefaultLevel;
    unit.fxParam13 = kDefaultLevel;
}

// Scans upward, so the lowest matching slot wins if a type occurs twice. A result of 0 can also be
// a real match in slot 0; only the log line tells the two apart.
UBYTE cFXRecipient::GetParameterIndexFromProgType(UBYTE progType, eIFXDSPParamType type)
{
    for (UBYTE slot = 0; slot < kFXProgSlots; ++slot) {
        if (cFXParamTable::GetParameterDescriptor(eIFXDSPProgType(progType), slot).paramType == type)
            return slot;
    }
    BRIO_LOG_ERROR("Param %d doesn't exist for ProgType %d", int(type), int(progType));
    return 0;
}

std::vector<std::pair<UWORD, UWORD>> cFXRecipient::GetParameterTypeRange(eIFXDSPParamType type)
{
    // Clamped before narrowing: 0x10005 looks up 0xFFFF instead of wrapping round to descriptor 5.
    const sFXParamDescriptor& descriptor = cFXParamTable::GetDescriptor(UWORD(std::min<ULONG>(type, 0xFFFF)));
    return {{descriptor.min, descriptor.max}};
}

void cFXRecipient::WritePresetName(sNVFXUnit& unit, const char* name)
{
    // Clearing first removes the tail of a longer old name, and a null name leaves the field
    // empty. strncpy adds no terminator to a name of 16 characters or more, such as "Stereo Tap
    // Kraft", which has exactly 16, so readers must bound the length.
    std::memset(unit.presetName, 0, sizeof(unit.presetName));
    if (name)
        std::strncpy(reinterpret_cast<char*>(unit.presetName), name, kPresetNameCharacters);
}

bool cFXRecipient::SetPresetName(UBYTE record, const char* name)
{
    if (!State() || record >= kNVFxRecords) {
        BRIO_LOG_ERROR("%s FX record:%u out of range", "SetPresetName", unsigned(record));
        return false;
    }
    WritePresetName(State()->fxUnits[record], name);
    return true;
}
