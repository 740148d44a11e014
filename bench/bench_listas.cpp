// List-exposition benchmark: bench_listas [CARPETA] [REGISTROS...]
//                            bench_listas --vista CARPETA   (the grid part alone, on the list
//                                                            loaded in CARPETA/MESAS.FDB)
//
// For each size (1,000,000 records unless given) it writes a synthetic list file (fixed seed),
// then in a child process:
//   - reads and splits the file alone;
//   - loads it into a fresh database with the program's own loader (all or nothing, encoding
//     detection included) and prints records per second and the peak memory;
//   - in a second fresh database, measures Firebird's own bound on the same file: an EXTERNAL
//     FILE table and one INSERT ... SELECT into CINTA1 as the schema defines it, its indexes
//     off during the insert and rebuilt after (as the loader does), and prints "carga / cota";
//   - on the loaded list, the time to show the first rows of the grid after opening the page,
//     after each kind of search and after a click on every column title, with the peak memory;
//   - the same file loaded again over the list, and the same browse on the reloaded list
//     against the browse after the first load.
#include "UtilBench.h"
#include "GeneradorListas.h"

#include "lists/BusquedaPersonas.h"
#include "lists/CargaListas.h"
#include "lists/ModeloListas.h"
#include "lists/RegistroLista.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "store/Esquema.h"
#include "util/FicheroTexto.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <sys/resource.h>

#include <cstdio>

namespace {

using bench::picoMemoriaMiB;
using bench::baseNueva;

// The record's segments in file order, unused ones included, and the CR LF.
QByteArray tablaExterna(const QString& fichero)
{
    struct C
    {
        const char* nombre;
        int ancho;
    };
    static const C campos[] = {
        {"PROV", 2},    {"MUNI", 3},    {"U1", 166},    {"DIST", 2},     {"SECC", 4},
        {"U2", 2},      {"ENT", 3},     {"NUCL", 2},    {"U3", 25},      {"NENT", 25},
        {"NNUCL", 25},  {"U4", 5},      {"TVIA", 5},    {"NVIA", 25},    {"U5", 5},
        {"PSVIA", 50},  {"TNUM", 1},    {"NUM", 4},     {"CALIF", 1},    {"U6", 5},
        {"KM", 3},      {"HM", 1},      {"BLOQUE", 2},  {"PORTAL", 2},   {"ESC", 2},
        {"PLANTA", 3},  {"PUERTA", 4},  {"U7", 1},      {"NIA", 15},     {"U8", 10},
        {"NIE", 11},    {"NOMBRE", 20}, {"PART1", 6},   {"APE1", 25},    {"PART2", 6},
        {"APE2", 25},   {"SEXO", 1},    {"MUNAC", 5},   {"ANO", 4},      {"MES", 2},
        {"DIA", 2},     {"TIPODOC", 1}, {"LETRA", 1},   {"NUMDOC", 8},   {"CONTROL", 1},
        {"PASAP", 20},  {"GRADO", 2},   {"NAC", 3},     {"U9", 8},       {"SUBSEC", 2},
        {"MESA", 1},    {"ORDEN", 4},   {"FIN", 2}};
    int total = 0;
    QByteArray sql = "CREATE TABLE EXT_LISTAS EXTERNAL FILE '" + QFile::encodeName(fichero) + "' (";
    bool primero = true;
    for (const C& c : campos) {
        sql += (primero ? "" : ", ") + QByteArray(c.nombre) + " CHAR(" +
               QByteArray::number(c.ancho) + ") CHARACTER SET WIN1252";
        primero = false;
        total += c.ancho;
    }
    if (total != 563)
        std::fprintf(stderr, "la tabla externa suma %d caracteres, no 563\n", total);
    return sql + ")";
}

QByteArray insercionDesdeExterna()
{
    return "INSERT INTO CINTA1 (ORDENCARGA, PROVINCIA, MUNI, DISTRITO, SECCION, ENT, NUCL, NENT, "
           "NNUCL, PSVIA, NIA, NIE, NOMBRE, APELLIDO1, APELLIDO2, SEXO, MUNACI, FENACI, "
           "TIPOIDENTIFICADOR, IDENTIFICADOR, GRADOESCOLARIDAD, CODNAC, SUBSECCION, MESA, "
           "ORDENENLISTAS, DOMICILIO1, BUSCA_APELLIDO1, BUSCA_APELLIDO2, BUSCA_NOMBRE) "
           "SELECT NEXT VALUE FOR SEQ_CARGA, PROV, MUNI, DIST, SECC, ENT, NUCL, NENT, NNUCL, "
           "PSVIA, TRIM(NIA), TRIM(NIE), TRIM(NOMBRE), "
           "TRIM(APE1) || CASE WHEN TRIM(PART1) = '' THEN '' ELSE ' ' || TRIM(PART1) END, "
           "TRIM(APE2) || CASE WHEN TRIM(PART2) = '' THEN '' ELSE ' ' || TRIM(PART2) END, "
           "CASE SEXO WHEN '1' THEN 'V' WHEN '6' THEN 'M' ELSE ' ' END, "
           "CASE WHEN MUNAC = '00000' THEN '      ' ELSE MUNAC || '0' END, "
           "CASE WHEN DIA = '00' THEN NULL ELSE CAST(ANO || '-' || MES || '-' || DIA AS DATE) END, "
           "CASE TIPODOC WHEN '1' THEN 'D' WHEN '2' THEN 'P' WHEN '3' THEN 'T' ELSE '' END, "
           "CASE TIPODOC WHEN '1' THEN TRIM(NUMDOC) || TRIM(CONTROL) WHEN '2' THEN TRIM(PASAP) "
           "WHEN '3' THEN TRIM(LETRA) || TRIM(NUMDOC) || TRIM(CONTROL) ELSE '' END, "
           "GRADO, CASE WHEN NAC = '000' THEN '      ' ELSE '66' || NAC || '0' END, SUBSEC, MESA, "
           "ORDEN, TRIM(TRIM(TVIA) || ' ' || TRIM(NVIA) || CASE TNUM WHEN '0' THEN ' KM ' ELSE "
           "' Nº ' END || TRIM(LEADING '0' FROM NUM) || TRIM(CALIF) || ' ' || TRIM(PLANTA) || "
           "'-' || TRIM(PUERTA)), UPPER(TRIM(APE1)), UPPER(TRIM(APE2)), UPPER(TRIM(NOMBRE)) "
           "FROM EXT_LISTAS";
}

// Waits for the rest of the keys of a view that opened on its first page; the time since
// `reloj` started.
double esperaCompleto(lists::ModeloListas& modelo, const QElapsedTimer& reloj)
{
    if (!modelo.completo()) {
        QEventLoop bucle;
        QObject::connect(&modelo, &lists::ModeloListas::clavesCompletas, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    return reloj.nsecsElapsed() / 1e6;
}

// Opening the grid on a query and showing its first screen of rows (40), as the page does.
// `completa` gets the time until every key of the view is known (the same when the view
// read them all before its first rows).
double primerasFilas(lists::ModeloListas& modelo, const ConsultaVista* consulta,
                     const QString& ordenPor, int* filas, double* completa = nullptr)
{
    QElapsedTimer reloj;
    reloj.start();
    bool ok = true;
    if (consulta) {
        modelo.ponConsulta(*consulta);
        ok = modelo.abre();
    } else if (!ordenPor.isEmpty()) {
        ok = modelo.ordena(ordenPor);
    } else {
        ok = modelo.abre();
    }
    for (int f = 0; ok && f < qMin(40, modelo.rowCount()); ++f)
        modelo.valor(f, QStringLiteral("APELLIDO1"));
    *filas = ok ? modelo.rowCount() : -1;
    const double ms = reloj.nsecsElapsed() / 1e6;
    const double total = ok ? esperaCompleto(modelo, reloj) : ms;
    if (completa)
        *completa = total;
    return ms;
}

// The grid on a loaded list: opening, every kind of search, every title.
void midaVista()
{
    {
        lists::ModeloListas modelo;
        QElapsedTimer reloj;
        reloj.start();
        const qint64 total = modelo.totalTabla();
        std::printf("  filas de la lista (guardadas en la carga o contadas): %lld, %.0f ms\n",
                    static_cast<long long>(total), reloj.nsecsElapsed() / 1e6);
    }


    {
        lists::ModeloListas modelo;
        int filas = 0;
        double completa = 0;
        double ms = primerasFilas(modelo, nullptr, QString(), &filas, &completa);
        std::printf("  abrir la página y mostrar las primeras filas: %.0f ms (%d filas; todas "
                    "las claves a los %.0f ms)\n",
                    ms, filas, completa);
        struct Busqueda
        {
            const char* que;
            lists::CriterioBusqueda c;
        };
        QList<Busqueda> busquedas;
        lists::CriterioBusqueda c;
        c.apellido1 = QStringLiteral("IBA");
        busquedas << Busqueda{"apellido por iniciales (IBA)", c};
        c.apellido1 = QStringLiteral("MUNOZ");
        c.apellido2 = QStringLiteral("PENA");
        busquedas << Busqueda{"dos apellidos por iniciales (MUNOZ PENA)", c};
        c = {};
        c.apellido1 = QStringLiteral("munoz de");
        c.nombre = QStringLiteral("inaki");
        c.tipoNombre = lists::TipoCoincidencia::Exacto;
        busquedas << Busqueda{"apellido y nombre exactos (munoz de, inaki)", c};
        c = {};
        c.nombre = QStringLiteral("ROC");
        busquedas << Busqueda{"solo nombre por iniciales (ROC)", c};
        c = {};
        c.apellido1 = QStringLiteral("NAN");
        c.tipoNombre = lists::TipoCoincidencia::Contenido;
        busquedas << Busqueda{"apellido por contenido (NAN)", c};
        // Real values of the loaded list for the exact searches.
        QSqlQuery q(store::DBMESAS());
        q.exec(QStringLiteral("SELECT IDENTIFICADOR, NIE, NIA, FENACI FROM CINTA1 WHERE "
                              "ORDENCARGA = 777777 OR ORDENCARGA = 7"));
        q.last();
        c = {};
        c.pestana = lists::PestanaBusqueda::Documento;
        c.documento = q.value(0).toString();
        busquedas << Busqueda{"documento exacto", c};
        c.tipoDocumento = lists::TipoCoincidencia::Contenido;
        c.documento = q.value(0).toString().mid(2, 5);
        busquedas << Busqueda{"documento por contenido", c};
        c = {};
        c.pestana = lists::PestanaBusqueda::Nie;
        c.nie = q.value(1).toString();
        busquedas << Busqueda{"N.I.E. exacto", c};
        c = {};
        c.pestana = lists::PestanaBusqueda::Nia;
        c.nia = q.value(2).toString();
        busquedas << Busqueda{"N.I.A. exacto", c};
        c = {};
        c.pestana = lists::PestanaBusqueda::Fecha;
        c.fecha1 = c.fecha2 = q.value(3).toDate();
        busquedas << Busqueda{"un día de nacimiento", c};
        c.fecha1 = QDate(1970, 1, 1);
        c.fecha2 = QDate(1970, 12, 31);
        busquedas << Busqueda{"un año de nacimiento", c};
        q.finish();
        double peorBusqueda = 0;
        for (const Busqueda& b : busquedas) {
            const ConsultaVista consulta = lists::ConsultaBusqueda(b.c, lists::TablaBusqueda::Listas);
            ms = primerasFilas(modelo, &consulta, QString(), &filas);
            peorBusqueda = qMax(peorBusqueda, ms);
            std::printf("  búsqueda, %s: %.0f ms (%d filas)\n", b.que, ms, filas);
            std::fflush(stdout);
        }
        std::printf("  búsqueda más lenta: %.0f ms\n", peorBusqueda);
        // Every title, on the whole list.
        const ConsultaVista todos = lists::ConsultaInicialListas();
        primerasFilas(modelo, &todos, QString(), &filas);
        double peorOrden = 0;
        QString peorCampo;
        for (const lists::ColumnaLista& col : lists::kColumnasLista) {
            ms = primerasFilas(modelo, nullptr, QString::fromLatin1(col.campo), &filas, &completa);
            if (ms > peorOrden) {
                peorOrden = ms;
                peorCampo = QString::fromLatin1(col.campo);
            }
            std::printf("  ordenar por %s: primeras filas %.0f ms, todas las claves %.0f ms%s\n",
                        col.campo, ms, completa,
                        lists::ModeloListas::ordenConIndice(
                            lists::LineaOrdenLista(QString::fromLatin1(col.campo)))
                            ? " (con índice)"
                            : "");
            std::fflush(stdout);
        }
        std::printf("  ordenación más lenta: %.0f ms (%s)\n", peorOrden, qPrintable(peorCampo));
        // A sort of a search's matches.
        lists::CriterioBusqueda g;
        g.apellido1 = QStringLiteral("GARCIA");
        const ConsultaVista garcia = lists::ConsultaBusqueda(g, lists::TablaBusqueda::Listas);
        primerasFilas(modelo, &garcia, QString(), &filas);
        ms = primerasFilas(modelo, nullptr, QStringLiteral("NIE"), &filas);
        std::printf("  ordenar por NIE las %d filas de GARCIA: %.0f ms\n", filas, ms);
        std::printf("  pico de memoria del proceso tras búsquedas y ordenaciones: %ld MiB\n",
                    picoMemoriaMiB());
    }
}

int medida(const QString& trabajo, qint64 n)
{
    const QString fichero = QDir(trabajo).filePath(QStringLiteral("listas_%1.txt").arg(n));
    QElapsedTimer reloj;
    if (!QFileInfo::exists(fichero)) {
        reloj.start();
        if (!bench::GeneradorListas(20261214).escribe(fichero, n)) {
            std::fprintf(stderr, "no se pudo escribir el fichero\n");
            return 1;
        }
        std::printf("  fichero generado en %.1f s (%.0f MB)\n", reloj.elapsed() / 1000.0,
                    QFileInfo(fichero).size() / 1e6);
    }
    {
        reloj.start();
        QFile f(fichero);
        f.open(QIODevice::ReadOnly);
        DeteccionCodificacion cod;
        DetectaCodificacion(f, &cod, nullptr);
        const double sDetecta = reloj.elapsed() / 1000.0;
        LectorLineas lector(f, cod);
        QByteArrayView linea;
        lists::RegistroLista r;
        qint64 lineas = 0;
        while (lector.siguiente(linea)) {
            lists::LeeRegistroLista(linea, r);
            ++lineas;
        }
        const double s = reloj.elapsed() / 1000.0;
        std::printf("  lectura y troceado solos: %.2f s (de ello, detección de la codificación "
                    "%.2f s), %.0f registros/s\n",
                    s, sDetecta, lineas / s);
    }

    store::ConfigConexion config;
    const QString carpetaCarga = QDir(trabajo).filePath(QStringLiteral("base_listas"));
    if (!baseNueva(carpetaCarga, &config))
        return 1;
    QString error;
    if (!store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    reloj.start();
    const lists::ResultadoCargaListas r = lists::CargaListas(fichero);
    const double sCarga = reloj.elapsed() / 1000.0;
    if (r.estado != lists::EstadoCargaListas::Correcta || r.registros != n) {
        std::fprintf(stderr, "la carga falló: %s\n", qPrintable(r.detalle));
        return 1;
    }
    std::printf("  carga del programa: %lld registros, %.1f s, %.0f registros/s, pico de memoria "
                "%ld MiB, base de %.0f MB\n",
                static_cast<long long>(r.registros), sCarga, r.registros / sCarga,
                picoMemoriaMiB(),
                QFileInfo(QDir(carpetaCarga).filePath(QStringLiteral("MESAS.FDB"))).size() / 1e6);
    std::fflush(stdout);

    // The first browse of the new list (opening, every search, every title), the same file
    // loaded again over it, and the browse again: after a reload the browse must not pay for
    // the rows the reload replaced (bound: 1.5 times the browse after the first load).
    reloj.start();
    midaVista();
    const double sVista = reloj.elapsed() / 1000.0;
    reloj.start();
    const lists::ResultadoCargaListas r2 = lists::CargaListas(fichero);
    const double sRecarga = reloj.elapsed() / 1000.0;
    if (r2.estado != lists::EstadoCargaListas::Correcta || r2.registros != n) {
        std::fprintf(stderr, "la recarga falló: %s\n", qPrintable(r2.detalle));
        return 1;
    }
    std::printf("  recarga sobre la primera (borra %lld filas): %.1f s; recarga / primera carga: "
                "%.2f\n  la misma vista tras la recarga:\n",
                static_cast<long long>(r2.registros), sRecarga, sRecarga / sCarga);
    std::fflush(stdout);
    reloj.start();
    midaVista();
    const double sVista2 = reloj.elapsed() / 1000.0;
    std::printf("  recorrido completo de la vista (abrir, buscar, ordenar por cada título) tras la "
                "primera carga: %.1f s; tras la recarga: %.1f s; tras recarga / tras primera "
                "carga: %.2f (cota 1.5)\n",
                sVista, sVista2, sVista2 / sVista);
    std::fflush(stdout);
    store::CierraDBMESAS();

    // Firebird's own bound: EXTERNAL FILE + one INSERT ... SELECT into CINTA1, with the list's
    // indexes off during the insert and rebuilt after it, as our loader does (with its two
    // dozen indexes live, the insert alone takes many times longer): the same rows and the
    // same indexes at the end, so what is left between the two is the loader's own work.
    const QString carpetaExterna = QDir(trabajo).filePath(QStringLiteral("base_externa_listas"));
    if (!baseNueva(carpetaExterna, &config))
        return 1;
    store::CargaMasiva directa;
    if (!directa.abre(config, &error, "ExternalFileAccess = Full")) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!directa.ejecuta(tablaExterna(fichero), &error) ||
        !directa.ejecuta("CREATE SEQUENCE SEQ_CARGA", &error) || !directa.confirma(&error)) {
        std::fprintf(stderr, "tabla externa: %s\n", qPrintable(error));
        return 1;
    }
    reloj.start();
    const QStringList indices = store::nombresIndicesListas();
    bool bien = true;
    for (const QString& indice : indices)
        bien = bien && directa.ejecuta("ALTER INDEX " + indice.toLatin1() + " INACTIVE", &error);
    bien = bien && directa.confirma(&error) && directa.ejecuta(insercionDesdeExterna(), &error) &&
           directa.confirma(&error);
    const double sInsercion = reloj.elapsed() / 1000.0;
    for (const QString& indice : indices)
        bien = bien && directa.ejecuta("ALTER INDEX " + indice.toLatin1() + " ACTIVE", &error) &&
               directa.confirma(&error);
    bien = bien && directa.cierra(&error);
    if (!bien) {
        std::fprintf(stderr, "INSERT ... SELECT: %s\n", qPrintable(error));
        return 1;
    }
    const double sExterna = reloj.elapsed() / 1000.0;
    std::printf("  cota de Firebird (EXTERNAL FILE + INSERT ... SELECT, %lld índices apagados y "
                "reconstruidos después): %.1f s (inserción %.1f s, índices %.1f s), %.0f "
                "registros/s, base de %.0f MB\n",
                static_cast<long long>(indices.size()), sExterna, sInsercion,
                sExterna - sInsercion, n / sExterna,
                QFileInfo(QDir(carpetaExterna).filePath(QStringLiteral("MESAS.FDB"))).size() / 1e6);
    std::printf("  carga / cota: %.2f\n", sCarga / sExterna);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList a = app.arguments();
    a.removeFirst();
    if (a.size() == 3 && a.at(0) == QLatin1String("--medida"))
        return medida(a.at(1), a.at(2).toLongLong());
    if (a.size() == 2 && a.at(0) == QLatin1String("--vista")) {
        // Only the grid, on the list already loaded in that folder's database.
        store::ConfigConexion config = store::ConfigConexion::desdeEntorno(a.at(1));
        config.servidor = false;
        config.baseDatos = QDir(a.at(1)).filePath(QStringLiteral("MESAS.FDB"));
        QString error;
        if (!store::ConectaDBMESAS(config, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("Vista de la lista cargada en %s\n", qPrintable(a.at(1)));
        midaVista();
        store::CierraDBMESAS();
        return 0;
    }
    const QString trabajo =
        a.isEmpty() ? QDir::temp().filePath(QStringLiteral("quorvel-bench")) : a.takeFirst();
    QList<qint64> tamanos;
    for (const QString& s : a)
        tamanos << s.toLongLong();
    if (tamanos.isEmpty())
        tamanos = {1000000};
    QDir().mkpath(trabajo);
    std::printf("Exposición de listas (Firebird embebido, escrituras forzadas), carpeta %s\n",
                qPrintable(trabajo));
    int salida = 0;
    for (qint64 n : tamanos) {
        std::printf("%lld registros:\n", static_cast<long long>(n));
        std::fflush(stdout);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--medida"), trabajo, QString::number(n)});
        p.waitForFinished(-1);
        salida |= p.exitCode();
    }
    return salida;
}
