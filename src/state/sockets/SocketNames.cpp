/*
 * Supplies the display texts for sockets, from a table of numbers generated on first use and from
 * fixed tables for the named sockets. Low local sockets take generated numbers, and the ones above
 * them index a tail table after the count of numbered sockets is subtracted. Callers may keep the
 * pointers, because all the texts have static storage.
 */
#include "state/sockets/SocketNames.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr UWORD kNumberedNames = 128;
constexpr UWORD kLocalSourceNames = 59;
constexpr UWORD kLocalSinkNames = 42;
constexpr UWORD kNumberedLocalSources = 48;
constexpr UWORD kNumberedLocalSinks = 32;

struct sNumberTexts
{
    // Sized for the longest texts with their terminating zero: "128" needs 4 bytes and "127/128"
    // needs 8.
    char number[kNumberedNames][4];
    char pair[kNumberedNames / 2][8];
};

const sNumberTexts& NumberTexts()
{
    // A function-local static is initialised once even when several threads make the first call,
    // and it is const afterwards, so reading needs no lock.
    static const sNumberTexts texts = [] {
        sNumberTexts t {};
        for (int n = 0; n < kNumberedNames; ++n)
            std::snprintf(t.number[n], sizeof t.number[n], "%d", n + 1);
        for (int p = 0; p < kNumberedNames / 2; ++p)
            std::snprintf(t.pair[p], sizeof t.pair[p], "%d/%d", 2 * p + 1, 2 * p + 2);
        return t;
    }();
    return texts;
}

// For a stereo pair the left row carries the short name of both sides and the right row has an
// empty one.
struct sNamePair
{
    const char* longName;
    const char* shortName;
};

// Row 0 is socket 48. The fixed size rejects a surplus row at compile time, but a missing one
// would leave null pointers, so rows and counts must change together.
constexpr sNamePair kLocalSourceTail[kLocalSourceNames - kNumberedLocalSources] = {
    {"ST1L", "ST1"},
    {"ST1R", ""},
    {"ST2L", "ST2"},
    {"ST2R", ""},
    {"ST3L", "ST3"},
    {"ST3R", ""},
    {"ST4L", "ST4"},
    {"ST4R", ""},
    {"ST5L", "ST5"},
    {"ST5R", ""},
    {"Talk", "Talk"},
};

// Row 0 is socket 32, the first after the numbered outputs.
constexpr sNamePair kLocalSinkTail[kLocalSinkNames - kNumberedLocalSinks] = {
    {"A", "A/B"},
    {"B", ""},
    {"ST2L", "ST2"},
    {"ST2R", ""},
    {"ST3L", "ST3"},
    {"ST3R", ""},
    {"ST4L", "ST4"},
    {"ST4R", ""},
    {"AES L", "AES"},
    {"AES R", ""},
};

// Indexed directly by socket number. The size follows from the rows, and MonitorOutputName takes
// its limit from it.
constexpr sNamePair kMonitorOutputs[] = {
    {"PAFL L", "PAFL"},
    {"PAFL R", ""},
    {"Listen L", "Listen"},
    {"Listen R", ""},
    {"Listen M", ""},
    {"Talkback", ""},
};

const char* Pick(const sNamePair& pair, bool shortName)
{
    return shortName ? pair.shortName : pair.longName;
}

} // namespace

const char* NumberName(UWORD number)
{
    // Numbers start at 1, so 0 must be turned away before the subtraction below.
    if (number < 1 || number > kNumberedNames)
        return "";
    return NumberTexts().number[number - 1];
}

const char* PairShortName(UWORD position)
{
    // Position 2 gives pair 1, "3/4"; position 3 is the right side of that pair and stays empty.
    if (position % 2 != 0 || position >= kNumberedNames)
        return "";
    return NumberTexts().pair[position / 2];
}

const char* LocalSourceName(UWORD socket, bool shortName)
{
    // Socket 6 is "7" with the short name "7/8"; socket 7 is "8" with an empty short name.
    if (socket < kNumberedLocalSources)
        return shortName ? PairShortName(socket) : NumberName(socket + 1);
    if (socket < kLocalSourceNames)
        return Pick(kLocalSourceTail[socket - kNumberedLocalSources], shortName);
    return "";
}

const char* LocalSinkName(UWORD socket, bool shortName)
{
    if (socket < kNumberedLocalSinks)
        return shortName ? PairShortName(socket) : NumberName(socket + 1);
    if (socket < kLocalSinkNames)
        return Pick(kLocalSinkTail[socket - kNumberedLocalSinks], shortName);
    return "";
}

const char* MonitorOutputName(UWORD socket, bool shortName)
{
    if (socket < std::size(kMonitorOutputs))
        return Pick(kMonitorOutputs[socket], shortName);
    return "";
}
