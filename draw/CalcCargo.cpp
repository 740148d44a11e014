/*
 * Builds the text of a post from left to right: the post's number, the post, then the titular or
 * substitute rank, cut to kAnchoCalcCargo.
 */
#include "draw/CalcCargo.h"

QString CalcCargo(const QString& pv, const QString& ts, int orpv, int orts)
{
    const bool presidente = pv == QLatin1String("P");
    const bool titular = ts == QLatin1String("T");

    QString texto;
    // A vocal is numbered even when orpv is 1, a president only when it is not.
    if (!presidente || orpv != 1)
        texto += QString::number(orpv) + QStringLiteral("º ");
    texto += presidente ? QStringLiteral("PRESIDENTE/A") : QStringLiteral("VOCAL");
    if (titular && orts == 1)
        texto += QStringLiteral(" TITULAR");
    else
        texto += QLatin1Char(' ') + QString::number(orts) + QStringLiteral("º ") +
                 (titular ? QStringLiteral("TITULAR") : QStringLiteral("SUPLENTE"));
    return texto.left(kAnchoCalcCargo);
}
