/*
 * Puts dialogs and progress windows around the report engine. GeneraInformeConProgreso fills an
 * InformeMesas from its row source; printing and saving take a report already filled, as const,
 * and send its pages to a printer or a PDF, so the reading has to come first. Both of them follow
 * the pages through ProgresoPaginas, whose call operator also carries the clerk's interruption
 * back to the page loop. Failures end in a message box here, and the caller gets just false or 0.
 */
#include "documents/ui/ImpresionInforme.h"

#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "util/SalidaFichero.h"
#include "widgets/Dialogos.h"
#include "widgets/TVGC.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProgressDialog>
#include <QCoreApplication>

namespace {

// Progress of a run over pages that the clerk may interrupt.
class ProgresoPaginas
{
public:
    ProgresoPaginas(QWidget* padre, const QString& texto, int total)
        : m_dialogo(texto, QCoreApplication::translate("ImpresionInforme", "Interrumpir"), 0, total,
                    padre)
    {
        m_dialogo.setWindowTitle(QStringLiteral("Quorvel"));
        // With a modal dialog, setValue() processes pending events, which is how a click on
        // "Interrumpir" is noticed during the page loop.
        m_dialogo.setWindowModality(Qt::WindowModal);
        // Qt shows the window only when the run is expected to take longer than these 300 ms.
        m_dialogo.setMinimumDuration(300);
        m_dialogo.setValue(0);
    }
    bool operator()(int hechas, int total)
    {
        m_dialogo.setMaximum(total);
        // Only the first line of the label is kept before the page line is added again; otherwise
        // each page would append another. Page 3 of 12 reads "Imprimiendo N2_SORTEO_1 ..." and
        // under it "Página 3 de 12".
        m_dialogo.setLabelText(m_dialogo.labelText().section(QLatin1Char('\n'), 0, 0) +
                               QCoreApplication::translate("ImpresionInforme", "\nPágina %1 de %2")
                                   .arg(hechas)
                                   .arg(total));
        m_dialogo.setValue(hechas);
        return !m_dialogo.wasCanceled();
    }
    bool interrumpido() const { return m_dialogo.wasCanceled(); }

private:
    QProgressDialog m_dialogo;
};

} // namespace

QString NombreDocumentoInforme(ModeloInforme modelo, int numSorteo)
{
    // A model other than N2 is named C73.
    return QStringLiteral("%1_SORTEO_%2")
        .arg(modelo == ModeloInforme::N2 ? QStringLiteral("N2") : QStringLiteral("C73"))
        .arg(numSorteo);
}

bool GeneraInformeConProgreso(QWidget* padre, InformeMesas& informe, FuenteFilasInforme& fuente,
                              const QString& cuantas)
{
    TVGC progreso(
        cuantas.isEmpty()
            ? QCoreApplication::translate("ImpresionInforme", "Preparando el informe ...")
            : QCoreApplication::translate("ImpresionInforme", "Preparando el informe de ") +
                  cuantas,
        padre);
    progreso.setUnidad(QCoreApplication::translate("ImpresionInforme", " personas"));
    progreso.show();
    // The total is passed as 0 because the callback receives only the rows read so far. It returns
    // true each time, so it never asks the reading to stop.
    const bool ok = informe.generaDesde(fuente, [&](int filas) {
        progreso.avanza(filas, 0);
        return true;
    });
    progreso.close();
    if (!ok) {
        Mensajes::error(
            QCoreApplication::translate("ImpresionInforme", "Impresos"),
            QCoreApplication::translate("ImpresionInforme",
                                        "No se han podido leer las personas del informe:\r%1")
                .arg(fuente.error()));
        return false;
    }
    return true;
}

int ImprimeInformeConDialogo(QWidget* padre, const InformeMesas& informe, const QString& nombre)
{
    // An empty report would lead to setFromTo(1, 0), which is no valid range, so it leaves before
    // a printer is set up.
    if (informe.paginas() == 0)
        return 0;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(informe.disenoPagina());
    impresora.setFullPage(true);
    impresora.setDocName(nombre);
    impresora.setFromTo(1, informe.paginas());
    if (!dialogos::eligeImpresora(impresora, padre, informe.paginas()))
        return 0;
    // Printed to a file: names and identity documents, no more readable than the database.
    if (!PreparaFicheroImpresion(impresora.outputFileName(),
                                 PermisosDatosPersonales(store::configActual().carpeta))) {
        Mensajes::error(
            QCoreApplication::translate("ImpresionInforme", "Imprimir"),
            QCoreApplication::translate("ImpresionInforme", "No se puede escribir el fichero %1.")
                .arg(impresora.outputFileName()));
        return 0;
    }
    // The dialog may have changed the paper; the report keeps its own.
    impresora.setPageLayout(informe.disenoPagina());
    impresora.setFullPage(true);
    int desde = 1, hasta = informe.paginas();
    // fromPage() is 0 when no range is set, and then the whole report goes out. The end never
    // falls below the start: 3 to 5 gives 5 - 3 + 1 = 3 pages, 4 to 2 gives page 4 alone.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = impresora.fromPage();
        hasta = std::max(desde, impresora.toPage());
    }
    ProgresoPaginas progreso(
        padre, QCoreApplication::translate("ImpresionInforme", "Imprimiendo %1 ...").arg(nombre),
        hasta - desde + 1);
    QString error;
    // std::ref passes the object itself: QProgressDialog cannot be copied, and interrumpido()
    // below must ask the same dialog.
    const int hechas =
        ImprimeInforme(informe, impresora, desde, hasta, std::ref(progreso), &error);
    // A negative count stands for a failure, told by `error`; it goes out as 0, the same value as
    // a cancelled dialog.
    if (hechas < 0) {
        Mensajes::error(QCoreApplication::translate("ImpresionInforme", "Imprimir"), error);
        return 0;
    }
    if (progreso.interrumpido())
        Mensajes::aviso(
            QCoreApplication::translate("ImpresionInforme", "Imprimir"),
            QCoreApplication::translate("ImpresionInforme",
                                        "Impresión interrumpida: se han enviado %1 páginas de %2.")
                .arg(hechas)
                .arg(hasta - desde + 1));
    return hechas;
}

bool GuardaInformePdfConDialogo(QWidget* padre, const InformeMesas& informe,
                                const QString& carpeta, const QString& nombre)
{
    dialogos::PeticionFichero peticion;
    peticion.padre = padre;
    peticion.titulo = QCoreApplication::translate("ImpresionInforme", "Guardar como PDF");
    peticion.guardar = true;
    peticion.carpeta = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
    peticion.filtro = QCoreApplication::translate("ImpresionInforme", "Documentos PDF (*.pdf)");
    QString ruta = dialogos::eligeFichero(peticion);
    if (ruta.isEmpty())
        return false;
    // A typed name without the extension gets it: "mesas" becomes "mesas.pdf", while "mesas.PDF"
    // is left as it is.
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    ProgresoPaginas progreso(padre,
                             QCoreApplication::translate("ImpresionInforme", "Guardando %1 ...")
                                 .arg(QDir::toNativeSeparators(ruta)),
                             informe.paginas());
    QString error;
    if (!GuardaInformePdf(informe, ruta, &error, std::ref(progreso))) {
        Mensajes::error(QCoreApplication::translate("ImpresionInforme", "Guardar como PDF"), error);
        return false;
    }
    Mensajes::informacion(
        QCoreApplication::translate("ImpresionInforme", "Guardar como PDF"),
        QCoreApplication::translate("ImpresionInforme",
                                    "Se ha guardado el documento en\r%1 (%2 páginas).")
            .arg(QDir::toNativeSeparators(ruta))
            .arg(informe.paginas()));
    return true;
}
