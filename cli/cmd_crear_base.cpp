#include "cli/Comando.h"

#include "store/CreaBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

int crearBase(cli::Contexto& ctx)
{
    QString clave = cli::tomaOpcion(ctx.argumentos, QStringLiteral("--clave"));
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QStringLiteral("Argumento no válido: %1").arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    if (clave.trimmed().isEmpty())
        clave = QString::fromLatin1(store::kClaveInicial);
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(ctx.carpeta);
    if (!config.servidor && QFileInfo::exists(config.baseDatos)) {
        cli::error(QStringLiteral("La base de datos %1 ya existe; no se ha modificado.")
                       .arg(QDir::toNativeSeparators(config.baseDatos)));
        return cli::Rechazo;
    }
    QString msg;
    if (!store::creaBaseDatos(config, clave, &msg)) {
        cli::error(msg);
        return cli::Fallo;
    }
    cli::salida(QStringLiteral("Base de datos creada: %1").arg(config.baseDatos));
    return cli::Exito;
}

const cli::Registro registro({QStringLiteral("crear-base"), QStringLiteral("[--clave CODIGO]"),
                              QStringLiteral("Crea la carpeta, MESAS.FDB con sus tablas y datos, "
                                             "y la carpeta WTextos."),
                              crearBase});

} // namespace
