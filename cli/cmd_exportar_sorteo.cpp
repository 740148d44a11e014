/*
 * Exports the results of one draw to a spreadsheet and prints where they were written. The draw
 * number is checked as text first and against the database afterwards, so a mistyped number costs
 * no connection. The output path is worked out only once the draw is known to exist.
 */
#include "cli/Comando.h"

#include "draw/Resultados.h"
#include "util/Reloj.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

int exportarSorteo(cli::Contexto& ctx)
{
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (ctx.argumentos.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: exportar-sorteo N [--salida FICHERO]"));
        return cli::Rechazo;
    }
    bool esNumero = false;
    // A number too big for an int, such as 3000000000, also clears the flag and is refused instead
    // of being cut down to another draw's number.
    const int numSorteo = ctx.argumentos.first().toInt(&esNumero);
    if (!esNumero || numSorteo <= 0) {
        cli::error(QCoreApplication::translate("cli", "Número de sorteo no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    if (!resultados::existeSorteo(numSorteo)) {
        cli::error(QCoreApplication::translate("cli", "No existe el sorteo nº %1.").arg(numSorteo));
        return cli::Rechazo;
    }
    // The default name is built from the draw number and the current time, inside the working
    // folder. A path given by the user is taken from the current directory instead.
    const QString ruta = salida.isEmpty()
                             ? resultados::rutaExportacion(ctx.carpeta, numSorteo, Reloj::ahora())
                             : QFileInfo(salida).absoluteFilePath();
    QString error;
    if (!resultados::exportaSorteo(numSorteo, ruta, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    // The path is printed alone, without a sentence around it, and only after the export has
    // succeeded.
    cli::salida(QDir::toNativeSeparators(ruta));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("exportar-sorteo"), QStringLiteral("N [--salida FICHERO]"),
     QT_TRANSLATE_NOOP(
         "cli", "Exporta los resultados del sorteo N a una hoja de cálculo SYLK (por omisión "
                "SORTEO_NUM..._Fechahoraexport_....xls en la carpeta) y escribe su ruta."),
     exportarSorteo});

} // namespace
