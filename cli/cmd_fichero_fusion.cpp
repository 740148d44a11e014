#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/FicheroFusion.h"
#include "documents/SeleccionAvisos.h"
#include "store/Conexion.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QSqlQuery>

namespace {

const char* const kSinPersonas = "No existen personas que cumplan las condiciones indicadas";

int ficheroFusion(cli::Contexto& ctx)
{
    FiltrosAvisos filtros;
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, true))
        return cli::Rechazo;
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (salida.isEmpty()) {
        cli::error(QStringLiteral("Indique el fichero de datos con --salida FICHERO."));
        return cli::Rechazo;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QStringLiteral("Argumento no válido: %1").arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Rechazo;

    QSqlQuery QRptResult(store::DBMESAS());
    QRptResult.setForwardOnly(true);
    QString error;
    if (!AbreSeleccionAvisos(QRptResult, filtros, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    if (!QRptResult.next()) {
        Mensajes::aviso(QStringLiteral("Atención"), QString::fromUtf8(kSinPersonas));
        return cli::Fallo;
    }
    const ResultadoFicheroFusion r =
        FicheroFusionDeSeleccion(QRptResult, OrigenFusion::QResult, salida);
    for (const QString& aviso : r.avisos)
        Mensajes::simple(aviso);
    switch (r.estado) {
    case ResultadoFicheroFusion::SinPersonas:
        Mensajes::aviso(QStringLiteral("Atención"), QString::fromUtf8(kSinPersonas));
        return cli::Fallo;
    case ResultadoFicheroFusion::Error:
        cli::error(r.error);
        return cli::Fallo;
    case ResultadoFicheroFusion::Escrito:
        break;
    }
    cli::salida(QStringLiteral("Fichero de fusión escrito: %1 (%2 personas)")
                    .arg(QDir::toNativeSeparators(salida))
                    .arg(r.filas));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("fichero-fusion"),
     QStringLiteral("--sorteo N [--distritos D1-D2] [--secciones S1-S2] [--cargos todos|P|V] "
                    "[--sustituciones dd/mm/aaaa-dd/mm/aaaa] --salida FICHERO"),
     QStringLiteral("Escribe el fichero de datos de la combinación de correspondencia para los "
                    "miembros del sorteo que cumplen los filtros."),
     ficheroFusion});

} // namespace
