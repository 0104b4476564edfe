/*
 * Words drawing captions as Norwegian speech, with one length rule for single and combined
 * results.
 */
#include "accessibility/spoken_results.h"

QString SpokenLength(const QString& caption)
{
    QString number = caption;
    // Without a final "m" nothing is cut, so "13,5" also gives "13,5 meter".
    if (number.endsWith(u'm'))
        number.chop(1);
    return number + QStringLiteral(" meter");
}

QString SpokenResults(const QString& sideCaption, const QString& heightCaption)
{
    return QStringLiteral("Sidelengde %1, fødepunktets høyde %2.")
        .arg(SpokenLength(sideCaption), SpokenLength(heightCaption));
}

QString SpokenNoNumber()
{
    return QStringLiteral("Ikke et tall.");
}
