#include "geometry/fixed_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 21;
constexpr int kMaxDecimals = 30;

__extension__ typedef unsigned __int128 UInt128;

// The first 21 significant decimal digits of a positive value, rounded half to even from the
// exact binary value, read as 0.d0d1d2… × 10^pointPosition.
struct SignificantDigits {
    std::array<char, kSignificantDigits> digits{}; // '0'..'9'
    int pointPosition = 0;
};

// Rounds the digits up by one unit in the last place; a carry out of the first digit turns
// 999… into 100… one decade higher.
void incrementLastDigit(SignificantDigits& sd)
{
    for (int i = kSignificantDigits - 1; i >= 0; --i) {
        if (sd.digits[i] != '9') {
            ++sd.digits[i];
            return;
        }
        sd.digits[i] = '0';
    }
    sd.digits[0] = '1';
    ++sd.pointPosition;
}

// Exact digit generation with 128-bit integers for x = m·2^e, m < 2^64, -123 <= e <= 0,
// which covers every length the program shows and then some (about 1.7e-18 up to 1.8e19).
bool significantDigitsFast(long double x, SignificantDigits& sd)
{
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent); // x = fraction·2^exponent
    const int shift = 64 - binaryExponent;                       // x = mantissa / 2^shift
    if (shift < 0 || shift > 123)
        return false;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));

    const UInt128 mask = (UInt128{1} << shift) - 1;
    const std::uint64_t integerPart = shift >= 64 ? 0 : (mantissa >> shift);
    UInt128 remainder = UInt128{mantissa} & mask;

    int count = 0;
    if (integerPart != 0) {
        char buffer[24];
        const int length = std::snprintf(buffer, sizeof buffer, "%llu",
                                         static_cast<unsigned long long>(integerPart));
        std::copy_n(buffer, length, sd.digits.begin());
        count = length;
        sd.pointPosition = length;
    } else {
        // Leading zeros after the point are not significant.
        sd.pointPosition = 0;
        while ((remainder * 10) >> shift == 0) {
            remainder *= 10;
            --sd.pointPosition;
        }
    }
    while (count < kSignificantDigits) {
        remainder *= 10;
        sd.digits[count++] = static_cast<char>('0' + static_cast<int>(remainder >> shift));
        remainder &= mask;
    }

    if (shift == 0 || remainder == 0)
        return true;
    const UInt128 half = UInt128{1} << (shift - 1);
    const bool lastIsOdd = (sd.digits[kSignificantDigits - 1] - '0') % 2 != 0;
    if (remainder > half || (remainder == half && lastIsOdd))
        incrementLastDigit(sd);
    return true;
}

// glibc's printf converts the exact binary value and rounds in the current rounding mode,
// which the program keeps at round-to-nearest-even: the same result, for any magnitude.
SignificantDigits significantDigitsViaPrintf(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, x);
    // "d.dddddddddddddddddddde±XXXX"
    SignificantDigits sd;
    sd.digits[0] = buffer[0];
    std::copy_n(buffer + 2, kSignificantDigits - 1, sd.digits.begin() + 1);
    sd.pointPosition = std::atoi(buffer + 2 + kSignificantDigits - 1 + 1) + 1;
    return sd;
}

SignificantDigits significantDigits(long double x)
{
    SignificantDigits sd;
    if (significantDigitsFast(x, sd))
        return sd;
    return significantDigitsViaPrintf(x);
}

// round(x·10^decimals) as a decimal digit string, halves away from zero, judged on the
// 21-digit string.
std::string scaledRoundedInteger(const SignificantDigits& sd, int decimals)
{
    const int keep = sd.pointPosition + decimals; // digits that stand before the cut
    if (keep <= 0)
        return (keep == 0 && sd.digits[0] >= '5') ? "1" : "0";
    if (keep >= kSignificantDigits) {
        std::string whole(sd.digits.begin(), sd.digits.end());
        whole.append(static_cast<std::size_t>(keep - kSignificantDigits), '0');
        return whole;
    }
    std::string kept(sd.digits.begin(), sd.digits.begin() + keep);
    if (sd.digits[keep] >= '5') {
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

} // namespace

std::string FormatFixed(long double x, int decimals, char decimalSeparator)
{
    if (!std::isfinite(x))
        return {};
    decimals = std::clamp(decimals, 0, kMaxDecimals);

    const bool negative = x < 0;
    const long double magnitude = negative ? -x : x;
    std::string digits = magnitude == 0
                             ? std::string("0")
                             : scaledRoundedInteger(significantDigits(magnitude), decimals);

    // At least one digit before the separator.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');

    std::string text;
    text.reserve(digits.size() + 2);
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
