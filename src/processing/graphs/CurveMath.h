#pragma once

#include "core/BrioTypes.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// The frequency responses the EQ, filter and dynamic-EQ graphs draw, computed from the
// same codes the console receives: the width tables, the analog prototype of every
// band type, magnitudes in dB, the mapping between codes and pixels and the thinning
// of curves. Pure functions; they run wherever the graphs call them (the GUI thread,
// or the render thread while the GUI thread waits).

using tPolyline = std::vector<QPointF>;

// 2 pi as the console's graphs take it, in double and in single precision.
inline constexpr double kCurveTwoPi = 6.283185308;
inline constexpr float kCurveTwoPiF = 6.2831855f;
// The dB value of a magnitude that has none.
inline constexpr double kCurveFloorDb = -80.0;

// Parametric widths by width code >> 8 (0 the widest).
extern const std::array<double, 25> PEQ_WIDTH_TABLE;
// Dynamic-EQ widths by the whole width code.
extern const std::array<double, 33> DYNEQ_WIDTH_TABLE;
// Multiband compressor ratios as 1 - 1/ratio, by (ratio value - 0x8000) / 16.
extern const std::array<float, 53> MBC_RATIO_TABLE;

// The parametric width of a width code; an index above 24 logs "Width index out of
// range %d" and takes 24.
double PeqWidthOfCode(UWORD widthCode);
// 1 / dynamic-EQ width of a width code; above 32 logged as above, 1 / width 32.
float DynEqQOfCode(UWORD widthCode);

// One section H(s) = (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0).
struct sCurveSection
{
    double b2 = 0, b1 = 0, b0 = 1;
    double a2 = 0, a1 = 0, a0 = 1;
};

// H(j omega) of a section, omega2 = omega^2.
std::complex<double> SectionResponse(const sCurveSection& section, double omega, double omega2);
// 20 log10 |H|; exactly 0 gives -80 dB.
double MagnitudeDb(std::complex<double> response);

// The graph band types of a parametric band, and the high-pass filter types.
enum eCurveBandType { CURVE_BELL = 0, CURVE_LFSHELF = 1, CURVE_HFSHELF = 2, CURVE_LPASS = 3, CURVE_HPASS = 4 };
enum eCurveHighPassType {
    CURVE_HPF_BUTTERWORTH_6_DB = 0,
    CURVE_HPF_BUTTERWORTH_12_DB = 1,
    CURVE_HPF_BUTTERWORTH_18_DB = 2,
    CURVE_HPF_BUTTERWORTH_24_DB = 3,
    CURVE_HPF_BESSEL_18_DB = 4,
};
enum eCurveDynEqType { CURVE_ALLPASS_LPF = 15, CURVE_ALLPASS_HPF = 16, CURVE_ALLPASS_BPF = 17 };

// The prototype of a parametric band of `type` (any unknown type a bell) at the
// frequency code, gain (1/256 dB) and width code. Low and high pass ignore the gain.
sCurveSection ParametricSection(int type, UWORD frequency, GAIN gain, UWORD widthCode);
// The one or two sections of a high-pass filter; types outside 1 .. 4 take type 1,
// after logging "%s mHighPassType unknown (%d)" with "UpdateSPlaneCalculation".
std::array<sCurveSection, 2> HighPassSections(int type, UWORD frequency);

// The all-pass of a dynamic-EQ band (types 15 .. 17; others none) in single precision.
struct sDynEqAllPass
{
    int type = 0;
    float w0 = 0;
    float q = 0;
};
sDynEqAllPass DynEqAllPass(int type, UWORD frequency, UWORD widthCode);
// The band's response in dB at omega for the all-pass and a gain in dB:
// (1 + T) / 2 + 0.5 * 10^(dB / 20) * (1 - T); at most 1e-5 gives -80 dB.
double DynEqResponseDb(const sDynEqAllPass& allPass, float gainDb, float omega);

// The pixel axes of a graph: W x H pixels, frequency codes Cmin .. Cmax across,
// Gmax dB at the top edge and k pixels per dB.
struct sCurveAxis
{
    int width = 0;
    int height = 325;
    UWORD codeMin = 10699;
    UWORD codeMax = 56621;
    std::int8_t gainMin = -20;
    std::int8_t gainMax = 20;
    double pixelsPerDb = 8.125;

    // Integer arithmetic; 0 when the width is 0.
    UWORD PixelXToFreq(int x) const;
    float FreqToPixelX(int code) const;
    float DbToPixelY(double db) const;
    GAIN PixelYToGain(int y) const;
};

// Angular frequency (and its square) of every column 0 .. W of the axis.
void PixelOmegas(const sCurveAxis& axis, std::vector<double>& omega, std::vector<double>& omega2);
// The dynamic-EQ band's own 20 Hz .. 20 kHz axis over W + 1 columns.
void DynEqPixelOmegas(int width, std::vector<double>& omega, std::vector<double>& omega2);

// Drops every point that lies within 0.1 pixel of the line through its neighbours
// (every other point per pass, repeated while a pass drops one); the ends stay.
tPolyline SimplifyPolyline(const tPolyline& points);

// The axis labels and grid values of a graph without a driver.
const std::array<float, 8>& DefaultFreqLabelsHz();
const QStringList& DefaultFreqLabelTexts();
const std::array<int, 7>& DefaultPeqGainLinesDb();
const std::array<int, 5>& DefaultMbcGainLinesDb();
