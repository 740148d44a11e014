// "No sorteables" benchmark: bench_no_sorteables [CARPETA] [REGISTROS] [--excluidos K]
//
// The census page's list of the electors who cannot be drawn, on a census of REGISTROS electors
// (1,000,000 unless given) in CARPETA/base_no_sorteables (reused when it holds that many rows;
// loaded from a synthetic file otherwise). K electors (1,000 unless given) are excluded first, as
// the clerk does with "-". Prints, each the best of three runs:
//   - the list read through its index (what the page does),
//   - a read of the same columns of the whole census (how the list was read before),
//   - the bound the list is held to: SELECT COUNT(*) FROM CENSO,
// and the time to rebuild the list's index alone (what it adds to a census load).
#include "UtilBench.h"
#include "GeneradorCenso.h"

#include "census/CargaCenso.h"
#include "census/NoSorteables.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

qint64 valor(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (!q.exec(sql) || !q.next()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toLongLong();
}

bool ejecuta(const QString& sql)
{
    QSqlQuery q(store::DBMESAS());
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// Best of three runs of `f`, in milliseconds.
double mejorDeTres(const std::function<void()>& f)
{
    double mejor = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        mejor = std::min(mejor, t.nsecsElapsed() / 1e6);
    }
    return mejor;
}

// The whole census read row by row through the engine's cursor, as the list was read before
// it had an index: the rows counted, the electors who cannot be drawn returned.
qint64 leeTodo(qint64* filas)
{
    QString error;
    store::CargaMasiva lectura;
    if (!lectura.abre(store::configActual(), &error))
        return -1;
    store::CargaMasiva::Sentencia* s = lectura.prepara(
        "SELECT ORDENCARGA, EXTRACT(YEAR FROM FENACI) * 10000 + EXTRACT(MONTH FROM FENACI) * 100 "
        "+ EXTRACT(DAY FROM FENACI), DISTRITO, SECCION, MESA, GRADOESCOLARIDAD, EXCLUIRSORTEO "
        "FROM CENSO",
        &error);
    if (!s || !s->abreCursor(&error))
        return -1;
    *filas = 0;
    qint64 encontrados = 0;
    while (s->siguiente(&error)) {
        ++*filas;
        QDate fecha;
        if (!s->esNulo(1)) {
            const qint64 f = s->entero(1);
            fecha = QDate(int(f / 10000), int(f / 100 % 100), int(f % 100));
        }
        const int causas = census::CausasNoSorteable(fecha, s->texto(2), s->texto(3),
                                                     s->texto(4), s->texto(5), QDate::currentDate());
        if (causas || s->texto(6) == QByteArrayView("S"))
            ++encontrados;
    }
    s->cierraCursor();
    return encontrados;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList a = app.arguments();
    a.removeFirst();
    qint64 excluidos = 1000;
    if (const int i = a.indexOf(QStringLiteral("--excluidos")); i >= 0 && i + 1 < a.size()) {
        excluidos = a.at(i + 1).toLongLong();
        a.remove(i, 2);
    }
    const QString trabajo =
        a.isEmpty() ? QDir::temp().filePath(QStringLiteral("quorvel-bench")) : a.takeFirst();
    const qint64 n = a.isEmpty() ? 1000000 : a.takeFirst().toLongLong();

    const QString carpeta = QDir(trabajo).filePath(QStringLiteral("base_no_sorteables"));
    QDir().mkpath(carpeta);
    store::ConfigConexion config = store::ConfigConexion::desdeEntorno(carpeta);
    config.servidor = false;
    config.baseDatos = QDir(carpeta).filePath(QStringLiteral("MESAS.FDB"));
    QString error;
    if (!QFileInfo::exists(config.baseDatos) &&
        !store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CENSO")) != n) {
        const QString fichero = QDir(trabajo).filePath(QStringLiteral("censo_%1.txt").arg(n));
        if (!QFileInfo::exists(fichero) && !bench::GeneradorCenso(20261214).escribe(fichero, n)) {
            std::fprintf(stderr, "No se puede escribir %s\n", qPrintable(fichero));
            return 1;
        }
        std::printf("Cargando %lld electores...\n", static_cast<long long>(n));
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        const census::ResultadoCarga r = census::CargaCenso(fichero);
        if (r.estado != census::EstadoCarga::Correcta) {
            std::fprintf(stderr, "La carga ha fallado: %s\n", qPrintable(r.detalle));
            return 1;
        }
        std::printf("  carga: %.1f s\n", t.elapsed() / 1000.0);
    }
    // Every k-th elector excluded, the rest included, as the clerk leaves them.
    const qint64 paso = excluidos > 0 ? std::max<qint64>(1, n / excluidos) : 0;
    if (!ejecuta(QStringLiteral("UPDATE CENSO SET EXCLUIRSORTEO = 'N' WHERE EXCLUIRSORTEO = 'S'")) ||
        (paso > 0 && !ejecuta(QStringLiteral("UPDATE CENSO SET EXCLUIRSORTEO = 'S' WHERE "
                                             "MOD(ORDENCARGA, %1) = 0")
                                  .arg(paso))))
        return 1;
    // The old versions left by the updates are collected before anything is timed.
    valor(QStringLiteral("SELECT COUNT(*) FROM CENSO WHERE EXCLUIRSORTEO = 'S'"));

    qint64 filas = 0;
    const double msCota = mejorDeTres([&filas] { filas = valor(QStringLiteral("SELECT COUNT(*) FROM CENSO")); });
    qsizetype lista = 0;
    bool ok = true;
    const double msIndice = mejorDeTres([&] {
        QVector<census::ElectorNoSorteable> electores;
        census::NoSorteables cuentas;
        ok = census::LeeNoSorteables(&electores, &cuentas, &error) && ok;
        lista = electores.size();
    });
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qint64 filasLeidas = 0, todos = 0;
    const double msTodo = mejorDeTres([&] { todos = leeTodo(&filasLeidas); });
    QElapsedTimer t;
    t.start();
    if (!ejecuta(QStringLiteral("ALTER INDEX IX_CINTA_NOSORTEABLE INACTIVE")) ||
        !ejecuta(QStringLiteral("ALTER INDEX IX_CINTA_NOSORTEABLE ACTIVE")))
        return 1;
    const double msIndiceNuevo = t.nsecsElapsed() / 1e6;

    std::printf("Censo: %lld electores, %lld no sorteables (%lld excluidos)\n",
                static_cast<long long>(filas), static_cast<long long>(lista),
                static_cast<long long>(valor(QStringLiteral(
                    "SELECT COUNT(*) FROM CENSO WHERE EXCLUIRSORTEO = 'S'"))));
    std::printf("  No sorteables por su índice:     %9.1f ms  (%.2f x la cota)\n", msIndice,
                msIndice / msCota);
    std::printf("  cota, SELECT COUNT(*) FROM CENSO: %9.1f ms\n", msCota);
    std::printf("  lectura del censo entero (antes): %9.1f ms  (%.2f x la cota; %lld filas, %lld "
                "halladas)\n",
                msTodo, msTodo / msCota, static_cast<long long>(filasLeidas),
                static_cast<long long>(todos));
    std::printf("  reconstruir su índice (en cada carga): %.1f ms\n", msIndiceNuevo);
    store::CierraDBMESAS();
    return lista == todos ? 0 : 1;
}
