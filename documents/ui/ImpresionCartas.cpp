#include "documents/ui/ImpresionCartas.h"

#include "documents/Cartas.h"
#include "documents/Plantillas.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "widgets/TVGC.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlQuery>

namespace {

DialogoImpresoraCartas& dialogoFijado()
{
    static DialogoImpresoraCartas d;
    return d;
}

bool dialogoImpresora(QPrinter& impresora, QWidget* padre)
{
    if (dialogoFijado())
        return dialogoFijado()(impresora, padre);
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    // Every letter is printed: there is no page range to choose. Printing to a file gives the
    // letters as one PDF.
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

void fijaDialogoImpresoraCartas(DialogoImpresoraCartas dialogo)
{
    dialogoFijado() = std::move(dialogo);
}

void ImprimeModeloCartas(QWidget* parent, const QString& carpeta, int modelo,
                         const QString& plantillaElegida, const FiltrosAvisos& filtros,
                         bool vistaPrevia)
{
    const QString sinPersonas =
        QStringLiteral("No existen personas que cumplan las condiciones indicadas");
    QString plantilla;
    if (modelo == 3) {
        plantilla = RutaPlantillaElegida(carpeta, plantillaElegida);
        if (plantilla.isEmpty()) {
            Mensajes::aviso(QStringLiteral("ATENCION"),
                            QStringLiteral("El documento MS-Word indicado no existe"));
            return;
        }
    } else {
        const QString nombre = modelo == 1 ? QStringLiteral("N1a_N1b") : QStringLiteral("N1c_N1d");
        plantilla = PlantillaModelo(carpeta, nombre);
        // A missing official model is told by the merge component, after the data are built.
        if (plantilla.isEmpty())
            plantilla = QDir(CarpetaWTextos(carpeta)).filePath(nombre + QStringLiteral(".dot"));
    }

    FiltrosAvisos f = filtros;
    f.modeloN2 = false;
    QSqlQuery QRptResult(store::DBMESAS());
    QRptResult.setForwardOnly(true);
    QString error;
    if (!AbreSeleccionAvisos(QRptResult, f, &error)) {
        Mensajes::error(Mensajes::tituloAplicacion(), error);
        return;
    }
    if (!QRptResult.next()) {
        Mensajes::aviso(QStringLiteral("Atención"), sinPersonas);
        return;
    }

    PeticionCartas peticion;
    peticion.carpeta = carpeta;
    peticion.plantilla = plantilla;
    peticion.opcion = vistaPrevia ? fmsPreview : fmsPrint;
    if (!vistaPrevia) {
        // The printer and the copies are chosen before anything is built.
        QPrinter impresora;
        if (!dialogoImpresora(impresora, parent))
            return;
        if (!impresora.outputFileName().isEmpty()) {
            // "Print to file": the letters become that PDF.
            peticion.opcion = fmsPdf;
            peticion.destino = impresora.outputFileName();
            if (QFileInfo(peticion.destino).suffix().compare(QLatin1String("pdf"),
                                                             Qt::CaseInsensitive) != 0)
                peticion.destino += QStringLiteral(".pdf");
        } else {
            peticion.impresora = impresora.printerName();
            peticion.copias = impresora.copyCount();
        }
    }
    TVGC progreso(QStringLiteral("Preparando las cartas"), parent);
    progreso.setUnidad(QStringLiteral(" cartas"));
    progreso.permiteInterrumpir();
    progreso.show();
    peticion.progreso = [&progreso](qint64 hecho, qint64 total) {
        progreso.avanza(hecho, total);
        // The progress window is modal: the only input it lets through is "Interrumpir".
        QApplication::processEvents();
        return !progreso.interrumpido();
    };
    const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
    progreso.close();
    if (r.estado == ResultadoCartas::SinPersonas)
        Mensajes::aviso(QStringLiteral("Atención"), sinPersonas);
    else if (r.estado == ResultadoCartas::Hechas && peticion.opcion == fmsPdf)
        // Nothing else shows that a print to a file is done, nor where it went.
        Mensajes::informacion(QStringLiteral("Imprimir cartas"),
                              TextoCartasEnFichero(r.cartas, peticion.destino));
}

QString TextoCartasEnFichero(qint64 cartas, const QString& fichero)
{
    QPdfDocument pdf;
    const int paginas = pdf.load(fichero) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
    QString t = cartas == 1 ? QStringLiteral("Se ha escrito 1 carta")
                            : QStringLiteral("Se han escrito %1 cartas").arg(cartas);
    if (paginas >= 0)
        t += paginas == 1 ? QStringLiteral(" (1 página)")
                          : QStringLiteral(" (%1 páginas)").arg(paginas);
    return t + QStringLiteral(" en el archivo:\r\r") + QDir::toNativeSeparators(fichero);
}
