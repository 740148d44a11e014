#pragma once

#include "store/Conexion.h"
#include "util/Progreso.h"

#include <QByteArray>
#include <QString>

// One full read of a table right after a load has replaced its rows.
//
// A load deletes the old rows and inserts the new ones in one transaction; the deleted rows stay
// on the table's pages as old versions until some reader walks over them, and Firebird makes
// that reader remove them. Left alone, that reader is the next one to touch the table: the draw
// after a census reload (which paid minutes for it, reading and rewriting tens of gigabytes
// through the indexes it had just been given) or the first browse after a list reload. The loads
// therefore read the whole table themselves, after their commit (or rollback) and before their
// indexes are rebuilt, so that the old versions go while no index has to be told about them and
// inside the work the progress window shows.
//
// The read runs on an attachment of its own in a transaction started now, so that it sees the
// load's outcome; what it can remove depends on no older transaction still being open (the
// writers' lock's is not: see BloqueoEscritura::renueva).
namespace store {

// Reads every row of `tabla` (our own constant name, never input) once. `progreso` gets the rows
// read and `total` (the rows expected, 0 when unknown) every few thousand rows. False with the
// store's message.
bool LeeTablaEntera(const ConfigConexion& config, const QByteArray& tabla, qint64 total,
                    const Progreso& progreso, QString* error);

class CargaMasiva;
// Whether `tabla` (our own constant name) has any row, in `carga`'s transaction: a load that
// deletes nothing leaves nothing to read away. False with the store's message.
bool TieneFilas(CargaMasiva& carga, const QByteArray& tabla, bool* hay, QString* error);

} // namespace store
