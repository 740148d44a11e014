/*
 * Merges a template with the members of a draw that pass the filters and writes the letters to a
 * PDF or ODT file. The command line is checked in full first, then the template, then the database
 * and the draw, so the cheap refusals come before any connection is made. Everything the merge
 * needs travels in one request, and its result decides both the message shown and the exit status.
 */
#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/Documentos.h"
#include "draw/Resultados.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

int combinar(cli::Contexto& ctx)
{
    // removeAll gives the number of copies removed, so this both reads the flag and takes it out
    // of the list. Left in, it would be refused below as an invalid argument.
    const bool verProgreso = ctx.argumentos.removeAll(QStringLiteral("--progreso")) > 0;
    FiltrosAvisos filtros;
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, true))
        return cli::Rechazo;
    const QString nombre = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--plantilla"));
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (nombre.isEmpty() || salida.isEmpty()) {
        cli::error(QCoreApplication::translate(
            "cli", "Indique la plantilla con --plantilla NOMBRE y las cartas con "
                   "--salida F.pdf|F.odt."));
        return cli::Rechazo;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    // Only the last extension counts, in any case: "cartas.final.PDF" gives "pdf".
    const QString ext = QFileInfo(salida).suffix().toLower();
    if (ext != QLatin1String("pdf") && ext != QLatin1String("odt")) {
        cli::error(QCoreApplication::translate(
            "cli", "--salida: las cartas se escriben en un fichero .pdf o .odt."));
        return cli::Rechazo;
    }
    PeticionDocumento peticion;
    peticion.modelo = Modelo::Personalizado;
    peticion.carpeta = ctx.carpeta;
    // A shipped model's name, or a file name inside WTextos, as the printing page finds them.
    peticion.plantilla = nombre;
    peticion.filtros = filtros;
    // This stays Pdf for an .odt file too; in this request only the extension of destino tells the
    // two formats apart.
    peticion.salida = SalidaDocumento::Pdf;
    peticion.destino = QFileInfo(salida).absoluteFilePath();
    // The template is looked for before the database is opened.
    if (const ResultadoDocumento p = CompruebaPlantilla(peticion); !p.hecho())
        return cli::muestraResultadoDocumento(p);
    if (!cli::abreBase(ctx))
        return cli::Fallo;
    // The number can be checked only once the database is open. It gets its own message here,
    // before the merge starts.
    if (!resultados::existeSorteo(filtros.numSorteo)) {
        cli::error(QCoreApplication::translate("cli", "No existe el sorteo nº %1.")
                       .arg(filtros.numSorteo));
        return cli::Rechazo;
    }
    const Progreso progreso =
        cli::progresoDeCarga(verProgreso, QString::fromUtf8(QT_TRANSLATE_NOOP("cli", "cartas")));
    // The request wants a callback that returns a bool, so the progress function is wrapped in one
    // that answers true at each step. When there is no progress function, the request's callback
    // is left unset.
    if (const Progreso p = progreso)
        peticion.progreso = [p](qint64 hechas, qint64 total) {
            p(hechas, total);
            return true;
        };
    const ResultadoDocumento r = EmiteDocumento(peticion);
    if (const int estado = cli::muestraResultadoDocumento(r); estado != cli::Exito)
        return estado;
    // A last call with both figures equal, say 40 of 40, closes the progress at its total. It
    // comes after the status check, so a failed merge does not report completion.
    if (progreso)
        progreso(r.hechos, r.hechos);
    cli::salida(QCoreApplication::translate("cli", "%1 cartas escritas en %2")
                    .arg(r.hechos)
                    .arg(QDir::toNativeSeparators(salida)));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("combinar"),
     QStringLiteral("--sorteo N --plantilla NOMBRE [--distritos D1-D2] [--secciones S1-S2] "
                    "[--cargos todos|P|V] [--sustituciones dd/mm/aaaa-dd/mm/aaaa] "
                    "[--progreso] --salida F.pdf|F.odt"),
     QT_TRANSLATE_NOOP("cli",
                       "Combina una plantilla de WTextos con los miembros del sorteo que cumplen "
                       "los filtros y escribe las cartas, una por página."),
     combinar});

} // namespace
