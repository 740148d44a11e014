/*
 * Counts, lists and deletes draws over the tables marcas, result, resultbck, inc and mesas, and
 * builds the texts that describe them. Queries go through ejecutaOFalla, so a refused statement
 * surfaces as ErrorBaseDatos instead of passing for an empty result. The next draw number and the
 * list of draws come from marcas, while the member and reserve counts come from result, so the two
 * agree only while both tables are cleared together. EjecutaBorradoSorteos does that, under the
 * writers' lock and in one transaction.
 */
#include "draw/Contabilidad.h"

#include "draw/RegistroActa.h"

#include "store/BloqueoEscritura.h"
#include "store/Conexion.h"
#include "store/Escritura.h"
#include "util/Mensajes.h"

#include <QSqlError>
#include <QVariant>
#include <QCoreApplication>

// An empty sql selects exec() without arguments, which runs the statement already prepared on q
// and keeps its bound values; passing text would replace that statement.
void ejecutaOFalla(QSqlQuery& q, const QString& sql)
{
    const bool ok = sql.isEmpty() ? q.exec() : q.exec(sql);
    if (!ok)
        throw ErrorBaseDatos(q.lastError().text());
}

namespace {

// Returns the first column of the first row. No row gives an invalid QVariant, which the numeric
// callers read as 0, just like a SQL null. Parameter keys must carry the colon, as in
// ":numsorteo".
QVariant valorUnico(const QString& sql, const QVariantMap& parametros = {})
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErrorBaseDatos(q.lastError().text());
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bindValue(it.key(), it.value());
    ejecutaOFalla(q);
    return q.next() ? q.value(0) : QVariant();
}

void ejecuta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    ejecutaOFalla(q, sql);
}

} // namespace

int SiguienteSorteo()
{
    // The census marks (CINTA.NUMSORTEO) are kept in MARCAS: only drawn electors have a row
    // there, so the maximum is found without reading the census. With nobody drawn MAX is null,
    // which toInt() reads as 0.
    return valorUnico(QStringLiteral("SELECT MAX(numsorteo) FROM marcas WHERE numsorteo>0"))
               .toInt() +
           1;
}

int CuentaMiembros(int numSorteo)
{
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM result WHERE numsorteo=:numsorteo"),
                      {{QStringLiteral(":numsorteo"), numSorteo}})
        .toInt();
}

int NumSorteosAuxiliares(bool soloReserva)
{
    // With rows for draws 1, 1, 2 and 3 in result, soloReserva gives 2 and otherwise the answer is
    // 3.
    return valorUnico(QStringLiteral("SELECT COUNT(DISTINCT NUMSORTEO) FROM result WHERE "
                                     "numsorteo>%1")
                          .arg(soloReserva ? 1 : 0))
        .toInt();
}

qint64 TotalMiembros()
{
    // A station with presi 1, presi_s 2, vocal 2 and vocal_s 2 adds 1 × 3 + 2 × 3 = 9. Without
    // COALESCE one null column would make the whole station null and SUM would skip it. The casts
    // make each product BIGINT before it is computed.
    return valorUnico(QStringLiteral("SELECT SUM(CAST(COALESCE(presi,0) AS BIGINT) * "
                                     "(COALESCE(presi_s,0) + 1) + CAST(COALESCE(vocal,0) AS "
                                     "BIGINT) * (COALESCE(vocal_s,0) + 1)) FROM mesas"))
        .toLongLong();
}

void BorraInc()
{
    ejecuta(QStringLiteral("DELETE FROM inc"));
}

void BorraResultados(int numSorteo)
{
    if (numSorteo > 0)
        ejecuta(QStringLiteral("DELETE FROM result WHERE numsorteo=%1").arg(numSorteo));
    else
        ejecuta(QStringLiteral("DELETE FROM result"));
}

void BorraResultadosBck()
{
    ejecuta(QStringLiteral("DELETE FROM resultbck"));
}

// IS DISTINCT FROM also matches a null numsorteo, which a plain <> would pass over, and rows
// already clear are not rewritten. Afterwards SiguienteSorteo gives 1 again.
void LimpiaMarcasCenso()
{
    // The marks of CINTA live in MARCAS: clearing them touches that narrow table only, never
    // the census rows. The hour of the draw stays, as it always did.
    ejecuta(QStringLiteral("UPDATE marcas SET numsorteo=0, fechasorteo=null WHERE numsorteo IS "
                           "DISTINCT FROM 0 OR fechasorteo IS NOT NULL"));
}

QList<int> SorteosRealizados()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT DISTINCT numsorteo FROM marcas WHERE numsorteo>0 "
                                    "ORDER BY numsorteo"));
    QList<int> sorteos;
    while (q.next())
        sorteos << q.value(0).toInt();
    return sorteos;
}

QString TipoSorteo(int numSorteo)
{
    return numSorteo == 1 ? QCoreApplication::translate("Contabilidad", "Principal")
                          : QCoreApplication::translate("Contabilidad", "Reserva");
}

QString TextoSorteoRealizado(int numSorteo)
{
    return QStringLiteral("SORTEO Nº %1 - %2")
        .arg(numSorteo)
        .arg(numSorteo == 1 ? QCoreApplication::translate("Contabilidad", " Principal ")
                            : QCoreApplication::translate("Contabilidad", " Reserva "));
}

ResultadoBorradoSorteos EjecutaBorradoSorteos()
{
    ResultadoBorradoSorteos r;
    const QString titulo = QCoreApplication::translate("Contabilidad", "Borrado de sorteos");
    const QString pregunta = QCoreApplication::translate(
        "Contabilidad", "¿ ESTA SEGURO QUE DESEA BORRAR TODOS LOS\r   SORTEOS "
                        "REALIZADOS ?");
    // A No to either question returns before any lock or transaction exists, with hecho false and
    // no messages; a busy lock also leaves hecho false but adds one.
    if (!Mensajes::pregunta(titulo, QStringLiteral("** ANTENCION **\r\r") + pregunta, true))
        return r;
    if (!Mensajes::pregunta(
            titulo,
            QCoreApplication::translate("Contabilidad", "** CONFIRME NUEVAMENTE **\r\r") + pregunta,
            true))
        return r;
    // One writer at a time: held until the deletion is committed.
    store::BloqueoEscritura bloqueo;
    QString ocupado;
    // The lock is taken only after both answers, so a waiting dialog never holds up other writers.
    // It is declared before the transaction and therefore destroyed after it.
    switch (bloqueo.toma(store::OperacionEscritura::BorradoSorteos, &ocupado)) {
    case store::BloqueoEscritura::Resultado::Tomado:
        break;
    case store::BloqueoEscritura::Resultado::Ocupado:
        r.mensajes << Mensajes::Mensaje::error(titulo, ocupado);
        return r;
    case store::BloqueoEscritura::Resultado::Error:
        throw ErrorBaseDatos(ocupado);
    }
    store::Transaccion transaccion;
    QString error;
    if (!transaccion.abre(&error))
        throw ErrorBaseDatos(error);
    // RegistraBorrado runs inside the transaction too, so if it throws, the four clearings are
    // undone with it.
    try {
        LimpiaMarcasCenso();
        BorraResultados(0);
        BorraResultadosBck();
        BorraInc();
        acta::RegistraBorrado();
    } catch (...) {
        transaccion.deshace();
        throw;
    }
    if (!transaccion.confirma(&error))
        throw ErrorBaseDatos(error);
    // Set only once the commit has succeeded.
    r.hecho = true;
    return r;
}

QStringList Incidencias()
{
    QSqlQuery q(store::DBMESAS());
    q.setForwardOnly(true);
    ejecutaOFalla(q, QStringLiteral("SELECT inc FROM inc ORDER BY id"));
    QStringList textos;
    while (q.next())
        textos << q.value(0).toString();
    return textos;
}

QString TextoEstadoIncidencias()
{
    // A single row in inc is enough to declare the draw invalid.
    const bool hay = valorUnico(QStringLiteral("SELECT COUNT(*) FROM inc")).toInt() > 0;
    return hay ? QCoreApplication::translate(
                     "Contabilidad",
                     "EL SORTEO NO TIENE VALIDEZ. Se han producido incidencias.\r¡¡ "
                     "Corrija las incidencias y repita el Sorteo. !!")
               : QCoreApplication::translate(
                     "Contabilidad",
                     "No se han producido incidencias durante la realización de los "
                     "sorteos");
}
