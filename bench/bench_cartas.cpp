// Times the letters of a large draw to one PDF, the way the command line and the printing
// page make them: selection, merge rows, data file, merge with the template and LibreOffice's
// conversion to PDF. The bound, measured in the same run: LibreOffice alone converting the
// same letters, already merged into one document, to PDF.
//
//   bench_cartas [--filas N] [--plantilla FICHERO] [--sin-cota] [--cota-maxima SEG]
//                [--conservar]
//
// 30,000 drawn members by default; the template defaults to the shipped N1a_N1b of the
// source tree the program was built in (build/bench/../../data/WTextos).
// --cota-maxima SEG stops the bound's conversion after SEG seconds: at city size it lays out
// one ever-larger document for over an hour. A bound stopped that way is only known to be
// longer than SEG, so the ratio printed is an upper limit (ours / SEG).
#include "ResultadosSinteticos.h"

#include "documents/Cartas.h"
#include "documents/FicheroFusion.h"
#include "documents/LibreOffice.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TmsWordMerge.h"
#include "store/Conexion.h"
#include "store/CreaBase.h"
#include "util/Mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

    // The bound: the same letters merged into one document (not timed), converted by
    // LibreOffice alone.
    QSqlQuery seleccion(store::DBMESAS());
    seleccion.setForwardOnly(true);
    const QString datos = dir.filePath(QStringLiteral("T_COTA.TXT"));
    if (!AbreSeleccionAvisos(seleccion, FiltrosAvisos{}, &error) || !seleccion.next() ||
        FicheroFusionDeSeleccion(seleccion, OrigenFusion::QResult, datos).estado !=
            ResultadoFicheroFusion::Escrito) {
        out << "No se pudo escribir el fichero de datos de la cota." << Qt::endl;
        return 1;
    }
    const QString combinado = dir.filePath(QStringLiteral("combinadas.fodt"));
    TmsWordMerge m;
    m.setMergeOption(fmsPdf);
    m.setMergedFileName(combinado);
    if (!m.combinaFichero(plantilla, datos))
        return 1;
    out << "Documento combinado para la cota: "
        << QString::number(QFileInfo(combinado).size() / 1048576.0, 'f', 1) << " MiB" << Qt::endl;
    const double cotaMaxima =
        opcion(args, QStringLiteral("--cota-maxima"), QStringLiteral("0")).toDouble();
    bool cortada = false;
    const auto sigue = [&] {
        if (cotaMaxima > 0 && segundos(t) >= cotaMaxima) {
            cortada = true;
            return false;
        }
        return true;
    };
    t.restart();
    if (!libreoffice::convierte({combinado}, QStringLiteral("pdf"), dir.path(), &error,
                                sigue)) {
        if (cortada) {
            const double hasta = segundos(t);
            out << QStringLiteral("Cota (LibreOffice convierte el documento ya combinado): NO "
                                  "terminó; detenida a los %1 s (--cota-maxima %2)")
                       .arg(hasta, 0, 'f', 1)
                       .arg(cotaMaxima, 0, 'f', 0)
                << Qt::endl;
            out << QStringLiteral("Relación nuestro / cota < %1 (cota > %2 s; objetivo <= 1.3)")
                       .arg(nuestro / hasta, 0, 'f', 2)
                       .arg(hasta, 0, 'f', 1)
                << Qt::endl;
            store::CierraDBMESAS();
            return 0;
        }
        out << "La conversión de la cota falló: " << error << Qt::endl;
        return 1;
    }
    const double cota = segundos(t);
    const QString pdfCota = dir.filePath(QStringLiteral("combinadas.pdf"));
    out << QStringLiteral("Cota (LibreOffice convierte el documento ya combinado): %1 s, %2 "
                          "páginas")
               .arg(cota, 0, 'f', 1)
               .arg(paginas(pdfCota))
        << Qt::endl;
    out << QStringLiteral("Relación nuestro / cota: %1 (objetivo <= 1.3)")
               .arg(nuestro / cota, 0, 'f', 2)
        << Qt::endl;
    store::CierraDBMESAS();
    return 0;
}
