/*
 * Turns the console's frequency, gain and width codes into response curves in decibels and maps
 * them to pixels. For the parametric and high-pass filters, the codes become s-plane sections,
 * which SectionResponse evaluates at the angular frequencies from PixelOmegas and MagnitudeDb
 * converts to decibels. The dynamic EQ takes its own path in float, through DynEqAllPass and
 * DynEqResponseDb, with logarithmically spaced columns. sCurveAxis converts between codes,
 * decibels and pixels, and SimplifyPolyline thins the resulting points.
 */
#include "processing/graphs/CurveMath.h"

#include "core/Logger.h"
#include "core/protocol/Conversions.h"

#include <algorithm>
#include <cmath>

// Indexed by the high byte of the width code. ParametricSection divides by these values, so a
// larger one gives a narrower bell.
const std::array<double, 25> PEQ_WIDTH_TABLE = {0.92, 0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673, 1.781,
    1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};

const std::array<double, 33> DYNEQ_WIDTH_TABLE
    = {0.58, 0.63, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6, 1.65, 1.781, 1.85, 1.929,
        2.0, 2.145, 2.3, 2.608, 3.194, 3.75, 4.363, 5.0, 5.765, 7.1, 8.653, 10.0, 12.022};

const std::array<float, 53> MBC_RATIO_TABLE
    = {0.0f, 0.0243902f, 0.047619f, 0.0697674f, 0.0909091f, 0.111111f, 0.130435f, 0.148936f, 0.166667f, 0.2f, 0.230769f,
        0.259259f, 0.285714f, 0.310345f, 0.333333f, 0.354839f, 0.375f, 0.393939f, 0.411765f, 0.428571f, 0.444444f,
        0.473684f, 0.5f, 0.52381f, 0.545455f, 0.565217f, 0.583333f, 0.6f, 0.615385f, 0.642857f, 0.666667f, 0.6875f,
        0.705882f, 0.722222f, 0.736842f, 0.75f, 0.761905f, 0.772727f, 0.782609f, 0.791667f, 0.8f, 0.807692f, 0.818182f,
        0.833333f, 0.846154f, 0.857143f, 0.866667f, 0.875f, 0.888889f, 0.9f, 0.916667f, 0.9375f, 0.95f};

namespace {

constexpr double kCurvePi = 3.141592654;
constexpr double kButterworthQ = 0.707106781187;

double CurveAngular(UWORD frequency)
{
    return kCurveTwoPi * UWORDToFreq(frequency);
}

// s^2 / (s^2 + (w0 / q) s + w0^2)
sCurveSection SecondOrderHighPass(double w0, double q)
{
    // Section initialisers list the numerator and then the denominator, highest power of s first.
    return {1, 0, 0, 1, w0 / q, w0 * w0};
}

// s / (s + w0)
sCurveSection FirstOrderHighPass(double w0)
{
    return {0, 1, 0, 0, 1, w0};
}

} // namespace

double PeqWidthOfCode(UWORD widthCode)
{
    // The low byte is ignored: 0x0300 gives index 3, width 1.169. Codes from 0x1900 up are past
    // the table and get the last width, 12.022.
    const int index = widthCode >> 8;
    if (index >= int(PEQ_WIDTH_TABLE.size())) {
        BRIO_LOG_ERROR("Width index out of range %d", index);
        return PEQ_WIDTH_TABLE.back();
    }
    return PEQ_WIDTH_TABLE[std::size_t(index)];
}

float DynEqQOfCode(UWORD widthCode)
{
    // Here the whole code is the index, unlike in PeqWidthOfCode: code 5 gives 1 / 1.0 = 1.
    if (widthCode >= DYNEQ_WIDTH_TABLE.size()) {
        BRIO_LOG_ERROR("Width index out of range %d", int(widthCode));
        // The reciprocal of the last table entry, 12.022, so a bad code acts as the highest valid
        // one.
        return 0.08318083f;
    }
    return float(1.0 / DYNEQ_WIDTH_TABLE[widthCode]);
}

std::complex<double> SectionResponse(const sCurveSection& section, double omega, double omega2)
{
    // With s = j omega, s^2 is -omega2: the even powers form the real part and the odd power the
    // imaginary part. omega2 must be the square of omega.
    const std::complex<double> numerator(section.b0 - section.b2 * omega2, section.b1 * omega);
    const std::complex<double> denominator(section.a0 - section.a2 * omega2, section.a1 * omega);
    return numerator / denominator;
}

double MagnitudeDb(std::complex<double> response)
{
    const double magnitude = std::abs(response);
    // The logarithm of zero is minus infinity, which could not be plotted, so the floor stands in.
    return magnitude == 0.0 ? kCurveFloorDb : 20.0 * std::log10(magnitude);
}

sCurveSection ParametricSection(int type, UWORD frequency, GAIN gain, UWORD widthCode)
{
    const double w0 = CurveAngular(frequency);
    // Gain codes are 1/256 dB: 1536 is 6 dB, so a is about 1.995. At 0 dB a is 1, and the shelves
    // and the bell become flat.
    const double a = std::pow(10.0, (gain / 256.0) / 20.0);
    switch (type) {
    case CURVE_LFSHELF: {
        // The shelves carry 2 pi a second time: the console's graph draws them so.
        const double k = kCurveTwoPi * w0 / (a + 1);
        // The response tends to a at low frequencies and to 1 at high ones; the high shelf below
        // does the reverse.
        return {0, 1, a * k, 0, 1, k};
    }
    case CURVE_HFSHELF: return {0, kCurveTwoPi * a / (a + 1), w0, 0, kCurveTwoPi / (a + 1), w0};
    case CURVE_LPASS: return {0, 0, w0 * w0, 1, w0 / kButterworthQ, w0 * w0};
    case CURVE_HPASS: return SecondOrderHighPass(w0, kButterworthQ);
    default: {
        const double l = kCurvePi / PeqWidthOfCode(widthCode);
        const double m = l * (a - 1) / (a + 1);
        // At w0 the s^2 and constant terms cancel, leaving (l + m) / (l - m), which equals a. The
        // peak therefore has exactly the requested gain.
        return {1, (l + m) * w0, w0 * w0, 1, (l - m) * w0, w0 * w0};
    }
    }
}

// Gives two sections whose responses multiply to form the whole filter; the 18 dB types pair a
// first-order with a second-order section.
std::array<sCurveSection, 2> HighPassSections(int type, UWORD frequency)
{
    const double w0 = CurveAngular(frequency);
    switch (type) {
    case CURVE_HPF_BUTTERWORTH_12_DB: break;
    case CURVE_HPF_BUTTERWORTH_18_DB: return {FirstOrderHighPass(w0), SecondOrderHighPass(w0, 1.0)};
    case CURVE_HPF_BUTTERWORTH_24_DB:
        return {SecondOrderHighPass(w0, 0.541196100146), SecondOrderHighPass(w0, 1.306562964876)};
    case CURVE_HPF_BESSEL_18_DB: {
        const double wb = w0 / 1.44761713315;
        return {FirstOrderHighPass(w0 / 1.32267579991), SecondOrderHighPass(wb, 0.691046625825)};
    }
    default: BRIO_LOG_ERROR("%s mHighPassType unknown (%d)", "UpdateSPlaneCalculation", type); break;
    }
    // Reached by the 12 dB type and, after the log entry, by unknown types. One section does the
    // work and the second stays default-constructed.
    return {SecondOrderHighPass(w0, kButterworthQ), sCurveSection {}};
}

sDynEqAllPass DynEqAllPass(int type, UWORD frequency, UWORD widthCode)
{
    sDynEqAllPass allPass;
    allPass.type = type;
    allPass.w0 = kCurveTwoPiF * float(UWORDToFreq(frequency));
    allPass.q = DynEqQOfCode(widthCode);
    return allPass;
}

double DynEqResponseDb(const sDynEqAllPass& allPass, float gainDb, float omega)
{
    using tComplex = std::complex<float>;
    const tComplex s(0.0f, omega);
    const float w0 = allPass.w0;
    tComplex t;
    switch (allPass.type) {
    case CURVE_ALLPASS_LPF: t = (s - w0) / (s + w0); break;
    case CURVE_ALLPASS_HPF: t = (w0 - s) / (s + w0); break;
    case CURVE_ALLPASS_BPF: t = (s * s - allPass.q * w0 * s + w0 * w0) / (s * s + allPass.q * w0 * s + w0 * w0); break;
    default: return kCurveFloorDb;
    }
    // The all-pass output t splits the signal in two: where t is 1, h is 1, and where t is -1, h
    // is 2 * kg, the full linear gain. At 0 dB kg is 0.5 and t cancels out, so the curve is flat.
    const float kg = 0.5f * std::pow(10.0f, gainDb / 20.0f);
    const tComplex h = (1.0f + t) / 2.0f + kg * (1.0f - t);
    const float magnitude = std::abs(h);
    return magnitude <= 1e-5f ? kCurveFloorDb : 20.0 * std::log10(double(magnitude));
}

UWORD sCurveAxis::PixelXToFreq(int x) const
{
    // Guards the division below. Columns run from 0 to width inclusive, so the last one gives
    // exactly codeMax.
    if (width == 0)
        return 0;
    const int column = std::min(int(UWORD(x)), width);
    // 64-bit products: a wide item must not overflow them.
    return UWORD(codeMin + ((qint64(codeMax) - qint64(codeMin)) * column) / width);
}

float sCurveAxis::FreqToPixelX(int code) const
{
    if (codeMax == codeMin)
        return 0.0f;
    // Not clamped, so a code outside the axis lands outside the item. With codes 100 to 300 over
    // 400 pixels, 150 gives 50 * 400 / 200 = 100.
    return float((qint64(code) - qint64(codeMin)) * width) / float(int(codeMax) - int(codeMin));
}

float sCurveAxis::DbToPixelY(double db) const
{
    // Pixel rows grow downwards from gainMax: with a maximum of 20 dB and 10 pixels per dB, 12 dB
    // gives 80.5.
    return float((gainMax - db) * pixelsPerDb + 0.5);
}

GAIN sCurveAxis::PixelYToGain(int y) const
{
    const int row = std::min(int(UWORD(y)), height);
    return GAIN(int((gainMax - row / pixelsPerDb) * 256));
}

void PixelOmegas(const sCurveAxis& axis, std::vector<double>& omega, std::vector<double>& omega2)
{
    // One entry more than the width, for the column at the right edge; a zero or negative width
    // still gives one.
    const std::size_t columns = std::size_t(std::max(axis.width, 0)) + 1;
    omega.resize(columns);
    omega2.resize(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        omega[i] = CurveAngular(axis.PixelXToFreq(int(i)));
        omega2[i] = omega[i] * omega[i];
    }
}

void DynEqPixelOmegas(int width, std::vector<double>& omega, std::vector<double>& omega2)
{
    const std::size_t columns = std::size_t(std::max(width, 0)) + 1;
    omega.resize(columns);
    omega2.resize(columns);
    if (width <= 0) {
        omega[0] = 125.66371;
        omega2[0] = omega[0] * omega[0];
        return;
    }
    // Equal ratios between columns: width steps multiply up to 1000, taking the range from 20 Hz
    // to 20 kHz.
    const float step = std::pow(10.0f, 3.0f / float(width));
    // Starts one step low because the loop multiplies before it stores.
    float c = 125.66371f / step;
    for (std::size_t i = 0; i < columns; ++i) {
        c = c * step;
        omega[i] = c;
        omega2[i] = double(c) * double(c);
    }
}

namespace {

// Squared distance of p from the infinite line through a and b (from a when they coincide).
double SquaredDistanceFromLine(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    const double px = p.x() - a.x();
    const double py = p.y() - a.y();
    if (length2 == 0.0)
        return px * px + py * py;
    // The cross product is distance times line length, so dividing its square by length2 gives the
    // squared distance without a root.
    const double cross = dx * py - dy * px;
    return cross * cross / length2;
}

// One pass; true when it dropped a point.
bool SimplifyPass(const tPolyline& in, tPolyline& out)
{
    constexpr double kTolerance2 = 0.1 * 0.1;
    out.clear();
    out.reserve(in.size());
    const std::size_t n = in.size();
    bool removed = false;
    std::size_t j = 0;
    // Tests only every second point, against the line between its two neighbours, so a pass never
    // drops adjacent points.
    for (; j + 2 < n; j += 2) {
        out.push_back(in[j]);
        if (SquaredDistanceFromLine(in[j + 1], in[j], in[j + 2]) >= kTolerance2)
            out.push_back(in[j + 1]);
        else
            removed = true;
    }
    // Copies the last one or two points untested, which keeps the end of the line in place.
    for (; j < n; ++j)
        out.push_back(in[j]);
    return removed;
}

} // namespace

tPolyline SimplifyPolyline(const tPolyline& points)
{
    if (points.size() <= 2)
        return points;
    tPolyline current = points;
    tPolyline next;
    // Each successful pass drops at least one point, so the loop ends. A pass that drops none
    // leaves next equal to current, and no swap is needed.
    while (current.size() > 2 && SimplifyPass(current, next))
        current.swap(next);
    return current;
}

const std::array<float, 8>& DefaultFreqLabelsHz()
{
    static const std::array<float, 8> labels = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    return labels;
}

// Must stay in the same order and number as DefaultFreqLabelsHz for the two to be paired by index.
const QStringList& DefaultFreqLabelTexts()
{
    static const QStringList texts = {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"),
        QStringLiteral("500"), QStringLiteral("1k"), QStringLiteral("2k"), QStringLiteral("5k"), QStringLiteral("10k")};
    return texts;
}

const std::array<int, 7>& DefaultPeqGainLinesDb()
{
    static const std::array<int, 7> lines = {20, 12, 6, 0, -6, -12, -20};
    return lines;
}

const std::array<int, 5>& DefaultMbcGainLinesDb()
{
    static const std::array<int, 5> lines = {12, 6, 0, -6, -12};
    return lines;
}
