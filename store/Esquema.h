#pragma once

#include <QStringList>

// The tables of MESAS.FDB. The merge tables (layout TMP_CERT) are made at run time by the
// documents code and are not part of the shipped schema.
namespace store {

// CREATE TABLE / CREATE INDEX statements, in the order they must run.
QStringList sentenciasEsquema();

// The indexes of CINTA1 that make the person search fast (a database made before them gets
// them when the list page first opens it).
QStringList indicesBusquedaListas();

// Names of the tables of the shipped schema.
QStringList tablasEsquema();

} // namespace store
