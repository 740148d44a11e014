#include "cli/Comando.h"

#include "store/Clave.h"
#include "store/CreaBase.h"
#include "store/PreparaCarpeta.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QCoreApplication>

namespace {

int crearBase(cli::Contexto& ctx)
{
    // A code on the command line can be read by every user in the process list: it is read
    // from the standard input instead.
    if (ctx.argumentos.contains(QStringLiteral("--clave")) ||
        !ctx.argumentos.filter(QRegularExpression(QStringLiteral("^--clave="))).isEmpty()) {
        cli::error(QCoreApplication::translate(
            "cli", "La clave no se admite en la línea de órdenes (otros usuarios "
                   "podrían verla): use --clave-stdin y escríbala en la entrada "
                   "estándar."));
        return cli::Rechazo;
    }
    const bool claveDeEntrada = ctx.argumentos.removeAll(QStringLiteral("--clave-stdin")) > 0;
    if (!ctx.argumentos.isEmpty()) {
        cli::error(QCoreApplication::translate("cli", "Argumento no válido: %1")
                       .arg(ctx.argumentos.first()));
        return cli::Rechazo;
    }
    QString clave = QString::fromLatin1(store::kClaveInicial);
    if (claveDeEntrada) {
        QTextStream entrada(stdin);
        clave = entrada.readLine();
        if (clave.endsWith(u'\r'))
            clave.chop(1);
        // A code asked for and not given (an empty line, blanks, no input at all), one longer
        // than the login field takes, or one with a character nobody can type there (a tab, a
        // NUL) is refused: none may become a code other than the one typed.
        const QString sinBlancos = clave.trimmed();
        if (sinBlancos.isEmpty()) {
            cli::error(QCoreApplication::translate(
                           "cli", "No se ha recibido ninguna clave de acceso por la entrada "
                                  "estándar: escriba una clave de 1 a %1 caracteres.")
                           .arg(store::kLongitudClave));
            return cli::Rechazo;
        }
        if (const QString problema = store::ProblemaClave(sinBlancos); !problema.isEmpty()) {
            cli::error(problema);
            return cli::Rechazo;
        }
        clave = sinBlancos;
    }
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(ctx.carpeta);
    if (!config.servidor && QFileInfo::exists(config.baseDatos)) {
        cli::error(QCoreApplication::translate(
                       "cli", "La base de datos %1 ya existe; no se ha modificado.")
                       .arg(QDir::toNativeSeparators(config.baseDatos)));
        return cli::Rechazo;
    }
    QString msg;
    // The database first (also a server's, which the folder's preparation leaves alone), then
    // the same folder the window's first start makes: templates and manual.
    if (!store::creaBaseDatos(config, clave, &msg) ||
        !store::preparaCarpeta(config, clave, &msg)) {
        cli::error(msg);
        return cli::Fallo;
    }
    cli::salida(
        QCoreApplication::translate("cli", "Base de datos creada: %1").arg(config.baseDatos));
    return cli::Exito;
}

const cli::Registro
    registro({QStringLiteral("crear-base"),
              QStringLiteral("[--clave-stdin]"),
              QT_TRANSLATE_NOOP("cli", "Crea la carpeta, MESAS.FDB con sus tablas y datos, "
                                       "la carpeta WTextos con las plantillas y el "
                                       "manual. Con --clave-stdin lee la "
                                       "clave de acceso de la entrada estándar; sin ella, "
                                       "la clave es SORTEO."),
              crearBase,
              {QStringLiteral("--clave")}});

} // namespace
