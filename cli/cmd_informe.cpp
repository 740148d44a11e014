/*
 * Writes one of two PDF reports on the members of a draw, N2 or C73, from a filtered selection.
 * After the arguments are checked, the general data and the selection are read from the database.
 * The query is then wrapped in a source object, the report is laid out from that source, and only
 * a complete layout is saved. Page and person counts come from the finished report.
 */
#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/InformeMesas.h"
#include "documents/SeleccionAvisos.h"
#include "draw/Resultados.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QSqlQuery>

namespace {

int informe(cli::Contexto& ctx)
{
    const QString modelo = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--modelo"));
    ModeloInforme m;
    // The model is compared without regard to case, so "n2" works. A missing --modelo gives an
    // empty text, which matches neither model and ends in the message below.
    if (modelo.compare(QLatin1String("N2"), Qt::CaseInsensitive) == 0)
        m = ModeloInforme::N2;
    else if (modelo.compare(QLatin1String("C73"), Qt::CaseInsensitive) == 0)
        m = ModeloInforme::C73;
    else {
        cli::error(QStringLiteral("Indique el modelo con --modelo N2 o --modelo C73."));
        return cli::Rechazo;
    }
    FiltrosAvisos filtros;
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, false))
        return cli::Rechazo;
    filtros.modeloN2 = true; // both reports list every post, station by station
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (salida.isEmpty()) {
        cli::error(QStringLiteral("Indique el fichero PDF con --salida FICHERO.pdf."));
        return cli::Rechazo;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QStringLiteral("Argumento no válido: %1").arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Fallo;
    // Tested before the selection is opened, so that a wrong draw number gets its own message and
    // is not reported as filters that nobody meets.
    if (!resultados::existeSorteo(filtros.numSorteo)) {
        cli::error(QStringLiteral("No existe el sorteo %1.").arg(filtros.numSorteo));
        return cli::Rechazo;
    }
    DatosGenerales generales;
    QString error;
    if (!datosgenerales::lee(&generales, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    auto QRptResult = std::make_unique<QSqlQuery>(store::DBMESAS());
    QRptResult->setForwardOnly(true);
    if (!AbreSeleccionAvisos(*QRptResult, filtros, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    // The query is left on its first row, and the source below takes it over in that position.
    if (!QRptResult->next()) {
        Mensajes::aviso(QStringLiteral("Atención"),
                        QStringLiteral("No existen personas que cumplan las condiciones "
                                       "indicadas"));
        return cli::Fallo;
    }
    // Ownership of the query passes to the source here; QRptResult is null from now on and must
    // not be used.
    FuenteConsultaInforme fuente(std::move(QRptResult));
    InformeMesas informe(m, generales);
    // Errors while reading rows are kept in the source, not in the local error text, so the
    // message is taken from there.
    if (!informe.generaDesde(fuente)) {
        cli::error(fuente.error());
        return cli::Fallo;
    }
    if (!GuardaInformePdf(informe, salida, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    cli::salida(QStringLiteral("Informe escrito: %1 (%2 páginas, %3 personas)")
                    .arg(QDir::toNativeSeparators(salida))
                    .arg(informe.paginas())
                    .arg(informe.filas()));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("informe"),
     QStringLiteral("--modelo N2|C73 --sorteo N [--distritos D1-D2] [--secciones S1-S2] "
                    "[--sustituciones dd/mm/aaaa-dd/mm/aaaa] --salida FICHERO.pdf"),
     QStringLiteral("Escribe en PDF la comunicación de la composición de las mesas (N2) o la "
                    "constitución de las mesas (C73) de los miembros que cumplen los filtros."),
     informe});

} // namespace
