/*
 * Switches the census table's secondary indexes off and on by name, with one fixed list deciding
 * which indexes are handled. The rebuild asks the catalogue what is inactive and keeps the names
 * on that list, so calling it when nothing is off does no work and succeeds.
 */
#include "store/IndicesCenso.h"

#include <QSqlError>
#include <QSqlQuery>

namespace store {

QStringList IndicesSecundariosCenso()
{
    return {QStringLiteral("IX_CINTA_MESA"), QStringLiteral("IX_CINTA_APELLIDOS"),
            QStringLiteral("IX_CINTA_IDENTIFICADOR")};
}

namespace {

// The index names are our own constants, never input: they are the only text put into the
// statements.
bool ejecuta(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

bool DesactivaIndicesCenso(QSqlDatabase db, QString* error)
{
    // Stops at the first failure without switching the earlier indexes back on.
    for (const QString& indice : IndicesSecundariosCenso())
        if (!ejecuta(db, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(indice), error))
            return false;
    return true;
}

QStringList IndicesCensoInactivos(QSqlDatabase db, QString* error)
{
    QStringList inactivos;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                               "RDB$RELATION_NAME = 'CENSO' AND COALESCE(RDB$INDEX_INACTIVE, 0) <> 0"))) {
        if (error)
            *error = q.lastError().text();
        return inactivos;
    }
    const QStringList nuestros = IndicesSecundariosCenso();
    while (q.next()) {
        const QString nombre = q.value(0).toString();
        // An inactive index of CENSO that is not on our list is left as it is.
        if (nuestros.contains(nombre))
            inactivos << nombre;
    }
    return inactivos;
}

bool ActivaIndicesCenso(QSqlDatabase db, QString* error, int* reparados)
{
    if (reparados)
        *reparados = 0;
    QString fallo;
    // The names are all read before the first ALTER INDEX, so no catalogue cursor is open while
    // the indexes are rebuilt.
    const QStringList inactivos = IndicesCensoInactivos(db, &fallo);
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    for (const QString& indice : inactivos) {
        if (!ejecuta(db, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(indice), error))
            return false;
        // Counted after each success, so after a failure it still holds the number rebuilt until
        // then.
        if (reparados)
            ++*reparados;
    }
    return true;
}

} // namespace store
