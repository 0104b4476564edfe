// draw-pictures OUTPUT_DIR [--scale N]
//
// Draws the main diagram, the top-point picture and the butterfly picture and writes them
// as baseline JPEG files into OUTPUT_DIR. With --scale N (N > 1) every picture is drawn
// N times as large and the names get an "@Nx" suffix, for high-density screens.

#include "butterfly_picture.h"
#include "jpeg_writer.h"
#include "main_diagram.h"
#include "picture_fonts.h"
#include "top_point_picture.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// The label spots meet the grass in sharp edges of strongly different colour, and JPEG
// spreads the error of such an edge over its whole 8 x 8 block, into the text area of a
// spot. Fine colour steps suffer most, so the colour components get the finer setting;
// this keeps every pixel under the labels within about 6 units of the spot's green.
constexpr JpegQuality jpegQuality{96, 99};
constexpr int largestScale = 8;

struct Picture {
    const char* baseName;
    std::function<QImage(const PictureFonts&, int)> draw;
};

QString fileName(const char* baseName, int scale)
{
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QString::fromUtf8(baseName) + suffix + QStringLiteral(".jpg");
}

int fail(const QString& message)
{
    QTextStream(stderr) << "draw-pictures: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts need a platform plugin, but there is nothing to show: run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the program's three pictures as JPEG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("OUTPUT_DIR"),
                                 QStringLiteral("Folder to write the pictures into."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Draw N times as large (1 to 8)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(scaleOption);
    parser.process(application);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        return fail(QStringLiteral("expected one output folder\n") + parser.helpText());
    }
    bool scaleIsNumber = false;
    const int scale = parser.value(scaleOption).toInt(&scaleIsNumber);
    if (!scaleIsNumber || scale < 1 || scale > largestScale) {
        return fail(QStringLiteral("--scale takes a whole number from 1 to %1").arg(largestScale));
    }
    const QDir outputDir(positional.first());
    if (!outputDir.exists()) {
        return fail(QStringLiteral("no such folder: %1").arg(outputDir.path()));
    }

    QString error;
    const auto fonts = loadPictureFonts(&error);
    if (!fonts) {
        return fail(error);
    }

    const Picture pictures[] = {
        {"main-diagram", drawMainDiagram},
        {"top-point", drawTopPointPicture},
        {"butterfly", drawButterflyPicture},
    };
    for (const Picture& picture : pictures) {
        const QString path = outputDir.filePath(fileName(picture.baseName, scale));
        if (!writeJpeg(picture.draw(*fonts, scale), path, jpegQuality, &error)) {
            return fail(error);
        }
    }
    return 0;
}
