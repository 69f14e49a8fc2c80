/*
 * Checks the curve mathematics against reference formulas kept in this test and against fixed
 * numbers. The Ref functions evaluate each filter as a complex response at s = j omega and RefDb
 * turns that into decibels; the tests compare this with the sections the program builds from
 * integer frequency, gain and width codes. Further tests cover the pixel axes, the thinning of
 * polylines, the lookup tables and what is logged for codes out of range.
 */
#include "LogCapture.h"

#include "core/protocol/Conversions.h"
#include "processing/graphs/CurveMath.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <functional>

namespace {

using tComplex = std::complex<double>;
using tReference = std::function<tComplex(tComplex s, double w0, double a)>;

// Rounded to the same digits as the program's kCurveTwoPi, which tables() compares with the same
// number, so the formulas do not differ through the constant.
constexpr double kRefTwoPi = 6.283185308;
constexpr double kRefPi = 3.141592654;
constexpr double kRefRoot = 0.707106781187;

// A magnitude of exactly zero gives -80, since its logarithm would be minus infinity. It is not a
// floor: a magnitude of 0.00001 still gives -100.
double RefDb(tComplex h)
{
    return std::abs(h) == 0 ? -80.0 : 20 * std::log10(std::abs(h));
}

// The prototypes written out as their formulas, in double precision.
tReference RefBell(double width)
{
    // The width is captured by value because the returned function outlives this call. At s = j w0
    // the squares cancel and (l + m) / (l - m) remains, which equals a, so the centre gets exactly
    // the asked gain. With a = 1, m is 0 and the curve is flat.
    return [width](tComplex s, double w0, double a) {
        const double l = kRefPi / width;
        const double m = l * (a - 1) / (a + 1);
        return (s * s + (l + m) * w0 * s + w0 * w0) / (s * s + (l - m) * w0 * s + w0 * w0);
    };
}

// Gives a at s = 0 and approaches 1 at high frequencies. The factor 2 pi in k comes on top of the
// one already in w0; shelvesKeepTheirExtraTwoPi pins its effect.
tComplex RefLowShelf(tComplex s, double w0, double a)
{
    const double k = kRefTwoPi * w0 / (a + 1);
    return (a * k + s) / (k + s);
}

// The mirror of the low shelf: 1 at s = 0, approaching a at high frequencies, with the same extra
// 2 pi.
tComplex RefHighShelf(tComplex s, double w0, double a)
{
    return (kRefTwoPi * a / (a + 1) * s + w0) / (kRefTwoPi / (a + 1) * s + w0);
}

// At the corner, s = j w0, the magnitude equals q, so kRefRoot gives about -3 dB there.
tComplex RefSecondHigh(tComplex s, double w0, double q)
{
    return s * s / (s * s + (w0 / q) * s + w0 * w0);
}

tComplex RefHighPass(int type, tComplex s, double w0)
{
    // Steeper types are products of lower orders. Their corner gains multiply: type 2 gives 0.7071
    // times 1.0 and type 3 gives 0.5412 times 1.3066, so both are again at about -3 dB at w0. Type
    // 4 instead puts each stage at a scaled corner of its own. Type 1 shares the default with
    // unknown types.
    switch (type) {
    case 2: return s / (s + w0) * RefSecondHigh(s, w0, 1.0);
    case 3: return RefSecondHigh(s, w0, 0.541196100146) * RefSecondHigh(s, w0, 1.306562964876);
    case 4: {
        const double wb = w0 / 1.44761713315;
        return s / (s + w0 / 1.32267579991) * RefSecondHigh(s, wb, 0.691046625825);
    }
    default: return RefSecondHigh(s, w0, kRefRoot);
    }
}

} // namespace

// The curve mathematics of the EQ graphs: conversions, prototypes against their
// formulas, the pixel mappings and the thinning of polylines.
class tst_CurveMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is logarithmic with 4608 steps to an octave: 10 Hz is 6091 and 20 Hz is 10699.
    // Since codes are whole numbers, the way back gives a slightly different frequency.
    void codesAndFrequencies_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("back");
        QTest::newRow("20 Hz") << 20.0 << 10699 << 19.9987;
        QTest::newRow("20 kHz") << 20000.0 << 56621 << 19997.66;
        QTest::newRow("10 Hz") << 10.0 << 6091 << 9.9993;
    }
    void codesAndFrequencies()
    {
        QFETCH(double, hz);
        QFETCH(int, code);
        QFETCH(double, back);
        QCOMPARE(FreqToUWORD(hz), code);
        // At 20 kHz one code step is about 3 Hz, so a code that is off by one fails this limit.
        QVERIFY2(std::abs(UWORDToFreq(UWORD(code)) - back) < 0.005, qPrintable(QString::number(UWORDToFreq(code))));
    }

    void bellIsFlatAtZeroAndExactAtItsCentre()
    {
        sCurveAxis axis;
        axis.width = 600;
        std::vector<double> omega;
        std::vector<double> omega2;
        PixelOmegas(axis, omega, omega2);
        // The centre is taken from pixel 300, so omega[300] below falls on it exactly rather than
        // between two columns. The high byte of 0x0800 selects width entry 8.
        const sCurveSection flat = ParametricSection(CURVE_BELL, axis.PixelXToFreq(300), 0, 0x0800);
        for (std::size_t i = 0; i < omega.size(); ++i)
            QVERIFY(std::abs(MagnitudeDb(SectionResponse(flat, omega[i], omega2[i]))) < 1e-9);
        // Gains are in steps of 1/256 dB, so 12 * 256 is 12 dB.
        const sCurveSection boost = ParametricSection(CURVE_BELL, axis.PixelXToFreq(300), 12 * 256, 0x0800);
        QVERIFY(std::abs(MagnitudeDb(SectionResponse(boost, omega[300], omega2[300])) - 12.0) < 1e-9);
        // Column 0 is the 20 Hz end of the axis, far enough from the centre for the boost to have
        // faded.
        QVERIFY(MagnitudeDb(SectionResponse(boost, omega[0], omega2[0])) < 1.0);
    }

    // Each prototype against its formula, column by column and at the corner, an octave
    // and a decade to either side.
    void prototypesFollowTheirFormulas_data()
    {
        QTest::addColumn<int>("kind"); // 0 parametric, 1 high pass
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("width");
        QTest::newRow("bell +9 dB width 0") << 0 << 0 << 9 * 256 << 0x0000;
        // The high byte of the width is the table index, here 12. The low byte, 0x40, must make no
        // difference.
        QTest::newRow("bell -12 dB width 12") << 0 << 0 << -12 * 256 << 0x0C40;
        QTest::newRow("bell +15 dB width 24") << 0 << 0 << 15 * 256 << 0x1880;
        QTest::newRow("unknown type draws a bell") << 0 << 9 << 6 * 256 << 0x0300;
        QTest::newRow("low shelf +12 dB") << 0 << 1 << 12 * 256 << 0;
        QTest::newRow("low shelf -6 dB") << 0 << 1 << -6 * 256 << 0;
        QTest::newRow("high shelf +6 dB") << 0 << 2 << 6 * 256 << 0;
        QTest::newRow("high shelf -15 dB") << 0 << 2 << -15 * 256 << 0;
        // The pass filters get a gain on purpose: their reference formulas do not use it, so a
        // response that did would fail.
        QTest::newRow("low pass") << 0 << 3 << 12 * 256 << 0;
        QTest::newRow("high pass") << 0 << 4 << -12 * 256 << 0;
        QTest::newRow("HPF 12 dB") << 1 << 1 << 0 << 0;
        QTest::newRow("HPF 18 dB") << 1 << 2 << 0 << 0;
        QTest::newRow("HPF 24 dB") << 1 << 3 << 0 << 0;
        QTest::newRow("HPF Bessel 18 dB") << 1 << 4 << 0 << 0;
    }
    void prototypesFollowTheirFormulas()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, gain);
        QFETCH(int, width);
        const UWORD frequency = UWORD(FreqToUWORD(1000));
        // Taken from the code and not from 1000 Hz, so both sides carry the same rounding and it
        // does not eat into the tolerance.
        const double w0 = kRefTwoPi * UWORDToFreq(frequency);
        const double a = std::pow(10.0, gain / 256.0 / 20.0);
        // Picks the reference for this row. The default branch covers both the bell and the
        // unknown type 9, which must draw the same shape.
        auto expected = [&](double omega) {
            const tComplex s(0, omega);
            if (kind == 1)
                return RefDb(RefHighPass(type, s, w0));
            switch (type) {
            case 1: return RefDb(RefLowShelf(s, w0, a));
            case 2: return RefDb(RefHighShelf(s, w0, a));
            case 3: return RefDb(w0 * w0 / (s * s + (w0 / kRefRoot) * s + w0 * w0));
            case 4: return RefDb(RefSecondHigh(s, w0, kRefRoot));
            default: return RefDb(RefBell(PEQ_WIDTH_TABLE[std::size_t(width >> 8)])(s, w0, a));
            }
        };
        auto actual = [&](double omega) {
            if (kind == 1) {
                const auto sections = HighPassSections(type, frequency);
                // The two sections are in series, so their complex responses are multiplied before
                // the conversion to decibels.
                return MagnitudeDb(SectionResponse(sections[0], omega, omega * omega)
                    * SectionResponse(sections[1], omega, omega * omega));
            }
            return MagnitudeDb(
                SectionResponse(ParametricSection(type, frequency, GAIN(gain), UWORD(width)), omega, omega * omega));
        };
        for (double factor : {1.0, 2.0, 0.5, 10.0, 0.1}) {
            const double omega = w0 * factor;
            QVERIFY2(std::abs(actual(omega) - expected(omega)) < 0.02,
                qPrintable(QString("x%1: %2 dB, expected %3").arg(factor).arg(actual(omega)).arg(expected(omega))));
        }
        sCurveAxis axis;
        axis.width = 300;
        std::vector<double> omega;
        std::vector<double> omega2;
        PixelOmegas(axis, omega, omega2);
        for (std::size_t i = 0; i < omega.size(); ++i)
            QVERIFY2(std::abs(actual(omega[i]) - expected(omega[i])) < 0.02, qPrintable(QString("column %1").arg(i)));
    }

    // The shelves take 2 pi twice: at small gains the low shelf's half-gain point lies
    // about pi above its frequency and the high shelf's about pi below, so at the
    // frequency itself both still give nearly the whole gain.
    void shelvesKeepTheirExtraTwoPi()
    {
        const UWORD frequency = UWORD(FreqToUWORD(1000));
        const double w0 = kRefTwoPi * UWORDToFreq(frequency);
        auto db = [](const sCurveSection& section, double omega) {
            return MagnitudeDb(SectionResponse(section, omega, omega * omega));
        };
        const sCurveSection low = ParametricSection(CURVE_LFSHELF, frequency, 256, 0);
        QVERIFY(db(low, w0) > 0.85);
        // A gain of 256 is 1 dB, so a is 1.122 and k is 2 pi w0 / 2.122, about 2.96 w0. The
        // half-gain point is k times the root of a, about 3.14 w0, which is where this line looks
        // for 0.5 dB.
        QVERIFY(std::abs(db(low, w0 * kRefPi) - 0.5) < 0.05);
        const sCurveSection high = ParametricSection(CURVE_HFSHELF, frequency, 256, 0);
        QVERIFY(db(high, w0) > 0.85);
        QVERIFY(std::abs(db(high, w0 / kRefPi) - 0.5) < 0.05);
    }

    void widthBeyondTheTableIsLoggedAndCapped()
    {
        LogCapture log;
        // The index is the high byte, 0x19 or 25, one past the last entry, so entry 24 is used and
        // the miss is logged. 0x1880 below gives 24, still in range.
        QCOMPARE(PeqWidthOfCode(0x1980), PEQ_WIDTH_TABLE[24]);
        QCOMPARE(log.count("Width index out of range 25"), 1);
        QCOMPARE(PeqWidthOfCode(0x1880), 12.022);
        // This lookup takes the code itself as index, not its high byte.
        QCOMPARE(DynEqQOfCode(33), 0.08318083f);
        QCOMPARE(log.count("Width index out of range 33"), 1);
        QCOMPARE(DynEqQOfCode(5), 1.0f);
        // The total stays at two, which shows that the lookups within range log nothing.
        QCOMPARE(log.count(), 2);
    }

    // Types 0 and 5 lie just outside the known range of 1 to 4 and must fall back to the curve of
    // type 1.
    void unknownHighPassTypesDrawTwelveDecibels_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("6 dB (0)") << 0;
        QTest::newRow("5") << 5;
    }
    void unknownHighPassTypesDrawTwelveDecibels()
    {
        QFETCH(int, type);
        LogCapture log;
        const UWORD frequency = UWORD(FreqToUWORD(100));
        const auto sections = HighPassSections(type, frequency);
        const auto twelve = HighPassSections(1, frequency);
        for (double omega : {100.0, 628.0, 5000.0}) {
            const tComplex got = SectionResponse(sections[0], omega, omega * omega)
                * SectionResponse(sections[1], omega, omega * omega);
            const tComplex want
                = SectionResponse(twelve[0], omega, omega * omega) * SectionResponse(twelve[1], omega, omega * omega);
            QCOMPARE(MagnitudeDb(got), MagnitudeDb(want));
        }
        // One line for the single call with the unknown type; the call with type 1 adds none.
        QCOMPARE(log.count(QString("UpdateSPlaneCalculation mHighPassType unknown (%1)").arg(type)), 1);
    }

    void zeroMagnitudeIsMinus80()
    {
        // At omega 0 a high pass has a magnitude of exactly zero, the case where the logarithm has
        // no finite value.
        const sCurveSection highPass = ParametricSection(CURVE_HPASS, 10699, 0, 0);
        QCOMPARE(MagnitudeDb(SectionResponse(highPass, 0, 0)), -80.0);
    }

    // Types 15 to 17 must be flat at 0 dB gain. With gain, the bell gives its full 9 dB at its own
    // w0, and the low shelf gives -6 dB far below its corner and nothing far above it.
    void dynamicEqAllPassBands()
    {
        for (int type : {15, 16, 17}) {
            const sDynEqAllPass flat = DynEqAllPass(type, UWORD(FreqToUWORD(1000)), 5);
            QVERIFY(std::abs(DynEqResponseDb(flat, 0, 6283.0f)) < 1e-4);
        }
        const sDynEqAllPass bell = DynEqAllPass(17, UWORD(FreqToUWORD(1000)), 5);
        QVERIFY(std::abs(DynEqResponseDb(bell, 9, bell.w0) - 9) < 0.01);
        const sDynEqAllPass lowShelf = DynEqAllPass(15, UWORD(FreqToUWORD(1000)), 5);
        QVERIFY(std::abs(DynEqResponseDb(lowShelf, -6, 10.0f) + 6) < 0.01);
        QVERIFY(std::abs(DynEqResponseDb(lowShelf, -6, 1e6f)) < 0.01);
        // A type without a band gives -80 dB, whatever the gain.
        QCOMPARE(DynEqResponseDb(DynEqAllPass(0, 10699, 0), 6, 100), -80.0);
    }

    void dynamicEqAxisRunsFrom20HzTo20kHz()
    {
        std::vector<double> omega;
        std::vector<double> omega2;
        DynEqPixelOmegas(600, omega, omega2);
        // A width of 600 gives 601 columns, since both edges count.
        QCOMPARE(omega.size(), std::size_t(601));
        QVERIFY(std::abs(omega.front() - kRefTwoPi * 20) < 0.01);
        // Relative, because an absolute limit fit for 20 Hz would be far too strict here. It
        // allows about 2 Hz, less than the rounding of an integer code: code 56621 reads back as
        // 19997.66 Hz.
        QVERIFY(std::abs(omega.back() - kRefTwoPi * 20000) / (kRefTwoPi * 20000) < 1e-4);
    }

    void axisMappings()
    {
        sCurveAxis axis;
        // Without a width the mapping returns 0 instead of dividing by it.
        QCOMPARE(axis.PixelXToFreq(10), UWORD(0)); // no width yet
        axis.width = 600;
        QCOMPARE(axis.PixelXToFreq(0), UWORD(10699));
        QCOMPARE(axis.PixelXToFreq(600), UWORD(56621));
        QCOMPARE(axis.PixelXToFreq(5000), UWORD(56621));
        // Whole-number division: 45922 / 600 is 76, so pixel 1 is code 10775.
        QCOMPARE(axis.PixelXToFreq(1), UWORD(10699 + 45922 / 600));
        QCOMPARE(axis.FreqToPixelX(56621), 600.0f);
        QCOMPARE(axis.FreqToPixelX(10699 + 45922 / 2), 300.0f);
        QCOMPARE(axis.DbToPixelY(0), 163.0f);
        // One decibel is 8.125 pixels and y grows downwards: 163 - 12 * 8.125 = 65.5.
        QCOMPARE(axis.DbToPixelY(12), 65.5f);
        QCOMPARE(axis.PixelYToGain(0), GAIN(5120));
        // Pixel 1000 would be about -103 dB, so the result is held at -20 dB, or -5120.
        QCOMPARE(axis.PixelYToGain(1000), GAIN(-5120));
        // Not an exact inverse of DbToPixelY: 0 dB lies at 163, yet pixel 163 reads back as 20 -
        // 20.06 dB, which truncates to -15 steps.
        QCOMPARE(axis.PixelYToGain(163), GAIN(int((20 - 163 / 8.125) * 256)));
        // A very wide graph: the products do not overflow.
        axis.width = 200000;
        // 45922 * 65535 is about 3.0 billion, more than a signed 32-bit integer holds, hence the
        // 64-bit product.
        QCOMPARE(axis.PixelXToFreq(65535), UWORD(10699 + qint64(45922) * 65535 / 200000));
        QCOMPARE(axis.FreqToPixelX(56621), 200000.0f);
    }

    // Points on a straight run are dropped, while both end points stay: 301 points in line shrink
    // to two.
    void simplifyKeepsOnlyWhatBends()
    {
        tPolyline straight;
        for (int i = 0; i <= 300; ++i)
            straight.emplace_back(i, 0.5 * i + 3);
        const tPolyline ends = SimplifyPolyline(straight);
        QCOMPARE(ends.size(), std::size_t(2));
        QCOMPARE(ends.front(), straight.front());
        QCOMPARE(ends.back(), straight.back());

        // The middle point is 0.09 off the line between its neighbours and goes; the next line has
        // 0.11 and keeps it. The limit lies between the two.
        QCOMPARE(SimplifyPolyline({{0, 0}, {5, 0.09}, {10, 0}}).size(), std::size_t(2));
        QCOMPARE(SimplifyPolyline({{0, 0}, {5, 0.11}, {10, 0}}).size(), std::size_t(3));
        const tPolyline two = {{0, 0}, {1, 5}};
        QCOMPARE(SimplifyPolyline(two), two);
        // A bend survives with its corner.
        const tPolyline corner = SimplifyPolyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}, {6, 9}});
        QVERIFY(std::find(corner.begin(), corner.end(), QPointF(3, 0)) != corner.end());
        QCOMPARE(corner.size(), std::size_t(3));
    }

    // Spot checks at chosen entries: a changed, missing or shifted value in these tables would
    // alter the drawn curves without any other error.
    void tables()
    {
        QCOMPARE(PEQ_WIDTH_TABLE.front(), 0.92);
        QCOMPARE(DYNEQ_WIDTH_TABLE[17], 1.781);
        QCOMPARE(MBC_RATIO_TABLE[1], 0.0243902f);
        QCOMPARE(MBC_RATIO_TABLE.back(), 0.95f);
        QCOMPARE(kCurveTwoPi, 6.283185308);
        QCOMPARE(kCurveTwoPiF, 6.2831855f);
        QCOMPARE(DefaultFreqLabelTexts().at(4), QStringLiteral("1k"));
        QCOMPARE(DefaultPeqGainLinesDb().front(), 20);
        QCOMPARE(DefaultMbcGainLinesDb().size(), std::size_t(5));
    }
};

QTEST_MAIN(tst_CurveMath)
#include "tst_curvemath.moc"
