#pragma once

#include "core/BrioTypes.h"

// Frequency and time codes of the console: 16-bit values on logarithmic scales.
// The code functions truncate toward zero and do not clamp to 0..65535; input off the
// scale (negative or NaN) gives 0, zero or infinite input the nearest int limit.

// 4608 codes per octave from 4 Hz.
double UWORDToFreq(UWORD code);
int FreqToUWORD(double hz);

// Code 0 is 0 s, code 1 is 1 us, 11 decades over the 16-bit range.
double UWORDToTime(UWORD code);
int TimeToUWORD(double seconds);
