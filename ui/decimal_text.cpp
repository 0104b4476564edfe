/*
 * Reads a number from typed text: outer blanks are trimmed, one sign is taken, and the digits are
 * sorted into whole and fraction parts, then rejoined with a point for conversion. Exponents,
 * inner blanks and a second separator give no value.
 */
#include "decimal_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool isBlank(QChar c)
{
    // Takes in tabs, line breaks and other control characters, but not the no-break space.
    return c.unicode() <= u' ';
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

std::optional<double> ParseDecimalText(QStringView text, QChar decimalSeparator)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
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
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c))
            (seenSeparator ? fractionDigits : integerDigits) += static_cast<char>(c.unicode());
        else if (c == decimalSeparator && !seenSeparator)
            seenSeparator = true;
        else
            return std::nullopt;
    }
    // Blank text, a lone sign and a lone separator end here, while "5," and ",5" go on as "5.0"
    // and "0.5".
    if (integerDigits.empty() && fractionDigits.empty())
        return std::nullopt;

    // A canonical "digits.digits" for the correctly rounded, locale-free conversion.
    const std::string canonical = (integerDigits.empty() ? std::string("0") : integerDigits) + '.' +
                                  (fractionDigits.empty() ? std::string("0") : fractionDigits);
    double value = 0.0;
    const auto [end_, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end_;
    // The conversion leaves the value unset here. A nonzero whole digit means at least 1, so too
    // large; otherwise the number was too close to zero.
    if (error == std::errc::result_out_of_range) {
        const bool large = integerDigits.find_first_not_of('0') != std::string::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}
