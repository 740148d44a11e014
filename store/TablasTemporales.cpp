#include "store/TablasTemporales.h"

#include "store/Escritura.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace store {

namespace {

const QRegularExpression& patronNombre()
{
    static const QRegularExpression re(QStringLiteral("^T_([0-9A-F]{8})[0-9A-F]{16}$"));
    return re;
}

} // namespace

QString NombreTablaTemporal(QSqlDatabase db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return {};
    }
    const quint32 conexion = quint32(q.value(0).toLongLong());
    const QString azar = QUuid::createUuid().toString(QUuid::Id128).toUpper().left(16);
    return QStringLiteral("T_%1%2").arg(conexion, 8, 16, QLatin1Char('0')).toUpper().arg(azar);
}

QStringList QuitaTablasTemporales(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The attachments there now: the monitoring tables show a user the attachments of its own
    // user, which on a server are the other clerks'.
    QSet<quint32> vivas;
    if (!q.exec(QStringLiteral("SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS")))
        return {};
    while (q.next())
        vivas.insert(quint32(q.value(0).toLongLong()));
    QStringList candidatas;
    if (!q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                               "RDB$RELATION_NAME STARTING WITH 'T_' AND "
                               "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")))
        return {};
    while (q.next()) {
        const QString nombre = q.value(0).toString();
        const QRegularExpressionMatch m = patronNombre().match(nombre);
        if (m.hasMatch() && !vivas.contains(m.captured(1).toUInt(nullptr, 16)))
            candidatas << nombre;
    }
    q.finish();
    QStringList quitadas;
    for (const QString& nombre : candidatas) {
        // The name is the program's own (checked above), never a text from outside. A table
        // another attachment still uses is refused by the engine, and stays.
        QString error;
        if (Escribe(QStringLiteral("DROP TABLE ") + nombre, &error, db))
            quitadas << nombre;
    }
    return quitadas;
}

} // namespace store
