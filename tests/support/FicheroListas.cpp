/*
 * Builds list-exposition lines in memory and writes them in either encoding. No counter is kept
 * here, so equal arguments give equal records, and a record joins the file only when passed to
 * anade.
 */
#include "FicheroListas.h"

#include "util/Windows1252.h"

#include <QFile>

QByteArray FicheroListas::registro(const QString& apellido1, const QString& nombre,
                                   const QString& dt, const QString& sec, const QString& mesa)
{
    // Positions not written below stay blank. The last field, four characters from 558, ends
    // exactly at 561.
    QByteArray r(561, ' ');
    pon(r, 1, QStringLiteral("08"));
    pon(r, 3, QStringLiteral("101"));
    pon(r, 172, dt);
    pon(r, 174, sec);
    pon(r, 180, QStringLiteral("001"));
    pon(r, 183, QStringLiteral("02"));
    pon(r, 210, QStringLiteral("L'HOSPITALET"));
    pon(r, 235, QStringLiteral("COLLBLANC"));
    pon(r, 265, QStringLiteral("CL"));
    pon(r, 270, QStringLiteral("ÁNGEL GUIMERÀ"));
    pon(r, 300, QStringLiteral("PSEUDOVÍA"));
    pon(r, 350, QStringLiteral("1"));
    pon(r, 351, QStringLiteral("0012"));
    pon(r, 355, QStringLiteral("B"));
    pon(r, 371, QStringLiteral("03"));
    pon(r, 374, QStringLiteral("IZQ"));
    pon(r, 379, QStringLiteral("000123"));
    pon(r, 404, QStringLiteral("12345678901"));
    // The first surname starts at 441, so a name of more than 26 bytes loses its tail to the next
    // call.
    pon(r, 415, nombre);
    pon(r, 441, apellido1);
    pon(r, 472, QStringLiteral("PEÑA"));
    pon(r, 497, QStringLiteral("1"));
    pon(r, 498, QStringLiteral("08019"));
    // Year first, unlike the census record, which holds this same date as 15061980.
    pon(r, 503, QStringLiteral("19800615"));
    pon(r, 511, QStringLiteral("1"));
    pon(r, 513, QStringLiteral("12345678"));
    pon(r, 521, QStringLiteral("Z"));
    pon(r, 542, QStringLiteral("30"));
    pon(r, 544, QStringLiteral("108"));
    pon(r, 555, QStringLiteral("01"));
    pon(r, 557, mesa);
    pon(r, 558, QStringLiteral("0001"));
    return r;
}

void FicheroListas::pon(QByteArray& registro, int desde, const QString& valor)
{
    const QByteArray bytes = w1252::Codifica(valor);
    const qsizetype fin = desde - 1 + bytes.size();
    if (registro.size() < fin)
        registro.append(QByteArray(fin - registro.size(), ' '));
    // Replaces bytes without knowing field widths: a long value runs into the following field.
    registro.replace(desde - 1, bytes.size(), bytes);
}

FicheroListas& FicheroListas::anade(const QByteArray& linea)
{
    m_lineas << linea;
    return *this;
}

bool FicheroListas::escribe(const QString& ruta, const QByteArray& finLinea, bool utf8) const
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& l : m_lineas) {
        // Lines are held in Windows-1252. In UTF-8 each accented letter takes two bytes, so
        // positions then hold in characters, not bytes.
        const QByteArray bytes = utf8 ? w1252::Decodifica(l).toUtf8() : l;
        if (f.write(bytes + finLinea) != bytes.size() + finLinea.size())
            return false;
    }
    // Pushes out what QFile still buffers, so that a late write failure reaches the result.
    return f.flush();
}
