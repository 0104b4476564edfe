#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

// Texts between Qt and the rules without Qt, which take UTF-16 as Qt holds it.
inline std::u16string_view CoreText(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

inline QString QtText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
