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
    // The post filter is shown only with the custom model: a filter the clerk cannot see
    // never narrows the official letters (a president left without his appointment).
    if (modelo != 3)
        f.cargo = FiltroCargo::Todos;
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

    ResumenAvisos resumen;
    if (!CuentaSeleccionAvisos(f, &resumen, &error)) {
        Mensajes::error(Mensajes::tituloAplicacion(), error);
        return;
    }
    const QString cuantas = TextoResumenAvisos(resumen, QStringLiteral("cartas"));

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
    TVGC progreso(QStringLiteral("Preparando ") + cuantas, parent);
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
    if (r.estado != ResultadoCartas::Hechas)
        return;
    QString texto;
    switch (peticion.opcion) {
    case fmsPrint:
        texto = QStringLiteral("Se han enviado a la impresora %1.").arg(cuantas);
        break;
    case fmsPdf:
        // Nothing else shows that a print to a file is done, nor where it went.
        texto = TextoCartasEnFichero(cuantas, peticion.destino);
        break;
    default:
        texto = QStringLiteral("Se han preparado %1.\rLibreOffice Writer las muestra para "
                               "revisarlas e imprimirlas.")
                    .arg(cuantas);
        break;
    }
    if (r.fallidas > 0)
        texto += QStringLiteral("\r%1 de ellas no se han podido preparar (vea los mensajes "
                                "anteriores).")
                     .arg(r.fallidas);
    Mensajes::informacion(QStringLiteral("Impresos"), texto);
}

QString TextoCartasEnFichero(const QString& cuantas, const QString& fichero)
{
    QPdfDocument pdf;
    const int paginas = pdf.load(fichero) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
    QString t = QStringLiteral("Se han escrito ") + cuantas;
    if (paginas >= 0)
        t += paginas == 1 ? QStringLiteral(" (1 página)")
                          : QStringLiteral(" (%1 páginas)").arg(paginas);
    return t + QStringLiteral("\ren ") + QDir::toNativeSeparators(fichero) + u'.';
}
