#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The program's temporary tables in MESAS.FDB (the merge rows of the letters, named "T_" and 24
// hexadecimal characters). Each holds the personal data of everybody merged; a program killed
// while it had one leaves it behind, and every later backup would copy it. The name starts
// with the attachment that made it (8 hexadecimal characters), so that a table whose maker is
// gone can be told from one a clerk is still using on a server.
namespace store {

// A fresh name for a temporary table made through `db`; empty (and *error) when the engine
// cannot say which attachment `db` is.
QString NombreTablaTemporal(QSqlDatabase db, QString* error = nullptr);

// Drops every temporary table whose attachment is no longer there (all of them at the start of
// the embedded engine: nobody else has the database open), each in a transaction of its own.
// A table still in use is left. Returns the names dropped.
QStringList QuitaTablasTemporales(QSqlDatabase db);

} // namespace store
