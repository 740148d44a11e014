#pragma once

#include "census/NoSorteables.h"
#include "util/FicheroTexto.h"
#include "util/Mensajes.h"
#include "util/Progreso.h"

#include <QString>

// The census load: the census draw file ("841 CER / 867 CER+CERE") into CINTA, replacing the
// previous census and every draw made on it, then the polling stations rebuilt from it.
//
// The window, the command line and the tests run the same three steps:
//   1. ConfirmaCarga: the checks and the clerk's confirmation (messages through Mensajes);
//   2. CargaCenso: the load itself, which asks nothing and shows nothing: the message that
//      closes it is in its result;
//   3. MuestraResultadoCarga: shows that message.
// Steps 1 and 3 are the presentation, in PresentaCarga.cpp; RechazoCarga and CargaCenso are the
// logic, which shows nothing.
namespace census {

enum class EstadoCarga
{
    Correcta,      // every line loaded: the new census replaced the old one
    ErrorLongitud, // a line of invalid length: nothing changed
    ErrorCarga,    // any other error (a corrupt code, the file, the database): nothing changed
    SinRegistros,  // the file holds no record: nothing changed
    NadaHecho,     // stopped at the checks or the question: nothing changed
    Ocupada        // another operation that changes the data was running: nothing changed
};

struct ResultadoCarga
{
    EstadoCarga estado = EstadoCarga::NadaHecho;
    QString ruta;           // the file, as named in the messages
    qint64 registros = 0;   // rows stored in CINTA (0 unless the load succeeded)
    qint64 linea = 0;       // line (1-based) that stopped the load, 0 when none did
    qsizetype longitud = 0; // its length in characters
    QString detalle;        // the cause of a failure (of its line's, when `linea` is set)
    Codificacion codificacion = Codificacion::Ascii; // what the file was read as
    NoSorteables noSorteables;
    QString avisoIndices;   // the census loaded but its indexes could not be rebuilt: why
    // The message that closes the load (none for NadaHecho), as MuestraResultadoCarga shows it.
    Mensajes::ListaMensajes mensajes;
};

// The path typed or chosen by the clerk without its double quotes.
QString RutaCenso(const QString& texto);

// Why a load of `ruta` cannot start (no file named, or no such file): the message to show;
// empty when it can.
Mensajes::ListaMensajes RechazoCarga(const QString& ruta);

// The checks before a load, with their messages: the program's date format, RechazoCarga, and
// the clerk confirms that the census and its draws will be replaced. False: do nothing.
// (Presentation: PresentaCarga.cpp.)
bool ConfirmaCarga(const QString& ruta);

// The checks of a load that change nothing: the file's encoding, every line's length and every
// record's codes. The load runs it before it deletes anything; a loader of another file can do
// the same with ValidaFichero and its own line check.
ValidacionFichero ValidaFicheroCenso(const QString& ruta, const Progreso& progreso = {});

// Loads the file into CINTA, all or nothing. First the whole file is checked (ValidaFicheroCenso)
// and nothing is touched when any line is bad; then, in one transaction of the load's own
// attachment, CINTA, RESULT, RESULTBCK, INC and MESAS are emptied, every record is stored and
// the stations are written, and the transaction is committed once at the end. Any failure or a
// kill before that commit leaves the old census, its stations, draws and incidents exactly as
// they were. `progreso` gets the records stored and the total. Needs DBMESAS open (the load
// attaches to the same database).
ResultadoCarga CargaCenso(const QString& ruta, const Progreso& progreso = {});

// "LÍNEA n (m CARACTERES)": the line that stopped a load, as the messages name it.
QString LineaErronea(const ResultadoCarga& resultado);

// Shows the message that closes a load (ResultadoCarga::mensajes; presentation, in
// PresentaCarga.cpp): success (with a line for each kind of elector who cannot
// be drawn), the invalid-length error or the load error, each failure naming its first bad line
// and telling that nothing changed. Nothing for NadaHecho (its message, if any, was shown by
// ConfirmaCarga).
void MuestraResultadoCarga(const ResultadoCarga& resultado);

} // namespace census
