/*
 * Each value takes one path: StringForValue picks a converter by unit, the converter scales the
 * value and fits it to the wanted decimals, and cUnitsText joins digits and suffix. Signed scales
 * put zero at 32768, with 256 counts to a dB or a degree and 16 to an FX step. Units differ in
 * whether they floor, truncate or round, and that decides the last digit shown. The small methods
 * at the end convert between raw and real numbers without making text, and the object keeps no
 * state between calls.
 */
#include "shell/UnitsHelper.h"

#include "core/protocol/Conversions.h"
#include "core/Logger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The number a value of the gain units stands for, in dB.
double UnitsGain(int value)
{
    // Only the low 16 bits count: 0x8000 is 0 dB and 0x8A00 is 10 dB. A nonzero value whose low
    // bits are all 0, such as 65536, gets the same gain as code 1.
    const int low = value & 0xFFFF;
    if (low == 0 && value != 0)
        return -127.99609375;
    return SWORD(low - 0x8000) / 256.0;
}

// An FX parameter's step: (value - 32768) / 16, toward zero (wide enough for any int).
long long UnitsStep(int value)
{
    // Division toward zero makes step 0 almost twice as wide as the others: 32753 to 32783 all
    // give 0.
    return (static_cast<long long>(value) - 32768) / 16;
}

// A negative exponent gives a fraction, so -1 yields 0.1 and a floor with it works in tens: 23
// becomes 20.
double UnitsPower(int exponent)
{
    static constexpr std::array<double, 10> kPowers {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return exponent >= 0 && exponent < int(kPowers.size()) ? kPowers[std::size_t(exponent)] : std::pow(10.0, exponent);
}

// From this size on a double has no fractional bits, so scaling and dividing back could only
// disturb its last digits.
constexpr double kUnitsNoRounding = 4503599627370496.0; // 2^52

// Goes down, not toward zero: -1.25 with c = 10 becomes -1.3, where truncation would give -1.2.
double UnitsFloor(double x, double c)
{
    return std::fabs(x * c) >= kUnitsNoRounding ? x : std::floor(x * c) / c;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3 with c = 1.
double UnitsRound(double x, double c)
{
    return std::fabs(x * c) >= kUnitsNoRounding ? x : std::round(x * c) / c;
}

// Truncation toward zero in single precision: to an integer for 0 decimals, to the
// decimals for 1 to 3, unchanged otherwise.
float UnitsTruncate(float x, int exponent)
{
    if (exponent == 0)
        return std::trunc(x);
    // Such values pass through uncut, so the last digit then comes from the rounding in Number.
    if (exponent < 1 || exponent > 3)
        return x;
    const float c = float(UnitsPower(exponent));
    return std::fabs(x * c) >= float(kUnitsNoRounding) ? x : std::trunc(x * c) / c;
}

// The result text built in Latin-1 on the stack (the micro and degree signs are
// Latin-1 characters), so a call allocates only the QString it returns.
class cUnitsText
{
public:
    // Fixed-point with the decimals (none below 0); a zero keeps no minus sign.
    cUnitsText& Number(double x, int decimals)
    {
        decimals = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
        const std::size_t start = mLength;
        // The same digits as printf's "%.*f", without its format parsing.
        const auto [end, error] = std::to_chars(
            mBuffer.data() + mLength, mBuffer.data() + mBuffer.size() - 1, x, std::chars_format::fixed, decimals);
        if (error == std::errc())
            mLength = std::size_t(end - mBuffer.data());
        else // too long for the buffer: cut, as printf does
            Append(std::snprintf(mBuffer.data() + mLength, Room(), "%.*f", decimals, x));
        // A small negative number can print as zero: -0.04 with one decimal comes out as "-0.0"
        // and is turned into "0.0". The scan starts at this number's own first character, so text
        // added earlier is left alone.
        if (mBuffer[start] == '-') {
            bool zero = true;
            for (std::size_t i = start + 1; i < mLength && zero; ++i)
                zero = mBuffer[i] == '0' || mBuffer[i] == '.';
            if (zero) {
                std::memmove(mBuffer.data() + start, mBuffer.data() + start + 1, mLength - start - 1);
                --mLength;
            }
        }
        return *this;
    }
    // Digits that don't fit leave the text unchanged, whereas Number cuts them.
    cUnitsText& Integer(long long value)
    {
        const auto [end, error] = std::to_chars(mBuffer.data() + mLength, mBuffer.data() + mBuffer.size() - 1, value);
        if (error == std::errc())
            mLength = std::size_t(end - mBuffer.data());
        return *this;
    }
    // Each part at least two digits, zero-filled.
    cUnitsText& Clock(unsigned hours, unsigned minutes, unsigned seconds)
    {
        return TwoDigits(hours).Text(":").TwoDigits(minutes).Text(":").TwoDigits(seconds);
    }
    cUnitsText& TwoDigits(unsigned value)
    {
        if (value < 10)
            Text("0");
        return Integer(value);
    }
    cUnitsText& Text(const char* text)
    {
        // mLength never exceeds 511, so Room() is at least 1 and the subtraction can't wrap. Text
        // that doesn't fit is cut.
        const std::size_t length = std::min(std::strlen(text), Room() - 1);
        std::memcpy(mBuffer.data() + mLength, text, length);
        mLength += length;
        return *this;
    }
    // The length alone marks the end, because to_chars and memcpy add no terminator here.
    QString Result() const { return QString::fromLatin1(mBuffer.data(), qsizetype(mLength)); }

private:
    // More decimals than a double holds digits only add zeros.
    static constexpr int kMaxDecimals = 340;
    std::size_t Room() const { return mBuffer.size() - mLength; }
    void Append(int written)
    {
        // snprintf returns the length it wanted, not the length it wrote, so the cap keeps mLength
        // inside the buffer. A negative return means an error and adds nothing.
        if (written > 0)
            mLength = std::min(mBuffer.size() - 1, mLength + std::size_t(written));
    }

    std::array<char, 512> mBuffer {};
    std::size_t mLength = 0;
};

QString UnitsNumber(double x, int decimals, const char* suffix)
{
    return cUnitsText().Number(x, decimals).Text(suffix).Result();
}

const char* const kUnitsMicroSeconds = " \xb5s";
// The literal is split because a hex escape swallows every hex digit after it, and both C and F
// are hex digits.
const char* const kUnitsCelsius = "\xb0"
                                  "C";
const char* const kUnitsFahrenheit = "\xb0"
                                     "F";

QString UnitsFrequency(int value)
{
    const double hz = UWORDToFreq(UWORD(value));
    // The range is chosen on the rounded value so that the text doesn't spill over its range:
    // 999.6 Hz reads "1.00 kHz", not "1000 Hz".
    const double rounded = std::round(hz);
    if (rounded >= 10000)
        return UnitsNumber(hz / 1000, 1, " kHz");
    if (rounded >= 1000)
        return UnitsNumber(hz / 1000, 2, " kHz");
    if (rounded >= 100)
        return UnitsNumber(hz, 0, " Hz");
    return UnitsNumber(hz, 1, " Hz");
}

// Unit and decimals follow from the raw code, not from the computed time. As the code rises, each
// unit goes through two, one and no decimals before the next larger unit starts at two again.
QString UnitsTime(int value)
{
    const double t = UWORDToTime(UWORD(value));
    if (value > 47662)
        return UnitsNumber(t, 0, " s");
    if (value > 41704)
        return UnitsNumber(t, 1, " s");
    if (value > 35746)
        return UnitsNumber(t, 2, " s");
    if (value > 29789)
        return UnitsNumber(t * 1000, 0, " ms");
    if (value > 23831)
        return UnitsNumber(t * 1000, 1, " ms");
    if (value > 17873)
        return UnitsNumber(t * 1000, 2, " ms");
    if (value > 11915)
        return UnitsNumber(t * 1e6, 0, kUnitsMicroSeconds);
    // This bound is inclusive, unlike the ones above: 5958 already gets one decimal, while 11915
    // still has one and 11916 has none.
    if (value >= 5958)
        return UnitsNumber(t * 1e6, 1, kUnitsMicroSeconds);
    return UnitsNumber(t * 1e6, 2, kUnitsMicroSeconds);
}

// The position is the step, so the order must stay: raw 32768 gives the first entry, 32784 the
// second and 33280 the last.
const std::array<QString, 33> kUnitsDynEqWidths {QStringLiteral("2.25 oct"), QStringLiteral("2.1 oct"),
    QStringLiteral("1.9 oct"), QStringLiteral("1.7 oct"), QStringLiteral("1.5 oct"), QStringLiteral("1.4 oct"),
    QStringLiteral("1.27 oct"), QStringLiteral("1.2 oct"), QStringLiteral("1.12 oct"), QStringLiteral("1.1 oct"),
    QStringLiteral("1.05 oct"), QStringLiteral("1 oct"), QStringLiteral(".97 oct"), QStringLiteral(".94 oct"),
    QStringLiteral(".9 oct"), QStringLiteral(".88 oct"), QStringLiteral(".86 oct"), QStringLiteral(".8 oct"),
    QStringLiteral(".78 oct"), QStringLiteral("3/4 oct"), QStringLiteral(".7 oct"), QStringLiteral("2/3 oct"),
    QStringLiteral(".62 oct"), QStringLiteral(".55 oct"), QStringLiteral(".45 oct"), QStringLiteral(".38 oct"),
    QStringLiteral("1/3 oct"), QStringLiteral(".28 oct"), QStringLiteral("1/4 oct"), QStringLiteral(".2 oct"),
    QStringLiteral("1/6 oct"), QStringLiteral(".15 oct"), QStringLiteral("1/9 oct")};

// Also indexed by step: raw 33120 is step 22 and gives "2.0 :1", and raw 33600 is step 52, the
// last entry.
const std::array<QString, 53> kUnitsCompRatios {QStringLiteral("1 :1"), QStringLiteral("1.02 :1"),
    QStringLiteral("1.05 :1"), QStringLiteral("1.07 :1"), QStringLiteral("1.1 :1"), QStringLiteral("1.12 :1"),
    QStringLiteral("1.15 :1"), QStringLiteral("1.17 :1"), QStringLiteral("1.2 :1"), QStringLiteral("1.25 :1"),
    QStringLiteral("1.3 :1"), QStringLiteral("1.35 :1"), QStringLiteral("1.4 :1"), QStringLiteral("1.45 :1"),
    QStringLiteral("1.5 :1"), QStringLiteral("1.55 :1"), QStringLiteral("1.6 :1"), QStringLiteral("1.65 :1"),
    QStringLiteral("1.7 :1"), QStringLiteral("1.75 :1"), QStringLiteral("1.8 :1"), QStringLiteral("1.9 :1"),
    QStringLiteral("2.0 :1"), QStringLiteral("2.1 :1"), QStringLiteral("2.2 :1"), QStringLiteral("2.3 :1"),
    QStringLiteral("2.4 :1"), QStringLiteral("2.5 :1"), QStringLiteral("2.6 :1"), QStringLiteral("2.8 :1"),
    QStringLiteral("3.0 :1"), QStringLiteral("3.2 :1"), QStringLiteral("3.4 :1"), QStringLiteral("3.6 :1"),
    QStringLiteral("3.8 :1"), QStringLiteral("4.0 :1"), QStringLiteral("4.2 :1"), QStringLiteral("4.4 :1"),
    QStringLiteral("4.6 :1"), QStringLiteral("4.8 :1"), QStringLiteral("5.0 :1"), QStringLiteral("5.2 :1"),
    QStringLiteral("5.5 :1"), QStringLiteral("6 :1"), QStringLiteral("6.5 :1"), QStringLiteral("7 :1"),
    QStringLiteral("7.5 :1"), QStringLiteral("8 :1"), QStringLiteral("9 :1"), QStringLiteral("10 :1"),
    QStringLiteral("12 :1"), QStringLiteral("16 :1"), QStringLiteral("20 :1")};

// The entry at the value's step read as an unsigned 16-bit number; empty past the end.
template <std::size_t N>
QString UnitsTableEntry(int value, const std::array<QString, N>& table)
{
    // The unsigned cast also sends negative steps past the end: raw 32752 is step -1, which
    // becomes 65535 and gives an empty text.
    const UWORD index = UWORD(UnitsStep(value));
    return index < N ? table[index] : QString();
}

// The shelf table is the width table with "Shelf" first.
QString UnitsShelfWidth(int value)
{
    if (UWORD(UnitsStep(value)) == 0)
        return QStringLiteral("Shelf");
    return UnitsTableEntry(value, kUnitsDynEqWidths);
}

QString UnitsGainText(int value, cUnitsHelper::eUnit unit, int exponent)
{
    if (exponent < 0)
        return QStringLiteral("INVALID");
    if (value == 0)
        return QStringLiteral("-Inf dB");
    double x = UnitsGain(value);
    // Must come before the floor: raw 32767 is -0.0039 dB, which would floor to -0.1 at one
    // decimal but reads "0.0 dB" here. The window covers 53 codes on either side of 32768.
    if (unit == cUnitsHelper::GAIN_OFFSET_DB_FORCE_ZERO && x > -0.21 && x < 0.21)
        x = 0;
    x = UnitsFloor(x, UnitsPower(exponent));
    return UnitsNumber(x, exponent, unit == cUnitsHelper::GAIN_OFFSET_DB_NO_UNITS ? "" : " dB");
}

QString UnitsTzGainText(int value, cUnitsHelper::eUnit unit, int exponent)
{
    if (exponent < 0)
        return QStringLiteral("INVALID");
    if (value == 0)
        return QStringLiteral("-Inf dB");
    float x = UnitsTruncate(float(UnitsGain(value)), exponent);
    // The 20 dB come off after truncation, and the order shows: 10.5 dB without decimals becomes
    // 10 and then -10, while subtracting first would give -9.5 and then -9.
    if (unit == cUnitsHelper::PADDED_GAIN_OFFSET_DB_TZ_ROUNDING)
        x -= 20;
    return UnitsNumber(x, exponent, " dB");
}

// Samples at 96 kHz in milliseconds.
double UnitsDelayMs(int value)
{
    return value / 96000.0 * 1000.0;
}

// A double truncated toward zero into 16 bits (modulo 65536); off the scale, 0.
UWORD UnitsWord(double x)
{
    // Written as a negated comparison so that NaN fails it too. The limit lies just below 2^63,
    // which keeps the cast to long long defined. Within it, 65537.9 gives 1 and -1.5 gives 65535.
    if (!(std::fabs(x) < 9.2e18))
        return 0;
    return UWORD(static_cast<long long>(x));
}

} // namespace

cUnitsHelper::cUnitsHelper(QObject* parent)
    : QObject(parent)
{}

cUnitsHelper::~cUnitsHelper() = default;

QString cUnitsHelper::getStringForValue(int Value, eUnit Unit, int Exponent) const
{
    return StringForValue(Value, Unit, Exponent);
}

QString cUnitsHelper::getStringForValue(int Value, eUnit Unit, int Exponent, const QStringList& StringList) const
{
    if (Unit != STRING_ARRAY)
        return StringForValue(Value, Unit, Exponent);
    // The value is used directly as the list index, without the 32768 offset of the table units.
    if (Value < 0 || Value >= StringList.size()) {
        BRIO_LOG_ERROR("STRING_ARRAY - Out of range");
        return QString();
    }
    return StringList.at(Value);
}

QString cUnitsHelper::StringForValue(int value, eUnit unit, int exponent)
{
    switch (unit) {
    case NO_UNITS:
        return cUnitsText().Integer(value).Result();
    case GAIN_OFFSET_DB:
    case GAIN_OFFSET_DB_NO_UNITS:
    case GAIN_OFFSET_DB_FORCE_ZERO:
        return UnitsGainText(value, unit, exponent);
    case GAIN_OFFSET_DB_TZ_ROUNDING:
    case PADDED_GAIN_OFFSET_DB_TZ_ROUNDING:
        return UnitsTzGainText(value, unit, exponent);
    case FREQ_HZ:
        return UnitsFrequency(value);
    case FX_FREQ_L20HZ_OFF:
        // Codes up to 10698 lie below 20 Hz.
        return value <= 10698 ? QStringLiteral("Off") : UnitsFrequency(value);
    case TIME_SEC:
        return UnitsTime(value);
    case TIME_SEC_ONLY:
        return UnitsNumber(UWORDToTime(UWORD(value)), exponent, " s");
    case TIME_HHMMSS: {
        // The value is in milliseconds and is rounded to the nearest second: 1499 gives 00:00:01
        // and 1500 gives 00:00:02. Hours are not wrapped at 24.
        const unsigned seconds = (unsigned(value) + 500u) / 1000u;
        return cUnitsText().Clock(seconds / 3600, (seconds / 60) % 60, seconds % 60).Result();
    }
    case DELAY_TIME_MS:
        return UnitsNumber(UnitsFloor(UnitsDelayMs(value), UnitsPower(exponent)), exponent, " ms");
    case DELAY_TIME_SAMPLES:
        return cUnitsText().Integer(value).Text(" S").Result();
    case DELAY_TIME_QUARTER_MS: {
        // Rounds to the nearest quarter first, then cuts to the decimals: 168 samples are 1.75 ms
        // and read "1.7 ms" at one decimal.
        const float quarters = float(std::round(UnitsDelayMs(value) * 4) * 0.25);
        return UnitsNumber(UnitsTruncate(quarters, exponent), exponent, " ms");
    }
    case DISTANCE_FEET:
        // For both distance units the exponent is a factor, not a number of decimals: it acts as a
        // speed in metres per second, and two decimals are fixed. 48000 samples with 340 give
        // 170.00 m.
        return UnitsNumber(UnitsFloor(value / 96000.0 * exponent * 3.28, 100), 2, " ft");
    case DISTANCE_METERS:
        return UnitsNumber(UnitsFloor(value / 96000.0 * exponent, 100), 2, " m");
    case TEMP_CELCIUS:
        // Floored to a whole degree, so the decimal shown is always 0: raw 38500 is about 22.39
        // and reads 22.0.
        return UnitsNumber(std::floor((double(value) - 32768) / 256.0), 1, kUnitsCelsius);
    case TEMP_FARENHEIT:
        // Converts before flooring: raw 38500 gives 72.0, while starting from the floored 22
        // degrees would give 71.
        return UnitsNumber(std::floor(1.8 * (double(value) - 32768) / 256.0 + 32), 1, kUnitsFahrenheit);
    case STRING_ARRAY:
        // The texts are in the list that only the other overload receives, so this path gives an
        // empty string without logging.
        return QString();
    case FX_LINEAR_OFFSET:
        // Without decimals the step is cut toward zero, with decimals it is floored: raw 32745 is
        // -1.4375 and reads "-1" or, at one decimal, "-1.5".
        if (exponent == 0)
            return cUnitsText().Integer(SWORD(UnitsStep(value))).Result();
        return UnitsNumber(UnitsFloor(float((double(value) - 32768) * 0.0625), UnitsPower(exponent)), exponent, "");
    case FX_LINEAR_OFFSET_HALFDB:
        if (exponent == 0)
            return cUnitsText().Integer(SWORD(UnitsStep(value) / 2)).Result();
        // Halves the whole step, so sixteenths are already gone: raw 32816 is step 3 and reads
        // "1.5" at one decimal, but "1" without decimals.
        return UnitsNumber(UnitsFloor(double(UnitsStep(value)) * 0.5, UnitsPower(exponent)), exponent, "");
    case FX_LINEAR_OFFSET_TIME_MS:
        return UnitsNumber(double(UnitsStep(value)), exponent, " ms");
    case FX_GAIN_M40DB_OFF: {
        const float x = float(UnitsGain(value));
        // The exact comparison works because a float holds every multiple of 1/256 in this range.
        // Only the low word 22528 reads "Off"; one code lower is -40.0039 and is shown as a
        // number.
        if (x == -40.0f)
            return QStringLiteral("Off");
        return UnitsNumber(UnitsRound(x, UnitsPower(exponent)), exponent, " dB");
    }
    case FX_DYNEQ_WIDTHS:
        return UnitsTableEntry(value, kUnitsDynEqWidths);
    case FX_DYNEQ_WIDTHS_SHELF:
        return UnitsShelfWidth(value);
    case FX_MULTI_B_COMP_RATIO:
        return UnitsTableEntry(value, kUnitsCompRatios);
    case SCENE_XFADE_TIME:
        // Milliseconds to seconds: 1500 reads "1.5 s" at one decimal.
        return UnitsNumber(float(value) / 1000, exponent, " s");
    case NUMBER_OF_UNIT_TYPES:
        break;
    }
    // Reached by the count enumerator and by numbers outside the enum.
    BRIO_LOG_ERROR("VoUnitsHelper unhandled unit: %d", int(unit));
    return QString();
}

double cUnitsHelper::uwordToTime(UWORD Value) const
{
    return UWORDToTime(Value);
}

UWORD cUnitsHelper::timeToUWORD(double Time) const
{
    return UWORD(TimeToUWORD(Time));
}

UWORD cUnitsHelper::delayTimeToUWORD(double Time) const
{
    // Seconds to samples at 96 kHz: 0.5 gives 48000. The largest count that fits is 65535, about
    // 0.68 s.
    return UnitsWord(Time * 96000);
}

UWORD cUnitsHelper::fxToOffset(SWORD SVal) const
{
    // Steps from -2048 to 2047 fit the 16 bits and come back unchanged through fxToSigned: 3
    // becomes 32816 and then 3 again.
    return UWORD(SVal * 16 + 0x8000);
}

SWORD cUnitsHelper::fxToSigned(UWORD Value) const
{
    // Drops what lies between two steps, so 32830 gives 3, and fxToOffset turns that into 32816.
    return SWORD(UnitsStep(Value));
}
