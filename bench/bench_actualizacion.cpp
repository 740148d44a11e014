// Character-set upgrade benchmark: bench_actualizacion BASE_ANTIGUA.FDB [CARPETA]
//
// Times the upgrade of a database made by the earlier program (ISO8859_1) to WIN1252, the way a
// clerk meets it: the first opening of the database (ConectaDBMESAS), with each step's notice
// timed as it comes. BASE_ANTIGUA.FDB is never touched: it is copied to CARPETA (default: the
// system's temporary folder) and the copy is upgraded, then opened once more (nothing left to
// do: the cost every later opening pays to find that out), then removed.
//
// Only the earlier program can make such a database. The figures of the largest city come from
// one made by quorvel-cli built at commit f78e8b1 (the last one whose store was ISO8859_1):
//   crear-base; censo-ejemplo censo.txt --electores 2400000 --mesas 3478 --semilla 11, with the
//   first and second surnames of one record in 1000 starting with the bytes 0x8A (Š) and 0x8E (Ž);
//   cargar-censo; a list of 2,400,000 records (gen_listas, seed 13) with one first surname in
//   1000 starting with 0x8A, cargar-listas; the page-1 data and the stations' posts set with
//   isql; sortear.
// Set FIREBIRD_TMP to a folder with room for the index sorts (several GB at that size).
//
// Printed: the time before the first notice (what the clerk waits with nothing on the screen,
// bound 10 s), each notice's time to the next one, each step's total, the whole opening and the
// second opening.
#include "store/Conexion.h"
#include "store/JuegoCaracteres.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Aviso
{
    int paso;
    QString que;
    qint64 ms;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: bench_actualizacion BASE_ANTIGUA.FDB [CARPETA]\n");
        return 2;
    }
    const QString origen = a.at(1);
    if (!QFileInfo::exists(origen)) {
        std::fprintf(stderr, "no existe %s\n", qPrintable(origen));
        return 2;
    }
    QTemporaryDir dir(a.size() > 2 ? a.at(2) + QStringLiteral("/bench_actualizacion-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/bench_actualizacion-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no se pudo crear la carpeta de trabajo\n");
        return 1;
    }
    const QString copia = dir.path() + QStringLiteral("/MESAS.FDB");
    QElapsedTimer reloj;
    reloj.start();
    if (!QFile::copy(origen, copia)) {
        std::fprintf(stderr, "no se pudo copiar %s\n", qPrintable(origen));
        return 1;
    }
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::printf("base: %s (%.0f MB), copiada en %.1f s\n", qPrintable(origen),
                double(QFileInfo(origen).size()) / (1 << 20), reloj.elapsed() / 1000.0);

    store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
    config.baseDatos = copia;
    std::vector<Aviso> avisos;
    QString error;
    reloj.restart();
    const bool ok = store::ConectaDBMESAS(config, &error, [&](int paso, const QString& que) {
        avisos.push_back({paso, que, reloj.elapsed()});
        std::printf("  %6.1f s  %s\n", reloj.elapsed() / 1000.0,
                    qPrintable(store::TextoAvisoActualizacion(paso, que)));
        std::fflush(stdout);
    });
    const qint64 total = reloj.elapsed();
    if (!ok) {
        std::fprintf(stderr, "la apertura falló: %s\n", qPrintable(error));
        return 1;
    }
    const bool quedaAlgo = store::QuedaPorActualizar(store::DBMESAS());
    store::CierraDBMESAS();
    if (avisos.empty() || quedaAlgo) {
        std::fprintf(stderr, "%s\n", avisos.empty() ? "no había nada que actualizar"
                                                    : "la base quedó a medio actualizar");
        return 1;
    }

    std::printf("\nantes del primer aviso: %.2f s (cota 10 s)\n", avisos.front().ms / 1000.0);
    qint64 hueco = 0;
    std::map<int, qint64> porPaso;
    for (size_t i = 0; i < avisos.size(); ++i) {
        const qint64 fin = i + 1 < avisos.size() ? avisos[i + 1].ms : total;
        porPaso[avisos[i].paso] += fin - avisos[i].ms;
        hueco = qMax(hueco, fin - avisos[i].ms);
        std::printf("  paso %d, %s: %.1f s\n", avisos[i].paso, qPrintable(avisos[i].que),
                    (fin - avisos[i].ms) / 1000.0);
    }
    for (const auto& [paso, ms] : porPaso)
        std::printf("paso %d de %d: %.1f s\n", paso, store::kPasosActualizacion, ms / 1000.0);
    std::printf("aviso más largo (hasta el siguiente o el final): %.1f s\n", hueco / 1000.0);
    std::printf("apertura con la actualización: %.1f s\n", total / 1000.0);

    reloj.restart();
    bool otraVez = false;
    if (!store::ConectaDBMESAS(config, &error, [&](int, const QString&) { otraVez = true; })) {
        std::fprintf(stderr, "la segunda apertura falló: %s\n", qPrintable(error));
        return 1;
    }
    store::CierraDBMESAS();
    std::printf("segunda apertura (nada que hacer): %.2f s%s\n", reloj.elapsed() / 1000.0,
                otraVez ? ", ¡con avisos!" : "");
    std::printf("tamaño tras la actualización: %.0f MB\n",
                double(QFileInfo(copia).size()) / (1 << 20));
    return otraVez ? 1 : 0;
}
