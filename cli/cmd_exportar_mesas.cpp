/*
 * Exports the list of polling stations to a spreadsheet file and prints its full path. The target
 * is settled before the database is opened, either from --salida or from the default for the
 * working folder.
 */
#include "cli/Comando.h"

#include "census/Mesas.h"

#include <QDir>
#include <QCoreApplication>

namespace {

int exportarMesas(cli::Contexto& ctx)
{
    QString ruta = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    // An option that is missing and one given with an empty value both end up with the default
    // path.
    if (ruta.isEmpty())
        ruta = census::RutaExportacionMesas(ctx.carpeta);
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    QString error;
    if (!census::ExportaMesas(ruta, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    // QDir only handles the text of the path here, so it serves for a file name too: "mesas.xls"
    // is shown under the current directory.
    cli::salida(QDir::toNativeSeparators(QDir(ruta).absolutePath()));
    return cli::Exito;
}

const cli::Registro
    registro({QStringLiteral("exportar-mesas"), QStringLiteral("[--salida FICHERO]"),
              QT_TRANSLATE_NOOP("cli", "Escribe la lista de mesas en formato SYLK (por "
                                       "defecto <carpeta>/MESAS.XLS) y muestra su ruta."),
              exportarMesas});

} // namespace
