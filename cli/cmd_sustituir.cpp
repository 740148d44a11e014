/*
 * Changes who holds a post of the main draw: one command puts in a reserve elector, the other
 * gives the post back to an elector whose row was backed up. Both check their arguments, open the
 * database, read the row that holds the post now, list the candidate rows and choose one by its
 * ORDENCARGA. The two rows then go to the draw code, whose result becomes the exit status. The
 * order matters: the queries need cli::abreBase to have succeeded, and the candidates are looked
 * up from the current row.
 */
#include "cli/Comando.h"

#include "draw/Recuperacion.h"
#include "draw/Sustitucion.h"
#include "store/Conexion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QCoreApplication>

namespace {

// The row of the main draw whose post the elector `orden` holds now.
bool leePrincipal(int orden, QSqlRecord* fila)
{
    QSqlQuery q(store::DBMESAS());
    q.prepare(QStringLiteral("SELECT * FROM result WHERE numsorteo = 1 AND ordencarga = :o"));
    q.bindValue(QStringLiteral(":o"), orden);
    if (!q.exec()) {
        cli::error(q.lastError().text());
        return false;
    }
    // An elector who appears only in a reserve draw gives no row here, because the query keeps to
    // numsorteo 1.
    if (!q.next()) {
        cli::error(
            QCoreApplication::translate("cli", "El elector %1 no es miembro del sorteo principal.")
                .arg(orden));
        return false;
    }
    *fila = q.record();
    return true;
}

// Accepts whole numbers from 1 up: "12" gives 12, while "0", "-3" and "12a" print the message and
// return false. Refusing 0 leaves that value free to mean "no option given" in elige.
bool leeEntero(const QString& texto, int* valor)
{
    bool ok = false;
    *valor = texto.toInt(&ok);
    if (!ok || *valor <= 0)
        cli::error(QCoreApplication::translate("cli", "Número de orden de carga no válido: %1")
                       .arg(texto));
    return ok && *valor > 0;
}

int salidaDe(sustitucion::Resultado r)
{
    switch (r) {
    case sustitucion::Resultado::Hecho:
        return cli::Exito;
    case sustitucion::Resultado::Error:
        return cli::Fallo;
    case sustitucion::Resultado::SinFilas:
    case sustitucion::Resultado::YaEnPrincipal:
    case sustitucion::Resultado::Cancelado:
    case sustitucion::Resultado::Rechazado:
        // These outcomes share the status for a refused order, apart from Error, which reports a
        // failure.
        break;
    }
    return cli::Rechazo;
}

// The choice `de` (its ORDENCARGA) among `filas`, or the proposed one when `de` is 0.
const QSqlRecord* elige(const QList<QSqlRecord>& filas, int de, int propuesta)
{
    // `propuesta` is a position in `filas`, not an ORDENCARGA, and a negative one means there is
    // no proposal. The pointer returned points into `filas`, so the caller must keep that list
    // alive and unchanged while using it.
    if (de == 0)
        return propuesta >= 0 ? &filas.at(propuesta) : nullptr;
    for (const QSqlRecord& f : filas)
        if (f.value(QStringLiteral("ORDENCARGA")).toInt() == de)
            return &f;
    // An elector asked for by number but not listed gives null; the proposal does not silently
    // take its place.
    return nullptr;
}

// "Trasladar elector" from the results page: the member `orden` of the main draw is replaced by
// the reserve elector `--por` (by default the one the window proposes), the question answered Yes.
int sustituir(cli::Contexto& ctx)
{
    const QString por = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--por"));
    int orden = 0, elegido = 0;
    // Taking --por out first leaves just the post's number, and the size test guards first().
    // Without --por, `elegido` stays 0 and the proposal is used.
    if (ctx.argumentos.size() != 1 || !leeEntero(ctx.argumentos.first(), &orden) ||
        (!por.isEmpty() && !leeEntero(por, &elegido))) {
        cli::error(
            QCoreApplication::translate("cli", "Uso: sustituir ORDENCARGA [--por ORDENCARGA]"));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    QSqlRecord principal;
    if (!leePrincipal(orden, &principal))
        return cli::Rechazo;
    QList<QSqlRecord> reservas;
    QString error;
    if (!sustitucion::LeeReservas(principal, &reservas, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    const QSqlRecord* reserva =
        elige(reservas, elegido, sustitucion::Propuesta(principal, reservas));
    if (!reserva) {
        cli::error(
            QCoreApplication::translate("cli", "No hay elector de reserva para ese puesto."));
        return cli::Rechazo;
    }
    return salidaDe(sustitucion::Elige(principal, reserva));
}

// "Recuperar elector": the post held now by `orden` goes back to the backed-up elector `--de`.
int recuperar(cli::Contexto& ctx)
{
    const QString de = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--de"));
    int orden = 0, elegido = 0;
    if (ctx.argumentos.size() != 1 || !leeEntero(ctx.argumentos.first(), &orden) ||
        de.isEmpty() || !leeEntero(de, &elegido)) {
        cli::error(QCoreApplication::translate("cli", "Uso: recuperar ORDENCARGA --de ORDENCARGA"));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    QSqlRecord principal;
    if (!leePrincipal(orden, &principal))
        return cli::Rechazo;
    QList<QSqlRecord> copias;
    QString error;
    if (!recuperacion::LeeCopias(principal, &copias, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    // leeEntero has made `elegido` at least 1, so the -1 is never consulted: the elector must be
    // among the copies.
    const QSqlRecord* copia = elige(copias, elegido, -1);
    if (!copia) {
        cli::error(
            QCoreApplication::translate("cli", "El elector %1 no tiene copia para ese puesto.")
                .arg(elegido));
        return cli::Rechazo;
    }
    return salidaDe(recuperacion::Elige(principal, copia));
}

// Built before main runs, which finds the command in the list this fills. The usage text is also
// what main reads the permitted options from, so --por must be spelt the same here and in
// tomaOpcion.
const cli::Registro
    registroSustituir({QStringLiteral("sustituir"), QStringLiteral("ORDENCARGA [--por ORDENCARGA]"),
                       QT_TRANSLATE_NOOP("cli", "Sustituye a un miembro del sorteo "
                                                "principal por un elector de reserva."),
                       sustituir});
const cli::Registro
    registroRecuperar({QStringLiteral("recuperar"), QStringLiteral("ORDENCARGA --de ORDENCARGA"),
                       QT_TRANSLATE_NOOP("cli", "Devuelve un puesto del sorteo principal "
                                                "al elector que lo tenía."),
                       recuperar});

} // namespace
