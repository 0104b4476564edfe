#include "picture_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

struct FontFile {
    const char* path;
    const char* package;
};

// DejaVu from fonts-dejavu-core; osifont (ISO 3098 lettering) from fonts-osifont.
constexpr FontFile sansFile{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
constexpr FontFile sansBoldFile{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "fonts-dejavu-core"};
constexpr FontFile technicalFile{"/usr/share/fonts/truetype/osifont/osifont.ttf", "fonts-osifont"};

// Outlines are taken at a large size and scaled down to fit their boxes, so hinting
// and the exact size do not matter; they only need enough resolution.
constexpr int outlinePixelSize = 100;

std::optional<QFont> loadFont(const FontFile& file, bool bold, QString* error)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file.path));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        *error = QStringLiteral("cannot load font %1 (Debian package %2)")
                     .arg(QString::fromUtf8(file.path), QString::fromUtf8(file.package));
        return std::nullopt;
    }
    QFont font(families.first());
    font.setPixelSize(outlinePixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No borrowing of missing glyphs from whatever else the desktop has installed.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    if (QFontInfo(font).family() != families.first()) {
        *error = QStringLiteral("font %1 was replaced by %2")
                     .arg(families.first(), QFontInfo(font).family());
        return std::nullopt;
    }
    return font;
}

} // namespace

std::optional<PictureFonts> loadPictureFonts(QString* error)
{
    const auto sans = loadFont(sansFile, false, error);
    const auto sansBold = sans ? loadFont(sansBoldFile, true, error) : std::nullopt;
    const auto technical = sansBold ? loadFont(technicalFile, false, error) : std::nullopt;
    if (!technical) {
        return std::nullopt;
    }
    return PictureFonts{*sans, *sansBold, *technical};
}
