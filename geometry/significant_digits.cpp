#include "significant_digits.h"

#include "limb_number.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>

namespace {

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

// The nine digits of a chunk, leading zeros written.
void appendChunk(std::string& digits, std::uint32_t chunk)
{
    char text[LimbNumber::kChunkDigits];
    for (int i = LimbNumber::kChunkDigits - 1; i >= 0; --i, chunk /= 10)
        text[i] = static_cast<char>('0' + chunk % 10);
    digits.append(text, LimbNumber::kChunkDigits);
}

// Whether the digits after the 21st, and a fraction behind them, round the 21st up: more than
// half a unit of it does, exactly half does when the 21st is odd (ties to even).
bool roundsUp(const std::string& digits, bool fractionIsZero)
{
    const char first = digits[kSignificantDigits];
    if (first < '5')
        return false;
    if (first > '5')
        return true;
    const bool exactlyHalf =
        fractionIsZero && std::all_of(digits.begin() + kSignificantDigits + 1, digits.end(),
                                      [](char digit) { return digit == '0'; });
    // '0' is 48: a digit's character is odd exactly when the digit is.
    const bool lastIsOdd = digits[kSignificantDigits - 1] % 2 != 0;
    return !exactlyHalf || lastIsOdd;
}

// Every x87 extended and binary128 value, and so every double: below 2^16384, and no bit below
// binary128's smallest subnormal 2^-16494.
constexpr int kLimbBits = 32;
constexpr int kRangeTopExponent = 16384;
constexpr int kLowestBitExponent = -16494;

// The widest integer part, and the most fraction limbs: those of a value whose lowest bit is the
// top one of its widest significand.
constexpr int kMostSignificandBits =
    kLimbBits * static_cast<int>(std::tuple_size_v<decltype(BinaryNumber::limbs)>);
static_assert(kRangeTopExponent / kLimbBits + 1 <= LimbNumber::kCapacity);
static_assert((-kLowestBitExponent + kMostSignificandBits - 1 + kLimbBits - 1) / kLimbBits <=
              LimbNumber::kCapacity);

bool withinRange(const BinaryNumber& value)
{
    // The top limb's top bit is set: the value lies below 2^(exponent + its bits).
    if (value.exponent + kLimbBits * value.limbCount > kRangeTopExponent)
        return false;
    const auto limbs = std::span(value.limbs).first(static_cast<std::size_t>(value.limbCount));
    const auto lowest =
        std::find_if(limbs.begin(), limbs.end(), [](std::uint32_t limb) { return limb != 0; });
    const auto lowestBit = value.exponent + kLimbBits * static_cast<int>(lowest - limbs.begin()) +
                           std::countr_zero(*lowest);
    return lowestBit >= kLowestBitExponent;
}

} // namespace

std::optional<SignificantDigits> RoundToSignificantDigits(const BinaryNumber& value)
{
    if (!withinRange(value))
        return std::nullopt;
    // The value times 2^(32·fractionLimbs) is an integer: its limbs above the low fractionLimbs
    // are the integer part, and those are the bits below the point, read with the point just
    // above their top limb.
    const int fractionLimbs = std::max((kLimbBits - 1 - value.exponent) / kLimbBits, 0);
    const int shift = value.exponent + kLimbBits * fractionLimbs;
    const auto limbs = std::span(value.limbs).first(static_cast<std::size_t>(value.limbCount));
    LimbNumber integerPart;
    integerPart.assignShifted(limbs, shift);
    integerPart.dropLowLimbs(static_cast<std::size_t>(fractionLimbs));
    LimbNumber fraction;
    fraction.assignShifted(limbs, shift);
    fraction.keepLowLimbs(static_cast<std::size_t>(fractionLimbs));

    SignificantDigits sd;
    std::string digits = integerPart.takeDecimal();
    sd.pointPosition = static_cast<int>(digits.size());
    if (digits.empty()) {
        // Zeros after the point are not significant: skipped nine at a time.
        std::uint32_t chunk = fraction.timesBillionCarry();
        for (; chunk == 0; chunk = fraction.timesBillionCarry())
            sd.pointPosition -= LimbNumber::kChunkDigits;
        appendChunk(digits, chunk);
        const auto leadingZeros = digits.find_first_not_of('0');
        digits.erase(0, leadingZeros);
        sd.pointPosition -= static_cast<int>(leadingZeros);
    }
    // One digit more than kept, to judge the rest by.
    while (static_cast<int>(digits.size()) <= kSignificantDigits)
        appendChunk(digits, fraction.timesBillionCarry());

    std::copy_n(digits.begin(), kSignificantDigits, sd.digits.begin());
    if (roundsUp(digits, fraction.isZero()))
        incrementLastDigit(sd);
    return sd;
}
