/*
 * Writes the mail merge data file for the members of a draw that pass the filters. It shares the
 * filter parser and the document request with the letter and report commands, but asks for the
 * data instead of finished pages. The parser, the output option and the check for leftovers run in
 * that order, since each works on what the one before left in the list.
 */
#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/Documentos.h"

#include <QDir>
#include <QCoreApplication>

namespace {

int ficheroFusion(cli::Contexto& ctx)
{
    FiltrosAvisos filtros;
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, true))
        return cli::Rechazo;
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (salida.isEmpty()) {
        cli::error(QCoreApplication::translate(
            "cli", "Indique el fichero de datos con --salida FICHERO."));
        return cli::Rechazo;
    }
    // This has to come after the filters and --salida have been taken out, or valid options would
    // be reported as invalid.
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;

    PeticionDocumento peticion;
    peticion.modelo = Modelo::Personalizado;
    peticion.carpeta = ctx.carpeta;
    peticion.filtros = filtros;
    // This value is what makes the request produce data. No template is set, unlike in the command
    // that writes the letters.
    peticion.salida = SalidaDocumento::FicheroDatos;
    peticion.destino = salida;
    const ResultadoDocumento r = EmiteDocumento(peticion);
    // The shared function shows the problem and gives the exit status, so a failed request returns
    // before the success line.
    if (const int estado = cli::muestraResultadoDocumento(r); estado != cli::Exito)
        return estado;
    cli::salida(QCoreApplication::translate("cli", "Fichero de fusión escrito: %1 (%2 personas)")
                    .arg(QDir::toNativeSeparators(salida))
                    .arg(r.hechos));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("fichero-fusion"),
     QStringLiteral("--sorteo N [--distritos D1-D2] [--secciones S1-S2] [--cargos todos|P|V] "
                    "[--sustituciones dd/mm/aaaa-dd/mm/aaaa] --salida FICHERO"),
     QT_TRANSLATE_NOOP("cli",
                       "Escribe el fichero de datos de la combinación de correspondencia para los "
                       "miembros del sorteo que cumplen los filtros."),
     ficheroFusion});

} // namespace
