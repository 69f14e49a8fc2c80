/*
 * Converts between 16-bit parameter values and floats from 0 to 1, on a straight line between two
 * bounds or through the index of a lookup table. A value arriving through Set is stored by
 * cParamDriverBase::Set first, and the float is recomputed only when that reports a change. The
 * other direction goes through ScaleUnit, which clamps and rounds.
 */
#include "drivers/values/ControlDriverBases.h"

#include <cmath>

float ClampUnit(float x)
{
    // The negated test also catches NaN, for which every comparison is false.
    if (!(x > 0.0f))
        return 0.0f;
    return x > 1.0f ? 1.0f : x;
}

// With span 5, x = 0.5 gives 2.5 and so 3.
unsigned ScaleUnit(unsigned span, float x)
{
    return unsigned(std::lround(float(span) * ClampUnit(x)));
}

// A max not above min gives a range of 0, which FloatForValue must test before dividing.
cCCDriverBase::cCCDriverBase(UWORD min, UWORD max, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix,
    UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
    : cParamDriverBase(param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle)
    , mMin(min)
    , mMax(max)
    , mRange(max > min ? UWORD(max - min) : UWORD(0))
{}

const char* cCCDriverBase::GetName() const
{
    return "cCCDriverBase";
}

int cCCDriverBase::min()
{
    return mMin;
}

int cCCDriverBase::max()
{
    return mMax;
}

UWORD cCCDriverBase::ClampValue(int value) const
{
    if (value > int(mMax))
        return mMax;
    return UWORD(value > int(mMin) ? value : int(mMin));
}

// With min 100 and max 300, value 150 gives 50 / 200 = 0.25, and ValueForFloat(0.25) gives 150
// again.
float cCCDriverBase::FloatForValue(UWORD value) const
{
    if (mRange == 0)
        return 0.0f;
    return float(ClampValue(value) - mMin) / float(mRange);
}

UWORD cCCDriverBase::ValueForFloat(float x) const
{
    return UWORD(mMin + ScaleUnit(mRange, x));
}

bool cCCDriverBase::Set(UWORD value, bool initial)
{
    const bool changed = cParamDriverBase::Set(value, initial);
    if (changed)
        mFloatValue.store(FloatForValue(value));
    return changed;
}

// Members are initialised in declaration order, so mLookup has to stay declared ahead of the
// fields read from it. Count() is the last index, not the number of entries.
cNonLinearCCDriverBase::cNonLinearCCDriverBase(const cNonLinearLookup* lookup, UBYTE param, UBYTE dest,
    UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle)
    : cParamDriverBase(param, dest, channel, mix, recallChannel, useChannel, filterMix, scanStyle)
    , mLookup(lookup ? lookup : &gFaderLawLookup)
    , mHighestIndex(mLookup->Count())
    , mLowestValue(mLookup->Entry(0))
    , mHighestValue(mLookup->Entry(mLookup->Count()))
    , mSpan(mHighestIndex)
{}

const char* cNonLinearCCDriverBase::GetName() const
{
    return "cNonLinearCCDriverBase";
}

UWORD cNonLinearCCDriverBase::ClampIndex(UWORD index) const
{
    if (index > mHighestIndex)
        return mHighestIndex;
    return index > mLowestIndex ? index : mLowestIndex;
}

float cNonLinearCCDriverBase::FloatForIndex(UWORD index) const
{
    if (mSpan == 0)
        return 0.0f;
    return float(ClampIndex(index) - mLowestIndex) / float(mSpan);
}

UBYTE cNonLinearCCDriverBase::IndexForFloat(float x) const
{
    return UBYTE(mLowestIndex + ScaleUnit(mSpan, x));
}

bool cNonLinearCCDriverBase::SetFromFloat(float x)
{
    return cParamDriverBase::Set(mLookup->Entry(IndexForFloat(x)), false);
}

// A value between two entries takes the index of the upper one: with entries 0, 10 and 20, value
// 12 finds index 2 and the float becomes 1.0.
bool cNonLinearCCDriverBase::Set(UWORD value, bool initial)
{
    const bool changed = cParamDriverBase::Set(value, initial);
    if (changed)
        mFloatValue.store(FloatForIndex(ClampIndex(mLookup->Find(value))));
    return changed;
}
