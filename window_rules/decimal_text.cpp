#include "window_rules/decimal_text.h"

#include <charconv>
#include <cstdlib>
#include <limits>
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
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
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
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        negative = text[begin] == u'-';
        ++begin;
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool seenSeparator = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t c = text[i];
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
