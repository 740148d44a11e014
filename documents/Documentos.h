#pragma once

#include "documents/InformeMesas.h"
#include "documents/Modelo.h"
#include "documents/SeleccionAvisos.h"
#include "documents/TablaFusion.h"
#include "documents/TmsWordMerge.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The documents of the printing flow, asked for and answered the same way by every caller (the
// printing page, individual printing, and combinar, fichero-fusion and informe of the command
// line). The caller fills a PeticionDocumento — the model or template, the persons (the
// filters, or one person), the output — and gets a ResultadoDocumento: done, nobody matches,
// template missing or failed, with its counts and the message to show. Nothing here shows a
// message or a window; the caller shows the result (and asks the clerk whatever it must ask,
// such as the printer, between CompruebaDocumento and EmiteDocumento).
//
// Each outcome is decided here and nowhere else: "El documento MS-Word indicado no existe"
// when a template the clerk named is not in WTextos (CompruebaPlantilla), "No existen personas
// que cumplan las condiciones indicadas" when the selection is empty or no merge row could be
// stored (CompruebaDocumento, EmiteDocumento).

// Where a document goes.
enum class SalidaDocumento
{
    Pantalla,    // letters: shown in Writer; a report: made for the caller to preview
    Impresora,   // letters: to `impresora`; a report: made for the caller's print dialog
    Pdf,         // letters or a report written to `destino`
    FicheroDatos // the letters' data file alone, written to `destino` (no template)
};

// The one person of individual printing: a row of RESULT (of draw `numSorteo`), CINTA or CINTA1
// by its load order.
struct PersonaDocumento
{
    OrigenFusion origen = OrigenFusion::QResult;
    int ordenCarga = 0;
    int numSorteo = 0;
};

struct PeticionDocumento
{
    Modelo modelo = Modelo::N1aN1b;
    QString carpeta;   // program folder (templates in its WTextos)
    QString plantilla; // Modelo::Personalizado: the template as typed or chosen
    // The persons: those of the filters, or the one person when given (letters only). The
    // filters are taken as the model reads them (see FiltrosDelModelo).
    FiltrosAvisos filtros;
    std::optional<PersonaDocumento> persona;
    SalidaDocumento salida = SalidaDocumento::Pantalla;
    QString destino;   // Pdf, FicheroDatos: the file to write
    QString impresora; // letters to Impresora: CUPS queue (empty: the default one)
    int copias = 1;
    std::function<bool(qint64, qint64)> progreso; // letters done, in all; false interrupts
};

struct ResultadoDocumento
{
    enum Estado
    {
        Hecho,        // made (or, from the checks, ready to be made)
        SinPersonas,  // nobody matches: nothing made
        SinPlantilla, // the template named is not in WTextos: nothing made
        Fallo         // failed: `mensaje` says why (empty when the clerk interrupted)
    };
    Estado estado = Fallo;
    QString titulo;  // the title of the message to show
    QString mensaje; // the message to show for anything but Hecho
    qint64 hechos = 0; // letters made, rows in the data file, persons in a report written
    int paginas = 0;   // pages of a report written
    int fallidas = 0;  // merge rows that could not be stored (code A002)
    QStringList avisos; // to be shown, in order, before the outcome (ResultadoFusion::avisos)
    QString rutaPlantilla; // the template used (letters)
    // A report for Pantalla or Impresora: made, its rows still to be read from `fuente`, which
    // stands on the selection's first row.
    std::shared_ptr<InformeMesas> informe;
    std::unique_ptr<FuenteConsultaInforme> fuente;

    bool hecho() const { return estado == Hecho; }
};

// The filters as the model reads them: the reports list every post station by station; the
// letters go in load order, and only the custom model is narrowed by post (a filter the clerk
// cannot see never narrows the official letters).
FiltrosAvisos FiltrosDelModelo(Modelo modelo, const FiltrosAvisos& filtros);

// The template of the letters: the custom model's file as found in WTextos (SinPlantilla when
// there is none), an official model's file there (an office's own .dot first; when missing, the
// merge says so after the data are built). Hecho with rutaPlantilla for the letters and the
// reports (which have none). Reads no database.
ResultadoDocumento CompruebaPlantilla(const PeticionDocumento& peticion);

// The template, then the persons: SinPlantilla, SinPersonas, Fallo (the selection could not be
// read), or Hecho with nothing made.
ResultadoDocumento CompruebaDocumento(const PeticionDocumento& peticion);

// The document: the checks of CompruebaDocumento, then the letters, the data file or the
// report made and sent to their output.
ResultadoDocumento EmiteDocumento(const PeticionDocumento& peticion);
