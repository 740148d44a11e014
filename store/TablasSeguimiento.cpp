#include "store/TablasSeguimiento.h"

#include "store/Escritura.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>

namespace store {

namespace {

// Dates are DATE columns; MOMENTO (when the clerk recorded the event) is ISO 8601 text, as in
// the draw's record. ID_CAMBIO names the row of ACTA_CAMBIO of the substitution an 'S' event
// stands for, SUSTITUTO the elector who took the post.
const char* const kSentencias[] = {
    "CREATE SEQUENCE GEN_SEGUIMIENTO",
    R"(CREATE TABLE SEGUIMIENTO (
    ID INTEGER NOT NULL,
    NUMSORTEO INTEGER NOT NULL,
    ORDENCARGA INTEGER NOT NULL,
    TIPO VARCHAR(1) NOT NULL,
    FECHA DATE NOT NULL,
    FORMA VARCHAR(1),
    AGENTE VARCHAR(100),
    MOTIVO VARCHAR(500),
    ID_CAMBIO INTEGER,
    SUSTITUTO INTEGER,
    MOMENTO VARCHAR(19),
    EQUIPO VARCHAR(100),
    USUARIO VARCHAR(100),
    CONSTRAINT PK_SEGUIMIENTO PRIMARY KEY (ID),
    CONSTRAINT CK_SEGUIMIENTO_TIPO CHECK (TIPO IN ('N', 'A', 'E', 'C', 'R', 'S')),
    CONSTRAINT CK_SEGUIMIENTO_FORMA CHECK (FORMA IS NULL OR FORMA IN ('P', 'A', 'C'))))",
    "CREATE INDEX IX_SEGUIMIENTO_MIEMBRO ON SEGUIMIENTO (NUMSORTEO, ORDENCARGA)",
};

bool hayTabla(QSqlDatabase& db, bool* hay, QString* error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :n"));
    q.bindValue(QStringLiteral(":n"), QStringLiteral("SEGUIMIENTO"));
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *hay = q.value(0).toInt() > 0;
    return true;
}

} // namespace

QStringList sentenciasSeguimiento()
{
    QStringList s;
    for (const char* t : kSentencias)
        s << QString::fromLatin1(t);
    return s;
}

bool aseguraTablasSeguimiento(QSqlDatabase& db, QString* error)
{
    bool hay = false;
    if (!hayTabla(db, &hay, error))
        return false;
    if (hay)
        return true;
    // Firebird's DDL is transactional: a failure (or a kill) part of the way leaves no
    // sequence without its table, and the next opening tries again from nothing.
    QString fallo;
    if (Escribe(sentenciasSeguimiento(), &fallo, db))
        return true;
    if (error)
        *error = QCoreApplication::translate("TablasSeguimiento",
                                             "No se pueden crear las tablas del seguimiento de "
                                             "notificaciones: %1")
                     .arg(fallo);
    return false;
}

} // namespace store
