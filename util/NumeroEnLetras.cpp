#include "util/NumeroEnLetras.h"

#include <array>

namespace {

QString unidades(int k, bool masculino)
{
    static const std::array<const char*, 10> nombres = {"",      "",     "dos",   "tres", "cuatro",
                                                        "cinco", "seis", "siete", "ocho", "nueve"};
    if (k == 1)
        return masculino ? QStringLiteral("uno") : QStringLiteral("una");
    return QString::fromLatin1(nombres[k]);
}

QString decenas(int k, bool masculino)
{
    static const std::array<QString, 10> del10al19 = {
        QStringLiteral("diez"),      QStringLiteral("once"),       QStringLiteral("doce"),
        QStringLiteral("trece"),     QStringLiteral("catorce"),    QStringLiteral("quince"),
        QStringLiteral("dieciséis"), QStringLiteral("diecisiete"), QStringLiteral("dieciocho"),
        QStringLiteral("diecinueve")};
    static const std::array<const char*, 10> exactas = {
        "",          "",        "veinte",  "treinta", "cuarenta",
        "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    if (k < 10)
        return unidades(k, masculino);
    if (k < 20)
        return del10al19[k - 10];
    const int unidad = k % 10;
    if (k < 30) {
        if (unidad == 0)
            return QStringLiteral("veinte");
        if (unidad == 1)
            return masculino ? QStringLiteral("veintiuno") : QStringLiteral("veintiuna");
        if (unidad == 2)
            return QStringLiteral("veintidós");
        // The letters have always printed veintitres, veintiseis: no accent is added.
        return QStringLiteral("veinti") + unidades(unidad, masculino);
    }
    const QString decena = QString::fromLatin1(exactas[k / 10]);
    if (unidad == 0)
        return decena;
    return decena + QStringLiteral(" y ") + unidades(unidad, masculino);
}

QString centenas(int k, bool masculino)
{
    const int resto = k % 100;
    const int centena = k / 100;
    const auto forma = [masculino](const char* raiz) {
        return QString::fromLatin1(raiz) +
               (masculino ? QStringLiteral("ientos") : QStringLiteral("ientas"));
    };
    if (k < 100)
        return decenas(k, masculino);
    if (k == 100)
        return QStringLiteral("cien");
    if (centena == 1)
        return QStringLiteral("ciento ") + decenas(resto, masculino);
    // 200, 500 and 700 alone carry no trailing blank; every other hundred does, even when
    // nothing follows it (300 gives "trescientos ").
    if ((centena == 2 || centena == 5 || centena == 7) && resto == 0)
        return centena == 2 ? forma("dosc") : centena == 5 ? forma("quin") : forma("setec");
    if (centena == 5)
        return forma("quin") + QLatin1Char(' ') + decenas(resto, masculino);
    if (centena == 7)
        return forma("setec") + QLatin1Char(' ') + decenas(resto, masculino);
    if (centena == 9)
        return forma("novec") + QLatin1Char(' ') + decenas(resto, masculino);
    return unidades(centena, masculino) +
           (masculino ? QStringLiteral("cientos ") : QStringLiteral("cientas ")) +
           decenas(resto, masculino);
}

// Four, five and six digits: thousands and the hundreds after them.
QString miles(int k, bool masculino)
{
    const QString tras = centenas(k % 1000, masculino);
    if (k < 1000)
        return centenas(k, masculino);
    if (k < 2000)
        return QStringLiteral("mil ") + tras;
    if (k < 10000)
        return unidades(k / 1000, masculino) + QStringLiteral(" mil ") + tras;
    if (k < 100000)
        return decenas(k / 1000, masculino) + QStringLiteral(" mil ") + tras;
    return centenas(k / 1000, masculino) + QStringLiteral(" mil ") + tras;
}

// The number of millions (10 to 999) before "millones". "millones" is masculine whatever the
// gender asked for, and a final "uno" is shortened before it: veintiún, treinta y un,
// ciento un millones.
QString cuentaMillones(int m)
{
    QString texto = m < 100 ? decenas(m, true) : centenas(m, true);
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    if (texto.endsWith(QLatin1String("veintiuno"))) {
        texto.chop(3); // "uno"
        texto += QStringLiteral("ún");
    } else if (texto.endsWith(QLatin1String("uno"))) {
        texto.chop(1);
    }
    return texto;
}

} // namespace

QString NumeroEnLetras(int numero, QChar genero)
{
    const bool masculino = genero == QLatin1Char('M');
    // In 64 bits the magnitude of INT_MIN exists too; with ten digits it is too large anyway.
    const qint64 n = numero < 0 ? -qint64(numero) : qint64(numero);
    if (n >= 1000000000)
        return QStringLiteral("Demasiado grande");
    const int k = int(n);
    if (k < 1000000)
        return miles(k, masculino);
    if (k < 2000000)
        return QStringLiteral("un millón ") + miles(k % 1000000, masculino);
    if (k < 10000000)
        return unidades(k / 1000000, masculino) + QStringLiteral(" millones ") +
               miles(k % 1000000, masculino);
    // Eight and nine digits: only ages and years are ever passed, so these never reach a
    // printed letter; they are written in correct Spanish ("veintiún millones ...", "cien
    // millones ") rather than with the old routine's irregular results, which were empty for
    // most such numbers.
    return cuentaMillones(k / 1000000) + QStringLiteral(" millones ") +
           miles(k % 1000000, masculino);
}
