/*
 * Compares one draw in the database with its record and reports the outcome as text and as an exit
 * status. The number is checked before the database is opened; acta::VerificaSorteo then does the
 * comparison, and its result supplies both the state that picks the status and the text to print.
 */
#include "cli/Comando.h"

#include "draw/Contabilidad.h"
#include "draw/VerificaSorteo.h"

#include <QCoreApplication>

namespace {

int verificarSorteo(cli::Contexto& ctx)
{
    if (ctx.argumentos.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: verificar-sorteo N"));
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
    acta::Verificacion v;
    // A database error ends here with a message and status 1, the same status as a draw that
    // differs.
    try {
        v = acta::VerificaSorteo(n);
    } catch (const ErrorBaseDatos& e) {
        cli::error(e.mensaje());
        return cli::Fallo;
    }
    switch (v.estado) {
    case acta::Verificacion::Estado::NoExiste:
        cli::error(QCoreApplication::translate("cli", "No existe el sorteo nº %1.").arg(n));
        return cli::Rechazo;
    case acta::Verificacion::Estado::Coincide:
        cli::salida(v.texto());
        // The record itself could have been rewritten: every digest must also match the one on
        // the signed paper of its date.
        cli::salida(v.informe());
        return cli::Exito;
    case acta::Verificacion::Estado::Difiere:
        cli::salida(v.texto());
        // Without a digest in the record there is nothing to set beside the current one, so only
        // the text and the report are printed.
        if (!v.huellaActa.isEmpty())
            cli::salida(QCoreApplication::translate(
                            "cli", "Huella del acta: %1\nHuella de la base de datos: %2")
                            .arg(v.huellaActa, v.huellaActual));
        cli::salida(v.informe());
        return cli::Fallo;
    }
    // Reached only with a state outside the cases above; it counts as a failure, never as a match.
    return cli::Fallo;
}

// The help text states the exit statuses, so it must change together with the switch above.
const cli::Registro registro(
    {QStringLiteral("verificar-sorteo"), QStringLiteral("N"),
     QT_TRANSLATE_NOOP(
         "cli", "Comprueba que el sorteo N de la base de datos es el de su acta (las "
                "sustituciones y recuperaciones registradas no cuentan como cambios, y se "
                "listan con su huella) y que la cadena de registros del acta está completa: "
                "sale con 0 si coincide, 1 si difiere o la cadena está rota, 2 si no existe."),
     verificarSorteo});

} // namespace
