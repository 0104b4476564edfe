/*
 * Streams through a form's .ui XML and collects the geometry rectangle of each named widget, from
 * which the two public functions answer for one control or for the form itself. Nothing is cached:
 * each call opens and parses the file again.
 */
#include "designed_rects.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {
struct Layout {
    QString formWidget; // the first widget: the form itself
    QHash<QString, QRect> rects;
};

// The <rect> of a "geometry" property, with the reader just past its opening tag.
QRect readRect(QXmlStreamReader& reader)
{
    // moveLeft and moveTop keep the size, while setWidth and setHeight keep the position, so the
    // child elements may come in any order.
    QRect rect;
    while (reader.readNextStartElement()) {
        // readElementText stops on the child's end tag, which carries the same name, so the
        // comparisons below still work.
        const int value = reader.readElementText().toInt();
        if (reader.name() == u"x")
            rect.moveLeft(value);
        else if (reader.name() == u"y")
            rect.moveTop(value);
        else if (reader.name() == u"width")
            rect.setWidth(value);
        else if (reader.name() == u"height")
            rect.setHeight(value);
    }
    return rect;
}

Layout read(const QString& form)
{
    QFile file(QStringLiteral(BUTTERFLY_FORMS_DIR "/%1.ui").arg(form));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the form %s", qPrintable(file.fileName()));
    Layout layout;
    QXmlStreamReader reader(&file);
    // Both names hold the latest opening tag, not a stack, so a widget's geometry must precede its
    // child widgets.
    QString widget;
    QString property;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"widget") {
            widget = reader.attributes().value("name").toString();
            if (layout.formWidget.isEmpty())
                layout.formWidget = widget;
        } else if (reader.name() == u"property") {
            property = reader.attributes().value("name").toString();
        } else if (reader.name() == u"rect" && property == u"geometry") {
            layout.rects.insert(widget, readRect(reader));
        }
    }
    return layout;
}
} // namespace

QRect DesignedRect(const QString& form, const QString& control)
{
    const Layout layout = read(form);
    // Without this check, value() would quietly return an empty rectangle for a misspelt control.
    if (!layout.rects.contains(control))
        qFatal("the form %s has no control %s", qPrintable(form), qPrintable(control));
    return layout.rects.value(control);
}

QSize DesignedClientSize(const QString& form)
{
    const Layout layout = read(form);
    return layout.rects.value(layout.formWidget).size();
}
