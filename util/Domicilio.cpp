/*
 * Builds an elector's printed address by appending fields to one string in a fixed order.
 * ComponeDomicilio does the joining and asks the other two functions for the label and the digits
 * of the street number; neither keeps any state, so both can be used alone. The free-text fields
 * are cleaned before they are tested for emptiness, so a field holding only blanks counts as
 * absent.
 */
#include "util/Domicilio.h"

#include "util/Texto.h"

#include <cstdlib>

QString AbreviaNumeracion(const QString& tipoNumero)
{
    // The kind is compared exactly as it comes: unlike the other fields it is not trimmed or
    // upper-cased, so "n" or "N " gives the empty text.
    if (tipoNumero == QLatin1String("N"))
        return QStringLiteral("Nº");
    if (tipoNumero == QLatin1String("S"))
        return QStringLiteral("SN");
    if (tipoNumero == QLatin1String("K"))
        return QStringLiteral("KM");
    if (tipoNumero == QLatin1String("P"))
        return QStringLiteral("PC");
    return {};
}

QString FormateaNumeroVia(const QString& tipoNumero, int numero, QChar separadorDecimal)
{
    if (tipoNumero != QLatin1String("K"))
        return Rellena(QString::number(numero), 6, QLatin1Char('0'), true);

    // Metres to kilometres in integer arithmetic: exact, and no trailing zeros to strip from a
    // floating-point rendering.
    const qint64 metros = numero;
    // Widened to 64 bits beforehand because the absolute value of the lowest int does not fit in
    // an int.
    const qint64 absoluto = std::llabs(metros);
    QString texto = QString::number(absoluto / 1000);
    // The padding to three digits keeps the place value: 1050 leaves a remainder of 50, written
    // "050" and cut to "05", so the result is "1,05" and not "1,5".
    QString decimales = QStringLiteral("%1").arg(absoluto % 1000, 3, 10, QLatin1Char('0'));
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (!decimales.isEmpty())
        texto += separadorDecimal + decimales;
    return metros < 0 ? QLatin1Char('-') + texto : texto;
}

QString ComponeDomicilio(const QString& tipoVia, const QString& particula, const QString& nombreVia,
                         const QString& tipoNumero, int numero, const QString& calificador,
                         const QString& bloque, const QString& portal, const QString& escalera,
                         const QString& planta, const QString& puerta, int maxNombreVia,
                         bool incluirParticula, QChar separadorDecimal)
{
    const auto limpio = [](const QString& parte) { return QuitaBlancos(MayusculasAZ(parte)); };
    QString linea;
    // A blank between words, but none before the first one.
    const auto separa = [&linea]() {
        if (!linea.isEmpty())
            linea += QLatin1Char(' ');
    };

    const QString via = limpio(tipoVia);
    if (!via.isEmpty())
        linea += via;
    const QString part = limpio(particula);
    if (incluirParticula && !part.isEmpty()) {
        separa();
        linea += part;
    }
    QString nombre = limpio(nombreVia);
    if (!nombre.isEmpty()) {
        if (maxNombreVia > 0)
            nombre = nombre.left(maxNombreVia);
        separa();
        linea += nombre;
    }
    separa();
    linea += AbreviaNumeracion(tipoNumero);
    linea += QLatin1Char(' ');
    linea += QuitaCerosIzquierda(FormateaNumeroVia(tipoNumero, numero, separadorDecimal));
    // No blank here: number 12 with qualifier "b" reads "12B".
    linea += limpio(calificador);

    // The rows refer to the parameters without copying them. The prefixes are added after the
    // cleaning, which is why they keep their lower-case letters.
    const struct
    {
        const QString& valor;
        const char* prefijo;
    } partes[] = {{bloque, "Bl "}, {portal, "Por "}, {escalera, "Esc "}};
    for (const auto& p : partes) {
        const QString valor = limpio(p.valor);
        if (!valor.isEmpty())
            linea += QLatin1Char(' ') + QLatin1String(p.prefijo) + valor;
    }
    const QString piso = limpio(planta);
    if (!piso.isEmpty())
        linea += QLatin1Char(' ') + piso;
    const QString mano = limpio(puerta);
    // The hyphen ties the door to its floor ("3-IZQ"); without a floor a blank separates it from
    // what precedes.
    if (!mano.isEmpty())
        linea += (piso.isEmpty() ? QLatin1Char(' ') : QLatin1Char('-')) + mano;
    return linea;
}
