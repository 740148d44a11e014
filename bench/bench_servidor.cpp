// The same work embedded and over the network: bench_servidor [--electores N] [--carpeta DIR]
//
// Starts a Firebird server of its own on a loopback port (the test suite's script,
// tests/servidor/servidor_firebird.sh, under DIR/servidor), then on one database in the
// program folder opened by the embedded engine and one on that server, times the census load
// of a synthetic file of N electors (default 1,000,000) and its reload over the census just
// loaded, the draw with its two reserve draws
// (without the backup), the backup (the file copy embedded, the server's backup service),
// opening the census grid with its first screen of rows, and a name search with its first
// screen; prints them side by side with the ratio server / embedded. The server is stopped at
// the end. DIR defaults to a temporary folder.
#include "census/CargaCenso.h"
#include "census/GeneradorCenso.h"
#include "census/ModeloCenso.h"
#include "draw/CopiaSeguridad.h"
#include "draw/Sorteo.h"
#include "lists/BusquedaPersonas.h"
#include "store/Conexion.h"
#include "store/CopiaServidor.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// Answers Yes and keeps quiet, except for errors.
class MensajesCallados : public Mensajes::Servicio
{
public:
    // Only messages with the Error icon reach stderr; the rest are dropped, so the printed table
    // stays readable.
    void mostrar(Mensajes::Icono icono, const QString& titulo, const QString& texto) override
    {
        if (icono == Mensajes::Icono::Error)
            std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    }
    // The default passed by the caller is ignored: true comes back at once, so a question raised
    // during the load or the draw cannot stop an unattended run.
    bool preguntar(const QString&, const QString&, bool) override { return true; }
};

// Runs the script with the action and the folder and waits for it. The result is true only when it
// ends within 120 seconds with exit code 0; failing to start or running over the limit gives
// false.
bool servidor(const QString& accion, const QString& dir)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(QUORVEL_SCRIPT_SERVIDOR), accion, dir});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// Trims the trailing newline, which would otherwise end up inside the connection string or the
// password. A file that cannot be opened gives an empty string.
QString leeFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().trimmed()) : QString();
}

bool ejecuta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The figures of one database, by the name of what was measured.
std::map<QString, double> mide(const store::ConfigConexion& config, const QString& censo,
                               qint64 electores)
{
    std::map<QString, double> m;
    QString error;
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return m;
    }
    if (!ejecuta(QStringLiteral(
            "UPDATE MIEMBROS SET FECHAELECTORAL='2027-05-23', JUNTADE='BADALONA', "
            "TIPOELECCIONES='MUNICIPALES', P_TITULO_1=3, P_TITULO_2=4, V_TITULO_1=3, "
            "V_TITULO_2=4, EDAD1=18, EDAD2=70, FECHASORTEO='2027-04-28', HORASORTEO='10:30', "
            "NUMSORTEOSRESERVA=2, SORTEARCERE='N'")))
        return m;

    QElapsedTimer t;
    t.start();
    const census::ResultadoCarga carga = census::CargaCenso(censo);
    m[QStringLiteral("1 carga del censo")] = ms(t);
    if (carga.estado != census::EstadoCarga::Correcta || carga.registros != electores) {
        std::fprintf(stderr, "carga: %s\n", qPrintable(carga.detalle));
        return {};
    }

    // The same file again over the census just loaded: the old rows go, and are cleared
    // within the load.
    t.start();
    const census::ResultadoCarga recarga = census::CargaCenso(censo);
    m[QStringLiteral("2 recarga del censo")] = ms(t);
    if (recarga.estado != census::EstadoCarga::Correcta || recarga.registros != electores) {
        std::fprintf(stderr, "recarga: %s\n", qPrintable(recarga.detalle));
        return {};
    }

    OpcionesSorteo o;
    o.copiaSeguridad = false;
    t.start();
    const ResultadoSorteo r = RealizaSorteo(o);
    m[QStringLiteral("3 sorteo (sin copia)")] = ms(t);
    if (r.estado != ResultadoSorteo::Estado::Realizado) {
        std::fprintf(stderr, "sorteo (estado %d): %s %s\n", int(r.estado), qPrintable(r.error), qPrintable(r.incidencias.join(QLatin1Char(' ')).left(300)));
        return {};
    }

    t.start();
    if (config.servidor) {
        const QString fichero = store::carpetaCopiasServidor(config) + QStringLiteral("/bench.FBK");
        QFile::remove(fichero);
        if (!store::CopiaPorServicio(config, fichero, &error))
            std::fprintf(stderr, "copia: %s\n", qPrintable(error));
        m[QStringLiteral("4 copia de seguridad")] = ms(t);
        QFile::remove(fichero);
    } else {
        store::CierraDBMESAS();
        const QString destino = QDir(config.carpeta).filePath(QStringLiteral("copia"));
        QDir().mkpath(destino);
        CopiaSeguridad copia(config.carpeta, QStringLiteral("MESAS.FDB"));
        if (!copia.termina(destino, &error))
            std::fprintf(stderr, "copia: %s\n", qPrintable(error));
        m[QStringLiteral("4 copia de seguridad")] = ms(t);
        QDir(destino).removeRecursively();
        if (!store::ConectaDBMESAS(config, &error))
            return {};
    }

    {
        census::ModeloCenso modelo;
        t.start();
        if (!modelo.abre(&error)) {
            std::fprintf(stderr, "rejilla: %s\n", qPrintable(error));
            return {};
        }
        for (int f = 0; f < qMin(40, modelo.rowCount()); ++f)
            modelo.valor(f, QStringLiteral("APELLIDO1"));
        m[QStringLiteral("5 abrir la rejilla del censo")] = ms(t);

        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT APELLIDO1 FROM CINTA WHERE ORDENCARGA = "
                              "(SELECT MAX(ORDENCARGA) / 2 FROM CINTA)"));
        q.next();
        lists::CriterioBusqueda c;
        c.apellido1 = q.value(0).toString().trimmed().left(3).toLower();
        q.finish();
        t.start();
        if (!modelo.ponFiltro(lists::ConsultaBusqueda(c, lists::TablaBusqueda::Censo), &error)) {
            std::fprintf(stderr, "búsqueda: %s\n", qPrintable(error));
            return {};
        }
        for (int f = 0; f < qMin(40, modelo.rowCount()); ++f)
            modelo.valor(f, QStringLiteral("APELLIDO1"));
        m[QStringLiteral("6 búsqueda por apellido")] = ms(t);
        modelo.cierra();
    }
    store::CierraDBMESAS();
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<MensajesCallados>());
    QStringList a = app.arguments();
    qint64 electores = 1000000;
    QString carpeta;
    // Arguments are taken in pairs: an unknown option is skipped with its value, and a last option
    // without a value is ignored.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--electores"))
            electores = a[i + 1].toLongLong();
        else if (a[i] == QLatin1String("--carpeta"))
            carpeta = a[i + 1];
    }
    // Deleted with its contents when main returns; a folder given with --carpeta is kept, and its
    // census is reused by the next run.
    QTemporaryDir temporal;
    if (carpeta.isEmpty())
        carpeta = temporal.path();
    QDir().mkpath(carpeta);
    const QString dirServidor = QDir(carpeta).filePath(QStringLiteral("servidor"));
    const QString censo = QDir(carpeta).filePath(QStringLiteral("censo.txt"));
    if (!QFile::exists(censo)) {
        census::GeneradorCenso g;
        QString error;
        if (!g.escribe(censo, electores, 0, false, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    store::ConfigConexion embebida;
    embebida.carpeta = QDir(carpeta).filePath(QStringLiteral("embebida"));
    // A database left by an earlier run is removed, so that this one is created from nothing.
    QDir(embebida.carpeta).removeRecursively();
    QDir().mkpath(embebida.carpeta);
    embebida.baseDatos = QDir(embebida.carpeta).filePath(QStringLiteral("MESAS.FDB"));
    embebida.usuario = QStringLiteral("SYSDBA");
    std::printf("Censo de %lld electores; embebida en %s\n", electores, qPrintable(embebida.carpeta));
    std::fflush(stdout);
    // Measured before the server starts, so the two engines do not compete for the machine.
    const auto figEmbebida = mide(embebida, censo, electores);

    if (!servidor(QStringLiteral("arranca"), dirServidor))
        return 1;
    store::ConfigConexion red;
    red.servidor = true;
    red.carpeta = QDir(carpeta).filePath(QStringLiteral("oficina"));
    QDir().mkpath(red.carpeta);
    red.baseDatos = QStringLiteral("127.0.0.1/%1:%2")
                        .arg(leeFichero(QDir(dirServidor).filePath(QStringLiteral("puerto"))),
                             QDir(dirServidor).filePath(QStringLiteral("datos/MESAS.FDB")));
    red.usuario = QStringLiteral("SYSDBA");
    red.clave = leeFichero(QDir(dirServidor).filePath(QStringLiteral("clave")));
    std::printf("Servidor: %s\n", qPrintable(red.baseDatos));
    std::fflush(stdout);
    const auto figRed = mide(red, censo, electores);
    // Stopped before the figures are checked, so a failed measurement does not leave the server
    // running.
    servidor(QStringLiteral("para"), dirServidor);

    if (figEmbebida.empty() || figRed.empty())
        return 1;
    std::printf("\n%-32s %12s %12s %8s\n", "", "embebida ms", "servidor ms", "ratio");
    for (const auto& [que, e] : figEmbebida) {
        // A phase without a server figure prints as 0. The ratio is server over embedded: 3000 ms
        // against 2000 ms gives 1.50, and above 1 the server is slower.
        const double s = figRed.count(que) ? figRed.at(que) : 0;
        std::printf("%-32s %12.0f %12.0f %8.2f\n", qPrintable(que.mid(2)), e, s, e > 0 ? s / e : 0);
    }
    return 0;
}
