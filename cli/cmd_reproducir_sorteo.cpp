/*
 * Repeats a draw from a census file and compares the outcome with what the database holds. The
 * function itself only checks the arguments, opens the database and turns the state of the
 * comparison into an exit status. Scripts can rely on that status: 0 for a match, 1 for a
 * difference or an error, 2 for a refusal.
 */
#include "cli/Comando.h"

#include "draw/Contabilidad.h"
#include "draw/ReproduceSorteo.h"

#include <QCoreApplication>

namespace {

// Redoes a draw made with public numbers from the census file and its act, and compares it
// post by post with the database.
int reproducirSorteo(cli::Contexto& ctx)
{
    const QString censo = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--censo"));
    // Both the draw number and the census file are required; there is no default census to fall
    // back on.
    if (ctx.argumentos.size() != 1 || censo.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Uso: reproducir-sorteo N --censo FICHERO"));
        return cli::Rechazo;
    }
    bool esNumero = false;
    const int n = ctx.argumentos.first().toInt(&esNumero);
    if (!esNumero || n <= 0) {
        cli::error(QCoreApplication::translate("cli", "Número de sorteo no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    // Declared outside the try block because the switch below needs it after the call has
    // returned.
    publico::Reproduccion r;
    try {
        r = publico::ReproduceSorteo(n, censo);
    } catch (const ErrorBaseDatos& e) {
        cli::error(e.mensaje());
        return cli::Fallo;
    }
    switch (r.estado) {
    case publico::Reproduccion::Estado::NoPublico:
        cli::error(r.mensaje);
        return cli::Rechazo;
    case publico::Reproduccion::Estado::Coincide:
        cli::salida(r.mensaje);
        // Matching posts are not enough for success: if the census file is not the same one, the
        // message is still shown but the status is a failure.
        return r.mismoCenso ? cli::Exito : cli::Fallo;
    case publico::Reproduccion::Estado::Difiere:
        // A difference is a result of the comparison, so it goes out through the normal output,
        // while the refusal above uses the error one.
        cli::salida(r.mensaje);
        return cli::Fallo;
    }
    // Reached only if the state is none of the three above; it counts as a failure, so an
    // unexpected state cannot pass for a match.
    return cli::Fallo;
}

const cli::Registro registro(
    {QStringLiteral("reproducir-sorteo"), QStringLiteral("N --censo FICHERO"),
     QT_TRANSLATE_NOOP(
         "cli", "Repite el sorteo N, hecho con números del sorteo público, a partir del "
                "fichero del censo y de lo que consta en su acta, y lo compara puesto a "
                "puesto con la base de datos: sale con 0 si coincide, 1 con el primer puesto "
                "distinto, 2 si el sorteo no se hizo con números públicos."),
     reproducirSorteo});

} // namespace
