#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables that keep the record of the draw: the fingerprint of every census load, one row
// per draw run with the data it used and its outcome, the digests of each draw a run made, and
// one row per later change of a draw (substitution, recovery, deletion of every draw), and the
// chain that links them (CadenaActa.h). Rows are
// only ever added, each in the transaction of the operation it records, and every row takes its
// number from one sequence, so the numbers give the order of the events.
//
// A database made before these tables existed gets them the first time it is opened.
namespace store {

// CREATE statements of the record, in the order they must run.
QStringList sentenciasActa();

// Creates whatever of the record is missing in the open database `db`, in one transaction, and
// links the records made before the chain existed (CadenaActa.h). False, with the store's
// message, when the store refuses.
bool aseguraTablasActa(QSqlDatabase& db, QString* error);

} // namespace store
