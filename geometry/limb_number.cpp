/*
 * Does the long arithmetic that turns a binary value into decimal digits. Once assignShifted has
 * loaded a value, takeDecimal reads it as an integer by repeated division from the top limb down,
 * and timesBillionCarry as a fraction by multiplication from the bottom limb up. Limbs at or above
 * m_size hold leftovers, so whatever raises m_size must write them first.
 */
#include "limb_number.h"

#include <algorithm>

namespace {
constexpr int kLimbBits = 32;
constexpr std::uint32_t kDecimalChunk = 1000000000; // nine digits per division
} // namespace

void LimbNumber::assignShifted(std::span<const std::uint32_t> limbs, int shift)
{
    const int words = shift / kLimbBits;
    const int bits = shift % kLimbBits;
    m_size = static_cast<int>(limbs.size()) + words + 1; // one above for the bits shifted up
    std::fill_n(m_limbs.begin(), m_size, 0u);
    int i = words;
    for (const std::uint32_t limb : limbs) {
        // A shift of 40 is one word and 8 bits: limb 0x80000001 puts 0x00000100 into limb 1 and
        // 0x80 into limb 2, where the next limb's low part is ORed in.
        const std::uint64_t moved = std::uint64_t{limb} << bits;
        m_limbs[i] |= static_cast<std::uint32_t>(moved);
        m_limbs[i + 1] |= static_cast<std::uint32_t>(moved >> kLimbBits);
        ++i;
    }
}

void LimbNumber::keepLowLimbs(std::size_t count)
{
    const auto used = static_cast<std::size_t>(m_size);
    // Growing from two limbs to four clears limbs 2 and 3; when shrinking, the range is empty.
    std::fill(m_limbs.begin() + std::min(used, count), m_limbs.begin() + count, 0u);
    m_size = static_cast<int>(count);
}

void LimbNumber::dropLowLimbs(std::size_t count)
{
    const auto used = static_cast<std::size_t>(m_size);
    const std::size_t dropped = std::min(count, used);
    std::copy(m_limbs.begin() + dropped, m_limbs.begin() + used, m_limbs.begin());
    m_size = static_cast<int>(used - dropped);
}

bool LimbNumber::isZero() const
{
    const auto used = std::span(m_limbs).first(static_cast<std::size_t>(m_size));
    return std::all_of(used.begin(), used.end(), [](std::uint32_t limb) { return limb == 0; });
}

std::string LimbNumber::takeDecimal()
{
    std::string reversed; // least significant digit first
    while (m_size > 0) {
        std::uint32_t chunk = divideBy(kDecimalChunk);
        // Dropping emptied top limbs is what ends the loop.
        trimTop();
        for (int i = 0; i < kChunkDigits; ++i, chunk /= 10)
            reversed += static_cast<char>('0' + chunk % 10);
    }
    // Each chunk gives nine digits, so 1234567890 leaves eight zeros after its last chunk, 1.
    while (!reversed.empty() && reversed.back() == '0')
        reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
}

std::uint32_t LimbNumber::timesBillionCarry()
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : std::span(m_limbs).first(static_cast<std::size_t>(m_size))) {
        const std::uint64_t product = std::uint64_t{limb} * kDecimalChunk + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> kLimbBits;
    }
    return static_cast<std::uint32_t>(carry);
}

std::uint32_t LimbNumber::divideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (int i = m_size - 1; i >= 0; --i) {
        // The remainder is below the divisor, so each quotient fits 32 bits.
        const std::uint64_t current = (remainder << kLimbBits) | m_limbs[i];
        m_limbs[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
}

void LimbNumber::trimTop()
{
    // Searched from the top through a view of the used limbs: no step can reach below the first.
    const auto used = std::span(m_limbs).first(static_cast<std::size_t>(m_size));
    const auto top =
        std::find_if(used.rbegin(), used.rend(), [](std::uint32_t limb) { return limb != 0; });
    m_size = static_cast<int>(used.rend() - top);
}
