#include "geometry/fixed_format.h"

#include "binary_number.h"
#include "significant_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>

namespace {

constexpr int kMaxDecimals = 30;
constexpr int kLimbBits = 32;

// Any positive finite long double (x87 extended, binary128 or double) written out exactly:
// scaling by powers of two and taking off whole parts lose nothing.
BinaryNumber exactly(long double x)
{
    // All of BinaryNumber's limbs: room for any long double's significand, zeros below its last
    // bit.
    constexpr int kLimbs = static_cast<int>(std::tuple_size_v<decltype(BinaryNumber::limbs)>);
    static_assert(std::numeric_limits<long double>::digits <= kLimbs * kLimbBits);

    BinaryNumber number;
    long double fraction = std::frexp(x, &number.exponent); // in [0.5, 1)
    // Limbs from the top until no bits are left (two for x87, four for binary128); the rest
    // stay zero.
    for (int i = kLimbs - 1; fraction != 0; --i) {
        fraction = std::ldexp(fraction, kLimbBits);
        const auto limb = static_cast<std::uint32_t>(fraction);
        number.limbs[static_cast<std::size_t>(i)] = limb;
        fraction -= limb;
    }
    number.limbCount = kLimbs;
    number.exponent -= kLimbs * kLimbBits;
    return number;
}

BinaryNumber exactly(const ExtendedFloat& x)
{
    BinaryNumber number;
    number.limbs[0] = static_cast<std::uint32_t>(x.significand);
    number.limbs[1] = static_cast<std::uint32_t>(x.significand >> kLimbBits);
    number.limbCount = 2;
    number.exponent = x.exponent;
    return number;
}

// round(x·10^decimals) as a decimal digit string, halves away from zero, judged on the
// 21-digit string.
std::string scaledRoundedInteger(const SignificantDigits& sd, int decimals)
{
    const int keep = sd.pointPosition + decimals; // digits that stand before the cut
    if (keep < 0)
        return {}; // more than one place below the last decimal: zero
    if (keep >= kSignificantDigits) {
        std::string whole(sd.digits.begin(), sd.digits.end());
        whole.append(static_cast<std::size_t>(keep - kSignificantDigits), '0');
        return whole;
    }
    std::string kept(sd.digits.begin(), sd.digits.begin() + keep);
    // Checked: a cut past the last digit would have no digit behind it.
    if (sd.digits.at(static_cast<std::size_t>(keep)) >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    return kept;
}

// The text of a magnitude with its sign; empty when the digits cannot be had.
std::string fixedText(bool negative, const std::optional<BinaryNumber>& magnitude, int decimals,
                      char decimalSeparator)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string digits("0");
    if (magnitude) {
        const auto sd = RoundToSignificantDigits(*magnitude);
        if (!sd)
            return {};
        digits = scaledRoundedInteger(*sd, decimals);
    }

    // Zeros in front up to at least one digit before the separator.
    const auto width = static_cast<std::size_t>(decimals) + 1;
    digits.insert(0, std::max(digits.size(), width) - digits.size(), '0');

    std::string text;
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        text += '-';
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text += decimalSeparator;
        text.append(digits, integerDigits, std::string::npos);
    }
    return text;
}

} // namespace

std::string FormatFixed(long double x, int decimals, char decimalSeparator)
{
    if (!std::isfinite(x))
        return {};
    const bool negative = std::signbit(x);
    const long double magnitude = std::fabs(x);
    // Zero has no first significant digit, and the search for one would not end, so it is passed
    // on as an empty optional.
    return fixedText(negative, magnitude == 0 ? std::nullopt : std::optional(exactly(magnitude)),
                     decimals, decimalSeparator);
}

std::string FormatFixed(const ExtendedFloat& x, int decimals, char decimalSeparator)
{
    return fixedText(false, x.significand == 0 ? std::nullopt : std::optional(exactly(x)), decimals,
                     decimalSeparator);
}
