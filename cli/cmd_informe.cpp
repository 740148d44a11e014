/*
 * Writes one of two official reports on a draw's members, N2 or C73, as a PDF. The model is
 * settled first, then the filters, the output path and any leftover words, and only then is the
 * database opened and the draw looked up. The document engine does the work from a single request,
 * and its result supplies the page and member counts shown at the end.
 */
#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/Documentos.h"
#include "draw/Resultados.h"

#include <QDir>
#include <QCoreApplication>

namespace {

int informe(cli::Contexto& ctx)
{
    const QString modelo = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--modelo"));
    // It has no initial value: both accepted names set it, and the last branch returns, so it is
    // set wherever it is read below.
    Modelo m;
    // The comparison ignores case, so "n2" and "c73" are accepted. A missing option is empty text,
    // matches neither name and gets the message that lists both.
    if (modelo.compare(QLatin1String("N2"), Qt::CaseInsensitive) == 0)
        m = Modelo::N2;
    else if (modelo.compare(QLatin1String("C73"), Qt::CaseInsensitive) == 0)
        m = Modelo::C73;
    else {
        cli::error(QCoreApplication::translate(
            "cli", "Indique el modelo con --modelo N2 o --modelo C73."));
        return cli::Rechazo;
    }
    FiltrosAvisos filtros;
    // The last argument is false here, and true in the two merge commands. Those list --cargos in
    // their usage and this one does not, so keep the flag and the usage text in step.
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, false))
        return cli::Rechazo;
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (salida.isEmpty()) {
        cli::error(
            QCoreApplication::translate("cli", "Indique el fichero PDF con --salida FICHERO.pdf."));
        return cli::Rechazo;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Fallo;
    // A draw that does not exist is refused with its number before a request is built for it.
    if (!resultados::existeSorteo(filtros.numSorteo)) {
        cli::error(
            QCoreApplication::translate("cli", "No existe el sorteo %1.").arg(filtros.numSorteo));
        return cli::Rechazo;
    }
    PeticionDocumento peticion;
    peticion.modelo = m;
    peticion.carpeta = ctx.carpeta;
    peticion.filtros = filtros;
    peticion.salida = SalidaDocumento::Pdf;
    peticion.destino = salida;
    const ResultadoDocumento r = EmiteDocumento(peticion);
    if (const int estado = cli::muestraResultadoDocumento(r); estado != cli::Exito)
        return estado;
    cli::salida(QCoreApplication::translate("cli", "Informe escrito: %1 (%2 páginas, %3 personas)")
                    .arg(QDir::toNativeSeparators(salida))
                    .arg(r.paginas)
                    .arg(r.hechos));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("informe"),
     QStringLiteral("--modelo N2|C73 --sorteo N [--distritos D1-D2] [--secciones S1-S2] "
                    "[--sustituciones dd/mm/aaaa-dd/mm/aaaa] --salida FICHERO.pdf"),
     QT_TRANSLATE_NOOP("cli",
                       "Escribe en PDF la comunicación de la composición de las mesas (N2) o la "
                       "constitución de las mesas (C73) de los miembros que cumplen los filtros."),
     informe});

} // namespace
