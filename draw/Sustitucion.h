#pragma once

#include "store/BloqueoEscritura.h"
#include "store/Desenlace.h"
#include "util/Mensajes.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <functional>

// Replacement of a member of the main draw (draw 1) by an elector of a reserve draw (2 or 3) of
// the same polling station and the same kind of post. The replaced elector and the elector
// brought in keep their pre-substitution rows in RESULTBCK, so that a mistake can be undone
// (see Recuperacion.h). The windows call these functions; the messages go through Mensajes so
// that the window, the command line and the tests share them.
namespace sustitucion {

// Reserve draws present in RESULT.
int NumSorteosAuxiliares();
// Rows of that elector in the main draw.
int ExisteEnSorteoPrincipal(int ordenCarga);
// Rows of that elector in RESULTBCK.
int ExisteEnResultBck(int ordenCarga);

// Reserve rows of the station and kind of post (president or vocal) of `principal`: draw 2
// before draw 3, titulares before substitutes, by post and rank. Each row carries
// LOOKUP_CODNUM for the list.
bool LeeReservas(const QSqlRecord& principal, QList<QSqlRecord>* filas, QString* error);

// Shared by LeeReservas and the recovery's list: the rows of `tabla` ("RESULT" or "RESULTBCK")
// of the station and kind of post of `principal` whose draw number is above `sobreSorteo`, in
// the lists' order, each with LOOKUP_CODNUM.
bool LeeFilasDelPuesto(const QSqlRecord& principal, const QString& tabla, int sobreSorteo,
                       QList<QSqlRecord>* filas, QString* error);

// True when `reserva` is the natural replacement of `principal`: the next draw's row for the
// same post (same AB, TS, ORPV and ORTS).
bool EsPropuesta(const QSqlRecord& principal, const QSqlRecord& reserva);
// Index of the first proposed row, or -1 when none is left.
int Propuesta(const QSqlRecord& principal, const QList<QSqlRecord>& reservas);

// The confirmation asked before a transfer (and, with the same words, before a recovery).
// `cargo` names what the replaced elector belongs to; left empty it is the draw of
// `principal` ("SORTEO Nº 1 - Principal"), so the clerk reads which draw is being changed.
QString TextoPregunta(const QSqlRecord& principal, const QSqlRecord& otro,
                      const QString& cargo = QString());
// "SORTEO Nº <n> - Principal|Reserva" for the draw a result row belongs to.
QString TextoSorteoDeFila(const QSqlRecord& fila);

// What came of a choice in the dialog (of the transfer or of the recovery).
enum class Resultado
{
    SinFilas,      // nothing to choose from: nothing done
    YaEnPrincipal, // the elector is already in the main draw: refused, with its message
    Cancelado,     // the clerk answered No
    Hecho,         // transferred (restored)
    Rechazado,     // another operation was running, or the post changed: nothing written
    Error          // the store refused; its message was shown and nothing was written
};

// What came of a choice, and what the clerk is to be told of it (the refusal or the failure;
// nothing when it was done, cancelled or there was nothing to choose).
struct Eleccion
{
    Resultado resultado = Resultado::SinFilas;
    Mensajes::ListaMensajes mensajes;
};

// The clerk chose `reserva` for the post of `principal`: the guard, the question and the
// transfer. `reserva` may be null (an empty list). The question goes through the message
// service; the messages come back in the result.
Eleccion EjecutaEleccion(const QSqlRecord& principal, const QSqlRecord* reserva);
// EjecutaEleccion, then its messages shown: what the dialog and the command line run. Defined
// in PresentaSustitucion.cpp, as EligeFila is.
Resultado Elige(const QSqlRecord& principal, const QSqlRecord* reserva);

// Shared by the transfer and the recovery: a choice of `fila` for the post of `principal` is
// refused with `yaEnPrincipal` when that elector is in the main draw already, else confirmed
// with TextoPregunta and done by `accion`, whose failure message is told; all under `titulo`.
// A refusal of `accion` (Desenlace::rechazo()) is told as it is and gives Rechazado; any other
// failure is told as a failure of the store and gives Error. EjecutaEleccionFila puts what is
// told into its result; EligeFila shows it.
using AccionPuesto = std::function<store::Desenlace(const QSqlRecord& principal,
                                                    const QSqlRecord& fila, QString* error)>;
Eleccion EjecutaEleccionFila(const QSqlRecord& principal, const QSqlRecord* fila,
                             const QString& titulo, const QString& yaEnPrincipal,
                             const AccionPuesto& accion);
Resultado EligeFila(const QSqlRecord& principal, const QSqlRecord* fila, const QString& titulo,
                    const QString& yaEnPrincipal, const AccionPuesto& accion);

// Runs `trabajo` as one transaction of DBMESAS: committed when it succeeds, rolled back
// otherwise, with the store's message in *error. The writers' lock is taken for `operacion`
// before the transaction starts and let go after its end; when another operation holds it,
// nothing runs, the outcome is Ocupado and *error holds the refusal. `trabajo` reports
// its own refusals by kind (SigueComoSeMostro's Cambiado), passed on as they are.
store::Desenlace EnTransaccion(store::OperacionEscritura operacion,
                               const std::function<store::Desenlace(QString* error)>& trabajo,
                               QString* error);

// Inside the caller's transaction: true when the post of `principal` still holds its elector
// and `otro` (the elector chosen for it) is still in `tablaOtro`, as the list showed them;
// otherwise Cambiado with TextoPuestoCambiado() in *error (another clerk changed them
// meanwhile).
store::Desenlace SigueComoSeMostro(const QSqlRecord& principal, const QString& tablaOtro,
                                   const QSqlRecord& otro, QString* error);
QString TextoPuestoCambiado();

// The transfer itself, as one transaction: RESULTBCK receives the rows of the two electors
// that are not there yet, the post of `principal` takes the reserve elector with today's date
// in FSUSTITUCION while keeping its slot, and the reserve row leaves its draw. On failure
// nothing is written and *error holds the store's message.
store::Desenlace Traslada(const QSqlRecord& principal, const QSqlRecord& reserva, QString* error);
// The same transfer inside the caller's transaction (the follow-up records its own event with
// it), for callers that commit or roll back themselves; *idCambio gets the number of the
// change's record in the act.
store::Desenlace TrasladaEnCurso(const QSqlRecord& principal, const QSqlRecord& reserva,
                                 QString* error, qint64* idCambio = nullptr);

// Every field of `destino` whose name `origen` also has (in any case) takes origen's value,
// null included; the other fields keep theirs. Used to back up a row and to move an elector's
// row into a post.
void CopiaRegistro(const QSqlRecord& origen, QSqlRecord& destino);

// Shared by the transfer and the recovery, inside the caller's transaction: the post of
// `principal` (found by its slot) takes, through CopiaRegistro, one row of `tablaOrigen`
// ("RESULT" or "RESULTBCK") found by `origen`'s slot and ORDENCARGA, becomes part of draw 1,
// keeps AB, TS, ORPV and ORTS, and gets `fSustitucion` (a date, or null). False with the
// store's message when the post or the source row is gone or the store refuses.
bool OcupaPuesto(const QSqlRecord& principal, const QString& tablaOrigen, const QSqlRecord& origen,
                 const QVariant& fSustitucion, QString* error);

// Inside the caller's transaction: the RESULT row of the post of `principal` as stored now.
bool LeePuesto(const QSqlRecord& principal, QSqlRecord* fila, QString* error);

// Inside the caller's transaction, after `saliente` (a RESULT row as it was) lost its post:
// unless that elector is still in RESULT, their row goes back to the slot of RESULT their backup
// row names (the latest draw first) when that slot is free; otherwise the elector is kept in
// RESULTBCK (backed up now if they were not yet). Nobody leaves the draws without a trace.
bool GuardaSaliente(const QSqlRecord& saliente, QString* error);

// Inside the caller's transaction: removes the RESULTBCK rows of those electors that hold the
// very slot of RESULT their backup names (nothing is left to undo for them).
bool QuitaCopiasSobrantes(const QList<int>& ordenesCarga, QString* error);

} // namespace sustitucion
