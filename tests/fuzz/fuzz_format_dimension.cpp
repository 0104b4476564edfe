// FormatDimension on any positive finite x87 extended value, subnormals included: the text is
// ASCII digits, the separator, exactly one digit and "m", and it is the text MPFR's own decimal
// conversion gives for the same value.
//
// The input's first ten bytes are the value's bit pattern: a 64-bit significand, then 15 bits
// of biased exponent (the sign bit is ignored). The whole exponent range is used; the texts of
// the largest values have nearly 5000 digits, which still formats quickly.

#include "geometry/dimensions.h"
#include "mpfr_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kMaxBiasedExponent = 0x7fff; // infinities and NaNs
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

bool isDimensionText(const std::string& text, char separator)
{
    // digits, separator, one digit, "m"
    const std::size_t n = text.size();
    if (n < 4 || text[n - 1] != 'm' || text[n - 3] != separator)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(text[n - 2]))
        return false;
    for (std::size_t i = 0; i + 3 < n; ++i)
        if (!digit(text[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    std::uint64_t significand = 0;
    std::uint16_t exponentBits = 0;
    std::memcpy(&significand, data, sizeof significand);
    std::memcpy(&exponentBits, data + 8, sizeof exponentBits);
    const int biasedExponent = exponentBits & 0x7fff;
    if (biasedExponent == kMaxBiasedExponent)
        return 0;
    // A normal value has the integer bit set, a subnormal (exponent 0) has it clear; the other
    // two patterns are ones that no arithmetic produces.
    if (biasedExponent == 0)
        significand &= ~kIntegerBit;
    else
        significand |= kIntegerBit;
    if (significand == 0)
        return 0;

    // x87's own reading of the fields; a subnormal has the smallest normal exponent.
    constexpr int kBias = 16383;
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - kBias - 63;
    const ExtendedFloat metres = ExtendedFloat::fromParts(significand, exponent);

    static MpfrReference reference;
    for (const char separator : {'.', ','}) {
        const std::string text = FormatDimension(metres, separator);
        if (!isDimensionText(text, separator)) {
            std::fprintf(stderr, "FormatDimension(%016llx, %04x) = \"%s\" is no dimension text\n",
                         static_cast<unsigned long long>(significand), biasedExponent,
                         text.c_str());
            std::abort();
        }
        const std::string expected = reference.dimensionText(metres, separator);
        if (text != expected) {
            std::fprintf(stderr, "FormatDimension(%016llx, %04x) = \"%s\", MPFR gives \"%s\"\n",
                         static_cast<unsigned long long>(significand), biasedExponent, text.c_str(),
                         expected.c_str());
            std::abort();
        }
    }
    return 0;
}
