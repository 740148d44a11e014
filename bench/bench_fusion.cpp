// Times the letters' data for a large draw: the notice selection, the merge rows
// (PreparaFicheroCircular) and the mail-merge data file (WriteWordFields) for 30,000 drawn
// members (or --filas N) in a temporary database made for the run. The merge rows are paired
// with figures of the same run:
//   - the store's bound: one INSERT ... SELECT of the same rows into a table of the same shape;
//   - the same rows copied with one INSERT per row, the floor of any row-by-row writer, and the
//     same with only the columns that change from row to row in each INSERT (the values that
//     are the same for the whole run left out of the statement's parameters);
//   - the same rows handed to the engine in bulk from outside: written to a file in the
//     engine's own record layout and stored with one INSERT ... SELECT from an EXTERNAL FILE
//     table over it, the fastest set-based way in for rows built outside the engine.
//
// External tables are off by default in firebird.conf; the benchmark allows them for its own
// temporary folder only, through the per-database configuration an embedded attachment may
// pass when it is the first one to open the file. The system's firebird.conf is not touched.
//
//   bench_fusion [--filas N] [--conservar]
#include "ResultadosSinteticos.h"

#include "documents/FicheroFusion.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TablaFusion.h"
#include "store/Conexion.h"
#include "store/CargaMasiva.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

QTextStream out(stdout);

double segundos(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

// Processor time of this process (the embedded engine runs inside it): what is left of the
// wall time is spent waiting, mostly for the disk.
double cpu()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}
double g_cpu = 0;

// Write calls made and bytes sent to the disk by this process so far (/proc/self/io): with
// forced writes every page the engine writes is a synchronous write, the usual wait.
struct Escrituras
{
    qint64 llamadas = 0;
    qint64 bytes = 0;
};
Escrituras escrituras()
{
    Escrituras e;
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return e;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (const QByteArray& l : lineas) {
        if (l.startsWith("syscw:"))
            e.llamadas = l.mid(6).trimmed().toLongLong();
        else if (l.startsWith("write_bytes:"))
            e.bytes = l.mid(12).trimmed().toLongLong();
    }
    return e;
}
Escrituras g_escrituras;

void linea(const char* paso, double s, int filas)
{
    const double ahora = cpu();
    const Escrituras e = escrituras();
    out << QStringLiteral("%1 %2 s (cpu %3 s)  %4 filas/s  %5 escrituras, %6 MiB al disco")
               .arg(QString::fromUtf8(paso), -42)
               .arg(s, 7, 'f', 2)
               .arg(ahora - g_cpu, 6, 'f', 2)
               .arg(s > 0 ? filas / s : 0.0, 9, 'f', 0)
               .arg(e.llamadas - g_escrituras.llamadas, 7)
               .arg((e.bytes - g_escrituras.bytes) / 1048576.0, 6, 'f', 1)
        << Qt::endl;
    g_cpu = ahora;
    g_escrituras = e;
}


// The merge columns whose value is the same in every row of a run of drawn members: the
// election's general data, the date and time of the run, and the columns of the list file
// that those rows never fill.
const QList<int>& columnasFijasDeLaTirada()
{
    using namespace tmpcert;
    static const QList<int> fijas = {
        ALCALDE,          ANO,
        CIRCUNSCRIPCION,  CODIGOMUNICIPIOELECTOR,
        CODIGOPOSTALAYTO, CODNACIONALIDAD,
        DCCODIGOMUNICIPIOELECTOR, DIA,
        DOMICILIOAYTO,    FECHACOMPLETA,
        FECHAELECTORAL,   FECHASORTEO,
        HORACOMPLETA,     HORAS,
        HORASORTEO,       JUNTAELECTORALDEZONA,
        DOMICILIOJUNTAE,  TELEFONOJUNTAE,
        FAXJUNTAE,        HORARIOJUNTAE,
        EMAILJUNTAE,      MES,
        MINUTOS,          MUNICIPIOAYTO,
        NOMBREAYTO,       NUMANO,
        NUMDIA,           NUMMES,
        PROVINCIAAYTO,    PROVINCIAELECTOR,
        SECRETARIO,       SEGUNDOS,
        SRJUEZ,           SRJUEZLUGAR,
        TELEFONOAYTO,     TIPOELECCIONES,
        TIPOELECCIONES_LARGO, OTROUSO1,
        PSVIA,            SUBSECCION,
        ENT,              NENT,
        NUCL,             NNUCL};
    return fijas;
}

// Copies `columnas` (ID first) of every row of the merge table `origen` into a new merge
// table, one INSERT per row through the engine's own interface, in one transaction. Returns
// the seconds taken, or -1 with *error.
double copiaFilaAFila(const QString& origen, const QList<int>& columnas, QString* error)
{
    error->clear();
    QSqlDatabase db = store::DBMESAS();
    const QString copia = CrearTMP_CERT(db, error);
    if (copia.isEmpty())
        return -1;
    QStringList nombres, marcas;
    for (int c : columnas) {
        nombres << tmpcert::nombre(c);
        marcas << QStringLiteral("?");
    }
    g_cpu = cpu();
    g_escrituras = escrituras();
    QElapsedTimer t;
    t.start();
    {
        store::CargaMasiva carga;
        store::CargaMasiva::Sentencia* ins = nullptr;
        store::CargaMasiva::Sentencia* sel = nullptr;
        if (!carga.abre(store::configActual(), error) ||
            !(ins = carga.prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(copia, nombres.join(u','), marcas.join(u','))
                                      .toLatin1(),
                                  error)) ||
            !(sel = carga.prepara(
                  QStringLiteral("SELECT %1 FROM %2").arg(nombres.join(u','), origen).toLatin1(),
                  error)) ||
            !sel->abreCursor(error))
            return -1;
        while (sel->siguiente(error)) {
            ins->ponEntero(0, sel->entero(0));
            for (int c = 1; c < int(columnas.size()); ++c) {
                if (sel->esNulo(c))
                    continue;
                const QByteArrayView v = sel->texto(c);
                ins->ponTexto(c, v.data(), int(v.size()));
            }
            if (!ins->ejecuta(error))
                return -1;
        }
        if (!error->isEmpty() || !carga.cierra(error))
            return -1;
    }
    const double s = segundos(t);
    BorraTablaFusion(db, copia);
    return s;
}

// The rows of a merge table as the engine keeps a record of an EXTERNAL FILE table declared
// as ID INTEGER, C1 ... C91 VARCHAR of the merge widths, N1 ... N91 CHAR(1): the engine lays a
// record out field after field, each at the next offset aligned for its type (4 for an
// INTEGER, 2 for a VARCHAR, which is a 2-byte length and then its full width, 1 for a CHAR),
// after a bitmap of null flags that fills whole 32-bit words and that the file leaves out. So
// the offsets can be counted from the ID, which sits on a 4-byte boundary. An external file
// has no nulls: each text column carries a flag column, '1' for null.
struct RegistroExterno
{
    RegistroExterno()
    {
        int o = 4;
        for (int c = 1; c < tmpcert::NumColumnas; ++c) {
            o = (o + 1) & ~1;
            desplazamiento[size_t(c)] = o;
            o += 2 + tmpcert::ancho(c);
        }
        nulos = o;
        longitud = o + tmpcert::NumColumnas - 1;
    }
    std::array<int, tmpcert::NumColumnas> desplazamiento{};
    int nulos = 0;
    int longitud = 0;
};

struct CotaExterna
{
    double segundosFichero = -1;
    double segundosInsercion = -1;
};

// Stores the rows of the merge table `origen` again by way of an external file: they are read
// into memory first (not timed), then written to a file of `carpeta` in the engine's record
// layout, and stored with one INSERT ... SELECT from an EXTERNAL FILE table over it (the
// table's creation and removal are counted). The copy is checked against `origen`.
CotaExterna cotaFicheroExterno(const QString& origen, const QString& carpeta, QString* error)
{
    error->clear();
    CotaExterna r;
    const RegistroExterno formato;
    QByteArray datos;
    int filas = 0;
    std::array<bool, tmpcert::NumColumnas> conNulos{};
    {
        store::CargaMasiva carga;
        store::CargaMasiva::Sentencia* sel = nullptr;
        if (!carga.abre(store::configActual(), error) ||
            !(sel = carga.prepara(QStringLiteral("SELECT * FROM %1").arg(origen).toLatin1(),
                                  error)) ||
            !sel->abreCursor(error))
            return r;
        while (sel->siguiente(error)) {
            const qsizetype inicio = datos.size();
            datos.resize(inicio + formato.longitud, '\0');
            char* p = datos.data() + inicio;
            const qint32 id = qint32(sel->entero(0));
            std::memcpy(p + formato.desplazamiento[0], &id, sizeof id);
            for (int c = 1; c < tmpcert::NumColumnas; ++c) {
                char* bandera = p + formato.nulos + c - 1;
                if (sel->esNulo(c)) {
                    *bandera = '1';
                    conNulos[size_t(c)] = true;
                    continue;
                }
                *bandera = '0';
                const QByteArrayView v = sel->texto(c);
                const quint16 l = quint16(v.size());
                std::memcpy(p + formato.desplazamiento[size_t(c)], &l, sizeof l);
                std::memcpy(p + formato.desplazamiento[size_t(c)] + 2, v.data(), size_t(v.size()));
            }
            ++filas;
        }
        if (!error->isEmpty())
            return r;
        carga.cierra(error);
    }

    QSqlDatabase db = store::DBMESAS();
    const QString copia = CrearTMP_CERT(db, error);
    if (copia.isEmpty())
        return r;
    const QString fichero = carpeta + QStringLiteral("/externo.dat");
    g_cpu = cpu();
    g_escrituras = escrituras();
    QElapsedTimer t;
    t.start();
    {
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.flush()) {
            *error = f.errorString();
            return r;
        }
    }
    r.segundosFichero = segundos(t);
    linea("fichero externo: escribir las filas", r.segundosFichero, filas);

    t.restart();
    QStringList columnas{QStringLiteral("ID INTEGER")};
    QStringList lista{QStringLiteral("ID")};
    for (int c = 1; c < tmpcert::NumColumnas; ++c) {
        columnas << QStringLiteral("C%1 VARCHAR(%2) CHARACTER SET WIN1252")
                        .arg(c)
                        .arg(tmpcert::ancho(c));
        lista << (conNulos[size_t(c)] ? QStringLiteral("IIF(N%1 = '1', NULL, C%1)").arg(c)
                                      : QStringLiteral("C%1").arg(c));
    }
    for (int c = 1; c < tmpcert::NumColumnas; ++c)
        columnas << QStringLiteral("N%1 CHAR(1) CHARACTER SET WIN1252").arg(c);
    const auto ejecuta = [&](const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            return false;
        }
        return true;
    };
    if (!ejecuta(QStringLiteral("CREATE TABLE EXT_FUSION EXTERNAL FILE '%1' (%2)")
                     .arg(fichero, columnas.join(u','))))
        return r;
    db.transaction();
    if (!ejecuta(QStringLiteral("INSERT INTO %1 SELECT %2 FROM EXT_FUSION")
                     .arg(copia, lista.join(u',')))) {
        db.rollback();
        return r;
    }
    db.commit();
    if (!ejecuta(QStringLiteral("DROP TABLE EXT_FUSION")))
        return r;
    const double segundosInsercion = segundos(t);
    linea("fichero externo: INSERT ... SELECT (crear y borrar la tabla externa incluidos)",
          segundosInsercion, filas);

    // The copy must be the rows themselves, byte for byte, or the figure means nothing.
    QStringList distinta;
    for (int c = 1; c < tmpcert::NumColumnas; ++c)
        distinta << QStringLiteral("a.%1 IS DISTINCT FROM b.%1 OR a.%1 COLLATE WIN1252 <> "
                                   "b.%1 COLLATE WIN1252")
                        .arg(tmpcert::nombre(c));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*), COUNT(b.ID) FROM %1 a LEFT JOIN %2 b ON a.ID = "
                               "b.ID WHERE b.ID IS NULL OR %3")
                    .arg(origen, copia, distinta.join(QStringLiteral(" OR ")))) ||
        !q.next()) {
        *error = q.lastError().text();
        return r;
    }
    if (q.value(0).toInt() != 0) {
        *error = QStringLiteral("%1 filas de la copia no son las de la tabla de fusión")
                     .arg(q.value(0).toInt());
        return r;
    }
    q.finish();
    BorraTablaFusion(db, copia);
    QFile::remove(fichero);
    r.segundosInsercion = segundosInsercion;
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    QStringList args = app.arguments().mid(1);
    int filas = 30000;
    const int i = int(args.indexOf(QStringLiteral("--filas")));
    if (i >= 0 && i + 1 < args.size())
        filas = args.at(i + 1).toInt();
    const bool conservar = args.contains(QStringLiteral("--conservar"));

    QTemporaryDir dir;
    dir.setAutoRemove(!conservar);
    QString error;
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
    QElapsedTimer t;
    t.start();
    g_cpu = cpu();
    g_escrituras = escrituras();
    // The first attachment carries the setting that allows external files in this folder; it
    // holds for the database while the program's own connection keeps it open.
    store::CargaMasiva primera;
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !primera.abre(config, &error,
                      "ExternalFileAccess = Restrict " + QFile::encodeName(dir.path())) ||
        !store::ConectaDBMESAS(config, &error) || !primera.cierra(&error)) {
        out << "No se pudo crear la base de datos: " << error << Qt::endl;
        return 1;
    }
    out << "Base de datos temporal: " << config.baseDatos << Qt::endl;
    linea("crear la base de datos", segundos(t), 0);

    t.restart();
    if (!llenaResultados(filas, &error)) {
        out << "No se pudieron guardar los miembros: " << error << Qt::endl;
        return 1;
    }
    linea("guardar los miembros en RESULT", segundos(t), filas);

    QElapsedTimer total;
    total.start();
    const double cpuTotal = cpu();
    const Escrituras escriturasTotal = escrituras();
    t.restart();
    QSqlQuery QRptResult(store::DBMESAS());
    QRptResult.setForwardOnly(true);
    if (!AbreSeleccionAvisos(QRptResult, FiltrosAvisos{}, &error) || !QRptResult.next()) {
        out << "Selección vacía o fallida: " << error << Qt::endl;
        return 1;
    }
    linea("abrir la selección", segundos(t), 0);

    // The reading of the selection alone, which the merge rows cannot do without: the part of
    // their time that is the source's, not the insert's.
    {
        t.restart();
        QSqlQuery sola(store::DBMESAS());
        sola.setForwardOnly(true);
        int leidas = 0;
        if (AbreSeleccionAvisos(sola, FiltrosAvisos{}, &error)) {
            const int columnas = sola.record().count();
            while (sola.next()) {
                for (int c = 0; c < columnas; ++c)
                    sola.value(c);
                ++leidas;
            }
        }
        linea("leer la selección sola (todas sus columnas)", segundos(t), leidas);
    }

    t.restart();
    const ResultadoFusion fusion = PreparaFicheroCircular(QRptResult, OrigenFusion::QResult);
    if (!fusion.ok) {
        out << "PreparaFicheroCircular: " << fusion.error << Qt::endl;
        return 1;
    }
    const double segundosFusion = segundos(t);
    linea("filas de fusión (PreparaFicheroCircular)", segundosFusion, fusion.filas);

    // What the letters and the command line run: the rows and the data file in one pass, the
    // table dropped at the end.
    {
        QSqlQuery seleccion(store::DBMESAS());
        seleccion.setForwardOnly(true);
        if (!AbreSeleccionAvisos(seleccion, FiltrosAvisos{}, &error)) {
            out << "Selección fallida: " << error << Qt::endl;
            return 1;
        }
        t.restart();
        const ResultadoFicheroFusion conFichero = FicheroFusionDeSeleccion(
            seleccion, OrigenFusion::QResult, dir.filePath(QStringLiteral("T_PASADA.TXT")));
        if (conFichero.estado != ResultadoFicheroFusion::Escrito) {
            out << "FicheroFusionDeSeleccion: " << conFichero.error << Qt::endl;
            return 1;
        }
        linea("filas de fusión y fichero de datos en una pasada (FicheroFusionDeSeleccion)",
              segundos(t), conFichero.filas);
    }

    // The store's own bound for those rows: one INSERT ... SELECT of the same rows into a table
    // of the same shape, in one transaction, committed.
    double segundosCota = -1;
    double segundosTabla = 0;
    {
        QSqlDatabase db = store::DBMESAS();
        t.restart();
        const QString copia = CrearTMP_CERT(db, &error);
        if (copia.isEmpty()) {
            out << "No se pudo crear la tabla de la cota: " << error << Qt::endl;
            return 1;
        }
        segundosTabla = segundos(t);
        linea("crear una tabla de fusión vacía", segundosTabla, 0);
        t.restart();
        db.transaction();
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(copia, fusion.tabla))) {
                out << "Cota: " << q.lastError().text() << Qt::endl;
                return 1;
            }
        }
        db.commit();
        segundosCota = segundos(t);
        linea("cota: INSERT ... SELECT de las mismas filas", segundosCota, fusion.filas);
        BorraTablaFusion(db, copia);
    }

    // What any row-by-row writer pays: the same rows read and stored again one INSERT per row
    // through the engine's own interface, with no work between reading and storing. The merge
    // rows cannot be stored faster than this, however cheaply they are built.
    QList<int> todas;
    for (int c = 0; c < tmpcert::NumColumnas; ++c)
        todas << c;
    const double segundosFilaAFila = copiaFilaAFila(fusion.tabla, todas, &error);
    if (segundosFilaAFila < 0) {
        out << "Copia fila a fila: " << error << Qt::endl;
        return 1;
    }
    linea("copia de las mismas filas, un INSERT por fila", segundosFilaAFila, fusion.filas);
    // The same with only what changes per row in each INSERT: the most a writer could save by
    // keeping the run's constant values out of the per-row parameters.
    QList<int> variables;
    for (int c = 0; c < tmpcert::NumColumnas; ++c)
        if (!columnasFijasDeLaTirada().contains(c))
            variables << c;
    const double segundosVariables = copiaFilaAFila(fusion.tabla, variables, &error);
    if (segundosVariables < 0) {
        out << "Copia de las columnas variables: " << error << Qt::endl;
        return 1;
    }
    linea(qPrintable(QStringLiteral("la misma copia, solo las %1 columnas que cambian")
                         .arg(variables.size())),
          segundosVariables, fusion.filas);

    const CotaExterna externa = cotaFicheroExterno(fusion.tabla, dir.path(), &error);
    if (externa.segundosInsercion < 0) {
        out << "Fichero externo: " << error << Qt::endl;
        return 1;
    }

    t.restart();
    const QString fichero = dir.filePath(QStringLiteral("T_BENCH.TXT"));
    qint64 escritas = 0;
    {
        QSqlQuery datos(store::DBMESAS());
        datos.setForwardOnly(true);
        if (!datos.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(fusion.tabla)) ||
            !WriteWordFields(datos, fichero, Delimitador::Coma, &error, &escritas)) {
            out << "WriteWordFields: " << error << datos.lastError().text() << Qt::endl;
            return 1;
        }
    }
    linea("fichero de datos (WriteWordFields)", segundos(t), int(escritas));

    t.restart();
    if (!BorraTablaFusion(store::DBMESAS(), fusion.tabla, &error)) {
        out << "No se pudo borrar la tabla: " << error << Qt::endl;
        return 1;
    }
    linea("borrar la tabla de fusión", segundos(t), 0);
    g_cpu = cpuTotal;
    g_escrituras = escriturasTotal;
    linea("total de los pasos (cotas incluidas)", segundos(total), fusion.filas);
    // PreparaFicheroCircular also makes its table; the second ratio counts that in the bound.
    out << "filas de fusión / cota: "
        << QString::number(segundosCota > 0 ? segundosFusion / segundosCota : 0.0, 'f', 2)
        << Qt::endl
        << "filas de fusión / (crear la tabla + cota): "
        << QString::number(segundosCota > 0 ? segundosFusion / (segundosTabla + segundosCota) : 0.0,
                           'f', 2)
        << Qt::endl
        << "copia fila a fila / cota: "
        << QString::number(segundosCota > 0 ? segundosFilaAFila / segundosCota : 0.0, 'f', 2)
        << Qt::endl
        << "copia fila a fila de las columnas variables / cota: "
        << QString::number(segundosCota > 0 ? segundosVariables / segundosCota : 0.0, 'f', 2)
        << Qt::endl
        << "fichero externo (escribir + INSERT ... SELECT) / cota: "
        << QString::number(segundosCota > 0 ? (externa.segundosFichero + externa.segundosInsercion) /
                                                  segundosCota
                                            : 0.0,
                           'f', 2)
        << Qt::endl;
    out << "Fichero: " << QFileInfo(fichero).size() / (1024.0 * 1024.0) << " MiB, " << escritas
        << " filas" << Qt::endl;
    QRptResult.finish();
    store::CierraDBMESAS();
    return 0;
}
