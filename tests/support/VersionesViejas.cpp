/*
 * Counts the cleanup work one private connection does while it reads tables whole: it reads that
 * connection's own counters, runs a COUNT(*) on each table, reads the counters again and returns
 * the difference.
 */
#include "VersionesViejas.h"

#include "store/CargaMasiva.h"
#include "store/Conexion.h"

qint64 VersionesQueEncuentraUnLector(const QStringList& tablas, QString* error)
{
    store::CargaMasiva lector;
    if (!lector.abre(store::configActual(), error))
        return -1;
    const QByteArray estadisticas =
        "SELECT r.MON$RECORD_BACKOUTS + r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES FROM "
        "MON$ATTACHMENTS a JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID WHERE "
        "a.MON$ATTACHMENT_ID = CURRENT_CONNECTION";
    const auto lee = [&](const QByteArray& sql, qint64* v) {
        store::CargaMasiva::Sentencia* q = lector.prepara(sql, error);
        if (!q || !q->abreCursor(error) || !q->siguiente(error))
            return false;
        *v = q->entero(0);
        q->cierraCursor();
        // The monitoring tables are a snapshot per transaction: a new one for each look.
        return lector.confirma(error);
    };
    qint64 antes = 0, despues = 0;
    if (!lee(estadisticas, &antes))
        return -1;
    // Counting makes Firebird visit each record, and that visit is what cleans old versions; the
    // count itself is not used.
    for (const QString& t : tablas) {
        qint64 filas = 0;
        if (!lee("SELECT COUNT(*) FROM " + t.toLatin1(), &filas))
            return -1;
    }
    if (!lee(estadisticas, &despues))
        return -1;
    // Counters at 5 before and 12 after give 7, so earlier work of the connection is left out.
    return despues - antes;
}
