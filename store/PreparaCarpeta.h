#pragma once

#include "store/Conexion.h"

#include <QString>

// The office's folder made ready on the program's first start, so that an installed program
// works without any script: the database with its initial access code, the document templates
// and the user manual, copied from what the package installed.
namespace store {

// Where an installed program keeps what it ships read-only: <prefix>/share/quorvel beside the
// executable's bin/. Empty when it does not exist (a program run from its build folder).
QString carpetaDatosInstalados();

// Creates the embedded database when the folder has none (with `claveInicial` as its access
// code), copies the templates that WTextos lacks (an office's own edits are never
// overwritten) and refreshes the manual. The window's first start and the command line's
// crear-base both make a folder through it, so either gives the clerk the same folder. The
// templates come from the installed data folder, or from the program itself when it runs
// from its build folder. Does nothing to a server database. False with a Spanish sentence in
// *error when the folder or the database cannot be made.
bool preparaCarpeta(const ConfigConexion& config, QString* error);
bool preparaCarpeta(const ConfigConexion& config, const QString& claveInicial, QString* error);

} // namespace store
