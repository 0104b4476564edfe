// Any bytes as the text of a number field, taken once as UTF-8 and once as raw UTF-16, read with
// a decimal point and with a decimal comma, in both of the main window's fields.
//
// - ParseDecimalText agrees with an independent reading: a small scanner of the accepted form
//   (blanks around, an optional sign, digits with at most one separator, at least one digit)
//   and glibc's strtod in the "C" locale on that text with the separator made a point. Both
//   must say "no number" together, or give the very same double.
// - A number field reading it then holds a finite value within its limits: the clamped number,
//   or for a text that is no number the value it had before.
//
// Qt only decodes the bytes as UTF-8 the way the desktop's fields get typed and pasted text.

#include "window_rules/decimal_text.h"
#include "window_rules/number_field.h"

#include <QString>

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct FieldSetup {
    const char* name;
    double minValue;
    double maxValue;
    int decimalPlaces;
    double previous; // the value the field has before the text is typed
};

// As the main window's form sets them up.
constexpr FieldSetup kFields[] = {
    {"frequency", 1.0, 60.0, 3, 3.7},
    {"corner height", 0.1, 10.0, 1, 3.0},
};

constexpr char kSeparators[] = {'.', ','};

std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

[[noreturn]] void fail(const char* what, const QString& text, char separator)
{
    std::fprintf(stderr, "%s (separator '%c', text \"%s\", %lld UTF-16 units)\n", what, separator,
                 text.toUtf8().constData(), static_cast<long long>(text.size()));
    std::abort();
}

// The number a field text stands for, read without any of the program's code: the text in the
// form strtod takes ("-012.50"), or nothing when the text is not of the accepted form.
std::optional<std::string> acceptedForm(const QString& text, char separator)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto unit = [&](qsizetype i) { return text.at(i).unicode(); };
    while (begin < end && unit(begin) <= 0x20)
        ++begin;
    while (end > begin && unit(end - 1) <= 0x20)
        --end;

    std::string form;
    if (begin < end && (unit(begin) == '+' || unit(begin) == '-'))
        form += static_cast<char>(unit(begin++));
    bool digits = false;
    bool separatorSeen = false;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = unit(i);
        if (c >= '0' && c <= '9') {
            form += static_cast<char>(c);
            digits = true;
        } else if (c == static_cast<unsigned char>(separator) && !separatorSeen) {
            form += '.';
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return form;
}

std::optional<double> independentReading(const QString& text, char separator)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const auto form = acceptedForm(text, separator);
    if (!form)
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(form->c_str(), &end, cLocale);
    if (end != form->c_str() + form->size())
        fail("strtod did not take the whole accepted text", text, separator);
    return value;
}

bool identical(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkParse(const QString& text, char separator)
{
    const std::optional<double> parsed =
        ParseDecimalText(unitsOf(text), static_cast<char16_t>(separator));
    const std::optional<double> expected = independentReading(text, separator);
    if (parsed.has_value() != expected.has_value())
        fail(parsed ? "read as a number, but it is none" : "a number was not read", text,
             separator);
    if (parsed && !identical(*parsed, *expected)) {
        std::fprintf(stderr, "read %a, strtod gives %a\n", *parsed, *expected);
        fail("the number differs from strtod's", text, separator);
    }
}

void checkField(const FieldSetup& setup, const QString& text, char separator)
{
    NumberField field({setup.decimalPlaces, 0.1, setup.minValue, setup.maxValue});
    field.setDecimalSeparator(separator);
    const std::string start = field.textFor(setup.previous);
    field.readText(std::u16string(start.begin(), start.end()));
    const double before = field.value();
    field.readText(unitsOf(text));

    const double value = field.value();
    if (!std::isfinite(value) || value < setup.minValue || value > setup.maxValue)
        fail("the field's value is outside its limits", text, separator);
    const std::optional<double> expected = independentReading(text, separator);
    const double wanted = expected ? std::clamp(*expected, setup.minValue, setup.maxValue) : before;
    if (!identical(value, wanted)) {
        std::fprintf(stderr, "%s field: value %a, expected %a (before %a)\n", setup.name, value,
                     wanted, before);
        fail(expected ? "the field does not hold the clamped number"
                      : "the field did not keep its value for a text that is no number",
             text, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString asUtf8 =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Raw UTF-16 in the machine's byte order, lone surrogates and all; an odd last byte is
    // left out.
    QString asUtf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(asUtf16.data(), data, size / 2 * 2);

    for (const QString& text : {asUtf8, asUtf16}) {
        for (const char separator : kSeparators) {
            checkParse(text, separator);
            for (const FieldSetup& setup : kFields)
                checkField(setup, text, separator);
        }
    }
    return 0;
}
