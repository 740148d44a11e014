/*
 * Rebuilds MESAS from the census inside the database, counts its rows and exports them to a
 * spreadsheet, all through the shared DBMESAS connection. DerivaMesas opens and closes its own
 * transaction there, so it must not be called while another one is open on that connection. The
 * export reads the rows that DerivaMesas left and takes its query, titles and widths from
 * kColumnasMesas, which ties the three together by position.
 */
#include "census/Mesas.h"

#include "util/Texto.h"

#include "store/Conexion.h"
#include "util/Sylk.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlError>
#include <QSqlQuery>

namespace census {

bool DerivaMesas(QString* error)
{
    QSqlDatabase db = store::DBMESAS();
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    bool ok = q.exec(QStringLiteral("DELETE FROM MESAS"));
    if (ok) {
        // One statement does the grouping and the insert inside the engine; the station list
        // comes out in key order, as the page lists it.
        ok = q.prepare(QStringLiteral(
            "INSERT INTO MESAS (DT, SEC, MESA, PRESI, PRESI_S, VOCAL, VOCAL_S, NUMELECTORES) "
            "SELECT DISTRITO, SECCION, MESA, :presi, :presi_s, :vocal, :vocal_s, COUNT(*) "
            "FROM CENSO GROUP BY DISTRITO, SECCION, MESA ORDER BY DISTRITO, SECCION, MESA"));
        if (ok) {
            q.bindValue(QStringLiteral(":presi"), kPresidentes);
            q.bindValue(QStringLiteral(":presi_s"), kSuplentesPresidente);
            q.bindValue(QStringLiteral(":vocal"), kVocales);
            q.bindValue(QStringLiteral(":vocal_s"), kSuplentesVocal);
            ok = q.exec();
        }
    }
    if (!ok) {
        if (error)
            *error = q.lastError().text();
        // The error text is read first, then the statement is released: a query still active can
        // get in the way of ending the transaction.
        q.finish();
        db.rollback();
        return false;
    }
    q.finish();
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

int CuentaMesas()
{
    QSqlQuery q(store::DBMESAS());
    // A failed query gives -1, so that an empty table (0) can be told from an error.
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
    // The query keeps the order of kColumnasMesas, so value c belongs in sheet column c + 1. The
    // key columns must stay the first three, because the loop below writes as text the columns
    // with c < 3 and the rest as integers.
    QStringList columnas;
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
    // Rows 1 and 2 hold the titles. With no stations the sheet is still saved, with just those two
    // rows.
    int fila = 3;
    while (q.next()) {
        for (int c = 0; c < int(kColumnasMesas.size()); ++c) {
            // The station key stays text ("01", "001A"): as a number it would lose its zeros.
            const QVariant v = q.value(c);
            hoja.celda(fila, c + 1, c < 3 ? QVariant(v.toString()) : QVariant(v.toInt()));
        }
        ++fila;
    }
    return hoja.guarda(ruta, error);
}

} // namespace census
