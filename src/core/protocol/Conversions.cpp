#include "core/protocol/Conversions.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kCodesPerOctave = 4608.0;
constexpr double kLog10Of2 = 0.3010299956639812;
constexpr double kDecadesPerCode = 0.0001678466796875; // 11 / 65536
constexpr double kMicrosecond = 0.000001;

// Truncates toward zero. A NaN (negative input) gives 0 and an infinite one (zero or
// infinite input) the nearest int limit, so no input reaches an undefined conversion.
int truncateCode(double code)
{
    if (std::isnan(code))
        return 0;
    if (code <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (code >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(code);
}

} // namespace

double UWORDToFreq(UWORD code)
{
    return 4.0 * std::pow(2.0, code / kCodesPerOctave);
}

int FreqToUWORD(double hz)
{
    return truncateCode(std::log10(hz * 0.25) / kLog10Of2 * kCodesPerOctave);
}

double UWORDToTime(UWORD code)
{
    if (code == 0)
        return 0.0;
    return std::pow(10.0, (code - 1) * kDecadesPerCode) * kMicrosecond;
}

int TimeToUWORD(double seconds)
{
    if (seconds == 0.0)
        return 0;
    return truncateCode(std::log10(seconds / kMicrosecond) / kDecadesPerCode + 1.0);
}
