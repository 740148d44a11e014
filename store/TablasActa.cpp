#include "store/TablasActa.h"

#include "store/CadenaActa.h"
#include "store/Escritura.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace store {

namespace {

// One object of the record. The name has to match the one inside its statement: if they differed,
// the lookup would miss the object and the next opening would try to create it again and be
// refused.
struct Objeto
{
    // In upper case, as Firebird stores names written without quotes; the lookup compares it
    // exactly.
    const char* nombre;
    // Chooses the system table to search: sequences are listed in RDB$GENERATORS, tables in
    // RDB$RELATIONS.
    bool secuencia;
    const char* sentencia;
};

// Times are kept as ISO 8601 text ("2026-12-14T18:30:05"): the same text goes into the act and
// into the digests, whatever the time zone or the client library.
const Objeto kObjetos[] = {
    {"GEN_ACTA", true, "CREATE SEQUENCE GEN_ACTA"},
    {"ACTA_CENSO", false, R"(CREATE TABLE ACTA_CENSO (
    ID INTEGER NOT NULL,
    TIPO VARCHAR(10) NOT NULL,
    FICHERO VARCHAR(250),
    TAMANO BIGINT,
    SHA256 VARCHAR(64),
    REGISTROS INTEGER,
    REG_CER INTEGER,
    REG_CERE INTEGER,
    MOMENTO VARCHAR(19),
    EQUIPO VARCHAR(100),
    USUARIO VARCHAR(100),
    COMPLETA VARCHAR(1) NOT NULL,
    CONSTRAINT PK_ACTA_CENSO PRIMARY KEY (ID)))"},
    {"ACTA_EJECUCION", false, R"(CREATE TABLE ACTA_EJECUCION (
    ID INTEGER NOT NULL,
    INICIO VARCHAR(19),
    FIN VARCHAR(19),
    EQUIPO VARCHAR(100),
    USUARIO VARCHAR(100),
    VERSION VARCHAR(30),
    ID_CENSO INTEGER,
    AJUSTES BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    GENERADOR VARCHAR(500),
    RESULTADO VARCHAR(10) NOT NULL,
    BORRA_SORTEOS VARCHAR(1),
    SORTEOS VARCHAR(30),
    INCIDENCIAS BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    CONSTRAINT PK_ACTA_EJECUCION PRIMARY KEY (ID)))"},
    {"ACTA_SORTEO", false, R"(CREATE TABLE ACTA_SORTEO (
    ID_EJECUCION INTEGER NOT NULL,
    NUMSORTEO INTEGER NOT NULL,
    ELECCIONES INTEGER,
    FILAS INTEGER,
    MESAS INTEGER,
    SHA256 VARCHAR(64),
    INDICE BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    CONSTRAINT PK_ACTA_SORTEO PRIMARY KEY (ID_EJECUCION, NUMSORTEO)))"},
    // What a run with numbers drawn in public used beyond the census file, so that anyone can
    // redo it: one row per such run, written in the run's transaction.
    {"ACTA_PUBLICO", false, R"(CREATE TABLE ACTA_PUBLICO (
    ID_EJECUCION INTEGER NOT NULL,
    METODO VARCHAR(40) NOT NULL,
    NUMEROS BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    CANONICO BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    HUELLA_CENSO VARCHAR(64),
    PRIMER_SORTEO INTEGER,
    EXCLUIDOS BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    SORTEADOS_ANTES BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    MESAS BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    CONSTRAINT PK_ACTA_PUBLICO PRIMARY KEY (ID_EJECUCION)))"},
    {"ACTA_CAMBIO", false, R"(CREATE TABLE ACTA_CAMBIO (
    ID INTEGER NOT NULL,
    TIPO VARCHAR(1) NOT NULL,
    MOMENTO VARCHAR(19),
    EQUIPO VARCHAR(100),
    USUARIO VARCHAR(100),
    PUESTO VARCHAR(60),
    SALE VARCHAR(1000),
    ENTRA VARCHAR(1000),
    ORIGEN VARCHAR(1000),
    FILAS BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    CONSTRAINT PK_ACTA_CAMBIO PRIMARY KEY (ID)))"},
    // One link per record of the draw, by record number (see CadenaActa.h). ANTERIOR is unique:
    // two writers that read the same last link cannot both add theirs.
    {"ACTA_CADENA", false, R"(CREATE TABLE ACTA_CADENA (
    ID INTEGER NOT NULL,
    TIPO VARCHAR(10) NOT NULL,
    MOMENTO VARCHAR(19),
    ENLAZADO VARCHAR(1) NOT NULL,
    CONTENIDO BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
    HUELLA_CONTENIDO VARCHAR(64) NOT NULL,
    ANTERIOR VARCHAR(64) NOT NULL,
    HUELLA VARCHAR(64) NOT NULL,
    CONSTRAINT PK_ACTA_CADENA PRIMARY KEY (ID),
    CONSTRAINT UQ_ACTA_CADENA_ANTERIOR UNIQUE (ANTERIOR)))"},
};

// The return value says whether the lookup worked, and *hay holds the answer. On failure *hay is
// left as it was, so read it only after true.
bool existe(QSqlDatabase& db, const Objeto& o, bool* hay, QString* error)
{
    QSqlQuery q(db);
    q.prepare(o.secuencia ? QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                           "RDB$GENERATOR_NAME = :n")
                          : QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                           "RDB$RELATION_NAME = :n"));
    q.bindValue(QStringLiteral(":n"), QString::fromLatin1(o.nombre));
    // COUNT(*) yields a row even when nothing matches, so a missing row is an error here and not
    // an absent object.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *hay = q.value(0).toInt() > 0;
    return true;
}

} // namespace

QStringList sentenciasActa()
{
    QStringList s;
    for (const Objeto& o : kObjetos)
        s << QString::fromLatin1(o.sentencia);
    return s;
}

bool aseguraTablasActa(QSqlDatabase& db, QString* error)
{
    QStringList faltan;
    for (const Objeto& o : kObjetos) {
        bool hay = false;
        if (!existe(db, o, &hay, error))
            return false;
        if (!hay)
            faltan << QString::fromLatin1(o.sentencia);
    }
    // Whatever is missing is made in one transaction: all of it or none.
    QString fallo;
    if (!faltan.isEmpty() && !Escribe(faltan, &fallo, db)) {
        if (error)
            *error = QCoreApplication::translate(
                         "TablasActa", "No se pueden crear las tablas del acta del sorteo: %1")
                         .arg(fallo);
        return false;
    }
    // Records made before the chain existed are linked now, once.
    return cadena::enlazaRegistrosAnteriores(db, error);
}

} // namespace store
