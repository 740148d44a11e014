#include "cli/Comando.h"
#include "cli/LineaOrdenes.h"
#include "cli/PaginasAyuda.h"
#include "cli/SenalesCli.h"

#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "store/JuegoCaracteres.h"
#include "util/CarpetaTemporal.h"
#include "util/Codigos.h"
#include "util/Equipo.h"
#include "util/Mensajes.h"
#include "util/Traduccion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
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
    terminaLineaProgreso();
    QTextStream out(stdout);
    out << texto << Qt::endl;
}

void error(const QString& texto)
{
    terminaLineaProgreso();
    QTextStream err(stderr);
    err << "quorvel-cli: " << Mensajes::conSaltos(texto) << Qt::endl;
}

QString ayudaTraducida(const Comando& c)
{
    return QCoreApplication::translate("cli", c.ayuda.toUtf8().constData());
}

namespace {

// The progress of a character-set upgrade at the opening (tens of seconds on the largest
// census): on a terminal one line rewritten in place with the step, what it does and the
// seconds so far, counted every second; with --progreso and no terminal, a line at each notice
// and every 10 seconds; otherwise none.
class ProgresoActualizacion
{
public:
    explicit ProgresoActualizacion(bool ver) : m_terminal(errorEsTerminal()), m_ver(ver) {}
    ~ProgresoActualizacion() { para(); }

    bool activo() const { return m_terminal || m_ver; }
    void avisa(int paso, const QString& que)
    {
        std::lock_guard<std::mutex> cierre(m_mutex);
        m_texto = QCoreApplication::translate("cli", "quorvel-cli: %1: actualizando la base de "
                                                     "datos, paso %2 de %3: %4")
                      .arg(ordenActual())
                      .arg(paso)
                      .arg(store::kPasosActualizacion)
                      .arg(que);
        if (!m_reloj.isValid()) {
            m_reloj.start();
            m_contador = std::thread([this] { cuenta(); });
        }
        escribe();
    }
    void para()
    {
        {
            std::lock_guard<std::mutex> cierre(m_mutex);
            m_fin = true;
        }
        m_espera.notify_all();
        if (m_contador.joinable()) {
            m_contador.join();
            // The upgrade's line stays on the screen: the command's own line comes below.
            terminaLineaProgreso();
        }
    }

private:
    // With the lock held.
    void escribe()
    {
        const QString linea =
            QStringLiteral("%1 (%2 s)").arg(m_texto).arg(m_reloj.elapsed() / 1000);
        if (m_terminal) {
            const QByteArray b = "\r" + linea.toLocal8Bit() + "\033[K";
            std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
            std::fflush(stderr);
            lineaProgresoAbierta();
        } else {
            QTextStream(stderr) << linea << Qt::endl;
        }
    }
    void cuenta()
    {
        std::unique_lock<std::mutex> cierre(m_mutex);
        const auto intervalo = std::chrono::seconds(m_terminal ? 1 : 10);
        while (!m_espera.wait_for(cierre, intervalo, [this] { return m_fin; }))
            escribe();
    }

    const bool m_terminal;
    const bool m_ver;
    std::mutex m_mutex;
    std::condition_variable m_espera;
    std::thread m_contador;
    QElapsedTimer m_reloj;
    QString m_texto;
    bool m_fin = false;
};

} // namespace

bool abreBase(const Contexto& ctx)
{
    QString msg;
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(ctx.carpeta);
    ProgresoActualizacion progreso(ctx.progreso);
    const bool abierta = store::ConectaDBMESAS(
        config, &msg,
        progreso.activo() ? std::function<void(int, const QString&)>(
                                [&](int paso, const QString& que) { progreso.avisa(paso, que); })
                          : std::function<void(int, const QString&)>());
    progreso.para();
    if (!abierta) {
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

Progreso progresoDeCarga(bool ver, const QString& unidad)
{
    const bool terminal = errorEsTerminal();
    if (!ver && !terminal)
        return {};
    // A load shows its figures every 10,000 records; a merge, whose letters take longer, each
    // letter on a terminal.
    const qint64 paso = unidad == QLatin1String("registros") ? 10000 : 1;
    return [terminal, unidad, paso, ultimo = qint64(-1), ultimoPorCiento = -1](
               qint64 hecho, qint64 total) mutable {
        // Nothing done and nothing counted yet says nothing: "0 % (0 de 0)".
        if (hecho == 0 && total <= 0)
            return;
        const int porCiento = total > 0 ? int(qMin<qint64>(100, hecho * 100 / total)) : 0;
        QString linea = QCoreApplication::translate("cli", "quorvel-cli: %1: %2 % (%3 de %4 %5)")
                            .arg(ordenActual())
                            .arg(porCiento)
                            .arg(hecho)
                            .arg(qMax(total, hecho))
                            .arg(QCoreApplication::translate("cli", unidad.toUtf8().constData()));
        if (terminal) {
            // One line rewritten in place, at each new percent and every 10,000 records.
            if (porCiento == ultimoPorCiento && hecho / paso == ultimo / paso)
                return;
            ultimo = hecho;
            ultimoPorCiento = porCiento;
            const QByteArray b = "\r" + linea.toLocal8Bit() + "\033[K";
            std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
            std::fflush(stderr);
            lineaProgresoAbierta();
            return;
        }
        // Without a terminal: a load every 10,000 records, a merge at every new percent; and
        // the whole count once it is stored (committed).
        if ((paso == 1 ? porCiento != ultimoPorCiento
                       : hecho / paso > qMax<qint64>(ultimo, 0) / paso) ||
            (hecho > 0 && hecho == total && hecho != ultimo)) {
            ultimoPorCiento = porCiento;
            ultimo = hecho;
            QTextStream err(stderr);
            err << linea << Qt::endl;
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

constexpr int kRechazo = cli::Rechazo;
const QString kGlobales = QStringLiteral("[--carpeta DIR] [--si]");

QList<cli::Comando> ordenados()
{
    QList<cli::Comando> lista = cli::Registro::todos();
    std::sort(lista.begin(), lista.end(),
              [](const cli::Comando& a, const cli::Comando& b) { return a.nombre < b.nombre; });
    return lista;
}

void ayuda()
{
    QString t = QCoreApplication::translate(
                    "cli", "Uso: quorvel-cli %1 ORDEN [OPCIONES] [ARGUMENTOS]\n"
                           "     quorvel-cli --version | --help | ayuda [ORDEN]\n\n")
                    .arg(kGlobales);
    t += cli::envuelve(QCoreApplication::translate(
                           "cli", "Carpeta del programa: --carpeta, si no QUORVEL_CARPETA, "
                                  "si no ~/Quorvel. Las preguntas se hacen en el terminal; "
                                  "sin terminal se responden No, salvo con --si, que las "
                                  "responde Sí. --opcion=valor es lo mismo que --opcion "
                                  "valor, y -- termina las opciones."),
                       0, 0) +
         QCoreApplication::translate("cli", "\n\nÓrdenes:\n");
    for (const cli::Comando& c : ordenados()) {
        t += cli::envuelve(c.nombre + QLatin1Char(' ') + c.uso, 2, 6) + QLatin1Char('\n');
        t += cli::envuelve(cli::ayudaTraducida(c), 6, 6) + QLatin1Char('\n');
    }
    t += QLatin1Char('\n') +
         cli::envuelve(QCoreApplication::translate(
                           "cli", "Salida: 0 correcto, 1 la operación falló, 2 rechazada "
                                  "sin cambiar nada, 3 sorteo guardado sin su copia de "
                                  "seguridad."),
                       0, 0);
    cli::salida(t);
}

void ayudaOrden(const cli::Comando& c)
{
    QString t = cli::envuelve(QCoreApplication::translate("cli", "Uso: quorvel-cli %1 %2 %3")
                                  .arg(kGlobales, c.nombre, c.uso),
                              0, 6) +
                QStringLiteral("\n\n") + cli::envuelve(cli::ayudaTraducida(c), 2, 2);
    cli::salida(t);
}

// The command's own arguments read against the options its usage line names; false, with the
// message printed, when one is unknown, lacks its value or has one it does not take.
bool leeArgumentos(const cli::Comando& c, const QStringList& args, QStringList* resultado,
                   bool* ayudaPedida, QString* carpeta, bool* si)
{
    const QList<cli::OpcionUso> opciones = cli::opcionesDeUso(c.uso);
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    QList<QCommandLineOption> declaradas;
    for (const cli::OpcionUso& o : opciones)
        declaradas.append(o.valor.isEmpty() ? QCommandLineOption(o.nombre)
                                            : QCommandLineOption(o.nombre, QString(), o.valor));
    for (const QString& oculta : c.opcionesOcultas)
        declaradas.append(QCommandLineOption(oculta.mid(2)));
    p.addOptions(declaradas);
    const QCommandLineOption ayudaOpcion(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption carpetaOpcion(QStringLiteral("carpeta"), QString(),
                                           QStringLiteral("DIR"));
    const QCommandLineOption siOpcion(QStringLiteral("si"));
    // The global options are understood after the command's name too.
    p.addOptions({ayudaOpcion, carpetaOpcion, siOpcion});
    if (!p.parse(QStringList{QStringLiteral("quorvel-cli")} + args)) {
        const QStringList desconocidas = p.unknownOptionNames();
        if (!desconocidas.isEmpty()) {
            for (const QString& d : desconocidas)
                cli::error(QCoreApplication::translate(
                               "cli", "%1: Opción desconocida: %2%3 (quorvel-cli %1 --help "
                                      "dice cuáles admite)")
                               .arg(c.nombre,
                                    d.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), d));
            return false;
        }
        // The parser's other complaints: a value missing or given to a switch.
        for (const QString& a : args) {
            if (a == QLatin1String("--"))
                break;
            for (const QCommandLineOption& o : declaradas) {
                const QString n = QStringLiteral("--") + o.names().first();
                if (o.valueName().isEmpty() && a.startsWith(n + QLatin1Char('='))) {
                    cli::error(QCoreApplication::translate("cli", "%1: %2 no lleva valor")
                                   .arg(c.nombre, n));
                    return false;
                }
            }
        }
        for (const QCommandLineOption& o : declaradas) {
            const QString n = QStringLiteral("--") + o.names().first();
            if (!o.valueName().isEmpty() && args.indexOf(n) == args.size() - 1) {
                cli::error(QCoreApplication::translate("cli", "%1: Falta el valor de %2 (%2 %3)")
                               .arg(c.nombre, n, o.valueName()));
                return false;
            }
        }
        if (args.endsWith(QStringLiteral("--carpeta")))
            cli::error(QCoreApplication::translate("cli", "%1: Falta el valor de --carpeta")
                           .arg(c.nombre));
        else
            cli::error(c.nombre + QStringLiteral(": ") + p.errorText());
        return false;
    }
    *ayudaPedida = p.isSet(ayudaOpcion);
    if (p.isSet(carpetaOpcion))
        *carpeta = p.value(carpetaOpcion);
    *si = *si || p.isSet(siOpcion);
    QStringList r;
    for (const QCommandLineOption& o : declaradas) {
        const QString n = QStringLiteral("--") + o.names().first();
        if (!p.isSet(o))
            continue;
        if (o.valueName().isEmpty())
            r << n;
        else
            for (const QString& v : p.values(o))
                r << n + QLatin1Char('=') + v;
    }
    *resultado = r + p.positionalArguments();
    return true;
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
    cli::instalaServicioMensajes();
    // The messages in the user's language when there is a translation for it.
    traduccion::instala(&app);

    // The options before the command; everything from the command's name on is the command's.
    QCommandLineParser global;
    global.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption carpetaOpcion(QStringLiteral("carpeta"), QString(),
                                           QStringLiteral("DIR"));
    const QCommandLineOption siOpcion(QStringLiteral("si"));
    const QCommandLineOption versionOpcion(QStringLiteral("version"));
    const QCommandLineOption ayudaOpcion(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    // For the build: the manual page and the bash completion, made from the commands.
    const QCommandLineOption manualOpcion(QStringLiteral("pagina-manual"));
    const QCommandLineOption completadoOpcion(QStringLiteral("completado-bash"));
    global.addOptions({carpetaOpcion, siOpcion, versionOpcion, ayudaOpcion, manualOpcion,
                       completadoOpcion});
    if (!global.parse(app.arguments())) {
        const QStringList desconocidas = global.unknownOptionNames();
        if (!desconocidas.isEmpty())
            cli::error(QCoreApplication::translate(
                           "cli", "Opción desconocida: %1%2 (quorvel-cli --help las lista)")
                           .arg(desconocidas.first().size() == 1 ? QStringLiteral("-")
                                                                 : QStringLiteral("--"),
                                desconocidas.first()));
        else
            cli::error(QCoreApplication::translate("cli", "Falta el valor de --carpeta"));
        return kRechazo;
    }
    if (global.isSet(versionOpcion)) {
        cli::salida(QStringLiteral("quorvel-cli ") + equipo::numeroVersion());
        return cli::Exito;
    }
    if (global.isSet(manualOpcion) || global.isSet(completadoOpcion))
        traduccion::quita(); // made at build time: the Spanish of the sources
    if (global.isSet(manualOpcion)) {
        std::fputs(cli::paginaManual(equipo::numeroVersion(), equipo::fechaVersion())
                       .toUtf8()
                       .constData(),
                   stdout);
        return cli::Exito;
    }
    if (global.isSet(completadoOpcion)) {
        std::fputs(cli::completadoBash().toUtf8().constData(), stdout);
        return cli::Exito;
    }
    QStringList args = global.positionalArguments();
    if (!args.isEmpty() && args.first() == QLatin1String("--"))
        args.removeFirst();
    if (global.isSet(ayudaOpcion) || args.isEmpty() ||
        (args.first() == QLatin1String("ayuda") && args.size() == 1)) {
        ayuda();
        return global.isSet(ayudaOpcion) || !args.isEmpty() ? cli::Exito : cli::Rechazo;
    }
    bool soloAyuda = false;
    if (args.first() == QLatin1String("ayuda")) {
        soloAyuda = true;
        args.removeFirst();
    }
    const QString nombre = args.takeFirst();
    for (const cli::Comando& c : cli::Registro::todos()) {
        if (c.nombre != nombre)
            continue;
        if (soloAyuda) {
            ayudaOrden(c);
            return cli::Exito;
        }
        QString carpeta = global.value(carpetaOpcion);
        bool si = global.isSet(siOpcion);
        bool ayudaPedida = false;
        QStringList propios;
        if (!leeArgumentos(c, args, &propios, &ayudaPedida, &carpeta, &si))
            return kRechazo;
        if (ayudaPedida) {
            ayudaOrden(c);
            return cli::Exito;
        }
        cli::respondeSiATodo(si);
        cli::ordenEnCurso(c.nombre);
        cli::Contexto ctx;
        ctx.carpeta = store::carpetaPrograma(carpeta.isEmpty()
                                                 ? QStringList()
                                                 : QStringList{QStringLiteral("--carpeta"), carpeta});
        ctx.argumentos = propios;
        ctx.progreso = propios.contains(QStringLiteral("--progreso"));
        // What a killed run left in its private temporary folder; this run's goes at exit.
        temporales::limpiaRestos();
        const int r = c.ejecutar(ctx);
        store::CierraDBMESAS();
        cli::terminaLineaProgreso();
        return r;
    }
    cli::error(
        QCoreApplication::translate("cli", "Orden desconocida: %1 (quorvel-cli --help las lista)")
            .arg(nombre));
    return kRechazo;
}
