#include "cli/Comando.h"
#include "cli/SenalesCli.h"

#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Codigos.h"
#include "util/CarpetaTemporal.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace cli {

Registro::Registro(Comando c) { const_cast<QList<Comando>&>(todos()).append(std::move(c)); }

const QList<Comando>& Registro::todos()
{
    static QList<Comando> lista;
    return lista;
}

void salida(const QString& texto)
{
    QTextStream out(stdout);
    out << texto << Qt::endl;
}

void error(const QString& texto)
{
    QTextStream err(stderr);
    err << Mensajes::conSaltos(texto) << Qt::endl;
}

bool abreBase(const Contexto& ctx)
{
    QString msg;
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(ctx.carpeta);
    if (!store::ConectaDBMESAS(config, &msg)) {
        error(msg);
        return false;
    }
    // The engine has just put its own signal handlers in place of ours.
    AtiendeSenales();
    // What an earlier command that was killed left of its personal data: merge files (a merge
    // running now in this folder holds its file, which stays), and with the database held, a
    // backup copy half made.
    QuitaFicherosTemporales(ctx.carpeta);
    if (!config.servidor)
        store::QuitaRestosCreacion(config);
    return true;
}

Progreso progresoDeCarga(bool ver)
{
    if (!ver)
        return {};
    // Every 10,000 records, and the whole count once it is stored (committed).
    return [ultimoMostrado = qint64(0)](qint64 hecho, qint64 total) mutable {
        if (hecho / 10000 > ultimoMostrado / 10000 ||
            (hecho > 0 && hecho == total && hecho != ultimoMostrado)) {
            ultimoMostrado = hecho;
            salida(QStringLiteral("%1 registros").arg(hecho));
        }
    };
}

QString tomaOpcion(QStringList& args, const QString& opcion)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == opcion && i + 1 < args.size()) {
            const QString v = args.at(i + 1);
            args.remove(i, 2);
            return v;
        }
        if (args.at(i).startsWith(opcion + QLatin1Char('='))) {
            const QString v = args.at(i).mid(opcion.size() + 1);
            args.remove(i);
            return v;
        }
    }
    return {};
}

} // namespace cli

namespace {
void ayuda()
{
    QString t = QStringLiteral("Uso: quorvel-cli [--carpeta DIR] ORDEN [ARGUMENTOS]\n\n"
                               "Carpeta del programa: --carpeta, si no QUORVEL_CARPETA, si no "
                               "~/Quorvel.\n\nÓrdenes:\n");
    QList<cli::Comando> lista = cli::Registro::todos();
    std::sort(lista.begin(), lista.end(),
              [](const cli::Comando& a, const cli::Comando& b) { return a.nombre < b.nombre; });
    for (const cli::Comando& c : lista)
        t += QStringLiteral("  %1 %2\n      %3\n").arg(c.nombre, c.uso, c.ayuda);
    t += QStringLiteral("\nSalida: 0 correcto, 1 la operación falló, 2 rechazada sin cambiar "
                        "nada.");
    cli::salida(t);
}
} // namespace

int main(int argc, char* argv[])
{
    // Before anything holds personal data in memory or a signal can come.
    cli::PreparaProceso();
    // A GUI application on the offscreen platform: documents (the act of the draw) are painted
    // with fonts, which need one, and no display is needed or touched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The GUI application wants a private runtime folder and complains on standard error
        // when there is none (a cron job, a service): give it one of its own.
        const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/quorvel-runtime-" +
                               QByteArray::number(getuid());
        if (QDir().mkpath(QFile::decodeName(dir)) &&
            QFile::setPermissions(QFile::decodeName(dir),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-cli"));
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());

    QStringList args = app.arguments().mid(1);
    QString carpeta = cli::tomaOpcion(args, QStringLiteral("--carpeta"));
    if (args.isEmpty() || args.first() == QStringLiteral("--help")
        || args.first() == QStringLiteral("-h") || args.first() == QStringLiteral("ayuda")) {
        ayuda();
        return args.isEmpty() ? cli::Rechazo : cli::Exito;
    }
    const QString nombre = args.takeFirst();
    for (const cli::Comando& c : cli::Registro::todos()) {
        if (c.nombre != nombre)
            continue;
        if (args.contains(QStringLiteral("--help"))) {
            cli::salida(QStringLiteral("quorvel-cli %1 %2\n  %3").arg(c.nombre, c.uso, c.ayuda));
            return cli::Exito;
        }
        cli::Contexto ctx;
        ctx.carpeta = store::carpetaPrograma(carpeta.isEmpty()
                                                 ? QStringList()
                                                 : QStringList{QStringLiteral("--carpeta"), carpeta});
        ctx.argumentos = args;
        // What a killed run left in its private temporary folder; this run's goes at exit.
        temporales::limpiaRestos();
        const int r = c.ejecutar(ctx);
        store::CierraDBMESAS();
        return r;
    }
    cli::error(QStringLiteral("Orden desconocida: %1 (quorvel-cli --help las lista)").arg(nombre));
    return cli::Rechazo;
}
