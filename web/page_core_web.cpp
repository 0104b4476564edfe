// The web page's core: the main window's state (its two number fields by their object names,
// the decimal separator, the seven dimension labels' texts by theirs) as C functions that the
// page's JavaScript calls on a WebAssembly module of its own, through web/core.js.
// Each is a thin binding over the core that the desktop windows use; the rules live there.
//
// Texts in are UTF-16 code units that the page writes into the buffer page_input() returns: a
// field's or a label's name first, and after it the text a call takes, each given by its
// length. Texts out are ASCII, NUL-terminated, at page_output(). A name that is no field's or
// label's changes nothing and gives no text. Each function is exported under its own name.

#include "window_rules/decimal_separator.h"
#include "window_rules/main_window_state.h"
#include "window_rules/placement.h"
#include "window_rules/text_scale.h"

#include <emscripten/em_macros.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

MainWindowState state;
std::optional<MainWindowState::Texts> recalculated;
std::u16string input;
std::string output;

// `length` code units of what the page wrote, from `start`; never more than the buffer holds.
std::u16string_view Input(int start, int length)
{
    const std::u16string_view written(input);
    if (start < 0 || length <= 0 || static_cast<std::size_t>(start) >= written.size())
        return {};
    return written.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// A name is ASCII; any other unit makes it no name at all.
std::string Name(int length)
{
    std::string name;
    for (const char16_t unit : Input(0, length)) {
        if (unit >= 0x80)
            return {};
        name.push_back(static_cast<char>(unit));
    }
    return name;
}

// The text after the name.
std::u16string_view TextAfterName(int nameLength, int length)
{
    return Input(std::max(nameLength, 0), length);
}

NumberField* Field(int nameLength)
{
    return state.field(Name(nameLength));
}

// What the page_field_ functions that read give back: 1 when the field marks its text as no
// number, else 0.
int MarkOf(const NumberField& field)
{
    return field.marksInvalid() ? 1 : 0;
}

int SetOutput(std::string text)
{
    output = std::move(text);
    return static_cast<int>(output.size());
}

} // namespace

extern "C" {

// Room for `length` code units, valid until the next call.
EMSCRIPTEN_KEEPALIVE char16_t* page_input(int length)
{
    input.assign(length > 0 ? static_cast<std::size_t>(length) : 0, u'\0');
    return input.data();
}

EMSCRIPTEN_KEEPALIVE const char* page_output()
{
    return output.c_str();
}

// The browser language's decimal symbol, reduced to the one that both fields and the dimension
// texts use; its character code. The page has the fields read their texts again.
EMSCRIPTEN_KEEPALIVE int page_set_separator(int length)
{
    state.setDecimalSeparator(DecimalSeparatorOfSetting(Input(0, length)));
    return static_cast<unsigned char>(state.decimalSeparator());
}

// The field's settings as its form gives them; 1, or 0 when there is no field of that name.
EMSCRIPTEN_KEEPALIVE int page_configure_field(int nameLength, int decimalPlaces, double increment,
                                              double minValue, double maxValue)
{
    NumberField* const field = Field(nameLength);
    if (!field)
        return 0;
    field->setDecimalPlaces(decimalPlaces);
    field->setIncrement(increment);
    field->setMinValue(minValue);
    field->setMaxValue(maxValue);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int page_field_text_for(int nameLength, double value)
{
    const NumberField* const field = Field(nameLength);
    return SetOutput(field ? field->textFor(value) : std::string());
}

// The field reads its text (a text the program wrote, the same text with a new separator);
// this and the two below give the mark (MarkOf).
EMSCRIPTEN_KEEPALIVE int page_field_read(int nameLength, int length)
{
    NumberField* const field = Field(nameLength);
    if (!field)
        return 0;
    field->readText(TextAfterName(nameLength, length));
    return MarkOf(*field);
}

// The user changed the field's text: `inserted` is 1 when it was pasted or dropped, 0 when
// typed, deleted, cut or undone.
EMSCRIPTEN_KEEPALIVE int page_field_changed(int nameLength, int inserted, int length)
{
    NumberField* const field = Field(nameLength);
    if (!field)
        return 0;
    field->textChanged(TextAfterName(nameLength, length),
                       inserted ? TextChange::Inserted : TextChange::Typed);
    return MarkOf(*field);
}

// The focus has left the field.
EMSCRIPTEN_KEEPALIVE int page_field_left(int nameLength)
{
    NumberField* const field = Field(nameLength);
    if (!field)
        return 0;
    field->focusLeft();
    return MarkOf(*field);
}

// The field's value now: what a screen reader is told besides the text.
EMSCRIPTEN_KEEPALIVE double page_field_value(int nameLength)
{
    const NumberField* const field = Field(nameLength);
    return field ? field->value() : 0.0;
}

// The text a step writes, which the field has read as well; -1 when the step changes nothing.
EMSCRIPTEN_KEEPALIVE int page_field_stepped(int nameLength, int steps, int length)
{
    NumberField* const field = Field(nameLength);
    if (!field)
        return -1;
    std::optional<std::string> stepped =
        field->steppedText(steps, TextAfterName(nameLength, length));
    if (!stepped)
        return -1;
    field->readText(std::u16string(stepped->begin(), stepped->end()));
    return SetOutput(std::move(*stepped));
}

// Of typed text, the characters the field keeps.
EMSCRIPTEN_KEEPALIVE int page_field_typed(int nameLength, int length)
{
    const NumberField* const field = Field(nameLength);
    std::string kept;
    if (field) {
        for (const char16_t unit : field->typedText(TextAfterName(nameLength, length))) {
            // Digits, signs and the separator only; a wider unit would be no ASCII output.
            if (unit < 0x80)
                kept.push_back(static_cast<char>(unit));
        }
    }
    return SetOutput(std::move(kept));
}

// The dimensions for both fields' values: 1, or 0 when they give none and every label keeps
// what it shows.
EMSCRIPTEN_KEEPALIVE int page_recalc()
{
    std::optional<MainWindowState::Texts> texts = state.recalculated();
    if (!texts)
        return 0;
    recalculated = std::move(texts);
    return 1;
}

// The text of the named dimension label after the last recalculation that gave dimensions;
// -1 for no such label or no such recalculation.
EMSCRIPTEN_KEEPALIVE int page_label_text(int nameLength)
{
    if (!recalculated)
        return -1;
    const std::optional<std::string_view> text = recalculated->ofLabel(Name(nameLength));
    return text ? SetOutput(std::string(*text)) : -1;
}

EMSCRIPTEN_KEEPALIVE int page_centred_start(int outerStart, int outerLength, int length)
{
    return CentredStart(outerStart, outerLength, length);
}

// How much larger than designed the windows are laid out for the design's text as the
// browser shows it, `textPixelSize` CSS pixels (its default and minimum font sizes applied).
EMSCRIPTEN_KEEPALIVE double page_text_scale(double textPixelSize)
{
    return TextScale(textPixelSize);
}

} // extern "C"
