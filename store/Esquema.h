#pragma once

#include <QStringList>

// The tables of MESAS.FDB. The merge tables (layout TMP_CERT) are made at run time by the
// documents code and are not part of the shipped schema.
namespace store {

// CREATE TABLE / CREATE INDEX / CREATE VIEW / CREATE TRIGGER statements, in the order they must
// run. CINTA is a view over the census rows (CENSO) and their draw marks (MARCAS): readers and
// small writers use CINTA; the load and the draw write the two tables directly.
QStringList sentenciasEsquema();

// The secondary indexes of CINTA1: the person search and the grid's sorts (a database made
// before one of them gets it when the list page first opens it). The list load switches them
// off while it writes and rebuilds them after.
QStringList indicesListas();
QStringList nombresIndicesListas();
// Indexes of CINTA1 made by earlier versions and replaced by those above (the list page drops
// them, so that a load does not keep them up for nothing).
QStringList indicesListasAnteriores();

// The key under which IX_CINTA_NOSORTEABLE files each census row: the date that stands for
// "never drawn" (FechaNuncaSorteable) when the row has no valid date of birth, is excluded from
// the draw or holds a control character in its station key or education level; else its date
// of birth. The electors the draw cannot pick today are then an indexed read: this expression
// equal to FechaNuncaSorteable or after today. The query must repeat the expression word for
// word for the engine to use the index.
QString ExpresionNoSorteable();
inline const char* FechaNuncaSorteable() { return "1800-01-01"; }
QString IndiceNoSorteable();

// Names of the tables of the shipped schema (CINTA is a view over CENSO and MARCAS).
QStringList tablasEsquema();

} // namespace store
