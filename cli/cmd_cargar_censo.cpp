#include "cli/Comando.h"

#include "census/CargaCenso.h"

#include <QElapsedTimer>

namespace {

int cargarCenso(cli::Contexto& ctx)
{
    const bool verProgreso = ctx.argumentos.removeAll(QStringLiteral("--progreso")) > 0;
    // Smaller chunks let tests see a load cut short after its first commit with a small file.
    const QString lote =
        cli::tomaOpcion(ctx.argumentos, QStringLiteral("--filas-por-confirmacion"));
    const int filasPorConfirmacion = lote.isEmpty() ? census::kFilasPorConfirmacion : lote.toInt();
    if (filasPorConfirmacion < 1) {
        cli::error(QStringLiteral("Valor no válido de --filas-por-confirmacion: %1").arg(lote));
        return cli::Rechazo;
    }
    if (ctx.argumentos.size() != 1) {
        cli::error(
            QStringLiteral("Uso: cargar-censo [--progreso] [--filas-por-confirmacion N] FICHERO"));
        return cli::Rechazo;
    }
    const QString ruta = census::RutaCenso(ctx.argumentos.first());
    if (!cli::abreBase(ctx))
        return cli::Fallo;
    // The question is answered Yes by the command line's message service.
    if (!census::ConfirmaCarga(ruta))
        return cli::Rechazo;
    QElapsedTimer reloj;
    reloj.start();
    // With --progreso, a line every 10,000 records stored, for scripts that watch a long load.
    qint64 ultimoMostrado = 0;
    Progreso progreso;
    if (verProgreso)
        progreso = [&ultimoMostrado](qint64 hecho, qint64) {
            if (hecho / 10000 > ultimoMostrado / 10000) {
                ultimoMostrado = hecho;
                cli::salida(QStringLiteral("%1 registros").arg(hecho));
            }
        };
    const census::ResultadoCarga r = census::CargaCenso(ruta, progreso, filasPorConfirmacion);
    census::MuestraResultadoCarga(r);
    const double segundos = reloj.elapsed() / 1000.0;
    if (!r.detalle.isEmpty())
        cli::error(r.detalle);
    cli::salida(
        QStringLiteral("%1 registros cargados en %2 s").arg(r.registros).arg(segundos, 0, 'f', 1));
    return r.estado == census::EstadoCarga::Correcta ? cli::Exito : cli::Fallo;
}

const cli::Registro registro({QStringLiteral("cargar-censo"),
                              QStringLiteral("[--progreso] [--filas-por-confirmacion N] FICHERO"),
                              QStringLiteral("Carga el fichero del censo del sorteo (841 CER / 867 "
                                             "CER+CERE) en CINTA y rehace las mesas."),
                              cargarCenso});

} // namespace
