// Times the letters' data for a large draw: the notice selection, the merge rows
// (PreparaFicheroCircular) and the mail-merge data file (WriteWordFields) for 30,000 drawn
// members (or --filas N) in a temporary database made for the run. The merge rows are paired
// with two figures of the same run: the store's bound (one INSERT ... SELECT of the same rows)
// and the same rows copied with one INSERT per row, the floor of any row-by-row writer.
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
#include <cstdio>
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
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !store::ConectaDBMESAS(config, &error)) {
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
    out << "  selección leída " << (fusion.lecturaDirecta ? "del motor" : "por Qt") << Qt::endl;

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
    double segundosFilaAFila = -1;
    {
        QSqlDatabase db = store::DBMESAS();
        const QString copia = CrearTMP_CERT(db, &error);
        if (copia.isEmpty()) {
            out << "No se pudo crear la tabla de la copia: " << error << Qt::endl;
            return 1;
        }
        g_cpu = cpu();
        g_escrituras = escrituras();
        t.restart();
        int copiadas = 0;
        {
            store::CargaMasiva carga;
            QStringList marcas;
            for (int c = 0; c < tmpcert::NumColumnas; ++c)
                marcas << QStringLiteral("?");
            store::CargaMasiva::Sentencia* ins = nullptr;
            store::CargaMasiva::Sentencia* sel = nullptr;
            if (!carga.abre(store::configActual(), &error) ||
                !(ins = carga.prepara(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                          .arg(copia, marcas.join(u','))
                                          .toLatin1(),
                                      &error)) ||
                !(sel = carga.prepara(
                      QStringLiteral("SELECT * FROM %1").arg(fusion.tabla).toLatin1(), &error)) ||
                !sel->abreCursor(&error)) {
                out << "Copia fila a fila: " << error << Qt::endl;
                return 1;
            }
            while (sel->siguiente(&error)) {
                ins->ponEntero(0, sel->entero(0));
                for (int c = 1; c < tmpcert::NumColumnas; ++c) {
                    if (sel->esNulo(c))
                        continue;
                    const QByteArrayView v = sel->texto(c);
                    ins->ponTexto(c, v.data(), int(v.size()));
                }
                if (!ins->ejecuta(&error))
                    break;
                ++copiadas;
            }
            if (!error.isEmpty() || !carga.cierra(&error)) {
                out << "Copia fila a fila: " << error << Qt::endl;
                return 1;
            }
        }
        segundosFilaAFila = segundos(t);
        linea("copia de las mismas filas, un INSERT por fila", segundosFilaAFila, copiadas);
        BorraTablaFusion(db, copia);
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
        << Qt::endl;
    out << "Fichero: " << QFileInfo(fichero).size() / (1024.0 * 1024.0) << " MiB, " << escritas
        << " filas" << Qt::endl;
    QRptResult.finish();
    store::CierraDBMESAS();
    return 0;
}
