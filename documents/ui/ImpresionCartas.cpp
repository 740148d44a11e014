#include "documents/ui/ImpresionCartas.h"

#include "documents/Cartas.h"
#include "documents/Plantillas.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"
#include "widgets/TVGC.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlQuery>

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
        QPrintDialog dialogo(&impresora, parent);
        dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialogo.exec() != QDialog::Accepted)
            return;
        peticion.impresora = impresora.printerName();
        peticion.copias = impresora.copyCount();
    }
    TVGC progreso(QStringLiteral("Preparando las cartas"), parent);
    progreso.setUnidad(QStringLiteral(" cartas"));
    progreso.permiteInterrumpir();
    progreso.show();
    peticion.progreso = [&progreso](qint64 hecho, qint64 total) {
        progreso.avanza(hecho, total);
        return !progreso.interrumpido();
    };
    const ResultadoCartas r = EmiteCartas(QRptResult, OrigenFusion::QResult, peticion);
    progreso.close();
    if (r.estado == ResultadoCartas::SinPersonas)
        Mensajes::aviso(QStringLiteral("Atención"), sinPersonas);
}
