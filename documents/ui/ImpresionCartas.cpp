/*
 * Takes a batch of letters from the clerk's choice to the closing message. ImprimeModeloCartas
 * fills one PeticionDocumento in steps (check, count, printer dialog, progress callback) and hands
 * it to EmiteDocumento; a step that fails or is cancelled returns before that call.
 * MuestraResultadoDocumento turns a result into message boxes and serves both the check and the
 * emission, and TextoCartasEnFichero words the closing message for a PDF.
 */
#include "documents/ui/ImpresionCartas.h"

#include "documents/Documentos.h"
#include "documents/Plantillas.h"
#include "util/Mensajes.h"
#include "widgets/Dialogos.h"
#include "widgets/TVGC.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPrinter>
#include <QSqlQuery>
#include <QCoreApplication>

void MuestraResultadoDocumento(const ResultadoDocumento& r, const QString& tituloFallo)
{
    // The avisos come first and whatever the state, so a document that was made still shows its
    // own.
    for (const QString& aviso : r.avisos)
        Mensajes::simple(aviso);
    switch (r.estado) {
    case ResultadoDocumento::Hecho:
        break;
    case ResultadoDocumento::SinPersonas:
    case ResultadoDocumento::SinPlantilla:
        Mensajes::aviso(r.titulo, r.mensaje);
        break;
    case ResultadoDocumento::Fallo:
        // A failure without a message adds no box of its own after the avisos.
        if (!r.mensaje.isEmpty())
            Mensajes::error(r.titulo.isEmpty() ? tituloFallo : r.titulo, r.mensaje);
        break;
    }
}

void ImprimeModeloCartas(QWidget* parent, const QString& carpeta, Modelo modelo,
                         const QString& plantillaElegida, const FiltrosAvisos& filtros,
                         bool vistaPrevia)
{
    PeticionDocumento peticion;
    peticion.modelo = modelo;
    peticion.carpeta = carpeta;
    peticion.plantilla = plantillaElegida;
    peticion.filtros = filtros;
    peticion.salida = vistaPrevia ? SalidaDocumento::Pantalla : SalidaDocumento::Impresora;
    const ResultadoDocumento listo = CompruebaDocumento(peticion);
    if (!listo.hecho()) {
        MuestraResultadoDocumento(listo, Mensajes::tituloAplicacion());
        return;
    }

    ResumenAvisos resumen;
    QString error;
    // Counts with the filters as FiltrosDelModelo gives them for this model, while the request
    // keeps `filtros` as received. The count only feeds the texts shown, but failing to get it
    // stops the run.
    if (!CuentaSeleccionAvisos(FiltrosDelModelo(modelo, filtros), &resumen, &error)) {
        Mensajes::error(Mensajes::tituloAplicacion(), error);
        return;
    }
    const QString cuantas = TextoResumenAvisos(resumen, QStringLiteral("cartas"));

    if (!vistaPrevia) {
        // The printer and the copies are chosen before anything is built.
        QPrinter impresora;
        // Every letter is printed: there is no page range to choose. Printing to a file gives
        // the letters as one PDF.
        if (!dialogos::eligeImpresora(impresora, parent))
            return;
        if (!impresora.outputFileName().isEmpty()) {
            // "Print to file": the letters become that PDF.
            peticion.salida = SalidaDocumento::Pdf;
            peticion.destino = impresora.outputFileName();
            // The extension is compared without regard to case: "cartas.PDF" stays, "cartas"
            // becomes "cartas.pdf" and "cartas.doc" becomes "cartas.doc.pdf".
            if (QFileInfo(peticion.destino).suffix().compare(QLatin1String("pdf"),
                                                             Qt::CaseInsensitive) != 0)
                peticion.destino += QStringLiteral(".pdf");
        } else {
            // Copies are passed on only here; a PDF or the preview keeps the request's default.
            peticion.impresora = impresora.printerName();
            peticion.copias = impresora.copyCount();
        }
    }
    TVGC progreso(QCoreApplication::translate("ImpresionCartas", "Preparando ") + cuantas, parent);
    progreso.setUnidad(QCoreApplication::translate("ImpresionCartas", " cartas"));
    progreso.permiteInterrumpir();
    progreso.show();
    // Holds `progreso` by reference, so the callback is good only while that window lives, which
    // covers the EmiteDocumento call below. Its false return asks the emission to stop.
    peticion.progreso = [&progreso](qint64 hecho, qint64 total) {
        progreso.avanza(hecho, total);
        // The progress window is modal: the only input it lets through is "Interrumpir".
        QApplication::processEvents();
        return !progreso.interrumpido();
    };
    const ResultadoDocumento r = EmiteDocumento(peticion);
    progreso.close();
    MuestraResultadoDocumento(r, Mensajes::tituloAplicacion());
    if (!r.hecho())
        return;
    QString texto;
    switch (peticion.salida) {
    case SalidaDocumento::Impresora:
        texto = QCoreApplication::translate("ImpresionCartas", "Se han enviado a la impresora %1.")
                    .arg(cuantas);
        break;
    case SalidaDocumento::Pdf:
        // Nothing else shows that a print to a file is done, nor where it went.
        texto = TextoCartasEnFichero(cuantas, peticion.destino);
        break;
    // Reached with Pantalla, the only other output this function sets.
    default:
        texto = QCoreApplication::translate(
                    "ImpresionCartas", "Se han preparado %1.\rLibreOffice Writer las muestra para "
                                       "revisarlas e imprimirlas.")
                    .arg(cuantas);
        break;
    }
    // `cuantas` still counts the whole selection, so the letters that could not be made are told
    // in a second sentence.
    if (r.fallidas > 0)
        texto += QCoreApplication::translate(
                     "ImpresionCartas", "\r%1 de ellas no se han podido preparar (vea los mensajes "
                                        "anteriores).")
                     .arg(r.fallidas);
    Mensajes::informacion(QCoreApplication::translate("ImpresionCartas", "Impresos"), texto);
}

QString TextoCartasEnFichero(const QString& cuantas, const QString& fichero)
{
    QPdfDocument pdf;
    // Reads the pages back from the finished file; -1 marks a file that could not be loaded, and
    // then the page part is left out. With `cuantas` "12 cartas" and 24 pages the text starts "Se
    // han escrito 12 cartas (24 páginas)".
    const int paginas = pdf.load(fichero) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
    QString t = QCoreApplication::translate("ImpresionCartas", "Se han escrito ") + cuantas;
    if (paginas >= 0)
        t += paginas == 1
                 ? QCoreApplication::translate("ImpresionCartas", " (1 página)")
                 : QCoreApplication::translate("ImpresionCartas", " (%1 páginas)").arg(paginas);
    return t + QCoreApplication::translate("ImpresionCartas", "\ren ") +
           QDir::toNativeSeparators(fichero) + u'.';
}
