#pragma once

#include "core/BrioTypes.h"
#include "state/library/FXParamTable.h"

#include <cstdint>

// What the delay programs of an FX unit offer for tapping: the slots of their tap delay
// times, note values and link, lock-to-global and BPM/millisecond switches, the ranges of
// those parameters, and the conversions between tempo, note values, milliseconds and
// delay ticks. Stateless; every function may be called from any thread.
//
// Slot getters that take an FX unit refuse a unit above 7 with a log line and 0. A slot
// of 0 is also what a program without such a parameter gives.
class cFXTapHelper
{
public:
    cFXTapHelper() = delete;

    // Note values by growing duration; a note lasts its base length (in beats, a beat
    // being a quarter note) times its modifier.
    enum eFXTapNote : UBYTE {
        NOTE_SIXTEENTH_TRIPLET = 0,
        NOTE_SIXTEENTH = 1,
        NOTE_EIGHTH_TRIPLET = 2,
        NOTE_DOTTED_SIXTEENTH = 3,
        NOTE_EIGHTH = 4,
        NOTE_QUARTER_TRIPLET = 5,
        NOTE_DOTTED_EIGHTH = 6,
        NOTE_QUARTER = 7,
        NOTE_HALF_TRIPLET = 8,
        NOTE_DOTTED_QUARTER = 9,
        NOTE_HALF = 10,
        NOTE_WHOLE_TRIPLET = 11,
        NOTE_DOTTED_HALF = 12,
        NOTE_WHOLE = 13,
        NOTE_DOTTED_WHOLE = 14,
        NOTE_COUNT = 15,
    };

    static constexpr UWORD MIN_TAP_BPM = 23;
    static constexpr UWORD MAX_TAP_BPM = 12000;
    static constexpr UWORD MIN_TAP_DELAY_MS = 5;
    static constexpr UWORD MAX_TAP_DELAY_MS = 2700;
    static constexpr int TICKS_PER_MS = 96;
    static constexpr UBYTE MAX_FX_UNIT = 7;
    // A tap LED is lit while its tap-tempo meter is at or above -6 dB.
    static constexpr GAIN TAP_LED_THRESHOLD = -1536;

    // The first of slots 0 to 63 (those above 47 read as empty) with that parameter type
    // and sub-type; 0 and a log line when none has.
    static UWORD GetParameterIndex(eIFXDSPProgType type, eIFXDSPParamType paramType, eIFXDSPParamSubType subType);

    static UWORD GetTapDelayParameter(eIFXDSPProgType type, UBYTE fxUnit, bool left);
    static UWORD GetBpmDelayParameter(eIFXDSPProgType type, UBYTE fxUnit, bool left);
    static UWORD GetTapDelayLinkedParameter(eIFXDSPProgType type, UBYTE fxUnit);
    static UWORD GetTapDelayLockedToGlobalParameter(eIFXDSPProgType type, UBYTE fxUnit);
    static UWORD GetTapDelayBPMModeParameter(eIFXDSPProgType type, UBYTE fxUnit);
    // The tap delay slots of the two programs that follow a tempo; 0 for the others.
    static UWORD GetLeftTapDelaySlot(eIFXDSPProgType type);
    static UWORD GetRightTapDelaySlot(eIFXDSPProgType type);

    // A switch is on when its value differs from its descriptor's minimum; false for a
    // program without that switch.
    static bool IsTapDelayLinked(eIFXDSPProgType type, UWORD value);
    static bool IsTapDelayLockedToGlobal(eIFXDSPProgType type, UWORD value);
    static bool IsTapDelayBPMMode(eIFXDSPProgType type, UWORD value);

    // Descriptor values of the tap delay (0, 0 and kind 1 for programs without one).
    static UWORD GetTapDelayMin(eIFXDSPProgType type, bool left);
    static UWORD GetTapDelayMax(eIFXDSPProgType type, bool left);
    static ULONG GetTapDelayKind(eIFXDSPProgType type, bool left);
    static UWORD GetTapDelayLinkedMin(eIFXDSPProgType type);
    static UWORD GetTapDelayLinkedMax(eIFXDSPProgType type);
    static UWORD GetBpmDelayMin(eIFXDSPProgType type);
    static UWORD GetBpmDelayMax(eIFXDSPProgType type);

    // True exactly for the programs that carry note values, a BPM/millisecond switch and
    // the lock to the global tempo ("Bucket Brigade" and "Delay").
    static bool HasNoteValues(eIFXDSPProgType type);
    static bool HasBPMMode(eIFXDSPProgType type);
    static bool HasLockToGlobal(eIFXDSPProgType type);

    // A tempo outside 23 to 12000 BPM is taken as the nearest of the two (so 0 is 23);
    // a note outside the table is logged and lasts one beat.
    static double BPMToMs(UWORD bpm, eFXTapNote note);
    static std::int64_t BPMToTicks(UWORD bpm, eFXTapNote note);
    static std::int64_t MsToTicks(double ms);
    static double TicksToMs(ULONG ticks);
    // The tempo whose beat lasts that long, within 23 to 12000 BPM; 0 ms (or less) is
    // the fastest tempo.
    static UWORD MsToBPM(double ms);
    static UWORD TicksToBPM(ULONG ticks);

    static UWORD GetMinBPM() { return MIN_TAP_BPM; }
    static UWORD GetMaxBPM() { return MAX_TAP_BPM; }
    static UWORD GetMinDelayMs() { return MIN_TAP_DELAY_MS; }
    static UWORD GetMaxDelayMs() { return MAX_TAP_DELAY_MS; }
    static GAIN GetTapLedThreshold() { return TAP_LED_THRESHOLD; }

    // The longest note whose delay stays within 2700 ms at that tempo.
    static eFXTapNote GetMaximumNoteForBPM(UWORD bpm);
};
