#include "cli/Comando.h"
#include "cli/FiltrosAvisosCli.h"

#include "documents/Cartas.h"
#include "documents/Plantillas.h"
#include "documents/SeleccionAvisos.h"
#include "draw/Resultados.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

int combinar(cli::Contexto& ctx)
{
    const bool verProgreso = ctx.argumentos.removeAll(QStringLiteral("--progreso")) > 0;
    FiltrosAvisos filtros;
    if (!cli::leeFiltrosAvisos(ctx.argumentos, &filtros, true))
        return cli::Rechazo;
    const QString nombre = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--plantilla"));
    const QString salida = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--salida"));
    if (nombre.isEmpty() || salida.isEmpty()) {
        cli::error(QStringLiteral("Indique la plantilla con --plantilla NOMBRE y las cartas con "
                                  "--salida F.pdf|F.odt."));
        return cli::Rechazo;
    }
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QStringLiteral("Argumento no válido: %1").arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    const QString ext = QFileInfo(salida).suffix().toLower();
    if (ext != QLatin1String("pdf") && ext != QLatin1String("odt")) {
        cli::error(QStringLiteral("--salida: las cartas se escriben en un fichero .pdf o .odt."));
        return cli::Rechazo;
    }
    // A shipped model's name, or a file name inside WTextos, as the printing page finds them.
    const QString plantilla = RutaPlantillaElegida(ctx.carpeta, nombre);
    if (plantilla.isEmpty()) {
        Mensajes::aviso(QStringLiteral("ATENCION"),
                        QStringLiteral("El documento MS-Word indicado no existe"));
        return cli::Rechazo;
    }
    if (!cli::abreBase(ctx))
        return cli::Fallo;
    if (!resultados::existeSorteo(filtros.numSorteo)) {
        cli::error(QStringLiteral("No existe el sorteo nº %1.").arg(filtros.numSorteo));
        return cli::Rechazo;
    }

    QSqlQuery QRptResult(store::DBMESAS());
    QRptResult.setForwardOnly(true);
    QString error;
    if (!AbreSeleccionAvisos(QRptResult, filtros, &error)) {
        cli::error(error);
        return cli::Fallo;
    }
    const QString sinPersonas =
        QStringLiteral("No existen personas que cumplan las condiciones indicadas");
    if (!QRptResult.next()) {
        Mensajes::aviso(QStringLiteral("Atención"), sinPersonas);
        return cli::Fallo;
    }
    PeticionCartas peticion;
    peticion.carpeta = ctx.carpeta;
    peticion.plantilla = plantilla;
    peticion.opcion = fmsPdf;
    peticion.destino = QFileInfo(salida).absoluteFilePath();
    const Progreso progreso = cli::progresoDeCarga(verProgreso, QStringLiteral("cartas"));
    if (const Progreso p = progreso)
        peticion.progreso = [p](qint64 hechas, qint64 total) {
            p(hechas, total);
            return true;
        };
    const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
    switch (r.estado) {
    case ResultadoCartas::SinPersonas:
        Mensajes::aviso(QStringLiteral("Atención"), sinPersonas);
        return cli::Fallo;
    case ResultadoCartas::Fallo:
        return cli::Fallo;
    case ResultadoCartas::Hechas:
        break;
    }
    if (progreso)
        progreso(r.cartas, r.cartas);
    cli::salida(QStringLiteral("%1 cartas escritas en %2")
                    .arg(r.cartas)
                    .arg(QDir::toNativeSeparators(salida)));
    return cli::Exito;
}

const cli::Registro registro(
    {QStringLiteral("combinar"),
     QStringLiteral("--sorteo N --plantilla NOMBRE [--distritos D1-D2] [--secciones S1-S2] "
                    "[--cargos todos|P|V] [--sustituciones dd/mm/aaaa-dd/mm/aaaa] "
                    "[--progreso] --salida F.pdf|F.odt"),
     QStringLiteral("Combina una plantilla de WTextos con los miembros del sorteo que cumplen "
                    "los filtros y escribe las cartas, una por página."),
     combinar});

} // namespace
