#include "window_rules/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace {
bool isBlank(char16_t c)
{
    return c <= u' ';
}
bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The correctly rounded value of "digits.digits"; nothing when it lies beyond double's range.
std::optional<double> canonicalValue(const std::string& canonical)
{
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(canonical.data(), std::to_address(canonical.end()), value);
    (void)end;
    if (error != std::errc())
        return std::nullopt;
    return value;
#else
    // A standard library without floating-point from_chars (emscripten's libc++ on musl):
    // musl's strtod rounds correctly and knows no decimal point but '.', whatever the locale.
    // Beyond the range it gives infinity or zero, as the caller would.
    return std::strtod(canonical.c_str(), nullptr);
#endif
}
} // namespace

std::optional<double> ParseDecimalText(std::u16string_view text, char16_t decimalSeparator)
{
    // Iterators and views, not indices: no step of the trimming can reach outside the text.
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last =
        std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    std::u16string_view number(std::to_address(first), static_cast<std::size_t>(last - first));

    const bool negative = number.starts_with(u'-');
    if (negative || number.starts_with(u'+'))
        number.remove_prefix(1);

    std::string integerDigits;
    std::string fractionDigits;
    bool seenSeparator = false;
    for (const char16_t c : number) {
        if (isAsciiDigit(c))
            (seenSeparator ? fractionDigits : integerDigits) += static_cast<char>(c);
        else if (c == decimalSeparator && !seenSeparator)
            seenSeparator = true;
        else
            return std::nullopt;
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return std::nullopt;

    // A canonical "digits.digits" for the correctly rounded, locale-free conversion.
    const std::string canonical = (integerDigits.empty() ? std::string("0") : integerDigits) + '.' +
                                  (fractionDigits.empty() ? std::string("0") : fractionDigits);
    std::optional<double> value = canonicalValue(canonical);
    if (!value) {
        // Out of range: too large, or too small for even the smallest subnormal.
        const bool large = integerDigits.find_first_not_of('0') != std::string::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -*value : *value;
}
