/*
 * Builds the MESAS table from the census, stores the edits made to it and writes it out as a
 * spreadsheet. DerivaMesas fills the table, and GuardaMesas then changes single rows, finding each
 * by the key it had when it was read. Both write through store::Escribe, whose callback returns
 * false to give the whole transaction up. CuentaMesas and ExportaMesas read directly from the
 * connection that store::DBMESAS() returns. The shared state is the table itself, so deriving
 * again discards the edits stored before.
 */
#include "census/Mesas.h"

#include "util/Texto.h"

#include "store/Conexion.h"
#include "store/Escritura.h"
#include "util/Sylk.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

namespace census {

bool DerivaMesas(QString* error)
{
    return store::Escribe(
        [](store::Transaccion& t, QString* e) {
            // The old rows go first, in the same transaction as the insert. If the insert fails,
            // returning false below also brings the deleted rows back.
            if (!t.ejecuta(QStringLiteral("DELETE FROM MESAS"), e))
                return false;
            // One statement does the grouping and the insert inside the engine; the station
            // list comes out in key order, as the page lists it.
            QSqlQuery q = t.consulta();
            // Each group of equal keys gives one station, and COUNT(*) its electors: three census
            // rows with the same DISTRITO, SECCION and MESA become one row with NUMELECTORES 3. An
            // empty census leaves MESAS empty, and that is no error.
            if (!q.prepare(QStringLiteral(
                    "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, "
                    "NUMELECTORES) SELECT DISTRITO, SECCION, MESA, :presi, :presi_s, :vocal, "
                    ":vocal_s, COUNT(*) FROM CENSO GROUP BY DISTRITO, SECCION, MESA ORDER BY "
                    "DISTRITO, SECCION, MESA"))) {
                *e = store::TextoError(q.lastError());
                return false;
            }
            q.bindValue(QStringLiteral(":presi"), kPresidentes);
            q.bindValue(QStringLiteral(":presi_s"), kSuplentesPresidente);
            q.bindValue(QStringLiteral(":vocal"), kVocales);
            q.bindValue(QStringLiteral(":vocal_s"), kSuplentesVocal);
            return t.ejecuta(q, e);
        },
        error);
}

QStringList CuentasInusuales(const CambioMesa& m)
{
    // Each count is judged alone and only its upper limit matters: with one president, nine
    // vocales and two substitutes of each kind, the list is just "9 vocales". Zeros add nothing.
    QStringList l;
    if (m.presi > 1)
        l << QCoreApplication::translate("Mesas", "%1 presidentes").arg(m.presi);
    if (m.presiS > 2)
        l << QCoreApplication::translate("Mesas", "%1 suplentes por presidente").arg(m.presiS);
    if (m.vocal > 2)
        l << QCoreApplication::translate("Mesas", "%1 vocales").arg(m.vocal);
    if (m.vocalS > 2)
        l << QCoreApplication::translate("Mesas", "%1 suplentes por vocal").arg(m.vocalS);
    return l;
}

bool GuardaMesas(const QList<CambioMesa>& cambios, QString* error)
{
    // With no changes no transaction is opened, and the call counts as a success.
    if (cambios.isEmpty())
        return true;
    return store::Escribe(
        [&cambios](store::Transaccion& t, QString* e) {
            for (const CambioMesa& c : cambios) {
                QSqlQuery q = t.consulta();
                // The new key is bound apart from the stored one, because SET and WHERE use both
                // in one statement. The updates run in list order, so each WHERE sees the keys as
                // the earlier updates left them.
                if (!q.prepare(QStringLiteral(
                        "UPDATE MESAS SET DT = :ndt, SEC = :nsec, MESA = :nmesa, PRESI = :presi, "
                        "PRESI_S = :presi_s, VOCAL = :vocal, VOCAL_S = :vocal_s "
                        "WHERE DT = :dt AND SEC = :sec AND MESA = :mesa"))) {
                    *e = store::TextoError(q.lastError());
                    return false;
                }
                q.bindValue(QStringLiteral(":ndt"), c.nuevoDt);
                q.bindValue(QStringLiteral(":nsec"), c.nuevoSec);
                q.bindValue(QStringLiteral(":nmesa"), c.nuevoMesa);
                q.bindValue(QStringLiteral(":presi"), c.presi);
                q.bindValue(QStringLiteral(":presi_s"), c.presiS);
                q.bindValue(QStringLiteral(":vocal"), c.vocal);
                q.bindValue(QStringLiteral(":vocal_s"), c.vocalS);
                q.bindValue(QStringLiteral(":dt"), c.dt);
                q.bindValue(QStringLiteral(":sec"), c.sec);
                q.bindValue(QStringLiteral(":mesa"), c.mesa);
                if (!t.ejecuta(q, e))
                    return false;
                // An UPDATE that matches no row is not an error for the engine, so the count of
                // affected rows is what reveals a station that has gone. Returning false here also
                // undoes the changes already made in this loop.
                if (q.numRowsAffected() != 1) {
                    *e = QCoreApplication::translate(
                             "Mesas", "La mesa %1-%2-%3 ya no está en la lista de mesas (otro "
                                      "puesto la ha cambiado o se ha vuelto a cargar el "
                                      "censo).")
                             .arg(c.dt, c.sec.trimmed(), c.mesa);
                    return false;
                }
            }
            return true;
        },
        error);
}

int CuentaMesas()
{
    QSqlQuery q(store::DBMESAS());
    // A failed query gives -1, which callers can tell from the 0 of an empty table.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM MESAS")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString RutaExportacionMesas(const QString& carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("MESAS.XLS"));
}

bool ExportaMesas(const QString& ruta, QString* error)
{
    QStringList columnas;
    // The SELECT list is built from kColumnasMesas, so result column c always matches title, width
    // and sheet column c + 1.
    for (const ColumnaMesas& c : kColumnasMesas)
        columnas << QString::fromLatin1(c.columna);
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM MESAS ORDER BY DT, SEC, MESA"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    EscritorSylk hoja;
    hoja.celda(1, 1, QFileInfo(ruta).fileName());
    for (int c = 0; c < int(kColumnasMesas.size()); ++c) {
        // A spreadsheet header is one line: a word the grid cuts in two is written whole.
        hoja.celda(2, c + 1, TituloEnUnaLinea(QString::fromUtf8(kColumnasMesas[size_t(c)].titulo)));
        hoja.anchoColumna(c + 1, kColumnasMesas[size_t(c)].ancho);
    }
    // Rows 1 and 2 hold the file name and the titles, so the first station goes in row 3.
    int fila = 3;
    while (q.next()) {
        for (int c = 0; c < int(kColumnasMesas.size()); ++c) {
            // The station key stays text ("01", "001A"): as a number it would lose its zeros.
            const QVariant v = q.value(c);
            // The first three entries of kColumnasMesas are the key and the rest are counts.
            // Moving a key column beyond the third place would write it as a number.
            hoja.celda(fila, c + 1, c < 3 ? QVariant(v.toString()) : QVariant(v.toInt()));
        }
        ++fila;
    }
    return hoja.guarda(ruta, error);
}

} // namespace census
