#pragma once

#include <QString>

namespace lists {

// Brings CINTA1 of a database made before the name search columns up to date: adds the
// BUSCA_* columns and the search indexes that are missing and fills the columns of the rows
// already loaded. Does nothing on a current database. False with a message on error.
bool PreparaTablaListas(QString* error = nullptr);

} // namespace lists
