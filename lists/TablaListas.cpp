#include "lists/TablaListas.h"

#include "lists/NormalizaNombre.h"
#include "store/Conexion.h"
#include "store/Escritura.h"
#include "store/Esquema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace lists {

namespace {

// True when the query, with one name bound, gives a row. A query that fails counts as no row.
bool existe(const QString& sql, const QString& nombre)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(sql);
    q.addBindValue(nombre);
    return q.exec() && q.next();
}

// Each change of the table's shape is committed (and its commit checked) on its own.
bool ejecuta(const QString& sql, QString* error)
{
    return store::Escribe(sql, error);
}

// Rows loaded before the search columns existed get them, in one transaction.
bool rellenaColumnasBusqueda(QString* error)
{
    return store::Escribe(
        [](store::Transaccion& t, QString* e) {
            QSqlQuery lee = t.consulta();
            lee.setForwardOnly(true);
            QSqlQuery pon = t.consulta();
            if (!lee.exec(QStringLiteral(
                    "SELECT ORDENCARGA, APELLIDO1, APELLIDO2, NOMBRE FROM CINTA1"))) {
                *e = store::TextoError(lee.lastError());
                return false;
            }
            if (!pon.prepare(QStringLiteral("UPDATE CINTA1 SET BUSCA_APELLIDO1 = ?, "
                                            "BUSCA_APELLIDO2 = ?, BUSCA_NOMBRE = ? WHERE "
                                            "ORDENCARGA = ?"))) {
                *e = store::TextoError(pon.lastError());
                return false;
            }
            while (lee.next()) {
                pon.addBindValue(NormalizaNombre(lee.value(1).toString()));
                pon.addBindValue(NormalizaNombre(lee.value(2).toString()));
                pon.addBindValue(NormalizaNombre(lee.value(3).toString()));
                pon.addBindValue(lee.value(0));
                if (!t.ejecuta(pon, e))
                    return false;
            }
            if (lee.lastError().isValid()) {
                *e = store::TextoError(lee.lastError());
                return false;
            }
            return true;
        },
        error);
}

} // namespace

bool PreparaTablaListas(QString* error)
{
    const QString columna = QStringLiteral(
        "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CINTA1' AND "
        "RDB$FIELD_NAME = ?");
    bool rellenar = false;
    const struct
    {
        const char* nombre;
        int ancho;
    } columnas[] = {{"BUSCA_APELLIDO1", 25}, {"BUSCA_APELLIDO2", 25}, {"BUSCA_NOMBRE", 20}};
    for (const auto& c : columnas) {
        if (existe(columna, QString::fromLatin1(c.nombre)))
            continue;
        if (!ejecuta(QStringLiteral("ALTER TABLE CINTA1 ADD %1 VARCHAR(%2)")
                         .arg(QString::fromLatin1(c.nombre))
                         .arg(c.ancho),
                     error))
            return false;
        rellenar = true;
    }
    const QString indiceExiste =
        QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
    // The name search's index is made after its columns are filled: while it is missing, a
    // fill may still be owed (an earlier opening added the columns and then failed), and the
    // fill is done again, whole, before the index.
    if (!existe(indiceExiste, QStringLiteral("IX_CINTA1_BUSCA")))
        rellenar = true;
    for (const QString& anterior : store::indicesListasAnteriores())
        if (existe(indiceExiste, anterior) &&
            !ejecuta(QStringLiteral("DROP INDEX %1").arg(anterior), error))
            return false;
    if (rellenar && !rellenaColumnasBusqueda(error))
        return false;
    const QStringList ddl = store::indicesListas();
    const QStringList nombres = store::nombresIndicesListas();
    for (int i = 0; i < ddl.size(); ++i) {
        if (!existe(indiceExiste, nombres.at(i)) &&
            !ejecuta(ddl.at(i), error))
            return false;
    }
    return true;
}

} // namespace lists
