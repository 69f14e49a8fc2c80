#pragma once

#include "drivers/MeteringDriverBase.h"

class cChannel;

// What the holders need to know of a strip: which blocks it has and where its meters
// come from. Inputs have the high-pass filter; every audio strip but the FX sends has
// the parametric EQ.
class cHolderChannelFacts
{
public:
    static bool IsAudio(const cChannel* channel);
    static bool HasPEQ(const cChannel* channel);
    static bool HasHPF(const cChannel* channel);
    static bool IsStereo(const cChannel* channel);
    // The meter source kind and index of an audio strip (the placeholder gives input 0);
    // false, logged, for any other strip.
    static bool MeterSource(const cChannel* channel, cMeteringDriverBase::eMeterSource& source, int& index);
};
