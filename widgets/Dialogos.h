#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The dialogs that choose something outside the program (a file, a printer) and the showing
// of a document it wrote. Every window calls these instead of QFileDialog, QPrintDialog or
// the desktop's services, for two reasons: each kind of dialog looks and behaves the same
// wherever it is offered, and a test answers them in advance (as it answers message boxes
// through Mensajes), so that nothing in the program needs to know whether a test is running.
namespace dialogos {

// What a file picker is asked for.
struct PeticionFichero
{
    QWidget* padre = nullptr;
    QString titulo;
    // A file to write (the dialog asks before replacing one) instead of one to read.
    bool guardar = false;
    // Where the dialog opens when no folder of its kind is remembered; when saving, the
    // proposed file.
    QString carpeta;
    // Key of the folder remembered between sessions for this kind of file ("censo",
    // "listas"); the folder of the file chosen is remembered under it.
    QString recuerda;
    // A folder that wins over the remembered one (the folder of a file already typed).
    QString preferida;
    // Qt's form: "Plantillas (*.dot *.odt);;Todos (*)".
    QString filtro;
    // Added to a name typed without an extension.
    QString sufijo;
};

// The chosen file, or empty when the clerk cancelled. Qt's own dialog in Spanish in full
// (PreparaDialogoFicheros), whatever the desktop.
QString eligeFichero(const PeticionFichero& peticion);

// The print dialog, titled "Imprimir", on `impresora`; true when the clerk chose to print.
// With `paginas` > 0 the clerk may choose a range of 1..paginas; with 0 every page is printed.
// Printing to a file is always offered.
bool eligeImpresora(QPrinter& impresora, QWidget* padre, int paginas = 0);

// Shows a document the program wrote. A PDF goes to the program's own viewer (with its print
// button), in front of `padre` or, without one, of the modal or active window; when the viewer
// cannot read it, to the desktop's viewer. Anything else is an exported spreadsheet (SYLK,
// whatever its extension says): the desktop's associations send SYLK to no program at all on a
// fresh desktop, so LibreOffice Calc, which the program depends on, is started directly with
// the program's office profile, and the desktop's association is used only without it. True
// when the program's own viewer shows the document.
bool abre(const QString& ruta, QWidget* padre = nullptr);

// The part of abre() that stays inside the program: the PDF in the program's viewer. False
// when the viewer cannot read it.
bool muestraEnVisor(const QString& ruta, QWidget* padre = nullptr);

// Answers given in advance by tests. Each call installs the function that answers every
// following dialog of its kind instead of the clerk, and returns the one it replaces; an empty
// function gives the dialog back.
using RespuestaFichero = std::function<QString(const PeticionFichero& peticion)>;
// May set up the printer (a PDF file, a page range) as the clerk would in the dialog.
using RespuestaImpresora = std::function<bool(QPrinter& impresora, int paginas)>;
// Takes the document instead of the viewer, the desktop and the spreadsheet program; its result
// is abre()'s.
using Apertura = std::function<bool(const QString& ruta, QWidget* padre)>;

RespuestaFichero respondeFichero(RespuestaFichero respuesta);
RespuestaImpresora respondeImpresora(RespuestaImpresora respuesta);
Apertura respondeApertura(Apertura apertura);

} // namespace dialogos
