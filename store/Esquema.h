#pragma once

#include <QStringList>

// The tables of MESAS.FDB. The merge tables (layout TMP_CERT) are made at run time by the
// documents code and are not part of the shipped schema.
namespace store {

// CREATE TABLE / CREATE INDEX / CREATE VIEW / CREATE TRIGGER statements, in the order they must
// run. CINTA is a view over the census rows (CENSO) and their draw marks (MARCAS): readers and
// small writers use CINTA; the load and the draw write the two tables directly.
QStringList sentenciasEsquema();

// The indexes of CINTA1 that make the person search fast (a database made before them gets
// them when the list page first opens it).
QStringList indicesBusquedaListas();

// Names of the tables of the shipped schema (CINTA is a view over CENSO and MARCAS).
QStringList tablasEsquema();

} // namespace store
