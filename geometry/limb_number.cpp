#include "limb_number.h"

#include <algorithm>
#include <span>

namespace {
constexpr int kLimbBits = 32;
constexpr std::uint32_t kDecimalChunk = 1000000000; // nine digits per division
} // namespace

void LimbNumber::assignShifted(const std::uint32_t* limbs, int count, int shift)
{
    m_size = 0;
    m_lowest = 0;
    if (shift >= 0) {
        const int words = shift / kLimbBits;
        const int bits = shift % kLimbBits;
        const int size = count + words + 1;
        std::fill_n(m_limbs.begin(), size, 0u);
        for (int i = 0; i < count; ++i) {
            const std::uint64_t moved = std::uint64_t{limbs[i]} << bits;
            m_limbs[i + words] |= static_cast<std::uint32_t>(moved);
            m_limbs[i + words + 1] |= static_cast<std::uint32_t>(moved >> kLimbBits);
        }
        m_size = size;
        m_lowest = words;
    } else {
        const int words = -shift / kLimbBits;
        const int bits = -shift % kLimbBits;
        for (int i = 0; i + words < count; ++i) {
            std::uint64_t pair = limbs[i + words];
            if (i + words + 1 < count)
                pair |= std::uint64_t{limbs[i + words + 1]} << kLimbBits;
            m_limbs[i] = static_cast<std::uint32_t>(pair >> bits);
            m_size = i + 1;
        }
    }
    trimTop();
}

void LimbNumber::keepLowLimbs(int count)
{
    if (count > m_size)
        std::fill(m_limbs.begin() + m_size, m_limbs.begin() + count, 0u);
    m_size = count;
    m_lowest = std::min(m_lowest, count);
}

bool LimbNumber::isZero() const
{
    return std::all_of(m_limbs.begin() + m_lowest, m_limbs.begin() + m_size,
                       [](std::uint32_t limb) { return limb == 0; });
}

std::string LimbNumber::takeDecimal()
{
    m_lowest = 0; // division reaches every limb
    trimTop();
    std::string reversed; // least significant digit first
    while (m_size > 0) {
        std::uint32_t chunk = divideBy(kDecimalChunk);
        trimTop();
        for (int i = 0; i < kChunkDigits; ++i, chunk /= 10)
            reversed += static_cast<char>('0' + chunk % 10);
    }
    while (!reversed.empty() && reversed.back() == '0')
        reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
}

std::uint32_t LimbNumber::timesBillionCarry()
{
    std::uint64_t carry = 0;
    for (int i = m_lowest; i < m_size; ++i) {
        const std::uint64_t product = std::uint64_t{m_limbs[i]} * kDecimalChunk + carry;
        m_limbs[i] = static_cast<std::uint32_t>(product);
        carry = product >> kLimbBits;
    }
    return static_cast<std::uint32_t>(carry);
}

std::uint32_t LimbNumber::divideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (int i = m_size - 1; i >= 0; --i) {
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
    m_lowest = std::min(m_lowest, m_size);
}
