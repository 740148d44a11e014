/*
 * Builds the post texts piece by piece: rank, kind, number, post.
 */
#include "documents/TextosCargo.h"

namespace {
bool esTitularUno(const QString& ts, int orts)
{
    return ts == QLatin1String("T") && orts == 1;
}
bool esPresidenteUno(const QString& pv, int orpv)
{
    return pv == QLatin1String("P") && orpv == 1;
}
QString ordinal(int n)
{
    return QString::number(n) + QStringLiteral("º");
}
} // namespace

QString TextoCargoN2(const QString& pv, const QString& ts, int orpv, int orts)
{
    QString t;
    // A titular of rank 1 gets no rank; pv "P", ts "T" and two ones give "TITULAR DE PRESIDENTE/A:
    // D/Dª". A "T" with another rank shows it.
    if (!esTitularUno(ts, orts))
        t += u' ' + ordinal(orts) + u' ';
    t += ts == QLatin1String("T") ? QStringLiteral("TITULAR DE ") : QStringLiteral("SUPLENTE DE ");
    // A station has one president, so his number says nothing; vocales are numbered.
    if (!esPresidenteUno(pv, orpv))
        t += u' ' + ordinal(orpv) + u' ';
    t += pv == QLatin1String("P") ? QStringLiteral("PRESIDENTE/A: D/Dª")
                                  : QStringLiteral("VOCAL: D/Dª");
    return t;
}

QString TextoCargoC73(const QString& pv, const QString& ts, int orpv)
{
    // A titular's text starts at the post itself; other kinds get "DE " first, as in "DE
    // PRESIDENTE/A: D/Dª.".
    const QString de = ts == QLatin1String("T") ? QString() : QStringLiteral("DE ");
    if (pv == QLatin1String("P"))
        return de + QStringLiteral("PRESIDENTE/A: D/Dª.");
    if (pv == QLatin1String("V"))
        return de + ordinal(orpv) + QStringLiteral(" VOCAL:        D/Dª.");
    return {};
}
