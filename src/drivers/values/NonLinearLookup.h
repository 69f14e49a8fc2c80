#pragma once

#include "core/BrioTypes.h"

// An ascending table of parameter values that a control steps through by index:
// entries 0 to count (count + 1 of them). The tables are constants that live for
// the whole run; the lookup only points at one.
class cNonLinearLookup
{
public:
    constexpr cNonLinearLookup() = default;
    constexpr cNonLinearLookup(const UWORD* table, UBYTE count)
        : mTable(table)
        , mCount(count)
    {}

    constexpr void Init(const UWORD* table, UBYTE count)
    {
        mTable = table;
        mCount = count;
    }
    // The fader law, ending at the first entry not below value.
    void InitFaderLawUpTo(UWORD value);

    // The smallest index whose entry is not below value; count for a value at or
    // above the top entry.
    constexpr UBYTE Find(UWORD value) const
    {
        unsigned probes = 0;
        return Find(value, probes);
    }
    // As above, adding the number of entries read to probes.
    constexpr UBYTE Find(UWORD value, unsigned& probes) const
    {
        ++probes;
        if (mCount == 0 || mTable[mCount] <= value)
            return mCount;
        unsigned lo = 0;
        unsigned hi = mCount;
        while (lo < hi) {
            const unsigned mid = (lo + hi) / 2;
            ++probes;
            const UWORD entry = mTable[mid];
            if (entry == value)
                return UBYTE(mid);
            if (entry < value)
                lo = mid + 1;
            else
                hi = mid;
        }
        return UBYTE(lo);
    }

    // Logs every pair of neighbours that is not ascending.
    void Diagnose() const;

    constexpr const UWORD* Table() const { return mTable; }
    constexpr UBYTE Count() const { return mCount; }
    constexpr UWORD Entry(unsigned index) const { return mTable[index > mCount ? mCount : index]; }

private:
    const UWORD* mTable = nullptr;
    UBYTE mCount = 0;
};

// The compressor knob laws, in the order of gCompParamLookups.
enum eCompParamLookup : UBYTE {
    COMP_LOOKUP_A76_ATTACK = 0, // DEST_COMP parameter 30
    COMP_LOOKUP_A76_RELEASE = 1, // 31
    COMP_LOOKUP_IN_GAIN = 2, // 33
    COMP_LOOKUP_OUT_GAIN = 3, // 34
    COMP_LOOKUP_DYNA_THRESHOLD = 4, // 37
    COMP_LOOKUP_DYNA_RELEASE = 5, // 38
    COMP_LOOKUP_COUNT = 6,
};

// Faders, trims, send levels: the whole fader law, indices 0 to 255.
extern const cNonLinearLookup gFaderLawLookup;
// The fader law up to 0 dB (index 196), for the compressor's dry and wet levels.
extern const cNonLinearLookup gFaderLawTo0dBLookup;
extern const cNonLinearLookup gCompParamLookups[COMP_LOOKUP_COUNT];
