#pragma once

// Draw results written straight into RESULT, for the results and substitution tests: the draw
// run is not needed to know what the grid, the export and the substitutions do with them.

#include "store/Conexion.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace datos {

// The nine posts of the stations of the fixture, in the order of the results grid:
// a president with two substitutes, two vocales with two substitutes each.
struct Puesto
{
    const char* pv;
    const char* ts;
    int orpv;
    int orts;
};
inline constexpr Puesto kPuestos[] = {
    {"P", "T", 1, 1}, {"P", "S", 1, 1}, {"P", "S", 1, 2}, {"V", "T", 1, 1}, {"V", "T", 2, 1},
    {"V", "S", 1, 1}, {"V", "S", 1, 2}, {"V", "S", 2, 1}, {"V", "S", 2, 2},
};

// The elector of post k (0-based) of draw n: ORDENCARGA 100·n + k + 1 (101 .. 109 in draw 1).
inline int ordenCarga(int numSorteo, int k)
{
    return 100 * numSorteo + k + 1;
}

// Inserts one RESULT row; the elector's texts are made from ORDENCARGA so a test can tell
// electors apart. Returns false (with a warning) when the store refuses it.
inline bool insertaResultado(int numSorteo, const Puesto& p, int orden,
                             const QString& mesa = QStringLiteral("A"),
                             const QString& munaci = QStringLiteral("080193"),
                             const QString& apellido1 = QString())
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral(
        "INSERT INTO result (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
        "FECHASORTEO, HORASORTEO, ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, SEXO, "
        "GRADOESCOLARIDAD, FENACI, MUNACI, IDENTIFICADOR, DOMICILIOELECTOR1, INFOADICMESA, "
        "TIPOFICHERO, PROVINCIA, MUNICIPIO) VALUES (:n, '01', '001A', :mesa, :pv, :ts, :ab, "
        ":orpv, :orts, :fecha, '10:00', :oc, :lista, :ap1, :ap2, :nom, 'M', '4', :fenaci, "
        ":munaci, :doc, :dom, :info, 'CER', '08', 'MUNICIPIO DE PRUEBA')"));
    q.bindValue(QStringLiteral(":n"), numSorteo);
    q.bindValue(QStringLiteral(":mesa"), mesa);
    q.bindValue(QStringLiteral(":pv"), QString::fromLatin1(p.pv));
    q.bindValue(QStringLiteral(":ts"), QString::fromLatin1(p.ts));
    q.bindValue(QStringLiteral(":ab"), QString::fromLatin1(p.ts[0] == 'T' ? "A" : "B"));
    q.bindValue(QStringLiteral(":orpv"), p.orpv);
    q.bindValue(QStringLiteral(":orts"), p.orts);
    q.bindValue(QStringLiteral(":fecha"), QStringLiteral("0%1/05/2026").arg(numSorteo));
    q.bindValue(QStringLiteral(":oc"), orden);
    q.bindValue(QStringLiteral(":lista"), QStringLiteral("%1").arg(orden, 4, 10, QLatin1Char('0')));
    q.bindValue(QStringLiteral(":ap1"),
                apellido1.isEmpty() ? QStringLiteral("APE1_%1").arg(orden) : apellido1);
    q.bindValue(QStringLiteral(":ap2"), QStringLiteral("APE2_%1").arg(orden));
    q.bindValue(QStringLiteral(":nom"), QStringLiteral("NOM%1").arg(orden));
    q.bindValue(QStringLiteral(":fenaci"), QDate(1980, 1, 1).addDays(orden));
    q.bindValue(QStringLiteral(":munaci"), munaci);
    q.bindValue(QStringLiteral(":doc"), QStringLiteral("%1X").arg(orden, 8, 10, QLatin1Char('0')));
    q.bindValue(QStringLiteral(":dom"), QStringLiteral("CALLE %1").arg(orden));
    q.bindValue(QStringLiteral(":info"), QStringLiteral("INFO %1").arg(orden));
    if (!q.exec()) {
        qWarning("RESULT: %s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Draws 1 .. sorteos of station 01 001A A, nine posts each.
inline bool creaSorteos(int sorteos)
{
    for (int n = 1; n <= sorteos; ++n)
        for (int k = 0; k < int(std::size(kPuestos)); ++k)
            if (!insertaResultado(n, kPuestos[k], ordenCarga(n, k)))
                return false;
    return true;
}

// The RESULT row of a post, as the results page holds it (empty record when absent).
inline QSqlRecord fila(int numSorteo, const QString& pv, const QString& ts, int orpv, int orts)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT * FROM result WHERE numsorteo=:n AND distrito='01' AND "
                             "seccion='001A' AND mesa='A' AND pv=:pv AND ts=:ts AND orpv=:orpv "
                             "AND orts=:orts"));
    q.bindValue(QStringLiteral(":n"), numSorteo);
    q.bindValue(QStringLiteral(":pv"), pv);
    q.bindValue(QStringLiteral(":ts"), ts);
    q.bindValue(QStringLiteral(":orpv"), orpv);
    q.bindValue(QStringLiteral(":orts"), orts);
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

// The row of an elector in a table ("RESULT" or "RESULTBCK"), empty when absent.
inline QSqlRecord delElector(const QString& tabla, int orden)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE ordencarga=:oc").arg(tabla));
    q.bindValue(QStringLiteral(":oc"), orden);
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

inline int cuenta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql) || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toInt();
}

} // namespace datos
