#include "significant_digits.h"

#include "limb_number.h"

#include <algorithm>
#include <string>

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

// Half to even, given how the dropped part compares with half a unit of the last digit.
void roundLastDigit(SignificantDigits& sd, int droppedAgainstHalf)
{
    const bool lastIsOdd = (sd.digits[kSignificantDigits - 1] - '0') % 2 != 0;
    if (droppedAgainstHalf > 0 || (droppedAgainstHalf == 0 && lastIsOdd))
        incrementLastDigit(sd);
}

// The dropped part of an integer's digits (and a fraction behind them) against one half.
int droppedDigitsAgainstHalf(const std::string& digits, bool fractionIsZero)
{
    const char first = digits[kSignificantDigits];
    if (first != '5')
        return first < '5' ? -1 : 1;
    const bool restIsZero =
        fractionIsZero && std::all_of(digits.begin() + kSignificantDigits + 1, digits.end(),
                                      [](char digit) { return digit == '0'; });
    return restIsZero ? 0 : 1;
}

} // namespace

std::optional<SignificantDigits> RoundToSignificantDigits(const BinaryNumber& value)
{
    constexpr int kLimbBits = 32;
    LimbNumber integerPart;
    if (!integerPart.assignShifted(value.limbs.data(), value.limbCount, value.exponent))
        return std::nullopt;

    // The bits below the point, shifted up so that the point stands just above the top limb.
    LimbNumber fraction;
    if (value.exponent < 0) {
        const int fractionBits = -value.exponent;
        const int fractionLimbs = (fractionBits + kLimbBits - 1) / kLimbBits;
        if (fractionLimbs > LimbNumber::kCapacity ||
            !fraction.assignShifted(value.limbs.data(), value.limbCount,
                                    fractionLimbs * kLimbBits - fractionBits))
            return std::nullopt;
        fraction.keepLowLimbs(fractionLimbs);
    }

    SignificantDigits sd;
    const std::string integerDigits = integerPart.takeDecimal();
    const int integerCount = static_cast<int>(integerDigits.size());
    std::copy_n(integerDigits.begin(), std::min(integerCount, kSignificantDigits),
                sd.digits.begin());
    sd.pointPosition = integerCount;
    if (integerCount > kSignificantDigits) {
        roundLastDigit(sd, droppedDigitsAgainstHalf(integerDigits, fraction.isZero()));
        return sd;
    }

    int count = integerCount;
    if (count == 0) {
        // Zeros after the point are not significant.
        int digit = fraction.timesTenCarry();
        for (; digit == 0; digit = fraction.timesTenCarry())
            --sd.pointPosition;
        sd.digits[count++] = static_cast<char>('0' + digit);
    }
    for (; count < kSignificantDigits; ++count)
        sd.digits[count] = static_cast<char>('0' + fraction.timesTenCarry());
    roundLastDigit(sd, fraction.compareWithHalf());
    return sd;
}
