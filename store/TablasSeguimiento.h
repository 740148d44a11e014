#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables that follow the members of a draw after it: one row per event of a member
// (notified, receipt back, excuse filed, the board's decision, the substitution that followed an
// accepted excuse). Rows are only ever added; a member's state is derived from its rows, so the
// table is the whole story and nothing else has to be kept in step with it.
//
// A database made before these tables existed gets them the first time it is opened.
namespace store {

// CREATE statements of the follow-up tables, in the order they must run.
QStringList sentenciasSeguimiento();

// Creates the follow-up tables in the open database `db` when they are missing, all in one
// transaction: either every object is there afterwards or none of them was added. True when
// they were there already. False, with the store's message, when the store refuses.
bool aseguraTablasSeguimiento(QSqlDatabase& db, QString* error);

} // namespace store
