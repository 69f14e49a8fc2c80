#include "mirror/users/PasswordLongId.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kPasswordLength = 16;
constexpr std::size_t kGroups = 4;

// One residue field of the folded word: the prime and where its residue lives.
struct sResidueField
{
    ULONG prime;
    unsigned shift;
    unsigned width;
};

// Fields of 2, 3, 5, 9 and 12 bits at bits 0-1, 2-4, 5-9, 10-18 and 20-31; bit 19
// is the parity bit.
constexpr sResidueField kFields[] = {
    {3, 0, 2},
    {7, 2, 3},
    {29, 5, 5},
    {509, 10, 9},
    {4091, 20, 12},
};
constexpr unsigned kParityBit = 19;
constexpr ULONG kParityRun = 0x0003FFF8; // bits 3 to 17

// The two exchanges of the permutation: the bits of a mask trade places with the
// bits the given distance above them.
constexpr ULONG kExchangeMask1 = 0x0030C00F;
constexpr unsigned kExchangeDistance1 = 10;
constexpr ULONG kExchangeMask2 = 0x01010404;
constexpr unsigned kExchangeDistance2 = 3;

// An odd parity of the first set swaps the two halves; of the second, the 4-bit
// fields at bits 0-3 and 16-19.
constexpr ULONG kHalvesParitySet = 0x0F0000F0;
constexpr ULONG kNibblesParitySet = 0x00F00F00;
constexpr ULONG kNibbleMask = 0x0000000F;
constexpr unsigned kNibbleDistance = 16;

constexpr bool ExchangeFits(ULONG mask, unsigned distance)
{
    return (mask & (mask << distance)) == 0 && (mask >> (32 - distance)) == 0;
}
static_assert(ExchangeFits(kExchangeMask1, kExchangeDistance1));
static_assert(ExchangeFits(kExchangeMask2, kExchangeDistance2));
static_assert(ExchangeFits(kNibbleMask, kNibbleDistance));
static_assert(__builtin_popcount(kHalvesParitySet) == 8 && __builtin_popcount(kNibblesParitySet) == 8);

constexpr bool FieldsFit()
{
    for (const sResidueField& field : kFields) {
        if (field.prime >= (1u << field.width))
            return false;
    }
    return true;
}
static_assert(FieldsFit());

ULONG FieldMask(const sResidueField& field)
{
    return ((ULONG(1) << field.width) - 1) << field.shift;
}

ULONG Field(ULONG word, const sResidueField& field)
{
    return (word & FieldMask(field)) >> field.shift;
}

// The residue word of the 48-bit number high * 2^32 + middle * 2^16.
ULONG ResidueWord(UWORD high, UWORD middle)
{
    ULONG word = 0;
    for (const sResidueField& field : kFields) {
        const std::uint64_t weight16 = (std::uint64_t(1) << 16) % field.prime;
        const std::uint64_t weight32 = (weight16 * weight16) % field.prime;
        const std::uint64_t residue = (high * weight32 + middle * weight16) % field.prime;
        word |= ULONG(residue) << field.shift;
    }
    return word;
}

ULONG MultiplyResidues(ULONG a, ULONG b)
{
    ULONG word = 0;
    for (const sResidueField& field : kFields)
        word |= ((Field(a, field) * Field(b, field)) % field.prime) << field.shift;
    return word;
}

bool OddParity(ULONG bits)
{
    return (__builtin_popcount(bits) & 1) != 0;
}

ULONG Exchange(ULONG word, ULONG mask, unsigned distance)
{
    const ULONG t = ((word >> distance) ^ word) & mask;
    return word ^ t ^ (t << distance);
}

} // namespace

ULONG PasswordToLongId(const char* text)
{
    return PasswordToLongId(text, text ? std::strlen(text) : 0);
}

ULONG PasswordToLongId(const char* text, std::size_t length)
{
    signed char padded[kPasswordLength];
    for (std::size_t i = 0; i < kPasswordLength; ++i)
        padded[i] = (text && i < length) ? static_cast<signed char>(text[i]) : ' ';

    ULONG groups[kGroups];
    for (std::size_t g = 0; g < kGroups; ++g) {
        const signed char* c = padded + 4 * g;
        const UWORD high = UWORD(int(c[0]) + 256 * int(c[1]));
        const UWORD middle = UWORD(int(c[2]) + 256 * int(c[3]));
        groups[g] = ResidueWord(high, middle);
    }
    ULONG value = MultiplyResidues(MultiplyResidues(groups[0], groups[1]), MultiplyResidues(groups[2], groups[3]));

    if (OddParity(value & kParityRun))
        value |= ULONG(1) << kParityBit;

    value = ((value & 0x55555555u) << 1) | ((value >> 1) & 0x55555555u);
    value = Exchange(value, kExchangeMask1, kExchangeDistance1);
    value = Exchange(value, kExchangeMask2, kExchangeDistance2);

    if (OddParity(value & kHalvesParitySet))
        value = (value << 16) | (value >> 16);
    if (OddParity(value & kNibblesParitySet))
        value = Exchange(value, kNibbleMask, kNibbleDistance);
    return value;
}
