#pragma once

#include "util/FicheroTexto.h"
#include "util/Mensajes.h"
#include "util/Progreso.h"

#include <QString>

// The list-exposition load: the file of the public display of the electoral lists into CINTA1,
// replacing what was there. All or nothing: the previous contents go in the same transaction
// as the new rows, so a bad line, a store failure or a kill leaves CINTA1 exactly as it was.
//
// The window, the command line and the tests run the same three steps:
//   1. ConfirmaCargaListas: the checks and the clerk's confirmation;
//   2. CargaListas: the load itself, which asks nothing and shows nothing: the messages that
//      close it are in its result;
//   3. MuestraResultadoCargaListas: shows them.
// Steps 1 and 3 are the presentation, in PresentaCargaListas.cpp; RechazoCargaListas and
// CargaListas are the logic, which shows nothing.
namespace lists {

enum class EstadoCargaListas
{
    Correcta,      // every record loaded
    ErrorLongitud, // a line of invalid length: nothing changed
    SinRegistros,  // the file holds no record: nothing changed
    ErrorCarga,    // a corrupt code, the file or the database failed: nothing changed
    NadaHecho,     // stopped before changing anything
    Ocupada        // another operation that changes the data was running: nothing changed
};

struct ResultadoCargaListas
{
    EstadoCargaListas estado = EstadoCargaListas::NadaHecho;
    QString ruta;
    qint64 registros = 0; // rows now in CINTA1 from this file (0 when it failed)
    qint64 linea = 0;     // line (1-based) that stopped the load
    qint64 longitud = 0;  // its length in characters, for a length error
    bool utf8 = false;    // the file was read as UTF-8
    QString detalle;      // technical cause, for the command line
    QString avisoIndices; // loaded, but the list's indexes could not be rebuilt (the store's text)
    // The message that closes the load (none for NadaHecho), as MuestraResultadoCargaListas
    // shows it.
    Mensajes::ListaMensajes mensajes;
};

// The chosen name without its double quotes.
QString RutaListas(const QString& texto);

// Why a load of `ruta` cannot start (no such file): the message to show; empty when it can.
Mensajes::ListaMensajes RechazoCargaListas(const QString& ruta);

// The program's date format, RechazoCargaListas, and the clerk confirms. False: do nothing.
// (Presentation: PresentaCargaListas.cpp.)
bool ConfirmaCargaListas(const QString& ruta);

// The checks of a load that change nothing and need no database: the file's encoding, every
// line's length and every record's codes, stopping at the first bad line. The load runs it
// before it takes the lock or touches the list's indexes.
ValidacionFichero ValidaFicheroListas(const QString& ruta, const Progreso& progreso = {});

// Loads the file. Needs DBMESAS open; the load attaches to the same database.
ResultadoCargaListas CargaListas(const QString& ruta, const Progreso& progreso = {});

// Shows the messages that close a load (ResultadoCargaListas::mensajes; presentation, in
// PresentaCargaListas.cpp): the end of the process, or the failure and that the list
// loaded before is still there.
void MuestraResultadoCargaListas(const ResultadoCargaListas& resultado);

} // namespace lists
