/*
 * Fills RESULT with made-up rows of draw 1, after giving every row of MIEMBROS the same election
 * and town hall data. Each row follows from its index alone, so the same count gives the same
 * rows. The DBMESAS connection must be open and `error` must not be null. Rows already in RESULT
 * are not cleared first.
 */
#pragma once

#include "store/Conexion.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Drawn members of consecutive stations: each station has a president with two substitutes
// and two vocales with two substitutes each (9 posts), as the stations are derived by
// default.
inline bool llenaResultados(int filas, QString* error)
{
    QSqlDatabase db = store::DBMESAS();
    QSqlQuery m(db);
    // Runs before the transaction below, so a rollback there does not undo it.
    if (!m.exec(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL = '2024-07-23', JUNTADE = 'TERUEL', "
            "TIPOELECCIONES = 'GENERALES', TIPOELECCIONES_LARGO = 'ELECCIONES GENERALES 2024', "
            "CIRC = 'TERUEL', NOMBREAYTO = 'AYUNTAMIENTO DE TERUEL', DOMICILIOAYTO = 'PLAZA "
            "CATEDRAL 1', MUNICIPIOAYTO = 'Teruel', PROVINCIAAYTO = 'Teruel', CPOSTAYTO = "
            "'44001', NOMBREALCALDE = 'ALCALDE', NOMBRESECRETARIO = 'SECRETARIO', FECHASORTEO = "
            "'2024-06-28', HORASORTEO = '10:00', HORARIOJUNTAE = 'DE 9 A 14 HORAS'"))) {
        *error = m.lastError().text();
        return false;
    }
    // One transaction for all the inserts: a failed row leaves none of them behind, and there is
    // no commit per row.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO RESULT (NUMSORTEO, DISTRITO, SECCION, MESA, PV, TS, AB, ORPV, ORTS, "
        "FECHASORTEO, HORASORTEO, ORDENCARGA, ORDENENLISTAS, APELLIDO1, APELLIDO2, NOMBRE, SEXO, "
        "GRADOESCOLARIDAD, FENACI, MUNACI, PROVINCIA, MUNICIPIO, IDENTIFICADOR, "
        "DOMICILIOELECTOR1, CODPOSTALELECTOR, LOCALELECTORAL1, DIRMESA1, CODPOSTALMESA) VALUES "
        "(1, ?, ?, 'A', ?, ?, ?, ?, ?, '28/06/2024', '10:00', ?, ?, ?, 'MUÑOZ', 'MARÍA', ?, '3', "
        "?, '442160', '44', 'TERUEL', ?, ?, '44001', 'COLEGIO PÚBLICO', 'CALLE NUEVA, 2', "
        "'44002')"));
    struct Puesto
    {
        const char* pv;
        const char* ts;
        int orpv, orts;
    };
    // For a vocal's substitute, orpv tells which vocal and orts which substitute: V, S, 2, 1 is
    // the first substitute of the second vocal. The 9 entries must match the divisor used in the
    // loop.
    static const Puesto puestos[] = {{"P", "T", 1, 1}, {"P", "S", 1, 1}, {"P", "S", 1, 2},
                                     {"V", "T", 1, 1}, {"V", "T", 2, 1}, {"V", "S", 1, 1},
                                     {"V", "S", 1, 2}, {"V", "S", 2, 1}, {"V", "S", 2, 2}};
    for (int i = 0; i < filas; ++i) {
        // Row 9013 falls in station 1001 (district 02, section 002) with post 4, the second vocal.
        // A count that is not a multiple of 9 leaves the last station incomplete.
        const int mesa = i / 9;
        const Puesto& p = puestos[i % 9];
        q.bindValue(0, QStringLiteral("%1").arg(mesa / 1000 + 1, 2, 10, QLatin1Char('0')));
        // The trailing blank makes a three-digit section four characters long.
        q.bindValue(1, QStringLiteral("%1 ").arg(mesa % 1000 + 1, 3, 10, QLatin1Char('0')));
        q.bindValue(2, QString::fromLatin1(p.pv));
        q.bindValue(3, QString::fromLatin1(p.ts));
        q.bindValue(4, QString::fromLatin1(*p.ts == 'T' ? "A" : "B"));
        q.bindValue(5, p.orpv);
        q.bindValue(6, p.orts);
        q.bindValue(7, i + 1);
        // Starts again at 0000 every 10,000 rows, unlike the load order above, which keeps
        // growing.
        q.bindValue(8, QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        q.bindValue(9, QStringLiteral("APELLIDO%1").arg(i));
        q.bindValue(10, i % 2 ? QStringLiteral("V") : QStringLiteral("M"));
        q.bindValue(11, QDate(1950, 1, 1).addDays(i % 20000));
        q.bindValue(12, QStringLiteral("%1Z").arg(10000000 + i));
        q.bindValue(13, QStringLiteral("CALLE MAYOR, %1").arg(i % 200));
        if (!q.exec()) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    // Releases the statement first, since some databases refuse to commit while a query is active.
    q.finish();
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

