#pragma once

#include <QFont>
#include <QString>

#include <optional>

// The faces used for lettering in the pictures. They are loaded from their files, not
// picked by name from the desktop, so the pictures come out the same on every machine
// that has the same Debian font packages.
struct PictureFonts {
    QFont sans;      // plain labels of the top-point picture
    QFont sansBold;  // the callout of the main diagram
    QFont technical; // drawing-office lettering of the butterfly picture
};

// Fails with a message naming the missing file or package.
std::optional<PictureFonts> loadPictureFonts(QString* error);
