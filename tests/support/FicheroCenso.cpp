/*
 * Builds census lines in memory and writes them to a file. A record starts as blanks and pon lays
 * each field over them; anadeElectores then changes the surname and the number of each record
 * before keeping it. The elector counter belongs to the whole program, not to one object, so
 * numbering runs on from one file to the next until it is reset.
 */
#include "FicheroCenso.h"

#include "util/Windows1252.h"

#include <QFile>

QByteArray FicheroCenso::registro(const QString& dt, const QString& sec, const QString& mesa,
                                  int longitud)
{
    // A census names each elector once, and the load refuses one named twice: every record
    // made gets an NIE and a document of its own.
    const int hechos = ++electoresHechos();
    QByteArray r(longitud, ' ');
    // The first elector gets X0000001L here and 00000001Z at position 808, both from the same
    // counter.
    pon(r, 1, QStringLiteral("X%1L").arg(hechos, 7, 10, QLatin1Char('0')));
    pon(r, 12, QStringLiteral("08"));
    pon(r, 14, QStringLiteral("L'HOSPITALET DE LLOBREGAT"));
    pon(r, 64, dt);
    pon(r, 66, sec);
    pon(r, 70, mesa);
    pon(r, 71, QStringLiteral("ESCOLA PÚBLICA"));
    pon(r, 121, QStringLiteral("ESCOLA PÚBLICA (CAT)"));
    pon(r, 171, QStringLiteral("AULA 3"));
    pon(r, 201, QStringLiteral("CALLE MAYOR 1"));
    pon(r, 401, QStringLiteral("JOSÉ MARÍA"));
    pon(r, 421, QStringLiteral("MUÑOZ"));
    pon(r, 446, QStringLiteral("PEÑA"));
    pon(r, 471, QStringLiteral("CL ÁNGEL GUIMERÀ 12 2º 1ª"));
    pon(r, 639, QStringLiteral("COLLBLANC"));
    pon(r, 789, QStringLiteral("08901"));
    pon(r, 794, QStringLiteral("08019"));
    pon(r, 799, QStringLiteral("15061980"));
    pon(r, 807, QStringLiteral("V"));
    pon(r, 808, QStringLiteral("%1Z").arg(hechos, 8, 10, QLatin1Char('0')));
    pon(r, 817, QStringLiteral("08902"));
    pon(r, 822, QStringLiteral("000123"));
    pon(r, 837, QStringLiteral("3"));
    pon(r, 838, QStringLiteral("0001"));
    // A shorter record must skip these fields, because pon would lengthen 841 characters to 867.
    if (longitud >= 867) {
        pon(r, 842, QStringLiteral("PORTUGAL"));
        pon(r, 867, QStringLiteral("S"));
    }
    return r;
}

int& FicheroCenso::electoresHechos()
{
    static int n = 0;
    return n;
}

void FicheroCenso::reiniciaElectores()
{
    electoresHechos() = 0;
}

void FicheroCenso::pon(QByteArray& registro, int desde, const QString& valor)
{
    const QByteArray bytes = w1252::Codifica(valor);
    // Positions count from 1 and bytes from 0: MUÑOZ at 421 is five bytes in Windows-1252, ends at
    // 425 and replaces indexes 420 to 424.
    const qsizetype fin = desde - 1 + bytes.size();
    if (registro.size() < fin)
        registro.append(QByteArray(fin - registro.size(), ' '));
    registro.replace(desde - 1, bytes.size(), bytes);
}

FicheroCenso& FicheroCenso::anade(const QByteArray& linea)
{
    m_lineas << linea;
    return *this;
}

FicheroCenso& FicheroCenso::anadeElectores(int n, const QString& dt, const QString& sec,
                                           const QString& mesa)
{
    for (int i = 1; i <= n; ++i) {
        QByteArray r = registro(dt, sec, mesa);
        // Surnames follow the lines already held, while the number at 838 restarts with each call:
        // adding 2 and then 3 electors to an empty object gives surnames 1 to 5 but numbers 1, 2,
        // 1, 2, 3.
        pon(r, 421, QStringLiteral("APELLIDO%1").arg(m_lineas.size() + 1, 6, 10, QLatin1Char('0')));
        pon(r, 838, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        m_lineas << r;
    }
    return *this;
}

bool FicheroCenso::escribe(const QString& ruta, const QByteArray& finLinea,
                           bool finalSinSalto) const
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qsizetype i = 0; i < m_lineas.size(); ++i) {
        f.write(m_lineas.at(i));
        if (!(finalSinSalto && i == m_lineas.size() - 1))
            f.write(finLinea);
    }
    return f.error() == QFileDevice::NoError;
}
