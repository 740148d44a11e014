#include "cli/Comando.h"

#include "lists/CargaListas.h"

#include <QElapsedTimer>
#include <QCoreApplication>

namespace {

int cargarListas(cli::Contexto& ctx)
{
    const bool verProgreso = ctx.argumentos.removeAll(QStringLiteral("--progreso")) > 0;
    if (ctx.argumentos.size() != 1) {
        cli::error(QCoreApplication::translate("cli", "Uso: cargar-listas [--progreso] FICHERO"));
        return cli::Rechazo;
    }
    const QString ruta = lists::RutaListas(ctx.argumentos.first());
    if (!cli::abreBase(ctx))
        return cli::Rechazo;
    // The question is answered Yes by the command line's message service.
    if (!lists::ConfirmaCargaListas(ruta))
        return cli::Rechazo;
    QElapsedTimer reloj;
    reloj.start();
    const Progreso progreso = cli::progresoDeCarga(verProgreso);
    // SIGTERM, SIGINT or SIGHUP during the load: it rolls back and the command tells it failed
    // (or ends within seconds when the engine does not return, see cli/SenalesCli.h); after its
    // commit, the index rebuild is let finish.
    const lists::ResultadoCargaListas r = lists::CargaListas(ruta, progreso);
    lists::MuestraResultadoCargaListas(r);
    if (r.estado == lists::EstadoCargaListas::Ocupada)
        return cli::Rechazo;
    if (!r.detalle.isEmpty())
        cli::error(r.detalle);
    cli::salida(
        QCoreApplication::translate("cli", "%1 registros cargados en %2 s%3")
            .arg(r.registros)
            .arg(reloj.elapsed() / 1000.0, 0, 'f', 1)
            .arg(r.utf8 ? QCoreApplication::translate("cli", " (fichero en UTF-8)") : QString()));
    return r.estado == lists::EstadoCargaListas::Correcta ? cli::Exito : cli::Fallo;
}

const cli::Registro
    registro({QStringLiteral("cargar-listas"), QStringLiteral("[--progreso] FICHERO"),
              QT_TRANSLATE_NOOP("cli", "Carga el fichero de exposición de listas en CINTA1 "
                                       "(todo o nada)."),
              cargarListas});

} // namespace
