#pragma once

#include "draw/Sustitucion.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// Undoing a wrong substitution: a post of the main draw takes back an elector as RESULTBCK
// kept them before their first substitution. Nobody is lost on the way: the elector who leaves
// the post goes back to the reserve draw's slot they came from when it is free, or else is kept
// in RESULTBCK; a backup row whose elector is back in that very slot is no longer needed and
// goes. A substitution followed by the recovery of the same post leaves every table as it was.
namespace recuperacion {

// Backup rows of the station and kind of post of `principal`, by draw number, titulares before
// substitutes, by post and rank; with LOOKUP_CODNUM for the list.
bool LeeCopias(const QSqlRecord& principal, QList<QSqlRecord>* filas, QString* error);

// What came of a choice in the dialog: the same outcomes as a transfer's.
using Resultado = sustitucion::Resultado;

// The clerk chose backup row `copia` for the post of `principal`: guard, question, restore,
// with the messages in the result (EjecutaEleccion), or shown as well (Elige, defined in
// PresentaSustitucion.cpp).
sustitucion::Eleccion EjecutaEleccion(const QSqlRecord& principal, const QSqlRecord* copia);
Resultado Elige(const QSqlRecord& principal, const QSqlRecord* copia);

// The restore itself, as one transaction: the post of `principal` keeps its slot, takes the
// elector of `copia` and loses its substitution date; the elector who held it is kept as said
// above. On failure nothing is written and *error holds the store's message; a refusal
// (writers' lock, the post changed) comes back as its kind.
store::Desenlace Recupera(const QSqlRecord& principal, const QSqlRecord& copia, QString* error);

} // namespace recuperacion
