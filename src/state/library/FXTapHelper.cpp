/*
 * Finds the slots, raw ranges and switch states that the delay programs use for tap tempo, and
 * converts between tempo, note lengths, milliseconds and ticks. A query first picks the program's
 * row from a constant table, then looks up the row's parameter types in cFXParamTable, either for
 * a slot or for a descriptor. A program without a row, or without the requested parameter, gets a
 * neutral answer, mostly 0 or false. The conversions don't use the program rows and bring tempos
 * into the tap range. Nothing is stored between calls, so they can come in any order.
 */
#include "state/library/FXTapHelper.h"

#include "core/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// The tap parameters of one delay program; 0 where it has none. Left and right share a
// descriptor told apart by the sub-type, or have one descriptor each without a sub-type.
struct sTapProgram
{
    eIFXDSPProgType type;
    eIFXDSPParamType delayLeft;
    eIFXDSPParamType delayRight;
    eIFXDSPParamSubType subLeft;
    eIFXDSPParamSubType subRight;
    eIFXDSPParamType link;
    eIFXDSPParamType lock;
    eIFXDSPParamType bpmMode;
    eIFXDSPParamType note; // with the sub-types of the delays
};

// Rows are filled by position, so their order must follow the fields above. The three older delays
// end in three nulls, and the null note is what keeps them out of the tempo queries.
constexpr sTapProgram kTapPrograms[] = {
    {FX_PROG_LEGACY_DELAY_6, FX_PARAM_DELAY6_LEFT, FX_PARAM_DELAY6_RIGHT, FX_SUB_NULL, FX_SUB_NULL, FX_PARAM_DLY_LINK,
        FX_PARAM_NULL, FX_PARAM_NULL, FX_PARAM_NULL},
    {FX_PROG_LEGACY_DELAY_10, FX_PARAM_DELAY10_LEFT, FX_PARAM_DELAY10_RIGHT, FX_SUB_NULL, FX_SUB_NULL,
        FX_PARAM_DLY_LINK, FX_PARAM_NULL, FX_PARAM_NULL, FX_PARAM_NULL},
    {FX_PROG_LEGACY_DELAY_20, FX_PARAM_DELAY20_LEFT, FX_PARAM_DELAY20_RIGHT, FX_SUB_NULL, FX_SUB_NULL,
        FX_PARAM_DLY_LINK, FX_PARAM_NULL, FX_PARAM_NULL, FX_PARAM_NULL},
    {FX_PROG_BUCKET_BRIGADE, FX_PARAM_BB_DELAY, FX_PARAM_BB_DELAY, FX_SUB_BB_LEFT, FX_SUB_BB_RIGHT,
        FX_PARAM_BB_DLY_LINK, FX_PARAM_LOCK_GLOBAL, FX_PARAM_BB_BPM_MS_MODE, FX_PARAM_BB_NOTE},
    {FX_PROG_DELAY, FX_PARAM_DELAY, FX_PARAM_DELAY, FX_SUB_DELAY_LEFT, FX_SUB_DELAY_RIGHT, FX_PARAM_DELAY_DLY_LINK,
        FX_PARAM_LOCK_GLOBAL, FX_PARAM_DELAY_BPM_MS_MODE, FX_PARAM_DELAY_NOTE},
};

// The pointer refers to the constant table and stays valid; null means the program has no tap
// delay.
const sTapProgram* TapProgram(eIFXDSPProgType type)
{
    for (const sTapProgram& p : kTapPrograms) {
        if (p.type == type)
            return &p;
    }
    return nullptr;
}

// A tempo program: one with note values, the BPM/ms switch and the lock to the global tempo.
const sTapProgram* TempoProgram(eIFXDSPProgType type)
{
    const sTapProgram* p = TapProgram(type);
    // Only the note field is tested, so a row that has a note must also fill in its lock and
    // bpmMode.
    return p && p->note != FX_PARAM_NULL ? p : nullptr;
}

// The unit is only checked against the limit; it has no influence on which slot is found, since
// the layout depends on the program alone.
bool ValidUnit(UBYTE fxUnit)
{
    if (fxUnit <= cFXTapHelper::MAX_FX_UNIT)
        return true;
    BRIO_LOG_ERROR("FXUnit %d is not valid", int(fxUnit));
    return false;
}

const sFXParamDescriptor& Descriptor(eIFXDSPParamType type)
{
    return cFXParamTable::GetDescriptor(UWORD(type));
}

eIFXDSPParamType DelayOf(const sTapProgram& p, bool left)
{
    return left ? p.delayLeft : p.delayRight;
}

eIFXDSPParamSubType SubOf(const sTapProgram& p, bool left)
{
    return left ? p.subLeft : p.subRight;
}

// The slot of a parameter the program has (a type of 0 means it has none).
UWORD SlotOf(eIFXDSPProgType type, eIFXDSPParamType param, eIFXDSPParamSubType sub = FX_SUB_NULL)
{
    // Type 0 has to be caught here: it also marks empty slots, so a search for it could return an
    // empty slot as if it were a real parameter.
    return param == FX_PARAM_NULL ? 0 : cFXTapHelper::GetParameterIndex(type, param, sub);
}

// Null is handed on instead of a default because the callers fall back differently: 0 for the
// bounds, 1 for the display kind.
const sFXParamDescriptor* TapDelayDescriptor(eIFXDSPProgType type, bool left)
{
    const sTapProgram* p = TapProgram(type);
    return p ? &Descriptor(DelayOf(*p, left)) : nullptr;
}

const sFXParamDescriptor* LinkDescriptor(eIFXDSPProgType type)
{
    const sTapProgram* p = TapProgram(type);
    return p ? &Descriptor(p->link) : nullptr;
}

bool SwitchOn(eIFXDSPParamType param, UWORD value)
{
    // Any value other than the descriptor's minimum counts as on, not just the maximum.
    return param != FX_PARAM_NULL && value != Descriptor(param).min;
}

constexpr double kTriplet = 0.6666666666;
constexpr double kBaseLength[cFXTapHelper::NOTE_COUNT]
    = {0.25, 0.25, 0.5, 0.25, 0.5, 1.0, 0.5, 1.0, 2.0, 1.0, 2.0, 4.0, 2.0, 4.0, 4.0};
constexpr double kModifier[cFXTapHelper::NOTE_COUNT]
    = {kTriplet, 1.0, kTriplet, 1.5, 1.0, kTriplet, 1.5, 1.0, kTriplet, 1.5, 1.0, kTriplet, 1.5, 1.0, 1.5};

// The first tempo at which each note from the half triplet on fits into 2700 ms.
constexpr UWORD kLongerNoteFrom[] = {30, 34, 45, 60, 67, 89, 134};

} // namespace

UWORD cFXTapHelper::GetParameterIndex(eIFXDSPProgType type, eIFXDSPParamType paramType, eIFXDSPParamSubType subType)
{
    // Slots 48 to 63 yield the empty entry, so for a real parameter type the search is in effect
    // over slots 0 to 47.
    for (unsigned slot = 0; slot < 64; ++slot) {
        const sFXSlotEntry& e = cFXParamTable::GetParameterDescriptor(type, UBYTE(slot));
        // Both parts must match: in FX_PROG_DELAY the two sides share type 215, and only sub-type
        // 89 or 90 tells left from right.
        if (e.paramType == paramType && e.subType == subType)
            return UWORD(slot);
    }
    BRIO_LOG_ERROR("%s ProgramType:%d ParameterType:%d ParameterSubType:%d", "GetParameterIndex", int(type),
        int(paramType), int(subType));
    // The same 0 is returned for a match in slot 0; only the log entry tells a failed search
    // apart.
    return 0;
}

UWORD cFXTapHelper::GetTapDelayParameter(eIFXDSPProgType type, UBYTE fxUnit, bool left)
{
    if (!ValidUnit(fxUnit))
        return 0;
    const sTapProgram* p = TapProgram(type);
    return p ? SlotOf(type, DelayOf(*p, left), SubOf(*p, left)) : 0;
}

UWORD cFXTapHelper::GetBpmDelayParameter(eIFXDSPProgType type, UBYTE fxUnit, bool left)
{
    if (!ValidUnit(fxUnit))
        return 0;
    const sTapProgram* p = TempoProgram(type);
    return p ? SlotOf(type, p->note, SubOf(*p, left)) : 0;
}

UWORD cFXTapHelper::GetTapDelayLinkedParameter(eIFXDSPProgType type, UBYTE fxUnit)
{
    if (!ValidUnit(fxUnit))
        return 0;
    const sTapProgram* p = TapProgram(type);
    return p ? SlotOf(type, p->link) : 0;
}

UWORD cFXTapHelper::GetTapDelayLockedToGlobalParameter(eIFXDSPProgType type, UBYTE fxUnit)
{
    if (!ValidUnit(fxUnit))
        return 0;
    const sTapProgram* p = TempoProgram(type);
    return p ? SlotOf(type, p->lock) : 0;
}

UWORD cFXTapHelper::GetTapDelayBPMModeParameter(eIFXDSPProgType type, UBYTE fxUnit)
{
    if (!ValidUnit(fxUnit))
        return 0;
    const sTapProgram* p = TempoProgram(type);
    return p ? SlotOf(type, p->bpmMode) : 0;
}

UWORD cFXTapHelper::GetLeftTapDelaySlot(eIFXDSPProgType type)
{
    // Unlike GetTapDelayParameter, this goes through TempoProgram, so the older delays give 0
    // although they do have delay slots.
    const sTapProgram* p = TempoProgram(type);
    return p ? SlotOf(type, p->delayLeft, p->subLeft) : 0;
}

UWORD cFXTapHelper::GetRightTapDelaySlot(eIFXDSPProgType type)
{
    const sTapProgram* p = TempoProgram(type);
    return p ? SlotOf(type, p->delayRight, p->subRight) : 0;
}

bool cFXTapHelper::IsTapDelayLinked(eIFXDSPProgType type, UWORD value)
{
    const sTapProgram* p = TapProgram(type);
    return p && SwitchOn(p->link, value);
}

bool cFXTapHelper::IsTapDelayLockedToGlobal(eIFXDSPProgType type, UWORD value)
{
    const sTapProgram* p = TempoProgram(type);
    return p && SwitchOn(p->lock, value);
}

bool cFXTapHelper::IsTapDelayBPMMode(eIFXDSPProgType type, UWORD value)
{
    const sTapProgram* p = TempoProgram(type);
    return p && SwitchOn(p->bpmMode, value);
}

UWORD cFXTapHelper::GetTapDelayMin(eIFXDSPProgType type, bool left)
{
    const sFXParamDescriptor* d = TapDelayDescriptor(type, left);
    return d ? d->min : 0;
}

UWORD cFXTapHelper::GetTapDelayMax(eIFXDSPProgType type, bool left)
{
    const sFXParamDescriptor* d = TapDelayDescriptor(type, left);
    return d ? d->max : 0;
}

ULONG cFXTapHelper::GetTapDelayKind(eIFXDSPProgType type, bool left)
{
    const sFXParamDescriptor* d = TapDelayDescriptor(type, left);
    // The fallback of 1 differs from the kind 0 carried by the "Null" descriptors.
    return d ? d->kind : 1;
}

UWORD cFXTapHelper::GetTapDelayLinkedMin(eIFXDSPProgType type)
{
    const sFXParamDescriptor* d = LinkDescriptor(type);
    return d ? d->min : 0;
}

UWORD cFXTapHelper::GetTapDelayLinkedMax(eIFXDSPProgType type)
{
    const sFXParamDescriptor* d = LinkDescriptor(type);
    return d ? d->max : 0;
}

// The note values set the same delay time that is tapped.
UWORD cFXTapHelper::GetBpmDelayMin(eIFXDSPProgType type)
{
    // Asking for the left side is enough, because in both tempo programs left and right share one
    // descriptor.
    return HasNoteValues(type) ? GetTapDelayMin(type, true) : 0;
}

UWORD cFXTapHelper::GetBpmDelayMax(eIFXDSPProgType type)
{
    return HasNoteValues(type) ? GetTapDelayMax(type, true) : 0;
}

bool cFXTapHelper::HasNoteValues(eIFXDSPProgType type)
{
    return TempoProgram(type) != nullptr;
}

bool cFXTapHelper::HasBPMMode(eIFXDSPProgType type)
{
    // Tests its own field rather than the note, so it stays right for a row that has note values
    // but no such switch.
    const sTapProgram* p = TapProgram(type);
    return p && p->bpmMode != FX_PARAM_NULL;
}

bool cFXTapHelper::HasLockToGlobal(eIFXDSPProgType type)
{
    const sTapProgram* p = TapProgram(type);
    return p && p->lock != FX_PARAM_NULL;
}

double cFXTapHelper::BPMToMs(UWORD bpm, eFXTapNote note)
{
    // A tempo of 0 would divide by zero; no tempo outside the tap range is meant.
    const UWORD tempo = cFXParamTable::ClampValue(bpm, MIN_TAP_BPM, MAX_TAP_BPM);
    const double beat = 60000.0 / tempo;
    if (note >= NOTE_COUNT) {
        BRIO_LOG_ERROR("Unhandled Note: %d", int(note));
        // An unknown note counts as one plain beat, which also keeps the index inside the two
        // tables.
        return beat * 1.0 * 1.0;
    }
    // At 120 BPM a beat is 500 ms; entry 6 (0.5 times 1.5) then gives 375 ms.
    return beat * kBaseLength[note] * kModifier[note];
}

std::int64_t cFXTapHelper::BPMToTicks(UWORD bpm, eFXTapNote note)
{
    // The fraction of a tick is cut off, not rounded.
    return std::int64_t(BPMToMs(bpm, note) * TICKS_PER_MS);
}

std::int64_t cFXTapHelper::MsToTicks(double ms)
{
    // NaN must be tested before the clamp, which would let it through to the integer conversion.
    const double ticks = ms * TICKS_PER_MS;
    // What no 64-bit count holds saturates, and NaN gives 0, instead of being undefined.
    if (std::isnan(ticks))
        return 0;
    // Lies just under the 64-bit limit of about 9.22e18, so both ends convert without overflow.
    constexpr double kLimit = 9.0e18;
    return std::int64_t(std::clamp(ticks, -kLimit, kLimit));
}

double cFXTapHelper::TicksToMs(ULONG ticks)
{
    // Converting first makes this a floating-point division, so fractions of a millisecond
    // survive.
    return double(ticks) / TICKS_PER_MS;
}

UWORD cFXTapHelper::MsToBPM(double ms)
{
    // Clamped before any cut to 16 bits: a beat shorter than 5 ms is the fastest tempo,
    // not whatever the low 16 bits of its tempo would say; 0 ms never divides.
    if (!(ms > 0))
        return MAX_TAP_BPM;
    const double bpm = 60000.0 / ms;
    // Must come before the cast to int: a tiny ms gives a quotient too large for an int.
    if (bpm >= MAX_TAP_BPM)
        return MAX_TAP_BPM;
    // The cast drops the fraction: 501 ms gives 119.76 and so 119 BPM, before the lower limit
    // applies.
    return cFXParamTable::ClampValue(int(bpm), MIN_TAP_BPM, MAX_TAP_BPM);
}

UWORD cFXTapHelper::TicksToBPM(ULONG ticks)
{
    return MsToBPM(TicksToMs(ticks));
}

cFXTapHelper::eFXTapNote cFXTapHelper::GetMaximumNoteForBPM(UWORD bpm)
{
    // The quarter is the floor, returned for every tempo below 30. Counting up from it relies on
    // the notes being numbered in the order of the length tables.
    int note = NOTE_QUARTER;
    for (UWORD from : kLongerNoteFrom) {
        // The thresholds ascend, so the number passed is the number of steps up. At 60 BPM four
        // are passed, leading from the quarter to the whole triplet: 1000 ms times 4 times 0.667
        // is about 2667 ms, still within 2700. All seven lead to the last note, so another
        // threshold would step past the tables.
        if (bpm >= from)
            ++note;
    }
    return eFXTapNote(note);
}
