#include "cli/Comando.h"

#include "census/CargaCenso.h"

#include <QElapsedTimer>
#include <QCoreApplication>

namespace {

int cargarCenso(cli::Contexto& ctx)
{
    const bool verProgreso = ctx.argumentos.removeAll(QStringLiteral("--progreso")) > 0;
    if (ctx.argumentos.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: cargar-censo [--progreso] FICHERO"));
        return cli::Rechazo;
    }
    const QString ruta = census::RutaCenso(ctx.argumentos.first());
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    // The question is answered Yes by the command line's message service.
    if (!census::ConfirmaCarga(ruta))
        return cli::Rechazo;
    QElapsedTimer reloj;
    reloj.start();
    const Progreso progreso = cli::progresoDeCarga(verProgreso);
    // SIGTERM, SIGINT or SIGHUP during the load: it rolls back and the command tells it failed
    // (see cli/SenalesCli.h); after its commit, the index rebuild is let finish.
    const census::ResultadoCarga r = census::CargaCenso(ruta, progreso);
    census::MuestraResultadoCarga(r);
    if (r.estado == census::EstadoCarga::Ocupada)
        return cli::Rechazo;
    const double segundos = reloj.elapsed() / 1000.0;
    if (r.linea > 0)
        cli::error(census::LineaErronea(r) + QStringLiteral(": ") + r.detalle);
    else if (!r.detalle.isEmpty())
        cli::error(r.detalle);
    cli::salida(QCoreApplication::translate("cli", "%1 registros cargados en %2 s")
                    .arg(r.registros)
                    .arg(segundos, 0, 'f', 1));
    return r.estado == census::EstadoCarga::Correcta ? cli::Exito : cli::Fallo;
}

const cli::Registro
    registro({QStringLiteral("cargar-censo"), QStringLiteral("[--progreso] FICHERO"),
              QT_TRANSLATE_NOOP("cli", "Carga el fichero del censo del sorteo (841 CER / 867 "
                                       "CER+CERE) en CINTA y rehace las mesas, todo o nada."),
              cargarCenso});

} // namespace
