// Census load benchmark: bench_carga_censo [CARPETA] [REGISTROS...]
//
// For each size (100,000 and 1,000,000 records unless given) it writes a synthetic census file
// (fixed seed), loads it into a fresh database with the program's own loader and prints records
// per second and the peak memory of the process; then, in a second fresh database, it measures
// how long Firebird itself takes to ingest the same records through an EXTERNAL FILE table and
// one INSERT ... SELECT: the bound our loader is compared with. Then, on the loaded census, the
// draw, the same file loaded again over it and the draw again: the reload against the first
// load and the draw after it against the draw after the first load. Each size runs in a child
// process so that its peak memory is its own.
//
// External tables are off by default in firebird.conf; the benchmark turns them on for its own
// database only, through the per-database configuration an embedded attachment may pass when it
// is the first one to open the file. The system's firebird.conf is not touched.
#include "UtilBench.h"
#include "GeneradorCenso.h"

#include "census/CargaCenso.h"
#include "census/Mesas.h"
#include "census/RegistroCenso.h"
#include "store/CargaMasiva.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "store/IndicesCenso.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <sys/resource.h>

#include <cstdio>

namespace {

using bench::picoMemoriaMiB;
using bench::baseNueva;

// The external table: the record's fields in file order, as fixed-width texts, and the CR LF.
QByteArray tablaExterna(const QString& fichero)
{
    struct C
    {
        const char* nombre;
        int ancho;
    };
    static const C campos[] = {{"NIE", 11},
                               {"PROVINCIA", 2},
                               {"MUNICIPIO", 50},
                               {"DISTRITO", 2},
                               {"SECCION", 4},
                               {"MESA", 1},
                               {"LOCALELECTORAL1", 50},
                               {"LOCALELECTORAL2", 50},
                               {"INFOADICMESA", 30},
                               {"DIRMESA1", 50},
                               {"DIRMESA2", 50},
                               {"DIRMESA3", 50},
                               {"DIRMESA4", 50},
                               {"NOMBRE", 20},
                               {"APELLIDO1", 25},
                               {"APELLIDO2", 25},
                               {"DOMICILIOELECTOR1", 56},
                               {"DOMICILIOELECTOR2", 56},
                               {"DOMICILIOELECTOR3", 56},
                               {"ENTIDAD1", 50},
                               {"ENTIDAD2", 50},
                               {"ENTIDAD3", 50},
                               {"CODPOSTALELECTOR", 5},
                               {"MUNACI", 5},
                               {"DIA", 2},
                               {"MES", 2},
                               {"ANO", 4},
                               {"SEXO", 1},
                               {"IDENTIFICADOR", 9},
                               {"CODPOSTALMESA", 5},
                               {"NIA", 15},
                               {"GRADOESCOLARIDAD", 1},
                               {"ORDENENLISTAS", 4},
                               {"NACIONALIDAD", 25},
                               {"INTENCIONVOTO", 1},
                               {"FIN", 2}};
    QByteArray sql = "CREATE TABLE EXT_CENSO EXTERNAL FILE '" + QFile::encodeName(fichero) + "' (";
    bool primero = true;
    for (const C& c : campos) {
        sql += (primero ? "" : ", ") + QByteArray(c.nombre) + " CHAR(" +
               QByteArray::number(c.ancho) + ") CHARACTER SET WIN1252";
        primero = false;
    }
    return sql + ")";
}

QByteArray insercionDesdeExterna()
{
    return "INSERT INTO CENSO (ORDENCARGA, NIE, PROVINCIA, MUNICIPIO, DISTRITO, "
           "SECCION, MESA, LOCALELECTORAL1, LOCALELECTORAL2, INFOADICMESA, DIRMESA1, DIRMESA2, "
           "DIRMESA3, DIRMESA4, NOMBRE, APELLIDO1, APELLIDO2, DOMICILIOELECTOR1, "
           "DOMICILIOELECTOR2, DOMICILIOELECTOR3, ENTIDAD1, ENTIDAD2, ENTIDAD3, "
           "CODPOSTALELECTOR, SEXO, IDENTIFICADOR, CODPOSTALMESA, NIA, GRADOESCOLARIDAD, "
           "ORDENENLISTAS, MUNACI, FENACI, DESCGRADOESCOLARIDAD, CODNAC, NACIONALIDAD, "
           "INTENCIONVOTO, TIPOFICHERO, EXCLUIRSORTEO) "
           "SELECT NEXT VALUE FOR SEQ_CARGA, TRIM(NIE), PROVINCIA, MUNICIPIO, DISTRITO, "
           "SECCION, MESA, TRIM(LOCALELECTORAL1), TRIM(LOCALELECTORAL2), TRIM(INFOADICMESA), "
           "TRIM(DIRMESA1), TRIM(DIRMESA2), TRIM(DIRMESA3), TRIM(DIRMESA4), TRIM(NOMBRE), "
           "TRIM(APELLIDO1), TRIM(APELLIDO2), TRIM(DOMICILIOELECTOR1), TRIM(DOMICILIOELECTOR2), "
           "TRIM(DOMICILIOELECTOR3), TRIM(ENTIDAD1), TRIM(ENTIDAD2), TRIM(ENTIDAD3), "
           "CODPOSTALELECTOR, SEXO, TRIM(IDENTIFICADOR), CODPOSTALMESA, TRIM(NIA), "
           "GRADOESCOLARIDAD, ORDENENLISTAS, MUNACI || '0', "
           "CASE WHEN DIA = '00' THEN NULL ELSE CAST(ANO || '-' || MES || '-' || DIA AS DATE) END, "
           "CASE GRADOESCOLARIDAD WHEN '1' THEN 'NO SABE LEER NI ESCRIBIR' "
           "WHEN '2' THEN 'TITULACION INFERIOR A GRADUADO ESCOLAR' "
           "WHEN '3' THEN 'GRADUADO ESCOLAR O EQUIVALENTE' "
           "WHEN '4' THEN 'BACHILLER, FORMACION PROFESIONAL DE 2 GRADO O TITULOS EQUIVALENTES O "
           "SUPERIORES' ELSE '' END, '', "
           "CASE WHEN TRIM(NACIONALIDAD) = '' THEN '' ELSE NACIONALIDAD END, "
           "CASE WHEN TRIM(NACIONALIDAD) = '' THEN '' ELSE INTENCIONVOTO END, "
           "CASE WHEN TRIM(NACIONALIDAD) = '' THEN 'CER' ELSE 'CERE' END, 'N' FROM EXT_CENSO";
}

// The same rows through EXECUTE BLOCK statements of `porBloque` INSERTs each (bound values), in
// one transaction committed every 100,000 rows: does batching statements beat one prepared
// INSERT per row? Only the inserts, no stations and no error paths: a measurement, not a loader.
double cargaEnBloques(const QString& fichero, int porBloque, qint64* filas)
{
    struct Col
    {
        QByteArray nombre;
        QByteArray tipo;
    };
    QList<Col> cols{{"ORDENCARGA", "INTEGER"}};
    for (const census::CampoCenso& c : census::kCamposCenso)
        cols << Col{c.columna, "VARCHAR(" + QByteArray::number(c.longitud) + ")"};
    cols << Col{"MUNACI", "VARCHAR(6)"} << Col{"FENACI", "DATE"}
         << Col{"DESCGRADOESCOLARIDAD", "VARCHAR(100)"} << Col{"CODNAC", "VARCHAR(6)"}
         << Col{"NACIONALIDAD", "VARCHAR(25)"} << Col{"INTENCIONVOTO", "VARCHAR(1)"}
         << Col{"TIPOFICHERO", "VARCHAR(6)"} << Col{"EXCLUIRSORTEO", "VARCHAR(1)"};
    const int n = int(cols.size());
    QByteArray nombres;
    for (const Col& c : cols)
        nombres += (nombres.isEmpty() ? "" : ", ") + c.nombre;
    QByteArray cabecera;
    QByteArray cuerpo;
    for (int f = 0; f < porBloque; ++f) {
        QByteArray valores;
        for (int i = 0; i < n; ++i) {
            const QByteArray p = "P" + QByteArray::number(f) + "_" + QByteArray::number(i);
            QByteArray tipo = cols[i].tipo;
            if (tipo.startsWith("VARCHAR"))
                tipo += " CHARACTER SET WIN1252";
            cabecera += (cabecera.isEmpty() ? "" : ", ") + p + " " + tipo + " = ?";
            valores += (i ? ", :" : ":") + p;
        }
        cuerpo += "INSERT INTO CENSO (" + nombres + ") VALUES (" + valores + "); ";
    }
    const QByteArray sql = "EXECUTE BLOCK (" + cabecera + ") AS BEGIN " + cuerpo + "END";

    store::CargaMasiva carga;
    QString error;
    if (!carga.abre(store::configActual(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    store::CargaMasiva::Sentencia* bloque = carga.prepara(sql, &error);
    if (!bloque) {
        std::fprintf(stderr, "EXECUTE BLOCK: %s\n", qPrintable(error));
        return -1;
    }
    QElapsedTimer reloj;
    reloj.start();
    QFile f(fichero);
    f.open(QIODevice::ReadOnly);
    census::RegistroCenso r;
    qint64 registros = 0;
    int enBloque = 0;
    while (!f.atEnd()) {
        QByteArray l = f.readLine(2000);
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        census::LeeRegistroCenso(l, r);
        auto texto = [&](int i, QByteArrayView v) { bloque->ponTexto(i, v.data(), int(v.size())); };
        int p = enBloque * n;
        bloque->ponEntero(p++, registros + 1);
        for (int i = 0; i < census::kNumCamposTexto; ++i)
            texto(p++, r.textos[size_t(i)]);
        texto(p++, r.munaci);
        if (r.fecha == census::RegistroCenso::Fecha::Nula)
            bloque->ponNulo(p++);
        else
            bloque->ponFecha(p++, r.fenaci.year(), r.fenaci.month(), r.fenaci.day());
        texto(p++, r.descGrado);
        texto(p++, "");
        texto(p++, r.nacionalidad);
        texto(p++, r.intencionVoto);
        texto(p++, r.cere ? "CERE" : "CER");
        texto(p++, "N");
        ++registros;
        if (++enBloque == porBloque) {
            if (!bloque->ejecuta(&error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return -1;
            }
            enBloque = 0;
            if (registros % 100000 == 0)
                carga.confirma(&error);
        }
    }
    // Rows of an incomplete last block are left out: a measurement of throughput only.
    carga.cierra(&error);
    *filas = registros - enBloque;
    return reloj.elapsed() / 1000.0;
}

int medida(const QString& trabajo, qint64 n)
{
    const QString fichero = QDir(trabajo).filePath(QStringLiteral("censo_%1.txt").arg(n));
    const QString fijo = QDir(trabajo).filePath(QStringLiteral("censo_%1_fijo.txt").arg(n));
    QElapsedTimer reloj;
    if (!QFileInfo::exists(fichero) || !QFileInfo::exists(fijo)) {
        reloj.start();
        // Stations of a large city's size: Madrid has 2,367,120 electors in 3,478 stations.
        const int mesas = qMax(1, int(qRound64(double(n) * 3478 / 2367120)));
        if (!bench::GeneradorCenso(20261214).escribe(fichero, n, mesas) ||
            !bench::GeneradorCenso(20261214).escribe(fijo, n, mesas, true)) {
            std::fprintf(stderr, "no se pudo escribir el fichero de %lld registros\n",
                         static_cast<long long>(n));
            return 1;
        }
        std::printf("  ficheros generados en %.1f s (%.0f MB)\n", reloj.elapsed() / 1000.0,
                    QFileInfo(fichero).size() / 1e6);
    }

    // Reading and splitting the file alone: what the loader costs before the database.
    {
        reloj.start();
        QFile f(fichero);
        f.open(QIODevice::ReadOnly);
        qint64 lineas = 0;
        census::RegistroCenso r;
        while (!f.atEnd()) {
            QByteArray l = f.readLine(2000);
            while (l.endsWith('\n') || l.endsWith('\r'))
                l.chop(1);
            census::LeeRegistroCenso(l, r);
            ++lineas;
        }
        const double s = reloj.elapsed() / 1000.0;
        std::printf("  lectura y troceado solos: %.2f s, %.0f registros/s\n", s, lineas / s);
    }

    // Our loader, as the window and the command line run it.
    store::ConfigConexion config;
    const QString carpetaCarga = QDir(trabajo).filePath(QStringLiteral("base_carga"));
    if (!baseNueva(carpetaCarga, &config))
        return 1;
    QString error;
    if (!store::ConectaDBMESAS(config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    reloj.start();
    const census::ResultadoCarga r = census::CargaCenso(fichero);
    const double sCarga = reloj.elapsed() / 1000.0;
    if (r.estado != census::EstadoCarga::Correcta || r.registros != n) {
        std::fprintf(stderr, "la carga falló: %s\n", qPrintable(r.detalle));
        return 1;
    }
    QSqlQuery q(store::DBMESAS());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM MESAS"));
    q.next();
    const int mesas = q.value(0).toInt();
    q.finish();
    const long picoCarga = picoMemoriaMiB();
    std::printf("  carga del programa: %lld registros, %d mesas, %.1f s, %.0f registros/s, "
                "pico de memoria del proceso %ld MiB\n",
                static_cast<long long>(r.registros), mesas, sCarga, r.registros / sCarga,
                picoCarga);
    store::CierraDBMESAS();

    // Of that, the first pass that checks the whole file before anything is deleted.
    {
        reloj.start();
        const ValidacionFichero v = census::ValidaFicheroCenso(fichero);
        const double s = reloj.elapsed() / 1000.0;
        std::printf("  de ello, la comprobación previa del fichero: %.2f s (%lld líneas)\n", s,
                    static_cast<long long>(v.lineas));
    }

    if (qEnvironmentVariableIsSet("QUORVEL_BENCH_BLOQUES")) {
        for (int porBloque : {10, 25}) {
            if (!baseNueva(carpetaCarga + QStringLiteral("_bloques%1").arg(porBloque), &config)
                || !store::ConectaDBMESAS(config, &error))
                return 1;
            qint64 filas = 0;
            const double s = cargaEnBloques(fichero, porBloque, &filas);
            if (s > 0)
                std::printf("  solo inserciones, EXECUTE BLOCK de %d filas: %.1f s, %.0f "
                            "registros/s\n",
                            porBloque, s, filas / s);
            store::CierraDBMESAS();
        }
    }

    // Both bounds start from a fresh database holding the external table over the same file.
    const auto baseConTablaExterna = [&](const QString& nombre, store::CargaMasiva& cm) {
        if (!baseNueva(QDir(trabajo).filePath(nombre), &config))
            return false;
        if (!cm.abre(config, &error, "ExternalFileAccess = Full")) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        if (!cm.ejecuta(tablaExterna(fijo), &error) ||
            !cm.ejecuta("CREATE SEQUENCE SEQ_CARGA", &error) || !cm.confirma(&error)) {
            std::fprintf(stderr, "tabla externa: %s\n", qPrintable(error));
            return false;
        }
        return true;
    };

    // Firebird's own bound: EXTERNAL FILE table and one INSERT ... SELECT, same records.
    store::CargaMasiva directa;
    if (!baseConTablaExterna(QStringLiteral("base_externa"), directa))
        return 1;
    reloj.start();
    if (!directa.ejecuta(insercionDesdeExterna(), &error) || !directa.cierra(&error)) {
        std::fprintf(stderr, "INSERT ... SELECT: %s\n", qPrintable(error));
        return 1;
    }
    const double sExterna = reloj.elapsed() / 1000.0;
    std::printf("  cota de Firebird (EXTERNAL FILE + INSERT ... SELECT): %.1f s, %.0f "
                "registros/s\n",
                sExterna, n / sExterna);
    std::printf("  carga / cota: %.2f\n", sCarga / sExterna);
    std::fflush(stdout);

    // The same bound with the census indexes off during the INSERT ... SELECT and rebuilt after
    // it, as our loader does: what is left between the two once the index work is the same.
    store::CargaMasiva reconstruida;
    if (!baseConTablaExterna(QStringLiteral("base_externa_indices"), reconstruida))
        return 1;
    reloj.start();
    bool bien = true;
    for (const QString& indice : store::IndicesSecundariosCenso())
        bien = bien && reconstruida.ejecuta("ALTER INDEX " + indice.toLatin1() + " INACTIVE", &error);
    bien = bien && reconstruida.confirma(&error) &&
           reconstruida.ejecuta(insercionDesdeExterna(), &error) && reconstruida.confirma(&error);
    for (const QString& indice : store::IndicesSecundariosCenso())
        bien = bien && reconstruida.ejecuta("ALTER INDEX " + indice.toLatin1() + " ACTIVE", &error);
    bien = bien && reconstruida.cierra(&error);
    if (!bien) {
        std::fprintf(stderr, "cota con índices reconstruidos: %s\n", qPrintable(error));
        return 1;
    }
    const double sReconstruida = reloj.elapsed() / 1000.0;
    std::printf("  cota con los índices apagados y reconstruidos después: %.1f s, %.0f "
                "registros/s\n",
                sReconstruida, n / sReconstruida);
    std::printf("  carga / cota con índices reconstruidos: %.2f\n", sCarga / sReconstruida);

    // The week of an office: the draw on the census just loaded, the same file loaded again
    // over it (a corrected census), and the draw on the reloaded census, which must not pay for
    // the rows the reload replaced. The reload against the first load; the draw after it
    // against the draw after the first load (bound 1.5x).
    {
        store::ConfigConexion c2 = store::ConfigConexion::desdeEntorno(carpetaCarga);
        c2.baseDatos = QDir(carpetaCarga).filePath(QStringLiteral("MESAS.FDB"));
        c2.servidor = false;
        if (!store::ConectaDBMESAS(c2, &error) || !bench::requisitosSorteo()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        qint64 miembros = 0;
        const double msPrimero = bench::sorteoCompleto(&miembros);
        reloj.start();
        const census::ResultadoCarga r2 = census::CargaCenso(fichero);
        const double s2 = reloj.elapsed() / 1000.0;
        if (r2.estado != census::EstadoCarga::Correcta || r2.registros != n) {
            std::fprintf(stderr, "la recarga falló: %s\n", qPrintable(r2.detalle));
            return 1;
        }
        const double msTras = bench::sorteoCompleto();
        std::printf("  recarga sobre la primera (borra %lld filas): %.1f s, %.0f registros/s; "
                    "recarga / primera carga: %.2f\n",
                    static_cast<long long>(r2.registros), s2, r2.registros / s2, s2 / sCarga);
        std::printf("  sorteo (%lld miembros, sin copia) tras la primera carga: %.1f s; tras la "
                    "recarga: %.1f s; tras recarga / tras primera carga: %.2f (cota 1.5)\n",
                    static_cast<long long>(miembros), msPrimero / 1000, msTras / 1000,
                    msTras / msPrimero);
        store::CierraDBMESAS();
    }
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

    const QString trabajo =
        a.isEmpty() ? QDir::temp().filePath(QStringLiteral("quorvel-bench")) : a.takeFirst();
    QList<qint64> tamanos;
    for (const QString& s : a)
        tamanos << s.toLongLong();
    if (tamanos.isEmpty())
        tamanos = {100000, 1000000};
    QDir().mkpath(trabajo);
    std::printf("Carga del censo (Firebird embebido, escrituras forzadas), carpeta %s\n",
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
