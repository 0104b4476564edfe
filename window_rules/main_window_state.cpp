#include "window_rules/main_window_state.h"

#include "geometry/dimensions.h"

#include <utility>

std::optional<std::string_view> MainWindowState::Texts::ofLabel(std::string_view labelName) const
{
    for (const Label& label : labels) {
        if (label.name == labelName)
            return label.shows == Result::SideLength ? sideLength : feedPointHeight;
    }
    return std::nullopt;
}

NumberField* MainWindowState::field(std::string_view name)
{
    return const_cast<NumberField*>(std::as_const(*this).field(name));
}

const NumberField* MainWindowState::field(std::string_view name) const
{
    if (name == frequencyField)
        return &m_frequency;
    if (name == cornerHeightField)
        return &m_cornerHeight;
    return nullptr;
}

void MainWindowState::setDecimalSeparator(char separator)
{
    m_decimalSeparator = separator;
    m_frequency.setDecimalSeparator(separator);
    m_cornerHeight.setDecimalSeparator(separator);
}

std::optional<MainWindowState::Texts> MainWindowState::recalculated() const
{
    return textsFor(m_frequency.value(), m_cornerHeight.value());
}

std::optional<MainWindowState::Texts> MainWindowState::longest() const
{
    return textsFor(m_frequency.settings().minValue, m_cornerHeight.settings().maxValue);
}

std::optional<MainWindowState::Texts> MainWindowState::textsFor(double frequency,
                                                                double cornerHeight) const
{
    const std::optional<Dimensions> dimensions = ComputeDimensions(frequency, cornerHeight);
    if (!dimensions)
        return std::nullopt;
    return Texts{FormatDimension(dimensions->sideLength, m_decimalSeparator),
                 FormatDimension(dimensions->feedPointHeight, m_decimalSeparator)};
}
