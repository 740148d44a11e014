#include "census/Mesas.h"

#include "store/Conexion.h"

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
                 "FROM CINTA GROUP BY DISTRITO, SECCION, MESA ORDER BY DISTRITO, SECCION, MESA"));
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
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM MESAS")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace census
