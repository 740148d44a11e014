/*
 * Deletes all the draws held in the database and prints how many there were. A refused deletion
 * ends in Rechazo and a database error in Fallo.
 */
#include "cli/Comando.h"

#include "draw/Contabilidad.h"

#include <QCoreApplication>

namespace {

// "Borrar todos los sorteos realizados" with both questions answered Yes.
int borrarSorteos(cli::Contexto& ctx)
{
    // The command takes no arguments, so a mistyped option stops it before anything is deleted.
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    try {
        // Counted before the deletion, since afterwards there would be no draws left to count.
        const int antes = int(SorteosRealizados().size());
        if (!BorraTodosLosSorteos())
            return cli::Rechazo;
        cli::salida(QCoreApplication::translate("cli", "Sorteos borrados: %1").arg(antes));
    } catch (const ErrorBaseDatos& e) {
        cli::error(e.mensaje());
        return cli::Fallo;
    }
    return cli::Exito;
}

const cli::Registro registro({QStringLiteral("borrar-sorteos"), QString(),
                              QT_TRANSLATE_NOOP("cli", "Borra todos los sorteos realizados, sus "
                                                       "incidencias y las copias de sustitución."),
                              borrarSorteos});

} // namespace
