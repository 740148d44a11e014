#pragma once

#include "util/Progreso.h"

#include <QString>

// The census load: the census draw file ("841 CER / 867 CER+CERE") into CINTA, replacing the
// previous census and every draw made on it, then the polling stations rebuilt from it.
//
// The window, the command line and the tests run the same three steps:
//   1. ConfirmaCarga: the checks and the clerk's confirmation (messages through Mensajes);
//   2. CargaCenso: the load itself, which asks nothing and shows nothing;
//   3. MuestraResultadoCarga: the message that closes the load.
namespace census {

enum class EstadoCarga
{
    Correcta,      // every line loaded
    ErrorLongitud, // a line of invalid length stopped the load; the rows before it stay
    ErrorCarga,    // any other error (a corrupt code, the database); the rows before it stay
    NadaHecho      // stopped before changing anything
};

struct ResultadoCarga
{
    EstadoCarga estado = EstadoCarga::NadaHecho;
    QString ruta;         // the file, as named in the messages
    qint64 registros = 0; // rows stored in CINTA
    qint64 linea = 0;     // line (1-based) that stopped the load, 0 when none did
    QString detalle;      // the technical cause of ErrorCarga, for the command line and logs
};

// The path typed or chosen by the clerk without its double quotes.
QString RutaCenso(const QString& texto);

// The checks before a load, with their messages: the program's date format, the file exists,
// and the clerk confirms that the census and its draws will be replaced. False: do nothing.
bool ConfirmaCarga(const QString& ruta);

// Rows per commit of the load. Each commit of the embedded engine with forced writes flushes the
// page cache to disk, so small chunks slow the load down (a million records: about 55 s with
// 20,000 rows per commit, 46 s with 100,000, on these machines); an interrupted load still
// keeps everything up to its last commit, a few seconds of work.
inline constexpr int kFilasPorConfirmacion = 100000;

// Loads the file into CINTA. Empties CINTA, RESULT, RESULTBCK, INC and MESAS in the same
// transaction as the first rows, commits in large chunks, and at the end or at the error commits
// what was stored; then rebuilds MESAS from CINTA. `progreso` gets the records stored and an
// estimate of the total. Needs DBMESAS open (the load attaches to the same database).
// `filasPorConfirmacion` is the size of the committed chunks (benchmarks try others).
ResultadoCarga CargaCenso(const QString& ruta, const Progreso& progreso = {},
                          int filasPorConfirmacion = kFilasPorConfirmacion);

// Shows the message that closes a load: success, the invalid-length error or the load error.
// Nothing for NadaHecho (its message, if any, was shown by ConfirmaCarga).
void MuestraResultadoCarga(const ResultadoCarga& resultado);

} // namespace census
