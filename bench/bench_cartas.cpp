// Times the letters of a large draw to one PDF, the way the command line and the printing
// page make them: selection, merge rows, data file, merge with the template, LibreOffice's
// conversion of the pieces to PDF and their joining. The bound, measured in the same run:
// LibreOffice alone converting the same pieces the program converts (the same letters merged
// in documents of kCartasPorTrozoPdf, written before the clock starts) with the same number of
// processes, each a run of consecutive pieces. (Converting one merged document of all the
// letters grows faster than linearly with their number: too easy a bound.)
//
//   bench_cartas [--filas N] [--plantilla FICHERO] [--sin-cota] [--conservar]
//
// 30,000 drawn members by default; the template defaults to the shipped N1a_N1b of the
// source tree the program was built in (build/bench/../../data/WTextos).
#include "ResultadosSinteticos.h"

#include "documents/Cartas.h"
#include "documents/FicheroFusion.h"
#include "documents/LectorFicheroFusion.h"
#include "documents/LibreOffice.h"
#include "documents/PlantillaOdf.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TmsWordMerge.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>

namespace {

QTextStream out(stdout);

double segundos(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

QString paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed();
    }
    return QStringLiteral("?");
}

QString opcion(const QStringList& args, const QString& nombre, const QString& defecto)
{
    const int i = int(args.indexOf(nombre));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : defecto;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Mensajes::instalar(std::make_unique<Mensajes::ServicioConsola>());
    const QStringList args = app.arguments().mid(1);
    const int filas = opcion(args, QStringLiteral("--filas"), QStringLiteral("30000")).toInt();
    const QString plantilla = QFileInfo(opcion(
        args, QStringLiteral("--plantilla"),
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../../data/WTextos/N1a_N1b.fodt")))).absoluteFilePath();
    if (!QFileInfo::exists(plantilla)) {
        out << "No existe la plantilla " << plantilla << Qt::endl;
        return 1;
    }
    if (libreoffice::programa().isEmpty()) {
        out << "LibreOffice no está instalado." << Qt::endl;
        return 1;
    }

    QTemporaryDir dir;
    dir.setAutoRemove(!args.contains(QStringLiteral("--conservar")));
    QString error;
    const store::ConfigConexion config = store::ConfigConexion::desdeEntorno(dir.path());
    if (!store::creaBaseDatos(config, QStringLiteral("SORTEO"), &error) ||
        !store::ConectaDBMESAS(config, &error) || !llenaResultados(filas, &error)) {
        out << "No se pudo preparar la base de datos: " << error << Qt::endl;
        return 1;
    }
    out << "Cartas: " << filas << ", plantilla " << QFileInfo(plantilla).fileName()
        << ", procesadores: " << QThread::idealThreadCount() << Qt::endl;

    // Ours: the whole run from the selection to the PDF.
    const QString pdf = dir.filePath(QStringLiteral("cartas.pdf"));
    QElapsedTimer t;
    t.start();
    QSqlQuery QRptResult(store::DBMESAS());
    QRptResult.setForwardOnly(true);
    if (!AbreSeleccionAvisos(QRptResult, FiltrosAvisos{}, &error) || !QRptResult.next()) {
        out << "Selección vacía o fallida: " << error << Qt::endl;
        return 1;
    }
    PeticionCartas peticion;
    peticion.carpeta = dir.path();
    peticion.plantilla = plantilla;
    peticion.opcion = fmsPdf;
    peticion.destino = pdf;
    qint64 ultimo = -1;
    peticion.progreso = [&](qint64 hecho, qint64 total) {
        if (hecho != ultimo) {
            out << QStringLiteral("  %1 de %2 cartas, %3 s")
                       .arg(hecho)
                       .arg(total)
                       .arg(segundos(t), 0, 'f', 1)
                << Qt::endl;
            ultimo = hecho;
        }
        return true;
    };
    const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
    const double nuestro = segundos(t);
    QRptResult.finish();
    if (r.estado != ResultadoCartas::Hechas) {
        out << "Las cartas no se hicieron." << Qt::endl;
        return 1;
    }
    out << QStringLiteral("Nuestro proceso completo: %1 s, %2 cartas, %3 páginas, %4 MiB")
               .arg(nuestro, 0, 'f', 1)
               .arg(r.cartas)
               .arg(paginas(pdf))
               .arg(QFileInfo(pdf).size() / 1048576.0, 0, 'f', 1)
        << Qt::endl;
    if (args.contains(QStringLiteral("--sin-cota")))
        return 0;

    // The bound: the program's own pieces, written from the same data file before the clock
    // starts, converted by LibreOffice alone with the same number of processes.
    QSqlQuery seleccion(store::DBMESAS());
    seleccion.setForwardOnly(true);
    const QString datos = dir.filePath(QStringLiteral("T_COTA.TXT"));
    if (!AbreSeleccionAvisos(seleccion, FiltrosAvisos{}, &error) || !seleccion.next() ||
        FicheroFusionDeSeleccion(seleccion, OrigenFusion::QResult, datos).estado !=
            ResultadoFicheroFusion::Escrito) {
        out << "No se pudo escribir el fichero de datos de la cota." << Qt::endl;
        return 1;
    }
    seleccion.finish();
    QFile fp(plantilla);
    PlantillaOdf p;
    LectorFicheroFusion lector;
    QStringList desconocidos;
    if (!fp.open(QIODevice::ReadOnly) || !p.carga(fp.readAll(), &error) ||
        !lector.abre(datos, u',', &error) || !p.enlaza(lector.cabecera(), &desconocidos)) {
        out << "No se pudieron preparar los trozos de la cota: " << error
            << desconocidos.join(u',') << Qt::endl;
        return 1;
    }
    const QString carpetaTrozos = dir.filePath(QStringLiteral("trozos"));
    QDir().mkpath(carpetaTrozos);
    QStringList trozos;
    {
        QStringList v;
        std::unique_ptr<QFile> f;
        qint64 enTrozo = 0;
        while (lector.siguiente(&v)) {
            if (!f) {
                trozos << QDir(carpetaTrozos)
                              .filePath(QStringLiteral("c%1.fodt").arg(trozos.size(), 5, 10, QChar(u'0')));
                f = std::make_unique<QFile>(trozos.last());
                if (!f->open(QIODevice::WriteOnly))
                    return 1;
                p.escribeInicio(*f);
                enTrozo = 0;
            }
            p.escribeCarta(*f, v, enTrozo == 0);
            if (++enTrozo == kCartasPorTrozoPdf) {
                p.escribeFin(*f);
                f.reset();
            }
        }
        if (f)
            p.escribeFin(*f);
    }
    const int procesos = int(qMin<qsizetype>(qMax(1, QThread::idealThreadCount()), trozos.size()));
    t.restart();
    std::vector<std::unique_ptr<libreoffice::Conversion>> conversiones;
    for (int i = 0; i < procesos; ++i) {
        const int desde = int(trozos.size() * i / procesos);
        const int hasta = int(trozos.size() * (i + 1) / procesos);
        conversiones.push_back(std::make_unique<libreoffice::Conversion>(
            trozos.mid(desde, hasta - desde), QStringLiteral("pdf"), carpetaTrozos));
        if (!conversiones.back()->inicia(&error)) {
            out << "La conversión de la cota falló: " << error << Qt::endl;
            return 1;
        }
    }
    for (auto& c : conversiones) {
        while (!c->espera(100)) {
        }
        if (!c->correcta(&error)) {
            out << "La conversión de la cota falló: " << error << Qt::endl;
            return 1;
        }
    }
    const double cota = segundos(t);
    out << QStringLiteral("Cota (LibreOffice convierte los mismos %1 trozos de %2 cartas con %3 "
                          "procesos): %4 s")
               .arg(trozos.size())
               .arg(kCartasPorTrozoPdf)
               .arg(procesos)
               .arg(cota, 0, 'f', 1)
        << Qt::endl;
    out << QStringLiteral("Relación nuestro / cota: %1 (objetivo <= 1.3)")
               .arg(nuestro / cota, 0, 'f', 2)
        << Qt::endl;
    store::CierraDBMESAS();
    return 0;
}
