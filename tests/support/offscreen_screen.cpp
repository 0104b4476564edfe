/*
 * Describes one screen in a JSON file and points QT_QPA_PLATFORM at it, for the offscreen platform
 * alone.
 */
#include "offscreen_screen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

void UseOffscreenScreenOfSize(const QSize& size)
{
    // A second call returns here too, as the variable then carries the configfile suffix.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    bool scaled = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
    // An unset or unparsable factor counts as 1; at 1.5 a width of 800 is written as 1200.
    const double ratio = scaled ? factor : 1.0;
    const QJsonObject screen{{"name", "screen"},
                             {"width", qRound(size.width() * ratio)},
                             {"height", qRound(size.height() * ratio)}};
    // The platform reads its configuration file as it starts; the file lasts as long as the
    // test program.
    static QTemporaryFile file;
    if (!file.open())
        qFatal("cannot write the offscreen screen's configuration");
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    file.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
}
