#pragma once

#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriverBase.h"

#include <atomic>

// Parameter drivers that also hold their value as a float from 0.0 to 1.0 for
// knobs and faders. Floats are clamped to [0, 1] and rounded to the nearest step,
// halves away from zero.

// Linear: float 0.0 is min, 1.0 is max.
class cCCDriverBase : public cParamDriverBase
{
public:
    cCCDriverBase(UWORD min, UWORD max, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel,
        bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle);

    const char* GetName() const override;
    int min() override;
    int max() override;
    bool Set(UWORD value, bool initial) override;

    UWORD ClampValue(int value) const;
    float FloatForValue(UWORD value) const;
    UWORD ValueForFloat(float x) const;
    UWORD Range() const { return mRange; }
    float FloatValue() const { return mFloatValue.load(); }

protected:
    UWORD mMin;
    UWORD mMax;
    UWORD mRange;
    std::atomic<float> mFloatValue {0.0f};
};

// Through a lookup: the float picks an index of the law, the index its value.
class cNonLinearCCDriverBase : public cParamDriverBase
{
public:
    cNonLinearCCDriverBase(const cNonLinearLookup* lookup, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix,
        UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle);

    const char* GetName() const override;
    bool Set(UWORD value, bool initial) override;

    UWORD ClampIndex(UWORD index) const;
    float FloatForIndex(UWORD index) const;
    UBYTE IndexForFloat(float x) const;
    // Stores the law's value for x; the float value is left as it is.
    bool SetFromFloat(float x);
    float FloatValue() const { return mFloatValue.load(); }
    const cNonLinearLookup* Lookup() const { return mLookup; }
    UWORD HighestIndex() const { return mHighestIndex; }

protected:
    const cNonLinearLookup* mLookup;
    UWORD mLowestIndex = 0;
    UWORD mHighestIndex;
    UWORD mLowestValue;
    UWORD mHighestValue;
    UWORD mSpan;
    std::atomic<float> mFloatValue {0.0f};
};

// x clamped to [0, 1]; NaN counts as 0.
float ClampUnit(float x);
// span x (clamped) rounded to the nearest integer, halves away from zero.
unsigned ScaleUnit(unsigned span, float x);
