#include "store/IndicesApagados.h"

#include "store/Escritura.h"
#include "store/Esquema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace store {

IndicesDeTabla IndicesDelCenso()
{
    return {QStringLiteral("CENSO"),
            {QStringLiteral("IX_CINTA_MESA"), QStringLiteral("IX_CINTA_APELLIDOS"),
             QStringLiteral("IX_CINTA_IDENTIFICADOR"), QStringLiteral("IX_CINTA_NOSORTEABLE")}};
}

IndicesDeTabla IndicesDeLasListas()
{
    return {QStringLiteral("CINTA1"), nombresIndicesListas()};
}

QList<IndicesDeTabla> TablasConIndicesApagables()
{
    return {IndicesDelCenso(), IndicesDeLasListas()};
}

namespace {

// The table and index names are our own constants, never input: they are the only text put
// into the statements. Each runs in a transaction of its own whose commit is checked: the
// engine switches an index off, or rebuilds it, only when the commit succeeds.
bool ejecuta(QSqlDatabase& db, const QString& sql, QString* error)
{
    return Escribe(sql, error, db);
}

} // namespace

// On false some indexes may already be off, so the caller still has to go through ActivaIndices.
bool DesactivaIndices(QSqlDatabase db, const IndicesDeTabla& grupo, QString* error)
{
    for (const QString& indice : grupo.indices)
        if (!ejecuta(db, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(indice), error))
            return false;
    return true;
}

QStringList IndicesInactivos(QSqlDatabase db, const IndicesDeTabla& grupo, QString* error)
{
    QStringList inactivos;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The catalogue pads names with blanks: without TRIM the comparison with the group's names
    // below would fail. A null inactive flag counts as active.
    q.prepare(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                             "RDB$RELATION_NAME = ? AND COALESCE(RDB$INDEX_INACTIVE, 0) <> 0"));
    q.addBindValue(grupo.tabla);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return inactivos;
    }
    while (q.next()) {
        const QString nombre = q.value(0).toString();
        if (grupo.indices.contains(nombre))
            inactivos << nombre;
    }
    return inactivos;
}

bool ActivaIndices(QSqlDatabase db, const IndicesDeTabla& grupo, QString* error, int* reparados)
{
    if (reparados)
        *reparados = 0;
    QString fallo;
    const QStringList inactivos = IndicesInactivos(db, grupo, &fallo);
    // An empty list alone could mean that none is off or that the query failed; the error text
    // tells the two apart.
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    for (const QString& indice : inactivos) {
        if (!ejecuta(db, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(indice), error))
            return false;
        if (reparados)
            ++*reparados;
    }
    return true;
}

bool AseguraIndicesCenso(QSqlDatabase db, QString* error)
{
    // A database being made has no census table yet: its schema brings the index.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CENSO'), "
            "(SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CINTA_NOSORTEABLE') "
            "FROM RDB$DATABASE")) ||
        !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // With the table there and no index (1 and 0) it is made; a new database (0 and 0) is left
    // alone.
    const bool falta = q.value(0).toInt() > 0 && q.value(1).toInt() == 0;
    // Closes the read before the same connection changes the schema.
    q.finish();
    return !falta || ejecuta(db, IndiceNoSorteable(), error);
}

bool ReparaIndices(QSqlDatabase db, QString* error, int* reparados)
{
    if (reparados)
        *reparados = 0;
    for (const IndicesDeTabla& grupo : TablasConIndicesApagables()) {
        // Indexes found off mean a load that ended between its commit and their rebuild: the
        // rows it replaced are read away first, while no index has to be told about them.
        QString fallo;
        const bool apagados = !IndicesInactivos(db, grupo, &fallo).isEmpty();
        if (!fallo.isEmpty()) {
            if (error)
                *error = fallo;
            return false;
        }
        if (apagados) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(grupo.tabla)) || !q.next()) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
        }
        int n = 0;
        if (!ActivaIndices(db, grupo, error, &n))
            return false;
        if (reparados)
            *reparados += n;
    }
    return true;
}

} // namespace store
