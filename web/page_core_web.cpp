// The web page's core: the main window's two number fields and its dimensions, as C functions
// that the page's JavaScript calls on a WebAssembly module of its own. Each is a thin binding
// over the core that the desktop windows use; the rules live there.
//
// Texts in are UTF-16 code units that the page writes into the buffer page_input() returns;
// texts out are ASCII, NUL-terminated, at page_output(). Field 0 is the frequency, field 1 the
// corner height. A field number out of range changes nothing.

#include "geometry/dimensions.h"
#include "window_rules/decimal_separator.h"
#include "window_rules/number_field.h"
#include "window_rules/placement.h"
#include "window_rules/text_scale.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int fieldCount = 2;

NumberField fields[fieldCount];
std::u16string input;
std::string output;

NumberField* Field(int field)
{
    return field >= 0 && field < fieldCount ? &fields[field] : nullptr;
}

// The first `length` code units the page wrote; never more than the buffer holds.
std::u16string_view Input(int length)
{
    const std::u16string_view written(input);
    return length > 0 ? written.substr(0, static_cast<std::size_t>(length)) : std::u16string_view();
}

int SetOutput(std::string text)
{
    output = std::move(text);
    return static_cast<int>(output.size());
}

} // namespace

extern "C" {

// Room for `length` code units, valid until the next call.
char16_t* page_input(int length)
{
    input.assign(length > 0 ? static_cast<std::size_t>(length) : 0, u'\0');
    return input.data();
}

const char* page_output()
{
    return output.c_str();
}

// The browser language's decimal symbol, reduced to the one both fields read and write; its
// character code.
int page_set_separator(int length)
{
    const char separator = DecimalSeparatorOfSetting(Input(length));
    for (NumberField& field : fields)
        field.setDecimalSeparator(separator);
    return static_cast<unsigned char>(separator);
}

void page_configure_field(int field, int decimalPlaces, double increment, double minValue,
                          double maxValue)
{
    if (NumberField* const numberField = Field(field)) {
        numberField->setDecimalPlaces(decimalPlaces);
        numberField->setIncrement(increment);
        numberField->setMinValue(minValue);
        numberField->setMaxValue(maxValue);
    }
}

int page_field_text_for(int field, double value)
{
    const NumberField* const numberField = Field(field);
    return SetOutput(numberField ? numberField->textFor(value) : std::string());
}

void page_field_read(int field, int length)
{
    if (NumberField* const numberField = Field(field))
        numberField->readText(Input(length));
}

// The field's value now: what a screen reader is told besides the text.
double page_field_value(int field)
{
    const NumberField* const numberField = Field(field);
    return numberField ? numberField->value() : 0.0;
}

// The text a step writes, which the field has read as well; -1 when the step changes nothing.
int page_field_stepped(int field, int steps, int length)
{
    NumberField* const numberField = Field(field);
    if (!numberField)
        return -1;
    std::optional<std::string> stepped = numberField->steppedText(steps, Input(length));
    if (!stepped)
        return -1;
    numberField->readText(std::u16string(stepped->begin(), stepped->end()));
    return SetOutput(std::move(*stepped));
}

// Of typed text, the characters the field keeps.
int page_field_typed(int field, int length)
{
    const NumberField* const numberField = Field(field);
    std::string kept;
    if (numberField) {
        for (const char16_t unit : numberField->typedText(Input(length))) {
            // Digits, signs and the separator only; a wider unit would be no ASCII output.
            if (unit < 0x80)
                kept.push_back(static_cast<char>(unit));
        }
    }
    return SetOutput(std::move(kept));
}

// "SIDE\nFEEDPOINT" for both fields' values and 1, or 0 when they give no dimensions.
int page_recalc()
{
    const std::optional<Dimensions> dimensions =
        ComputeDimensions(fields[0].value(), fields[1].value());
    if (!dimensions)
        return 0;
    const char separator = fields[0].decimalSeparator();
    SetOutput(FormatDimension(dimensions->sideLength, separator) + '\n' +
              FormatDimension(dimensions->feedPointHeight, separator));
    return 1;
}

int page_centred_start(int outerStart, int outerLength, int length)
{
    return CentredStart(outerStart, outerLength, length);
}

// How much larger than designed the windows are laid out for the design's text as the
// browser shows it, `textPixelSize` CSS pixels (its default and minimum font sizes applied).
double page_text_scale(double textPixelSize)
{
    return TextScale(textPixelSize);
}

} // extern "C"
