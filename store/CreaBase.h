#pragma once

#include "store/Conexion.h"

#include <QString>

namespace store {

// The access code of a new database when none is given.
inline const char* const kClaveInicial = "SORTEO";

// Creates the database named by config (embedded file or server database) with the schema,
// the municipality and country list and the single rows of MIEMBROS and USUARIO, the access
// code stored as a hash. Does not touch an existing file: returns false with a message then.
// Leaves DBMESAS closed.
bool creaBaseDatos(const ConfigConexion& config, const QString& claveInicial, QString* error);

// Removes what killed creations left in the folder of an embedded database (the hidden files
// a creation builds the database in before giving it its name, and those a draw's backup copy
// is made in), keeping those of a process still running. Returns how many were removed. Nothing for a server database.
int QuitaRestosCreacion(const ConfigConexion& config);

// Inserts the shipped MUNICIPI rows into an open, empty table. Returns the number of rows.
int cargaMunicipios(QSqlDatabase& db, QString* error);

} // namespace store
